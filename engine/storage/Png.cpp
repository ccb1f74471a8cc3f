#include "engine/storage/Png.hpp"

#include <spng.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/storage/Files.hpp"

namespace eng::png {

namespace {

struct ContextDeleter {
    void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

Error pngError(const char* what, int code) {
    return Error{std::string("png: ") + what + ": " + spng_strerror(code)};
}

// A picture of at most 256 colours as a palette and one index a pixel.
struct Indexed {
    std::vector<uint32_t> colours;  // RGBA bytes as read from memory
    std::vector<uint8_t> index;
    bool translucent = false;  // some colour's alpha is not 255
};

// The palette form of the picture, or nothing when it has more than 256 colours. A run of one
// colour is found by comparison alone; each new colour of a run is looked up in a small
// open-addressed table. (Raw pointers: stores through a byte pointer would otherwise make the
// compiler reload every vector's fields at each pixel.)
std::optional<Indexed> pngPaletteOf(const Image& image) {
    constexpr uint32_t slots = 1024;  // a power of two, four times the most colours kept
    std::array<uint32_t, slots> keys{};
    std::array<int16_t, slots> found;
    found.fill(-1);
    const size_t count = image.rgba.size() / 4;
    Indexed out;
    out.index.resize(count);
    out.colours.reserve(256);
    const uint8_t* from = image.rgba.data();
    uint8_t* to = out.index.data();
    auto pixel = [from](size_t i) {
        uint32_t c;
        std::memcpy(&c, from + i * 4, 4);
        return c;
    };
    for (size_t i = 0; i < count;) {
        const uint32_t c = pixel(i);
        uint32_t slot = (c * 2654435761u) >> 22;
        while (found[slot] >= 0 && keys[slot] != c)
            slot = (slot + 1) & (slots - 1);
        if (found[slot] < 0) {
            if (out.colours.size() == 256) return std::nullopt;
            keys[slot] = c;
            found[slot] = static_cast<int16_t>(out.colours.size());
            out.colours.push_back(c);
        }
        size_t end = i + 1;
        while (end < count && pixel(end) == c)
            ++end;
        std::memset(to + i, found[slot], end - i);
        i = end;
    }
    for (uint32_t c : out.colours)
        if (reinterpret_cast<const uint8_t*>(&c)[3] != 255) out.translucent = true;
    return out;
}

}  // namespace

Result<Image> decode(std::span<const uint8_t> bytes) {
    Context ctx(spng_ctx_new(0));
    if (!ctx) return Error{"png: out of memory"};
    // Limits before any header is read, so a crafted header cannot ask for huge buffers.
    spng_set_image_limits(ctx.get(), maxSide, maxSide);
    spng_set_chunk_limits(ctx.get(), 1u << 20, 8u << 20);
    spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    if (int rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()); rc)
        return pngError("input", rc);
    spng_ihdr ihdr{};
    if (int rc = spng_get_ihdr(ctx.get(), &ihdr); rc) return pngError("header", rc);
    if (ihdr.width == 0 || ihdr.height == 0 || ihdr.width > unsigned(maxSide) ||
        ihdr.height > unsigned(maxSide))
        return Error{"png: picture larger than " + std::to_string(maxSide) + " pixels a side"};
    size_t size = 0;
    if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size); rc)
        return pngError("size", rc);
    Image image;
    image.width = static_cast<int>(ihdr.width);
    image.height = static_cast<int>(ihdr.height);
    image.rgba.resize(size);
    if (int rc =
            spng_decode_image(ctx.get(), image.rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
        rc)
        return pngError("decode", rc);
    return image;
}

Result<std::vector<uint8_t>> encode(const Image& image) {
    if (image.width <= 0 || image.height <= 0 || image.width > maxSide || image.height > maxSide)
        return Error{"png: cannot encode a picture of " + std::to_string(image.width) + "x" +
                     std::to_string(image.height)};
    const size_t expected = size_t(image.width) * size_t(image.height) * 4;
    if (image.rgba.size() != expected) return Error{"png: pixel buffer has the wrong size"};
    Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return Error{"png: out of memory"};
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    // Skins are written when the player finishes an edit: the fastest deflate level (with one
    // cheap filter for full-colour pictures) is five times quicker than the defaults for a file
    // about a third larger.
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(image.width);
    ihdr.height = static_cast<uint32_t>(image.height);
    ihdr.bit_depth = 8;
    // A skin is two colours and their blends: as a palette picture it is a quarter of the bytes
    // to deflate, and it decodes to the very same RGBA pixels. Palette indices are not filtered
    // (a difference of two indices means nothing), which also spares the filter's pass.
    const std::optional<Indexed> indexed = pngPaletteOf(image);
    if (indexed) {
        ihdr.color_type = SPNG_COLOR_TYPE_INDEXED;
        spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_NONE);
    } else {
        ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
        spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_SUB);
    }
    if (int rc = spng_set_ihdr(ctx.get(), &ihdr); rc) return pngError("header", rc);
    if (indexed) {
        spng_plte plte{};
        spng_trns trns{};
        plte.n_entries = static_cast<uint32_t>(indexed->colours.size());
        trns.n_type3_entries = plte.n_entries;
        for (uint32_t i = 0; i < plte.n_entries; ++i) {
            const auto* c = reinterpret_cast<const uint8_t*>(&indexed->colours[i]);
            plte.entries[i] = {c[0], c[1], c[2], 255};
            trns.type3_alpha[i] = c[3];
        }
        if (int rc = spng_set_plte(ctx.get(), &plte); rc) return pngError("palette", rc);
        if (indexed->translucent)
            if (int rc = spng_set_trns(ctx.get(), &trns); rc) return pngError("transparency", rc);
    }
    const std::vector<uint8_t>& pixels = indexed ? indexed->index : image.rgba;
    if (int rc = spng_encode_image(ctx.get(), pixels.data(), pixels.size(), SPNG_FMT_PNG,
                                   SPNG_ENCODE_FINALIZE);
        rc)
        return pngError("encode", rc);
    size_t length = 0;
    int error = 0;
    void* buffer = spng_get_png_buffer(ctx.get(), &length, &error);
    if (!buffer) return pngError("buffer", error);
    std::vector<uint8_t> out(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + length);
    free(buffer);
    return out;
}

Result<Image> load(const std::string& path) {
    auto bytes = files::readWhole(path);
    if (!bytes) return Error{bytes.message()};
    auto image = decode(bytes.value());
    if (!image) return Error{path + ": " + image.message()};
    return image;
}

Status save(const std::string& path, const Image& image) {
    auto bytes = encode(image);
    if (!bytes) return bytes.status();
    return files::writeWhole(path, bytes.value());
}

}  // namespace eng::png

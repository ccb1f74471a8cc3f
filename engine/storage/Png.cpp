#include "engine/storage/Png.hpp"

#include <spng.h>

#include <cstdlib>
#include <memory>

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
    // Skins are written when the player finishes an edit: the fastest deflate level with one
    // cheap filter is five times quicker than the defaults for a file about a third larger.
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 1);
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_SUB);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(image.width);
    ihdr.height = static_cast<uint32_t>(image.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    if (int rc = spng_set_ihdr(ctx.get(), &ihdr); rc) return pngError("header", rc);
    if (int rc = spng_encode_image(ctx.get(), image.rgba.data(), image.rgba.size(), SPNG_FMT_PNG,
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

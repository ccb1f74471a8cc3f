// The card file: a PNG picture whose compressed text chunk carries the creature.
#include <spdlog/spdlog.h>
#include <spng.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "content/cards/CreatureCard.hpp"
#include "engine/storage/Files.hpp"

namespace content::cards {

namespace {

// Frees the context on every way out, including the many early error returns below.
struct ContextDeleter {
    void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

const char* const notWhole = "This file is not a creature card: it is not a whole PNG picture.";

}  // namespace

// The skin travels inside the record text as a PNG of its own, apart from the visible picture. A
// creature without a skin passes an empty byte list on to writeRecordText.
eng::Result<std::vector<uint8_t>> encodeCard(const eng::Image& picture, const CardCreature& c) {
    if (picture.width <= 0 || picture.height <= 0 || picture.width > maxCardSide ||
        picture.height > maxCardSide ||
        picture.rgba.size() != size_t(picture.width) * size_t(picture.height) * 4)
        return eng::Error{"the card's picture has no usable size"};
    std::vector<uint8_t> skinPng;
    if (!c.skin.rgba.empty()) {
        auto encoded = eng::png::encode(c.skin);
        if (!encoded) return eng::Error{"the skin cannot be encoded: " + encoded.message()};
        skinPng = std::move(encoded).value();
    }
    return encodeCardText(picture, writeRecordText(c, skinPng));
}

// Puts the text into the card as given, without checking that it is a valid record. The side limit
// is the one decodeCard sets, so a picture accepted here is not refused there for its dimensions.
eng::Result<std::vector<uint8_t>> encodeCardText(const eng::Image& picture, std::string_view text) {
    if (picture.width <= 0 || picture.height <= 0 || picture.width > maxCardSide ||
        picture.height > maxCardSide ||
        picture.rgba.size() != size_t(picture.width) * size_t(picture.height) * 4)
        return eng::Error{"the card's picture has no usable size"};
    // spng_text takes a non-const pointer, so the view is copied into a string that lives until
    // the encoding is done.
    std::string owned(text);
    Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return eng::Error{"out of memory"};
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(picture.width);
    ihdr.height = static_cast<uint32_t>(picture.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    if (int rc = spng_set_ihdr(ctx.get(), &ihdr); rc)
        return eng::Error{std::string("card header: ") + spng_strerror(rc)};
    spng_text chunk{};
    // The chunk starts zeroed and the last byte is left out of the copy, so the keyword always
    // ends in a null.
    std::strncpy(chunk.keyword, cardKeyword, sizeof chunk.keyword - 1);
    chunk.type = SPNG_ZTXT;
    chunk.length = owned.size();
    chunk.text = owned.data();
    if (int rc = spng_set_text(ctx.get(), &chunk, 1); rc)
        return eng::Error{std::string("card text: ") + spng_strerror(rc)};
    // SPNG_FMT_PNG means the pixels already have the header's layout, 8-bit RGBA. FINALIZE also
    // writes the closing chunk, without which the file would be incomplete.
    if (int rc = spng_encode_image(ctx.get(), picture.rgba.data(), picture.rgba.size(),
                                   SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
        rc)
        return eng::Error{std::string("card picture: ") + spng_strerror(rc)};
    size_t length = 0;
    int error = 0;
    void* buffer = spng_get_png_buffer(ctx.get(), &length, &error);
    if (!buffer) return eng::Error{std::string("card buffer: ") + spng_strerror(error)};
    // spng hands the buffer over to the caller, so its bytes are copied and it is released with
    // free, not delete.
    std::vector<uint8_t> out(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + length);
    free(buffer);
    return out;
}

// Checks run from cheap to costly: file size, header, full decode, then the text. The record is
// parsed only after the whole PNG has proved readable.
eng::Result<CardCreature> decodeCard(std::span<const uint8_t> bytes) {
    if (bytes.size() > maxCardBytes)
        return eng::Error{"This file is too large to be a creature card."};
    Context ctx(spng_ctx_new(0));
    if (!ctx) return eng::Error{"out of memory"};
    // Limits before any header is read: a crafted card cannot ask for huge buffers, and a
    // compressed chunk cannot unpack to more than the cache allows.
    spng_set_image_limits(ctx.get(), maxCardSide, maxCardSide);
    // The cache may hold twice the longest record, which leaves room for a text somewhat over the
    // limit to reach the length check below and get its own message.
    spng_set_chunk_limits(ctx.get(), maxCardBytes, 2 * maxRecordText);
    // A checksum mismatch is an error in critical and ancillary chunks alike; the creature's text
    // chunk is ancillary.
    spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    if (spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size())) return eng::Error{notWhole};
    spng_ihdr ihdr{};
    if (spng_get_ihdr(ctx.get(), &ihdr)) return eng::Error{notWhole};
    size_t size = 0;
    if (spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size)) return eng::Error{notWhole};
    // The whole picture and every chunk to the end: a cut file is refused even when its
    // creature chunk came early.
    std::vector<uint8_t> pixels(size);
    // The pixels are decoded only as a test and then dropped. The chunks after the image data are
    // read second, since spng reaches them only once the image is done.
    if (spng_decode_image(ctx.get(), pixels.data(), size, SPNG_FMT_RGBA8, 0) ||
        spng_decode_chunks(ctx.get()))
        return eng::Error{notWhole};
    uint32_t count = 0;
    // Called with a null list this only reports the number of texts; the second call fills a list
    // of that size.
    if (spng_get_text(ctx.get(), nullptr, &count) || count == 0)
        return eng::Error{"This picture carries no creature."};
    std::vector<spng_text> texts(count);
    if (spng_get_text(ctx.get(), texts.data(), &count))
        return eng::Error{"This picture carries no creature."};
    // Texts with other keywords are passed over, and the first one with the card's keyword decides
    // the result, even when it is damaged. The text pointers belong to ctx, so they must be read
    // while it is alive.
    for (const spng_text& t : texts) {
        if (std::strcmp(t.keyword, cardKeyword) != 0) continue;
        if (t.length > maxRecordText) return eng::Error{"The creature in this card is damaged."};
        RecordRead read = readRecordText(std::string_view(t.text, t.length));
        if (!read.ok) return eng::Error{read.error};
        // Notes do not stop the card from loading; they go to the log only.
        for (const std::string& note : read.notes)
            spdlog::warn("card: {}", note);
        return std::move(read.creature);
    }
    return eng::Error{"This picture carries no creature."};
}

eng::Result<CardCreature> readCardFile(const std::string& path) {
    auto bytes = eng::files::readWhole(path, maxCardBytes);
    if (!bytes) {
        // The size error is recognised only by how its message begins, so this prefix must match
        // the wording readWhole uses. Otherwise the player gets the general message below.
        if (bytes.message().rfind("file too large", 0) == 0)
            return eng::Error{"This file is too large to be a creature card."};
        return eng::Error{"The card cannot be read: " + bytes.message()};
    }
    return decodeCard(bytes.value());
}

}  // namespace content::cards

// Any bytes as a PNG file (a skin in the data folder may be damaged): decoding gives an error
// or a picture within the limits, and a decoded picture encodes and decodes to itself.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include <zlib.h>

#include "engine/storage/Png.hpp"
#include "fuzz/FuzzSupport.hpp"

namespace {

// The picture's rows (the inflated IDAT data) mutated instead of the file's bytes, so filters,
// depths and interlacing see rows that inflate. Returns the new size, or 0 when the input has
// no whole IDAT or the result would not fit.
size_t mutateRows(uint8_t* data, size_t size, size_t maxSize);

}  // namespace

// Almost every mutation breaks a chunk's checksum, where the decoder rightly stops, and libspng
// is built without coverage, so the fuzzer cannot learn to mend it: the mutator writes the
// checksums anew for most inputs. The rest keep their broken ones, for the refusal itself.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    return fuzz::mutateChunks(data, size, maxSize, seed, seed % 4 == 1, mutateRows);
}

namespace {

size_t mutateRows(uint8_t* data, size_t size, size_t maxSize) {
    // The file's chunks: everything before the first IDAT, the IDAT data, everything after.
    std::vector<uint8_t> compressed;
    size_t firstIdat = 0, afterIdat = 0, at = 8;
    while (at + 12 <= size) {
        const uint32_t length = fuzz::readBigEndian(data + at);
        if (length > size - at - 12) return 0;
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0) {
            if (!firstIdat) firstIdat = at;
            compressed.insert(compressed.end(), data + at + 8, data + at + 8 + length);
            afterIdat = at + 12 + length;
        }
        at += 12 + size_t(length);
    }
    if (!firstIdat) return 0;

    constexpr size_t maxRows = 1 << 20;
    std::vector<uint8_t> rows(maxRows);
    uLongf rowsSize = maxRows;
    if (uncompress(rows.data(), &rowsSize, compressed.data(), uLong(compressed.size())) != Z_OK)
        return 0;
    rows.resize(LLVMFuzzerMutate(rows.data(), rowsSize, maxRows));

    std::vector<uint8_t> packed(compressBound(uLong(rows.size())));
    uLongf packedSize = packed.size();
    if (compress(packed.data(), &packedSize, rows.data(), uLong(rows.size())) != Z_OK) return 0;

    const size_t tail = size - afterIdat;
    const size_t newSize = firstIdat + 12 + packedSize + tail;
    if (newSize > maxSize || packedSize > 0x7fffffff) return 0;
    std::memmove(data + firstIdat + 12 + packedSize, data + afterIdat, tail);
    fuzz::writeBigEndian(data + firstIdat, uint32_t(packedSize));
    std::memcpy(data + firstIdat + 4, "IDAT", 4);
    std::memcpy(data + firstIdat + 8, packed.data(), packedSize);
    fuzz::fixChecksums(data, newSize);
    return newSize;
}

}  // namespace

FUZZ_QUIET_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto decoded = eng::png::decode(std::span<const uint8_t>(data, size));
    if (!decoded) {
        FUZZ_CHECK(!decoded.message().empty());
        return 0;
    }
    const eng::Image& image = decoded.value();
    FUZZ_CHECK(image.width >= 1 && image.width <= eng::png::maxSide);
    FUZZ_CHECK(image.height >= 1 && image.height <= eng::png::maxSide);
    FUZZ_CHECK(image.rgba.size() == size_t(image.width) * size_t(image.height) * 4);

    auto encoded = eng::png::encode(image);
    FUZZ_CHECK(encoded.ok());
    auto again = eng::png::decode(encoded.value());
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.value().width == image.width && again.value().height == image.height);
    FUZZ_CHECK(again.value().rgba == image.rgba);
    return 0;
}

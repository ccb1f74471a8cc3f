// Any bytes as a PNG file (a skin in the data folder may be damaged): decoding gives an error
// or a picture within the limits, and a decoded picture encodes and decodes to itself.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/storage/Png.hpp"
#include "fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLogs();
    return 0;
}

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

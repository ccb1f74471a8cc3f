/*
 * Tests the PNG encoder and decoder on pictures made in memory, through byte buffers and through
 * files. Round trips must give back the exact RGBA bytes, whether the encoder chose a palette or
 * full colour. The refusal tests start from a good file and spoil one thing at a time, and for the
 * size limit the header's checksum is made right again so that the size is what is wrong.
 */
#include "engine/storage/Png.hpp"

#include <gtest/gtest.h>

#include "TempFolder.hpp"
#include "engine/storage/Files.hpp"

namespace png = eng::png;

namespace {

// Gives each channel its own pattern over x and y, so swapped channels, rows or columns would
// change the result. Values past 255 wrap: in a picture 64 high, row 52 has green 260 - 256 = 4.
eng::Image gradient(int w, int h) {
    eng::Image image{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &image.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(x * 3);
            p[1] = uint8_t(y * 5);
            p[2] = uint8_t(x ^ y);
            p[3] = uint8_t(255 - x);
        }
    return image;
}

// The CRC-32 that PNG chunks carry, worked out bit by bit without a table. 0u - (c & 1u) is all
// ones when the lowest bit is set and zero otherwise, so the polynomial is mixed in without a
// branch.
uint32_t crc32(const uint8_t* data, size_t n) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// PNG stores its integers with the highest byte first: 5000 is 0x1388 and becomes 00 00 13 88.
void putBig(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

}  // namespace

TEST(Png, EncodeDecodeRoundTripsEveryPixel) {
    const eng::Image image = gradient(37, 19);
    auto bytes = png::encode(image);
    ASSERT_TRUE(bytes.ok()) << bytes.message();
    auto back = png::decode(bytes.value());
    ASSERT_TRUE(back.ok()) << back.message();
    EXPECT_EQ(back->width, 37);
    EXPECT_EQ(back->height, 19);
    EXPECT_EQ(back->rgba, image.rgba);
}

// Pictures of few colours (skins are two colours and their blends) are written as palette
// pictures; every picture, palette or not, decodes to exactly the pixels it was made of.
TEST(Png, FewColoursMakeAPalettePictureOfTheSamePixels) {
    struct Case {
        int colours;
        bool translucent;
        uint8_t colourType;  // as the file's header gives it
    };
    // A palette index is one byte, so 256 colours still fit (colour type 3) and 257 need full RGBA
    // (type 6). Translucent colours alone do not rule out a palette.
    const Case cases[] = {{1, false, 3}, {256, false, 3}, {40, true, 3}, {257, false, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colours << " colours, translucent " << c.translucent);
        eng::Image image{61, 23, std::vector<uint8_t>(61 * 23 * 4)};
        for (size_t i = 0; i < image.rgba.size() / 4; ++i) {
            // Runs of uneven lengths, every colour used.
            const int k = static_cast<int>((i / 3 + i % 5 + i / 61) % size_t(c.colours));
            const uint8_t alpha = c.translucent ? uint8_t(k * 6) : 255;
            // The colour number is spread over red and green, so number 256 (0, 1) differs from
            // number 0 (0, 0).
            const uint8_t rgba[4] = {uint8_t(k & 255), uint8_t(k >> 8), 7, alpha};
            std::copy(rgba, rgba + 4, image.rgba.begin() + i * 4);
        }
        auto bytes = png::encode(image);
        ASSERT_TRUE(bytes.ok()) << bytes.message();
        ASSERT_GT(bytes->size(), 25u);
        // The colour type follows the 8-byte signature, the chunk's length and name (8), width and
        // height (8) and the bit depth (1): 25 bytes.
        EXPECT_EQ(bytes.value()[25], c.colourType);
        auto back = png::decode(bytes.value());
        ASSERT_TRUE(back.ok()) << back.message();
        EXPECT_EQ(back->rgba, image.rgba);
    }
}

TEST(Png, SaveAndLoadAFile) {
    TempFolder dir;
    const eng::Image image = gradient(64, 64);
    ASSERT_TRUE(png::save(dir.file("3.png"), image).ok());
    auto back = png::load(dir.file("3.png"));
    ASSERT_TRUE(back.ok()) << back.message();
    EXPECT_EQ(back->rgba, image.rgba);
    EXPECT_FALSE(png::load(dir.file("missing.png")).ok());
}

TEST(Png, DamagedDataIsAnError) {
    auto good = png::encode(gradient(16, 16)).value();
    std::vector<uint8_t> truncated(good.begin(), good.begin() + long(good.size() / 2));
    std::vector<uint8_t> flipped = good;
    // The closing IEND chunk takes the last 12 bytes and the checksum before it 4 more, so 20 from
    // the end lies in the data of the chunk ahead.
    flipped[good.size() - 20] ^= 0xff;  // inside the image data: its checksum fails
    std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    // The good file goes through the same loop, which shows that the errors come from the damage.
    for (const auto* bytes : {&truncated, &flipped, &text, &good}) {
        auto r = png::decode(*bytes);
        if (bytes == &good) {
            EXPECT_TRUE(r.ok());
        } else {
            EXPECT_FALSE(r.ok());
            EXPECT_FALSE(r.message().empty());
        }
    }
    EXPECT_FALSE(png::decode({}).ok());
}

TEST(Png, OversizedPicturesAreRefused) {
    // A valid header that claims 5000 x 16 pixels: refused before any pixel buffer is made.
    auto bytes = png::encode(gradient(16, 16)).value();
    uint8_t* ihdr = bytes.data() + 8;  // length, "IHDR", width, height, ..., crc
    putBig(ihdr + 8, 5000);
    // The checksum covers the chunk's name and its 13 bytes of data, 17 in all, but not the
    // length. Without this the file would be refused for a bad checksum and the size limit would
    // go untested.
    putBig(ihdr + 8 + 13, crc32(ihdr + 4, 17));
    EXPECT_FALSE(png::decode(bytes).ok());

    EXPECT_FALSE(png::encode(eng::Image{4097, 1, std::vector<uint8_t>(4097 * 4)}).ok());
    EXPECT_FALSE(png::encode(eng::Image{0, 0, {}}).ok());
    // A 2 x 2 picture needs 16 bytes, so 15 do not match its size.
    EXPECT_FALSE(png::encode(eng::Image{2, 2, std::vector<uint8_t>(15)}).ok());
    // 4096 is the longest side accepted; 4097 above is one too many.
    EXPECT_TRUE(png::encode(eng::Image{4096, 1, std::vector<uint8_t>(4096 * 4)}).ok());
}

/*
 * Checks how a creature's skin is painted from a pattern and two colours, first for single pixels
 * with worked numbers, then for a whole texture. The pattern's red channel is the blend weight:
 * 255 gives colour 0 and 0 gives colour 1.
 */
#include <gtest/gtest.h>

#include "editor/SkinPaint.hpp"

namespace {

using eng::Color32;

struct Case {
    const char* what;
    uint8_t red;
    Color32 c0, c1, expected;
};

class RecolorPixel : public ::testing::TestWithParam<Case> {};

TEST_P(RecolorPixel, RedBlendsColourZeroIntoColourOne) {
    const Case& c = GetParam();
    // Green, blue and alpha of the pattern never count.
    const Color32 pattern{c.red, 17, 230, 3};
    EXPECT_EQ(SkinPaint::RecolorPixel(pattern, {c.c0, c.c1}), c.expected) << c.what;
}

const Color32 orange{238, 128, 48, 255}, sky{40, 150, 250, 255};
INSTANTIATE_TEST_SUITE_P(
    WorkedCases, RecolorPixel,
    ::testing::Values(
        Case{"red 255 takes colour 0 exactly", 255, orange, sky, orange},
        Case{"red 0 takes colour 1 exactly", 0, orange, sky, sky},
        // d = 128/255: 238d + 40e = 139.38, 128d + 150e = 138.96, 48d + 250e = 148.45.
        Case{"red 128 mixes and cuts toward zero", 128, orange, sky, {139, 138, 148, 255}},
        Case{"white over black with red 0 is black",
             0,
             {255, 255, 255, 255},
             {0, 0, 0, 255},
             {0, 0, 0, 255}},
        Case{"alpha of the colours is ignored", 255, {10, 20, 30, 0}, sky, {10, 20, 30, 255}}));

TEST(RecolorTexture, PaintsEveryPixelAtThePatternsSize) {
    // A single red pixel in the far corner of a non-square pattern shows up swapped axes or a
    // missed edge.
    eng::Texture pattern(4, 2, {0, 0, 0, 255});
    pattern.setPixel(3, 1, {255, 0, 0, 255});
    // The skin starts smaller than the pattern, so the call has to resize it.
    eng::Texture skin(1, 1);
    const auto before = skin.version();
    SkinPaint::RecolorTexture(pattern, {orange, sky}, skin);
    ASSERT_EQ(skin.width(), 4);
    ASSERT_EQ(skin.height(), 2);
    EXPECT_EQ(skin.getPixel(3, 1), orange);
    EXPECT_EQ(skin.getPixel(0, 0), sky);
    EXPECT_GT(skin.version(), before) << "applied, so the GPU gets it";
}

}  // namespace

#include "content/abilities/SonarIconSpace.hpp"

#include <gtest/gtest.h>

namespace {

// The game HUD's pictures in canvas units: the bars top left, the pause disc top right and the
// ability buttons bottom right; icons are 84 across, kept in the 1920x1080 canvas.
const std::vector<glm::vec4> hud{
    {-944, 333, -324, 523}, {790, 368, 910, 488}, {524, -544, 876, -368}, {612, -456, 964, -104}};
const glm::vec4 canvas{-960, -540, 960, 540};
constexpr float half = 42;

bool overlaps(glm::vec2 p, const glm::vec4& r) {
    return p.x + half > r.x && p.x - half < r.z && p.y + half > r.y && p.y - half < r.w;
}

}  // namespace

TEST(SonarIconSpace, IconsSlideOffTheHudAlongTheEdge) {
    struct Case {
        const char* what;
        glm::vec2 at, expected;
    };
    const Case cases[] = {
        {"clear stays put", {0, 500}, {0, 500}},
        {"top-left corner goes below the bars", {-918, 498}, {-918, 283}},
        {"top edge under the bars goes below them", {-600, 498}, {-600, 283}},
        // Right of the pause disc is too narrow for an icon; below it is nearer than left.
        {"beside the pause disc", {880, 420}, {880, 318}},
        // Off one button and onto the next, then clear of both.
        {"in the buttons", {918, -300}, {918, -54}},
    };
    for (const Case& c : cases) {
        const glm::vec2 got = content::sonarIconClearOf(c.at, half, hud, canvas);
        EXPECT_NEAR(got.x, c.expected.x, 0.5f) << c.what;
        EXPECT_NEAR(got.y, c.expected.y, 0.5f) << c.what;
        for (const glm::vec4& r : hud)
            EXPECT_FALSE(overlaps(got, r)) << c.what;
    }
}

// An icon with nowhere clear to go keeps its place rather than jumping across the screen.
TEST(SonarIconSpace, NoClearSpotKeepsThePlace) {
    const std::vector<glm::vec4> all{{-960, -540, 960, 540}};
    const glm::vec2 p{100, 100};
    EXPECT_EQ(content::sonarIconClearOf(p, half, all, canvas), p);
}

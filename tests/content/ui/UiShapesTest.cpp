#include <gtest/gtest.h>

#include <memory>

#include "content/ui/UiShapes.hpp"

namespace {

// A panel following the window through hundreds of sizes: the shapes it left behind are let
// go, while one still shown is kept and handed out again.
template <class Make>
void throughManySizes(Make make) {
    const eng::SpritePtr shown = make(glm::vec2(400, 300));
    std::weak_ptr<eng::Sprite> left = make(glm::vec2(404, 300));
    ASSERT_FALSE(left.expired()) << "the cache keeps a shape while it has room";
    for (int k = 0; k < 300; ++k)
        make(glm::vec2(40 + 4 * k, 60));
    EXPECT_TRUE(left.expired());
    EXPECT_EQ(make(glm::vec2(400, 300)), shown);
}

}  // namespace

TEST(UiShapes, ShapesNothingShowsAreLetGoWhileShownOnesStay) {
    throughManySizes([](glm::vec2 size) { return content::roundedRectSprite(size, 36); });
    throughManySizes([](glm::vec2 size) { return content::outlineSprite(size, 30, 8); });
}

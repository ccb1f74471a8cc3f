/*
 * Checks how a texture stores, copies and versions its pixels, and how a renderer gets a material
 * of its own. Pixels sit row by row from the bottom, so (x, y) is at y * width + x, while the byte
 * layout for files starts with the top row. Painting can be put off until the pixels are touched,
 * so the later texture cases compare what is read back with what was asked for before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Texture.hpp"

using namespace eng;

TEST(Texture, PixelsRoundTripAndApplyBumpsTheVersion) {
    Texture t(4, 3, {0, 0, 0, 255});
    t.setPixel(3, 2, {10, 20, 30, 40});
    t.setPixel(0, 0, {1, 2, 3, 4});
    EXPECT_EQ(t.getPixel(3, 2), (Color32{10, 20, 30, 40}));
    EXPECT_EQ(t.getPixels32()[0], (Color32{1, 2, 3, 4}));  // row 0 is the bottom row
    EXPECT_EQ(t.getPixels32()[2 * 4 + 3], (Color32{10, 20, 30, 40}));

    // px is a copy to edit, so the change counts only once setPixels32 takes it back. Index 5 in a
    // texture 4 wide is 1 * 4 + 1, pixel (1, 1).
    auto px = t.getPixels32();
    px[5] = {9, 9, 9, 9};
    EXPECT_TRUE(t.setPixels32(px));
    EXPECT_EQ(t.getPixel(1, 1), (Color32{9, 9, 9, 9}));
    px.pop_back();
    EXPECT_FALSE(t.setPixels32(px));  // wrong size: left as it was
    EXPECT_EQ(t.getPixel(1, 1), (Color32{9, 9, 9, 9}));

    const uint64_t v = t.version();
    t.apply();
    EXPECT_GT(t.version(), v);
    Texture copy(t);
    EXPECT_NE(copy.id(), t.id());
    EXPECT_EQ(copy.getPixels32(), t.getPixels32());
}

TEST(Texture, FileLayoutPutsTheTopRowFirst) {
    Texture t(2, 2);
    t.setPixel(0, 1, {1, 2, 3, 4});  // top-left
    t.setPixel(1, 0, {5, 6, 7, 8});  // bottom-right
    const auto bytes = t.rgbaTopDown();
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[3], 4);
    // The bottom row comes second: 8 bytes skip the top row and 4 more skip (0, 0), so (1, 0)
    // starts at 12.
    EXPECT_EQ(bytes[12], 5);

    Texture back(1, 1);
    ASSERT_TRUE(back.loadRgbaTopDown(2, 2, bytes));
    EXPECT_EQ(back.getPixels32(), t.getPixels32());
    EXPECT_FALSE(back.loadRgbaTopDown(3, 2, bytes));  // wrong byte count
    EXPECT_FALSE(back.loadRgbaTopDown(0, 0, {}));
    EXPECT_EQ(back.width(), 2);
}

TEST(Texture, OutOfRangeCoordinatesAndSizesAreClamped) {
    Texture t(2, 2, {5, 5, 5, 5});
    t.setPixel(-3, 99, {7, 7, 7, 7});  // lands on (0, 1)
    EXPECT_EQ(t.getPixel(0, 1), (Color32{7, 7, 7, 7}));
    EXPECT_EQ(t.getPixel(-1, 100), (Color32{7, 7, 7, 7}));
    Texture tiny(-5, 0);
    EXPECT_EQ(tiny.width(), 1);
    EXPECT_EQ(tiny.height(), 1);
}

TEST(Texture, APaintingLeftForLaterRunsOnceAtTheFirstTouchOrIsDroppedByAWholeRepaint) {
    const Color32 red{255, 0, 0, 255};
    // Each way in to the pixels paints first; a copy gets the painted pixels.
    const std::vector<std::function<Color32(Texture&)>> touches = {
        [](Texture& t) { return t.getPixel(1, 1); },
        [](Texture& t) { return t.getPixels32()[3]; },
        [](Texture& t) { return Texture(t).getPixel(0, 0); },
        [](Texture& t) {
            // The painting has to run before this write. The pixel read back is a different one,
            // red only if the write did not drop the painting.
            t.setPixel(0, 0, Color32{0, 0, 255, 255});
            return t.getPixel(1, 1);
        },
    };
    for (size_t i = 0; i < touches.size(); ++i) {
        Texture t(2, 2);
        int paints = 0;
        // The painter works through the texture's own methods, so its fill must not set the
        // painting off a second time.
        t.paintLater([&](Texture& self) {
            ++paints;
            self.fill(red);
        });
        EXPECT_EQ(paints, 0);
        EXPECT_EQ(touches[i](t), red) << i;
        t.getPixel(0, 1);
        EXPECT_EQ(paints, 1) << i;
    }
    Texture whole(2, 2);
    bool painted = false;
    whole.paintLater([&](Texture&) { painted = true; });
    whole.fill(Color32{1, 2, 3, 4});
    EXPECT_EQ(whole.getPixel(0, 0), (Color32{1, 2, 3, 4}));
    EXPECT_FALSE(painted) << "what was painted over needs no painting";
}

// The pixels are only made when first touched: every way of changing a texture before that,
// and a painter that fills or resizes, must still read back as it said.
TEST(Texture, PixelsMadeLateReadAsTheyWereSet) {
    const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    Texture resized(2, 2);
    resized.resize(3, 1, red);
    EXPECT_EQ(resized.getPixels32(), std::vector<Color32>(3, red));

    Texture replaced(2, 1);
    EXPECT_TRUE(replaced.setPixels32({red, blue}));
    EXPECT_EQ(replaced.getPixel(1, 0), blue);

    Texture copied(1, 2, blue);
    EXPECT_EQ(Texture(copied).getPixels32(), std::vector<Color32>(2, blue));

    Texture grown(1, 1);
    // The painter changes the size in the middle of a read: (1, 1) exists only in the 2 x 2
    // texture it leaves.
    grown.paintLater([&](Texture& self) { self.resize(2, 2, red); });
    EXPECT_EQ(grown.getPixel(1, 1), red);
    EXPECT_EQ(grown.getPixels32().size(), 4u);
}

TEST(Material, InstanceIsMadeOnceAndLeavesTheSharedOneAlone) {
    World world;
    auto shared = makeMaterial("Cialo", {1, 0, 0, 1});
    SceneObject& a = world.create("A");
    SceneObject& b = world.create("B");
    auto& ra = a.addComponent<MeshRenderer>(nullptr, shared);
    auto& rb = b.addComponent<MeshRenderer>(nullptr, shared);
    // The first material() call makes this renderer's instance; rb, which does not ask for one,
    // stays on the shared material.
    MaterialPtr inst = ra.material();
    EXPECT_NE(inst, shared);
    EXPECT_EQ(inst->name, "Cialo");
    EXPECT_EQ(ra.material(), inst);  // made once
    inst->color = {0, 1, 0, 1};
    EXPECT_EQ(shared->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(rb.sharedMaterial(), shared);
    // Copying the object copies the instance too, never sharing it.
    SceneObject& c = world.instantiate(a);
    // The copied object must show the green set on the instance, yet hold it in a separate
    // material, so that changing one object later leaves the other alone.
    EXPECT_NE(c.getComponent<MeshRenderer>()->sharedMaterial(), inst);
    EXPECT_EQ(c.getComponent<MeshRenderer>()->sharedMaterial()->color, (Color{0, 1, 0, 1}));
}

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/lands/GroundAtlas.hpp"
#include "content/lands/Lands.hpp"
#include "engine/app/App.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/storage/Png.hpp"
#include "tests/support/NeedGl.hpp"
#include "tests/support/Pictures.hpp"
#include "tests/support/Scratch.hpp"

namespace {

// A little stage: a lake with every kind of shore but the north-west inner corner, a 3 × 3 dirt
// patch with all its edges and corners, and a row of the land's objects. 12 × 7 cells, row 0 in
// the south; G grass, W water, D dirt.
constexpr int kW = 12, kH = 7;
constexpr std::array<const char*, kH> kRows{
    "GGGGGGGGGGGG",  // y = 0
    "GGGWWGGGGGGG", "GGWWWWGGGGGG", "GWWWWWGDDDGG", "GWWWWWGDDDGG", "GWWWWGGDDDGG",
    "GGGGGGGGGGGG",  // y = 6
};

char at(int x, int y) {
    if (x < 0 || y < 0 || x >= kW || y >= kH) return 0;  // off the map counts as the same
    return kRows[y][x];
}

// The ground index of a cell, by the table's rules (the layout avoids ambiguous cells).
int pieceAt(int x, int y) {
    const char t = at(x, y);
    if (t == 'G') return 0;
    auto other = [&](int dx, int dy) {
        const char n = at(x + dx, y + dy);
        return n != 0 && n != t;
    };
    const bool w = other(-1, 0), s = other(0, -1), e = other(1, 0), n = other(0, 1);
    const int base = t == 'W' ? 1 : 14;
    if (w && n) return base + 5;
    if (w && s) return base + 6;
    if (e && s) return base + 7;
    if (e && n) return base + 8;
    if (w) return base + 1;
    if (s) return base + 2;
    if (e) return base + 3;
    if (n) return base + 4;
    if (t == 'W') {
        if (other(-1, 1)) return 10;
        if (other(-1, -1)) return 11;
        if (other(1, -1)) return 12;
        if (other(1, 1)) return 13;
    }
    return base;
}

std::string outDir() {
    return hatchling::test::scratch().string();
}

// Renders the little stage of every land from above and compares ground pixels with the atlas:
// the pieces are drawn the right way round, unlit, and the shore of an edge piece is on its
// open side. The pictures are kept under the build folder for a person to look at.
TEST(LandPictureTest, EachLandRendersItsPiecesTheRightWayRound) {
    eng::AppConfig config;
    config.width = 960;
    config.height = 540;
    config.frames = 1 << 20;  // unpaced: every frame() call steps and draws
    config.dataDir = outDir() + "/data";
    eng::App app(config);
    NEED_GL(app.ok(), "no offscreen GL here: " << app.error());
    eng::World& world = app.world();

    eng::MaterialPtr mapMaterial = content::makeMapMaterial();
    const std::vector<Land> lands = content::buildLands(world, mapMaterial);

    eng::SceneObject& cam = world.create("Camera");
    cam.setTag("MainCamera");
    auto& camera = cam.addComponent<eng::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 7.5f;
    cam.node().setPosition({kW - 1.0f, kH - 1.0f, -30});

    for (size_t slot = 0; slot < lands.size(); ++slot) {
        const Land& land = lands[slot];
        SCOPED_TRACE(land.Name);
        mapMaterial->mainTexture = land.texture;
        eng::SceneObject& map = world.create("Map");
        auto place = [&](const eng::Ref<eng::SceneObject>& t, int x, int y) {
            world.instantiate(*t, &map.node()).node().setPosition({2.0f * x, 2.0f * y, 0});
        };
        for (int x = 0; x < kW; ++x)
            for (int y = 0; y < kH; ++y)
                place(land.grounds[pieceAt(x, y)], x, y);
        place(land.mountain, 10, 4);
        place(land.mountain, 11, 5);
        place(land.food[0], 7, 1);
        place(land.food[1], 9, 1);
        for (size_t i = 0; i < land.environment.size(); ++i)
            place(land.environment[i], 1 + 2 * static_cast<int>(i), 0);
        place(land.interactiveObjects[0], 11, 2);
        place(land.interactiveObjects[1], 11, 1);
        place(world.findTemplate(land.Name + "/Fruit"), 11, 3);

        // The picture is read after the buffers were swapped: let both hold this stage.
        for (int i = 0; i < 2; ++i)
            app.frame();
        const std::string path = outDir() + "/" + land.Name + ".png";
        ASSERT_TRUE(app.saveScreenshot(path));
        auto img = eng::png::load(path);
        ASSERT_TRUE(img) << img.message();
        hatchling::test::keepForLooking(path);

        // The rendered colour at a point of a cell against the atlas at the same point.
        auto check = [&](int x, int y, glm::vec2 uv) {
            const glm::vec3 s =
                camera.worldToScreenPoint({2.0f * x - 1 + 2 * uv.x, 2.0f * y - 1 + 2 * uv.y, 0});
            const int px = static_cast<int>(s.x), py = img->height - 1 - static_cast<int>(s.y);
            const uint8_t* p = &img->rgba[(static_cast<size_t>(py) * img->width + px) * 4];
            const content::AtlasCell c = content::atlasCell(pieceAt(x, y));
            const eng::Color32 want =
                land.texture->getPixel(c.pixelX + static_cast<int>(uv.x * content::kAtlasInner),
                                       c.pixelY + static_cast<int>(uv.y * content::kAtlasInner));
            const int diff = std::max(
                {std::abs(p[0] - want.r), std::abs(p[1] - want.g), std::abs(p[2] - want.b)});
            EXPECT_LE(diff, 20) << "cell " << x << "," << y << " at " << uv.x << "," << uv.y;
        };
        check(3, 3, {0.5f, 0.5f});   // deep water
        check(1, 4, {0.08f, 0.5f});  // edge open west: grass in the west...
        check(1, 4, {0.9f, 0.5f});   // ...and water in the east
        check(2, 2, {0.1f, 0.1f});   // outer corner open west and south
        check(2, 2, {0.8f, 0.8f});
        check(4, 4, {0.92f, 0.92f});  // inner corner: grass in the north-east corner
        check(8, 5, {0.5f, 0.95f});   // dirt edge open north
        check(8, 4, {0.5f, 0.5f});    // plain dirt
        check(6, 6, {0.5f, 0.5f});    // grass

        // The same stage as the game's camera sees it, with perspective, for a person to look at.
        camera.orthographic = false;
        cam.node().setPosition({kW - 1.0f, kH - 1.0f, -14});
        for (int i = 0; i < 2; ++i)
            app.frame();
        const std::string view = outDir() + "/" + land.Name + "-view.png";
        EXPECT_TRUE(app.saveScreenshot(view));
        hatchling::test::keepForLooking(view);
        camera.orthographic = true;
        cam.node().setPosition({kW - 1.0f, kH - 1.0f, -30});

        world.destroy(map);
        for (int i = 0; i < 2; ++i)
            app.frame();
    }
}

}  // namespace

/*
 * Builds the gallery's still scenery, the camera that looks over it and the gem that marks a
 * chosen creature. buildGallery puts in the light and then runs the ground, wall and scenery
 * builders, which gather shapes in a LowPolyMesh or lay out quads and hand them to static
 * renderers. The floor bounds, taken from MainMenu's spots and widened by 1.6, are shared by all
 * three, so floor, walls, trees and flowers move together when the spots change. Every builder
 * that needs chance starts from its own fixed seed, so the gallery looks the same on each visit.
 */
#include "content/menu/MenuGallery.hpp"

#include <cmath>
#include <memory>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/lands/LowPolyMesh.hpp"
#include "content/menu/GalleryFraming.hpp"
#include "content/scene/SceneLight.hpp"
#include "content/ui/UiShapes.hpp"
#include "engine/core/World.hpp"
#include "engine/physics2d/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "menu/MainMenu.hpp"

namespace content {

namespace {

// The walled floor: a little larger than where creatures are put down.
constexpr float floorMinX = MainMenu::spotMinX - 1.6f, floorMaxX = MainMenu::spotMaxX + 1.6f;
constexpr float floorMinY = MainMenu::spotMinY - 1.6f, floorMaxY = MainMenu::spotMaxY + 1.6f;

// One step of a linear congruential generator; the unsigned overflow wraps and is part of the
// method. The low 8 bits, which repeat soonest in such a generator, are dropped, leaving a value
// below 2^24. The state belongs to the caller, so an added or removed draw changes everything
// drawn after it from the same state.
uint32_t galleryRandom(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}

// Gives a value from 0 up to 0.9999 in steps of 0.0001, so 1 is never reached.
float galleryUnit(uint32_t& s) {
    return (galleryRandom(s) % 10000) / 10000.0f;
}

// Noise of -8 to 7 is drawn once per pixel and added to all three channels, so it changes the
// brightness and hardly the hue. With 8 stripes each band is 128 / 8 = 16 rows high, and the even
// bands are 7 lighter.
eng::TexturePtr galleryGrass(eng::Color32 base, int stripes) {
    constexpr int side = 128;
    auto tex = std::make_shared<eng::Texture>(side, side);
    uint32_t s = 4242u + static_cast<uint32_t>(stripes);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int n = static_cast<int>(galleryRandom(s) % 16) - 8;
            // The test for stripes above 0 comes first because the division would fail on 0. The
            // count must also stay at or below 128, or side / stripes becomes 0 and is itself
            // divided by.
            const int stripe = stripes > 0 && (y / (side / stripes)) % 2 == 0 ? 7 : 0;
            // The sum is made in int and clamped before it is narrowed, so a bright channel stops
            // at 255 instead of wrapping round to dark.
            auto c = [&](uint8_t v) {
                return static_cast<uint8_t>(std::clamp(v + n + stripe, 0, 255));
            };
            tex->setPixel(x, y, {c(base.r), c(base.g), c(base.b), 255});
        }
    tex->apply();
    return tex;
}

void galleryTile(eng::SceneObject& root, const eng::MeshPtr& mesh, const eng::MaterialPtr& material,
                 glm::vec3 at) {
    eng::SceneObject& t = root.createChild("Tile");
    t.node().setLocalPosition(at);
    t.addComponent<eng::MeshRenderer>(mesh, material).setStatic(true);
}

void buildGalleryGround(eng::World& w) {
    eng::SceneObject& root = w.create("Ground");
    auto meadow = eng::makeMaterial("Meadow", {1, 1, 1, 1}, galleryGrass({104, 168, 84, 255}, 0));
    auto meadowMesh = eng::primitives::quad(10, 10);
    for (int y = -4; y < 5; ++y)
        for (int x = -5; x < 5; ++x)
            galleryTile(root, meadowMesh, meadow, {10.0f * x + 5, 10.0f * y + 5, 0.02f});
    // The mown floor, in stripes, just above the meadow.
    auto lawn = eng::makeMaterial("Lawn", {1, 1, 1, 1}, galleryGrass({132, 196, 98, 255}, 8));
    const float w0 = floorMaxX - floorMinX, h0 = floorMaxY - floorMinY;
    eng::SceneObject& floor = root.createChild("Floor");
    floor.node().setLocalPosition({(floorMinX + floorMaxX) / 2, (floorMinY + floorMaxY) / 2, 0});
    floor.addComponent<eng::MeshRenderer>(eng::primitives::quad(w0, h0), lawn).setStatic(true);
}

// Low stone walls along the floor's edges, and their colliders on the walls' layer.
void buildGalleryWalls(eng::World& w) {
    eng::SceneObject& root = w.create("Walls");
    LowPolyMesh m;
    uint32_t s = 77;
    // Sets n + 1 stones from a to b with both ends included. A side 7.2 long gives n = 10, so 11
    // stones stand 0.72 apart. A side shorter than 0.7 would make n 0 and divide by it, so the
    // floor must stay larger than that.
    auto stones = [&](glm::vec2 a, glm::vec2 b) {
        const float length = glm::length(b - a);
        const int n = static_cast<int>(length / 0.7f);
        for (int i = 0; i <= n; ++i) {
            const glm::vec2 p = a + (b - a) * (float(i) / n);
            // The grey runs from 150 to 189, so g - 10 below can't wrap.
            const uint8_t g = static_cast<uint8_t>(150 + galleryRandom(s) % 40);
            m.blob({p, 0.28f}, {0.42f, 0.42f, 0.32f + 0.1f * galleryUnit(s)},
                   {g, g, uint8_t(g - 10), 255}, 0.25f, galleryRandom(s));
        }
    };
    const glm::vec2 lo{floorMinX, floorMinY}, hi{floorMaxX, floorMaxY};
    stones(lo, {hi.x, lo.y});
    stones({hi.x, lo.y}, hi);
    stones(hi, {lo.x, hi.y});
    stones({lo.x, hi.y}, lo);
    root.addComponent<eng::MeshRenderer>(m.build("Walls"), eng::makeMaterial("Stone", {1, 1, 1, 1}))
        .setStatic(true);
    const glm::vec2 mid = (lo + hi) * 0.5f, size = hi - lo;
    // Each box is centred on its edge, 1 thick and 1 longer than the side. The extra half unit at
    // each end fills the corner, so no gap is left where two boxes meet.
    const struct {
        glm::vec2 at, size;
    } sides[] = {{{mid.x, lo.y}, {size.x + 1, 1}},
                 {{mid.x, hi.y}, {size.x + 1, 1}},
                 {{lo.x, mid.y}, {1, size.y + 1}},
                 {{hi.x, mid.y}, {1, size.y + 1}}};
    for (const auto& side : sides) {
        eng::SceneObject& wall = root.createChild("Edge");
        wall.node().setPosition({side.at, 0});
        wall.addComponent<eng::BoxCollider2D>().setSize(side.size);
    }
}

// Every measure is a multiple of size, so a tree keeps its proportions. The seed picks one of
// three greens and shapes the lower crown; seed + 1 gives the higher, lighter, off-centre crown a
// seed of its own.
void galleryTree(LowPolyMesh& m, glm::vec2 at, float size, uint32_t seed) {
    const eng::Color32 bark{120, 84, 52, 255};
    const eng::Color32 leaves[] = {{62, 140, 70, 255}, {78, 160, 76, 255}, {52, 122, 78, 255}};
    const eng::Color32 leaf = leaves[seed % 3];
    m.frustum({.center = at,
               .sides = 6,
               .r0 = 0.22f * size,
               .h0 = 0,
               .r1 = 0.16f * size,
               .h1 = 1.4f * size},
              bark, bark);
    m.blob({at, 2.0f * size}, glm::vec3(1.1f * size), leaf, 0.22f, seed);
    m.blob({at + glm::vec2(0.5f, 0.3f) * size, 2.6f * size}, glm::vec3(0.8f * size),
           shade(leaf, 1.12f), 0.25f, seed + 1);
}

void buildGalleryScenery(eng::World& w) {
    LowPolyMesh m;
    uint32_t s = 2024;
    // Trees in a loose belt behind and beside the floor, none in front of the camera.
    for (int k = 0; k < 34; ++k) {
        // The angle runs from -18 to 198 degrees and the radius from 16 to 23, stretched 1.25 in x
        // and pressed to 0.8 in y. Draws of 0.5 and 0.5 give 90 degrees and 19.5, which is the
        // point (-1, 18.1).
        const float a = glm::pi<float>() * (-0.1f + 1.2f * galleryUnit(s));
        const float r = 16.0f + 7.0f * galleryUnit(s);
        glm::vec2 p{std::cos(a) * r * 1.25f - 1, std::sin(a) * r * 0.8f + 2.5f};
        // Drops the trees at the arc's low ends, so fewer than 34 may stand.
        if (p.y < floorMinY + 1) continue;
        galleryTree(m, p, 0.9f + 0.6f * galleryUnit(s), galleryRandom(s));
    }
    // Rocks and bushes beside the walls.
    for (int k = 0; k < 18; ++k) {
        const bool left = k % 2 == 0;
        // Even k goes to the left and odd to the right, 1.6 to 4.1 outside the floor. Every third
        // one is a rock, the others are bushes.
        const glm::vec2 p{left ? floorMinX - 1.6f - 2.5f * galleryUnit(s)
                               : floorMaxX + 1.6f + 2.5f * galleryUnit(s),
                          floorMinY - 2 + (floorMaxY - floorMinY + 4) * galleryUnit(s)};
        if (k % 3 == 0)
            m.blob({p, 0.3f}, {0.7f, 0.55f, 0.45f}, {142, 140, 150, 255}, 0.3f, galleryRandom(s));
        else
            m.blob({p, 0.45f}, {0.75f, 0.75f, 0.55f}, {70, 150, 80, 255}, 0.25f, galleryRandom(s));
    }
    // Flowers on the meadow, a few on the floor's edge.
    const eng::Color32 petals[] = {
        {250, 214, 92, 255}, {244, 130, 160, 255}, {255, 255, 255, 255}, {170, 140, 240, 255}};
    for (int k = 0; k < 90; ++k) {
        glm::vec2 p{-24 + 46 * galleryUnit(s), -12 + 34 * galleryUnit(s)};
        // A flower on the floor or within 0.8 of its edge is dropped, not moved, so fewer than 90
        // may grow.
        const bool onFloor = p.x > floorMinX - 0.8f && p.x < floorMaxX + 0.8f &&
                             p.y > floorMinY - 0.8f && p.y < floorMaxY + 0.8f;
        if (onFloor) continue;
        m.gem({p, 0.12f}, 0.16f, petals[k % 4]);
    }
    w.create("Scenery")
        .addComponent<eng::MeshRenderer>(m.build("Scenery"),
                                         eng::makeMaterial("Props", {1, 1, 1, 1}))
        .setStatic(true);
}

}  // namespace

void buildGallery(eng::World& w) {
    addSunLight(w, {.euler = {40, -30, 0},
                    .color = {1.0f, 0.94f, 0.82f, 1},
                    .intensity = 0.85f,
                    .ambient = {0.52f, 0.55f, 0.62f, 1}});
    buildGalleryGround(w);
    buildGalleryWalls(w);
    buildGalleryScenery(w);
}

eng::SceneObject& buildGalleryCamera(eng::World& w) {
    eng::SceneObject& cameraObject = w.create("Main Camera");
    cameraObject.setTag("MainCamera");
    auto& camera = cameraObject.addComponent<eng::Camera>();
    camera.backgroundColor = {0.62f, 0.8f, 0.96f, 1};
    camera.fieldOfView = 52;
    camera.farClipPlane = 200;
    // Frame() runs here with its camera set but its menu still empty; the scene's builder fills
    // that in once the menu exists.
    auto& framing = cameraObject.addComponent<GalleryFraming>();
    framing.camera = &camera;
    framing.Frame();
    return cameraObject;
}

eng::SceneObject& buildGalleryMarker(eng::World& w) {
    LowPolyMesh m;
    const eng::Color& a = palette::accent;
    // The clamp comes before the cast because a float outside the byte's range has no defined
    // result there. The fraction is cut off, so 0.5 becomes 127.
    auto channel = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255); };
    m.gem({0, 0, 0}, 0.32f, {channel(a.r), channel(a.g), channel(a.b), 255});
    eng::SceneObject& marker = w.create("GalleryMarker");
    marker.node().setLocalScale({1, 1, 1.7f});
    marker.addComponent<eng::MeshRenderer>(m.build("GalleryMarker"),
                                           eng::makeMaterial("Marker", {1, 1, 1, 1}));
    marker.setActive(false);
    return marker;
}

}  // namespace content

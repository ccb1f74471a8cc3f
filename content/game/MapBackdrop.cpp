#include "content/game/MapBackdrop.hpp"

#include "content/lands/LandPalette.hpp"
#include "core/Engine.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "map/Map.hpp"

namespace content {

namespace {

constexpr float margin = 90;       // world units past each edge
constexpr float darkness = 0.58f;  // of the land's open ground

eng::Color32 darker(eng::Color32 c) {
    auto f = [](uint8_t v) { return static_cast<uint8_t>(v * darkness); };
    return {f(c.r), f(c.g), f(c.b), 255};
}

}  // namespace

void buildMapBackdrop(eng::World& world, int landSlot, eng::Camera* camera) {
    const eng::Color32 ground = darker(landPalette(landSlot).grass);
    const float side = static_cast<float>(Engine::fieldSize);
    const float w = Map::width * side, h = Map::height * side;
    eng::SceneObject& o = world.create("Backdrop");
    // Cell centres run from 0 to 2 (n - 1); the map's outer edge is one unit further out.
    o.node().setPosition({(w - side) * 0.5f, (h - side) * 0.5f, 0.05f});
    auto material = eng::makeMaterial("Backdrop");
    o.addComponent<eng::MeshRenderer>(eng::primitives::quad(w + 2 * margin, h + 2 * margin, ground),
                                      material)
        .setStatic(true);
    if (camera) camera->backgroundColor = eng::toColor(ground);
}

}  // namespace content

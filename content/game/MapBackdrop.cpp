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
    const float w = Map::get().width * side, h = Map::get().height * side;
    // Four bands round the map, none under it: the ground pieces cover the map, and a quad
    // beneath them would only cost the rasteriser a second full-screen layer.
    const float x0 = -side * 0.5f, y0 = -side * 0.5f, x1 = w - side * 0.5f, y1 = h - side * 0.5f;
    const glm::vec4 bands[4] = {{x0 - margin, y0 - margin, x1 + margin, y0},
                                {x0 - margin, y1, x1 + margin, y1 + margin},
                                {x0 - margin, y0, x0, y1},
                                {x1, y0, x1 + margin, y1}};
    eng::SceneObject& root = world.create("Backdrop");
    auto material = eng::makeMaterial("Backdrop");
    material->lit = false;
    for (const glm::vec4& b : bands) {
        eng::SceneObject& o = root.createChild("Band");
        o.node().setPosition({(b.x + b.z) * 0.5f, (b.y + b.w) * 0.5f, 0.0f});
        o.addComponent<eng::MeshRenderer>(eng::primitives::quad(b.z - b.x, b.w - b.y, ground),
                                          material)
            .setStatic(true);
    }
    if (camera) camera->backgroundColor = eng::toColor(ground);
}

}  // namespace content

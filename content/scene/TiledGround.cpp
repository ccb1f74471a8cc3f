/*
 * Lays one shared quad mesh out as a centred grid of tiles under a single root.
 */
#include "content/scene/TiledGround.hpp"

#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"

namespace content {

void addTiledGround(eng::World& w, const eng::MaterialPtr& material, int columns, int rows) {
    constexpr float side = 8;
    auto mesh = eng::primitives::quad(side, side);
    eng::SceneObject& root = w.create("Ground");
    // Twelve columns run from -6 to 5, with tile centres from -44 to 44. Halving drops a
    // remainder, so five columns would give only four.
    for (int y = -rows / 2; y < rows / 2; ++y)
        for (int x = -columns / 2; x < columns / 2; ++x) {
            eng::SceneObject& tile = root.createChild("Tile");
            tile.node().setLocalPosition({side * x + side / 2, side * y + side / 2, 0});
            tile.addComponent<eng::MeshRenderer>(mesh, material).setStatic(true);
        }
}

}  // namespace content

#include "engine/render/MeshRenderer.hpp"

#include "engine/core/Node.hpp"

namespace eng {

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return Bounds::empty();
    return mesh->bounds().transformed(node().localToWorld());
}

}  // namespace eng

/*
 * Swaps the drawn mesh, reporting only a real change, and moves the mesh's bounds into world
 * space.
 */
#include "engine/render/MeshRenderer.hpp"

#include "engine/core/Node.hpp"

namespace eng {

void MeshRenderer::setMesh(MeshPtr mesh) {
    if (mesh == mesh_) return;
    mesh_ = std::move(mesh);
    changed();
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh_) return Bounds::empty();
    return mesh_->bounds().transformed(node().localToWorld());
}

}  // namespace eng

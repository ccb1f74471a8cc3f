#pragma once
#include "engine/render/Renderer.hpp"

namespace eng {

// Draws a mesh at its node, sub-mesh i with material i (the last material repeats).
class MeshRenderer : public ComponentOf<MeshRenderer, Renderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh_(std::move(mesh)) {
        materials_.push_back(std::move(material));
    }

    const MeshPtr& mesh() const { return mesh_; }
    void setMesh(MeshPtr mesh);

    Bounds worldBounds() const override;

private:
    MeshPtr mesh_;
};

}  // namespace eng

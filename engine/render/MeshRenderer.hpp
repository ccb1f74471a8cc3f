#pragma once
#include "engine/render/Renderer.hpp"

namespace eng {

// Draws a mesh at its node, sub-mesh i with material i (the last material repeats).
class MeshRenderer : public ComponentOf<MeshRenderer, Renderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)) {
        materials_.push_back(std::move(material));
    }

    MeshPtr mesh;

    Bounds worldBounds() const override;
};

}  // namespace eng

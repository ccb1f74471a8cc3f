#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Core.hpp"
#include "engine/physics3d/MeshCollider.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"

class EditorController;

// Keeps the editor body's 3D collision mesh in the shape its bones give the skin, so rays meet
// the body as it is drawn, and tells the editor how high parts may sit.
class SkinnedCollisionHelper : public eng::ComponentOf<SkinnedCollisionHelper> {
public:
    struct CVertexWeight {
        int index = 0;
        glm::vec3 localPosition{0.0f};  // the vertex in the bone's bind space
        float weight = 0;
    };
    struct CWeightList {
        eng::Ref<eng::Node> transform;
        std::vector<CVertexWeight> weights;
    };

    eng::Ref<eng::SkinnedMeshRenderer> rend;
    eng::Ref<EditorController> editorController;
    std::vector<CWeightList> nodeWeights;
    std::vector<glm::vec3> newVert;
    std::vector<uint32_t> triangles;  // the collision mesh's triangles
    eng::Ref<eng::MeshCollider> collide;
    bool built = false;

    void start() override;
    void visitRefs(eng::RefVisitor& v) override;

    // Reads the bone weights of the renderer's mesh; false (with a log line) when the renderer
    // or the collider is missing.
    bool Build();
    // Linear blend skinning of the current bone poses into the collider.
    void UpdateCollisionMesh();
    // The collider's lowest world y and the fixed top, into the editor.
    void UpdateBodyBounds();

    static constexpr float topBound = 2.1f;

private:
    eng::Routine Prepare();
};

#pragma once
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Texture.hpp"

namespace eng {

// A vertex of geometry built anew every frame: sprites, particles and the user interface.
struct QuadVertex {
    glm::vec3 position;
    glm::vec2 uv;
    Color32 color;
};

// One draw: a range of a mesh's indices, or (mesh null) a range of the frame's quad vertices.
struct DrawItem {
    const Mesh* mesh = nullptr;
    uint32_t first = 0;  // index (mesh) or vertex (quads) to start at
    uint32_t count = 0;
    const Texture* texture = nullptr;  // null draws white
    Color color;
    bool lit = false;
    bool blend = false;
    glm::mat4 model{1.0f};
    float depth = 0;  // along the camera's view, for the order of opaque draws
};

// What one camera draws: opaque things first, then blended ones in the given order.
struct CameraPass {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Color clear;
    bool clearColor = true;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> blended;
};

// Everything a backend needs to draw one frame. The pointers stay valid until draw returns.
struct RenderFrame {
    int width = 0;
    int height = 0;
    Color background{0, 0, 0, 1};           // when no camera clears
    glm::vec3 lightDirection{0, -0.5f, 1};  // the direction the light travels
    Color lightColor{1, 1, 1, 1};
    Color ambient{0.45f, 0.45f, 0.5f, 1};
    std::vector<CameraPass> passes;
    std::vector<QuadVertex> quadVertices;  // three per triangle
    // Drawn last over everything, in screen pixels (origin bottom-left), blended, in order.
    std::vector<DrawItem> overlay;

    void clear() {
        passes.clear();
        quadVertices.clear();
        overlay.clear();
    }
    // Appends a quad (corners counter-clockwise from bottom-left) and returns its first vertex.
    uint32_t addQuad(const glm::vec3 p[4], const glm::vec2 uv[4], Color32 c);
};

}  // namespace eng

#pragma once
#include <memory>
#include <string>

#include "engine/core/Color.hpp"
#include "engine/render/Texture.hpp"

namespace eng {

// How a surface is drawn: one colour times its main texture (and the vertex colours), lit by
// the scene's light unless unlit. Renderers share materials; Renderer::material() makes an
// instance of its own on first use.
class Material {
public:
    explicit Material(std::string name = "Material", Color color = {});
    Material(const Material& other) = default;

    std::string name;
    Color color;
    TexturePtr mainTexture;    // none draws as white
    bool lit = true;           // Lambert shading by the scene's light
    bool transparent = false;  // blended and drawn after opaque things, far to near
    int renderQueue = 0;       // among transparent things: lower first

    bool blended() const { return transparent || color.a < 0.999f; }
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr makeMaterial(std::string name, Color color = {}, TexturePtr texture = nullptr) {
    auto m = std::make_shared<Material>(std::move(name), color);
    m->mainTexture = std::move(texture);
    return m;
}

}  // namespace eng

#pragma once
#include "engine/render/Sprite.hpp"
#include "engine/ui/Graphic.hpp"

namespace eng::ui {

// A sprite (or a plain colour) filling its node's rectangle. A filled image shows only
// fillAmount of it, cut horizontally or vertically from fillOrigin (0 left/bottom, 1 right/top).
class Image : public ComponentOf<Image, Graphic> {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    Image() = default;
    explicit Image(SpritePtr sprite, Color c = {1, 1, 1, 1}) : sprite(std::move(sprite)) {
        color = c;
    }

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;

    // The shown part of the node's rectangle and of the sprite's UVs, after the fill.
    void filledRect(glm::vec4& rect, glm::vec4& uv) const;
    void build(UiSystem& ui, const glm::mat4& toScreen, float alpha,
               std::vector<UiQuad>& out) const override;
};

}  // namespace eng::ui

#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/Graphic.hpp"

namespace eng::ui {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text in its node's rectangle (DejaVu Sans): wrapped at word boundaries to the rectangle's
// width and '\n', aligned by alignment. Lines that do not fit in height still draw.
class Text : public ComponentOf<Text, Graphic> {
public:
    Text() = default;
    explicit Text(std::string text, float fontSize = 40, Color c = {1, 1, 1, 1},
                  TextAnchor alignment = TextAnchor::MiddleCenter)
        : text(std::move(text)), fontSize(fontSize), alignment(alignment) {
        color = c;
    }

    std::string text;
    float fontSize = 40;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;

    void build(UiSystem& ui, const glm::mat4& toScreen, float alpha,
               std::vector<UiQuad>& out) const override;

    // The room the text takes when laid out in its rectangle's width: its widest line and the
    // height of its lines, in canvas units.
    glm::vec2 measure(const Font& font) const;
};

}  // namespace eng::ui

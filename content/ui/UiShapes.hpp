#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/Sprite.hpp"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace content {

// The interface's shapes, drawn in code: rounded rectangles and discs with soft, anti-aliased
// edges, made at a quarter of their canvas size and cached by shape, so a panel of any size
// keeps round corners (a stretched picture would squash them).
eng::SpritePtr roundedRectSprite(glm::vec2 size, float radius);
eng::SpritePtr discSprite();
// The outline of a rounded rectangle, width canvas units wide, for rings around things.
eng::SpritePtr outlineSprite(glm::vec2 size, float radius, float width);

// The one accent colour of the interface and its panel colours.
namespace palette {
inline const eng::Color accent{0.25f, 0.62f, 0.98f, 1};
inline const eng::Color panel{0.13f, 0.15f, 0.2f, 1};
inline const eng::Color text{1, 1, 1, 1};
inline const eng::Color softText{0.86f, 0.89f, 0.95f, 1};
inline const eng::Color shadow{0, 0, 0, 0.32f};
}  // namespace palette

// A rounded panel with a soft shadow under it, centred at pos under parent.
eng::SceneObject& roundedPanel(eng::SceneObject& parent, const char* name, glm::vec2 pos,
                               glm::vec2 size, eng::Color color = palette::panel,
                               float radius = 36);
// A rounded button with a caption; the button tints itself while hovered or pressed.
eng::ui::Button& textButton(eng::SceneObject& parent, const char* name, glm::vec2 pos,
                            glm::vec2 size, const std::string& caption,
                            eng::Color color = palette::accent, float fontSize = 44);
// A text that takes no touches.
eng::ui::Text& label(eng::SceneObject& parent, const char* name, glm::vec2 pos, glm::vec2 size,
                     const std::string& text, float fontSize, eng::Color color = palette::text);

}  // namespace content

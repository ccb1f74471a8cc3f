/*
 * Splits a text into lines and, each frame, rebuilds the visible window of lines from the parent's
 * scroll position.
 */
#include "content/menu/CreditLines.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

namespace content {

// An empty text gives one empty line, and a trailing newline adds an empty last line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t end = text.find('\n', from);
        if (end == std::string::npos) {
            out.push_back(text.substr(from));
            break;
        }
        out.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return out;
}

void CreditLines::update() {
    auto* text = object().getComponent<eng::ui::Text>();
    eng::Node* parent = node().parent();
    auto* ui = world().system<eng::ui::UiSystem>();
    const eng::ui::Font* font = ui ? ui->font() : nullptr;
    if (!text || !parent || !font || lines.empty()) return;
    const float lineHeight = font->lineHeight() * text->fontSize / eng::ui::Font::bakedSize;
    if (lineHeight <= 0) return;
    const float scrolled = std::max(0.0f, parent->localPosition().y - startY);
    const int count = static_cast<int>(lines.size());
    // With 40-unit lines and a scroll of 100, first is 2 and 14 lines fill the 560-unit view. Past
    // the end, first stops at count and the text becomes empty.
    const int first = std::clamp(static_cast<int>(std::floor(scrolled / lineHeight)), 0, count);
    const int shown = static_cast<int>(std::ceil(viewHeight / lineHeight));
    std::string visible;
    for (int i = first; i < std::min(count, first + shown); ++i) {
        if (i > first) visible += '\n';
        visible += lines[static_cast<size_t>(i)];
    }
    if (text->text != visible) text->text = std::move(visible);
    // Cancels the whole lines already dropped: in that example the text moves back 80, leaving 20
    // units of smooth scroll.
    node().setLocalPosition({0, -first * lineHeight, 0});
}

}  // namespace content

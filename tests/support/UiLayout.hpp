#pragma once
// Where interface elements land on a screen, for tests that check that a layout fits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Node.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace uilayout {

// (xMin, yMin, xMax, yMax).
using Rect = glm::vec4;

inline eng::ui::Canvas* canvasOf(const eng::Node& n) {
    eng::ui::Canvas* found = nullptr;
    for (const eng::Node* p = &n; p; p = p->parent())
        if (auto* c = p->object().getComponent<eng::ui::Canvas>()) found = c;
    return found;
}

inline Rect transform(const glm::mat4& m, Rect r) {
    const glm::vec4 lo = m * glm::vec4(r.x, r.y, 0, 1), hi = m * glm::vec4(r.z, r.w, 0, 1);
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
}

// An element's rectangle in screen pixels.
inline Rect onScreen(const eng::SceneObject& o, glm::vec2 screen) {
    const eng::ui::Canvas* canvas = canvasOf(o.node());
    if (!canvas) return {0, 0, 0, 0};
    return transform(canvas->nodeToScreen(o.node(), screen), eng::ui::localRectOf(o));
}

// The part of a text's rectangle its lines take: as wide as the widest line, placed by its
// alignment, and as tall as its lines; in screen pixels.
inline Rect inkOnScreen(const eng::ui::Text& t, const eng::ui::Font& font, glm::vec2 screen) {
    const Rect r = eng::ui::localRectOf(t.object());
    const glm::vec2 used = t.measure(font);
    const int a = static_cast<int>(t.alignment);
    const int col = a % 3, row = a / 3;
    const float x0 = col == 0 ? r.x : col == 1 ? (r.x + r.z - used.x) * 0.5f : r.z - used.x;
    const float y1 = row == 0 ? r.w : row == 1 ? (r.y + r.w + used.y) * 0.5f : r.y + used.y;
    const eng::ui::Canvas* canvas = canvasOf(t.node());
    if (!canvas) return {0, 0, 0, 0};
    return transform(canvas->nodeToScreen(t.node(), screen), {x0, y1 - used.y, x0 + used.x, y1});
}

inline bool inside(Rect inner, Rect outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.z <= outer.z + slack &&
           inner.w <= outer.w + slack;
}

inline bool overlap(Rect a, Rect b, float slack = 0.5f) {
    return a.x < b.z - slack && b.x < a.z - slack && a.y < b.w - slack && b.y < a.w - slack;
}

// The text's lines fit its own rectangle, in width and in height.
inline void expectFits(const eng::ui::Text& t, const eng::ui::Font& font,
                       const std::string& where) {
    const Rect r = eng::ui::localRectOf(t.object());
    const glm::vec2 used = t.measure(font);
    EXPECT_LE(used.x, r.z - r.x + 0.5f) << where << ": \"" << t.text << "\" is too wide";
    EXPECT_LE(used.y, r.w - r.y + 0.5f) << where << ": \"" << t.text << "\" has too many lines";
}

}  // namespace uilayout

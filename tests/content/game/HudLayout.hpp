#pragma once
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "tests/support/UiLayout.hpp"

namespace gametest {

// A named box on the screen, in pixels: (xMin, yMin, xMax, yMax).
struct ScreenBox {
    std::string name;
    glm::vec4 box;
};

// An element's rectangle on the screen.
inline ScreenBox rectOnScreen(const eng::SceneObject& o, glm::vec2 screen) {
    const eng::ui::Canvas* canvas = uilayout::canvasOf(o.node());
    const glm::mat4 m = canvas ? canvas->nodeToScreen(o.node(), screen) : glm::mat4(1);
    return {o.name(), uilayout::transform(m, eng::ui::localRectOf(o))};
}

// Where a text's letters are drawn on the screen; a zero box when it draws none.
inline ScreenBox inkOnScreen(eng::ui::UiSystem& ui, const eng::ui::Text& t, glm::vec2 screen) {
    const eng::ui::Canvas* canvas = uilayout::canvasOf(t.node());
    const glm::mat4 m = canvas ? canvas->nodeToScreen(t.node(), screen) : glm::mat4(1);
    std::vector<eng::ui::UiQuad> quads;
    t.build(ui, m, 1, quads);
    if (quads.empty()) return {t.object().name(), glm::vec4(0)};
    glm::vec4 b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& q : quads)
        for (const glm::vec3& c : q.corners)
            b = {std::min(b.x, c.x), std::min(b.y, c.y), std::max(b.z, c.x), std::max(b.w, c.y)};
    return {t.object().name() + " \"" + t.text + "\"", b};
}

inline bool inside(const glm::vec4& b, glm::vec2 screen) {
    return b.x >= -0.5f && b.y >= -0.5f && b.z <= screen.x + 0.5f && b.w <= screen.y + 0.5f;
}

// Overlap by more than a pixel each way.
inline bool overlap(const glm::vec4& a, const glm::vec4& b) {
    return a.x < b.z - 1 && b.x < a.z - 1 && a.y < b.w - 1 && b.y < a.w - 1;
}

// Every shown text under root draws its letters inside the screen and inside its own rectangle
// (a line that does not fit its panel would spill over it).
inline void ExpectTextsInside(eng::ui::UiSystem& ui, const eng::SceneObject& root, glm::vec2 screen,
                              const std::string& where) {
    for (eng::ui::Text* t : root.getComponentsInChildren<eng::ui::Text>()) {
        if (!t->object().activeInHierarchy() || t->text.empty()) continue;
        const ScreenBox ink = inkOnScreen(ui, *t, screen);
        EXPECT_TRUE(inside(ink.box, screen)) << where << ": " << ink.name << " leaves the screen";
        const glm::vec4 own = rectOnScreen(t->object(), screen).box;
        EXPECT_FALSE(ink.box.x < own.x - 2 || ink.box.z > own.z + 2 || ink.box.y < own.y - 2 ||
                     ink.box.w > own.w + 2)
            << where << ": " << ink.name << " spills out of its rectangle";
    }
}

inline void ExpectApart(const std::vector<ScreenBox>& boxes, const std::string& where) {
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlap(boxes[i].box, boxes[j].box))
                << where << ": " << boxes[i].name << " overlaps " << boxes[j].name;
}

}  // namespace gametest

/*
 * Keeps a panel's icons from lying under or over the HUD pictures drawn by its siblings on the
 * same parent node. Each late update gathers those pictures as rectangles in the panel's own
 * space, then tests every active icon against them and shifts it to a nearby free spot. An icon
 * with no free spot in reach stays where it was.
 */
#include "content/abilities/SonarIconSpace.hpp"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>

#include "engine/core/Node.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace content {

namespace {

// A gap between an icon and the picture it was moved off.
constexpr float sonarIconGap = 8;
// Pictures this large are screens of their own (menus, covers), not pieces of the HUD.
constexpr float sonarCoverSide = 1000;
constexpr float sonarSeenAlpha = 0.3f;

// Strict on all sides, so a point exactly on an edge is outside. The search relies on this: it
// moves icons exactly onto a grown edge, which must count as clear.
bool sonarInside(glm::vec2 p, glm::vec4 r) {
    return p.x > r.x && p.x < r.z && p.y > r.y && p.y < r.w;
}

// The rectangle of a node's picture in the space of `space`.
glm::vec4 sonarRectIn(const eng::Node& node, const eng::Node& space) {
    const glm::vec4 r = eng::ui::localRectOf(node.object());
    const glm::mat4 to = space.worldToLocal() * node.localToWorld();
    // Starts inside out so the first corner sets every side. Taking all four corners keeps the box
    // right when the node is rotated or flipped relative to the space.
    glm::vec4 out{1e9f, 1e9f, -1e9f, -1e9f};
    for (const glm::vec2 corner :
         {glm::vec2(r.x, r.y), glm::vec2(r.z, r.y), glm::vec2(r.x, r.w), glm::vec2(r.z, r.w)}) {
        const glm::vec4 q = to * glm::vec4(corner, 0, 1);
        out = {std::min(out.x, q.x), std::min(out.y, q.y), std::max(out.z, q.x),
               std::max(out.w, q.y)};
    }
    return out;
}

// Every visible picture under node, as rectangles in the space of `space`.
void sonarCollectPictures(const eng::Node& node, const eng::Node& space,
                          std::vector<glm::vec4>& out) {
    const eng::SceneObject& o = node.object();
    if (!o.activeInHierarchy()) return;
    if (const auto* image = o.getComponent<eng::ui::Image>();
        image && image->enabled() && image->sprite && image->color.a >= sonarSeenAlpha) {
        const glm::vec4 r = sonarRectIn(node, space);
        if (r.z - r.x < sonarCoverSide && r.w - r.y < sonarCoverSide) out.push_back(r);
    }
    // Children are visited even when this node's own picture was too faint or too large to count;
    // only an inactive node cuts off its subtree.
    for (int i = 0; i < node.childCount(); ++i)
        if (const eng::Node* c = node.child(i)) sonarCollectPictures(*c, space, out);
}

}  // namespace

// With half 20 the margin is 28, so a picture {100, 100, 200, 150} blocks x 72 to 228 and y 72 to
// 178. A point at (110, 120) is 38 from the left edge, its nearest way out, and moves to (72, 120)
// if bounds allow.
glm::vec2 sonarIconClearOf(glm::vec2 p, float half, const std::vector<glm::vec4>& rects,
                           glm::vec4 bounds) {
    const float grow = half + sonarIconGap;
    const auto inBounds = [&](glm::vec2 q) {
        return q.x >= bounds.x + half && q.x <= bounds.z - half && q.y >= bounds.y + half &&
               q.y <= bounds.w - half;
    };
    const auto covered = [&](glm::vec2 q) -> const glm::vec4* {
        for (const glm::vec4& r : rects)
            if (sonarInside(q, {r.x - grow, r.y - grow, r.z + grow, r.w + grow})) return &r;
        return nullptr;
    };
    glm::vec2 q = p;
    // Stepping off one picture may land on another beside it; a few steps settle any HUD.
    for (int step = 0; step < 4; ++step) {
        const glm::vec4* r = covered(q);
        if (!r) return q;
        const glm::vec2 ways[] = {
            {r->x - grow, q.y}, {r->z + grow, q.y}, {q.x, r->y - grow}, {q.x, r->w + grow}};
        const glm::vec2* best = nullptr;
        for (const glm::vec2& w : ways)
            if (inBounds(w) && (!best || glm::length(w - q) < glm::length(*best - q))) best = &w;
        // Gives back the starting point, not the last step, so a failed search never leaves the
        // icon half moved.
        if (!best) return p;
        q = *best;
    }
    return covered(q) ? p : q;
}

void SonarIconSpace::lateUpdate() {
    const eng::Node& panel = node();
    const eng::Node* canvas = panel.parent();
    if (!canvas) return;
    std::vector<glm::vec4> pictures;
    for (int i = 0; i < canvas->childCount(); ++i)
        if (const eng::Node* sibling = canvas->child(i); sibling && sibling != &panel)
            sonarCollectPictures(*sibling, panel, pictures);
    if (pictures.empty()) return;
    const glm::vec4 bounds = eng::ui::localRectOf(panel.object());
    for (int i = 0; i < panel.childCount(); ++i) {
        eng::Node* icon = panel.child(i);
        if (!icon || !icon->object().activeInHierarchy()) continue;
        const glm::vec4 r = eng::ui::localRectOf(icon->object());
        const glm::vec3 at = icon->localPosition();
        // Half the width serves for both axes, which fits icons that are no taller than wide.
        const glm::vec2 clear =
            sonarIconClearOf({at.x, at.y}, (r.z - r.x) * 0.5f, pictures, bounds);
        if (clear != glm::vec2(at.x, at.y)) icon->setLocalPosition({clear.x, clear.y, at.z});
    }
}

}  // namespace content

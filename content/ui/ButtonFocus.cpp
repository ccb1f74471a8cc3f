/*
 * Moves a focus among on-screen buttons by arrow keys or stick, presses the focused one, runs a
 * window's back action and draws a ring around the focus. Each frame update takes at most one
 * action, with a step going before a press and a press before back, then places the ring. Steps,
 * presses and the ring all ask Reachable afresh, so a button that was disabled or covered since
 * the last frame is no longer used. A mouse press hides the ring but keeps the focus.
 */
#include "content/ui/ButtonFocus.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/ui/UiShapes.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace content {

namespace {

constexpr float stickPush = 0.6f;  // how far the stick goes before it counts as a step
bool usable(const eng::ui::Button& b) {
    return b.interactable && b.isActiveAndEnabled() && eng::ui::groupsInteractable(b.object());
}

bool under(const eng::Node& node, const eng::Node& root) {
    for (const eng::Node* n = &node; n; n = n->parent())
        if (n == &root) return true;
    return false;
}

glm::vec2 centreOf(const eng::ui::Button& b) {
    return glm::vec2(b.node().position());
}

}  // namespace

void ButtonFocus::addScope(eng::SceneObject& root, std::function<void()> back) {
    scopes.push_back({&root, std::move(back)});
}

void ButtonFocus::visitRefs(eng::RefVisitor& v) {
    for (Scope& s : scopes)
        v(s.root);
    v(ring);
    v(focused_);
}

// The search runs from the back, so among active scopes the one added last wins. The pointer leads
// into the scopes vector and is good only until that vector changes.
const ButtonFocus::Scope* ButtonFocus::CurrentScope() const {
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it)
        if (const eng::SceneObject* r = it->root.get(); r && r->activeInHierarchy()) return &*it;
    return nullptr;
}

std::vector<eng::ui::Button*> ButtonFocus::Reachable() const {
    std::vector<eng::ui::Button*> out;
    const Scope* scope = CurrentScope();
    if (!scope) return out;
    const eng::SceneObject& root = *scope->root.get();
    for (eng::ui::Button* b : root.getComponentsInChildren<eng::ui::Button>()) {
        if (!usable(*b)) continue;
        // A later scope is a window of its own, even when it hangs under this one.
        bool inner = false;
        // Scopes lie side by side in the vector, so counting up from this one visits those added
        // after it.
        for (const Scope* s = scope + 1; s < scopes.data() + scopes.size(); ++s)
            if (const eng::SceneObject* r = s->root.get(); r && under(b->node(), r->node()))
                inner = true;
        if (!inner) out.push_back(b);
    }
    return out;
}

int ButtonFocus::Neighbour(const std::vector<glm::vec2>& centres, int from, glm::vec2 direction) {
    if (from < 0 || from >= static_cast<int>(centres.size())) return -1;
    const float len = std::hypot(direction.x, direction.y);
    // Written this way the test also turns away NaN. A zero direction finds no neighbour, which
    // Step({0, 0}) relies on.
    if (!(len > 0)) return -1;
    const glm::vec2 d = direction / len;
    int best = -1;
    float bestScore = 0;
    for (int i = 0; i < static_cast<int>(centres.size()); ++i) {
        if (i == from) continue;
        const glm::vec2 o = centres[i] - centres[from];
        const float ahead = o.x * d.x + o.y * d.y;
        if (ahead <= 1) continue;
        const float side = std::abs(o.x * d.y - o.y * d.x);
        // Sideways distance costs double, so a button in line beats a nearer one off to the side.
        // Going right, an offset of (130, 0) scores 130 and (60, 40) scores 60 + 80 = 140, so the
        // first wins. On a tie the earlier button stays.
        const float score = ahead + 2 * side;
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

eng::ui::Button* ButtonFocus::Step(glm::vec2 direction) {
    const std::vector<eng::ui::Button*> buttons = Reachable();
    shown_ = true;
    if (buttons.empty()) {
        focused_ = nullptr;
        return nullptr;
    }
    const auto at = std::find(buttons.begin(), buttons.end(), focused_.get());
    // With no focus, or one that is out of reach, the direction is ignored and the first button is
    // taken.
    if (at == buttons.end()) {
        focused_ = buttons.front();
        return buttons.front();
    }
    std::vector<glm::vec2> centres;
    centres.reserve(buttons.size());
    for (eng::ui::Button* b : buttons)
        centres.push_back(centreOf(*b));
    const int next = Neighbour(centres, static_cast<int>(at - buttons.begin()), direction);
    // At the edge there is no neighbour and the focus stays put.
    if (next >= 0) focused_ = buttons[static_cast<size_t>(next)];
    return focused_.get();
}

bool ButtonFocus::Press() {
    eng::ui::Button* b = focused_.get();
    const std::vector<eng::ui::Button*> buttons = Reachable();
    if (!b || std::find(buttons.begin(), buttons.end(), b) == buttons.end()) return false;
    b->click();
    return true;
}

bool ButtonFocus::Back() {
    const Scope* scope = CurrentScope();
    if (!scope || !scope->back) return false;
    const std::function<void()> back = scope->back;  // the call may change the scopes
    back();
    return true;
}

void ButtonFocus::update() {
    eng::Input* in = world().system<eng::Input>();
    if (!in) return;
    using eng::Key;
    glm::vec2 step{0};
    // If several arrows go down in one frame, the last test that holds wins.
    if (in->getKeyDown(Key::LeftArrow)) step = {-1, 0};
    if (in->getKeyDown(Key::RightArrow)) step = {1, 0};
    if (in->getKeyDown(Key::UpArrow)) step = {0, 1};
    if (in->getKeyDown(Key::DownArrow)) step = {0, -1};
    // The stick steps once per push past the mark, like a key.
    const glm::vec2 stick{in->getAxis("Horizontal"), in->getAxis("Vertical")};
    // Held arrows move the axes too: they have stepped already on their press.
    const bool arrowsHeld = in->getKey(Key::LeftArrow) || in->getKey(Key::RightArrow) ||
                            in->getKey(Key::UpArrow) || in->getKey(Key::DownArrow);
    if (!arrowsHeld && step == glm::vec2(0)) {
        // A move from 0.2 to 0.7 steps once; the stick must fall below 0.6 before that axis can
        // step again.
        if (std::abs(stick.x) >= stickPush && std::abs(stick_.x) < stickPush)
            step = {stick.x > 0 ? 1.0f : -1.0f, 0};
        else if (std::abs(stick.y) >= stickPush && std::abs(stick_.y) < stickPush)
            step = {0, stick.y > 0 ? 1.0f : -1.0f};
    }
    // Kept even while arrows are held, so an axis still past the mark when they are let go does
    // not step again.
    stick_ = stick;

    if (in->getMouseButtonDown(0)) shown_ = false;
    if (step != glm::vec2(0)) {
        Step(step);
    } else if (in->getKeyDown(Key::Return) || in->getKeyDown(Key::Space) ||
               in->getButtonDown("A")) {
        // With the ring hidden, the first press only shows it, so nothing is clicked unseen. If
        // the focused button can't be pressed, the zero step picks a reachable one.
        if (!shown_ || !Press()) Step({0, 0});
        shown_ = true;
    } else if (in->getKeyDown(Key::Escape) || in->getButtonDown("B")) {
        Back();
    }
    PlaceRing();
}

void ButtonFocus::PlaceRing() {
    eng::SceneObject* r = ring.get();
    if (!r) return;
    eng::ui::Button* b = focused_.get();
    const std::vector<eng::ui::Button*> buttons =
        shown_ && b ? Reachable() : std::vector<eng::ui::Button*>{};
    // The list is empty when there is no focus, so b is never null past the return below.
    const bool show = std::find(buttons.begin(), buttons.end(), b) != buttons.end();
    if (r->activeSelf() != show) r->setActive(show);
    if (!show) return;
    // The ring is drawn by the focused button's canvas, over everything else on it.
    eng::Node* canvas = nullptr;
    // The walk goes on to the top, so the outermost canvas is the one kept.
    for (eng::Node* n = &b->node(); n; n = n->parent())
        if (n->object().getComponent<eng::ui::Canvas>()) canvas = n;
    if (canvas && r->node().parent() != canvas) r->node().setParent(canvas, false);
    if (eng::Node* p = r->node().parent(); p && r->node().siblingIndex() != p->childCount() - 1)
        r->node().setSiblingIndex(p->childCount() - 1);
    const glm::vec3 scale = b->node().lossyScale();
    const glm::vec4 rect = eng::ui::localRectOf(b->object());
    const glm::vec3 ringScale = r->node().lossyScale();
    // The button's size is turned into the ring's own units. A rect 100 wide at scale 2, with the
    // ring at scale 1, gives 200 plus the margin on both sides. The ring's scale must be read
    // after the change of parent, which can alter it.
    const glm::vec2 size = glm::vec2((rect.z - rect.x) * scale.x / ringScale.x,
                                     (rect.w - rect.y) * scale.y / ringScale.y) +
                           glm::vec2(2 * ringMargin);
    // The middle of the rect is used because the node's position need not be the centre: a rect
    // from 0 to 100 has its middle at 50.
    r->node().setPosition(
        b->node().transformPoint({(rect.x + rect.z) * 0.5f, (rect.y + rect.w) * 0.5f, 0}));
    if (auto* t = r->getComponent<eng::ui::RectTransform>()) t->size = size;
    if (auto* image = r->getComponent<eng::ui::Image>()) image->sprite = outlineSprite(size, 30, 8);
}

}  // namespace content

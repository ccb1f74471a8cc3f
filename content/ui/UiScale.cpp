#include "content/ui/UiScale.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "content/ui/CanvasFit.hpp"
#include "content/ui/FadeIn.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace content {

namespace {

constexpr glm::vec2 referenceHalf{960, 540};

UiScale& currentScale() {
    static UiScale scale = UiScale::Normal;
    return scale;
}

struct Box {
    glm::vec2 lo{0}, hi{0};
    glm::vec2 size() const { return hi - lo; }
};

bool coversReference(glm::vec2 size) {
    return size.x >= 2 * referenceHalf.x && size.y >= 2 * referenceHalf.y;
}

// An object's rectangle in its parent's space (the interface is never rotated).
Box boxInParent(const eng::Node& n, const Box& own) {
    const glm::vec2 p(n.localPosition()), s(n.localScale());
    const glm::vec2 a = p + s * own.lo, b = p + s * own.hi;
    return {glm::min(a, b), glm::max(a, b)};
}

Box ownBox(const eng::SceneObject& o) {
    const glm::vec4 r = eng::ui::localRectOf(o);
    return {{r.x, r.y}, {r.z, r.w}};
}

// What a direct child of the canvas shows, in its own space.
Box measured(const eng::Node& child) {
    const Box own = ownBox(child.object());
    const glm::vec2 size = own.size();
    if (size.x > 0 && size.y > 0 && !coversReference(size)) return own;
    bool any = false;
    Box all;
    for (const eng::Node* c : child.children()) {
        const Box b = boxInParent(*c, ownBox(c->object()));
        if (coversReference(b.size())) continue;
        all = any ? Box{glm::min(all.lo, b.lo), glm::max(all.hi, b.hi)} : b;
        any = true;
    }
    return any ? all : own;
}

bool parked(const Box& b) {
    for (int axis = 0; axis < 2; ++axis)
        if (b.hi[axis] < -referenceHalf[axis] || b.lo[axis] > referenceHalf[axis]) return true;
    return false;
}

// How far two boxes overlap: the smaller of the two axes' overlaps, negative when apart.
float overlapDepth(const Box& a, const Box& b) {
    const glm::vec2 d = glm::min(a.hi, b.hi) - glm::max(a.lo, b.lo);
    return std::min(d.x, d.y);
}

// One direct child's fitting: where it was, and how it grows.
struct Fitting {
    eng::Node* node = nullptr;
    glm::vec3 position{0};  // at the normal scale
    int leader = -1;        // a shadow's: the index of the panel it lies under
    Box box;                // at the normal scale, in the canvas's space
    glm::vec2 pivot{0};     // the point that stays put as it grows
    float scale = 1;
    float least = 1;  // the scale it may fall back to, to stay clear of a neighbour
    bool neighbour = false;

    // Where the node goes: as its box goes.
    glm::vec3 placed(glm::vec2 half) const {
        const Box b = scaled(half);
        glm::vec3 p = position;
        for (int axis = 0; axis < 2; ++axis)
            p[axis] = pivot[axis] + (position[axis] - pivot[axis]) * scale +
                      (b.lo[axis] - (pivot[axis] + (box.lo[axis] - pivot[axis]) * scale));
        return p;
    }

    Box scaled(glm::vec2 half) const {
        Box b{pivot + (box.lo - pivot) * scale, pivot + (box.hi - pivot) * scale};
        for (int axis = 0; axis < 2; ++axis) {
            if (b.hi[axis] - b.lo[axis] > 2 * half[axis]) continue;  // larger than the screen
            float shift = 0;
            if (b.lo[axis] < -half[axis]) shift = -half[axis] - b.lo[axis];
            if (b.hi[axis] > half[axis]) shift = half[axis] - b.hi[axis];
            b.lo[axis] += shift;
            b.hi[axis] += shift;
        }
        return b;
    }
};

// Sits on a canvas root and fits each direct child once, as it first sees it.
class UiScaler : public eng::ComponentOf<UiScaler> {
public:
    float factor = 1;
    std::vector<eng::Ref<eng::SceneObject>> fitted;
    // How each fitted child stood before, so a new scale starts from the normal layout.
    struct Before {
        eng::Ref<eng::SceneObject> object;
        glm::vec3 position{0}, scale{1};
        float applied = 1;
        bool parts = false;
    };
    std::vector<Before> before;

    // Back to the normal layout, then fitted again at the new factor.
    void refit(float next) {
        for (const Before& b : before) {
            eng::SceneObject* o = b.object.get();
            if (!o) continue;
            if (b.parts) {
                for (eng::Node* part : o->node().children())
                    part->setLocalScale(part->localScale() / glm::vec3(factor, factor, 1));
                continue;
            }
            o->node().setLocalPosition(b.position);
            o->node().setLocalScale(b.scale);
            if (auto* fade = o->getComponent<FadeIn>()) fade->rescale(1 / b.applied);
        }
        before.clear();
        fitted.clear();
        factor = next;
        fitNew();
    }

    void fitNew() {
        // At the normal scale nothing moves; the scaler only stands by for a change of scale.
        if (std::abs(factor - 1) < 1e-6f) return;
        std::erase_if(fitted, [](const auto& r) { return !r.get(); });
        // A canvas that fits its layout to the screen does so before anything is measured.
        if (auto* fit = object().getComponent<CanvasFit>()) fit->lateUpdate();
        const glm::vec2 half = shownHalfOfCanvas(object(), eng::screenSize(world()));
        std::vector<Fitting> batch;
        for (eng::Node* child : node().children()) {
            eng::SceneObject& o = child->object();
            if (std::any_of(fitted.begin(), fitted.end(),
                            [&o](const auto& r) { return r.get() == &o; }))
                continue;
            fitted.emplace_back(&o);
            if (o.getComponent<UiScaleParts>()) {
                before.push_back({&o, {}, {}, factor, true});
                for (eng::Node* part : child->children())
                    part->setLocalScale(part->localScale() * glm::vec3(factor, factor, 1));
                continue;
            }
            if (auto f = plan(*child, half)) batch.push_back(*f);
        }
        followPanels(batch);
        keepApart(batch, half);
        for (const Fitting& f : batch) {
            glm::vec3 p = f.placed(half);
            float s = f.scale;
            if (f.leader >= 0) {
                const Fitting& panel = batch[size_t(f.leader)];
                s = panel.scale;
                p = panel.placed(half) + (f.position - panel.position) * glm::vec3(s, s, 1);
            }
            eng::Node& child = *f.node;
            before.push_back({&child.object(), child.localPosition(), child.localScale(), s});
            child.setLocalPosition(p);
            child.setLocalScale(child.localScale() * glm::vec3(s, s, 1));
            if (auto* fade = child.object().getComponent<FadeIn>()) fade->rescale(s);
        }
    }

    // A picture that takes no touch and holds nothing, just before a sibling of its size, is
    // that panel's shadow: it moves and grows with the panel.
    static void followPanels(std::vector<Fitting>& batch) {
        for (size_t i = 0; i + 1 < batch.size(); ++i) {
            const eng::SceneObject& o = batch[i].node->object();
            const auto* picture = o.getComponent<eng::ui::Graphic>();
            if (!picture || picture->raycastTarget || batch[i].node->childCount() > 0) continue;
            const glm::vec2 d = batch[i].box.size() - batch[i + 1].box.size();
            if (std::abs(d.x) > 0.5f || std::abs(d.y) > 0.5f) continue;
            batch[i].leader = static_cast<int>(i + 1);
            batch[i].neighbour = false;
        }
    }

    std::optional<Fitting> plan(eng::Node& child, glm::vec2 half) const {
        Fitting f;
        f.node = &child;
        f.position = child.localPosition();
        f.box = boxInParent(child, measured(child));
        if (parked(f.box)) return std::nullopt;  // off the screen until it is wanted
        // A full-screen layer that holds nothing yet gets its marks in the canvas's own units.
        if (coversReference(f.box.size()) && child.childCount() == 0) return std::nullopt;
        // Grown no larger than the screen shows, unless it was larger already.
        f.scale = factor;
        if (factor > 1) {
            const glm::vec2 size = f.box.size();
            for (int axis = 0; axis < 2; ++axis)
                if (size[axis] > 0) f.scale = std::min(f.scale, 2 * half[axis] / size[axis]);
            f.scale = std::clamp(f.scale, 1.0f, factor);
        }
        f.least = std::min(f.scale, 1.0f);
        f.pivot = glm::vec2(child.localPosition());
        for (int axis = 0; axis < 2; ++axis) {
            if (f.box.lo[axis] > 0) f.pivot[axis] = f.box.hi[axis];
            if (f.box.hi[axis] < 0) f.pivot[axis] = f.box.lo[axis];
        }
        // What touches pass through (a banner, a message line) passes over the rest too.
        const eng::SceneObject& o = child.object();
        const auto* group = o.getComponent<eng::ui::CanvasGroup>();
        f.neighbour = o.activeSelf() && o.getComponent<eng::ui::RectTransform>() &&
                      !coversReference(f.box.size()) && !(group && !group->blocksRaycasts);
        return f;
    }

    // Two shown elements that were clear of each other stay clear, and two that overlapped
    // overlap no deeper: both grow less, a step at a time, down to the normal size at most.
    void keepApart(std::vector<Fitting>& batch, glm::vec2 half) const {
        constexpr int steps = 10;
        const float step = std::abs(factor - 1) / steps;
        for (int pass = 0; pass <= 2 * steps; ++pass) {
            bool moved = false;
            for (size_t i = 0; i < batch.size(); ++i)
                for (size_t j = i + 1; j < batch.size(); ++j) {
                    Fitting &a = batch[i], &b = batch[j];
                    if (!a.neighbour || !b.neighbour) continue;
                    const float before = std::max(overlapDepth(a.box, b.box), 0.0f);
                    if (overlapDepth(a.scaled(half), b.scaled(half)) <= before + 0.5f) continue;
                    for (Fitting* f : {&a, &b}) {
                        const float next = f->scale > 1 ? std::max(f->least, f->scale - step)
                                                        : std::min(1.0f, f->scale + step);
                        moved = moved || next != f->scale;
                        f->scale = next;
                    }
                }
            if (!moved) return;
        }
    }

    void start() override { fitNew(); }
    void update() override {
        if (std::abs(factor - 1) >= 1e-6f &&
            static_cast<size_t>(node().childCount()) != fitted.size())
            fitNew();
    }
    void visitRefs(eng::RefVisitor& v) override {
        v(fitted);
        for (Before& b : before)
            v(b.object);
    }
};

}  // namespace

float uiScaleFactor(UiScale scale) {
    switch (scale) {
        case UiScale::Small:
            return 0.85f;
        case UiScale::Large:
            return 1.2f;
        case UiScale::Normal:
            break;
    }
    return 1;
}

void setUiScale(UiScale scale) {
    currentScale() = scale;
}

UiScale uiScale() {
    return currentScale();
}

glm::vec2 shownHalfOfCanvas(const eng::SceneObject& canvasRoot, glm::vec2 screen) {
    const auto* canvas = canvasRoot.getComponent<eng::ui::Canvas>();
    if (!canvas || screen.x <= 0 || screen.y <= 0) return referenceHalf;
    return screen * 0.5f / canvas->scaleFactor(screen);
}

void applyUiScale(eng::SceneObject& canvasRoot) {
    if (canvasRoot.getComponent<UiScaler>()) return;
    canvasRoot.addComponent<UiScaler>().factor = uiScaleFactor(uiScale());
}

void refitUiScale(eng::World& world) {
    const float factor = uiScaleFactor(uiScale());
    for (UiScaler* scaler : world.findObjectsOfType<UiScaler>())
        if (std::abs(scaler->factor - factor) > 1e-6f) scaler->refit(factor);
}

}  // namespace content

#include "content/ui/UiScale.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.hpp"

namespace content {

namespace {

UiScale& currentScale() {
    static UiScale scale = UiScale::Normal;
    return scale;
}

// Sits on a canvas root and fits each direct child once, as it first sees it.
class UiScaler : public eng::ComponentOf<UiScaler> {
public:
    float factor = 1;
    std::vector<eng::Ref<eng::SceneObject>> fitted;

    void fitNew() {
        std::erase_if(fitted, [](const auto& r) { return !r.get(); });
        for (eng::Node* child : node().children()) {
            eng::SceneObject& o = child->object();
            if (std::any_of(fitted.begin(), fitted.end(),
                            [&o](const auto& r) { return r.get() == &o; }))
                continue;
            fit(*child);
            fitted.emplace_back(&o);
        }
    }

    void fit(eng::Node& child) const {
        child.setLocalScale(child.localScale() * factor);
        const glm::vec4 r = eng::ui::localRectOf(child.object());
        const glm::vec2 half = glm::vec2(r.z - r.x, r.w - r.y) * 0.5f * factor;
        const glm::vec2 screen{960, 540};
        glm::vec3 p = child.localPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (half[axis] >= screen[axis]) continue;
            const float limit = screen[axis] - half[axis];
            p[axis] = std::clamp(p[axis], -limit, limit);
        }
        child.setLocalPosition(p);
    }

    void start() override { fitNew(); }
    void update() override {
        if (static_cast<size_t>(node().childCount()) != fitted.size()) fitNew();
    }
    void visitRefs(eng::RefVisitor& v) override { v(fitted); }
};

}  // namespace

std::optional<UiScale> parseUiScale(std::string_view text) {
    if (text == "small") return UiScale::Small;
    if (text == "normal") return UiScale::Normal;
    if (text == "large") return UiScale::Large;
    return std::nullopt;
}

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

void applyUiScale(eng::SceneObject& canvasRoot) {
    if (canvasRoot.getComponent<UiScaler>()) return;
    const float factor = uiScaleFactor(uiScale());
    if (std::abs(factor - 1) < 1e-6f) return;
    canvasRoot.addComponent<UiScaler>().factor = factor;
}

}  // namespace content

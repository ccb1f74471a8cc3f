/*
 * Builds a message window on a canvas of its own and runs its fade. Show creates the whole tree
 * under one root and puts the component there; from then on update moves shown_ up to 1 while the
 * window is open and back to 0 once closing_ is set. The button and the keys only set that flag,
 * and update destroys the root when the fade has run out.
 */
#include "content/ui/NoticeWindow.hpp"

#include <algorithm>

#include "content/ui/CanvasFit.hpp"
#include "content/ui/UiNode.hpp"
#include "content/ui/UiScale.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace content {
namespace {

using namespace eng;
using namespace eng::ui;

constexpr float easeSeconds = 0.25f;
const Color accent{0.25f, 0.62f, 0.98f, 1};

float smooth(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

// Each call builds another window, even while one is showing. The window destroys itself after
// closing, so the returned reference must not be kept beyond that.
NoticeWindow& NoticeWindow::Show(World& world, std::string title, std::string message) {
    SceneObject& root = world.create("Notice");
    world.dontDestroyOnLoad(root);
    auto& canvas = root.addComponent<Canvas>();
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = 1000;  // over every scene's own interface
    root.addComponent<CanvasFit>();
    auto& group = root.addComponent<CanvasGroup>(0.0f);

    // The dimmed screen takes every touch, so nothing behind the window reacts.
    uiNode(root, "Dim", {0, 0}, {4000, 3000})
        .addComponent<ui::Image>(nullptr, Color{0, 0, 0, 0.55f});
    SceneObject& shadow = uiNode(root, "Shadow", {10, -14}, {1180, 500});
    shadow.addComponent<ui::Image>(nullptr, Color{0, 0, 0, 0.35f}).raycastTarget = false;
    SceneObject& panel = uiNode(root, "Panel", {0, 0}, {1160, 480});
    panel.addComponent<ui::Image>(nullptr, Color{0.13f, 0.15f, 0.2f, 0.97f});
    SceneObject& heading = uiNode(panel, "Title", {0, 170}, {1040, 90});
    heading.addComponent<Text>(std::move(title), 56.0f, Color{1, 1, 1, 1}).raycastTarget = false;
    SceneObject& body = uiNode(panel, "Message", {0, 10}, {1040, 200});
    body.addComponent<Text>(std::move(message), 36.0f, Color{0.88f, 0.9f, 0.95f, 1},
                            TextAnchor::UpperCenter)
        .raycastTarget = false;
    SceneObject& ok = uiNode(panel, "OK", {0, -160}, {320, 110});
    ok.addComponent<ui::Image>(nullptr, accent);
    auto& button = ok.addComponent<Button>();
    SceneObject& caption = uiNode(ok, "Caption", {0, 0}, {320, 110});
    caption.addComponent<Text>("OK", 48.0f, Color{1, 1, 1, 1}).raycastTarget = false;

    auto& window = root.addComponent<NoticeWindow>();
    window.group_ = &group;
    // The listener holds a Ref and not a plain reference, so a click that comes when the window is
    // gone finds null and does nothing.
    Ref<NoticeWindow> self(&window);
    button.addListener([self] {
        if (NoticeWindow* w = self.get()) w->Close();
    });
    applyUiScale(root);
    return window;
}

void NoticeWindow::Close() {
    closing_ = true;
}

void NoticeWindow::update() {
    if (!closing_) {
        if (auto* in = world().system<Input>();
            in && (in->getKeyDown(Key::Escape) || in->getKeyDown(Key::Return)))
            closing_ = true;
    }
    // A full fade takes easeSeconds at any frame rate: at 60 frames a second the step is about
    // 0.067, so 15 frames. Closing halfway turns back from the current value, so the alpha never
    // jumps.
    const float step = world().time().unscaledDeltaTime / easeSeconds;
    shown_ = std::clamp(shown_ + (closing_ ? -step : step), 0.0f, 1.0f);
    if (CanvasGroup* g = group_.get()) g->alpha = smooth(shown_);
    // The clamp makes shown_ land on exactly 0, which this test relies on. A window closed before
    // its first update goes at once, without a fade.
    if (closing_ && shown_ <= 0) world().destroy(object());
}

}  // namespace content

/*
 * Builds a canvas whose label copies the running App's fps() into its text on every update, and
 * later finds that canvas again by its root's name to show or hide it.
 */
#include "engine/app/FpsOverlay.hpp"

#include <fmt/format.h>

#include "engine/app/App.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace eng {

namespace {
using namespace eng::ui;
class FpsText : public ComponentOf<FpsText> {
public:
    void update() override {
        // With no Text beside it or no running App, the label is left as it was.
        if (auto* t = object().getComponent<Text>(); t && App::current())
            t->text = fmt::format("{:.0f} fps", App::current()->fps());
    }
};
}  // namespace

void addFpsOverlay(World& world) {
    SceneObject& root = world.create("FPS canvas");
    auto& canvas = root.addComponent<Canvas>();
    canvas.sortingOrder = 1000;
    // Otherwise loading a scene would remove the counter while the App's showFps setting stayed
    // on.
    world.dontDestroyOnLoad(root);
    SceneObject& label = root.createChild("FPS");
    label.addComponent<RectTransform>(glm::vec2(300, 50), glm::vec2(0, 1));
    label.node().setLocalPosition({-950, 530, 0});
    label.addComponent<Text>("", 36.0f, Color{1, 1, 0.3f, 1}, TextAnchor::UpperLeft);
    label.addComponent<FpsText>();
}

void showFpsOverlay(World& world, bool shown) {
    // Looked up among the roots, since a hidden overlay is no longer found by name.
    for (SceneObject* root : world.roots())
        if (root->name() == "FPS canvas") {
            // Hiding keeps the objects, so showing again reuses this canvas instead of stacking a
            // second one.
            root->setActive(shown);
            return;
        }
    // Hiding an overlay that was never added creates nothing.
    if (shown) addFpsOverlay(world);
}

}  // namespace eng

#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace eng {
class Camera;
class Input;
}  // namespace eng

namespace eng::ui {

// Runs the canvases: draws them over the scene (as the RenderSystem's overlay) and turns the
// Input's touches into pointer events (down, up, click, begin-drag, drag, end-drag) on the
// element under each touch. Add it after Input and RenderSystem.
class UiSystem : public System, public RenderOverlay {
public:
    static constexpr float dragThreshold = 10;  // pixels a press moves before it is a drag

    UiSystem();
    ~UiSystem() override;

    void beginFrame(World& world) override;
    void drawOverlay(World& world, RenderFrame& frame) override;
    void sceneUnloaded(World& world) override;

    void add(Canvas& canvas);

    // The graphics under a screen point (pixels, origin bottom-left), front to back: higher
    // canvases first, and within a canvas the last drawn first.
    std::vector<Graphic*> raycastAll(glm::vec2 screenPoint);
    bool isPointerOverUi(glm::vec2 screenPoint) { return !raycastAll(screenPoint).empty(); }
    // A screen point in a canvas node's local space.
    glm::vec2 screenToLocal(const Node& node, glm::vec2 screenPoint);
    glm::vec2 screenSize() const;

    // The default font, loaded on first use; null (texts draw nothing) when it is missing.
    const Font* font();
    // The element the mouse is over, for highlights.
    SceneObject* hovered() const { return hovered_.get(); }

    // Feeds one pointer's state directly (what beginFrame does for each touch of Input).
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    void pointer(int id, Phase phase, glm::vec2 position);

private:
    struct PointerState {
        Ref<Component> down, up, click, drag;
        PointerEventData data;
    };
    struct Visit;
    void collect(World& world);
    Canvas* canvasOf(const Node& node) const;

    World* world_ = nullptr;
    std::vector<Ref<Canvas>> canvases_;
    std::map<int, PointerState> pointers_;
    Ref<SceneObject> hovered_;
    std::unique_ptr<Font> font_;
    bool fontTried_ = false;
    bool overlayAdded_ = false;
    std::vector<UiQuad> quads_;
};

// The point's place on a 1920×1080 canvas centred on the screen, from its viewport position in
// camera: ((u − 0.5) × 1920, (v − 0.5) × 1080, 0).
glm::vec3 worldToCanvasPosition(const Camera& camera, const glm::vec3& world);

}  // namespace eng::ui

#pragma once
#include <array>

#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"

namespace eng {
class Camera;
namespace ui {
class Canvas;
}
}  // namespace eng

namespace content {

namespace bodyShapeLayout {
inline constexpr float fieldOfView = 30;
inline constexpr float cameraDistance = 5.3f;
// The camera looks a little up the body from below its tail, so the stand shows its rim.
inline constexpr float pitch = 16;
inline constexpr float lookAtY = 0.12f;
// Where the body's middle is on the 16:9 picture, across it from the left.
inline constexpr float bodyAcross = 0.2f;
inline constexpr glm::vec2 choicesSize{380, 960};
// The slider row around its track (name, track, value), in the row's units.
inline constexpr float rowLeft = 396;
inline constexpr float rowRight = 260;
inline constexpr float margin = 28;
}  // namespace bodyShapeLayout

// Places the camera, the canvas's fit and the two columns for the screen as it is, and again
// whenever its size changes. The 3D picture is always 16:9 (the editor's camera keeps that
// aspect), so the canvas fits the whole 1920 × 1080 box inside the screen: it matches the width
// on narrower screens and the height on wider ones. Each slider row sits level with its bone.
class BodyShapeLayout : public eng::ComponentOf<BodyShapeLayout> {
public:
    eng::Ref<eng::Camera> camera;
    eng::Ref<eng::Node> body;
    eng::Ref<eng::ui::Canvas> canvas;
    eng::Ref<eng::Node> sliderColumn;
    eng::Ref<eng::SceneObject> rowsPanel;
    eng::Ref<eng::Node> sliders;
    eng::Ref<eng::Node> choices;
    std::array<eng::Ref<eng::Node>, 9> bones;
    float uiScale = 1;

    void Arrange();
    // A bone's slider's y under the sliders' parent: level with the bone at rest on screen.
    float SliderY(const eng::Node& bone) const;

    void update() override;
    void visitRefs(eng::RefVisitor& v) override;

private:
    glm::vec2 Screen() const;
    glm::vec2 Visible() const;  // the canvas units the screen shows
    float columnScale_ = 1;
    glm::vec2 arranged_{0};
};

}  // namespace content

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
// Far enough for the whole body, its mandibles and its stand to stand clear of the picture's
// edges.
inline constexpr float cameraDistance = 7.6f;
// The camera looks a little up the body from below its tail, so the stand shows its rim.
inline constexpr float pitch = 16;
inline constexpr float lookAtY = 0.14f;
// Where the body's middle is on the 16:9 picture, across it from the left.
inline constexpr float bodyAcross = 0.235f;
// The stand's radius in world units: the sliders' panel keeps right of it.
inline constexpr float standRadius = 1.45f;
inline constexpr glm::vec2 choicesSize{380, 960};
// The slider row around its track (name, track, value), in the row's units.
inline constexpr float rowLeft = 396;
inline constexpr float rowRight = 260;
inline constexpr float margin = 28;
// Rows are spread evenly, neck at the top, a line running from each to its bone.
inline constexpr float rowPitch = 80;
inline constexpr float leaderWidth = 4;
inline constexpr float leaderDot = 16;
}  // namespace bodyShapeLayout

// Places the camera, the canvas's fit and the two columns for the screen as it is, and again
// whenever its size changes. The 3D picture is always 16:9 (the editor's camera keeps that
// aspect), so the canvas fits the whole 1920 × 1080 box inside the screen: it matches the width
// on narrower screens and the height on wider ones. The body and its stand take the left of the
// picture; the sliders' rows stand beside the stand, evenly spread in bone order, and a line
// runs from each row to the flank of its bone, following the bone as it widens.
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
    // One line per bone under the canvas (drawn under the panels), each with a dot at both ends
    // as its children 0 and 1.
    std::array<eng::Ref<eng::Node>, 9> leaders;
    float uiScale = 1;

    void Arrange();
    // A bone's slider's y under the sliders' parent.
    float SliderY(const eng::Node& bone) const;
    // Where a line from a bone starts: its right flank at rest height, in canvas units.
    glm::vec2 BoneCanvasPoint(int bone) const;
    // Where the line of a bone's row ends: the rows panel's left edge, in canvas units.
    glm::vec2 RowCanvasPoint(int bone) const;
    void PlaceLeaders();

    void update() override;
    void visitRefs(eng::RefVisitor& v) override;

private:
    glm::vec2 Screen() const;
    glm::vec2 Visible() const;  // the canvas units the screen shows
    int BoneIndex(const eng::Node& bone) const;
    float columnScale_ = 1;
    float rowsCentre_ = 0;  // the rows' middle, in the rows' units
    glm::vec2 arranged_{0};
};

}  // namespace content

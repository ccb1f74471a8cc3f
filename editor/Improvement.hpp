#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/Hand.hpp"
#include "editor/EditorAction.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Renderer.hpp"

// Drags a body part and its mirror copy over the body: onto its left outline, its front
// surface or a free holder, turned to fit; the release decides whether they stay.
class Improvement : public EditorAction {
public:
    enum class Result { Create = 0, Destroy = 1 };

    // created: the pair is already placed and is being moved (not a new purchase).
    Improvement(EditorController& editor, eng::Node& choosenBodyPart, eng::Node& choosenBodyPart2,
                bool created);

    eng::Ref<eng::Node> choosenBodyPart;
    eng::Ref<eng::Node> choosenBodyPart2;
    eng::Ref<eng::Renderer> choosenRenderer;
    eng::Ref<eng::Renderer> choosenRenderer2;
    eng::Ref<eng::SceneObject> choosenObject;
    eng::Ref<eng::SceneObject> choosenObject2;
    bool oko = false;
    float skala = 1;
    glm::vec2 graniceBox{0.0f, 0.0f};
    Result result = Result::Create;
    float posX = 0;
    eng::Ref<Hand> hand1;
    eng::Ref<Hand> hand2;
    bool hitTarget = false;
    bool created = false;

    void End() override {}
    void Update() override;

    // A 3D ray along +z from in front of the body at the point's height; a point within 0.1 of
    // the centre line starts on it.
    eng::RaycastHit3D WskazaneMiejsceGora(glm::vec3 punkt) const;

private:
    void Drag();
    void Release();
    void Attach(glm::vec3 p);
    void TestOverlap(glm::vec3 p, bool& blocked, bool& blocked2) const;
    void Turn(glm::vec3 q);
    bool released_ = false;
};

#pragma once
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/render/Material.hpp"

// Placed in the scenes to hand the shared templates to the session (Templates, Info). The first
// one to wake publishes; every one removes its own scene object.
class General : public eng::ComponentOf<General> {
public:
    eng::Ref<eng::SceneObject> airBomb;
    eng::Ref<eng::SceneObject> cobweb;
    eng::Ref<eng::SceneObject> meat;
    eng::Ref<eng::SceneObject> round;
    eng::Ref<eng::SceneObject> sonarController;
    eng::Ref<eng::SceneObject> clawColliderObject;
    eng::MaterialPtr camouflageMaterial;
    eng::Ref<eng::SceneObject> diggingMarker;
    eng::Ref<eng::SceneObject> poisonEffect;
    eng::Ref<eng::SceneObject> healthBar;
    std::vector<eng::Ref<eng::SceneObject>> mouth;
    std::vector<eng::Ref<eng::SceneObject>> legs;
    std::vector<eng::Ref<eng::SceneObject>> hands;
    std::vector<eng::Ref<eng::SceneObject>> bodyParts;

    void awake() override;
    void visitRefs(eng::RefVisitor& v) override;

private:
    void Publish();
};

#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Sprite.hpp"

namespace eng {
class World;
}

namespace content {

// The sonar's HUD panel ("Ability/SonarController", stored inactive: a full-canvas layer with
// a canvas group and the SonarController) and its icon ("Ability/SonarIcon", 84 canvas units).
//
// The two icon pictures differ in shape, not only in colour: danger is a warm, spiked
// warning triangle, anything else a cool round dot.
struct SonarTemplates {
    eng::Ref<eng::SceneObject> panel;
    eng::Ref<eng::SceneObject> icon;
    eng::SpritePtr dangerous;
    eng::SpritePtr notDangerous;
};

SonarTemplates sonarTemplates(eng::World& world);

// The icon side, in canvas units.
// Large enough to tell the two shapes apart at a glance at 1280x720.
inline constexpr float sonarIconSize = 84;

}  // namespace content

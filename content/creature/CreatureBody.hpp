#pragma once
#include "engine/anim/Animation.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace content {

// The creature's visible body, in the model's frame: x across the body, the head toward −y, −z
// up from the ground. Nine bones run from the tail (bone 0) to the neck (bone 8); the head is
// the skeleton's tenth child and its first child is where the mouth goes.
namespace creatureBody {
inline constexpr int boneCount = 9;
inline constexpr float tailTip = 1.15f;   // y of the tail's end
inline constexpr float headTip = -1.08f;  // y of the snout
inline constexpr float firstBone = 0.95f;
inline constexpr float boneStep = 0.2f;  // bone i sits at firstBone − i × boneStep
inline constexpr float headBone = -0.86f;
inline constexpr float halfWidth = 0.46f;   // the widest cross-section's half width
inline constexpr float halfHeight = 0.36f;  // and its half height
inline constexpr float restingHeight = 0.8f;
}  // namespace creatureBody

// A smooth tube over the 9 bones and the head bone (bones 0–8 and 9), UV-mapped for the skin:
// u runs around the body from the back (0) over the right flank to the belly (0.5) and back,
// v from the tail (0) to the snout (1). Bind poses are those of bones placed as the skeleton
// places them.
eng::MeshPtr creatureBodyMesh();

// The body's half width at y (model frame) before the bones widen it: content that puts parts on
// the flank (the enemy roster) reads it so a leg meets the skin whatever the body shape.
float bodyHalfWidthAt(float y);

// Builds the body under `root`: the skeleton with its skinned mesh on a "Cialo" material, the
// 9 bones, the head with its mouth point and its bite, and the body's clips ("stand", "grow",
// "birth", on `root`'s Animation, scaling the skeleton).
struct BuiltBody {
    eng::SceneObject* skeleton = nullptr;
    eng::SceneObject* head = nullptr;
    eng::Animation* headAnimation = nullptr;
    eng::Animation* bodyAnimation = nullptr;
};
BuiltBody buildCreatureBody(eng::SceneObject& root, const eng::MaterialPtr& skinMaterial);

}  // namespace content

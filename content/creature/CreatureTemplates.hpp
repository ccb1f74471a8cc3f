#pragma once
#include <vector>

#include "content/creature/BodyParts.hpp"
#include "core/Templates.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Material.hpp"

namespace eng {
class World;
}
class Creature;

namespace content {

// Every creature template of a world: the creature ("Creature") and the player's ("Player"),
// the meat chunk ("Meat"), the poison effect ("PoisonEffect"), the mouths and the body parts.
//
// Creature layout (sibling order matters, the game addresses children by index):
//   root: Creature (or Player)
//     "Physics": the physics node, dynamic Rigidbody2D (no gravity, free to turn) and the
//                capsule, on the creature-shell layer (only walls stop it)
//       "Body": the edible trigger (one box) on layer 10 (meat) with a Carrion of this creature
//         "Mouth": child 0, the mouth trigger on layer 11 (the loader sets 9 for plant eaters)
//                  with the Mouth that bites for the creature
//     "Model": the visible body, following the physics node
//       "Root": child 0, lifted (resting local z −0.8), with the body's clips
//         "Skeleton": the skinned body on material "Cialo"; children 0–8 the bones from the
//                     tail to the neck, child 9 "Head" (headAnimation, "bite"), whose child 0
//                     is where the mouth is put
struct CreatureContent {
    eng::Ref<eng::SceneObject> creature;
    eng::Ref<eng::SceneObject> player;
    eng::Ref<eng::SceneObject> meat;
    eng::Ref<eng::SceneObject> poisonEffect;
    std::vector<eng::Ref<eng::SceneObject>> mouths;  // meat, plant
    BodyPartTemplates parts;
    eng::MaterialPtr skinMaterial;
};

// Builds the templates on the first call for a world and registers them by name; later calls
// find the same ones again.
CreatureContent creatureContent(eng::World& world);

// Lays out a creature as above under root, for the given creature component (any kind: the
// enemy templates bring their own).
void layOutCreature(eng::SceneObject& root, Creature& creature, const eng::MaterialPtr& skin);

// A bare meat-eating enemy laid out as above, for the record to dress: made and registered under
// name on the first call for a world, found again later.
eng::SceneObject& bareCreatureTemplate(eng::World& world, const CreatureContent& content,
                                       const char* name);

// Places a General in the current scene that hands the templates to the session
// when it wakes (Info::get().meat, Info::get().body.mouth and allParts), and sets
// Templates::get().poisonEffect.
void addGeneral(eng::World& world, const CreatureContent& content);

}  // namespace content

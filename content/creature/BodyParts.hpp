#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Material.hpp"

namespace eng {
class World;
}

namespace content {

// The body-part templates, under the catalogue's names, each registered as "BodyPart/" + name.
struct BodyPartTemplates {
    // "Digging", "Jumping", "Normal", "Running", "Spider", "Swimming": tagged "Leg", each with
    // an Animation whose default clip is "walk", and "swim", "dig" and "jump".
    std::vector<eng::Ref<eng::SceneObject>> legs;
    // "Hand" and "Tail": a Hand component whose parent is the point a held part hangs on.
    std::vector<eng::Ref<eng::SceneObject>> hands;
    // "Claw", "Shooting", the five eyes, "Wing", "Sonar", "Cobweb".
    std::vector<eng::Ref<eng::SceneObject>> bodyParts;
};

std::vector<eng::Ref<eng::SceneObject>> buildLegs(eng::World& world,
                                                  const eng::MaterialPtr& material);
std::vector<eng::Ref<eng::SceneObject>> buildHolders(eng::World& world,
                                                     const eng::MaterialPtr& material);
std::vector<eng::Ref<eng::SceneObject>> buildOtherParts(eng::World& world,
                                                        const eng::MaterialPtr& material);
BodyPartTemplates buildBodyParts(eng::World& world, const eng::MaterialPtr& material);

// The two mouths, meat (0) and plant (1), drawn in the model's frame with the snout toward −y;
// each has an Animation whose default clip is "bite". Registered as "Mouth/Meat", "Mouth/Plant".
std::vector<eng::Ref<eng::SceneObject>> buildMouths(eng::World& world,
                                                    const eng::MaterialPtr& material);

}  // namespace content

#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "content/lands/LowPolyMesh.hpp"
#include "engine/anim/Animation.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Material.hpp"

// Helpers shared by the body-part templates. A part template is drawn in its own frame: x
// across the body (parts are drawn for the left side, reaching toward −x; the mirror copy is a
// reflection), y up from the ground, z toward the head. Placing a part in play turns that frame
// into the model's (x across, −y ahead, −z up), so a part stands on the ground at its origin.
namespace content::parts {

// A point of the part's frame for LowPolyMesh, whose points are (x, y, height) and land at
// (x, y, −height): the part's z is passed as −height so it comes out unchanged.
inline glm::vec3 P(float across, float up, float ahead) {
    return {across, up, -ahead};
}

// Draws a flat-shaded mesh on the object itself, with the shared part material. Meshes go on
// the joints that move them rather than on children of their own: every node under a creature
// is walked each time its body moves, so fewer nodes make every frame cheaper.
void drawOn(eng::SceneObject& o, const LowPolyMesh& m, const eng::MaterialPtr& material);

// A child node (a joint the clips turn) at a point of the parent's frame.
eng::SceneObject& addJoint(eng::SceneObject& parent, const std::string& name, glm::vec3 at);

// A clip of Euler-angle channels: each (path, keys) turns one joint.
struct Turn {
    std::string path;
    eng::Curve<glm::vec3> degrees;
};
eng::ClipPtr turnClip(const std::string& name, eng::WrapMode wrap, float length,
                      std::vector<Turn> turns);

// The part's template root: created, named, tagged and registered under "BodyPart/" + name.
eng::SceneObject& partTemplate(eng::World& world, const std::string& name, const std::string& tag);

}  // namespace content::parts

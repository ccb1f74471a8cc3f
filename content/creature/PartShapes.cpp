/*
 * Supplies the pieces a body-part template is put together from: a tagged and registered root,
 * joints under it, flat-shaded meshes drawn on either, and clips that turn the joints by path.
 */
#include "content/creature/PartShapes.hpp"

#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace content::parts {

void drawOn(eng::SceneObject& o, const LowPolyMesh& m, const eng::MaterialPtr& material) {
    o.addComponent<eng::MeshRenderer>(m.build(o.name()), material);
}

eng::SceneObject& addJoint(eng::SceneObject& parent, const std::string& name, glm::vec3 at) {
    eng::SceneObject& o = parent.createChild(name);
    o.node().setLocalPosition(at);
    return o;
}

eng::ClipPtr turnClip(const std::string& name, eng::WrapMode wrap, float length,
                      std::vector<Turn> turns) {
    auto clip = std::make_shared<eng::AnimationClip>(name, wrap, length);
    // turns is this function's own copy, so its curves can be moved into the clip without touching
    // the caller's data.
    for (Turn& t : turns)
        clip->eulerAngles(t.path, std::move(t.degrees));
    return clip;
}

eng::SceneObject& partTemplate(eng::World& world, const std::string& name, const std::string& tag) {
    eng::SceneObject& t = world.createTemplate(name);
    t.setTag(tag);
    world.registerTemplate("BodyPart/" + name, t);
    return t;
}

}  // namespace content::parts

/*
 * Turns a SunLight description into a light object in the world and returns the light, so the
 * caller can go on adjusting it.
 */
#include "content/scene/SceneLight.hpp"

#include "engine/core/World.hpp"
#include "engine/render/Light.hpp"

namespace content {

eng::Light& addSunLight(eng::World& w, const SunLight& sun) {
    eng::SceneObject& object = w.create("Light");
    object.node().setEulerAngles(sun.euler);
    auto& light = object.addComponent<eng::Light>();
    light.color = sun.color;
    light.intensity = sun.intensity;
    light.ambient = sun.ambient;
    return light;
}

}  // namespace content

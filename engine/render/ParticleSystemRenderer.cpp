/*
 * Encloses a cube of each particle's size, taking positions as world space without the node's
 * transform; no particles leave the box empty.
 */
#include "engine/render/ParticleSystemRenderer.hpp"

#include "engine/anim/ParticleSystem.hpp"
#include "engine/core/SceneObject.hpp"

namespace eng {

Bounds ParticleSystemRenderer::worldBounds() const {
    Bounds b = Bounds::empty();
    if (auto* ps = object().getComponent<ParticleSystem>())
        for (const auto& p : ps->particles()) {
            b.encapsulate(p.position - glm::vec3(p.size * 0.5f));
            b.encapsulate(p.position + glm::vec3(p.size * 0.5f));
        }
    return b;
}

}  // namespace eng

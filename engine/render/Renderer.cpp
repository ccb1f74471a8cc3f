/*
 * Tells the RenderSystem when a renderer appears, leaves or changes, and keeps its materials
 * either shared or copied for itself. Setters store the new value and then call changed(), which
 * passes it on only while the renderer is registered; onEnable() and onDisable() check the same
 * flag, so repeated calls do no harm.
 */
#include "engine/render/Renderer.hpp"

#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"

namespace eng {

Renderer::Renderer(const Renderer& o)
    : Component(o),
      sortingOrder(o.sortingOrder),
      materials_(o.materials_),
      instanced_(false),
      static_(o.static_) {
    // A copy of a renderer with instances gets instances of its own, as a copied object would.
    if (o.instanced_) {
        // Until here the slots still point at the source's own instances, so without new copies an
        // edit to one renderer would show on both.
        for (auto& m : materials_)
            if (m) m = std::make_shared<Material>(*m);
        instanced_ = true;
    }
}

void Renderer::changed() {
    if (!registered) return;
    if (auto* rs = world().system<RenderSystem>()) rs->changed(*this);
}

void Renderer::setStatic(bool on) {
    if (on == static_) return;
    static_ = on;
    changed();
}

void Renderer::setSharedMaterials(std::vector<MaterialPtr> m) {
    materials_ = std::move(m);
    changed();
}

void Renderer::setSharedMaterial(MaterialPtr m) {
    if (materials_.empty())
        materials_.push_back(std::move(m));
    else
        materials_[0] = std::move(m);
    // With the flag cleared, the next materials() call makes copies again, so the newly shared
    // material isn't edited in place.
    instanced_ = false;
    changed();
}

const std::vector<MaterialPtr>& Renderer::materials() {
    if (!instanced_) {
        for (auto& m : materials_)
            if (m) m = std::make_shared<Material>(*m);
        instanced_ = true;
        // Batches group by material pointer, and each copy is a new pointer.
        changed();
    }
    return materials_;
}

MaterialPtr Renderer::material() {
    const auto& m = materials();
    return m.empty() ? nullptr : m[0];
}

void Renderer::onEnable() {
    if (registered) return;
    if (auto* rs = world().system<RenderSystem>()) rs->add(*this);
}

void Renderer::onDisable() {
    if (!registered) return;
    if (auto* rs = world().system<RenderSystem>()) rs->remove(*this);
}

void Renderer::onLayerChanged() {
    changed();
}

}  // namespace eng

#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/RegisteredFlag.hpp"

namespace eng {

// What every drawn component has: materials (shared, or instances of its own) and a flag to
// skip it. Enabled renderers announce themselves to the world's RenderSystem, and tell it of
// every change that static batches depend on (materials, the static flag, layer, leaving).
class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other);

    // The materials as assigned; several renderers may hold the same one.
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<MaterialPtr> m);
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void setSharedMaterial(MaterialPtr m);
    // This renderer's own copies: the first call replaces the shared materials by copies, so
    // changing them leaves other renderers alone.
    MaterialPtr material();
    const std::vector<MaterialPtr>& materials();

    // Static renderers are merged with others of the same material and culled by chunk; they
    // are meant to stay put (a move rebuilds the merged geometry of their chunk).
    bool isStatic() const { return static_; }
    void setStatic(bool on);
    int sortingOrder = 0;  // among blended things: lower first

    void onEnable() override;
    void onDisable() override;
    void onLayerChanged() override;

    // World-space box, for culling.
    virtual Bounds worldBounds() const = 0;

    // Bookkeeping of the RenderSystem.
    RegisteredFlag registered;

protected:
    // Tells the RenderSystem that something its static batches copy has changed.
    void changed();

    std::vector<MaterialPtr> materials_;
    bool instanced_ = false;
    bool static_ = false;
};

}  // namespace eng

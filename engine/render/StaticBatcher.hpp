#pragma once
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace eng {

// Merges static mesh renderers that share a material into one world-space mesh per chunk of
// space, so a stage's thousands of ground pieces cost a few draw calls and whole chunks can be
// culled at once. Any change among the members (added, removed, moved, new mesh or material)
// rebuilds the merged meshes on the next frame.
class StaticBatcher {
public:
    static constexpr float chunkSize = 32;  // world units along each axis

    struct Batch {
        MaterialPtr material;
        MeshPtr mesh;
        Bounds bounds;
        int layer = 0;  // members of different layers are never merged, for cameras' masks
        int members = 0;
    };

    void add(MeshRenderer& r);
    // Drops members that are gone, disabled or no longer static (those go to demoted) and
    // rebuilds when anything changed.
    void update(std::vector<MeshRenderer*>& demoted);
    void clear();
    const std::vector<Batch>& batches() const { return batches_; }
    size_t memberCount() const { return members_.size(); }

private:
    struct Member {
        Ref<MeshRenderer> renderer;
        uint64_t nodeVersion = 0;
        uint64_t meshId = 0;
        uint64_t meshVersion = 0;
        const Material* material = nullptr;
        int layer = 0;
    };
    static Member snapshot(MeshRenderer& r);
    void rebuild();

    std::vector<Member> members_;
    std::vector<Batch> batches_;
    bool dirty_ = false;
};

}  // namespace eng

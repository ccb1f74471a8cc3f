#pragma once
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Node.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace eng {

// Merges static mesh renderers that share a material into one world-space mesh per chunk of
// space, so a stage's thousands of ground pieces cost a few draw calls and whole chunks can be
// culled at once. Members report their changes as they happen (their nodes through a
// transform listener, their renderers through the RenderSystem; mesh edits are seen through the
// few meshes' versions), and only the chunks they touch are rebuilt: a frame where no member
// changed does no work per member.
class StaticBatcher : private TransformListener {
public:
    static constexpr float chunkSize = 32;  // world units along each axis

    struct Batch {
        MaterialPtr material;
        MeshPtr mesh;
        Bounds bounds;
        int layer = 0;  // members of different layers are never merged, for cameras' masks
        int members = 0;
    };

    StaticBatcher() = default;
    StaticBatcher(const StaticBatcher&) = delete;
    StaticBatcher& operator=(const StaticBatcher&) = delete;
    ~StaticBatcher();

    // Members must be enabled and leave (remove) before they are disabled or destroyed.
    void add(MeshRenderer& r);
    void remove(MeshRenderer& r);
    bool contains(const MeshRenderer& r) const { return members_.count(&r) != 0; }
    // The member's mesh, materials or layer changed.
    void changed(MeshRenderer& r);
    // Places the changed members and rebuilds the chunks that changed.
    void update();
    void clear();

    const std::vector<Batch>& batches() const { return batches_; }
    size_t memberCount() const { return members_.size(); }
    // Chunks rebuilt by the last update.
    int rebuiltLastUpdate() const { return rebuilt_; }

private:
    using CellKey = std::tuple<int, int, int, int>;  // layer, chunk x, y, z
    struct Member {
        Ref<MeshRenderer> renderer;
        const Mesh* mesh = nullptr;  // the mesh counted in meshes_, as a key only
        CellKey cell{};
        size_t cellSlot = 0;
        bool placed = false;
        bool dirty = false;
    };
    struct Cell {
        std::vector<MeshRenderer*> members;
        std::vector<Batch> batches;
        bool dirty = false;
    };
    struct MeshUse {
        uint64_t version = 0;
        int users = 0;
    };

    void transformChanged(Node& node) override;
    void markDirty(MeshRenderer& r, Member& m);
    void trackMesh(Member& m, const Mesh* mesh);
    void unplace(Member& m);
    void place(MeshRenderer& r, Member& m);
    static CellKey cellOf(const MeshRenderer& r);
    static void build(Cell& cell);

    std::unordered_map<const MeshRenderer*, Member> members_;
    std::unordered_map<const Mesh*, MeshUse> meshes_;
    std::map<CellKey, Cell> cells_;
    std::vector<MeshRenderer*> dirtyMembers_;
    std::vector<Batch> batches_;
    bool cellsChanged_ = false;
    int rebuilt_ = 0;
};

}  // namespace eng

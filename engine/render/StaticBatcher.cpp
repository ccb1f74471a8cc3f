/*
 * Merges the geometry of static mesh renderers into world-space meshes, one per material within
 * each chunk of space and layer. add(), changed() and node movement only queue a member as dirty;
 * update() later moves queued members to the right cell, rebuilds the cells that were touched and
 * gathers their batches into one list. Until update() runs, that list still shows the old state.
 * Members, cells and mesh use counts refer to each other, so they have to be changed together.
 */
#include "engine/render/StaticBatcher.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/SceneObject.hpp"

namespace eng {

StaticBatcher::~StaticBatcher() {
    clear();
}

void StaticBatcher::add(MeshRenderer& r) {
    auto [it, fresh] = members_.try_emplace(&r);
    if (!fresh) return;
    Member& m = it->second;
    m.renderer = &r;
    trackMesh(m, r.mesh().get());
    r.node().addListener(this);
    markDirty(r, m);
}

void StaticBatcher::remove(MeshRenderer& r) {
    auto it = members_.find(&r);
    if (it == members_.end()) return;
    Member& m = it->second;
    // The member leaves its cell and mesh count first, because m refers into members_ and is gone
    // after the erase.
    unplace(m);
    trackMesh(m, nullptr);
    r.node().removeListener(this);
    members_.erase(it);  // a stale entry in dirtyMembers_ is skipped by update()
}

void StaticBatcher::changed(MeshRenderer& r) {
    auto it = members_.find(&r);
    if (it == members_.end()) return;
    trackMesh(it->second, r.mesh().get());
    markDirty(r, it->second);
}

void StaticBatcher::clear() {
    for (auto& [key, m] : members_)
        if (MeshRenderer* r = m.renderer.get()) {
            r->node().removeListener(this);
            // Renderer::onEnable() returns early while this flag is set, so clearing it lets the
            // renderer announce itself again.
            r->registered = false;
        }
    members_.clear();
    meshes_.clear();
    cells_.clear();
    dirtyMembers_.clear();
    batches_.clear();
    cellsChanged_ = false;
}

void StaticBatcher::transformChanged(Node& node) {
    // A node can carry several mesh renderers, and some may not be members; those are passed over.
    for (const auto& c : node.object().components())
        if (auto* r = dynamic_cast<MeshRenderer*>(c.get()))
            if (auto it = members_.find(r); it != members_.end()) markDirty(*r, it->second);
}

void StaticBatcher::markDirty(MeshRenderer& r, Member& m) {
    // The flag keeps a member from being queued again when it moves many times between two
    // updates.
    if (m.dirty) return;
    m.dirty = true;
    dirtyMembers_.push_back(&r);
}

void StaticBatcher::trackMesh(Member& m, const Mesh* mesh) {
    if (mesh == m.mesh) return;
    if (m.mesh) {
        auto it = meshes_.find(m.mesh);
        if (it != meshes_.end() && --it->second.users <= 0) meshes_.erase(it);
    }
    m.mesh = mesh;
    if (mesh) {
        auto [it, fresh] = meshes_.try_emplace(mesh);
        // Only the first user records the version. Doing it for later users too would hide an edit
        // that update() has yet to notice from the members already drawing this mesh.
        if (fresh) it->second.version = mesh->version();
        ++it->second.users;
    }
}

void StaticBatcher::unplace(Member& m) {
    if (!m.placed) return;
    m.placed = false;
    auto it = cells_.find(m.cell);
    if (it == cells_.end()) return;
    Cell& cell = it->second;
    // Swap-remove, keeping the moved member's slot right.
    MeshRenderer* last = cell.members.back();
    cell.members[m.cellSlot] = last;
    cell.members.pop_back();
    // With members A, B, C, taking out A moves C into slot 0, so C's cellSlot becomes 0. If the
    // member was itself the last, its slot now equals the size and nothing needs correcting.
    if (m.cellSlot < cell.members.size()) members_.at(last).cellSlot = m.cellSlot;
    // An emptied cell stays in the map until update() erases it.
    cell.dirty = true;
    cellsChanged_ = true;
}

void StaticBatcher::place(MeshRenderer& r, Member& m) {
    m.cell = cellOf(r);
    Cell& cell = cells_[m.cell];
    m.cellSlot = cell.members.size();
    cell.members.push_back(&r);
    cell.dirty = true;
    m.placed = true;
    cellsChanged_ = true;
}

StaticBatcher::CellKey StaticBatcher::cellOf(const MeshRenderer& r) {
    // Without a mesh there is no box to take a centre from, so the node's position decides the
    // chunk.
    const glm::vec3 centre = r.mesh() ? r.worldBounds().center() : r.node().position();
    auto chunk = [](float v) {
        // Rounding down keeps chunks equally wide across zero: half a chunk below zero gives -1,
        // not 0. The clamp keeps the cast within the range of int.
        const float c = std::floor(v / chunkSize);
        // A piece thrown to infinity (or NaN) still lands in some chunk.
        return std::isfinite(c) ? static_cast<int>(std::clamp(c, -1e6f, 1e6f)) : 0;
    };
    return {r.object().layer(), chunk(centre.x), chunk(centre.y), chunk(centre.z)};
}

void StaticBatcher::update() {
    rebuilt_ = 0;
    // A mesh edited in place bends every member that draws it.
    for (auto& [mesh, use] : meshes_) {
        if (mesh->version() == use.version) continue;
        // Stored before the members are queued, so one edit causes one rebuild.
        use.version = mesh->version();
        for (auto& [r, m] : members_)
            if (m.mesh == mesh) markDirty(*const_cast<MeshRenderer*>(r), m);
    }

    for (size_t i = 0; i < dirtyMembers_.size(); ++i) {
        // The queued pointer serves only as a lookup key here, so an entry for a removed renderer
        // is never dereferenced.
        auto it = members_.find(dirtyMembers_[i]);
        if (it == members_.end()) continue;
        Member& m = it->second;
        m.dirty = false;
        MeshRenderer* r = m.renderer.get();
        if (!r) continue;
        // Even when it stays in its chunk, the chunk's merged copy of it is out of date.
        if (m.placed && cellOf(*r) == m.cell) {
            cells_[m.cell].dirty = true;
            cellsChanged_ = true;
            continue;
        }
        // Does nothing for a member that has no cell yet, so new and moved members share this
        // path.
        unplace(m);
        place(*r, m);
    }
    dirtyMembers_.clear();
    if (!cellsChanged_) return;
    cellsChanged_ = false;

    // The whole list is put together again, but clean cells add the batches they already hold;
    // only dirty ones pay for merging.
    batches_.clear();
    for (auto it = cells_.begin(); it != cells_.end();) {
        Cell& cell = it->second;
        if (cell.members.empty()) {
            it = cells_.erase(it);
            continue;
        }
        if (cell.dirty) {
            build(cell);
            ++rebuilt_;
        }
        batches_.insert(batches_.end(), cell.batches.begin(), cell.batches.end());
        ++it;
    }
}

// One batch per material among the chunk's members, in the order the materials first appear.
void StaticBatcher::build(Cell& cell) {
    cell.dirty = false;
    cell.batches.clear();

    struct Building {
        MaterialPtr material;
        std::vector<glm::vec3> v, n;
        std::vector<glm::vec2> uv;
        std::vector<Color32> c;
        std::vector<uint32_t> t;
        int layer = 0;
        int members = 0;
    };
    std::vector<Building> building;

    for (MeshRenderer* r : cell.members) {
        if (!r->mesh()) continue;
        const Mesh& mesh = *r->mesh();
        const glm::mat4& world = r->node().localToWorld();
        // Normals need the inverse transpose to stay perpendicular to the surface when the node is
        // scaled unevenly.
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(world)));
        const auto& mats = r->sharedMaterials();
        const size_t nv = mesh.vertexCount();
        const int layer = r->object().layer();

        for (size_t s = 0; s < mesh.subMeshCount(); ++s) {
            if (mats.empty()) break;
            // Sub-meshes beyond the material list use its last entry: three sub-meshes with two
            // materials take materials 0, 1 and 1.
            const MaterialPtr& mat = mats[std::min(s, mats.size() - 1)];
            if (!mat) continue;
            Building* bp = nullptr;
            for (auto& candidate : building)
                if (candidate.material == mat) bp = &candidate;
            if (!bp) {
                // This pointer is used only until the next sub-mesh, since a later emplace_back
                // may move the elements.
                bp = &building.emplace_back();
                bp->material = mat;
                // The layer is part of the cell's key, so the first member's layer stands for the
                // whole batch.
                bp->layer = layer;
            }
            Building& b = *bp;
            ++b.members;
            // Each sub-mesh copies the vertices it needs once, in the mesh's own order.
            const auto base = static_cast<uint32_t>(b.v.size());
            for (size_t i = 0; i < nv; ++i) {
                b.v.push_back(glm::vec3(world * glm::vec4(mesh.vertices()[i], 1)));
                const glm::vec3 n =
                    i < mesh.normals().size() ? mesh.normals()[i] : glm::vec3(0, 0, -1);
                b.n.push_back(glm::normalize(normalMat * n));
                b.uv.push_back(i < mesh.uv().size() ? mesh.uv()[i] : glm::vec2(0));
                b.c.push_back(i < mesh.colors().size() ? mesh.colors()[i] : Color32{});
            }
            const SubMesh sm = mesh.subMesh(s);
            // Leftover indices that don't fill a triangle are dropped, so a count of 7 gives two
            // triangles.
            for (uint32_t k = sm.start; k + 3 <= sm.start + sm.count; k += 3) {
                const uint32_t a = mesh.triangles()[k], bb = mesh.triangles()[k + 1],
                               c = mesh.triangles()[k + 2];
                // An index past this mesh's vertices would, once shifted, point into another
                // member's geometry.
                if (a >= nv || bb >= nv || c >= nv) continue;
                b.t.insert(b.t.end(), {base + a, base + bb, base + c});
            }
        }
    }

    for (auto& b : building) {
        Batch out;
        out.material = b.material;
        out.members = b.members;
        out.layer = b.layer;
        out.mesh = std::make_shared<Mesh>();
        out.mesh->name = "static batch";
        out.mesh->setVertices(std::move(b.v));
        out.mesh->setNormals(std::move(b.n));
        out.mesh->setUV(std::move(b.uv));
        out.mesh->setColors(std::move(b.c));
        out.mesh->setTriangles(std::move(b.t));
        // The vertices are already in world space, so this box is too.
        out.bounds = out.mesh->bounds();
        cell.batches.push_back(std::move(out));
    }
}

}  // namespace eng

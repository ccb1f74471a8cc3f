#include "engine/render/StaticBatcher.hpp"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Node.hpp"
#include "engine/core/SceneObject.hpp"

namespace eng {

StaticBatcher::Member StaticBatcher::snapshot(MeshRenderer& r) {
    Member m;
    m.renderer = &r;
    m.nodeVersion = r.node().version();
    m.meshId = r.mesh ? r.mesh->id() : 0;
    m.meshVersion = r.mesh ? r.mesh->version() : 0;
    m.material = r.sharedMaterial().get();
    m.layer = r.object().layer();
    return m;
}

void StaticBatcher::add(MeshRenderer& r) {
    members_.push_back(snapshot(r));
    dirty_ = true;
}

void StaticBatcher::clear() {
    for (auto& m : members_)
        if (auto* r = m.renderer.get()) r->registered = false;
    members_.clear();
    batches_.clear();
    dirty_ = false;
}

void StaticBatcher::update(std::vector<MeshRenderer*>& demoted) {
    for (size_t i = 0; i < members_.size();) {
        Member& m = members_[i];
        MeshRenderer* r = m.renderer.get();
        if (!r || !r->isActiveAndEnabled() || !r->isStatic) {
            if (r && r->isActiveAndEnabled())
                demoted.push_back(r);
            else if (r)
                r->registered = false;
            m = members_.back();
            members_.pop_back();
            dirty_ = true;
            continue;
        }
        const Member now = snapshot(*r);
        if (now.nodeVersion != m.nodeVersion || now.meshId != m.meshId ||
            now.meshVersion != m.meshVersion || now.material != m.material ||
            now.layer != m.layer) {
            m = now;
            dirty_ = true;
        }
        ++i;
    }
    if (dirty_) rebuild();
}

void StaticBatcher::rebuild() {
    dirty_ = false;
    batches_.clear();

    struct Building {
        MaterialPtr material;
        std::vector<glm::vec3> v, n;
        std::vector<glm::vec2> uv;
        std::vector<Color32> c;
        std::vector<uint32_t> t;
        int layer = 0;
        int members = 0;
    };
    using Key = std::tuple<const Material*, int, int, int, int>;
    std::map<Key, Building> building;

    for (const Member& m : members_) {
        MeshRenderer* r = m.renderer.get();
        if (!r || !r->mesh) continue;
        const Mesh& mesh = *r->mesh;
        const glm::mat4& world = r->node().localToWorld();
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(world)));
        const glm::vec3 centre = mesh.bounds().transformed(world).center();
        const int cx = static_cast<int>(std::floor(centre.x / chunkSize));
        const int cy = static_cast<int>(std::floor(centre.y / chunkSize));
        const int cz = static_cast<int>(std::floor(centre.z / chunkSize));
        const auto& mats = r->sharedMaterials();
        const size_t nv = mesh.vertexCount();

        for (size_t s = 0; s < mesh.subMeshCount(); ++s) {
            if (mats.empty()) break;
            const MaterialPtr& mat = mats[std::min(s, mats.size() - 1)];
            if (!mat) continue;
            const int layer = r->object().layer();
            Building& b = building[{mat.get(), layer, cx, cy, cz}];
            b.material = mat;
            b.layer = layer;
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
            for (uint32_t k = sm.start; k + 3 <= sm.start + sm.count; k += 3) {
                const uint32_t a = mesh.triangles()[k], bb = mesh.triangles()[k + 1],
                               c = mesh.triangles()[k + 2];
                if (a >= nv || bb >= nv || c >= nv) continue;
                b.t.insert(b.t.end(), {base + a, base + bb, base + c});
            }
        }
    }

    for (auto& [key, b] : building) {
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
        out.bounds = out.mesh->bounds();
        batches_.push_back(std::move(out));
    }
}

}  // namespace eng

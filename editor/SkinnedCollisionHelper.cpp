/*
 * Skins the body mesh on the CPU and feeds the result to the mesh collider. After a short wait
 * Prepare runs Build, UpdateCollisionMesh and UpdateBodyBounds, and the order matters: Build sorts
 * the vertex weights by bone, UpdateCollisionMesh turns them into vertices for the present pose,
 * and the bounds are read from the collider it has filled. A later change of pose needs only the
 * last two again.
 */
#include "editor/SkinnedCollisionHelper.hpp"

#include <spdlog/spdlog.h>

#include <glm/mat4x4.hpp>

#include "editor/EditorController.hpp"

void SkinnedCollisionHelper::visitRefs(eng::RefVisitor& v) {
    v(rend);
    v(editorController);
    v(collide);
    for (CWeightList& list : nodeWeights)
        v(list.transform);
}

void SkinnedCollisionHelper::start() {
    startRoutine(Prepare());
}

eng::Routine SkinnedCollisionHelper::Prepare() {
    // The editor gives the bones their shape during its start-up; two frames on it is there.
    co_await eng::endOfFrame();
    co_await eng::endOfFrame();
    if (Build()) UpdateCollisionMesh();
    UpdateBodyBounds();
}

bool SkinnedCollisionHelper::Build() {
    collide = object().getComponent<eng::MeshCollider>();
    const eng::MeshPtr mesh = rend ? rend->sharedMesh : nullptr;
    if (!collide || !mesh) {
        spdlog::error("editor: '{}' has no {} to build the body's collision shape from",
                      object().name(), collide ? "skinned mesh" : "mesh collider");
        return false;
    }
    const std::vector<glm::vec3>& vertices = mesh->vertices();
    const std::vector<eng::BoneWeight>& weights = mesh->boneWeights();
    const std::vector<glm::mat4>& bindposes = mesh->bindposes();
    nodeWeights.assign(rend->bones.size(), {});
    for (size_t b = 0; b < rend->bones.size(); ++b)
        nodeWeights[b].transform = rend->bones[b];
    // Sized once here; while it is empty, UpdateCollisionMesh does nothing.
    newVert.assign(vertices.size(), glm::vec3(0.0f));
    triangles = mesh->triangles();
    const size_t weighted = std::min(vertices.size(), weights.size());
    for (size_t i = 0; i < weighted; ++i)
        for (int k = 0; k < 4; ++k) {
            const float w = weights[i].weight[static_cast<size_t>(k)];
            const int bone = weights[i].boneIndex[static_cast<size_t>(k)];
            // Unused slots have weight 0, and a bone index without both a bone and a bind pose is
            // skipped to stay inside the arrays.
            if (w == 0 || bone < 0 || static_cast<size_t>(bone) >= nodeWeights.size() ||
                static_cast<size_t>(bone) >= bindposes.size())
                continue;
            // Moved into the bone's space once, so an update needs just one matrix product per
            // weight.
            const glm::vec3 local =
                glm::vec3(bindposes[static_cast<size_t>(bone)] * glm::vec4(vertices[i], 1.0f));
            nodeWeights[static_cast<size_t>(bone)].weights.push_back(
                {static_cast<int>(i), local, w});
        }
    // The triangles may be new, so the next update must hand over the whole mesh and not only the
    // vertices.
    built = false;
    return true;
}

void SkinnedCollisionHelper::UpdateCollisionMesh() {
    if (!collide || newVert.empty()) return;
    // The loop below adds to what is there, so the last pose has to be cleared first.
    std::fill(newVert.begin(), newVert.end(), glm::vec3(0.0f));
    for (const CWeightList& list : nodeWeights) {
        if (!list.transform) continue;
        // Each bone adds its share: a vertex put at y 1 by a bone of weight 0.75 and at y 2 by one
        // of 0.25 ends at 1.25.
        const glm::mat4& toWorld = list.transform->localToWorld();
        for (const CVertexWeight& w : list.weights)
            newVert[static_cast<size_t>(w.index)] +=
                glm::vec3(toWorld * glm::vec4(w.localPosition, 1.0f)) * w.weight;
    }
    // The blend is in world space, while the collider takes vertices in this node's space.
    const glm::mat4& toLocal = node().worldToLocal();
    for (glm::vec3& v : newVert)
        v = glm::vec3(toLocal * glm::vec4(v, 1.0f));
    // The triangles never change: after the first build only the boxes are refitted.
    if (!built || !collide->setVertices(newVert)) {
        collide->setMesh(newVert, triangles);
        built = true;
    }
}

void SkinnedCollisionHelper::UpdateBodyBounds() {
    // Without a collision mesh the editor keeps the bounds it has.
    if (!collide || !editorController || !collide->mesh()) return;
    editorController->bodyBounds = {collide->bounds().min.y, topBound};
}

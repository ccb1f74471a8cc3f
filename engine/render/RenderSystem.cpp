/*
 * Turns the registered cameras, renderers, static batches and overlays into one RenderFrame and
 * hands it to the backend. Components enter through add(), and prune() at the start of a render
 * drops the disabled or destroyed ones and moves newly static meshes to the batches. render() then
 * takes the light, bends visible skinned meshes and runs drawView() per camera, which culls,
 * gathers draw items, sorts them and appends a pass to frame_. Quads of all passes share
 * frame_.quadVertices, so items refer to them by index. renderOffscreen() borrows frame_ for a
 * single view and puts the screen's frame back afterwards.
 */
#include "engine/render/RenderSystem.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/anim/ParticleSystem.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystemRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace eng {

namespace {

// The six planes of a view-projection, each as (normal, distance) pointing inwards.
struct Frustum {
    glm::vec4 planes[6];
    // A point is inside when -w <= x, y, z <= w in clip space. Row 3 plus row i gives the lower
    // plane of axis i, row 3 minus row i the upper one. glm stores columns first, so vp[c][r]
    // walks along a row. The planes are not normalized, which is enough for visible() since it
    // reads only the sign.
    explicit Frustum(const glm::mat4& vp) {
        for (int i = 0; i < 3; ++i) {
            planes[2 * i] = glm::vec4(vp[0][3] + vp[0][i], vp[1][3] + vp[1][i], vp[2][3] + vp[2][i],
                                      vp[3][3] + vp[3][i]);
            planes[2 * i + 1] = glm::vec4(vp[0][3] - vp[0][i], vp[1][3] - vp[1][i],
                                          vp[2][3] - vp[2][i], vp[3][3] - vp[3][i]);
        }
    }
    // Tests for each plane the box corner that lies farthest along the inward normal; if even that
    // one is behind, the whole box is outside. With normal (1, 0, 0) and distance 5, a box from x
    // = -8 to -6 gives -6 + 5 = -1 and is rejected. A box near a frustum corner can pass while
    // being outside, which costs a draw but loses nothing visible.
    bool visible(const Bounds& b) const {
        if (!b.valid()) return false;
        for (const auto& p : planes) {
            const glm::vec3 n(p);
            const glm::vec3 far{n.x >= 0 ? b.max.x : b.min.x, n.y >= 0 ? b.max.y : b.min.y,
                                n.z >= 0 ? b.max.z : b.min.z};
            if (glm::dot(n, far) + p.w < 0) return false;
        }
        return true;
    }
};

// The & 31 keeps the shift within the 32 bits of the mask, as a longer shift would be undefined.
bool inMask(const Camera& cam, const SceneObject& o) {
    return (cam.cullingMask >> (o.layer() & 31)) & 1u;
}

// Adds one draw item per submesh that has a material and at least one triangle. Each push to
// pass.blended is paired with one to blendKeys, because drawView() looks up both by the same
// index. Items hold raw pointers to the mesh and texture, so these must outlive the drawing of the
// frame.
void addMeshDraws(const Mesh& mesh, const std::vector<MaterialPtr>& mats, const glm::mat4& model,
                  CameraPass& pass, std::vector<std::pair<float, int>>& blendKeys, float depth,
                  int order) {
    if (mats.empty()) return;
    for (size_t s = 0; s < mesh.subMeshCount(); ++s) {
        // Submeshes beyond the material list reuse its last entry: three submeshes with two
        // materials take 0, 1, 1.
        const Material* m = mats[std::min(s, mats.size() - 1)].get();
        if (!m) continue;
        const SubMesh sm = mesh.subMesh(s);
        // The count is cut to whole triangles, so 100 indices become 99 and 2 become 0, which is
        // skipped below.
        DrawItem d{
            &mesh,        sm.start, sm.count - sm.count % 3, m->mainTexture.get(), m->color, m->lit,
            m->blended(), model};
        if (d.count == 0) continue;
        d.depth = depth;
        if (d.blend) {
            pass.blended.push_back(d);
            // The render queue refines the sorting order: order 1 with queue 500 gives 1500,
            // between sprites of order 1 (1000) and order 2 (2000).
            blendKeys.push_back({depth, order * 1000 + m->renderQueue});
        } else {
            pass.opaque.push_back(d);
        }
    }
}

}  // namespace

// The size is kept at 1 or more, so a minimized window reporting 0 never yields an empty frame.
RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend, int width, int height)
    : backend_(std::move(backend)), width_(std::max(1, width)), height_(std::max(1, height)) {}

// Takes effect at the next render(), which copies the size into the frame.
void RenderSystem::setScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

// The registered flag makes a repeated add harmless. Only static MeshRenderers go to the batches;
// other static renderers stay in the ordinary list.
void RenderSystem::add(Renderer& r) {
    if (r.registered) return;
    r.registered = true;
    if (auto* mr = dynamic_cast<MeshRenderer*>(&r); mr && r.isStatic())
        statics_.add(*mr);
    else
        renderers_.push_back(&r);
}

// Other renderers leave their list in prune(), once they read as disabled or gone.
void RenderSystem::remove(Renderer& r) {
    auto* mr = dynamic_cast<MeshRenderer*>(&r);
    // For a renderer in the ordinary list the flag stays set until prune(). If it is enabled again
    // before that, add() does nothing and the entry still in the list serves on, without a
    // duplicate.
    if (!mr || !statics_.contains(*mr)) return;
    statics_.remove(*mr);
    r.registered = false;
}

// A renderer that turns static joins the batches in prune(); one that stops being static
// leaves them at once, since the batches would go on drawing it.
void RenderSystem::changed(Renderer& r) {
    auto* mr = dynamic_cast<MeshRenderer*>(&r);
    if (!mr || !statics_.contains(*mr)) return;
    if (r.isStatic()) {
        statics_.changed(*mr);
        return;
    }
    // The registered flag stays set, since the renderer only moves from one list to the other.
    statics_.remove(*mr);
    renderers_.push_back(&r);
}

void RenderSystem::add(Camera& c) {
    if (c.registered) return;
    c.registered = true;
    cameras_.push_back(&c);
}

// Returns the first active camera tagged MainCamera, else the first active one in order of
// registration, else null.
Camera* RenderSystem::mainCamera() {
    Camera* first = nullptr;
    for (auto& ref : cameras_) {
        Camera* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->object().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

// Overlays draw in the order they were added, and adding one twice has no effect. drawOverlay()
// must not add or remove overlays, as render() is iterating over this vector at that time.
void RenderSystem::addOverlay(RenderOverlay* o) {
    if (std::find(overlays_.begin(), overlays_.end(), o) == overlays_.end()) overlays_.push_back(o);
}

void RenderSystem::removeOverlay(RenderOverlay* o) {
    overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), o), overlays_.end());
}

void RenderSystem::sceneUnloaded(World&) {
    prune();
}

// Drops what was destroyed or disabled; those come back through onEnable.
void RenderSystem::prune() {
    // A renderer made static after it was enabled moves to the batches.
    std::erase_if(renderers_, [&](Ref<Renderer>& ref) {
        Renderer* r = ref.get();
        if (r && r->isActiveAndEnabled()) {
            if (!r->isStatic()) return false;
            auto* mr = dynamic_cast<MeshRenderer*>(r);
            // The batches take only MeshRenderers, so a static renderer of another kind stays here
            // and is drawn one by one.
            if (!mr) return false;
            statics_.add(*mr);
            return true;
        }
        // Clearing the flag is what lets add() accept the renderer again when it is next enabled.
        if (r) r->registered = false;
        return true;
    });
    std::erase_if(cameras_, [](Ref<Camera>& ref) {
        Camera* c = ref.get();
        if (c && c->isActiveAndEnabled()) return false;
        if (c) c->registered = false;
        return true;
    });
    // Comes last so that the batcher already knows the renderers moved to it above.
    statics_.update();
}

// Built at first use and kept for the life of the system, so draw items can point to it. It is
// white, leaving the colour to the particle's own tint.
const Texture* RenderSystem::particleDot() {
    if (!particleDot_) {
        particleDot_ = std::make_shared<Texture>(32, 32, Color32{255, 255, 255, 0});
        particleDot_->name = "particle";
        particleDot_->wrapMode = TextureWrapMode::Clamp;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Maps pixel centres to -1..1 around the middle: x = 0 gives -0.96875 and x = 31
                // gives 0.96875.
                const float dx = (x + 0.5f) / 16 - 1, dy = (y + 0.5f) / 16 - 1;
                // Alpha falls with distance from the centre. The factor 1.6 keeps it full up to
                // distance 0.375 (0.625 * 1.6 = 1); at 0.6875 it is 127, and the corners, beyond
                // distance 1, are clamped to 0.
                const float a = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
                particleDot_->setPixel(
                    x, y, {255, 255, 255, static_cast<uint8_t>(255 * std::min(1.0f, a * 1.6f))});
            }
        particleDot_->apply();
    }
    return particleDot_.get();
}

void RenderSystem::takeLight() {
    // A disabled light stays referenced and takes over again once enabled; meanwhile the defaults
    // below apply.
    if (Light* l = light_.get(); l && l->isActiveAndEnabled()) {
        frame_.lightDirection = l->node().forward();
        frame_.lightColor = {l->color.r * l->intensity, l->color.g * l->intensity,
                             l->color.b * l->intensity, 1};
        frame_.ambient = l->ambient;
    } else {
        frame_.lightDirection = glm::normalize(glm::vec3(0.3f, -0.5f, 1.0f));
        frame_.lightColor = {1, 1, 1, 1};
        frame_.ambient = {0.45f, 0.45f, 0.5f, 1};
    }
}

void RenderSystem::render(World& world) {
    prune();
    frame_.clear();
    frame_.width = width_;
    frame_.height = height_;
    culled_ = 0;
    takeLight();

    std::vector<Camera*> cams;
    for (auto& ref : cameras_)
        if (Camera* c = ref.get()) cams.push_back(c);
    // Cameras with a higher depth draw later, over the others. The stable sort keeps registration
    // order among equals.
    std::stable_sort(cams.begin(), cams.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });

    // Skinned meshes bend once per frame, whatever number of cameras see them, and not at all
    // when none does: their bounds are known from the bones before bending.
    std::vector<Frustum> frusta;
    frusta.reserve(cams.size());
    for (Camera* c : cams)
        frusta.emplace_back(c->projectionMatrix() * c->viewMatrix());
    const bool bendEveryFrame = backend_->readsSkinnedVertices();
    for (auto& ref : renderers_) {
        auto* s = dynamic_cast<SkinnedMeshRenderer*>(ref.get());
        // A backend that does not read the bent vertices needs skin() only to give the skinned
        // mesh its triangles, so a current shape is skipped even when the bones have moved.
        if (!s || (!bendEveryFrame && s->shapeIsCurrent())) continue;
        const Bounds bounds = s->worldBounds();
        for (size_t i = 0; i < cams.size(); ++i)
            if (inMask(*cams[i], s->object()) && frusta[i].visible(bounds)) {
                s->skin();
                break;
            }
    }

    for (Camera* c : cams)
        drawCamera(*c);

    for (RenderOverlay* o : overlays_)
        o->drawOverlay(world, frame_);
    backend_->draw(frame_);
}

bool RenderSystem::renderOffscreen(const View& v, int width, int height,
                                   std::vector<Color32>& topDown) {
    if (width <= 0 || height <= 0) return false;
    prune();
    // The screen's frame and cull count are set aside, so lastFrame() and culledLastFrame() still
    // describe the screen after this call. frame_ is then assigned afresh, as a moved-from frame
    // has no defined content.
    RenderFrame screen = std::move(frame_);
    const int culled = culled_;
    frame_ = RenderFrame{};
    frame_.width = width;
    frame_.height = height;
    takeLight();
    // A left-handed view looks along its +z: the inverse's columns are the eye's axes.
    const glm::mat4 eye = glm::inverse(v.view);
    const Frustum frustum(v.projection * v.view);
    for (auto& ref : renderers_) {
        auto* s = dynamic_cast<SkinnedMeshRenderer*>(ref.get());
        if (s && ((v.cullingMask >> (s->object().layer() & 31)) & 1u) &&
            frustum.visible(s->worldBounds()))
            s->skin();
    }
    drawView(v, true, glm::vec3(eye[3]), glm::normalize(glm::vec3(eye[2])),
             glm::normalize(glm::vec3(eye[0])), glm::normalize(glm::vec3(eye[1])));
    const bool drawn = backend_->drawOffscreen(frame_, topDown);
    frame_ = std::move(screen);
    culled_ = culled;
    return drawn;
}

void RenderSystem::drawCamera(const Camera& cam) {
    const View v{cam.viewMatrix(), cam.projectionMatrix(), cam.backgroundColor, cam.cullingMask};
    drawView(v, cam.clearColor, cam.node().position(), cam.node().forward(), cam.node().right(),
             cam.node().up());
}

// The eye and axes come apart from the matrices because depth is measured along the forward axis
// and particles are spread along right and up. culled_ adds up over the views, so a renderer
// missed by two cameras counts twice.
void RenderSystem::drawView(const View& v, bool clearColor, const glm::vec3& camPos,
                            const glm::vec3& camFwd, const glm::vec3& camRight,
                            const glm::vec3& camUp) {
    CameraPass pass;
    pass.view = v.view;
    pass.projection = v.projection;
    pass.clear = v.clear;
    pass.clearColor = clearColor;
    const Frustum frustum(pass.projection * pass.view);
    const auto inMask = [&v](const SceneObject& o) {
        return (v.cullingMask >> (o.layer() & 31)) & 1u;
    };
    std::vector<std::pair<float, int>> blendKeys;  // (depth, order) per blended item

    for (const auto& b : statics_.batches()) {
        if (!((v.cullingMask >> (b.layer & 31)) & 1u)) continue;
        if (!frustum.visible(b.bounds)) {
            ++culled_;
            continue;
        }
        // Distance of the box centre along the view direction, not to the eye: with the eye at z =
        // -10 looking along +z, a centre at z = 5 gives 15.
        const float depth = glm::dot(b.bounds.center() - camPos, camFwd);
        // Batched vertices are already in world space, hence the identity matrix.
        addMeshDraws(*b.mesh, {b.material}, glm::mat4(1), pass, blendKeys, depth, 0);
    }

    for (auto& ref : renderers_) {
        Renderer* r = ref.get();
        if (!r || !inMask(r->object())) continue;
        const Bounds bounds = r->worldBounds();
        if (!frustum.visible(bounds)) {
            ++culled_;
            continue;
        }
        const float depth = glm::dot(bounds.center() - camPos, camFwd);
        if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(r)) {
            // Null until the first skin(). Its vertices are in world space too, so the node's
            // transform must not be applied again.
            if (s->skinnedMesh())
                addMeshDraws(*s->skinnedMesh(), s->sharedMaterials(), glm::mat4(1), pass, blendKeys,
                             depth, s->sortingOrder);
        } else if (auto* m = dynamic_cast<MeshRenderer*>(r)) {
            if (m->mesh())
                addMeshDraws(*m->mesh(), m->sharedMaterials(), m->node().localToWorld(), pass,
                             blendKeys, depth, m->sortingOrder);
        } else if (auto* sp = dynamic_cast<SpriteRenderer*>(r)) {
            glm::vec3 p[4];
            sp->corners(p);
            glm::vec4 uvr = sp->sprite ? sp->sprite->uvRect() : glm::vec4(0, 0, 1, 1);
            // Swapping the ends of the UV range mirrors the picture while the quad keeps its
            // corners: u from 0 to 0.5 becomes 0.5 to 0.
            if (sp->flipX) std::swap(uvr.x, uvr.z);
            if (sp->flipY) std::swap(uvr.y, uvr.w);
            const glm::vec2 uv[4] = {
                {uvr.x, uvr.y}, {uvr.z, uvr.y}, {uvr.z, uvr.w}, {uvr.x, uvr.w}};
            const Material* mat = sp->sharedMaterial().get();
            Color c = sp->color;
            if (mat)
                c = {c.r * mat->color.r, c.g * mat->color.g, c.b * mat->color.b,
                     c.a * mat->color.a};
            DrawItem d;
            d.first = frame_.addQuad(p, uv, toColor32(c));
            // Two triangles of three vertices, as addQuad() lays them out from the four corners.
            d.count = 6;
            d.texture = sp->sprite && sp->sprite->texture ? sp->sprite->texture.get() : nullptr;
            d.blend = true;
            pass.blended.push_back(d);
            blendKeys.push_back({depth, sp->sortingOrder * 1000});
        } else if (auto* pr = dynamic_cast<ParticleSystemRenderer*>(r)) {
            auto* ps = pr->object().getComponent<ParticleSystem>();
            if (!ps || ps->particles().empty()) continue;
            const Material* mat = pr->sharedMaterial().get();
            const Texture* tex = mat && mat->mainTexture ? mat->mainTexture.get() : particleDot();
            const glm::vec3 right = camRight, up = camUp;
            static constexpr glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            DrawItem d;
            d.first = static_cast<uint32_t>(frame_.quadVertices.size());
            d.texture = tex;
            d.blend = true;
            for (const auto& p : ps->particles()) {
                // Half the size along each camera axis makes the quad face this view: size 2
                // reaches 1 unit each way. The quads therefore differ per camera and are rebuilt
                // for each pass.
                const glm::vec3 a = right * (p.size * 0.5f), b = up * (p.size * 0.5f);
                const glm::vec3 q[4] = {p.position - a - b, p.position + a - b, p.position + a + b,
                                        p.position - a + b};
                Color c = p.color;
                if (mat)
                    c = {c.r * mat->color.r, c.g * mat->color.g, c.b * mat->color.b,
                         c.a * mat->color.a};
                frame_.addQuad(q, uv, toColor32(c));
            }
            // The whole system is one item, sorted by its box centre; particles within it keep
            // their list order.
            d.count = static_cast<uint32_t>(frame_.quadVertices.size()) - d.first;
            pass.blended.push_back(d);
            blendKeys.push_back({depth, pr->sortingOrder * 1000});
        }
    }

    // Blended things: lower order first, then far to near.
    std::vector<size_t> idx(pass.blended.size());
    for (size_t i = 0; i < idx.size(); ++i)
        idx[i] = i;
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
        // Items with (depth, order) of (5, 0), (9, 0) and (2, -1000) come out as 2, 9, 5. Equal
        // keys stay in the order they were gathered.
        if (blendKeys[a].second != blendKeys[b].second)
            return blendKeys[a].second < blendKeys[b].second;
        return blendKeys[a].first > blendKeys[b].first;
    });
    // Quads that end up next to each other with the same texture become one draw: their
    // vertices are laid out again in drawing order.
    std::vector<DrawItem> sorted;
    sorted.reserve(idx.size());
    for (size_t i : idx) {
        DrawItem d = pass.blended[i];
        // An item without a mesh draws from frame_.quadVertices.
        if (!d.mesh) {
            const auto first = static_cast<uint32_t>(frame_.quadVertices.size());
            for (uint32_t k = 0; k < d.count; ++k)
                frame_.quadVertices.push_back(frame_.quadVertices[d.first + k]);
            d.first = first;
            DrawItem* last = sorted.empty() ? nullptr : &sorted.back();
            // Two sprites at 0 and 6, drawn in reverse, are copied to 12 and 18; as 12 + 6 = 18
            // they merge into one draw of 12 vertices from 12. A mesh between them prevents this,
            // which keeps the blending order.
            if (last && !last->mesh && last->texture == d.texture && !last->lit &&
                last->first + last->count == d.first && last->color == d.color) {
                last->count += d.count;
                continue;
            }
        }
        sorted.push_back(d);
    }
    pass.blended = std::move(sorted);

    // Opaque things grouped by texture, to spare the backend state changes, and near to far
    // within a group, so the depth test spares shading what is hidden behind.
    std::stable_sort(pass.opaque.begin(), pass.opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) {
                         // Comparing addresses only brings equal textures together; the order
                         // among different textures carries no meaning.
                         if (a.texture != b.texture) return a.texture < b.texture;
                         if (a.depth != b.depth) return a.depth < b.depth;
                         return a.mesh < b.mesh;
                     });
    frame_.passes.push_back(std::move(pass));
}

}  // namespace eng

/*
 * Keeps the list of canvases, finds the graphics under a point, routes pointer events and draws
 * the result as an overlay. Each frame beginFrame records what is hovered and passes touches to
 * pointer, which remembers the handlers chosen at the press until the release. Later drawOverlay
 * walks the same canvases and batches their quads. Hit testing and drawing both go through collect
 * first, so they share one sorted list, and hits are the drawing order reversed.
 */
#include "engine/ui/UiSystem.hpp"

#include <algorithm>

#include <spdlog/spdlog.h>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace eng::ui {

namespace {

// Climbs from the element to the root and returns the first usable component that implements
// Handler. A disabled handler is passed over and the search goes on above it; a null element gives
// null.
template <class Handler>
Component* findHandler(SceneObject* o) {
    for (Node* n = o ? &o->node() : nullptr; n; n = n->parent())
        for (auto& c : n->object().components())
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled() && !c->isDestroyed())
                return c.get();
    return nullptr;
}

// The target is looked up again at each send, since an earlier handler may have destroyed or
// disabled it. A target that lacks this interface is skipped, which lets one drag target implement
// only some of the drag events.
template <class Handler>
void send(const Ref<Component>& target, void (Handler::*fn)(const PointerEventData&),
          const PointerEventData& e) {
    if (Component* c = target.get(); c && c->isActiveAndEnabled())
        if (auto* h = dynamic_cast<Handler*>(c)) (h->*fn)(e);
}

// One enabled group that lets hits through, on the object or anywhere above it, is enough to give
// false.
bool blocksRaycasts(const SceneObject& o) {
    for (const Node* n = &o.node(); n; n = n->parent())
        for (auto* g : n->object().getComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

}  // namespace

glm::vec3 worldToCanvasPosition(const Camera& camera, const glm::vec3& world) {
    // A viewport point of (0.75, 0.5) gives (480, 0, 0).
    const glm::vec3 v = camera.worldToViewportPoint(world);
    return {(v.x - 0.5f) * 1920.0f, (v.y - 0.5f) * 1080.0f, 0};
}

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

void UiSystem::add(Canvas& c) {
    // The flag keeps a canvas from being listed twice. It is cleared when collect drops the
    // canvas, so the canvas can be added again later.
    if (c.registered) return;
    c.registered = true;
    canvases_.push_back(&c);
}

void UiSystem::sceneUnloaded(World& world) {
    world_ = &world;
    // Presses under way are forgotten without an up or end-drag event; later moves of those
    // touches are ignored until a new press.
    pointers_.clear();
    collect(world);
}

// Live, enabled canvases sorted by order (stable: equal orders keep the order of enabling).
void UiSystem::collect(World&) {
    std::erase_if(canvases_, [](Ref<Canvas>& ref) {
        Canvas* c = ref.get();
        if (c && c->isActiveAndEnabled()) return false;
        if (c) c->registered = false;
        return true;
    });
    // The comparison dereferences without a check, which holds because the step above removed the
    // dead references.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Ref<Canvas>& a, const Ref<Canvas>& b) {
                         return a->sortingOrder < b->sortingOrder;
                     });
}

glm::vec2 UiSystem::screenSize() const {
    if (world_) {
        if (auto* rs = world_->system<RenderSystem>())
            return {rs->screenWidth(), rs->screenHeight()};
        if (auto* in = world_->system<Input>()) return {in->screenWidth(), in->screenHeight()};
    }
    return {1920, 1080};
}

const Font* UiSystem::font() {
    if (!fontTried_) {
        // Set before loading, so a missing font is tried and reported once, not for every text in
        // every frame.
        fontTried_ = true;
        std::string error;
        font_ = Font::load(Font::defaultPath, error);
        if (!font_) spdlog::warn("texts will not show: {}", error);
    }
    return font_.get();
}

Canvas* UiSystem::canvasOf(const Node& node) const {
    for (const Node* n = &node; n; n = n->parent())
        if (auto* c = n->object().getComponent<Canvas>()) return c;
    return nullptr;
}

// The canvas maps its own space to the screen by a scale and an offset, undone directly; the
// node's inverse is the one it keeps until it moves. So no query inverts a matrix.
glm::vec2 UiSystem::screenToLocal(const Node& node, glm::vec2 p) {
    Canvas* c = canvasOf(node);
    // Outside any canvas there is no space to convert to, so the point comes back unchanged.
    if (!c) return p;
    const glm::vec4 world =
        c->node().localToWorld() * glm::vec4(c->screenToCanvas(p, screenSize()), 0, 1);
    return glm::vec2(node.worldToLocal() * world);
}

// Depth first in drawing order, carrying the groups' alpha.
struct UiSystem::Visit {
    template <class Fn>
    static void walk(SceneObject& o, float alpha, Fn&& fn) {
        if (!o.activeInHierarchy()) return;
        // Alpha is passed by value, so a group fades its own branch and not its siblings: 0.5
        // inside 0.5 gives 0.25.
        for (auto* g : o.getComponents<CanvasGroup>())
            if (g->enabled()) alpha *= g->alpha;
        fn(o, alpha);
        for (Node* child : o.node().children())
            walk(child->object(), alpha, fn);
    }
};

std::vector<Graphic*> UiSystem::raycastAll(glm::vec2 p) {
    if (world_) collect(*world_);
    const glm::vec2 screen = screenSize();
    std::vector<Graphic*> out;
    std::vector<Graphic*> hits;
    // Backwards, because the list is sorted from the lowest canvas to the highest and the front
    // one must come first.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        Canvas* canvas = it->get();
        if (!canvas) continue;
        // The point in world space once per canvas; each graphic then needs only its node's
        // kept inverse (see screenToLocal).
        const glm::vec4 world =
            canvas->node().localToWorld() * glm::vec4(canvas->screenToCanvas(p, screen), 0, 1);
        // A group that lets hits through does so for everything below it, so the walk stops
        // there; groups above the canvas count too.
        const Node* above = canvas->node().parent();
        if (above && !blocksRaycasts(above->object())) continue;
        hits.clear();
        auto visit = [&](auto& self, SceneObject& o) -> void {
            if (!o.activeInHierarchy()) return;
            for (auto& c : o.components())
                if (auto* g = dynamic_cast<CanvasGroup*>(c.get());
                    g && !c->isDestroyed() && g->enabled() && !g->blocksRaycasts)
                    return;
            glm::vec2 local{};
            bool localKnown = false;
            for (auto& c : o.components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (!g || c->isDestroyed() || !g->enabled() || !g->raycastTarget) continue;
                // The conversion is done at most once per node, and only when the node has a
                // graphic that takes hits.
                if (!localKnown) {
                    local = glm::vec2(o.node().worldToLocal() * world);
                    localKnown = true;
                }
                const glm::vec4 r = localRectOf(o);
                if (local.x >= r.x && local.x <= r.z && local.y >= r.y && local.y <= r.w)
                    hits.push_back(g);
            }
            for (Node* child : o.node().children())
                self(self, child->object());
        };
        visit(visit, canvas->object());
        // Parents were collected before their children, in drawing order; reversing puts the
        // topmost graphic first.
        out.insert(out.end(), hits.rbegin(), hits.rend());
    }
    return out;
}

void UiSystem::pointer(int id, Phase phase, glm::vec2 pos) {
    auto top = [&]() -> SceneObject* {
        auto hits = raycastAll(pos);
        return hits.empty() ? nullptr : &hits.front()->object();
    };
    if (phase == Phase::Began) {
        SceneObject* o = top();
        PointerState s;
        // Each event finds its own handler from the pressed element upward, so a press on a button
        // inside a draggable panel can click the button and drag the panel.
        s.data = {id, pos, {0, 0}, pos, false};
        s.down = findHandler<PointerDownHandler>(o);
        s.up = findHandler<PointerUpHandler>(o);
        s.click = findHandler<PointerClickHandler>(o);
        Component* d = findHandler<DragHandler>(o);
        s.drag = d ? d : findHandler<BeginDragHandler>(o);
        pointers_[id] = s;
        send<PointerDownHandler>(s.down, &PointerDownHandler::onPointerDown, s.data);
        return;
    }
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerState& s = it->second;
    // The delta needs the previous position, so it is taken before the position is overwritten.
    s.data.delta = pos - s.data.position;
    s.data.position = pos;
    // Distance is measured from the press, not from the last step. A press at x 100 moved to 106
    // is no drag yet; moved on to 112 it is 12 away, so begin-drag is sent, followed at once by a
    // drag with a delta of 6.
    if (s.drag && !s.data.dragging && glm::length(pos - s.data.pressPosition) >= dragThreshold) {
        s.data.dragging = true;
        send<BeginDragHandler>(s.drag, &BeginDragHandler::onBeginDrag, s.data);
    }
    if (s.data.dragging && s.data.delta != glm::vec2(0))
        send<DragHandler>(s.drag, &DragHandler::onDrag, s.data);
    if (phase != Phase::Ended && phase != Phase::Canceled) return;

    // Works from a copy with the entry already erased, so the handlers below may change the
    // pointer map without disturbing this release.
    const PointerState done = s;
    pointers_.erase(it);
    send<PointerUpHandler>(done.up, &PointerUpHandler::onPointerUp, done.data);
    if (phase == Phase::Ended && done.click) {
        Component* under = findHandler<PointerClickHandler>(top());
        // A drag taken by another component cancels the click, while a component that handles both
        // still gets its click after a drag. The element under the release must also lead to the
        // same click handler as the press did.
        const bool draggedAway = done.data.dragging && done.drag.get() != done.click.get();
        if (under == done.click.get() && !draggedAway)
            send<PointerClickHandler>(done.click, &PointerClickHandler::onPointerClick, done.data);
    }
    // Comes last, and also after a cancel, so a drag that began is closed either way.
    if (done.data.dragging) send<EndDragHandler>(done.drag, &EndDragHandler::onEndDrag, done.data);
}

void UiSystem::beginFrame(World& world) {
    world_ = &world;
    // Tried each frame until a RenderSystem exists, then the overlay is registered once.
    if (!overlayAdded_)
        if (auto* rs = world.system<RenderSystem>()) {
            rs->addOverlay(this);
            overlayAdded_ = true;
        }
    Input* in = world.system<Input>();
    if (!in) return;
    collect(world);
    const auto hits = raycastAll(in->pointerPosition());
    hovered_ = hits.empty() ? nullptr : &hits.front()->object();

    std::vector<int> seen;
    for (const Touch& t : in->touches()) {
        seen.push_back(t.fingerId);
        // The cast relies on the touch phases being numbered in the same order as Phase.
        Phase p = static_cast<Phase>(static_cast<int>(t.phase));
        if (p != Phase::Began && !pointers_.count(t.fingerId)) continue;
        pointer(t.fingerId, p, t.position);
    }
    // A pointer whose touch vanished without ending is released where it was.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const int id = it->first;
        // Moves on before the call, because pointer erases this entry and would invalidate the
        // iterator. Cancel, unlike an end, sends no click.
        ++it;
        if (std::find(seen.begin(), seen.end(), id) == seen.end())
            pointer(id, Phase::Canceled, pointers_[id].data.position);
    }
}

void UiSystem::drawOverlay(World& world, RenderFrame& frame) {
    world_ = &world;
    collect(world);
    const glm::vec2 screen = screenSize();
    SceneObject* hover = hovered_.get();
    // Lower canvases go first, so higher ones cover them. A graphic's build must not call
    // raycastAll: it would prune and sort this list during the loop.
    for (auto& ref : canvases_) {
        Canvas* canvas = ref.get();
        if (!canvas) continue;
        // Leads from world space through the canvas's own space to the screen; each node then adds
        // its own transform on the right.
        const glm::mat4 toScreen = canvas->canvasToScreen(screen) * canvas->node().worldToLocal();
        Visit::walk(canvas->object(), 1, [&](SceneObject& o, float alpha) {
            for (auto* g : o.getComponents<Graphic>()) {
                if (!g->enabled()) continue;
                quads_.clear();
                g->build(*this, toScreen * o.node().localToWorld(), alpha, quads_);
                Color32 tint{255, 255, 255, 255};
                if (auto* b = o.getComponent<Button>(); b && b->enabled()) {
                    // The hovered graphic may be a label inside the button, so a hover on a
                    // descendant counts too. The tint itself reaches only graphics on the button's
                    // own object.
                    const bool over = hover && hover->node().isChildOf(&o.node());
                    tint = toColor32(b->tint(over));
                }
                for (UiQuad& q : quads_) {
                    // Channels multiply as fractions of 255: 200 with a tint of 128 gives 100, and
                    // a tint of 255 changes nothing.
                    q.color = {static_cast<uint8_t>(q.color.r * tint.r / 255),
                               static_cast<uint8_t>(q.color.g * tint.g / 255),
                               static_cast<uint8_t>(q.color.b * tint.b / 255),
                               static_cast<uint8_t>(q.color.a * tint.a / 255)};
                    if (q.color.a == 0) continue;
                    const uint32_t first = frame.addQuad(q.corners, q.uv, q.color);
                    DrawItem* last = frame.overlay.empty() ? nullptr : &frame.overlay.back();
                    // Only the last item may grow, which keeps the drawing order. Three glyphs in
                    // a row from one atlas become one item with a count of 18; another texture or
                    // a gap in the range starts a new one.
                    if (last && last->texture == q.texture && last->first + last->count == first) {
                        last->count += 6;
                    } else {
                        DrawItem d;
                        d.first = first;
                        d.count = 6;
                        d.texture = q.texture;
                        d.blend = true;
                        frame.overlay.push_back(d);
                    }
                }
            }
        });
    }
}

}  // namespace eng::ui

/*
 * Runs one drag of a body part and its mirror, from the constructor to the release. While button 0
 * is held, Update hands each frame to Drag, or hides both parts when HalfOfTheScreen says no; the
 * first frame without the button goes to Release. Drag either hangs the pair on holders through
 * Attach, when the entry lists parents, or places it on the body and lets Turn rotate it. These
 * steps leave their verdict in result, hitTarget and the main renderer's enabled flag, and Release
 * reads all three to keep or destroy the pair.
 */
#include "editor/Improvement.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "editor/EditorController.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics2d/BoxCollider2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics3d/Physics3D.hpp"

namespace {

eng::BoxCollider2D* boxOf(eng::Node* node) {
    return node ? node->object().getComponent<eng::BoxCollider2D>() : nullptr;
}

// Every renderer of a part, so a part drawn in pieces hides whole.
void showPart(eng::Node* wrapper, bool on) {
    if (!wrapper) return;
    for (eng::Renderer* r : wrapper->object().getComponentsInChildren<eng::Renderer>(true))
        r->setEnabled(on);
}

// Replaces the whole rotation, so a tilt about x or y is lost.
void setZRotation(eng::Node& node, float degrees) {
    node.setRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

// The child of the container that holds node (node itself when it is one).
eng::Node* wrapperOf(eng::Node* node, const eng::Node* container) {
    // With a container given, a node outside it ends in null, as the walk runs past the root.
    while (node && node->parent() != container)
        node = node->parent();
    return node;
}

void detachAndDestroy(eng::Node* wrapper) {
    if (!wrapper) return;
    // Off the container at once: the destroy waits for the frame's end, and the pair layout
    // is read before that.
    wrapper->setParent(nullptr, true);
    wrapper->object().setActive(false);
    eng::destroy(wrapper->object());
}

}  // namespace

// A moved pair starts with hitTarget set, since it already had a place; a new one gets it from its
// first hit. Nothing here clears it again.
Improvement::Improvement(EditorController& editor, eng::Node& main, eng::Node& copy, bool movedPart)
    : EditorAction(editor),
      choosenBodyPart(main),
      choosenBodyPart2(copy),
      choosenRenderer(main.object().getComponentInChildren<eng::Renderer>(true)),
      choosenRenderer2(copy.object().getComponentInChildren<eng::Renderer>(true)),
      choosenObject(main.object()),
      choosenObject2(copy.object()),
      hitTarget(movedPart),
      created(movedPart) {
    const EditorImprovement::InfoPtr& info = editor.improvementInfo;
    if (info) parents = info->parents;
    eng::Node* container = editor.improvementContainer.get();
    if (!parents.empty()) {
        // A pair that hangs on holders sits right after the holders' pair, so each half finds its
        // own holder two places back: main at 6 and copy at 7 look at 4 and 5.
        if (created && container) {
            if (eng::Node* h = container->child(main.siblingIndex() - 2))
                hand1 = h->object().getComponentInChildren<Hand>(true);
            if (eng::Node* h = container->child(copy.siblingIndex() - 2))
                hand2 = h->object().getComponentInChildren<Hand>(true);
        }
    } else {
        // Without parents the roles turn round: the hands are the ones inside the dragged parts
        // themselves, and what hangs on them travels along.
        hand1 = main.object().getComponentInChildren<Hand>(true);
        hand2 = copy.object().getComponentInChildren<Hand>(true);
    }
    oko = info && info->eye;
    if (editor.body) {
        skala = editor.body->localScale().x;
        posX = editor.body->position().x;
    }
    if (eng::BoxCollider2D* box = boxOf(&main)) {
        // The reach above and below the part's position, which Turn uses as two probe heights.
        // With size.y 2, offset.y 0.5 and skala 1 it runs from -1.5 to 1.5.
        const float a = (box->size().y * 0.5f + box->offset().y) * skala;
        graniceBox = {-a, a};
        // Left on, the main part could meet itself in TestOverlap and count as a foreign part that
        // blocks both halves. Release switches the box on again for a pair that stays.
        box->setEnabled(false);
    }
}

eng::RaycastHit3D Improvement::WskazaneMiejsceGora(glm::vec3 punkt) const {
    // Snapped to the centre line, the main part and its mirror, placed at twice the body's x minus
    // its own, come to the same x.
    const float x = std::abs(punkt.x - posX) < 0.1f ? posX : punkt.x;
    return eng::raycast3d({x, punkt.y, -10.0f}, {0.0f, 0.0f, 1.0f}, 100.0f);
}

void Improvement::Update() {
    // Keeps Release from running twice should Update be called again after the drag has ended.
    if (released_) return;
    // A lost part ends the drag as a failure here, before Drag or Release dereference the two refs
    // unchecked.
    if (!choosenBodyPart || !choosenBodyPart2) {
        released_ = true;
        editor->SetImprovement(false, created);
        return;
    }
    if (eng::input().getMouseButton(0)) {
        if (HalfOfTheScreen()) {
            Drag();
        } else if (result != Result::Destroy) {
            // Done once on leaving, as result then says Destroy. When the pointer comes back, Drag
            // sets Create again and reactivates both objects, provided hitTarget is set.
            choosenObject->setActive(false);
            choosenObject2->setActive(false);
            result = Result::Destroy;
        }
        return;
    }
    Release();
}

void Improvement::Drag() {
    result = Result::Create;
    const EditorImprovement::InfoPtr& info = editor->improvementInfo;
    glm::vec3 p = WskazanyPunkt();
    // A oneAxis part follows the pointer on the low side of the centre line: with posX 0, a
    // pointer at 0.7 is taken as -0.7, and the copy goes to the other side.
    if (info && info->oneAxis && p.x > posX) p.x = 2 * posX - p.x;

    glm::vec3 q{0.0f};
    if (!parents.empty()) {
        Attach(p);
    } else {
        bool blocked = false, blocked2 = false;
        TestOverlap(p, blocked, blocked2);
        const glm::vec2 bounds = editor->bodyBounds;
        // Above the top bound the pair stays where it last was, hidden, and a release now destroys
        // it.
        if (p.y > bounds.y) {
            showPart(choosenBodyPart.get(), false);
            showPart(choosenBodyPart2.get(), false);
            result = Result::Destroy;
            return;
        }
        // Hiding is more than a display here. Release reads the main renderer's enabled flag, so a
        // blocked main part fails the drop, while a blocked copy only ends up inactive beside a
        // main part that stays.
        showPart(choosenBodyPart.get(), !blocked);
        showPart(choosenBodyPart2.get(), !blocked2);
        const eng::RaycastHit3D h = oko ? WskazaneMiejsceGora(p) : WskazaneMiejsce({p.x, p.y});
        if (h) {
            q = h.point;
            hitTarget = true;
        } else if (oko) {
            q = choosenBodyPart->position();
        } else {
            // A miss puts the pair on the centre line, at the lower bound for a pointer below y 0
            // and at the upper one otherwise. hitTarget is left as it was, so a new pair that
            // never met the body still fails at the release.
            q = {posX, p.y < 0 ? bounds.x : bounds.y, 0.0f};
        }
        if (!oko) q.z = 0;
    }
    if (hitTarget) {
        choosenObject->setActive(true);
        choosenObject2->setActive(true);
    }
    // Attach has already set both positions, and parts on holders are not turned.
    if (!parents.empty()) return;

    choosenBodyPart->setPosition(q);
    const float bx = editor->body ? editor->body->position().x : posX;
    // Mirrored about the body's x: with bx 0.2 and q.x -0.5 the copy stands at 0.9, at the same
    // height and depth.
    choosenBodyPart2->setPosition({2 * bx - q.x, q.y, q.z});
    if (hand1 && hand1->child) {
        if (hand1->parent) hand1->child->setPosition(hand1->parent->position());
        if (hand2 && hand2->child && hand2->parent)
            hand2->child->setPosition(hand2->parent->position());
    }
    Turn(q);
}

// Hangs the pair on the holder under p. Without a fitting holder there it changes nothing, so the
// pair keeps its last holder while the pointer travels between two of them.
void Improvement::Attach(glm::vec3 p) {
    auto* physics = editor->world().system<eng::Physics2D>();
    eng::Collider2D* collider = physics ? physics->overlapPoint({p.x, p.y}) : nullptr;
    if (!collider) return;
    Hand* hand = collider->object().getComponentInChildren<Hand>(true);
    const std::string& holder = collider->object().name();
    // The holder must be named in parents, hold nothing yet and differ from the present one;
    // without the last test the pair would be hung anew each frame.
    const bool qualifies = hand && hand != hand1.get() && !hand->child &&
                           std::find(parents.begin(), parents.end(), holder) != parents.end();
    if (!qualifies) return;
    // The old holders are let go before the new ones are taken, or they would still count as
    // occupied when the pointer returns to them.
    if (hand1) {
        hand1->child.reset();
        if (hand2) hand2->child.reset();
    }
    hand->child = choosenBodyPart.get();
    choosenBodyPart->setPosition(hand->parent ? hand->parent->position() : hand->node().position());
    hand1 = hand;
    hand2.reset();
    // The holder's partner takes the copy. If there is none, hand2 stays empty and Release goes by
    // the first holder alone.
    if (eng::Node* pair = EditorController::GetCopy(collider->node()))
        if (Hand* other = pair->object().getComponentInChildren<Hand>(true)) {
            other->child = choosenBodyPart2.get();
            choosenBodyPart2->setPosition(other->parent ? other->parent->position()
                                                        : other->node().position());
            hand2 = other;
        }
    hitTarget = true;
}

void Improvement::TestOverlap(glm::vec3 p, bool& blocked, bool& blocked2) const {
    auto* physics = editor->world().system<eng::Physics2D>();
    eng::BoxCollider2D* box = boxOf(choosenBodyPart.get());
    if (!physics || !box) return;
    const float s = oko ? 0.4f : 0.5f;
    const eng::Node& main = *choosenBodyPart;
    const glm::vec3 c = main.position() + main.right() * (box->offset().x * skala);
    const glm::vec2 size = box->size() * skala * s;
    const float angle = main.eulerAngles().z;
    for (eng::Collider2D* other : physics->overlapBoxAll({c.x, c.y}, size, angle)) {
        auto entry = EditorImprovement::Find(editor->improvementsInfo, other->object().name());
        // Colliders that match no entry are ignored, and eyes are tested against eyes only, other
        // parts against other parts only.
        if (!entry || entry->eye != oko) continue;
        // A foreign part blocks both halves and settles the matter. The pair's own copy blocks
        // just one of them, so that a single part remains where the two meet: with posX 0, p.x 0.3
        // blocks the main part unless it is an eye, and p.x -0.3 blocks the copy.
        if (&other->node() != choosenBodyPart2.get()) {
            blocked = blocked2 = true;
            return;
        }
        if (p.x > posX && !oko)
            blocked = true;
        else
            blocked2 = true;
    }
}

void Improvement::Turn(glm::vec3 q) {
    const EditorImprovement::InfoPtr& info = editor->improvementInfo;
    if (!info) return;
    eng::Node& main = *choosenBodyPart;
    eng::Node& copy = *choosenBodyPart2;
    const glm::vec2 bounds = editor->bodyBounds;
    switch (info->rotationType) {
        case RotationType::Leg: {
            const float span = bounds.y - bounds.x;
            // Runs from 1 at the lower bound to 0 at the top. With bounds 0 to 2 and q.y 0.5, t is
            // 0.75 and the angle -60 + 110 * 0.75 = 22.5 degrees; the copy gets -22.5. A zero span
            // gives t 0 and avoids the division.
            const float t = span != 0 ? glm::clamp(1 - (q.y - bounds.x) / span, 0.0f, 1.0f) : 0.0f;
            const float angle = glm::mix(-60.0f, 50.0f, t);
            setZRotation(main, angle);
            setZRotation(copy, -angle);
            break;
        }
        case RotationType::Auto: {
            // Starts upright, so a frame that finds no bone or no height to measure does not keep
            // the angle of the frame before.
            main.setRotation(glm::quat(1, 0, 0, 0));
            eng::Node* skeleton =
                editor->body && editor->body->childCount() > 0 ? editor->body->child(0) : nullptr;
            if (q.y <= bounds.x) {
                if (eng::Node* bone = skeleton ? skeleton->child(8) : nullptr)
                    Obrot(main, bone->position());
            } else {
                const float y0 = main.position().y;
                // Two probes, at the part's lower and upper reach, measure how the outline leans.
                // Heights 0.5 and 1.5 with distances 4 and 5 give atan(1 / 1), so the main part
                // turns to -45 degrees and the copy to 45.
                const float l = y0 + graniceBox.x, m = y0 + graniceBox.y;
                float d1 = WskazaneMiejsce({0.0f, l}).distance;
                // A distance of 0 at the lower probe is read as very far away, which turns the
                // part almost a quarter round.
                if (d1 == 0) d1 = 1000;
                const float d2 = WskazaneMiejsce({0.0f, m}).distance;
                if (m != l) setZRotation(main, -std::atan((d2 - d1) / (m - l)) * 57.29578f);
            }
            setZRotation(copy, -main.eulerAngles().z);
            break;
        }
        case RotationType::None:
            break;
    }
}

void Improvement::Release() {
    released_ = true;
    const bool success =
        result == Result::Create && choosenRenderer && choosenRenderer->enabled() && hitTarget;
    // The controller replaces this action here; it keeps it alive until the next frame.
    const bool ok = editor->SetImprovement(success, created);
    eng::Node* container = editor->improvementContainer.get();
    eng::Node& main = *choosenBodyPart;
    eng::Node& copy = *choosenBodyPart2;
    // A copy of the name, because it is still needed after the part has gone to eng::destroy.
    const std::string name = main.object().name();

    // The drag's own verdict is not enough: SetImprovement can still refuse, and then the pair is
    // removed below like any failed one.
    if (success && ok && container) {
        main.setParent(container, true);
        copy.setParent(container, true);
        eng::Node* holder = hand1 ? wrapperOf(&hand1->node(), container) : nullptr;
        eng::Node* holder2 = hand2 ? wrapperOf(&hand2->node(), container) : nullptr;
        if (!parents.empty() && holder) {
            // Straight after the holder's pair, main part first, wherever the pair came from.
            main.setSiblingIndex(holder->siblingIndex() + 2 -
                                 (main.siblingIndex() < holder->siblingIndex() ? 1 : 0));
            // The subtracted 1 allows for a node taken out in front of its target. With the holder
            // at 4 and main at 0, the holder slides to 3 and main goes to 5; a copy at 0 then also
            // goes to 5 and pushes main to 4, so the pair follows the holders at 2 and 3.
            copy.setSiblingIndex(main.siblingIndex() + 1 -
                                 (copy.siblingIndex() < main.siblingIndex() ? 1 : 0));
            // A holder whose own copy was switched off passes that on, so no part hangs visibly on
            // a hidden holder.
            choosenObject->setActive(holder->object().activeSelf());
            choosenObject2->setActive(holder2 ? holder2->object().activeSelf()
                                              : holder->object().activeSelf());
        } else {
            choosenObject2->setActive(choosenRenderer2 && choosenRenderer2->enabled());
            if (hand1 && hand1->child && hand2 && hand2->child)
                hand2->child->object().setActive(choosenObject2->activeSelf());
        }
        if (eng::BoxCollider2D* box = boxOf(&main)) box->setEnabled(true);
        return;
    }

    if (!parents.empty()) {
        // The holders are free again.
        if (hand1 && hand1->child == &main) hand1->child.reset();
        if (hand2 && hand2->child == &copy) hand2->child.reset();
    }
    detachAndDestroy(&main);
    detachAndDestroy(&copy);
    // Only a pair that was already placed is sold; a new one is just destroyed.
    if (created) editor->SellImprovement(name);
    // What the failed pair held goes with it, and is sold under its own name if the pair had been
    // placed.
    if (parents.empty() && hand1 && hand1->child) {
        eng::Node* held = hand1->child.get();
        const std::string heldName = held->object().name();
        eng::Node* held2 = hand2 ? hand2->child.get() : nullptr;
        // The partner has to be looked up before held leaves the container, because the pairing
        // goes by the place there.
        if (!held2 && container && held->parent() == container)
            held2 = EditorController::GetCopy(*held);
        detachAndDestroy(held);
        detachAndDestroy(held2);
        if (created) editor->SellImprovement(heldName);
    }
}

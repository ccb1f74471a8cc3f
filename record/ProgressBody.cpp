// The two-way mapping between a creature's body in a scene and its record.
#include <spdlog/spdlog.h>
#include <algorithm>

#include "core/Hand.hpp"
#include "core/Info.hpp"
#include "core/Scene.hpp"
#include "engine/core/Euler.hpp"
#include "record/Progress.hpp"

namespace {

eng::Node* firstChild(const eng::Node& n) {
    return n.childCount() > 0 ? n.child(0) : nullptr;
}

}  // namespace

void Progress::SetBodyShape(const std::vector<eng::Node*>& skeleton) {
    // A skeleton shorter or longer than the record is matched only over the common length; a null
    // bone leaves its stored value as it was.
    const size_t n = std::min(skeleton.size(), bodyShape.size());
    for (size_t i = 0; i < n; ++i)
        if (skeleton[i]) bodyShape[i] = skeleton[i]->localScale().x;
    SaveBodyShape();
}

void Progress::SetFoodType(int type) {
    foodType = type == 1 ? 1 : 0;
    SaveFoodType();
}

bool Progress::SetImprovements(eng::Node& improvements) {
    if (!TakeImprovements(improvements)) return false;
    SaveImprovements();
    return true;
}

bool Progress::TakeImprovements(eng::Node& improvements) {
    std::vector<eng::Node*> legs, others, hands;
    const int count = improvements.childCount();
    // Children are read in pairs, main then mirror, so an odd last child is ignored.
    for (int k = 0; k + 1 < count; k += 2) {
        eng::Node* main = improvements.child(k);
        eng::Node* mirror = improvements.child(k + 1);
        eng::Node* part = firstChild(*main);
        if (part && part->object().compareTag("Leg")) {
            legs.push_back(main);
            legs.push_back(mirror);
            continue;
        }
        others.push_back(main);
        others.push_back(mirror);
        // Remembers the main nodes whose part holds something, which SetImprovement turns into
        // info.hand. Legs have already been passed over above, so they are not looked at for this.
        if (part)
            if (Hand* hand = part->object().getComponent<Hand>(); hand && hand->child)
                hands.push_back(main);
    }
    // This must come before the assign below, so that a refusal leaves the record's parts
    // untouched.
    if (legs.empty()) return false;

    improvementInfos.assign(static_cast<size_t>(count / 2), ImprovementInfo{});
    std::vector<bool> filled(improvementInfos.size(), false);
    // Mains and mirrors are sorted as separate entries. The stable sort keeps a main just before
    // its mirror when both stand at the same height, which the pairwise reading below relies on.
    std::stable_sort(legs.begin(), legs.end(),
                     [](eng::Node* a, eng::Node* b) { return a->position().y < b->position().y; });
    const int l = static_cast<int>(legs.size());
    // The position in the doubled list, halved, is the index in the record. With two legs (l = 4)
    // and three other parts, the legs fill entries 0 and 1, and the others, at m = 0, 2 and 4,
    // fill 2, 3 and 4.
    for (int j = 0; j + 1 < l; j += 2)
        filled[j / 2] = SetImprovement(*legs[j], *legs[j + 1], j, hands);
    for (int m = 0; m + 1 < static_cast<int>(others.size()); m += 2)
        filled[(l + m) / 2] = SetImprovement(*others[m], *others[m + 1], l + m, hands);

    // A part whose main node was inactive (mid-drag) has no placement to keep; an empty entry
    // would be saved as a nameless part, so the list closes up instead.
    std::vector<ImprovementInfo> kept;
    for (size_t k = 0; k < improvementInfos.size(); ++k)
        if (filled[k]) kept.push_back(std::move(improvementInfos[k]));
    improvementInfos = std::move(kept);
    return true;
}

bool Progress::SetImprovement(eng::Node& improvement, eng::Node& improvement2, int i,
                              const std::vector<eng::Node*>& hands) {
    if (!improvement.object().activeSelf()) return false;
    const size_t at = static_cast<size_t>(i / 2);
    if (at >= improvementInfos.size()) return false;
    const glm::vec3 p = improvement.localPosition();
    ImprovementInfo& info = improvementInfos[at];
    info.name = improvement.object().name();
    // x is stored with its sign turned, and ApplyImprovement turns it back: a main part at x =
    // -0.5 is kept as 0.5, and its mirror later goes to +0.5.
    info.posX = -p.x;
    info.posY = p.y;
    info.posZ = p.z;
    info.rotZ = improvement.localEulerAngles().z;
    info.copy = improvement2.object().activeSelf();
    // The cast cuts off the fraction: a scale of 1.25 gives 12.
    info.size = static_cast<int>(improvement.localScale().x * 10.0f);
    info.hand = std::find(hands.begin(), hands.end(), &improvement) != hands.end();
    return true;
}

void Progress::ApplyBodyShape(const std::vector<eng::Node*>& skeleton) {
    ApplyBodyShape(skeleton, bodyShape);
}

void Progress::ApplyBodyShape(const std::vector<eng::Node*>& skeleton,
                              const std::array<float, Engine::bonesInSkieleton>& shape) {
    const size_t n = std::min(skeleton.size(), shape.size());
    // The value goes to x and z while y is set to 1, so SetBodyShape needs only x to read it back.
    for (size_t i = 0; i < n; ++i)
        if (skeleton[i]) skeleton[i]->setLocalScale({shape[i], 1.0f, shape[i]});
}

eng::Node* Progress::ApplyFoodType(eng::Node& head) {
    return ApplyFoodType(head, foodType);
}

eng::Node* Progress::ApplyFoodType(eng::Node& head, int foodTypeValue) {
    const int type = foodTypeValue == 1 ? 1 : 0;
    if (type >= static_cast<int>(Info::get().body.mouth.size()) || !Info::get().body.mouth[type]) {
        spdlog::error("record: no mouth template for food type {}", type);
        return nullptr;
    }
    // A head without children carries the mouth itself.
    eng::Node* under = firstChild(head);
    if (!under) under = &head;
    return &eng::instantiate(*Info::get().body.mouth[type], under).node();
}

void Progress::ApplyImprovement(eng::Node& transform, eng::Node& parent,
                                const ImprovementInfo& info, float divider) {
    // Kept before any scale is changed: the mirror's scale is worked out from this one, not from
    // the main part's, whose z may be flipped by then.
    const glm::vec3 created = transform.localScale();
    transform.setParent(&parent, false);
    transform.object().setName(info.name);
    const bool editor = Scene::get().current == SceneName::CreatureEditor;
    float b = 1;
    if (editor) {
        transform.setLocalEulerAngles({0, 0, info.rotZ});
    } else {
        // A rotZ of 30 gives 300 here and 240 for the mirror below, the same distance either side
        // of 270.
        transform.setLocalEulerAngles({info.rotZ + 270.0f, 90.0f, -90.0f});
        transform.setLocalScale({created.x, created.y, -created.z});
        b = 0.5f;
    }
    // The depth is halved outside the editor before the division: with posX 2, posZ 1 and divider
    // 4, x is -0.5 and z is 0.125.
    transform.setLocalPosition(glm::vec3(-info.posX, info.posY, b * info.posZ) / divider);
    // The editor goes on even without a shown copy, because TakeImprovements expects a mirror
    // after each main part; line by line below, such a mirror is made and then switched off.
    if (!editor && !info.copy) return;

    eng::SceneObject& copy = eng::instantiate(transform.object(), &parent);
    eng::Node& mirror = copy.node();
    // Puts the mirror straight after its main part, keeping the order 2k, 2k + 1 that
    // TakeImprovements reads.
    mirror.setSiblingIndex(transform.siblingIndex() + 1);
    copy.setName(info.name);
    if (editor) {
        const glm::vec3 e = transform.localEulerAngles();
        mirror.setLocalEulerAngles({e.x, 0.0f, -e.z});
        mirror.setLocalScale({-created.x, created.y, created.z});
    } else {
        mirror.setLocalEulerAngles({270.0f - info.rotZ, 90.0f, -90.0f});
        mirror.setLocalScale({-created.x, created.y, -created.z});
    }
    mirror.setLocalPosition(glm::vec3(info.posX, info.posY, b * info.posZ) / divider);
    if (!info.copy) copy.setActive(false);
}

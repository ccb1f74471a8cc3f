// The body's animation (lift, legs, bites, visibility) and the switches that take the body out
// of physics and put it back.
#include <cmath>

#include "core/Engine.hpp"
#include "core/Info.hpp"
#include "play/creature/Ability.hpp"
#include "play/creature/Creature.hpp"

void Creature::LiftBody(float height, Ability* a) {
    startRoutine(Lifting(height, a));
}

eng::Routine Creature::Lifting(float height, Ability* a) {
    const unsigned id = ++animateHeightId;
    const float difference = height - animateHeight;
    const float duration = std::abs(difference) / static_cast<float>(Engine::liftSpeed);
    float remaining = duration;
    while (remaining > 0) {
        remaining -= world().time().deltaTime;
        animateHeight = height - difference * (remaining / duration);
        PutBodyAt(animateHeight);
        co_await Info::wait;
        // A newer lift took over: this one stops silently and its ability is not ended.
        if (animateHeightId != id) co_return;
    }
    animateHeight = height;
    PutBodyAt(animateHeight);
    if (a) a->End();
}

void Creature::PutBodyAt(float z) {
    if (!root) return;
    glm::vec3 p = root->localPosition();
    p.z = z;
    root->setLocalPosition(p);
    // The parts hang on the model beside the body rather than on it: without going along, a
    // flying body would leave its wings and legs on the ground.
    const float lift = z - Engine::beginningHeight;
    const float shift = lift - partsLift_;
    partsLift_ = lift;
    if (shift == 0 || !model) return;
    for (eng::Node* part : model->children()) {
        if (part == root.get()) continue;
        glm::vec3 q = part->localPosition();
        q.z += shift;
        part->setLocalPosition(q);
    }
}

void Creature::AssignLegsAnimation() {
    const int legs = static_cast<int>(legsAnimation.size());
    if (legs < 2 || !legsAnimation[0]) return;
    const eng::AnimationState* walk = legsAnimation[0]->state("walk");
    if (!walk) return;
    const float half = walk->length() * 0.5f;
    // Legs 1, 2, 5, 6, 9, 10, ...: the second leg of each pair and the first of the next pair
    // step together, half a cycle after the rest.
    int index = 1;
    for (int k = 0; k < legs / 2 && index < legs; ++k) {
        if (eng::Animation* a = legsAnimation[index].get())
            if (eng::AnimationState* s = a->state("walk")) s->setTime(half);
        index += (k % 2 == 0) ? 1 : 3;
    }
}

void Creature::StartLegsAnimation() {
    if (isPlayingLegsAnimation) return;
    isPlayingLegsAnimation = true;
    AssignLegsAnimation();
    for (auto& leg : legsAnimation)
        if (leg) leg->play();
}

void Creature::StopLegsAnimation() {
    if (!isPlayingLegsAnimation) return;
    isPlayingLegsAnimation = false;
    for (auto& leg : legsAnimation)
        if (leg) leg->stop();
}

void Creature::StartLegsAnimation(std::string_view name) {
    for (auto& leg : legsAnimation) {
        if (!leg) continue;
        if (leg->hasClip(name))
            leg->play(name);
        else
            leg->stop();
    }
    isPlayingLegsAnimation = false;
}

void Creature::ChangeLegsAnimationSpeed(float s) {
    StartLegsAnimation();
    for (auto& leg : legsAnimation)
        if (leg)
            if (eng::AnimationState* walk = leg->state("walk")) walk->setSpeed(s);
}

void Creature::OverwriteAnimation(eng::Animation* animation) {
    if (!animation) return;
    animation->stop();
    animation->play();
}

void Creature::HideBody() {
    SetVisibilityOfBody(false);
}

void Creature::ShowBody() {
    SetVisibilityOfBody(true);
    StartLegsAnimation();
}

void Creature::SetVisibilityOfBody(bool visible) {
    if (model) model->object().setActive(visible);
}

void Creature::BlockMovement() {
    rotationBlock = true;
    speedController = 0;
}

void Creature::UnblockMovement() {
    rotationBlock = false;
    speedController = 1;
}

void Creature::BlockRigidbody() {
    BlockMovement();
    if (rigidbody) rigidbody->setBodyType(eng::BodyType2D::Kinematic);
}

void Creature::UnblockRigidbody() {
    UnblockMovement();
    if (rigidbody) rigidbody->setBodyType(eng::BodyType2D::Dynamic);
}

void Creature::DisableRigidbody() {
    SetRigidbodyState(false, outOfPhysicsLayer);
}

void Creature::EnableRigidbody() {
    SetRigidbodyState(true, defaultLayer);
}

void Creature::SetRigidbodyState(bool enable, int layer) {
    if (body) body->setLayer(layer);
    EnableAllColliders(enable);
}

void Creature::EnableAllColliders(bool enable) {
    for (auto& c : allColliders)
        if (c) c->setEnabled(enable);
}

void Creature::RestoreDefaultLayer() {
    if (body) body->setLayer(defaultLayer);
}

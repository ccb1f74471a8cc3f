/*
 * Eating runs OnEnd, the empty hook that derived plants override, and then hands over the food.
 * Grow hides the plant and brings it back, and the collider's enabled flag is the state it shares
 * with IsEatable.
 */
#include "play/food/Plant.hpp"

#include "core/Engine.hpp"

Food Plant::Eat() {
    OnEnd();
    return food;
}

bool Plant::IsDangerous(Creature&) {
    return false;
}

bool Plant::IsEatable(Creature&) {
    return !collider || collider->enabled();
}

glm::vec2 Plant::GetPosition() {
    const glm::vec3 p = transform ? transform->position() : node().position();
    return {p.x, p.y};
}

float Plant::GetSize() {
    return 1.15f;
}

void Plant::OnEnd() {}

eng::Routine Plant::Grow() {
    if (collider) collider->setEnabled(false);
    if (transform) transform->setLocalScale(glm::vec3(0));
    co_await Engine::growingTime;
    float length = 0;
    const eng::AnimationState* grow = animation ? animation->state("grow") : nullptr;
    if (grow && animation->play()) {
        length = grow->length();
    } else if (transform) {
        // Nothing to grow it back: it reappears whole rather than staying invisible.
        transform->setLocalScale(glm::vec3(1));
    }
    // The collider stays off while the clip runs, so a half-grown plant cannot be eaten. With no
    // clip played the length is 0 and this adds no growing time.
    co_await eng::wait(length);
    if (collider) collider->setEnabled(true);
}

void Plant::awake() {
    if (!collider) collider = object().getComponent<eng::Collider2D>();
    if (!animation) animation = object().getComponent<eng::Animation>();
    if (!transform) transform = &node();
}

void Plant::visitRefs(eng::RefVisitor& v) {
    v(animation);
    v(collider);
    v(transform);
}

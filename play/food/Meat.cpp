#include "play/food/Meat.hpp"

#include "play/enemy/CreatureController.hpp"

Food Meat::Eat() {
    eaten_ = true;
    eng::destroy(object());
    return food;
}

bool Meat::IsDangerous(Creature&) {
    return false;
}

bool Meat::IsEatable(Creature&) {
    // Gone at the end of the frame; a second mouth in the same step gets nothing.
    return !eaten_;
}

glm::vec2 Meat::GetPosition() {
    const glm::vec3 p = node().position();
    return {p.x, p.y};
}

float Meat::GetSize() {
    return 0.75f;
}

void Meat::onDestroy() {
    CreatureController::WipeAggressorsInformation(*this);
}

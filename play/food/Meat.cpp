#include "play/food/Meat.hpp"

#include "play/enemy/CreatureController.hpp"

Food Meat::Eat() {
    eng::destroy(object());
    return food;
}

bool Meat::IsDangerous(Creature&) {
    return false;
}

bool Meat::IsEatable(Creature&) {
    return true;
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

/*
 * Ties a plant to one map cell and to its grower. Begin claims the cell and starts the growth;
 * OnEnd undoes the claim and ends the object.
 */
#include "play/food/Fruit.hpp"

#include "map/Map.hpp"

void Fruit::Begin(IFruitController& controller, glm::ivec2 at) {
    fruitController = &controller;
    auto* asComponent = dynamic_cast<eng::Component*>(&controller);
    controllerIsComponent_ = asComponent != nullptr;
    controllerComponent_ = asComponent;
    point = at;
    placed_ = true;
    Map::get().CreatePlant(point);
    node().setPosition({static_cast<float>(point.x), static_cast<float>(point.y), 0.0f});
    startRoutine(Grow());
}

Food Fruit::Eat() {
    if (eaten_) return food;
    return Plant::Eat();
}

bool Fruit::IsEatable(Creature& creature) {
    return !eaten_ && Plant::IsEatable(creature);
}

void Fruit::OnEnd() {
    eaten_ = true;
    if (collider) collider->setEnabled(false);
    // The cell is freed before the grower hears of it, since EatFruit may start a search for a
    // free cell.
    if (placed_) Map::get().DestroyPlant(point);
    if (fruitController && (!controllerIsComponent_ || controllerComponent_))
        fruitController->EatFruit();
    eng::destroy(object());
}

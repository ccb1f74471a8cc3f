#pragma once
#include <glm/vec2.hpp>

#include "play/food/IFruitController.hpp"
#include "play/food/Plant.hpp"

// A fruit or mushroom on a cell of its own: it appears hidden, grows, and once eaten frees its
// cell, tells its grower and is gone. It is eaten once only, however many mouths reach it in
// the same step.
class Fruit : public eng::ComponentOf<Fruit, Plant> {
public:
    IFruitController* fruitController = nullptr;
    glm::ivec2 point{0, 0};  // its cell's world position, twice the cell coordinates

    // Takes the cell at point and starts growing there.
    void Begin(IFruitController& fruitController, glm::ivec2 point);

    Food Eat() override;
    bool IsEatable(Creature& creature) override;
    void OnEnd() override;

private:
    // The grower as a component, when it is one, so a grower destroyed first is not called.
    eng::Ref<eng::Component> controllerComponent_;
    bool controllerIsComponent_ = false;
    bool placed_ = false;
    bool eaten_ = false;
};

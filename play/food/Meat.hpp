#pragma once
#include "engine/core/Core.hpp"
#include "play/food/IFood.hpp"

// A piece of meat scattered by a dying creature: food for every mouth that meets it.
class Meat : public eng::ComponentOf<Meat>, public IFood {
public:
    Food food;

    Food Eat() override;
    bool IsDangerous(Creature& creature) override;
    bool IsEatable(Creature& creature) override;
    glm::vec2 GetPosition() override;
    float GetSize() override;

    void onDestroy() override;

private:
    bool eaten_ = false;
};

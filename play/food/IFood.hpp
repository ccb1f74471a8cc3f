#pragma once
#include <glm/vec2.hpp>

#include "play/food/Food.hpp"

class Creature;

// Everything a creature can eat. It also tells an enemy whether the thing it meets is food to
// chase, a danger to flee, or neither.
class IFood {
public:
    virtual ~IFood() = default;
    virtual Food Eat() = 0;
    virtual bool IsDangerous(Creature& creature) = 0;
    virtual bool IsEatable(Creature& creature) = 0;
    virtual glm::vec2 GetPosition() = 0;
    // Units of food: the eater gains 5 health and 0.05 growth per unit.
    virtual float GetSize() = 0;
};

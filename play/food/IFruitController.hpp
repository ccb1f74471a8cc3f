#pragma once

// A grower of fruits or mushrooms, told when one of the things it grew has been eaten.
class IFruitController {
public:
    virtual ~IFruitController() = default;
    virtual void EatFruit() = 0;
};

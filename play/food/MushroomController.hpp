#pragma once
#include <vector>

#include "engine/core/Core.hpp"
#include "play/food/IFruitController.hpp"

// The mushroom grower of a stage: while fewer than 50 mushrooms are in play it puts one on a
// random free cell every 0.65 seconds since the scene loaded. The stage setup hands it the
// land's mushroom templates through the static list.
class MushroomController : public eng::ComponentOf<MushroomController>, public IFruitController {
public:
    int amountOfMushrooms = 0;
    float newCreation = 0;

    static constexpr int maxAmountOfMushrooms = 50;
    static constexpr float timeBetweenMushroomCreation = 0.65f;
    // Above this random value the second, rarer template is taken.
    static constexpr float rareMushroomThreshold = 0.7f;

    // Puts one mushroom on a free cell; nothing (and no count) when no cell is free.
    void CreateMushroom();
    void EatFruit() override;

    void update() override;
};

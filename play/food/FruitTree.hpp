#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/Core.hpp"
#include "play/food/IFruitController.hpp"

// A fruit tree keeps up to two fruits on free cells near itself: one is set at once, one more
// after every growing time while fewer than two have grown, and an eaten one is replaced at once.
class FruitTree : public eng::ComponentOf<FruitTree>, public IFruitController {
public:
    uint8_t amountOfFruits = 0;        // fruits grown
    eng::Ref<eng::SceneObject> fruit;  // template carrying a Fruit
    bool isGrowingFruits = false;
    glm::vec3 position{0, 0, 0};

    static constexpr int maxAmountOfFruits = 2;

    eng::Routine GrowFruit();
    // Sets a new fruit near the tree; false (and nothing set) when no cell around is free.
    bool CreateFruit();
    void EatFruit() override;

    void start() override;
    void visitRefs(eng::RefVisitor& v) override { v(fruit); }
};

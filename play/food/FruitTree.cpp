/*
 * Runs a single growing routine that fills the tree up to its limit and then ends; EatFruit
 * restarts it when it is no longer running.
 */
#include "play/food/FruitTree.hpp"

#include "core/Engine.hpp"
#include "core/Main.hpp"
#include "map/Map.hpp"
#include "play/food/Fruit.hpp"

void FruitTree::start() {
    position = node().position();
    startRoutine(GrowFruit());
}

eng::Routine FruitTree::GrowFruit() {
    isGrowingFruits = true;
    do {
        // A fruit that found no cell is not counted: the next round tries again.
        const bool created = CreateFruit();
        // The wait comes before the count, so a fruit counts only after its growing time.
        co_await Engine::growingTime;
        if (created) ++amountOfFruits;
    } while (amountOfFruits < maxAmountOfFruits);
    isGrowingFruits = false;
}

bool FruitTree::CreateFruit() {
    if (!fruit) return false;
    const glm::vec3 target = position + Main::RandomVector3(world().random(), 2);
    const glm::ivec2 point = Map::get().FindNearlestEmptyPoint(target, GridType::Soil);
    // The search can return a cell that is still taken, so it is checked again.
    if (!Map::get().IsEmpty(glm::vec3(point.x, point.y, 0), GridType::Soil)) return false;
    eng::SceneObject& made = eng::instantiate(*fruit);
    if (Fruit* f = made.getComponent<Fruit>()) {
        f->Begin(*this, point);
        return true;
    }
    eng::destroy(made);
    return false;
}

void FruitTree::EatFruit() {
    // Counted down once per fruit; never below none.
    if (amountOfFruits > 0) --amountOfFruits;
    // A running routine sees the lowered count in its own loop condition.
    if (!isGrowingFruits) startRoutine(GrowFruit());
}

/*
 * Tops up a stage's mushrooms on soil cells. Every update compares the count and the level clock,
 * and a due attempt picks a template and a random cell, then hands the new fruit this grower and
 * its place. EatFruit lowers the count, which lets update grow a replacement.
 */
#include "play/food/MushroomController.hpp"
#include "core/Templates.hpp"

#include "core/Engine.hpp"
#include "map/Map.hpp"
#include "play/food/Fruit.hpp"

void MushroomController::update() {
    if (amountOfMushrooms < maxAmountOfMushrooms &&
        world().time().timeSinceLevelLoad >= newCreation)
        CreateMushroom();
}

void MushroomController::CreateMushroom() {
    const float now = static_cast<float>(world().time().timeSinceLevelLoad);
    // Set before the early returns, so a failed attempt waits another 0.65 seconds instead of
    // repeating every frame.
    newCreation = now + timeBetweenMushroomCreation;
    if (amountOfMushrooms >= maxAmountOfMushrooms) return;
    const bool rare = world().random().value() > rareMushroomThreshold;
    const int x = world().random().range(0, Map::get().width);
    const int y = world().random().range(0, Map::get().height);
    const auto& mushrooms = Templates::get().mushrooms;
    const size_t pick = rare && mushrooms.size() > 1 ? 1 : 0;
    const eng::SceneObject* tmpl = pick < mushrooms.size() ? mushrooms[pick].get() : nullptr;
    if (!tmpl) return;
    const glm::ivec2 point = Map::get().FindNearlestEmptyPoint(
        glm::vec3(x * Engine::fieldSize, y * Engine::fieldSize, 0), GridType::Soil);
    // The search can end on a taken cell, and then nothing is made or counted.
    if (!Map::get().IsEmpty(glm::vec3(point.x, point.y, 0), GridType::Soil)) return;
    eng::SceneObject& made = eng::instantiate(*tmpl);
    Fruit* fruit = made.getComponent<Fruit>();
    if (!fruit) {
        eng::destroy(made);
        return;
    }
    fruit->Begin(*this, point);
    ++amountOfMushrooms;
}

void MushroomController::EatFruit() {
    if (amountOfMushrooms > 0) --amountOfMushrooms;
}

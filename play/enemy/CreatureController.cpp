#include "play/enemy/CreatureController.hpp"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>
#include <exception>
#include <glm/geometric.hpp>

#include "core/Info.hpp"
#include "core/Library.hpp"
#include "core/Main.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics2d/CircleCollider2D.hpp"
#include "map/Map.hpp"
#include "play/creature/Player.hpp"
#include "play/enemy/Enemy.hpp"
#include "play/food/Meat.hpp"

namespace {

// Without an area (broken scene data) enemies still come, this far out, but nothing leaves.
constexpr float fallbackAreaRadius = 40.0f;

template <class F>
void ForEachChaser(IFood& target, F&& f) {
    // A copy: running away or forgetting never changes the list, but a handler may destroy.
    const std::vector<eng::Ref<Enemy>> chasers = CreatureController::Shared::get().meatEaters;
    for (const eng::Ref<Enemy>& ref : chasers) {
        Enemy* enemy = ref.get();
        if (enemy && enemy->target == &target) f(*enemy);
    }
}

}  // namespace

void CreatureController::start() {
    Library::get().creatureController = this;
    if (!transform) transform = &node();
    if (auto* area = object().getComponent<eng::CircleCollider2D>()) {
        const glm::vec3 s = node().lossyScale();
        radius_ = area->radius() * std::max(std::abs(s.x), std::abs(s.y));
    } else {
        spdlog::error("enemy population: no area around the player; enemies are never removed");
        radius_ = fallbackAreaRadius;
    }
    Shared::get().distance = static_cast<int>(radius_ - 10);
    // Around the player from the first frame on, before its first move brings the area along.
    if (Player* player = Library::get().player.get()) SetPosition(player->GetPosition());
    Shared::get().meatEaters.clear();
    Shared::get().plantEaters.clear();
}

void CreatureController::onDestroy() {
    Shared::get().meatEaters.clear();
    Shared::get().plantEaters.clear();
    if (Library::get().creatureController.get() == this) Library::get().creatureController.reset();
}

void CreatureController::SetPosition(glm::vec3 position) {
    if (eng::Node* n = transform ? transform.get() : &node()) n->setPosition(position);
}

std::vector<eng::Ref<Enemy>>& CreatureController::GetCreatureList(const Enemy& enemy) {
    return enemy.meatEater ? Shared::get().meatEaters : Shared::get().plantEaters;
}

// --- creation

void CreatureController::update() {
    // Enemies that went without a word (destroyed by something else) and enemies that got out
    // while out of physics (a flight or a dig reports no exit when it ends outside) are settled
    // here, so the count always equals the living enemies.
    std::vector<Enemy*> out;
    for (auto* list : {&Shared::get().meatEaters, &Shared::get().plantEaters}) {
        const size_t before = list->size();
        std::erase_if(*list, [](const eng::Ref<Enemy>& r) { return !r; });
        amountOfEnemies = std::max(0, amountOfEnemies - static_cast<int>(before - list->size()));
        for (const eng::Ref<Enemy>& r : *list)
            if (!InsideArea(r->GetPosition())) out.push_back(r.get());
    }
    for (Enemy* e : out)
        DestroyCreature(*e);
    if (amountOfEnemies < maxAmountOfEnemies &&
        world().time().timeSinceLevelLoad >= static_cast<double>(newCreation))
        CreateEnemy();
}

bool CreatureController::CreateEnemy() {
    Player* player = Library::get().player.get();
    if (!player) return false;
    const glm::vec3 centre = player->GetPosition();
    bool found = false;
    glm::vec3 spot{};
    for (int i = 0; i < spotTries && !found; ++i) {
        spot = centre + Main::RandomNormalizedVector3(world().random()) *
                            static_cast<float>(Shared::get().distance);
        found = Map::get().IsEmpty(spot, GridType::Terrain);
    }
    if (!found) return false;

    eng::SceneObject* t = nullptr;
    if (world().random().value() < 0.25f) {
        const size_t k =
            Shared::get().probabilityOfWeakPlantEater < world().random().value() ? 1 : 0;
        if (!plantEnemies.empty()) t = plantEnemies[std::min(k, plantEnemies.size() - 1)].get();
    } else {
        const float v = world().random().value();
        const int k = static_cast<int>(v * v * v * 3 + dangerousEnemiesProbability);
        if (!meatEnemies.empty())
            t = meatEnemies[static_cast<size_t>(
                                std::clamp(k, 0, static_cast<int>(meatEnemies.size()) - 1))]
                    .get();
    }
    if (!t) {
        if (!templateMissingTold_)
            spdlog::error("enemy population: the stage has no template for the enemy drawn");
        templateMissingTold_ = true;
        return false;
    }
    eng::SceneObject& made = world().instantiate(*t);
    Enemy* enemy = made.getComponent<Enemy>();
    if (!enemy) {
        if (!templateMissingTold_)
            spdlog::error("enemy population: template '{}' has no Enemy; destroyed", t->name());
        templateMissingTold_ = true;
        world().destroy(made);
        return false;
    }
    enemy->Begin(spot);
    GetCreatureList(*enemy).emplace_back(enemy);
    amountOfEnemies += 1;
    newCreation = static_cast<float>(world().time().timeSinceLevelLoad) + timeBetweenEnemyCreation +
                  static_cast<float>(amountOfEnemies) * additionalTimeBetweenEnemyCreation;
    return true;
}

// --- removal

bool CreatureController::InsideArea(glm::vec3 position) const {
    const glm::vec3 c = transform ? transform->position() : node().position();
    return glm::distance(glm::vec2(position), glm::vec2(c)) <= radius_;
}

void CreatureController::onTriggerExit2D(eng::Collider2D& other) {
    try {
        Remove(other);
    } catch (const std::exception&) {
        const glm::vec3 p = other.node().position();
        Main::Print(other.object().name(), "(" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                                               ", " + std::to_string(p.z) + ")");
    }
}

void CreatureController::Remove(eng::Collider2D& other) {
    if (Creature* creature = Info::GetCreatureFromMeat(other)) {
        auto* enemy = dynamic_cast<Enemy*>(creature);
        if (!enemy) return;  // the player, or a creature not made here
        // A body that only left the physics (a jump, a flight, a change of layer) is still
        // in the area; a dead one or one really out goes.
        if (enemy->death || !enemy->body || other.object().isDestroyed() ||
            !InsideArea(other.node().position()))
            DestroyCreature(*enemy);
        return;
    }
    // Only meat pieces are thrown about; anything else that leaves the area (a plant the area
    // passed, an enemy's sensor) stays where it is.
    if (other.object().getComponent<Meat>() && !InsideArea(other.node().position()))
        world().destroy(other.object());
}

void CreatureController::DestroyCreature(Enemy& enemy) {
    std::vector<eng::Ref<Enemy>>& list = GetCreatureList(enemy);
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const eng::Ref<Enemy>& r) { return r.get() == &enemy; });
    if (it == list.end()) return;
    list.erase(it);
    amountOfEnemies = std::max(0, amountOfEnemies - 1);
    world().destroy(enemy.object());
}

// --- telling the chasers

void CreatureController::SendInformationToAggressors(IFood& target) {
    ForEachChaser(target, [&](Enemy& enemy) {
        if (target.IsEatable(enemy)) return;
        enemy.EndEat();
        if (target.IsDangerous(enemy)) enemy.RunAway(target);
    });
}

void CreatureController::WipeAggressorsInformation(IFood& target) {
    ForEachChaser(target, [](Enemy& enemy) { enemy.EndEat(); });
}

/*
 * Turns the two enemy tables into object templates kept by a world, and later dresses the
 * creatures copied from them. A template holds behaviour, sensor and an EnemyLook, whose table and
 * index lead back to the entry when dressEnemy runs on an instance. Table order carries through:
 * position i in a table, in the template name and in the returned list are the same enemy.
 */
#include "content/enemies/EnemyRoster.hpp"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <string>

#include "content/creature/CreatureTemplates.hpp"
#include "content/enemies/DangerMarker.hpp"
#include "content/physics/LayerTable.hpp"
#include "engine/core/World.hpp"
#include "engine/physics2d/CircleCollider2D.hpp"
#include "play/enemy/Enemy.hpp"
#include "play/enemy/Sensor.hpp"

namespace content {

namespace {

std::string rosterName(bool meat, int i) {
    return std::string(meat ? "Enemy/Meat/" : "Enemy/Plant/") + std::to_string(i);
}

// The creature layout runs before the sensor is made, because the sensor hangs on enemy.transform.
eng::SceneObject& makeEnemyTemplate(eng::World& world, const CreatureContent& content,
                                    const EnemyEntry& e, bool meat, int i,
                                    const std::shared_ptr<EnemyRosterCache>& cache) {
    const std::string name = rosterName(meat, i);
    eng::SceneObject& t = world.createTemplate(name);
    world.registerTemplate(name, t);
    auto& enemy = t.addComponent<Enemy>();
    layOutCreature(t, enemy, content.skinMaterial);
    enemy.speed = e.speed;
    enemy.meatEater = e.foodType == 0;

    // The sensor rides on the physics node, so it turns and grows with the body.
    if (eng::Node* physics = enemy.transform.get()) {
        eng::SceneObject& sensor = physics->object().createChild("Sensor");
        sensor.setLayer(layers::sensor);
        auto& trigger = sensor.addComponent<eng::CircleCollider2D>();
        trigger.setRadius(e.sensorRadius);
        trigger.setIsTrigger(true);
        sensor.addComponent<Sensor>().enemy = &enemy;
    }

    auto& look = t.addComponent<EnemyLook>();
    look.meatEater = meat;
    look.index = i;
    look.sensorRadius = e.sensorRadius;
    look.cache = cache;
    t.addComponent<DangerMarker>();
    return t;
}

}  // namespace

// An ability gets the higher of the entry's level and the stage's, then is held within 0 and
// amountOfAbilityLevels. An entry level of 1 stays 1 at stage level 0.
CreatureLoader::Record enemyRecord(const EnemyEntry& e, int abilityLevel) {
    CreatureLoader::Record r;
    r.bodyShape = e.bodyShape;
    r.foodType = e.foodType;
    r.improvementInfos = e.parts;
    for (const Progress::Ability& a : e.abilities)
        r.abilities.emplace_back(
            a.name, std::clamp(std::max(a.level, abilityLevel), 0, Engine::amountOfAbilityLevels));
    r.passiveAbility = Progress::Ability(e.passive, 0);
    return r;
}

EnemyRoster enemyRoster(eng::World& world) {
    EnemyRoster roster;
    const std::vector<EnemyEntry>& meat = meatEnemyTable();
    const std::vector<EnemyEntry>& plant = plantEnemyTable();
    // Meat template 0 stands for the whole set, since both lists are built in one go.
    if (world.findTemplate(rosterName(true, 0))) {
        for (int i = 0; i < static_cast<int>(meat.size()); ++i)
            roster.meat.emplace_back(world.findTemplate(rosterName(true, i)));
        for (int i = 0; i < static_cast<int>(plant.size()); ++i)
            roster.plant.emplace_back(world.findTemplate(rosterName(false, i)));
        return roster;
    }
    const CreatureContent content = creatureContent(world);
    // No enemy template has been registered at this point, so a later call tries to build again.
    if (!content.creature) {
        spdlog::error("enemies: no creature template to copy; no enemies");
        return roster;
    }
    // All templates of this build share one cache, with a skin slot per table entry, so look.index
    // must stay within the sizes set here.
    auto cache = std::make_shared<EnemyRosterCache>();
    cache->meatSkins.resize(meat.size());
    cache->plantSkins.resize(plant.size());
    for (int i = 0; i < static_cast<int>(meat.size()); ++i)
        roster.meat.emplace_back(&makeEnemyTemplate(world, content, meat[i], true, i, cache));
    for (int i = 0; i < static_cast<int>(plant.size()); ++i)
        roster.plant.emplace_back(&makeEnemyTemplate(world, content, plant[i], false, i, cache));
    return roster;
}

bool dressEnemy(Creature& creature) {
    auto* look = creature.object().getComponent<EnemyLook>();
    if (!look) {
        spdlog::warn("enemy '{}' is not from the roster; left undressed", creature.object().name());
        return false;
    }
    return look->Dress(creature);
}

}  // namespace content

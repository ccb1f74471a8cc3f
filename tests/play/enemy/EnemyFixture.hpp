/*
 * Builds the world that the enemy tests share: enemies with sensors, a player, food, walls and a
 * population controller with its trigger area. The constructor fills the shared registries that
 * enemy code reads, and the destructor resets the session, so tests do not pass state to each
 * other. The helpers only assemble objects; the caller runs the frames in which they come to life,
 * and calls Begin itself where a test needs it.
 */
#pragma once
#include <memory>
#include <string>

#include "core/General.hpp"
#include "core/Library.hpp"
#include "core/SceneReset.hpp"
#include "core/Templates.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "map/Map.hpp"
#include "play/creature/Player.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/enemy/Enemy.hpp"
#include "play/enemy/Sensor.hpp"
#include "play/food/Meat.hpp"
#include "play/food/Plant.hpp"
#include "play/stage/Controller.hpp"
#include "tests/play/CreatureFixture.hpp"
#include "tests/support/Session.hpp"

// Creatures laid out as the creature template is, with an Enemy on their root and a sensor
// beside their body; the population with its area, and the health bar template.
class EnemyTest : public CreatureTest {
protected:
    static constexpr float areaRadius = 30;  // enemies appear 20 units out

    EnemyTest() {
        Info::get().emptyTransform = &world().create("Empty").node();
        eng::SceneObject& bar = world().createTemplate("HealthBar");
        eng::SceneObject& fill = bar.createChild("Fill");
        // The fill starts at full width, the size from which an enemy's bar is shortened as health
        // drops.
        fill.addComponent<eng::SpriteRenderer>().size = {Enemy::healthBarWidth, 0.3f};
        Templates::get().healthBar = &bar;
        // A cell covers 2 units, as the plant tests show with {4, 6} landing in cell (2, 3). The
        // map therefore spans 200 units, and a player at {100, 100} stands in its middle.
        Map::get().Create(100, 100);
    }
    // Runs before CreatureTest's destructor, so the session is reset while the base part of the
    // fixture still stands.
    ~EnemyTest() override { hatchling::test::resetSession(); }

    Enemy& makeEnemy(bool meat, int startSize = 0, glm::vec2 at = {0, 0}) {
        Enemy& e = makeCreature<Enemy>(startSize, at);
        e.meatEater = meat;
        // As in the game: the shell and the sensor are on layers the obstacle ray ignores.
        e.transform->object().setLayer(17);
        // The sensor hangs under the enemy's transform, so it moves with it and
        // getComponentInChildren finds it. As a trigger it reports overlaps without pushing
        // anything.
        eng::SceneObject& s = world().create("Sensor", e.transform.get());
        s.setLayer(12);
        s.addComponent<eng::CircleCollider2D>().setRadius(5);
        s.getComponent<eng::CircleCollider2D>()->setIsTrigger(true);
        s.addComponent<Sensor>().enemy = &e;
        return e;
    }

    // An enemy template like the roster's: made live, copied, and the live one removed.
    eng::SceneObject& enemyTemplate(const std::string& name, bool meat, int startSize = 0) {
        Enemy& live = makeEnemy(meat, startSize);
        // The name is carried over to the enemies made from the template; the test of the odds
        // counts them by it.
        eng::SceneObject& t = world().copyAsTemplate(live.object(), name);
        // Removed at once rather than at the end of a frame, so the model never acts beside the
        // enemies copied from it.
        world().destroyImmediate(live.object());
        return t;
    }

    Player& makePlayer(bool meat, int startSize, glm::vec2 at = {0, 0}) {
        Player& p = makeCreature<Player>(startSize, at);
        p.meatEater = meat;
        // The player is found through Library, so a population needs this call before its first
        // frame.
        Library::get().player = &p;
        return p;
    }

    CreatureController& makePopulation(int meatTemplates = 4, int plantTemplates = 2) {
        std::vector<eng::Ref<eng::SceneObject>> meat, plant;
        // Meat eaters get start sizes from -1 up, by default -1, 0, 1 and 2; plant eaters get 0
        // and 1. With counts of 0 the lists stay empty and no enemy is created.
        for (int i = 0; i < meatTemplates; ++i)
            meat.push_back(&enemyTemplate("meat" + std::to_string(i), true, i - 1));
        for (int i = 0; i < plantTemplates; ++i)
            plant.push_back(&enemyTemplate("plant" + std::to_string(i), false, i));
        eng::SceneObject& o = world().create("CreatureController");
        o.setLayer(12);
        auto& rb = o.addComponent<eng::Rigidbody2D>();
        // Kinematic, so neither gravity nor collisions move the area.
        rb.setBodyType(eng::BodyType2D::Kinematic);
        auto& area = o.addComponent<eng::CircleCollider2D>();
        area.setRadius(areaRadius);
        area.setIsTrigger(true);
        auto& c = o.addComponent<CreatureController>();
        c.meatEnemies = meat;
        c.plantEnemies = plant;
        return c;
    }

    Meat& makeMeat(glm::vec2 at) {
        eng::SceneObject& o = world().create("Meat");
        o.setLayer(Layer::SceneObject::meat);
        o.node().setPosition({at.x, at.y, 0});
        auto& rb = o.addComponent<eng::Rigidbody2D>();
        // Without gravity the piece stays where it was put, and the body still lets a test throw
        // it out of the area.
        rb.setGravityScale(0);
        o.addComponent<eng::CircleCollider2D>().setRadius(0.3f);
        o.getComponent<eng::CircleCollider2D>()->setIsTrigger(true);
        return o.addComponent<Meat>();
    }

    Plant& makePlant(glm::vec2 at) {
        eng::SceneObject& o = world().create("Plant");
        o.setLayer(Layer::SceneObject::plant);
        o.node().setPosition({at.x, at.y, 0});
        auto& collider = o.addComponent<eng::CircleCollider2D>();
        collider.setIsTrigger(true);
        auto& p = o.addComponent<Plant>();
        // The collider is wired by hand, and tests pass this field straight to Sensor::React.
        p.collider = &collider;
        return p;
    }

    // A solid box on the walls' layer.
    eng::SceneObject& wall(glm::vec2 at, glm::vec2 size) {
        eng::SceneObject& w = world().create("Wall");
        w.node().setPosition({at.x, at.y, 0});
        w.addComponent<eng::BoxCollider2D>().setSize(size);
        return w;
    }

    // Counts list entries without checking that they still point at an enemy, so a dead entry left
    // behind shows up as a difference from amountOfEnemies.
    int living() const {
        return static_cast<int>(CreatureController::Shared::get().meatEaters.size() +
                                CreatureController::Shared::get().plantEaters.size());
    }
};

/*
 * Tests how the population controller creates enemies around the player, paces and limits them,
 * removes them when they die or leave its area, and passes news to those that chase food. Two
 * shared lists, meatEaters and plantEaters, hold the living enemies, and amountOfEnemies must
 * agree with them after each way an enemy can go. Most tests run frames and let the controller
 * work; others call its methods directly or fill the lists by hand to set up one exact case. Where
 * a new enemy may appear in the meantime, the count is compared with the lists rather than with a
 * fixed number.
 */
#include <glm/geometric.hpp>
#include <map>

#include "engine/core/Random.hpp"
#include "tests/play/enemy/EnemyFixture.hpp"

namespace {

// The clock that newCreation is measured against, so newCreation minus this is the wait until the
// next creation.
double now(eng::World& w) {
    return w.time().timeSinceLevelLoad;
}

}  // namespace

TEST_F(EnemyTest, CreationIsPacedAndStopsAtEleven) {
    // Seeded: unseeded, a rare draw of spots made the run fail now and then.
    world().random().seed(3);
    // The map's middle, so spots up to 20 units away in any direction are still on the map.
    makePlayer(false, 0, {100, 100});
    CreatureController& population = makePopulation();
    for (auto* list : {&population.meatEnemies, &population.plantEnemies})
        for (auto& t : *list)
            t->getComponent<Enemy>()->speed = 0;  // they stay where they appear
    frames(1);
    ASSERT_EQ(population.amountOfEnemies, 1);
    EXPECT_EQ(CreatureController::Shared::get().distance, 20);
    // The wait grows with the population: 0.305 seconds after the first enemy, 0.445 after the
    // fifth.
    EXPECT_NEAR(population.newCreation - now(world()), 0.305, 1e-3);

    while (population.amountOfEnemies < 5)
        frames(1);
    EXPECT_NEAR(population.newCreation - now(world()), 0.445, 1e-3);
    // Spots lie from 0.71 to 1 times the distance from the player.
    for (auto* list : {&CreatureController::Shared::get().meatEaters,
                       &CreatureController::Shared::get().plantEaters})
        for (auto& e : *list) {
            // With a distance of 20 the spots lie between about 14.1 and 20 units from the player.
            // This can be measured only because the enemies have speed 0 and have not left their
            // spots.
            const float d = glm::distance(glm::vec2(e->GetPosition()), glm::vec2(100, 100));
            EXPECT_GE(d, 0.707f * 20 - 0.01f);
            EXPECT_LE(d, 20.01f);
        }

    // At 30 frames a second this is about 6.7 seconds, more than the remaining six enemies need,
    // so the count has stopped at 11 and is not merely on its way up.
    frames(200);
    EXPECT_EQ(population.amountOfEnemies, 11);
    EXPECT_EQ(living(), 11);
    // A point in time, not a length: a later value at the end proves that another creation took
    // place.
    const float lastInterval = population.newCreation;

    // One goes; the next comes once the interval set at the last creation has passed.
    Enemy* gone = CreatureController::Shared::get().meatEaters.empty()
                      ? CreatureController::Shared::get().plantEaters[0].get()
                      : CreatureController::Shared::get().meatEaters[0].get();
    population.DestroyCreature(*gone);
    EXPECT_EQ(population.amountOfEnemies, 10);
    frames(1);
    EXPECT_EQ(population.amountOfEnemies, 11);
    EXPECT_GT(population.newCreation, lastInterval);
}

TEST_F(EnemyTest, NoFreeSpotMakesNoEnemyAndTheNextFrameTriesAgain) {
    makePlayer(false, 0, {100, 100});
    CreatureController& population = makePopulation();
    // Terrain on every cell leaves no free spot anywhere.
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y)
            Map::get().Set(x, y, static_cast<uint8_t>(GridType::Terrain));
    frames(3);
    EXPECT_EQ(population.amountOfEnemies, 0);
    // A failed attempt sets no wait. If it did, the single frame after the map is cleared might be
    // too early for a new try.
    EXPECT_EQ(population.newCreation, 0);
    // Creating the map again drops the terrain, so spots are free once more.
    Map::get().Create(100, 100);
    frames(1);
    EXPECT_EQ(population.amountOfEnemies, 1);
}

TEST_F(EnemyTest, KindsComeWithTheirOdds) {
    // A fixed seed makes the 4000 draws the same in each run, so the tolerances below cannot fail
    // by chance now and then.
    world().random().seed(11);
    makePlayer(false, 0, {100, 100});
    CreatureController& population = makePopulation();
    CreatureController::Shared::get().probabilityOfWeakPlantEater = 0.75f;
    frames(1);
    std::map<std::string, int> made;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        // Called directly, past the pacing of the frames. Each counted enemy is removed again,
        // which keeps the population small through all the draws.
        ASSERT_TRUE(population.CreateEnemy());
        auto& list = CreatureController::Shared::get().plantEaters.empty()
                         ? CreatureController::Shared::get().meatEaters
                         : CreatureController::Shared::get().plantEaters;
        Enemy& e = *list.back();
        ++made[e.object().name()];
        population.DestroyCreature(e);
    }
    const int plants = made["plant0"] + made["plant1"];
    // About 1000 of the 4000 should be plant eaters, and the tolerance allows 100 either way. The
    // share of plant0 is then taken among plant eaters only, where the 0.75 set above applies.
    EXPECT_NEAR(plants / double(n), 0.25, 0.025);
    EXPECT_NEAR(made["plant0"] / double(plants), 0.75, 0.05);
    const int meats = n - plants;
    // Shares among meat eaters only, adding up to 1, from the smallest template to the largest: of
    // 3000 meat eaters about 1593 should be meat0.
    const double expected[] = {0.531, 0.254, 0.150, 0.065};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(made["meat" + std::to_string(k)] / double(meats), expected[k], 0.03) << k;
}

TEST_F(EnemyTest, AnEnemyLeavingTheAreaIsRemovedOnce) {
    makePlayer(false, 0, {100, 100});
    CreatureController& population = makePopulation();
    frames(1);
    ASSERT_EQ(population.amountOfEnemies, 1);
    Enemy* e = CreatureController::Shared::get().meatEaters.empty()
                   ? CreatureController::Shared::get().plantEaters[0].get()
                   : CreatureController::Shared::get().meatEaters[0].get();
    e->speed = 0;
    // The area has to meet the body before it can notice it leaving.
    frames(2);
    // 60 units from the player, twice the area's radius of 30.
    e->rigidbody->setPosition({100, 160});
    frames(2);
    // A replacement may have been created by now, so the count is held against the lists instead
    // of 0.
    EXPECT_EQ(population.amountOfEnemies, living());
    EXPECT_EQ(CreatureController::Shared::get().meatEaters.size() +
                  CreatureController::Shared::get().plantEaters.size(),
              static_cast<size_t>(population.amountOfEnemies));
    for (auto* list : {&CreatureController::Shared::get().meatEaters,
                       &CreatureController::Shared::get().plantEaters})
        for (auto& other : *list)
            EXPECT_NE(other.get(), e);
}

TEST_F(EnemyTest, ADeadEnemyIsRemovedOnceWhateverTellsOfIt) {
    makePlayer(false, 0, {100, 100});
    CreatureController& population = makePopulation();
    for (auto* list : {&population.meatEnemies, &population.plantEnemies})
        for (auto& t : *list)
            t->getComponent<Enemy>()->speed = 0;
    while (population.amountOfEnemies < 2)
        frames(1);
    frames(1);  // the area has met both bodies
    const int before = population.amountOfEnemies;
    auto& list = CreatureController::Shared::get().meatEaters.empty()
                     ? CreatureController::Shared::get().plantEaters
                     : CreatureController::Shared::get().meatEaters;
    // A Ref turns false once its object is destroyed, so it can still be asked after the enemy is
    // gone, where a plain pointer could not.
    eng::Ref<Enemy> dead = list[0];
    dead->SetHealth(-1000);  // dies: removed at once, and its body's exit follows
    EXPECT_EQ(population.amountOfEnemies, before - 1);
    // The enemy has already left the lists, so a second removal must not lower the count again.
    population.DestroyCreature(*dead);  // and once more by hand
    EXPECT_EQ(population.amountOfEnemies, before - 1);
    frames(1);
    EXPECT_FALSE(dead);
    EXPECT_EQ(population.amountOfEnemies, living());
    // Not an exact number: the frame may also have created a new enemy in the freed place.
    EXPECT_GE(population.amountOfEnemies, before - 1);
}

TEST_F(EnemyTest, TheAreaDestroysMeatThrownOutAndNothingElse) {
    Player& player = makePlayer(false, 0, {100, 100});
    // With no templates nothing new is created, so the count can change only through a removal.
    CreatureController& population = makePopulation(0, 0);
    Enemy& enemy = makeEnemy(true, 0, {110, 100});
    population.meatEnemies.clear();
    frames(1);
    // The enemy was not made by the controller, so it is entered in the list and the count by
    // hand. Otherwise a wrong removal would not show in the count.
    CreatureController::Shared::get().meatEaters.emplace_back(&enemy);
    population.amountOfEnemies = 1;
    Meat& meat = makeMeat({105, 100});
    eng::Ref<eng::SceneObject> meatObject = &meat.object();
    frames(2);

    // Its sensor, its shell and its body while still inside (a change of layer) stay.
    for (eng::Collider2D* c : enemy.object().getComponentsInChildren<eng::Collider2D>())
        population.onTriggerExit2D(*c);
    // The player's body belongs to no list, and reporting its exit must change nothing either.
    population.onTriggerExit2D(*player.body->getComponent<eng::Collider2D>());
    frames(1);
    EXPECT_EQ(population.amountOfEnemies, 1);
    EXPECT_TRUE(enemy.object().activeInHierarchy());
    EXPECT_TRUE(meatObject);

    // 40 units from the player, beyond the radius of 30. This time the exit comes from physics
    // during the frames, not from a direct call.
    meat.object().getComponent<eng::Rigidbody2D>()->setPosition({100, 140});
    frames(2);
    EXPECT_FALSE(meatObject);
    EXPECT_EQ(population.amountOfEnemies, 1);
}

TEST_F(EnemyTest, ChasersHearWhenTheirPreyGrows) {
    // The prey grows from level 1 to 2 in each row, and the chaser's level decides the outcome:
    // above 2 it goes on, at 2 it stops, and below 2 it flees only if the prey eats meat.
    const struct {
        int chaser;
        bool preyEatsMeat;
        bool chasing, flees;
    } cases[] = {
        {2, true, false, false},   // now as big: no more food, and no danger either
        {3, true, true, false},    // still bigger: goes on
        {1, true, false, true},    // smaller than a meat eater: runs
        {1, false, false, false},  // smaller than a plant eater: only stops
    };
    for (const auto& k : cases) {
        Enemy& prey = makeEnemy(k.preyEatsMeat, 1, {0, 0});
        Enemy& chaser = makeEnemy(true, k.chaser, {4, 0});
        frames(1);
        chaser.target = prey.carrion.get();
        chaser.rayDistance = 2;
        // The chaser stands at x = 4 and the prey at 0, so -x is the way to the prey and a
        // positive x later means flight.
        chaser.direction = {-1, 0};
        prey.startSize = 2;
        // Raising startSize and then calling SetSize brings the prey to level 2 without feeding
        // it.
        prey.SetSize(0);
        // The news goes to the enemies in this shared list, so it is replaced to hold just this
        // case's chaser.
        CreatureController::Shared::get().meatEaters = {&chaser};
        CreatureController::SendInformationToAggressors(*prey.carrion);
        EXPECT_EQ(static_cast<bool>(chaser.target), k.chasing) << k.chaser;
        // Dropping the target also restores the ray from 2 to its usual 4; the two must change
        // together.
        EXPECT_EQ(chaser.rayDistance, k.chasing ? 2 : 4) << k.chaser;
        EXPECT_EQ(chaser.direction.x > 0, k.flees) << k.chaser;
        // Both go at once, so the next row's pair, built on the same spots, meets nobody else.
        world().destroyImmediate(prey.object());
        world().destroyImmediate(chaser.object());
    }
}

TEST_F(EnemyTest, EatenMeatIsForgottenByEveryChaser) {
    Enemy& a = makeEnemy(true, 0, {0, 0});
    Enemy& b = makeEnemy(true, 0, {6, 0});
    Enemy& other = makeEnemy(true, 0, {0, 6});
    frames(1);
    Meat& meat = makeMeat({3, 0});
    // A second piece shows that only chasers of the eaten one are told; its own chaser keeps its
    // target.
    Meat& elsewhere = makeMeat({0, 9});
    for (Enemy* e : {&a, &b})
        e->GoEat(meat);
    other.GoEat(elsewhere);
    // The null entry stands for an enemy already gone, which the pass over the list has to skip.
    CreatureController::Shared::get().meatEaters = {&a, &b, &other, nullptr};
    meat.Eat();
    frames(1);
    for (Enemy* e : {&a, &b}) {
        EXPECT_FALSE(e->target);
        EXPECT_EQ(e->rayDistance, 4);
    }
    EXPECT_TRUE(other.target == &elsewhere);
}

TEST_F(EnemyTest, TheListsSkipTheDeadAndEmptyWhenTheSceneGoes) {
    makePlayer(false, 0, {100, 100});
    CreatureController& population = makePopulation();
    while (population.amountOfEnemies < 3)
        frames(1);
    // Destroyed by something else entirely: the count follows on the next frame.
    auto& list = CreatureController::Shared::get().meatEaters.empty()
                     ? CreatureController::Shared::get().plantEaters
                     : CreatureController::Shared::get().meatEaters;
    // This goes around DestroyCreature, so the controller is not told and has to find the dead
    // entry itself.
    world().destroy(list[0]->object());
    frames(1);
    EXPECT_EQ(population.amountOfEnemies, living());
    for (auto* l : {&CreatureController::Shared::get().meatEaters,
                    &CreatureController::Shared::get().plantEaters})
        for (auto& e : *l)
            EXPECT_TRUE(e);
    // The lists are shared and would outlive the controller, so its end has to empty them and
    // clear the reference in Library.
    world().destroy(population.object());
    frames(1);
    EXPECT_TRUE(CreatureController::Shared::get().meatEaters.empty());
    EXPECT_TRUE(CreatureController::Shared::get().plantEaters.empty());
    EXPECT_FALSE(Library::get().creatureController);
}

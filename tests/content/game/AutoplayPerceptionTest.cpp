// The fair pilot knows what a player sees: the screen's view (and the sonar's marks), and it
// keeps off armed creatures as well as those that can eat it.
#include "tests/content/game/GameSceneFixture.hpp"

#include <glm/geometric.hpp>

#include "core/Extension.hpp"
#include "diagnostics/autoplay/Perception.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/enemy/Enemy.hpp"

using gametest::GameSceneTest;

namespace {

class AutoplayPerception : public GameSceneTest {
protected:
    CreatureController& StartQuiet() {
        Start({.mapText = gametest::meadowMap(), .omniscient = false});
        frames(5);
        auto* population = world().findObjectOfType<CreatureController>();
        EXPECT_TRUE(population && population->meatEnemies.size() == 4u);
        population->newCreation = 1e9f;
        CreatureController::Shared::get().meatEaters.clear();
        CreatureController::Shared::get().plantEaters.clear();
        return *population;
    }
    // An enemy of the stage's roster put in the population's list beside the player.
    Enemy* Place(CreatureController& population, bool meat, int sizeOverPlayer, glm::vec3 offset) {
        const auto& roster = meat ? population.meatEnemies : population.plantEnemies;
        eng::SceneObject& object = eng::instantiate(*roster[meat ? 3 : 0]);
        auto* enemy = object.getComponentInChildren<Enemy>();
        if (!enemy) return nullptr;
        enemy->meatEater = meat;
        enemy->pertitentSize = player().GetSize() + sizeOverPlayer;
        enemy->speed = 0;
        enemy->SetPosition(player().GetPosition() + offset);
        (meat ? CreatureController::Shared::get().meatEaters
              : CreatureController::Shared::get().plantEaters)
            .push_back(eng::Ref<Enemy>(enemy));
        return enemy;
    }
    std::vector<diagnostics::Danger> Seen() {
        return diagnostics::perceivedDangers(player(),
                                             diagnostics::Perception::Now(player(), false));
    }
};

}  // namespace

// A creature that can eat the player is known to the all-knowing pilot wherever it is, to the
// fair one only once it is on screen.
TEST_F(AutoplayPerception, AHunterOffScreenIsUnknownUntilItComesIntoView) {
    CreatureController& population = StartQuiet();
    Enemy* hunter = Place(population, true, 2, {-24, 0, 0});
    ASSERT_TRUE(hunter);
    frames(1);
    const diagnostics::Perception fair = diagnostics::Perception::Now(player(), false);
    ASSERT_FALSE(fair.Sees(Extension::ToVector2(hunter->GetPosition()))) << "off screen";
    EXPECT_TRUE(fair.Sees(Extension::ToVector2(player().GetPosition())));
    EXPECT_EQ(diagnostics::dangersTo(player()).size(), 1u);
    EXPECT_TRUE(Seen().empty());

    hunter->SetPosition(player().GetPosition() + glm::vec3(-4, 0, 0));
    frames(1);
    const std::vector<diagnostics::Danger> seen = Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_GE(seen[0].reach, diagnostics::Autoplay::fleeDistance);
}

// A plant eater no bigger than the player cannot eat it, but its claws hurt: the fair pilot
// counts it a danger at the claws' reach, and walks out of it.
TEST_F(AutoplayPerception, AnArmedCreatureIsADangerTooAndIsKeptOff) {
    CreatureController& population = StartQuiet();
    Enemy* armed = Place(population, false, 0, {-2.5f, 0, 0});
    ASSERT_TRUE(armed);
    armed->textAbilities = {"Claw"};
    frames(1);
    EXPECT_TRUE(diagnostics::dangersTo(player()).empty()) << "it cannot eat the player";
    const std::vector<diagnostics::Danger> seen = Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_GT(seen[0].reach, 3.0f);

    frames(45);
    EXPECT_GT(glm::distance(player().GetPosition(), armed->GetPosition()), 4.0f);
}

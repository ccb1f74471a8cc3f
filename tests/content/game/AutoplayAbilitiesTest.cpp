#include "tests/content/game/GameSceneFixture.hpp"

#include "content/creature/SampleCreature.hpp"
#include "play/creature/Ability.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/enemy/Enemy.hpp"
#include "play/food/Carrion.hpp"

using gametest::GameSceneTest;

namespace {

// The starter creature (a plant eater) with the sample's parts, which carry every ability the
// tests name, owning the named abilities in that order (keys 1-4).
void giveAbilities(const std::vector<std::string>& names) {
    Progress::get().improvementInfos = content::sampleCreatureRecord().improvementInfos;
    for (const std::string& name : names)
        Progress::get().abilities.emplace_back(name, 0);
}

}  // namespace

using AutoplayAbilities = GameSceneTest;

// Beside a creature it may fight, the pilot sweeps with the sonar, strikes and shoots; chased by
// a bigger one then, it flies off; each start comes through its key, the buttons' own path.
TEST_F(AutoplayAbilities, AreUsedThroughTheirKeysWhenTheMomentFits) {
    const std::vector<std::string> names{"Claw", "Shooting", "Sonar", "Wing"};
    Start({.mapText = gametest::meadowMap(), .record = [&] { giveAbilities(names); }});
    frames(5);
    auto* population = world().findObjectOfType<CreatureController>();
    ASSERT_TRUE(population && population->meatEnemies.size() == 4u);
    population->newCreation = 1e9f;
    ASSERT_EQ(player().abilities.size(), names.size());
    for (const auto& a : player().abilities)
        ASSERT_TRUE(a);

    // A meat eater of the player's size standing beside it, to take on, and a bigger one after
    // it, to get away from; neither falls to the shots.
    const auto place = [&](int sizeOver, glm::vec3 offset) {
        eng::SceneObject& object = eng::instantiate(*population->meatEnemies[3]);
        Enemy* enemy = object.getComponentInChildren<Enemy>();
        EXPECT_TRUE(enemy);
        if (!enemy) return enemy;
        enemy->SetPosition(player().GetPosition() + offset);
        CreatureController::Shared::get().meatEaters.push_back(eng::Ref<Enemy>(enemy));
        // Its start sets the template's size: set after it, in a frame the pilot sits out.
        Info::get().pause = true;
        frames(1);
        Info::get().pause = false;
        enemy->meatEater = true;
        enemy->pertitentSize = player().GetSize() + sizeOver;
        enemy->maxHealth = enemy->health = 1e6f;
        return enemy;
    };
    CreatureController::Shared::get().meatEaters.clear();
    Enemy* foe = place(0, {2, 0, 0});
    ASSERT_TRUE(foe);
    foe->speed = 0;

    int played = 0;
    const auto playUntilUsed = [&](size_t count) {
        const auto used = [&] {
            for (size_t k = 0; k < count; ++k)
                if (player().abilities[k]->uses == 0) return false;
            return true;
        };
        while (played < 900 && !used() && controller().outcome() == Controller::Outcome::Playing) {
            frames(1);
            ++played;
        }
    };
    playUntilUsed(3);
    Enemy* hunter = place(2, {-5, 0, 0});
    ASSERT_TRUE(hunter);
    hunter->GoEat(*player().carrion);
    playUntilUsed(4);
    frames(3);  // the last key let go of, where the pilot counts the start
    const auto& used = autoplay->stats().abilitiesUsed;
    for (size_t k = 0; k < names.size(); ++k) {
        EXPECT_GE(player().abilities[k]->uses, 1) << names[k] << " after " << played;
        const auto it = used.find(names[k]);
        EXPECT_TRUE(it != used.end() && it->second >= 1) << names[k];
    }
    const std::string report = ReportText();
    EXPECT_NE(report.find("\"abilitiesUsed\": {"), std::string::npos) << report;
    EXPECT_NE(report.find("\"abilityUses\": {"), std::string::npos) << report;
}

// Paused, the pilot presses no key.
TEST_F(AutoplayAbilities, AreNotPressedWhilePaused) {
    Start({.mapText = gametest::meadowMap(), .record = [] { giveAbilities({"Sonar"}); }});
    Info::get().pause = true;
    frames(40);
    Info::get().pause = false;
    ASSERT_EQ(player().abilities.size(), 1u);
    EXPECT_EQ(player().abilities[0]->uses, 0);
    frames(5);
    EXPECT_EQ(player().abilities[0]->uses, 1);
    EXPECT_EQ(autoplay->stats().abilitiesUsed.at("Sonar"), 1);
}

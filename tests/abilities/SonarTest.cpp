/*
 * Checks the sonar, a HUD panel that shows icons for enemies and plants while the ability is in
 * use. The fixture publishes the panel template, the canvas and the camera first, because making a
 * Sonar for a player already puts its panel on the canvas. Tests fill the shared lists of
 * CreatureController by hand, trigger the ability and let a frame pass before reading the icons,
 * which change on the controller's updates.
 */
#include <glm/gtc/quaternion.hpp>

#include "abilities/Sonar.hpp"
#include "abilities/SonarController.hpp"
#include "content/abilities/SonarTemplates.hpp"
#include "core/Templates.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "play/enemy/Enemy.hpp"
#include "tests/abilities/AttackFixture.hpp"

namespace {

// The population's lists hold enemies: the sonar's are real ones, standing where they are put
// (an enemy without a direction stays put).
eng::Ref<Enemy> asEnemy(Enemy& e) {
    return eng::Ref<Enemy>(&e);
}

class SonarTest : public AttackTest {
protected:
    SonarTest() {
        sonar = content::sonarTemplates(world());
        Templates::get().sonarController = sonar.panel;
        eng::SceneObject& canvas = world().create("Canvas");
        canvas.addComponent<eng::ui::RectTransform>(glm::vec2(1920, 1080));
        Info::get().canvas = &canvas.node();
        // Something is on the canvas before the panel, so finding the panel at index 0 proves that
        // it is placed in front and not merely added.
        world().create("Other HUD", &canvas.node());
        // Looking straight down at the origin from 20 up.
        eng::SceneObject& cam = world().create("Main Camera");
        cam.setTag("MainCamera");
        cam.node().setPosition({0, 0, -20});
        cam.addComponent<eng::Camera>().fieldOfView = 60;
    }
    // Info is shared state, so the reference to this test's canvas must not be left in it.
    ~SonarTest() override { Info::get().canvas.reset(); }

    Sonar& giveSonar(Creature& c, int level) {
        c.abilities.push_back(std::make_unique<Sonar>(c, level));
        return static_cast<Sonar&>(*c.abilities.back());
    }
    // Counts only the active icons. Icons no longer needed are switched off and kept, so the size
    // of the list says how many were made, not how many show.
    static int shown(const std::vector<SonarController::Icon>& icons) {
        int n = 0;
        for (const auto& i : icons)
            n += i.gameObject->activeSelf() ? 1 : 0;
        return n;
    }

    content::SonarTemplates sonar;
};

TEST_F(SonarTest, ThePanelIsTheFirstChildOfTheHudAndShowsForItsDurationThenFades) {
    Creature& p = makeCreature(1);
    Sonar& s = giveSonar(p, 0);
    ASSERT_TRUE(s.gameObject);
    EXPECT_EQ(s.gameObject->node().siblingIndex(), 0);
    EXPECT_EQ(s.gameObject->node().parent(), Info::get().canvas.get());
    EXPECT_FALSE(s.gameObject->activeSelf());
    frames(1);

    // One short of the 55 a start needs. Only 45 of that is paid, so the start at 55 leaves 10.
    p.stamina = 54;
    p.ActiveAbility(0);
    EXPECT_FALSE(s.IsInUse());
    p.stamina = 55;
    p.ActiveAbility(0);
    EXPECT_TRUE(s.IsInUse());
    EXPECT_FLOAT_EQ(p.stamina, 10);
    EXPECT_TRUE(s.gameObject->activeSelf());
    p.ActiveAbility(0);  // a second trigger does nothing
    EXPECT_TRUE(s.IsInUse());

    auto* group = s.Controller()->canvasGroup.get();
    // The checks fall at 3.9 s, 4.15 s and 4.45 s: fully opaque, fading but still active, then
    // switched off and out of use.
    runner.seconds(3.9);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    runner.seconds(0.25);
    EXPECT_LT(group->alpha, 1);
    EXPECT_TRUE(s.gameObject->activeSelf());
    runner.seconds(0.3);
    EXPECT_FALSE(s.gameObject->activeSelf());
    EXPECT_FALSE(s.IsInUse());
}

TEST_F(SonarTest, AnEnemysSonarMakesNoPanelAndNeverStarts) {
    auto& e = makeCreature<Enemy>();
    // Counted before the ability is made, since that is when a player's panel would be added.
    const size_t hud = Info::get().canvas->children().size();
    Sonar& s = giveSonar(e, 0);
    EXPECT_FALSE(s.gameObject);
    EXPECT_EQ(Info::get().canvas->children().size(), hud);
    frames(1);
    e.ActiveAbility(0);
    EXPECT_FALSE(s.IsInUse());
    EXPECT_FLOAT_EQ(e.stamina, 100);
}

TEST_F(SonarTest, IconsArePooledAsTheEnemiesComeAndGo) {
    Creature& p = makeCreature(1);
    Sonar& s = giveSonar(p, 0);
    std::vector<Enemy*> enemies;
    for (int i = 0; i < 9; ++i) {
        auto& e = makeCreature<Enemy>(2, {static_cast<float>(i * 2), 6});
        e.meatEater = true;
        enemies.push_back(&e);
    }
    // Puts the first n enemies in the shared list. All nine stay in the world throughout, so the
    // list alone decides how many icons show.
    auto list = [&](int n) {
        CreatureController::Shared::get().meatEaters.clear();
        for (int i = 0; i < n; ++i)
            CreatureController::Shared::get().meatEaters.push_back(asEnemy(*enemies[i]));
    };
    frames(1);
    p.ActiveAbility(0);
    SonarController& c = *s.Controller();
    const struct {
        int enemies;
        size_t icons;
    } steps[] = {{7, 7}, {3, 7}, {9, 9}, {0, 9}};
    for (const auto& step : steps) {
        list(step.enemies);
        frames(1);
        EXPECT_EQ(c.meatEater.icons.size(), step.icons) << step.enemies;
        EXPECT_EQ(shown(c.meatEater.icons), step.enemies);
        EXPECT_EQ(c.meatEater.amountOfActivated, step.enemies);
    }
}

TEST_F(SonarTest, IconsStickToTheScreenEdgeInsetByHalfAnIcon) {
    Creature& p = makeCreature(1);
    Sonar& s = giveSonar(p, 0);
    // Both enemies are far outside the view, one almost straight to the right and one straight
    // below, so each icon must be held at an edge.
    auto& far = makeCreature<Enemy>(3, {500, 3});
    far.meatEater = true;
    auto& below = makeCreature<Enemy>(3, {0, -400});
    below.meatEater = true;
    CreatureController::Shared::get().meatEaters = {asEnemy(far), asEnemy(below)};
    frames(1);
    p.ActiveAbility(0);
    frames(1);
    // Positions count from the middle of the 1920 by 1080 canvas, so its edges are at 960 and 540.
    // The limits are whole numbers, so half an icon is cut to one here too.
    const int h = static_cast<int>(content::sonarIconSize * 0.5f);
    EXPECT_EQ(SonarController::Limit::get().maxX, 960 - h);
    EXPECT_EQ(SonarController::Limit::get().minY, h - 540);
    const auto& icons = s.Controller()->meatEater.icons;
    ASSERT_EQ(icons.size(), 2u);
    const glm::vec3 right = icons[0].transform->localPosition();
    EXPECT_FLOAT_EQ(right.x, 960.0f - h);
    // The enemy is 3 up for 500 across, so its icon sits a little above the middle and short of
    // the upper corner.
    EXPECT_GT(right.y, 0);
    EXPECT_LT(right.y, 540.0f - h);
    const glm::vec3 bottom = icons[1].transform->localPosition();
    EXPECT_NEAR(bottom.x, 0, 1);
    EXPECT_FLOAT_EQ(bottom.y, h - 540.0f);
}

TEST_F(SonarTest, IconsTellDangerPreyAndTheHidden) {
    Creature& p = makeCreature(1);
    p.meatEater = true;
    Sonar& s = giveSonar(p, 4);  // with "Food detection"
    auto& big = makeCreature<Enemy>(3, {4, 0});
    big.meatEater = true;
    auto& hidden = makeCreature<Enemy>(3, {-4, 0});
    hidden.meatEater = true;
    hidden.untouchable = true;
    auto& dead = makeCreature<Enemy>(3, {0, 4});
    dead.meatEater = true;
    auto& prey = makeCreature<Enemy>(0, {0, -4});
    // Icons follow the order of the list: 0 is big, 1 is hidden and 2 is dead.
    CreatureController::Shared::get().meatEaters = {asEnemy(big), asEnemy(hidden), asEnemy(dead)};
    CreatureController::Shared::get().plantEaters = {asEnemy(prey)};
    frames(1);
    dead.death = true;  // its body is not asked: its icon only goes clear
    p.ActiveAbility(0);
    frames(2);
    SonarController& c = *s.Controller();
    const eng::Color white{1, 1, 1, 1}, clear{0, 0, 0, 0};
    // Hidden and dead enemies still take up an icon each. Only its colour goes clear, so the
    // indexes keep matching the list.
    ASSERT_EQ(c.meatEater.icons.size(), 3u);
    EXPECT_EQ(c.meatEater.icons[0].image->sprite, sonar.dangerous);
    EXPECT_EQ(c.meatEater.icons[0].image->color, white);
    EXPECT_EQ(c.meatEater.icons[1].image->color, clear);
    EXPECT_EQ(c.meatEater.icons[2].image->color, clear);
    ASSERT_EQ(c.plantEater.icons.size(), 1u);
    EXPECT_EQ(c.plantEater.icons[0].image->sprite, sonar.notDangerous);
    EXPECT_FALSE(c.plantEater.icons[0].dangerous);
    EXPECT_EQ(c.plantEater.icons[0].image->color, white);

    // A dead enemy that is already gone from the world leaves its icon clear as well.
    eng::destroy(dead.object());
    frames(1);
    EXPECT_EQ(c.meatEater.icons[2].image->color, clear);
}

TEST_F(SonarTest, APlantEaterFindsPlantsOnTheFirstUpdateAndEveryFifthAfter) {
    Creature& p = makeCreature(0);
    Sonar& s = giveSonar(p, 4);
    plant({3, 0});
    frames(1);
    p.ActiveAbility(0);
    frames(1);  // update 1: a search
    SonarController& c = *s.Controller();
    EXPECT_EQ(c.colliders.size(), 1u);
    // Plants have their own list of icons, apart from those for meat eaters and plant eaters.
    EXPECT_EQ(shown(c.icons), 1);
    EXPECT_EQ(c.icons[0].image->sprite, sonar.notDangerous);
    // Set down just after a search, so updates 2 to 5 must go on reporting one plant.
    plant({-3, 0});
    for (int update = 2; update <= 5; ++update) {
        frames(1);
        EXPECT_EQ(c.colliders.size(), 1u) << "update " << update;
    }
    frames(1);  // update 6: the next search
    EXPECT_EQ(c.colliders.size(), 2u);
    EXPECT_EQ(shown(c.icons), 2);

    // A plant eaten between two searches is dropped at once.
    eng::destroy(c.colliders[0]->object());
    // These are updates 7 and 8, and the next search is due at 11, so the drop to one plant cannot
    // come from a new search.
    frames(2);
    EXPECT_EQ(c.colliders.size(), 1u);
    EXPECT_EQ(shown(c.icons), 1);

    // The count goes on from one use to the next: 2 updates after the search at update 6.
    s.End();
    EXPECT_EQ(c.waiting, 2);
    p.stamina = 100;
    p.ActiveAbility(0);
    frames(1);
    // The count runs down by one an update: 2 after update 8 and 1 after update 9. Starting again
    // at a full count would delay the search, and starting at zero would search at once.
    EXPECT_EQ(c.waiting, 1);
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/enemies/EnemyRoster.hpp"
#include "content/game/GameScene.hpp"
#include "content/game/MenuAndEditorScenes.hpp"
#include "content/game/StarterCreature.hpp"
#include "core/General.hpp"
#include "core/Info.hpp"
#include "core/Library.hpp"
#include "core/SceneReset.hpp"
#include "core/Templates.hpp"
#include "engine/app/App.hpp"
#include "engine/platform/RewardedVideo.hpp"
#include "engine/ui/Text.hpp"
#include "map/LandList.hpp"
#include "map/MapCreator.hpp"
#include "play/creature/Player.hpp"
#include "play/enemy/Enemy.hpp"
#include "play/food/Carrion.hpp"
#include "play/food/Mouth.hpp"
#include "play/stage/Controller.hpp"
#include "play/stage/Plug.hpp"
#include "record/Progress.hpp"
#include "tests/content/GamePicture.hpp"
#include "tests/support/NeedGl.hpp"

namespace {

// A 16 × 16 meadow with a pond of three by three cells east of the start, food around it.
std::string pondMap() {
    std::string text = "8\t8\n16\t16\n";
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y)
            text += (x >= 11 && x <= 13 && y >= 7 && y <= 9) ? "1\n" : "0\n";
    text += "1\t6\n5\t8\n8\t5\n8\t11\n6\t6\n6\t10\n10\t11\n";
    text += "2\t2\n3\t3\n3\t12\n";
    return text;
}

struct Size {
    int width, height;
};

// Each screen size starts a world of its own: nothing of the last one's registries stays.
class HudPicture : public ::testing::TestWithParam<Size> {};

Enemy& spawn(eng::World& w, bool meat, int index, int size, glm::vec3 at) {
    const content::EnemyRoster roster = content::enemyRoster(w);
    auto& e = *eng::instantiate(*(meat ? roster.meat : roster.plant)[static_cast<size_t>(index)])
                   .getComponent<Enemy>();
    e.startSize = size;
    e.Begin(at);
    e.speed = 0;
    return e;
}

}  // namespace

// The stage as a player reads it, on snow, at three screen sizes, written under the build
// folder for a person to look at: every kind of mark over the creatures around a poisoned,
// stunned, webbed creature short of stamina; hidden; flying over water; and the end window
// after a poison death and after being eaten.
TEST_P(HudPicture, MarksStatusesAndDefeatsAreDrawn) {
    const Size size = GetParam();
    const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height);
    GamePicture picture(size.width, size.height, 5);
    NEED_GL(picture.ok(), "no offscreen GL here: " << picture.error());
    Progress::get().foodType = 0;  // a meat eater: some creatures are its prey
    Progress::get().abilities = {{"Camouflage", 0}, {"Jumping", 0}, {"Running", 0}, {"Wing", 0}};
    Progress::get().mission = 9;  // the snow land
    content::GameSceneOptions options;
    options.mapText = pondMap();
    options.mapName = "pond";
    picture.registerScenes(options);
    eng::App& app = picture.app();
    auto shoot = [&](const std::string& name) { picture.shoot("hud-" + name + "-" + tag); };
    auto detail = [&] {
        const auto texts =
            Library::get().controller->gameOver->getComponentsInChildren<eng::ui::Text>(true);
        return texts.size() > 1 ? texts[1]->text : std::string();
    };

    app.world().loadSceneNow(content::gameSceneIndex);
    app.frames(12);
    shoot("banner");
    app.frames(80);  // the banner has gone
    ASSERT_TRUE(Library::get().player);
    Player& p = *Library::get().player;
    const glm::vec3 at = p.GetPosition();
    spawn(app.world(), true, 0, 2, at + glm::vec3(-4.5f, 2, 0));        // can eat it
    spawn(app.world(), false, 9, 2, at + glm::vec3(4.5f, 2, 0));        // spikes
    spawn(app.world(), false, 0, -1, at + glm::vec3(-3.5f, -1.5f, 0));  // prey
    spawn(app.world(), true, 11, -1, at + glm::vec3(3.5f, -1.5f, 0));   // prey with claws
    // A wholesome mushroom and a poisonous one in view, for their two rings.
    const std::string land = landList()[static_cast<size_t>(MapCreator::Shared::get().landId)].name;
    for (const char* kind : {"Mushroom", "Toadstool"})
        if (eng::SceneObject* t = app.world().findTemplate(land + "/" + kind))
            eng::instantiate(*t).node().setPosition(
                at + glm::vec3(kind[0] == 'T' ? 1.5f : -1.5f, -3.2f, 0));
    p.Poison(6);
    p.Stun(3);
    p.HoldInWeb(3);
    p.stamina = 12;
    app.frames(4);
    shoot("marks");

    p.ReleaseFromWeb();
    p.stamina = 100;
    p.ActiveAbility(0);  // hidden
    app.frames(4);
    shoot("hidden");
    p.ActiveAbility(0);

    // Flying over the pond, with no way to swim, once the stun lets it take off.
    app.frames(90);
    p.ActiveAbility(3);
    app.frames(30);
    p.SetPosition({24, 16, 0});
    app.frames(3);
    shoot("water");
    EXPECT_TRUE(p.movementAbility && p.IsSwimming());

    p.health = 5;
    p.Poison(6);
    for (int i = 0; i < 200 && Library::get().controller->outcome() == Controller::Outcome::Playing;
         ++i)
        app.frames(1);
    app.frames(12);
    EXPECT_EQ(detail(), "Poisoned by something you ate.");
    shoot("defeat-poison");

    Library::get().controller->Restart();
    app.frames(4);
    ASSERT_TRUE(Library::get().player);
    Player& q = *Library::get().player;
    q.health = 5;
    Enemy& eater = spawn(app.world(), true, 11, 2, q.GetPosition() + glm::vec3(3, 1, 0));
    app.frames(1);
    // It may bite first by itself; otherwise it is handed the body.
    if (Library::get().controller->outcome() == Controller::Outcome::Playing)
        eater.object().getComponentInChildren<Mouth>()->TryToEat(*q.carrion);
    app.frames(14);
    EXPECT_EQ(detail(), "Eaten by a Snapjaw, two sizes bigger than you.");
    shoot("defeat-eaten");
    Library::get().controller->OnSceneQuit();
}

INSTANTIATE_TEST_SUITE_P(Screens, HudPicture,
                         ::testing::Values(Size{800, 600}, Size{1280, 720}, Size{2560, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

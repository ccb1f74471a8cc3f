// The main menu in its real scene, frame by frame: options, the first run, windows and the way
// back, removal with its camera flight; and the real executable removing a creature by script.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "../record/RecordFixture.hpp"
#include "content/creature/SampleCreature.hpp"
#include "content/game/StarterCreature.hpp"
#include "content/menu/MenuScene.hpp"
#include "content/startup/GameConfig.hpp"
#include "content/startup/GameServices.hpp"
#include "core/Info.hpp"
#include "core/Options.hpp"
#include "core/Scene.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/Png.hpp"
#include "menu/MainMenu.hpp"
#include "tests/support/Commands.hpp"
#include "tests/support/InputSteps.hpp"
#include "tests/support/Scratch.hpp"

namespace {

// A skin the gallery takes as it is, told apart by its colour: the picture of creature n.
std::string markedSkin(int n) {
    // All bytes start at 255, opaque white, then the first of every four, the red one, becomes 40
    // * n: 0, 40 and 80 for creatures 0 to 2. From n = 7 the value would wrap round in its byte
    // (280 becomes 24), so keep n at 6 or below.
    eng::Image image{512, Info::textureHeight, {}};
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
    for (size_t k = 0; k < image.rgba.size(); k += 4)
        image.rgba[k] = static_cast<uint8_t>(40 * n);
    auto bytes = eng::png::encode(image);
    return bytes.ok() ? std::string(bytes.value().begin(), bytes.value().end()) : "";
}

// RecordFixture supplies the store and the skin files. A test saves its creatures first, then
// calls start(), which loads the real menu scene over them; quits counts the menu's requests to
// leave, so that quitting doesn't end the test program.
struct MainMenuTest : RecordFixture {
    eng::HeadlessRunner runner{eng::HeadlessRunner::everySystem};
    int quits = 0;

    // n creatures in slots 0..n-1, each with the skin markedSkin(N).
    void saveCreatures(int n) {
        for (int slot = 0; slot < n; ++slot) {
            Progress::get().id = slot;
            const CreatureLoader::Record r = content::sampleCreatureRecord();
            Progress::get().bodyShape = r.bodyShape;
            Progress::get().improvementInfos = r.improvementInfos;
            // The points equal the slot, so after a renumbering they tell which creature a record
            // came from.
            Progress::get().points = slot;
            Progress::get().Save(content::sampleCreatureColors(), 0);
            // Written after Save, so the marked picture is the one that stays in the slot.
            ASSERT_TRUE(eng::files::writeWhole(skin(slot), markedSkin(slot)).ok());
        }
        // With this key stored the menu opens on its Main window; without it the steering question
        // comes first.
        ASSERT_TRUE(store->setInt("Control", 1).ok());
    }
    MainMenu& start() {
        runner.world().random().seed(3);
        // The lambda counts in this fixture, which owns the runner and so outlives the scene that
        // calls it.
        content::registerMenuScene(runner.world(), {.quit = [this] { ++quits; }});
        runner.world().loadSceneNow(static_cast<int>(SceneName::Menu));
        runner.frames(2);
        MainMenu* m = runner.world().findObjectOfType<MainMenu>();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    void press(eng::Key key) {
        hatchling::test::InputSteps(*runner.world().system<eng::Input>(), [this](int n) {
            runner.frames(n);
        }).press(key);
    }
    std::string window(const MainMenu& m) const { return m.windowOld ? m.windowOld->name() : ""; }
    // An entry can lose its creature and still be in the list, so those without one are left out.
    std::vector<int> slots(const MainMenu& m) const {
        std::vector<int> out;
        for (const auto& s : m.creatureId)
            if (s.creature) out.push_back(s.slot);
        return out;
    }
    // An unknown slot gives an empty entry, and the callers use its collider at once, so ask only
    // for a slot that was saved.
    MainMenu::Shown shownAt(const MainMenu& m, int slot) const {
        for (const auto& s : m.creatureId)
            if (s.slot == slot) return s;
        return {};
    }
};

}  // namespace

// The first character is the control type and the second the music: Music() turns "11" into "10",
// and Control(2) turns "10" into "20". A string that is too short, like "1", or has no digit in
// front, like "x0", is replaced as a whole by "11".
TEST_F(MainMenuTest, TheOptionsStringTogglesAndDamagedOnesReadAsTheDefaults) {
    struct Case {
        const char* stored;
        // Runs once the menu is up. The damaged strings come with an empty action, so their repair
        // is the work of loading alone.
        std::function<void(MainMenu&)> act;
        const char* after;
        int controlType;
    };
    const Case cases[] = {
        {"11", [](MainMenu& m) { m.Music(); }, "10", 1},
        {"11",
         [](MainMenu& m) {
             m.Music();
             m.Music();
         },
         "11", 1},
        {"10", [](MainMenu& m) { m.Control(2); }, "20", 2},
        {"1", [](MainMenu&) {}, "11", 1},
        {"x0", [](MainMenu&) {}, "11", 1},
        {"", [](MainMenu&) {}, "11", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        saveCreatures(1);
        // Stored before start(), because the menu reads the options while its scene loads.
        ASSERT_TRUE(store->setString("Options", c.stored).ok());
        MainMenu& m = start();
        c.act(m);
        EXPECT_EQ(store->getString("Options"), c.after);
        EXPECT_EQ(Info::get().controlType, c.controlType);
        EXPECT_EQ(window(m), "Main");
        // The chosen scheme's button wears the mark; an unknown scheme marks none.
        ASSERT_EQ(m.controlMarks.size(), 2u);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(m.controlMarks[static_cast<size_t>(i)]->activeSelf(), i == c.controlType);
    }
}

// No creature is saved and no Control key is set, which is what makes this a first run.
TEST_F(MainMenuTest, TheFirstRunAsksForSteeringThenHatchesByItself) {
    MainMenu& m = start();
    EXPECT_EQ(window(m), "Control");
    // The key is there as soon as the question is shown, before any answer.
    EXPECT_TRUE(store->hasKey("Control"));
    EXPECT_EQ(store->getString("Options"), "11");
    EXPECT_TRUE(m.block);
    // Three seconds is longer than the 2.5 that are enough for hatching after the choice below, so
    // staying in the menu shows that it waits.
    runner.seconds(3);
    EXPECT_EQ(Scene::get().current, SceneName::Menu);  // waits for the choice
    m.Control(0);
    EXPECT_EQ(window(m), "Main");
    // Only the first character follows the choice; the music keeps its default 1.
    EXPECT_EQ(store->getString("Options"), "01");
    runner.seconds(2.5);
    EXPECT_EQ(Scene::get().current, SceneName::BodyShapeEditor);
    EXPECT_EQ(Progress::get().id, 0);
    EXPECT_EQ(Progress::get().points, 5);
}

TEST_F(MainMenuTest, EscapeGoesBackThroughTheWindowsThenQuits) {
    saveCreatures(1);
    MainMenu& m = start();
    m.WindowShow(std::string("Options"));
    m.WindowShow(std::string("Credits"));
    EXPECT_TRUE(m.block);  // taps on the gallery are ignored meanwhile
    // Each Escape closes one window in the reverse order of opening: Credits gives way to Options,
    // and Options to Main.
    for (const char* expected : {"Options", "Main"}) {
        press(eng::Key::Escape);
        EXPECT_EQ(window(m), expected);
    }
    EXPECT_FALSE(m.block);
    // Coming back to Main does not quit; only an Escape pressed on Main itself does.
    EXPECT_EQ(quits, 0);
    press(eng::Key::Escape);
    EXPECT_EQ(quits, 1);
}

TEST_F(MainMenuTest, EscapeDuringTheRemovalFlightBringsTheGalleryBack) {
    saveCreatures(3);
    MainMenu& m = start();
    m.ToggleRemoving(nullptr);
    // ZoomInCreature flies to the chosen node, so the choice has to be made before the call.
    m.choosen = &shownAt(m, 1).collider->node();
    m.ZoomInCreature();
    // Ten frames leave the flight unfinished; the removal test below waits 35 for it to end. Game
    // time stands still meanwhile.
    runner.frames(10);
    EXPECT_EQ(runner.world().time().timeScale, 0);
    press(eng::Key::Escape);
    runner.frames(40);
    EXPECT_EQ(runner.world().time().timeScale, 1);
    EXPECT_FALSE(m.creatureZoomed);
    EXPECT_FALSE(m.zooming);
    EXPECT_EQ(window(m), "Main");
    EXPECT_FALSE(m.block);
    EXPECT_EQ(slots(m), (std::vector<int>{0, 1, 2}));
    // Escape gives up this one removal but not the removal mode, so another creature can be chosen
    // at once.
    EXPECT_TRUE(m.removing);
}

TEST_F(MainMenuTest, RemovingACreatureRenumbersTheGalleryAndTheSkins) {
    saveCreatures(3);
    MainMenu& m = start();
    m.ToggleRemoving(nullptr);
    m.choosen = &shownAt(m, 0).collider->node();
    m.ZoomInCreature();
    // The flight gets time to end before the removal, and the 40 frames after it let the camera
    // return and game time run again.
    runner.frames(35);
    m.RemoveCreature();
    runner.frames(40);
    std::vector<int> shown = slots(m);
    // Sorted because the check is about which slots are left, not about their order in the
    // gallery.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int>{0, 1}));
    // The skins move down with their creatures: slot 1's picture is now slot 0's. Comparing inside
    // EXPECT_TRUE keeps a failure from printing the raw PNG bytes.
    EXPECT_TRUE(read(skin(0)) == markedSkin(1));
    EXPECT_TRUE(read(skin(1)) == markedSkin(2));
    EXPECT_FALSE(eng::files::exists(skin(2)));
    EXPECT_FALSE(store->hasKey("2a"));
    // The creature saved with 1 point in slot 1 now has slot 0.
    EXPECT_EQ(store->getInt("0pt"), 1);
    EXPECT_EQ(runner.world().time().timeScale, 1);
}

// The real executable, with the script a person would play: three creatures saved, removal on,
// a tap on the creature of slot 0, Remove.
TEST(MenuCommand, AScriptedRemovalRenumbersTheSlotsAndSkins) {
    namespace fs = std::filesystem;
    const fs::path dir = hatchling::test::scratch();
    eng::AppConfig config = content::gameConfig();
    config.dataDir = (dir / "data").string();
    {
        // These services end with the block, so this process has let go of the data folder before
        // the executable opens it.
        content::GameServices services(config, true);
        for (int slot = 0; slot < 3; ++slot) {
            // The starter creature is made in slot 0 each time, then the id is switched so that
            // Save writes the record to the wanted slot. The points are set after the starter is
            // made, so 10 + slot is what gets saved.
            Progress::get().id = 0;
            content::ensureStarterCreature();
            Progress::get().points = 10 + slot;
            Progress::get().id = slot;
            Progress::get().Save(content::sampleCreatureColors(), 0);
            // TexturePath follows the current id, so this must come after the id is switched to
            // the slot.
            ASSERT_TRUE(
                eng::files::writeWhole(Progress::get().TexturePath(), markedSkin(slot)).ok());
        }
        ASSERT_TRUE(services.store().setInt("Control", 1).ok());
    }
    Progress::get().Clear();
    const fs::path report = dir / "report.json";
    // The fixed seed makes the creatures walk the same way in each run; with another one the
    // scripted tap could miss the creature of slot 0.
    const hatchling::test::CommandRun run = hatchling::test::runCommand(
        hatchling::test::executable("hatchling") + " --headless --seed 5 --frames 130 --data-dir " +
        config.dataDir + " --report " + report.string() + " --input-script " + HATCHLING_TEST_DATA +
        "/menu-remove.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string text = hatchling::test::readText(report);
    // The report is searched as plain text, so the spacing after the colon and the comma has to
    // match too.
    EXPECT_NE(text.find("\"sceneName\": \"Menu\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"slots\": [0, 1]"), std::string::npos) << text;

    // Opened afresh to read what the other process left on disk.
    content::GameServices services(config, true);
    auto& s = services.store();
    EXPECT_FALSE(s.hasKey("2a"));
    // Slots 1 and 2 were saved with 11 and 12 points, so these values show that both records moved
    // down by one.
    EXPECT_EQ(s.getInt("0pt"), 11);
    EXPECT_EQ(s.getInt("1pt"), 12);
    // A skin that can't be read comes back as an empty string, so the comparison below fails
    // without stopping the test.
    auto skinOf = [&](int slot) {
        auto bytes = eng::files::readWhole(config.dataDir + "/" + std::to_string(slot) + ".png");
        return bytes.ok() ? std::string(bytes.value().begin(), bytes.value().end()) : "";
    };
    EXPECT_TRUE(skinOf(0) == markedSkin(1));
    EXPECT_TRUE(skinOf(1) == markedSkin(2));
    EXPECT_FALSE(fs::exists(dir / "data" / "2.png"));
    // Progress is shared by the whole test program and outlives these services, so it has to drop
    // their store before they end.
    Progress::get().UseStore(nullptr);
}

#include "content/settings/DesktopSettings.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#include "content/menu/MenuNavigation.hpp"
#include "content/settings/SettingsWindow.hpp"
#include "content/startup/GameSettings.hpp"
#include "content/ui/UiScale.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "tests/support/Scratch.hpp"

namespace {

namespace fs = std::filesystem;

struct Table {
    eng::SettingsTable table;
    Table() {
        eng::Settings::declare(table);
        content::GameSettings::declare(table);
    }
};

}  // namespace

// Every change is in the file at once, through the writer that keeps the keys the panel does
// not touch (here the help address a player set by hand).
TEST(DesktopSettings, EachChangeIsWrittenAtOnceAndReadsBack) {
    const fs::path dir = hatchling::test::scratch();
    const std::string path = (dir / "config" / "settings.toml").string();
    Table t;
    t.table.parse("[help]\nvideo_url = \"https://example.org/mine\"\n");
    eng::World world;
    content::DesktopSettings s(world, t.table, path, nullptr);

    s.setFullscreen(true);
    s.stepWindowSize(1);  // 1280x720 -> 1366x768
    s.setMusicVolume(0.33f);
    s.setEffectsVolume(-2);
    s.setShowFps(true);
    s.setInterfaceScale(content::UiScale::Large);
    EXPECT_EQ(s.saveError(), "");

    const eng::Settings back = eng::Settings::load(path);
    EXPECT_TRUE(back.window.fullscreen);
    EXPECT_EQ(back.window.width, 1366);
    EXPECT_EQ(back.window.height, 768);
    EXPECT_FLOAT_EQ(back.volume.music, 0.3f);  // on the step
    EXPECT_FLOAT_EQ(back.volume.effects, 0.0f);
    EXPECT_TRUE(back.window.showFps);
    Table again;
    again.table.load(path);
    const auto game = content::GameSettings::from(again.table);
    EXPECT_EQ(game.ui.scale, "large");
    EXPECT_EQ(game.help.videoUrl, "https://example.org/mine");
    content::setUiScale(content::UiScale::Normal);
}

TEST(DesktopSettings, WindowSizesStepAndWrap) {
    Table t;
    eng::World world;
    content::DesktopSettings s(world, t.table,
                               (hatchling::test::scratch() / "settings.toml").string(), nullptr);
    const auto& sizes = content::DesktopSettings::windowSizes;
    struct Case {
        glm::ivec2 from;
        int step;
        glm::ivec2 to;
    } cases[] = {
        {sizes.back(), 1, sizes.front()},   // wraps forward
        {sizes.front(), -1, sizes.back()},  // and back
        {{1300, 740}, 1, {1366, 768}},      // an unlisted size: the next larger one
        {{1300, 740}, -1, {1280, 720}},     // or the next smaller one
        {{8000, 8000}, 1, sizes.front()},   // larger than all: around to the first
    };
    for (const Case& c : cases) {
        s.setWindowSize(c.from);
        s.stepWindowSize(c.step);
        EXPECT_EQ(s.windowSize(), c.to) << c.from.x << "x" << c.from.y << " step " << c.step;
    }
}

// A config folder that cannot be made is a logged error the panel can tell; nothing throws and
// the values still change for the run.
TEST(DesktopSettings, AnUnwritableFileIsAnErrorNotACrash) {
    const fs::path dir = hatchling::test::scratch();
    std::ofstream(dir / "blocker") << "a file where the folder should be";
    Table t;
    eng::World world;
    content::DesktopSettings s(world, t.table, (dir / "blocker" / "settings.toml").string(),
                               nullptr);
    s.setMusicVolume(0.5f);
    EXPECT_NE(s.saveError(), "");
    EXPECT_FLOAT_EQ(s.musicVolume(), 0.5f);
}

// The menu's focus, moving by direction from the first button, reaches every button of the
// window: each setting can be changed with the keys or a pad alone.
TEST(SettingsWindow, KeysReachEveryButton) {
    eng::World world;
    eng::SceneObject& root = world.create("Canvas");
    root.addComponent<eng::ui::Canvas>();
    eng::SceneObject& window = content::buildSettingsWindow(root, [] {});
    window.setActive(true);
    std::vector<eng::ui::Button*> buttons = window.getComponentsInChildren<eng::ui::Button>();
    ASSERT_EQ(buttons.size(), 11u);  // two switches, four pairs of arrows, the close button
    std::set<eng::ui::Button*> reached{buttons.front()};
    std::vector<eng::ui::Button*> todo{buttons.front()};
    while (!todo.empty()) {
        eng::ui::Button* b = todo.back();
        todo.pop_back();
        for (glm::vec2 d : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
            if (eng::ui::Button* next = content::MenuNavigation::Nearest(buttons, b, d))
                if (reached.insert(next).second) todo.push_back(next);
    }
    EXPECT_EQ(reached.size(), buttons.size());
}

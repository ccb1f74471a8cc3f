// The steering choice in the real menu, worded for the device: on a desktop build both the
// first-run window and the options name the mouse and the keys, every text fits its panel at
// every screen shape, and the choices still store the same option digits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../record/RecordFixture.hpp"
#include "content/menu/MenuScene.hpp"
#include "content/menu/SteeringWords.hpp"
#include "core/Info.hpp"
#include "core/Scene.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiSystem.hpp"
#include "menu/MainMenu.hpp"
#include "tests/support/UiLayout.hpp"

namespace {

TEST(SteeringWords, EachDeviceNamesWhatItSteersWith) {
    const content::SteeringWords& touch = content::steeringWords(content::SteeringDevice::Touch);
    EXPECT_EQ(touch.pad, "Touch pad");
    EXPECT_EQ(touch.point, "Follow the finger");
    const content::SteeringWords& desk = content::steeringWords(content::SteeringDevice::Desktop);
    for (const std::string& s : {desk.pad, desk.point, desk.option})
        EXPECT_NE(s.find("mouse"), std::string::npos) << s;
    EXPECT_NE(desk.keys.find("arrow keys"), std::string::npos);
    EXPECT_NE(desk.option.find("WASD"), std::string::npos);
    // This build is a desktop one.
    EXPECT_EQ(content::steeringDevice(), content::SteeringDevice::Desktop);
}

struct SteeringWindowTest : RecordFixture, ::testing::WithParamInterface<glm::ivec2> {
    std::unique_ptr<eng::HeadlessRunner> runner;

    MainMenu& start() {
        eng::AppConfig config;
        config.width = GetParam().x;
        config.height = GetParam().y;
        runner = std::make_unique<eng::HeadlessRunner>(eng::HeadlessRunner::everySystem, config);
        runner->world().system<eng::Input>()->setScreenSize(GetParam().x, GetParam().y);
        content::registerMenuScene(runner->world(), {});
        // A first run: the store has no "Control" yet, so the steering window opens.
        runner->world().loadSceneNow(static_cast<int>(SceneName::Menu));
        runner->frames(2);
        return *runner->world().findObjectOfType<MainMenu>();
    }
    eng::SceneObject& window(const char* name) {
        eng::SceneObject* w = nullptr;
        if (eng::SceneObject* canvas = runner->world().find("Canvas"))
            if (eng::Node* n = canvas->node().find(name)) w = &n->object();
        EXPECT_NE(w, nullptr) << name;
        return *w;
    }
    std::string caption(eng::SceneObject& w, const char* button) {
        eng::Node* b = w.node().find("Panel")->find(button);
        return b->find("Caption")->object().getComponent<eng::ui::Text>()->text;
    }
    // Clicks a button of the window's panel; a frame follows.
    void click(eng::SceneObject& w, const char* button) {
        w.node().find("Panel")->find(button)->object().getComponent<eng::ui::Button>()->click();
        runner->frames(1);
    }
    // Every text of the window's panel fits its rectangle and the panel, none over another.
    void expectLaidOut(eng::SceneObject& w, const std::string& where) {
        const glm::vec2 screen(GetParam());
        const eng::ui::Font* font = runner->world().system<eng::ui::UiSystem>()->font();
        ASSERT_NE(font, nullptr);
        eng::SceneObject& panel = w.node().find("Panel")->object();
        const uilayout::Rect box = uilayout::onScreen(panel, screen);
        EXPECT_TRUE(uilayout::inside(box, {0, 0, screen.x, screen.y})) << where;
        std::vector<std::pair<std::string, uilayout::Rect>> seen;
        for (eng::ui::Text* t : panel.getComponentsInChildren<eng::ui::Text>()) {
            if (t->text.empty() || !t->object().activeInHierarchy()) continue;
            uilayout::expectFits(*t, *font, where);
            const uilayout::Rect ink = uilayout::inkOnScreen(*t, *font, screen);
            EXPECT_TRUE(uilayout::inside(ink, box)) << where << " \"" << t->text << "\"";
            for (const auto& [text, rect] : seen)
                EXPECT_FALSE(uilayout::overlap(ink, rect))
                    << where << " \"" << t->text << "\" runs into \"" << text << "\"";
            seen.emplace_back(t->text, ink);
        }
    }
};

TEST_P(SteeringWindowTest, TheFirstRunWindowAndTheOptionsNameTheMouseAndFitTheScreen) {
    MainMenu& m = start();
    const content::SteeringWords& words = content::steeringWords();
    eng::SceneObject& control = window("Control");
    ASSERT_TRUE(control.activeInHierarchy());
    EXPECT_EQ(caption(control, "TouchPad"), words.pad);
    EXPECT_EQ(caption(control, "TouchPoint"), words.point);
    expectLaidOut(control, "Control " + std::to_string(GetParam().x));

    // The mouse-named choice stores the same digit the touch one always has.
    click(control, "TouchPad");
    EXPECT_EQ(m.OptionGet(MainMenu::control), 0);
    EXPECT_EQ(Info::get().controlType, 0);

    m.WindowShow(std::string("Options"));
    runner->frames(1);
    eng::SceneObject& options = window("Options");
    EXPECT_EQ(caption(options, "TouchPad"), words.pad);
    EXPECT_EQ(caption(options, "TouchPoint"), words.point);
    expectLaidOut(options, "Options " + std::to_string(GetParam().x));
    click(options, "TouchPoint");
    EXPECT_EQ(store->getString("Options").substr(0, 1), "1");
}

INSTANTIATE_TEST_SUITE_P(Screens, SteeringWindowTest,
                         ::testing::Values(glm::ivec2(800, 600), glm::ivec2(1280, 720),
                                           glm::ivec2(2560, 1080)));

}  // namespace

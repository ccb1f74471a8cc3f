/*
 * Follows one notice through its life: part-way through its fade after one frame, fully opaque
 * after a scene change, and gone after Escape.
 */
#include <gtest/gtest.h>

#include "content/ui/NoticeWindow.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "tests/support/InputSteps.hpp"

TEST(NoticeWindow, EasesInOutlivesASceneLoadAndClosesOnEscape) {
    eng::HeadlessRunner runner(eng::HeadlessRunner::everySystem);
    eng::World& world = runner.world();
    world.registerScene(0, [](eng::World& w) { w.create("Scene 0 thing"); });
    world.registerScene(1, [](eng::World& w) { w.create("Scene 1 thing"); });
    world.loadSceneNow(0);
    content::NoticeWindow::Show(world, "Title", "Something the player must know.");
    runner.frames(1);
    auto* group = world.find("Notice")->getComponent<eng::ui::CanvasGroup>();
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);  // it eases in
    // Unlike loadSceneNow above, this load is left to the frames that follow, which also finish
    // the fade.
    world.loadScene(1);
    runner.frames(15);
    // Looked up afresh, because the earlier group pointer would dangle if the load had destroyed
    // the notice.
    ASSERT_NE(world.find("Notice"), nullptr);
    EXPECT_FLOAT_EQ(world.find("Notice")->getComponent<eng::ui::CanvasGroup>()->alpha, 1.0f);

    world.system<eng::Input>()->queue(hatchling::test::keyEvent(eng::Key::Escape, true));
    runner.frames(15);
    EXPECT_EQ(world.find("Notice"), nullptr);
}

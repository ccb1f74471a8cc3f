// The stage's way into the creature editor and the editor's way back to the stage.
#include <gtest/gtest.h>

#include "content/editor/CreatureEditorScene.hpp"
#include "editor/EditorController.hpp"
#include "tests/content/game/GameSceneFixture.hpp"

namespace gametest {
namespace {

TEST_F(GameSceneTest, TheStagesEditorExitOpensTheCreatureEditorAndFinishPlaysOn) {
    Start({.mapText = meadowMap(), .autoplay = false});
    content::registerCreatureEditorScene(world());
    frames(2);
    controller().LoadEditorScene();
    frames(3);
    EditorController* editor = world().findObjectOfType<EditorController>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Scene::get().current, SceneName::CreatureEditor);
    ASSERT_TRUE(editor->Finish());
    frames(3);
    EXPECT_EQ(Scene::get().current, SceneName::Game);
    EXPECT_EQ(world().findObjectOfType<EditorController>(), nullptr);
    EXPECT_NE(Library::get().controller.get(), nullptr);
}

}  // namespace
}  // namespace gametest

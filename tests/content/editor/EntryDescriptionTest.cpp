// The description panel of the chosen tile in the real editor scene: every entry, at every
// level the creature may own it, fits its panel, and the panel fits the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/editor/EditorSceneParts.hpp"
#include "content/editor/EntryDescription.hpp"
#include "editor/PartDescription.hpp"
#include "engine/ui/UiSystem.hpp"
#include "record/Progress.hpp"
#include "tests/content/editor/EditorSceneFixture.hpp"
#include "tests/support/UiLayout.hpp"

namespace {

using editortest::EditorSceneTest;

// Asks each direct child of improvementParent in turn to find the key beneath it and returns the
// first match. Gives null when the parent is not set or no child has the key; only the first test
// checks for that, the later ones dereference the result at once, so their keys must exist as
// tiles.
eng::Node* tile(EditorController& e, const std::string& key) {
    eng::Node* parent = e.improvementParent.get();
    if (!parent) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i)
        if (eng::Node* n = parent->child(i)->find(key)) return n;
    return nullptr;
}

// Every text of the panel with something in it fits its own rectangle and the panel, and no
// two of them share room.
void expectLaidOut(eng::SceneObject& info, const eng::ui::Font& font, glm::vec2 screen,
                   const std::string& where) {
    // A missing node is carried on as null, so the assertion below reports it instead of the
    // lookup crashing. That assertion leaves this helper only: the calling test goes on with its
    // next entry.
    eng::SceneObject* panel =
        info.node().find("Panel") ? &info.node().find("Panel")->object() : nullptr;
    ASSERT_NE(panel, nullptr);
    const uilayout::Rect box = uilayout::onScreen(*panel, screen);
    EXPECT_TRUE(uilayout::inside(box, {0, 0, screen.x, screen.y})) << where;
    // Texts already checked, with their ink. Each new one is compared with those before it, so
    // three texts A, B, C give the pairs BA, CA and CB, each tested once.
    std::vector<std::pair<const eng::ui::Text*, uilayout::Rect>> shown;
    for (eng::ui::Text* t : info.getComponentsInChildren<eng::ui::Text>()) {
        if (t->text.empty()) continue;
        const std::string at = where + " " + t->object().name();
        uilayout::expectFits(*t, font, at);
        const uilayout::Rect ink = uilayout::inkOnScreen(*t, font, screen);
        EXPECT_TRUE(uilayout::inside(ink, box)) << at << " \"" << t->text << "\"";
        for (const auto& [other, rect] : shown)
            EXPECT_FALSE(uilayout::overlap(ink, rect))
                << at << " \"" << t->text << "\" runs into \"" << other->text << "\"";
        // Added after the comparison, or the text would be found overlapping itself.
        shown.emplace_back(t, ink);
    }
}

TEST_F(EditorSceneTest, EveryEntryIsDescribedInsideItsPanelAtEveryLevel) {
    Start();
    EditorController& e = editor();
    const eng::ui::Font* font = world().system<eng::ui::UiSystem>()->font();
    ASSERT_NE(font, nullptr);
    eng::SceneObject* info = e.uiImprovementInfo.get();
    ASSERT_NE(info, nullptr);
    for (const auto& category : content::editorScene::categories())
        for (const std::string& key : category.keys) {
            // The assertions on the entry and its tile end the whole test, while a wrong text or
            // layout is noted and the walk goes on.
            const EditorImprovement::InfoPtr entry =
                EditorImprovement::Find(e.improvementsInfo, key);
            ASSERT_TRUE(entry) << key;
            eng::Node* button = tile(e, key);
            ASSERT_NE(button, nullptr) << key;
            // Not owned (level -1), then owned at each level up to the highest.
            for (int level = -1; level <= entry->MaxLevel(); ++level) {
                // Both places an ability can be stored are emptied on every pass, so the creature
                // owns at most the entry under test. With a highest level of 5 that makes seven
                // passes, -1 to 5, the first leaving the record empty.
                Progress::get().abilities.clear();
                Progress::get().passiveAbility = {};
                if (level >= 0 && entry->IsAbility()) {
                    if (entry->passive)
                        Progress::get().passiveAbility = {key, level};
                    else
                        Progress::get().abilities.push_back({key, level});
                }
                // Chosen only after the record is set, then given a frame, so that panel and
                // expected description are both taken from the same level.
                e.ChooseImprovement(*button);
                frames(1);
                const PartDescription d = PartDescription::ForRecord(*entry);
                auto* panel = info->getComponent<content::editorScene::EntryDescription>();
                ASSERT_NE(panel, nullptr);
                EXPECT_EQ(panel->summary->text, d.summary) << key;
                // Has to stop the test, since the loop below indexes the panel's rows by the
                // description's count.
                ASSERT_LE(d.rows.size(), panel->rows.size()) << key;
                for (size_t i = 0; i < d.rows.size(); ++i) {
                    EXPECT_EQ(panel->rows[i].now->text, d.rows[i].now) << key << " " << i;
                    EXPECT_EQ(panel->rows[i].next->text, d.rows[i].next) << key << " " << i;
                }
                // The size must match the default screen that Start() opens.
                expectLaidOut(*info, *font, {1280, 720}, key + " level " + std::to_string(level));
                // The level changes nothing in the record for an entry that is no ability, so one
                // pass covers it.
                if (!entry->IsAbility()) break;
            }
        }
}

// The panel refreshes itself when an upgrade lands while it is open.
TEST_F(EditorSceneTest, AnOpenDescriptionFollowsAnUpgrade) {
    Start();
    EditorController& e = editor();
    // Running is the only ability owned, and 100 points are ample for its first upgrade, which
    // costs the autoplay 3.
    Progress::get().abilities = {{"Running", 0}};
    Progress::get().points = 100;
    e.ChooseImprovement(*tile(e, "Running"));
    frames(1);
    auto* panel = e.uiImprovementInfo->getComponent<content::editorScene::EntryDescription>();
    EXPECT_EQ(panel->nowHeading->text, "Level 0");
    // The tile is not chosen again after the upgrade, so the new heading can only come from the
    // panel refreshing itself.
    e.ShowUpgradeWindow(0);
    e.UpgradeImprovement();
    frames(1);
    EXPECT_EQ(panel->nowHeading->text, "Level 1");
    EXPECT_EQ(panel->state->text, "Level 1 of 5");
}

class EntryDescriptionScreens : public EditorSceneTest,
                                public ::testing::WithParamInterface<glm::ivec2> {};

// Abilities stay as the starter creature has them; the test above goes through the levels, at one
// screen size.
TEST_P(EntryDescriptionScreens, TheLongestEntryFitsTheScreen) {
    const glm::ivec2 size = GetParam();
    Start(size.x, size.y);
    EditorController& e = editor();
    // Jumping has the most rows; Digging the longest summary.
    for (const char* key : {"Jumping", "Digging"}) {
        e.ChooseImprovement(*tile(e, key));
        frames(1);
        expectLaidOut(*e.uiImprovementInfo, *world().system<eng::ui::UiSystem>()->font(),
                      glm::vec2(size), std::string(key) + " at " + std::to_string(size.x));
    }
}

// Width to height runs from 1.33 through 1.78 to 2.37, so the panel is tried on a narrow and a
// very wide screen.
INSTANTIATE_TEST_SUITE_P(Sizes, EntryDescriptionScreens,
                         ::testing::Values(glm::ivec2(800, 600), glm::ivec2(1280, 720),
                                           glm::ivec2(2560, 1080)));

}  // namespace

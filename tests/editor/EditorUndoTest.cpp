/*
 * Checks that undo and redo bring back a creature's record and its parts. The parameterised test
 * builds one creature with four pairs, applies a single Change, and compares the CaptureState
 * snapshots from before and after it with what Undo and Redo restore. The other editor tests
 * follow the points through sales, the loss of the redo list and calls made in the middle of a
 * drag, and the last one drives EditorHistory alone. The editor tests work on the shared Progress
 * record, and those that need points set them before open().
 */
#include <functional>

#include "tests/editor/EditorFixture.hpp"

namespace {

// Compares field by field instead of with ==, so a failure names the field, and positions may
// differ by the rounding that rebuilding the parts brings.
void expectSame(const EditorState& a, const EditorState& b) {
    EXPECT_EQ(a.points, b.points);
    EXPECT_EQ(a.abilities, b.abilities);
    EXPECT_EQ(a.passiveAbility, b.passiveAbility);
    EXPECT_EQ(a.colors, b.colors);
    EXPECT_EQ(a.textureId, b.textureId);
    // Ends this function on a mismatch, so the loop never indexes past the shorter list; the
    // calling test still goes on.
    ASSERT_EQ(a.improvementInfos.size(), b.improvementInfos.size());
    for (size_t i = 0; i < a.improvementInfos.size(); ++i) {
        const auto &x = a.improvementInfos[i], &y = b.improvementInfos[i];
        SCOPED_TRACE(x.name);
        EXPECT_EQ(x.name, y.name);
        EXPECT_NEAR(x.posX, y.posX, 1e-5f);
        EXPECT_NEAR(x.posY, y.posY, 1e-5f);
        EXPECT_NEAR(x.posZ, y.posZ, 1e-5f);
        // Angles that differ by whole turns are equal: 359.9995 against 0 leaves a remainder of
        // -0.0005, which is within the tolerance.
        EXPECT_NEAR(std::remainder(x.rotZ - y.rotZ, 360.0f), 0.0f, 1e-3f);
        EXPECT_EQ(x.copy, y.copy);
        EXPECT_EQ(x.size, y.size);
        EXPECT_EQ(x.hand, y.hand);
    }
}

// One case of the parameterised test. Its make has to alter the record and add exactly one undo
// step, or the test's assertions fail.
struct Change {
    const char* what;
    std::function<void(EditorTest&)> make;
};

class UndoRedo : public EditorTest, public ::testing::WithParamInterface<Change> {
public:
    // The changes pick parts by grip number, so the order of placing matters: grip 0 is the holder
    // and grip 2 its claw.
    void Placed() {
        placeHandWithClaw();
        place("Normal", {1.0f, -0.5f});
        place("Eye", {bodyX + 0.05f, 0.0f});
    }
};

TEST_P(UndoRedo, RestoresTheRecordExactlyBothWays) {
    Progress::get().points = 20;
    Progress::get().abilities = {{"Running", 1}};
    open();
    Placed();
    ASSERT_EQ(pairs(), 4);
    const EditorState before = editor->CaptureState();
    // Placing the parts has already left steps in the history, so the change is counted relative
    // to them.
    const int steps = static_cast<int>(editor->history.undoCount());
    GetParam().make(*this);
    const EditorState after = editor->CaptureState();
    // Without a real difference, the comparisons after Undo and Redo would pass even if both did
    // nothing.
    ASSERT_FALSE(after == before) << "the change changed nothing";
    ASSERT_EQ(static_cast<int>(editor->history.undoCount()), steps + 1);

    editor->Undo();
    expectSame(editor->CaptureState(), before);
    // The label shows five times the record's points: a record of 6 reads "30".
    EXPECT_EQ(points(), std::to_string(before.points * 5));
    EXPECT_TRUE(editor->CanRedo());
    frames(1);  // the replaced parts are gone at the frame's end
    EXPECT_EQ(pairs(), static_cast<int>(before.improvementInfos.size()));

    editor->Redo();
    expectSame(editor->CaptureState(), after);
    EXPECT_FALSE(editor->CanRedo());
    // The rebuilt holder holds its claw again, as the record would store it.
    ASSERT_TRUE(Progress::get().TakeImprovements(container()));
    int held = 0;
    for (const auto& info : Progress::get().improvementInfos)
        held += info.hand;
    // Expects 1 while the first hand still has its child, and 0 in the cases that sold the claw or
    // the whole holder.
    EXPECT_EQ(held, handOf(0) && handOf(0)->child ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UndoRedo,
    ::testing::Values(Change{"buy",
                             [](EditorTest& t) {
                                 t.place("Digging", {1.0f, -0.9f});
                             }},
                      Change{"move",
                             [](EditorTest& t) {
                                 t.press(t.grip(4));
                                 t.dragTo({1.0f, -0.9f});
                                 EXPECT_EQ(t.pairs(), 4) << "moved, not removed";
                             }},
                      Change{"sell",
                             [](EditorTest& t) {
                                 t.press(t.grip(2));
                                 // Letting go at x = -3, over the window, sells the part.
                                 t.dragTo({-3.0f, 0.0f});
                             }},
                      Change{"sell a holder with its claw",
                             [](EditorTest& t) {
                                 // Takes two pairs away in one step, so a single Undo has to bring
                                 // back both and put the claw in its holder again.
                                 t.press(t.grip(0));
                                 t.dragTo({-3.0f, 0.0f});
                             }},
                      Change{"pure ability",
                             [](EditorTest& t) {
                                 t.buyDrag("Antidote");
                                 t.moveTo({2.5f, 0.0f});
                                 t.release({2.5f, 0.0f});
                             }},
                      Change{"upgrade",
                             [](EditorTest& t) {
                                 // UpgradeImprovement takes no argument: the window opened just
                                 // before decides what is upgraded.
                                 t.editor->ShowUpgradeWindow(0);
                                 t.editor->UpgradeImprovement();
                             }},
                      Change{"colour",
                             [](EditorTest& t) {
                                 t.editor->ChooseColor(1, {1, 2, 3, 255});
                             }},
                      Change{"pattern", [](EditorTest& t) { t.editor->ChangeTexture(1); }}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "pure ability" becomes
        // "pure_ability". Two descriptions must not turn into the same name.
        std::string n = info.param.what;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// The hand with its claw costs 4 of the 10 points. The sale returns them, the first Undo takes
// them back (6), and the second undoes the purchase itself (10).
TEST_F(EditorTest, UndoingASaleTakesBackItsRefund) {
    Progress::get().points = 10;
    open();
    placeHandWithClaw();
    ASSERT_EQ(Progress::get().points, 6);
    press(grip(2));
    dragTo({-3.0f, 0.0f});
    ASSERT_EQ(Progress::get().points, 10);
    editor->Undo();
    EXPECT_EQ(Progress::get().points, 6);
    EXPECT_EQ(pairs(), 2);
    editor->Undo();
    EXPECT_EQ(Progress::get().points, 10);
    EXPECT_TRUE(Progress::get().abilities.empty());
    // Selling the claw again after redoing its purchase refunds it only once.
    editor->Redo();
    press(grip(2));
    dragTo({-3.0f, 0.0f});
    EXPECT_EQ(Progress::get().points, 10);
    // The new sale replaces the one that was undone earlier and was still waiting to be redone.
    EXPECT_FALSE(editor->CanRedo());
}

TEST_F(EditorTest, ANewChangeAfterAnUndoDropsTheRedoList) {
    Progress::get().points = 10;
    open();
    place("Normal", {1.0f, 0.0f});
    editor->Undo();
    ASSERT_TRUE(editor->CanRedo());
    // A colour costs no part and no drag, yet it is a recorded change like the others and so ends
    // the redo list.
    editor->ChooseColor(0, {5, 5, 5, 255});
    EXPECT_FALSE(editor->CanRedo());
    EXPECT_TRUE(editor->CanUndo());
}

TEST_F(EditorTest, NothingToUndoAndNoUndoOrFinishMidDrag) {
    open();
    EXPECT_FALSE(editor->CanUndo());
    // Both calls meet an empty history here and must leave the editor usable for the steps below.
    editor->Undo();
    editor->Redo();
    place("Normal", {1.0f, 0.0f});
    press(grip(0));
    moveTo({-3.0f, -0.4f});
    // Ignored while the leg is held: the purchase stays, so there is still one pair.
    editor->Undo();
    EXPECT_EQ(pairs(), 1);
    // The held leg is hidden over the window: saving now would lose it.
    EXPECT_FALSE(editor->Finish());
    EXPECT_EQ(Scene::get().current, SceneName::CreatureEditor);
    moveTo({1.0f, -0.4f});
    release({1.0f, -0.4f});
    // One step for the purchase and one for the finished move; the Undo tried during the drag took
    // none away.
    EXPECT_EQ(editor->history.undoCount(), 2u);
    // A drag that ends where nothing changed adds no step.
    press({-3.0f, 0.0f});
    release({-3.0f, 0.0f});
    EXPECT_EQ(editor->history.undoCount(), 2u);
}

TEST(EditorHistory, KeepsOnlyItsDepthOfSteps) {
    EditorHistory h(3);
    // Five records go into a depth of three, so the oldest two, 0 and 1, fall out.
    for (int i = 0; i < 5; ++i) {
        EditorState s;
        s.points = i;
        h.Record(s);
    }
    EXPECT_EQ(h.undoCount(), 3u);
    EditorState now;
    now.points = 5;
    std::vector<int> seen;
    while (auto s = h.Undo(now)) {
        seen.push_back(s->points);
        // Each Undo is handed the present state to keep for Redo. After 5, 4 and 3 were handed in,
        // the first Redo returns 3, the last one stored.
        now = *s;
    }
    EXPECT_EQ(seen, (std::vector<int>{4, 3, 2}));
    auto r = h.Redo(now);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->points, 3);
}

}  // namespace

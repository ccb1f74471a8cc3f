/*
 * Runs the creature preview scene and checks how its creature moves, what it wears, what the
 * report says of it and how it looks when drawn. Most tests start from preview(), which builds a
 * fresh headless app, loads the scene and steps it a fixed number of frames, so later measurements
 * fall on known frames. The saved-slot test also goes through the Progress, Info and Templates
 * singletons, which outlive an app and have to be prepared before it starts. Two tests leave that
 * path: one runs the executable, the other draws offscreen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <glm/gtc/quaternion.hpp>

#include "content/preview/CreaturePreviewScene.hpp"
#include "core/General.hpp"
#include "core/Info.hpp"
#include "core/Templates.hpp"
#include "diagnostics/report/Report.hpp"
#include "engine/app/App.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/Png.hpp"
#include "play/creature/Player.hpp"
#include "record/Progress.hpp"
#include "tests/content/PreviewFixture.hpp"
#include "tests/support/Commands.hpp"
#include "tests/support/NeedGl.hpp"
#include "tests/support/Pictures.hpp"

namespace {

namespace fs = std::filesystem;

class CreaturePreview : public PreviewTest {
protected:
    // The creature preview, headless, after frames frames.
    eng::App& preview(int frames, content::CreaturePreviewOptions options = {}) {
        // Without this, make_unique would build the second app before the assignment destroyed the
        // first. A reference returned by an earlier call is dead from here on.
        app.reset();  // one app at a time
        app = std::make_unique<eng::App>(previewConfig(true));
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(app->ok()) << app->error();
        content::registerCreaturePreviewScene(app->world(), options);
        app->world().loadSceneNow(content::creaturePreviewSceneIndex);
        app->frames(frames);
        return *app;
    }
    std::unique_ptr<eng::App> app;
};
using hatchling::test::scratch;

// The rotation is local to the node's parent, so the creature's turning as a whole does not count
// as leg movement.
glm::quat hip(Player& p, int leg) {
    return p.legsAnimation[leg]->object().node().child(0)->localRotation();
}

// The product is the rotation that takes a to b: 10 and 25 degrees about one axis give 15.
// Normalizing removes rounding drift before the angle is read.
float degreesBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(glm::angle(glm::normalize(b * glm::inverse(a))));
}

// Samples the walk at frames 40, 45, 75 and 135 of one app. The poses and heading kept at frame 40
// are the base for the later comparisons.
TEST_F(CreaturePreview, TheSampleWalksACircleWithItsLegsMoving) {
    eng::App& app = preview(40);
    Player* p = app.world().findObjectOfType<Player>();
    ASSERT_TRUE(p);
    ASSERT_EQ(p->legsAnimation.size(), 6u);
    EXPECT_TRUE(p->isPlayingLegsAnimation);
    const glm::vec3 at40 = p->GetPosition();
    const float heading40 = p->rigidbody->rotation();
    std::vector<glm::quat> legs40;
    for (int i = 0; i < 6; ++i)
        legs40.push_back(hip(*p, i));

    app.frames(5);
    const glm::vec3 at45 = p->GetPosition();
    EXPECT_GT(glm::length(at45 - at40), 1.0f) << "it walks";
    int moved = 0;
    // Each comparison adds 0 or 1, so the sum counts the legs that turned by more than 3 degrees.
    for (int i = 0; i < 6; ++i)
        moved += degreesBetween(legs40[i], hip(*p, i)) > 3.0f;
    EXPECT_EQ(moved, 6) << "every leg is in another pose five frames later";
    // Mirrored legs of a pair step half a cycle apart, so the pair is never in the same pose.
    EXPECT_GT(degreesBetween(hip(*p, 0), hip(*p, 1)), 3.0f);

    app.frames(30);
    // The remainder folds the difference into -180 to 180, so the size of the turn is measured the
    // short way round: 300 becomes -60 and counts as 60.
    const float turned = std::abs(std::remainder(p->rigidbody->rotation() - heading40, 360.0f));
    EXPECT_GT(turned, 45.0f) << "it goes round";

    // Past half a turn the visible body still faces where the physics body heads.
    app.frames(60);
    // Left unfolded on purpose of the check: a folded difference could never exceed 180. It also
    // requires the rotation to grow in the positive direction.
    EXPECT_GT(p->rigidbody->rotation() - heading40, 180.0f);
    const glm::vec3 seen = p->model->up(), heading = p->transform->up();
    // For unit vectors in the plane, 0.85 allows about 32 degrees between the two. A body tilted
    // out of the plane has a shorter projection and scores lower.
    EXPECT_GT(glm::dot(glm::vec2(seen), glm::vec2(heading)), 0.85f)
        << "the body follows its heading";
}

// A saved slot is shown as it was saved, skin file included; an empty slot shows the sample.
TEST_F(CreaturePreview, ASavedSlotIsDressedFromItsRecordAndSkin) {
    const fs::path folder = scratch();
    Info::get().path = folder.string() + "/";
    auto store = eng::KeyValueStore::openInMemory();
    // The store and the slot id are in place before Save, which writes the record that the first
    // case below opens.
    Progress::get().UseStore(store.get());
    Progress::get().id = 1;
    Progress::get().bodyShape.fill(1.0f);
    Progress::get().foodType = 1;
    // Two entries here, four parts expected below: each entry shows up as two neighbouring
    // children of the same name.
    Progress::get().improvementInfos = {{"Normal", 0.6f, 0.1f, 0, 0, true, 10, false},
                                        {"Small Eye", 0.2f, 1.3f, 0, 0, true, 10, false}};
    Progress::get().abilities.clear();
    Progress::get().passiveAbility = {"", 0};
    Progress::get().Save({eng::Color32{10, 20, 30, 255}, eng::Color32{40, 50, 60, 255}}, 0);
    eng::Image skin{512, 512, std::vector<uint8_t>(512 * 512 * 4, 0)};
    // Blue keeps its zero from the vector, giving 200, 100, 0, 255. That matches neither colour
    // saved in the record, so a skin repainted from the record would not pass for this file.
    for (size_t i = 0; i < skin.rgba.size(); i += 4)
        skin.rgba[i] = 200, skin.rgba[i + 1] = 100, skin.rgba[i + 3] = 255;
    ASSERT_TRUE(eng::png::save(Progress::get().TexturePath(), skin).ok());

    struct Case {
        int slot;
        std::vector<std::string> parts;
    };
    // Nothing was saved for slot 2, so it has to show the sample's parts.
    for (const Case& c : {Case{1, {"Normal", "Normal", "Small Eye", "Small Eye"}},
                          Case{2, {"Jumping", "Jumping", "Running", "Running"}}}) {
        SCOPED_TRACE(c.slot);
        // The flag sits in a singleton and would otherwise carry over from the app of the previous
        // case.
        Templates::get().published = false;
        eng::App& app = preview(2, {c.slot});
        Player* p = app.world().findObjectOfType<Player>();
        ASSERT_TRUE(p);
        std::vector<std::string> parts;
        // Counting starts at child 1, leaving child 0 out of the comparison. The childCount bound
        // makes a model with too few parts fail on the list instead of reading past its children.
        for (int i = 1; i <= 4 && i < p->model->childCount(); ++i)
            parts.push_back(p->model->child(i)->object().name());
        EXPECT_EQ(parts, c.parts);
        // The record's foodType of 1 must give a creature that is no meat eater, while the sample
        // is one.
        EXPECT_EQ(p->meatEater, c.slot != 1);
        const eng::TexturePtr worn = p->model->object()
                                         .getComponentInChildren<eng::SkinnedMeshRenderer>()
                                         ->sharedMaterial()
                                         ->mainTexture;
        ASSERT_TRUE(worn);
        if (c.slot == 1) {
            EXPECT_EQ(worn->getPixel(7, 7), (eng::Color32{200, 100, 0, 255}));
        }
    }
    // Progress was handed a raw pointer to a store owned by this test, so it lets go before the
    // store is destroyed.
    Progress::get().UseStore(nullptr);
    Info::get().path.clear();
}

TEST_F(CreaturePreview, TheReportSaysWhereThePlayerIsAndWhatItWears) {
    eng::App& app = preview(10);
    diagnostics::Report report;
    // The quotes and the line break in the value show that strings are escaped: they must come out
    // as backslash sequences in the JSON text.
    report.add(
        [](eng::World&, diagnostics::JsonObject& out) { out.set("extra", "a \"quoted\"\nline"); });
    const std::string json = report.build(app.world()).dump();
    // The keys are matched as text, spacing included, so a change in how the JSON is laid out
    // fails here too. Frame 10 is the count given to preview().
    for (const char* key :
         {"\"scene\": 91", "\"frame\": 10", "\"player\": {", "\"health\": 100", "\"maxHealth\"",
          "\"stamina\"", "\"size\"", "\"pertitentSize\": 0", "\"speed\": 10", "\"position\": [",
          "\"abilities\": []", "\"extra\": \"a \\\"quoted\\\"\\nline\""})
        EXPECT_NE(json.find(key), std::string::npos) << key << " in\n" << json;
    EXPECT_NE(json.find("\"parts\": [\"Jumping\", \"Jumping\", \"Running\""), std::string::npos)
        << json;
    EXPECT_NE(json.find("\"Hand\", \"Claw\", \"Hand\", \"Claw\", \"Tail\", \"Shooting\""),
              std::string::npos)
        << "held parts follow their holders: " << json;
}

// A world with no scene loaded still yields a report, with the player key present and null rather
// than left out.
TEST(CreaturePreviewReport, WithoutAPlayerThePlayerIsNull) {
    eng::World world;
    const std::string json = diagnostics::Report().build(world).dump();
    EXPECT_NE(json.find("\"player\": null"), std::string::npos) << json;
}

// The real executable, as a player would start it.
TEST(CreaturePreviewCommand, WritesItsReportAtExit) {
    const fs::path report = scratch() / "report.json";
    // A report left by an earlier run must not be able to satisfy the checks below.
    fs::remove(report);
    const hatchling::test::CommandRun run =
        hatchling::test::runCommand(hatchling::test::executable("hatchling") +
                                    " --headless --preview-creature --frames 20 --data-dir " +
                                    (scratch() / "data").string() + " --report " + report.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"frame\": 20"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\"Sonar\""), std::string::npos) << text.str();
}

// Drawn offscreen: a creature in its colours over the sand, nothing blank or black.
TEST_F(CreaturePreview, TheScreenshotShowsAColourfulCreature) {
    eng::Image picture;
    shoot([](eng::World& w) { content::registerCreaturePreviewScene(w, {}); },
          content::creaturePreviewSceneIndex, 40, picture);
    // A skip or fatal failure inside shoot returns from shoot alone, so the test has to stop
    // itself before it reads an unfilled picture.
    if (IsSkipped() || HasFatalFailure()) return;
    using hatchling::test::countPixels;
    const int total = static_cast<int>(picture.rgba.size() / 4);
    // A sandy 220, 190, 140 passes, with red 80 above blue. A neutral grey fails, as its red and
    // blue are equal.
    const int sand = countPixels(picture, [](int r, int g, int b) {
        return r > 190 && g > 165 && b > 110 && b < 175 && r - b > 50;
    });
    // The skin's first colour.
    const int orange = countPixels(
        picture, [](int r, int g, int b) { return r > 180 && g > 80 && g < 160 && b < 90; });
    const int black = countPixels(picture, [](int r, int g, int b) {
        return std::max({r, g, b}) < 20;
    });
    // In a picture of 100,000 pixels these limits mean more than 50,000 but fewer than 98,000 of
    // sand, more than 500 of orange and fewer than 100 of black.
    EXPECT_GT(sand, total / 2) << "the ground fills the view";
    EXPECT_GT(orange, total / 200) << "the striped body shows";
    EXPECT_LT(sand, total - total / 50) << "something stands on the ground";
    EXPECT_LT(black, total / 1000) << "no black holes";
}

}  // namespace

// The real executable in the creature editor, driven by the input script a player's first visit
// would make, from an empty data folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/creature/SkinPatterns.hpp"
#include "content/startup/GameConfig.hpp"
#include "content/startup/GameServices.hpp"
#include "editor/SkinPaint.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/Png.hpp"
#include "record/Progress.hpp"
#include "tests/support/Commands.hpp"
#include "tests/support/Scratch.hpp"

namespace {

namespace fs = std::filesystem;

// Headless: the skin is painted and saved on the processor either way.
hatchling::test::CommandRun runEditor(const fs::path& data, const std::string& args) {
    return hatchling::test::runCommand(hatchling::test::executable("hatchling") +
                                       " --headless --data-dir " + data.string() + " --editor " +
                                       args);
}

struct Stored {
    std::set<std::string> keys;  // of slot 0
    std::vector<Progress::Ability> abilities;
    std::vector<Progress::ImprovementInfo> parts;
    Progress::Colors colors{};
    int pattern = -1;
    int points = -1;
    std::string skin;
};

Stored readSlot0(const fs::path& data) {
    eng::AppConfig config = content::gameConfig();
    config.dataDir = data.string();
    content::GameServices services(config, true);
    Progress::get().id = 0;
    Progress::get().Load();
    Stored s;
    for (const std::string& k : Progress::get().store().keysWithPrefix("0"))
        s.keys.insert(k);
    s.abilities = Progress::get().abilities;
    s.parts = Progress::get().improvementInfos;
    s.colors = Progress::get().LoadColors();
    s.pattern = Progress::get().LoadOtherEditorChanges();
    s.points = Progress::get().points;
    s.skin = Progress::get().TexturePath();
    return s;
}

// The keys the record of slot 0 takes when it is saved as it stands in memory.
std::set<std::string> keysOfTheRecord(const fs::path& data, const Stored& record) {
    eng::AppConfig config = content::gameConfig();
    config.dataDir = data.string();
    content::GameServices services(config, true);
    Progress::get().id = 0;
    Progress::get().abilities = record.abilities;
    Progress::get().improvementInfos = record.parts;
    Progress::get().points = record.points;
    Progress::get().Save(record.colors, record.pattern);
    std::set<std::string> keys;
    for (const std::string& k : Progress::get().store().keysWithPrefix("0"))
        keys.insert(k);
    return keys;
}

TEST(EditorPlay, AScriptedVisitBuysPaintsUndoesRedoesAndFinishesIntoTheStage) {
    const fs::path dir = hatchling::test::scratch();
    const hatchling::test::CommandRun run =
        runEditor(dir / "data", "--frames 330 --input-script " + std::string(HATCHLING_TEST_DATA) +
                                    "/editor-play.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const Stored s = readSlot0(dir / "data");
    // The starter's two pairs of legs and two eyes, a pair of legs and one eye on the centre line.
    int legs = 0, eyes = 0;
    for (const auto& p : s.parts) {
        legs += p.name == "Normal";
        eyes += p.name == "Eye" ? (p.copy ? 2 : 1) : 0;
    }
    EXPECT_EQ(legs, 3);
    EXPECT_EQ(eyes, 3);
    ASSERT_EQ(s.abilities.size(), 1u);
    EXPECT_EQ(s.abilities[0].name, "Camouflage");
    EXPECT_EQ(s.points, 5 - 3);
    // Undone and redone: the blue main colour and the spots are what was finished with.
    EXPECT_GT(s.colors[0].b, s.colors[0].r);
    EXPECT_GT(s.colors[0].b, s.colors[0].g);
    EXPECT_EQ(s.pattern, 2);

    EXPECT_EQ(s.keys, keysOfTheRecord(dir / "other", s));

    auto bytes = eng::files::readWhole(s.skin);
    ASSERT_TRUE(bytes) << s.skin;
    auto image = eng::png::decode(bytes.value());
    ASSERT_TRUE(image);
    ASSERT_EQ(image.value().width, content::skinSide);
    ASSERT_EQ(image.value().height, content::skinSide);
    // The file is the spots painted in the stored colours.
    eng::Texture painted(content::skinSide, content::skinSide);
    SkinPaint::RecolorTexture(*content::skinPatterns()[2], s.colors, painted);
    EXPECT_TRUE(image.value().rgba == painted.rgbaTopDown());
}

}  // namespace

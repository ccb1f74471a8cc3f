// The card through the real executable, as a player carries one from machine to machine.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "content/cards/CreatureCard.hpp"
#include "content/startup/GameConfig.hpp"
#include "content/startup/GameServices.hpp"
#include "engine/storage/Files.hpp"
#include "tests/content/cards/CardFixture.hpp"
#include "tests/support/Commands.hpp"
#include "tests/support/Scratch.hpp"

namespace {

namespace fs = std::filesystem;

using Outcome = hatchling::test::CommandRun;

Outcome hatchling(const std::string& args) {
    return hatchling::test::runCommand(hatchling::test::executable("hatchling") + " " + args);
}

// A data folder of the game's own, opened the way the game opens it.
eng::AppConfig folderConfig(const fs::path& dir) {
    eng::AppConfig config = content::gameConfig();
    config.dataDir = dir.string();
    return config;
}

// Every key of slot 0 with its type and value.
std::map<std::string, std::string> slotZero(eng::KeyValueStore& s) {
    std::map<std::string, std::string> out;
    for (const std::string& k : s.keysWithPrefix("0"))
        out[k] = std::to_string(static_cast<int>(s.typeOf(k))) + ":" + s.getString(k) + ":" +
                 std::to_string(s.getInt(k)) + ":" + std::to_string(s.getFloat(k));
    return out;
}

class CardCommandTest : public ::testing::Test {
protected:
    CardCommandTest() { dir = hatchling::test::scratch(); }
    ~CardCommandTest() override {
        Progress::get().UseStore(nullptr);
        Progress::get().Clear();
        fs::remove_all(dir);
    }
    // The sample creature in slot 0 of a new data folder.
    void makeFolder(const fs::path& data, bool firstRunDone) {
        content::GameServices services(folderConfig(data), true);
        const content::cards::CardCreature c = CardFixture::sample();
        Progress::get().id = 0;
        content::cards::toProgress(c);
        ASSERT_TRUE(Progress::get().SaveWithSkin(c.colors, c.textureId, c.skin));
        if (firstRunDone) {
            ASSERT_TRUE(services.store().setInt("Control", 1).ok());
        }
    }
    // The sample's card beside the data folders, and a script that drops it at frame 10.
    fs::path cardDropScript() {
        const fs::path card = dir / "card.png", script = dir / "drop.txt";
        EXPECT_TRUE(eng::files::writeWhole(card.string(),
                                           content::cards::encodeCard(CardFixture::smallPicture(),
                                                                      CardFixture::sample())
                                               .value())
                        .ok());
        std::ofstream(script) << "10 drop " << card.string() << "\n";
        return script;
    }
    fs::path dir;
};

TEST_F(CardCommandTest, ACreatureTravelsToAFreshDataFolder) {
    const fs::path from = dir / "from", to = dir / "to", card = dir / "carried" / "card.png";
    makeFolder(from, false);
    const Outcome out =
        hatchling("--data-dir " + from.string() + " --export-card 0 " + card.string());
    ASSERT_EQ(out.exitCode, 0) << out.output;
    EXPECT_NE(out.output.find("Card saved"), std::string::npos) << out.output;
    const Outcome in = hatchling("--data-dir " + to.string() + " --import-card " + card.string());
    ASSERT_EQ(in.exitCode, 0) << in.output;

    std::map<std::string, std::string> made, arrived;
    {
        content::GameServices services(folderConfig(from), true);
        made = slotZero(services.store());
    }
    {
        content::GameServices services(folderConfig(to), true);
        arrived = slotZero(services.store());

        // What is no card is refused with its reason and a status that says so.
        const fs::path text = dir / "notes.png";
        std::ofstream(text) << "not a picture";
        const Outcome refused =
            hatchling("--data-dir " + to.string() + " --import-card " + text.string());
        EXPECT_EQ(refused.exitCode, 1) << refused.output;
        EXPECT_NE(refused.output.find("not a whole PNG"), std::string::npos) << refused.output;
        EXPECT_FALSE(services.store().hasKey("1a"));
    }
    EXPECT_EQ(arrived, made);
    auto madeSkin = eng::png::load((from / "0.png").string());
    auto arrivedSkin = eng::png::load((to / "0.png").string());
    ASSERT_TRUE(madeSkin.ok() && arrivedSkin.ok()) << arrivedSkin.message();
    EXPECT_EQ(arrivedSkin->rgba, madeSkin->rgba);
}

// A card dropped on the menu's window (a script's drop line) walks into the gallery as slot 1.
TEST_F(CardCommandTest, ADroppedCardJoinsTheGallery) {
    const fs::path data = dir / "data", report = dir / "report.json";
    makeFolder(data, true);
    const fs::path script = cardDropScript();
    const Outcome run =
        hatchling("--headless --seed 5 --frames 40 --data-dir " + data.string() + " --report " +
                  report.string() + " --input-script " + script.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string text = hatchling::test::readText(report);
    EXPECT_NE(text.find("\"slots\": [0, 1]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"window\": \"Communique\""), std::string::npos) << text;
    content::GameServices services(folderConfig(data), true);
    EXPECT_TRUE(services.store().hasKey("1a"));
    EXPECT_EQ(services.store().getString("1an0"), "Claw");
}

}  // namespace

namespace {

// While a new creature is being made it holds the first free slot unsaved: a card dropped then
// would take that slot and be lost under the new creature's save, so it is refused.
TEST_F(CardCommandTest, ACardDroppedWhileANewCreatureIsMadeIsRefused) {
    const fs::path data = dir / "data";
    makeFolder(data, true);
    const fs::path script = cardDropScript();
    const Outcome run = hatchling("--headless --body-shape --frames 30 --data-dir " +
                                  data.string() + " --input-script " + script.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    content::GameServices services(folderConfig(data), true);
    EXPECT_FALSE(services.store().hasKey("1a"));
    EXPECT_FALSE(services.store().hasKey("1an0"));
}

}  // namespace

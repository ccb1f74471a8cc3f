// The share buttons of the editor and the menu, and the portrait through the renderer.
#include <cstdlib>
#include <filesystem>

#include "content/cards/CardShare.hpp"
#include "content/creature/CreatureTemplates.hpp"
#include "content/menu/MenuScene.hpp"
#include "core/General.hpp"
#include "core/Templates.hpp"
#include "engine/app/App.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Button.hpp"
#include "menu/MainMenu.hpp"
#include "play/enemy/Enemy.hpp"
#include "tests/content/cards/CardFixture.hpp"
#include "tests/content/editor/EditorSceneFixture.hpp"
#include "tests/support/NeedGl.hpp"
#include "tests/support/Scratch.hpp"
#include "tests/support/Session.hpp"

namespace {

namespace fs = std::filesystem;
using namespace content::cards;

// The order of the paths is whatever the directory gives, so callers assert that there is exactly
// one before they use the first.
std::vector<fs::path> cardsIn(const std::string& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    // With the error code, opening a folder that does not exist gives an empty range instead of
    // throwing, so "no card was ever saved" reads as an empty list.
    for (auto& e : fs::directory_iterator(fs::path(folder) / "cards", ec))
        out.push_back(e.path());
    return out;
}

// Null means either no object of that name or one without a Button, so tests assert on the result
// before clicking. The editor and the menu both name their button this way.
eng::ui::Button* shareButton(eng::World& w) {
    eng::SceneObject* o = w.find("Share");
    return o ? o->getComponent<eng::ui::Button>() : nullptr;
}

// Gives the sharing tests a suite of their own on top of the editor scene's fixture.
class EditorShareTest : public editortest::EditorSceneTest {};

// The card carries the creature as the editor shows it, changes not yet finished included, and
// sharing saves nothing.
TEST_F(EditorShareTest, TheCardIsTheCreatureAsShownAndNothingIsSaved) {
    Start();
    const eng::Color32 chosen{10, 20, 30, 255};
    editor().ChooseColor(0, chosen);
    // Read after ChooseColor, so the comparison further down is about what sharing writes and
    // nothing else.
    const int storedColour = services->store().getInt("0c0");
    const auto parts = Progress::get().improvementInfos;
    eng::ui::Button* share = shareButton(world());
    ASSERT_NE(share, nullptr);
    share->click();
    frames(1);

    const auto cards = cardsIn(services->folders().data);
    ASSERT_EQ(cards.size(), 1u);
    auto card = readCardFile(cards[0].string());
    ASSERT_TRUE(card.ok()) << card.message();
    EXPECT_EQ(card->colors[0], chosen);
    EXPECT_EQ(card->improvementInfos.size(), parts.size());
    EXPECT_FALSE(card->improvementInfos.empty());
    // The skin must match the live texture, taken with rows from the top down as the card's image
    // holds them.
    EXPECT_EQ(card->skin.rgba, editor().playerTexture->rgbaTopDown());
    EXPECT_EQ(services->store().getInt("0c0"), storedColour);
    EXPECT_EQ(Progress::get().improvementInfos.size(), parts.size());
    EXPECT_TRUE(editor().CanUndo()) << "the change is still the editor's to undo";
}

// The destructor's body runs before the runner and the CardFixture base are destroyed, so the
// session is reset while both still exist.
struct MenuShareTest : CardFixture {
    eng::HeadlessRunner runner{eng::HeadlessRunner::everySystem};
    ~MenuShareTest() override { hatchling::test::resetSession(); }
    // Call it after the creature and the "Control" key are stored, since the menu is loaded here
    // and its creatures are counted right afterwards. The seed is fixed to make runs repeatable.
    MainMenu& start() {
        runner.world().random().seed(3);
        content::registerMenuScene(runner.world(), {});
        runner.world().loadSceneNow(static_cast<int>(SceneName::Menu));
        runner.frames(2);
        return *runner.world().findObjectOfType<MainMenu>();
    }
};

TEST_F(MenuShareTest, SharingModeMakesTheCardOfTheNextCreatureTapped) {
    keep(sample(), 0);
    ASSERT_TRUE(store->setInt("Control", 1).ok());
    MainMenu& m = start();
    eng::ui::Button* share = shareButton(runner.world());
    ASSERT_NE(share, nullptr);
    share->click();
    EXPECT_TRUE(m.sharing);
    // Both directions are tried: starting removal ends sharing, and the next click on Share ends
    // removal.
    m.BeginRemoving(nullptr);
    EXPECT_FALSE(m.sharing) << "one mode at a time";
    share->click();
    EXPECT_TRUE(m.sharing);
    EXPECT_FALSE(m.removing);

    ASSERT_EQ(m.creatureId.size(), 1u);
    // Stands in for a tap: the choice is pointed at the node of the only creature's collider, then
    // taken as the menu would take it.
    m.choosen = &m.creatureId[0].collider->node();
    m.TakeChoosen();
    runner.frames(2);
    EXPECT_FALSE(m.sharing);
    EXPECT_EQ(m.windowOld->name(), "Communique");
    EXPECT_EQ(Progress::get().id, 1) << "the menu's first free slot stays";
    const auto cards = cardsIn(folder);
    ASSERT_EQ(cards.size(), 1u);
    // Slot and mission count from zero and the file name from one: slot 0 gives creature 1, and
    // the sample's mission 12 gives stage 13.
    EXPECT_EQ(cards[0].filename(), "creature-1-stage-13.png");
    auto card = readCardFile(cards[0].string());
    ASSERT_TRUE(card.ok()) << card.message();
    EXPECT_TRUE(card->sameRecord(sample()));
}

// A run whose saved game cannot be used keeps nothing: a card made in it would go to the run's
// scratch folder and be gone at its end, so both share buttons say that no card is saved.
TEST_F(MenuShareTest, ARunThatKeepsNothingSavesNoCardAndSaysSo) {
    auto memory = eng::KeyValueStore::openInMemory("the test's unusable store");
    // The switch comes before keep(), so the creature goes into the memory store and the menu
    // finds it there.
    Progress::get().UseStore(memory.get());
    keep(sample(), 0);
    ASSERT_TRUE(memory->setInt("Control", 1).ok());
    MainMenu& m = start();
    ASSERT_TRUE(m.shareCard);
    EXPECT_EQ(m.shareCard(0), "No card can be saved in this run: your progress is not kept.");
    EXPECT_TRUE(cardsIn(folder).empty());
    // The memory store dies at the end of this scope, before the fixture's destructor runs, so
    // Progress must let go of its pointer here.
    Progress::get().UseStore(nullptr);
}

TEST_F(EditorShareTest, ARunThatKeepsNothingSavesNoCardAndSaysSo) {
    Start();
    auto memory = eng::KeyValueStore::openInMemory("the test's unusable store");
    // The scene started on the real store and is switched only now, so the refusal has to follow
    // the store in use at the moment of sharing.
    Progress::get().UseStore(memory.get());
    EXPECT_EQ(shareFromEditor(editor()),
              "No card can be saved in this run: your progress is not kept.");
    EXPECT_TRUE(cardsIn(services->folders().data).empty());
    // The services' own store goes back in before the memory store is destroyed.
    Progress::get().UseStore(&services->store());
}

// Through the game's renderer: the creature stands in the picture over a clear background, and
// nothing of the portrait stays in the world or in the frame on screen.
TEST(CardPortrait, TheCreatureIsDrawnAndLeavesNoTrace) {
    eng::AppConfig config;
    config.width = 640;
    config.height = 360;
    config.dataDir = (hatchling::test::scratch() / "data").string();
    eng::App app(config);
    NEED_GL(app.ok(), "no offscreen GL here: " << app.error());
    Templates::get().published = false;
    content::addGeneral(app.world(), content::creatureContent(app.world()));
    app.frames(1);

    const std::optional<eng::Image> picture = portraitMaker(app.world())(CardFixture::sample());
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->width, portraitWidth);
    ASSERT_EQ(picture->height, portraitHeight);
    size_t solid = 0;
    // Starts at byte 3, the alpha of the first RGBA pixel, and steps a pixel at a time; only fully
    // opaque pixels count, each adding one.
    for (size_t i = 3; i < picture->rgba.size(); i += 4)
        solid += picture->rgba[i] == 255;
    const size_t all = picture->rgba.size() / 4;
    EXPECT_GT(solid, all / 10) << "the creature and its stand fill part of the picture";
    EXPECT_EQ(picture->rgba[3], 0) << "the corner is background";

    // One more ordinary frame, so that the last frame is the screen's again: its width must be the
    // configured 640.
    app.frames(1);
    EXPECT_EQ(app.world().find("CardStand"), nullptr);
    EXPECT_TRUE(app.world().findObjectsOfType<Enemy>().empty());
    EXPECT_EQ(app.renderer().lastFrame().width, 640);
    // A plain TEST has no fixture destructor to do this.
    hatchling::test::resetSession();
}

}  // namespace

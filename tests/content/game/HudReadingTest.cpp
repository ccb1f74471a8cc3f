/*
 * Plays short scenes in a headless game and checks that the HUD and the defeat window say the
 * right thing and fit on the screen. StartAt opens the meadow stage at a chosen resolution without
 * the autoplay, so the test itself deals each condition or blow and then runs frames. The texts
 * are compared with expected words, and the boxes of the elements, projected to pixels, are
 * checked for overlaps and for leaving the screen. The projection uses the screen size StartAt
 * stores, so StartAt has to come first.
 */
#include <memory>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "abilities/Round.hpp"
#include "abilities/Shooting.hpp"
#include "content/controls/AbilityReadiness.hpp"
#include "content/enemies/EnemyRoster.hpp"
#include "content/game/StatusHud.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/ui/Button.hpp"
#include "play/enemy/Enemy.hpp"
#include "play/food/Carrion.hpp"
#include "play/food/Mouth.hpp"
#include "tests/content/game/GameSceneFixture.hpp"
#include "tests/content/game/HudLayout.hpp"

namespace {

using gametest::ScreenBox;

// Looks at direct children only and returns the first match, so deeper elements are reached one
// level at a time. Null means there is no such child.
eng::SceneObject* childNamed(const eng::SceneObject& parent, const std::string& name) {
    for (eng::Node* c : parent.node().children())
        if (c->object().name() == name) return &c->object();
    return nullptr;
}

struct ScreenSize {
    int width, height;
};

// Gives names such as 800x600, which use only letters and digits as gtest requires of
// parameterized test names.
std::string sizeName(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// Shared by the status and the defeat tests, which add only their own kind of parameter.
class HudReading : public gametest::GameSceneTest {
protected:
    // The order of the abilities in the record fixes their buttons: Camouflage is index 0 and
    // Jumping index 1, and the tests rely on both. The same size goes to the game and to screen,
    // so that measured boxes and limits agree.
    void StartAt(ScreenSize s) {
        screen = {s.width, s.height};
        gametest::GameStart start;
        start.mapText = gametest::meadowMap();
        start.autoplay = false;
        start.width = s.width;
        start.height = s.height;
        start.record = [] {
            Progress::get().abilities = {
                {"Camouflage", 0}, {"Jumping", 0}, {"Running", 0}, {"Wing", 0}};
        };
        Start(start);
        frames(3);
    }
    eng::ui::UiSystem& ui() { return *world().system<eng::ui::UiSystem>(); }
    eng::SceneObject& named(const char* name) {
        eng::SceneObject* o = world().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // A meat eater of the roster's first kind, standing still beside the player.
    Enemy& Eater(int size) {
        // The size is set before Begin, and the speed is cleared after it, so that nothing Begin
        // does to the speed can set the enemy walking. It stands 5 units along x from the player.
        const content::EnemyRoster roster = content::enemyRoster(world());
        auto& e = *eng::instantiate(*roster.meat[0]).getComponent<Enemy>();
        e.startSize = size;
        e.Begin(player().GetPosition() + glm::vec3(5, 0, 0));
        e.speed = 0;
        return e;
    }
    // Hidden chips stay in the hierarchy, so they are filtered out here. The texts keep the order
    // of the hierarchy, which the status test compares by index.
    std::vector<std::string> ChipTexts() {
        std::vector<std::string> out;
        for (eng::ui::Text* t : named("Status").getComponentsInChildren<eng::ui::Text>())
            if (t->object().activeInHierarchy()) out.push_back(t->text);
        return out;
    }

    // The screen in pixels, zero until StartAt has run.
    glm::vec2 screen{0};
};

class HudAtSize : public HudReading, public ::testing::WithParamInterface<ScreenSize> {};

}  // namespace

// Poisoned, stunned, in a web and hidden at once, with too little stamina for a jump: each
// condition has its chip with its time left, the buttons say what they need, and nothing of
// the HUD covers anything else or leaves the screen.
TEST_P(HudAtSize, StatusChipsAndButtonsReadClearly) {
    // The conditions are set directly on the player, so all four hold at once without any enemy or
    // food.
    StartAt(GetParam());
    Player& p = player();
    p.ActiveAbility(0);  // Camouflage
    p.Poison(6);
    p.Stun(2);
    p.HoldInWeb(3);
    // Set after the camouflage has started, so its start cannot change this value. 12 is well
    // below the 28 a jump needs.
    p.stamina = 12;
    frames(2);

    // The chips must still read the full 6, 2 and 3 seconds two frames later; a time cut down to
    // whole seconds would read 5s as soon as any of it had run.
    const std::vector<std::string> chips = ChipTexts();
    // Stops the test here if a chip is missing, since the lines below index the list.
    ASSERT_EQ(chips.size(), 4u);
    EXPECT_EQ(chips[0], "Poison 6s");
    EXPECT_EQ(chips[1], "Stunned 2s");
    EXPECT_EQ(chips[2], "Web 3s");
    // Only the start is compared, as the time left depends on the camouflage and not on a number
    // given above.
    EXPECT_EQ(chips[3].rfind("Hidden ", 0), 0u) << chips[3];

    // The jump cannot be paid for: greyed, with the stamina it needs on its face.
    eng::Node& buttons = named("Abilities").node();
    // Button i belongs to ability i of the player, so the expected state is worked out from the
    // ability and compared with what the button shows.
    for (int i = 0; i < 4; ++i) {
        eng::SceneObject& b = buttons.child(i)->object();
        eng::SceneObject* tag = childNamed(b, "Cost");
        ASSERT_TRUE(tag) << i;
        const Ability& a = *p.abilities[static_cast<size_t>(i)];
        // An ability in use is never short, however little stamina is left: the running camouflage
        // must stay ungreyed at 12.
        const bool shortOf = !a.inUse && p.stamina < content::AbilityReadiness::Needed(a);
        EXPECT_EQ(tag->activeSelf(), shortOf) << i;
        // Greying is read from the red part of the button's normal colour: below 0.9 counts as
        // greyed.
        EXPECT_EQ(b.getComponent<eng::ui::Button>()->normalColor.r < 0.9f, shortOf) << i;
        if (shortOf) {
            // The face shows the start cost without its fraction plus the surplus that must
            // remain.
            EXPECT_EQ(tag->getComponentInChildren<eng::ui::Text>()->text,
                      std::to_string(static_cast<int>(a.startCost) + a.requiredSurplus));
        }
    }
    // The loop would also pass if no button were short, so this pins one that must be: 12 is less
    // than 28.
    EXPECT_TRUE(childNamed(buttons.child(1)->object(), "Cost")->activeSelf());  // Jumping: 28

    std::vector<ScreenBox> boxes{gametest::rectOnScreen(named("Bars"), screen),
                                 gametest::rectOnScreen(named("PauseIcon"), screen)};
    // Chips of conditions that do not hold are inactive and take no part in the layout check.
    for (eng::Node* chip : named("Status").node().children())
        if (chip->object().activeSelf())
            boxes.push_back(gametest::rectOnScreen(chip->object(), screen));
    // The round faces sit closer than their square pictures: those are kept apart as circles.
    std::vector<ScreenBox> faces;
    for (int i = 0; i < 4; ++i)
        faces.push_back(
            gametest::rectOnScreen(*childNamed(buttons.child(i)->object(), "Ring"), screen));
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t j = i + 1; j < faces.size(); ++j) {
            const glm::vec4 a = faces[i].box, b = faces[j].box;
            const glm::vec2 ca{(a.x + a.z) / 2, (a.y + a.w) / 2},
                cb{(b.x + b.z) / 2, (b.y + b.w) / 2};
            // Two circles are apart when their centres are at least the sum of their radii away
            // from each other, less one pixel of tolerance: rings 100 pixels wide need 99 between
            // centres.
            EXPECT_GE(glm::distance(ca, cb), (a.z - a.x) / 2 + (b.z - b.x) / 2 - 1)
                << faces[i].name << " " << i << " touches " << j;
        }
    for (const ScreenBox& b : boxes)
        EXPECT_TRUE(gametest::inside(b.box, screen)) << b.name << " leaves the screen";
    // Against the bars, the pause icon and the chips a button counts with its whole square, which
    // is stricter than its circle.
    for (const ScreenBox& f : faces) {
        EXPECT_TRUE(gametest::inside(f.box, screen)) << "a button leaves the screen";
        for (const ScreenBox& b : boxes)
            EXPECT_FALSE(gametest::overlap(f.box, b.box)) << "a button overlaps " << b.name;
    }
    gametest::ExpectApart(boxes, sizeName(GetParam().width, GetParam().height));
    gametest::ExpectTextsInside(ui(), named("Canvas"), screen, "HUD");
    // The player is still alive here, so the report must name no cause although poison and web are
    // at work.
    EXPECT_NE(ReportText().find("\"defeatCause\": \"\",\n"), std::string::npos);
}

// The shapes run from 4:3 over 16:9 to an ultrawide screen, since elements crowd differently in
// each.
INSTANTIATE_TEST_SUITE_P(Screens, HudAtSize,
                         ::testing::Values(ScreenSize{800, 600}, ScreenSize{1280, 720},
                                           ScreenSize{2560, 1080}),
                         [](const auto& info) {
                             return sizeName(info.param.width, info.param.height);
                         });

// --- defeats -----------------------------------------------------------------------------------

namespace {

// The ways to die that the test can deal; the switch in the test turns each into calls on the
// game's own objects.
enum class Blow { FoodPoison, SpikePoison, Drowning, Bite, Spike };

// One death with the wording expected in both places: the report gets a single word and the
// dealer, the window a sentence and a hint. An empty by means that no creature dealt the blow.
struct DeathCase {
    const char* name;
    Blow blow;
    ScreenSize size;
    const char* word;     // the report's defeatCause
    const char* cause;    // the window's detail line
    const char* hintHas;  // a word of the hint
    const char* by;       // the report's defeatBy
};

class ScriptedDeath : public HudReading, public ::testing::WithParamInterface<DeathCase> {};

}  // namespace

// Each blow goes the way play deals it; the window then names it with a hint that fits, and the
// report tells the cause and who dealt it. The window's parts stay apart and on the screen.
TEST_P(ScriptedDeath, TheWindowNamesTheCauseAndAHint) {
    const DeathCase& k = GetParam();
    StartAt(k.size);
    Player& p = player();
    // So little health that a single blow, or a short spell of poison, ends the stage within the
    // frame limit below.
    p.health = 5;
    switch (k.blow) {
        case Blow::FoodPoison:
            // Without a source given, the poison counts as eaten, which the window must say.
            p.Poison(6);
            break;
        case Blow::SpikePoison:
            // Only the source differs in kind from the case above; the report's word stays
            // "poison" while the window's sentence changes.
            p.Poison(4, Harm::PoisonSource::Spikes);
            break;
        case Blow::Drowning:
            p.Drown();
            break;
        case Blow::Bite: {
            // Size 3 against the starter creature's 0 gives the "three sizes bigger" in the
            // expected sentence.
            Enemy& e = Eater(3);
            frames(1);
            // The mouth is told to bite the player's carrion directly, so the death does not wait
            // for the enemy to hunt.
            e.object().getComponentInChildren<Mouth>()->TryToEat(*p.carrion);
            break;
        }
        case Blow::Spike: {
            Enemy& e = Eater(1);
            frames(1);
            // The round is built by hand and its trigger called with the player's collider, so
            // neither aim nor flight decides whether it hits.
            auto& round = world().create("Spike").addComponent<Round>();
            // The shooter is taken from here, so it must be set before the hit for the dealer to
            // be named.
            round.creature = &e;
            round.data = std::make_shared<Shooting::Data>();
            // Ten times the health left, so one hit is enough.
            round.data->damage = 50;
            round.onTriggerEnter2D(*p.carrion->object().getComponent<eng::Collider2D>());
            break;
        }
    }
    // PlayUntilTheEnd returns the number of frames run, so 120 means the limit was reached. It
    // also stops on a win, hence the separate check for a defeat.
    ASSERT_LT(PlayUntilTheEnd(120), 120);
    ASSERT_EQ(controller().outcome(), Controller::Outcome::Lost);
    // The window is read some frames after the stage is lost, not in the frame of the defeat
    // itself.
    frames(12);

    const std::string report = ReportText();
    EXPECT_NE(report.find(std::string("\"defeatCause\": \"") + k.word + "\""), std::string::npos)
        << report;
    // The quotes are part of the search, so the whole value has to match; an empty by thus demands
    // an empty field and not just any dealer.
    EXPECT_NE(report.find(std::string("\"defeatBy\": \"") + k.by + "\""), std::string::npos)
        << report;
    eng::SceneObject& over = named("GameOver");
    eng::SceneObject& panel = *childNamed(over, "Panel");
    EXPECT_EQ(childNamed(panel, "Detail")->getComponent<eng::ui::Text>()->text, k.cause);
    eng::SceneObject* hint = childNamed(panel, "Hint");
    // Being present is not enough: a hint under a hidden parent would never be seen.
    ASSERT_TRUE(hint && hint->activeInHierarchy());
    const std::string hintText = childNamed(*hint, "Text")->getComponent<eng::ui::Text>()->text;
    EXPECT_NE(hintText.find(k.hintHas), std::string::npos) << hintText;

    gametest::ExpectTextsInside(ui(), over, screen, k.name);
    std::vector<ScreenBox> parts;
    for (const char* name : {"Message", "Detail", "Hint", "Editor", "Restart", "Menu"}) {
        eng::SceneObject& o = *childNamed(panel, name);
        // A text is measured by its drawn letters, since its rectangle may be larger than they are
        // and overlap a neighbour harmlessly. Buttons and the hint's box are measured by their
        // rectangles.
        if (auto* t = o.getComponent<eng::ui::Text>())
            parts.push_back(gametest::inkOnScreen(ui(), *t, screen));
        else
            parts.push_back(gametest::rectOnScreen(o, screen));
    }
    // Revive hangs beside the panel and not inside it, so it is looked up separately, yet it must
    // keep clear of the panel's parts too.
    parts.push_back(gametest::rectOnScreen(*childNamed(over, "Revive"), screen));
    for (const ScreenBox& b : parts)
        EXPECT_TRUE(gametest::inside(b.box, screen)) << b.name << " leaves the screen";
    gametest::ExpectApart(parts, k.name);
}

// The bite runs at both the smallest and the widest screen, while each other blow gets one size;
// together they cover all three.
INSTANTIATE_TEST_SUITE_P(
    Causes, ScriptedDeath,
    ::testing::Values(DeathCase{"FoodPoison",
                                Blow::FoodPoison,
                                {800, 600},
                                "poison",
                                "Poisoned by something you ate.",
                                "Antidote",
                                ""},
                      DeathCase{"SpikePoison",
                                Blow::SpikePoison,
                                {1280, 720},
                                "poison",
                                "Poisoned by spikes.",
                                "Antidote",
                                ""},
                      DeathCase{"Drowned",
                                Blow::Drowning,
                                {2560, 1080},
                                "drowned",
                                "Drowned: you came down in water.",
                                "Swimming",
                                ""},
                      DeathCase{"EatenSmall",
                                Blow::Bite,
                                {800, 600},
                                "eaten",
                                "Eaten by a Dewdrop, three sizes bigger than you.",
                                "Camouflage",
                                "Dewdrop, meat eater, size 3"},
                      DeathCase{"EatenWide",
                                Blow::Bite,
                                {2560, 1080},
                                "eaten",
                                "Eaten by a Dewdrop, three sizes bigger than you.",
                                "Camouflage",
                                "Dewdrop, meat eater, size 3"},
                      DeathCase{"Spikes",
                                Blow::Spike,
                                {1280, 720},
                                "spikes",
                                "Hit by the spikes of a Dewdrop.",
                                "spiked",
                                "Dewdrop, meat eater, size 1"}),
    [](const auto& info) { return std::string(info.param.name); });

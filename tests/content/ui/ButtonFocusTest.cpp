// The keyboard and pad focus over a screen's buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/ui/ButtonFocus.hpp"
#include "content/ui/UiNode.hpp"
#include "content/ui/UiShapes.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "tests/support/InputSteps.hpp"

namespace {

using content::ButtonFocus;

// A candidate's cost is its distance ahead plus twice its distance aside, and the lowest cost
// wins. From 3 going right, 4 costs 300, while 1 costs 300 + 2 * 200 = 700.
TEST(ButtonFocusNeighbour, PicksTheNearestAheadWithSidewaysCountingTwice) {
    // 0 1 2
    // 3 4 5     with 6 a little off the middle row, far right
    const std::vector<glm::vec2> grid{{-300, 100}, {0, 100},    {300, 100}, {-300, -100},
                                      {0, -100},   {300, -100}, {900, -60}};
    // A result of -1 means no move: nothing lies ahead (4 going down), the direction is zero, or
    // the starting index is outside the list (9 and -1).
    const struct {
        int from;
        glm::vec2 direction;
        int expected;
    } cases[] = {
        {4, {1, 0}, 5},  {4, {-1, 0}, 3}, {4, {0, 1}, 1},   {4, {0, -1}, -1},
        {5, {1, 0}, 6},  {2, {1, 0}, 6},  {0, {0, -1}, 3},  {3, {1, 0}, 4},
        {4, {0, 0}, -1}, {9, {1, 0}, -1}, {-1, {1, 0}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ButtonFocus::Neighbour(grid, c.from, c.direction), c.expected)
            << "from " << c.from << " toward " << c.direction.x << ", " << c.direction.y;
}

// The costs are 100 + 2 * 150 = 400 against 300. If the sideways part counted once, the nearer
// button would win with 250, so this case pins the weight.
TEST(ButtonFocusNeighbour, AButtonInLineBeatsANearerOneOffToTheSide) {
    // Nearer ahead (100) but 150 aside loses to one in line 300 ahead.
    EXPECT_EQ(ButtonFocus::Neighbour({{0, 0}, {100, 150}, {300, 0}}, 0, {1, 0}), 2);
}

// Builds one canvas with three buttons in a row and a hidden window over them, both registered as
// focus scopes. Listeners record names in pressed, so a test can tell a real press from a key that
// only moved or showed the focus.
class ButtonFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::AppConfig config;
        config.headless = true;
        runner = std::make_unique<eng::HeadlessRunner>(eng::HeadlessRunner::everySystem, config);
        eng::SceneObject& root = world().create("Canvas");
        root.addComponent<eng::ui::Canvas>();
        // Centres fall at x = -400, 0 and 400 on one line, so a step right from B0 costs 400 to B1
        // and 800 to B2.
        for (int i = 0; i < 3; ++i) {
            const std::string name = "B" + std::to_string(i);
            auto& b =
                content::textButton(root, name.c_str(), {-400.0f + 400 * i, 0}, {300, 120}, name);
            // The name is captured by value because the loop's string is gone by the time a button
            // is pressed.
            b.addListener([this, name] { pressed.push_back(name); });
            buttons.push_back(&b);
        }
        window = &content::uiNode(root, "Window", {0, 0}, {800, 600});
        auto& ok = content::textButton(*window, "Ok", {0, -200}, {300, 120}, "Ok");
        ok.addListener([this] { pressed.push_back("Ok"); });
        window->setActive(false);
        eng::SceneObject& ring = content::uiNode(root, "Ring", {0, 0}, {10, 10});
        ring.addComponent<eng::ui::Image>();
        focus = &world().create("Focus").addComponent<ButtonFocus>();
        focus->ring = &ring;
        // This scope gets no back action, which is why Escape on the bare screen leaves backs at
        // 0.
        focus->addScope(root);
        // The back action has to hide the window itself; that is what hands the focus back to the
        // screen's own buttons.
        focus->addScope(*window, [this] {
            ++backs;
            window->setActive(false);
        });
        frames(1);
    }
    eng::World& world() { return runner->world(); }
    void frames(int n) { runner->frames(n); }
    // Only queues the event: a test must run a frame before it checks the effect.
    void Send(eng::InputEvent e) { world().system<eng::Input>()->queue(e); }
    hatchling::test::InputSteps steps() {
        return {*world().system<eng::Input>(), [this](int n) { frames(n); }};
    }
    void Tap(eng::Key key) { steps().press(key); }
    // One call is one frame at that deflection, so two calls in a row act as a stick held over two
    // frames.
    void Stick(float x) {
        steps().axis("Horizontal", x);
        frames(1);
    }
    // Gives an empty string when nothing has the focus, so a comparison fails readably instead of
    // following a null pointer.
    std::string focused() const {
        return focus->Focused() ? focus->Focused()->object().name() : "";
    }

    std::unique_ptr<eng::HeadlessRunner> runner;
    std::vector<eng::ui::Button*> buttons;
    eng::SceneObject* window = nullptr;
    ButtonFocus* focus = nullptr;
    std::vector<std::string> pressed;
    int backs = 0;
};

TEST_F(ButtonFocusTest, TheFirstKeyShowsTheFocusThenArrowsStepAndEnterPresses) {
    EXPECT_FALSE(focus->ring->activeSelf());
    Tap(eng::Key::Return);
    EXPECT_TRUE(pressed.empty());  // only shown
    EXPECT_EQ(focused(), "B0");
    EXPECT_TRUE(focus->ring->activeSelf());
    Tap(eng::Key::RightArrow);
    Tap(eng::Key::RightArrow);
    Tap(eng::Key::RightArrow);  // nothing further right: it stays
    EXPECT_EQ(focused(), "B2");
    Tap(eng::Key::Return);
    EXPECT_EQ(pressed, std::vector<std::string>{"B2"});
}

TEST_F(ButtonFocusTest, AButtonThatCannotBeUsedIsSkipped) {
    // With B1 out of use, one step from B0 must land on B2, though B1 is nearer.
    buttons[1]->interactable = false;
    Tap(eng::Key::Return);
    Tap(eng::Key::RightArrow);
    EXPECT_EQ(focused(), "B2");
}

TEST_F(ButtonFocusTest, AnOpenWindowKeepsTheFocusAndEscapeClosesIt) {
    Tap(eng::Key::Escape);  // the screen itself has no way back
    EXPECT_EQ(backs, 0);
    window->setActive(true);
    Tap(eng::Key::Return);
    EXPECT_EQ(focused(), "Ok");
    // B0 is still active behind the window and lies to the left, so staying on Ok shows that the
    // screen's buttons are out of reach.
    Tap(eng::Key::LeftArrow);
    EXPECT_EQ(focused(), "Ok");
    ASSERT_EQ(focus->Reachable().size(), 1u);
    Tap(eng::Key::Escape);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(window->activeSelf());
    // Back on the screen, the first press shows the focus again on a button there.
    Tap(eng::Key::Return);
    EXPECT_EQ(focused(), "B0");
    // Return was tapped twice, once per scope, and each tap only showed the focus.
    EXPECT_TRUE(pressed.empty());
}

TEST_F(ButtonFocusTest, APadWorksItStickPushesStepOnceAndBBacksOut) {
    eng::InputEvent a;
    a.type = eng::InputEvent::Type::ButtonDown;
    a.name = "A";
    Send(a);
    frames(1);
    EXPECT_EQ(focused(), "B0");
    Stick(0.9f);
    Stick(1.0f);  // held: no second step
    EXPECT_EQ(focused(), "B1");
    Stick(0.0f);
    // The return to zero before this is what allows a second step; without it the push would count
    // as still held.
    Stick(0.8f);
    EXPECT_EQ(focused(), "B2");

    window->setActive(true);
    eng::InputEvent b;
    b.type = eng::InputEvent::Type::ButtonDown;
    b.name = "B";
    Send(b);
    frames(1);
    EXPECT_EQ(backs, 1);
}

TEST_F(ButtonFocusTest, APointerPressHidesTheRing) {
    Tap(eng::Key::Return);
    // Asserted first, since a ring that never appeared would also pass the final check.
    ASSERT_TRUE(focus->ring->activeSelf());
    eng::InputEvent e;
    e.type = eng::InputEvent::Type::MouseDown;
    e.position = {5, 5};
    Send(e);
    frames(1);
    EXPECT_FALSE(focus->ring->activeSelf());
}

}  // namespace

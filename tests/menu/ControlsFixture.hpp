#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/controls/ControlsHud.hpp"
#include "core/Info.hpp"
#include "core/Library.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "play/creature/Ability.hpp"
#include "play/creature/Player.hpp"
#include "record/Progress.hpp"
#include "tests/support/InputSteps.hpp"
#include "tests/support/Session.hpp"

// Counts the player's Move calls: Creature::Move runs a movement ability's step once per call.
class MoveCounter : public MovementAbility {
public:
    explicit MoveCounter(Creature& c) : MovementAbility(c, 0) {}
    int moves = 0;
    bool IsControllingLegs() override { return false; }
    void Movement() override { ++moves; }
};

// A free ability that counts its starts.
class CountingAbility : public Ability {
public:
    explicit CountingAbility(Creature& c) : Ability(c, 0) {}
    int begins = 0;
    void Begin() override {
        Ability::Begin();
        ++begins;
    }
};

// A Game scene's HUD canvas with the controls, a main camera and a bare player whose Move calls
// and ability starts are counted. Touch positions are given in canvas units.
class ControlsTest : public ::testing::Test {
protected:
    ~ControlsTest() override { hatchling::test::resetSession(); }

    // abilityNames: the record's active abilities, each of which the player gets as a counting
    // ability.
    void build(int controlType,
               std::vector<std::string> abilityNames = {"Running", "Jumping", "Wing", "Sonar"}) {
        Info::get().controlType = controlType;
        Info::get().pause = Info::get().gameOver = false;
        Progress::get().abilities.clear();
        for (auto& n : abilityNames)
            Progress::get().abilities.emplace_back(n, 0);

        eng::SceneObject& cam = world().create("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<eng::Camera>();

        eng::SceneObject& p = world().create("Player");
        player = &p.addComponent<Player>();
        counterOwner = std::make_unique<MoveCounter>(*player);
        counter = counterOwner.get();
        player->movementAbility = counter;
        for (size_t i = 0; i < abilityNames.size(); ++i) {
            auto* a = new CountingAbility(*player);
            player->abilities.emplace_back(a);
            abilities.push_back(a);
        }
        Library::get().player = player;

        eng::SceneObject& root = world().create("HUD");
        root.addComponent<eng::ui::Canvas>();
        hud = content::buildControls(world(), root);
    }

    eng::World& world() { return runner.world(); }
    eng::Input& input() { return *world().system<eng::Input>(); }
    void frames(int n) { runner.frames(n); }

    static glm::vec2 screenOf(glm::vec2 canvas) {
        return {(canvas.x / 1920 + 0.5f) * 1280, (canvas.y / 1080 + 0.5f) * 720};
    }
    void touch(eng::InputEvent::Type type, int id, glm::vec2 canvas) {
        input().queue(hatchling::test::pointerEvent(type, screenOf(canvas), id));
    }
    void down(int id, glm::vec2 canvas) { touch(eng::InputEvent::Type::TouchDown, id, canvas); }
    void move(int id, glm::vec2 canvas) { touch(eng::InputEvent::Type::TouchMove, id, canvas); }
    void up(int id, glm::vec2 canvas) { touch(eng::InputEvent::Type::TouchUp, id, canvas); }
    void key(eng::Key k, bool pressed) { input().queue(hatchling::test::keyEvent(k, pressed)); }
    void padButton(const char* name, bool pressed) {
        input().queue(hatchling::test::padEvent(name, pressed));
    }
    void axis(const char* name, float value) {
        input().queue(hatchling::test::axisEvent(name, value));
    }

    // The canvas position of ability button i's centre.
    glm::vec2 buttonCentre(int i) {
        const eng::Node* b = hud.buttonsParent->child(i);
        return glm::vec2(hud.buttonsParent->localPosition() + b->localPosition());
    }

    // Outlives the world: the player points at it to the end.
    std::unique_ptr<MoveCounter> counterOwner;
    eng::HeadlessRunner runner{eng::HeadlessRunner::everySystem};
    Player* player = nullptr;
    MoveCounter* counter = nullptr;
    std::vector<CountingAbility*> abilities;
    content::ControlsHud hud;
};

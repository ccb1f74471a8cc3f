#pragma once
#include <string>

#include "content/game/GameHud.hpp"
#include "engine/core/Core.hpp"

class Controller;
namespace eng::ui {
class CanvasGroup;
}

namespace content {

// What the stage flow leaves to the look and sound of the scene: the end-of-stage window and
// the pause menu ease in, the window's restart button says where it leads ("Next stage",
// "Try again", "Main menu"), and a win or a defeat plays its cue once. It only watches; the
// stage flow decides.
class StageCues : public eng::ComponentOf<StageCues> {
public:
    static StageCues& Build(eng::World& world, Controller& controller, const GameHud& hud);

    void update() override;
    void visitRefs(eng::RefVisitor& v) override;

private:
    void Opened();

    eng::Ref<Controller> controller_;
    GameHud hud_;
    bool windowShown_ = false;
    float fade_ = 1;
    bool cued_ = false;
    std::string cuedText_;
    bool cuedRevived_ = false;
};

}  // namespace content

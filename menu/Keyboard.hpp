#pragma once
#include "engine/core/Core.hpp"

class Player;

// Keys, axes and controller buttons steering the player and triggering its abilities directly.
// It removes itself before its first frame whatever the control type, so in the Game scene it
// never steers: desktop steering goes through the touch schemes (DesktopSteering) and the
// ability buttons' keys (AbilityButtons) instead, which keeps one call of Move a frame.
class Keyboard : public eng::ComponentOf<Keyboard> {
public:
    eng::Ref<Player> player;

    void start() override;
    void update() override;
    void visitRefs(eng::RefVisitor& v) override { v(player); }
};

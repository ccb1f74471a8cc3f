#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Core.hpp"

class Player;

// Tap-to-move, control type 1: while a finger is down the creature heads from the screen's
// centre towards it, unless the finger is on an interface element. It is also the scheme of
// every control type but 0, so an unknown type read from the options still steers. Each frame
// it hands the player one direction: the finger's, or the keys' and the stick's when no
// finger steers.
class TouchPoint : public eng::ComponentOf<TouchPoint> {
public:
    eng::Ref<Player> player;
    glm::vec3 halfOfScreen{0};    // pixels, taken once before the first frame
    glm::vec3 cursorPosition{0};  // the steering touch's screen position

    // Whether this scheme steers for a control type: every type but the touch pad's.
    static bool IsActiveFor(int controlType) { return controlType != 0; }

    // True when an interface element is under cursorPosition.
    bool UI() const;

    void start() override;
    void update() override;
    void visitRefs(eng::RefVisitor& v) override { v(player); }
};

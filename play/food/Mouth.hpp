#pragma once
#include "engine/core/Core.hpp"
#include "play/food/IFood.hpp"

namespace eng {
class Collider2D;
}

// The trigger at a creature's head: whatever edible thing it starts touching is eaten at once.
// An enemy that bites a living body pauses for a second before it bites again, so a chase costs
// its prey at most one bite a second.
class Mouth : public eng::ComponentOf<Mouth> {
public:
    eng::Ref<Creature> creature;

    // Eats food when the owner may eat it and the mouth is not pausing.
    void TryToEat(IFood& food);

    // Takes the owner from above when the template did not name it.
    void awake() override;
    void onTriggerEnter2D(eng::Collider2D& other) override;
    void visitRefs(eng::RefVisitor& v) override { v(creature); }

    static constexpr float pauseAfterBitingABody = 1.0f;

private:
    void Pause();

    bool break_ = false;
};

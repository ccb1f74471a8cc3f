#pragma once
#include "engine/core/Core.hpp"

namespace content {

// Eases its object in each time it is shown: its canvas group's alpha from 0 to 1 and its
// scale from a little smaller to its own, over seconds of real time, so a window never pops.
// Needs a CanvasGroup on the same object; keeps the scale it had when first shown.
class FadeIn : public eng::ComponentOf<FadeIn> {
public:
    float seconds = 0.2f;
    float fromScale = 0.94f;

    // The interface scale changed the size it rests at by k.
    void rescale(float k) {
        if (scaleKnown_) scale_ *= k;
    }

    void onEnable() override;
    void update() override;

private:
    float t_ = 0;
    bool scaleKnown_ = false;
    float scale_ = 1;
    void apply(float k);
};

}  // namespace content

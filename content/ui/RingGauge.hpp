#pragma once
#include "engine/ui/Graphic.hpp"

namespace content {

// A ring drawn as a fan of flat segments, filled clockwise from the top by fill (0 to 1): how
// far a wait has come, round a button. The ring fits its node's rectangle; width is its
// thickness in the same units.
class RingGauge : public eng::ComponentOf<RingGauge, eng::ui::Graphic> {
public:
    float fill = 1;
    float width = 10;
    static constexpr int segments = 48;

    void build(eng::ui::UiSystem& ui, const glm::mat4& toScreen, float alpha,
               std::vector<eng::ui::UiQuad>& out) const override;
};

}  // namespace content

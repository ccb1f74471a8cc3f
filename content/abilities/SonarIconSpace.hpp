#pragma once
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.hpp"

namespace content {

// Keeps the sonar's icons out from under the rest of the HUD. The panel lies under every other
// HUD element, so an icon held at the screen's edge beside the bars or the ability buttons
// would be hidden just where the player looks for it. After the sonar has placed its icons,
// each one that a HUD picture covers slides along the edge to the nearest uncovered spot.
class SonarIconSpace : public eng::ComponentOf<SonarIconSpace> {
public:
    void lateUpdate() override;
};

// Rectangles are (xMin, yMin, xMax, yMax). The nearest point to p from which a square of half
// side `half` stays clear of every rect and inside bounds; p itself when it is clear already or
// when no such point is found within a few moves.
glm::vec2 sonarIconClearOf(glm::vec2 p, float half, const std::vector<glm::vec4>& rects,
                           glm::vec4 bounds);

}  // namespace content

// The pilot's way out when a creature that can eat it is near.
#include <cfloat>
#include <cmath>

#include <glm/geometric.hpp>

#include "diagnostics/autoplay/Autoplay.hpp"
#include "diagnostics/autoplay/GridPaths.hpp"

namespace diagnostics {

namespace {

// Headings tried for the way out, evenly around the circle.
constexpr int flightHeadings = 24;
// How far ahead a heading is looked along, and the step of the look.
constexpr float flightLookahead = 8.0f;
constexpr float flightStep = 0.9f;

// How far the ground is open along dir from at, up to the lookahead: a body's width wide for
// the first steps, so the way out does not start into a trunk or a shore.
float openLength(glm::vec2 at, glm::vec2 dir) {
    const glm::vec2 side(-dir.y * 0.6f, dir.x * 0.6f);
    float open = 0;
    for (float s = flightStep; s <= flightLookahead; s += flightStep) {
        const glm::vec2 p = at + dir * s;
        if (GridPaths::Blocked(GridPaths::CellOf(p))) break;
        if (s < 2.0f && (GridPaths::Blocked(GridPaths::CellOf(p + side)) ||
                         GridPaths::Blocked(GridPaths::CellOf(p - side))))
            break;
        open = s;
    }
    return open;
}

}  // namespace

glm::vec2 Autoplay::Flight(glm::vec2 at, const std::vector<Danger>& dangers) const {
    std::vector<glm::vec2> near;
    glm::vec2 away{0};
    for (const Danger& d : dangers) {
        if (!worthFleeing(d, at)) continue;
        near.push_back(d.at);
        const glm::vec2 offset = at - d.at;
        const float length = glm::length(offset);
        if (length > 1e-4f) away += offset / (length * length);
    }
    if (near.empty()) return {0, 0};

    // Each open heading is scored by how far the nearest danger would be at its end: a dead end
    // or a shore close ahead ends the way early and scores low, so the pilot is not driven into
    // a corner. Keeping the last heading and leaning toward the goal break near ties.
    const glm::vec2 toGoal = hasGoal_ && glm::distance(goal_.at, at) > 1e-3f
                                 ? glm::normalize(goal_.at - at)
                                 : glm::vec2(0);
    const glm::vec2 last = glm::length(sent_) > 1e-3f ? glm::normalize(sent_) : glm::vec2(0);
    float bestScore = -FLT_MAX;
    glm::vec2 best{0};
    for (int k = 0; k < flightHeadings; ++k) {
        const float a = 6.2831853f * float(k) / float(flightHeadings);
        const glm::vec2 dir(std::cos(a), std::sin(a));
        const float open = openLength(at, dir);
        if (open < 2 * flightStep) continue;
        const glm::vec2 end = at + dir * open;
        float nearest = FLT_MAX;
        for (const glm::vec2 d : near)
            nearest = std::min(nearest, glm::distance(end, d));
        const float score =
            nearest + 0.5f * open + 1.5f * glm::dot(dir, toGoal) + 1.0f * glm::dot(dir, last);
        if (score > bestScore) {
            bestScore = score;
            best = dir;
        }
    }
    if (best != glm::vec2(0)) return best;
    // Walled in on every side: straight away, as free as it gets.
    return away == glm::vec2(0) ? glm::vec2(0) : FreeDirection(at, away);
}

}  // namespace diagnostics

#pragma once

class CreatureController;

namespace content {

// The radius of the circle around the player in which enemies live. The stage camera (14 up,
// 9 south of the body, 55 degrees of vertical view) sees the ground to about 30 units from the
// body at 16:9 and 36 at 21:9, and up to 12 more on one side where it stops at the map's edge.
// Enemies appear from 0.71 of (radius - 10) out, 51 units, and vanish at the radius: always out
// of sight.
inline constexpr float enemyAreaRadius = 82.0f;

// Gives the population's object its area: a kinematic body with a circular trigger on the sensor
// layer, which meets creatures' edible bodies and meat pieces (both on moving bodies) and never
// the resting plants.
void addEnemyArea(CreatureController& population, float radius = enemyAreaRadius);

}  // namespace content

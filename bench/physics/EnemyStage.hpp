#pragma once

namespace bench {

// A full stage frame (stage 0's map, the player walking a circle, 11 enemies with their sensors
// and the area, 50 mushrooms, 60 fruit trees) against the raw Box2D step of the same bodies and
// fixtures, rebuilt from the stage and driven alike; both measured in interleaved rounds. Prints
// the two times, the ratio and the bound (1.3 times the raw step plus 0.5 ms).
void printEnemyStageRatio();

}  // namespace bench

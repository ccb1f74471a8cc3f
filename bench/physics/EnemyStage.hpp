#pragma once

namespace bench {

// A full headless stage frame (every system; stage 0's map, the player walking a circle, 11
// enemies with their sensors and the area, 50 mushrooms, 60 fruit trees) against the raw Box2D
// step of the same bodies and fixtures, rebuilt from the stage and replaying the moves its
// bodies made in those frames; both measured in interleaved rounds. Prints the two times and
// their ratio.
void printEnemyStageRatio();

}  // namespace bench

#pragma once
#include <cstdint>

namespace eng {

// The engine's one shared random source. Unseeded it starts from the system's entropy;
// seed() makes a run repeat (tests, --seed, the map generator).
class Random {
public:
    static void seed(uint32_t seed);
    static uint32_t nextU32();
    static float value();                      // uniform in [0, 1], both ends possible
    static int range(int min, int max);        // uniform in [min, max); min when max <= min
    static float range(float min, float max);  // uniform in [min, max], both ends possible
};

}  // namespace eng

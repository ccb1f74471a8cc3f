#pragma once
#include <cstdint>
#include <random>

namespace eng {

// A stream of random numbers. Each world owns one, and every draw of the game goes through it,
// so a seeded world repeats exactly; tools that have no world (the map generator) own theirs.
// Unseeded, a stream starts from the system's entropy.
class Random {
public:
    Random();  // from the system's entropy, unseeded
    explicit Random(uint32_t seed);

    void seed(uint32_t seed);
    // Whether seed() gave this stream its start, so a run must repeat.
    bool seeded() const { return seeded_; }

    uint32_t nextU32();
    float value();                      // uniform in [0, 1], both ends possible
    int range(int min, int max);        // uniform in [min, max); min when max <= min
    float range(float min, float max);  // uniform in [min, max], both ends possible

private:
    std::mt19937 engine_;
    bool seeded_ = false;
};

}  // namespace eng

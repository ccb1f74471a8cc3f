/*
 * Every draw comes from one engine, so equal seeds and an equal order of calls repeat; an empty
 * int range returns early and uses no draw.
 */
#include "engine/core/Random.hpp"

namespace eng {

Random::Random() : engine_(std::random_device{}()) {}

Random::Random(uint32_t s) : engine_(s), seeded_(true) {}

void Random::seed(uint32_t s) {
    engine_.seed(s);
    seeded_ = true;
}

uint32_t Random::nextU32() {
    return static_cast<uint32_t>(engine_());
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 lets 1.0 come out too.
    return static_cast<float>(nextU32() >> 8) * (1.0f / 16777215.0f);
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widened so max - min can't overflow: range(3, 7) has span 4, and a draw of 0x80000000 gives
    // 3 + 2 = 5.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>((nextU32() * span) >> 32));
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

}  // namespace eng

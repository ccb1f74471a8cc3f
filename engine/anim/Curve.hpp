/*
 * Keeps keys sorted by time as they are added, so that evaluate() can find a time's two neighbours
 * by binary search and blend their values.
 */
#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Color.hpp"

namespace eng {

// Keyframes of one value, interpolated linearly between neighbours and held before the first
// and after the last. Keys may be added in any order.
template <class T>
class Curve {
public:
    struct Key {
        float time;
        T value;
    };

    Curve() = default;
    Curve(std::initializer_list<Key> keys) {
        for (const Key& k : keys)
            add(k.time, k.value);
    }

    void add(float time, const T& value) {
        // A key goes behind those of equal time, so two keys at one time make a step: between
        // other keys, the one added last holds from that time on.
        auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                                   [](float t, const Key& k) { return t < k.time; });
        keys_.insert(it, Key{time, value});
    }
    bool empty() const { return keys_.empty(); }
    const std::vector<Key>& keys() const { return keys_; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    T evaluate(float time) const {
        if (keys_.empty()) return T{};
        if (time <= keys_.front().time) return keys_.front().value;
        if (time >= keys_.back().time) return keys_.back().value;
        // The checks above leave a time between the first and last key, so hi is a real key and
        // has one before it.
        auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                                   [](float t, const Key& k) { return t < k.time; });
        auto lo = hi - 1;
        const float span = hi->time - lo->time;
        // With keys 0 at 1 s and 10 at 3 s, a time of 1.5 gives f = 0.25 and the value 2.5.
        const float f = span > 0 ? (time - lo->time) / span : 1.0f;
        return mix(lo->value, hi->value, f);
    }

private:
    static T mix(const T& a, const T& b, float f) { return a + (b - a) * f; }
    std::vector<Key> keys_;
};

template <>
inline Color Curve<Color>::mix(const Color& a, const Color& b, float f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
            a.a + (b.a - a.a) * f};
}

}  // namespace eng

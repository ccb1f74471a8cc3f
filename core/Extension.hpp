#pragma once
#include <algorithm>
#include <chrono>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/Animation.hpp"
#include "engine/core/Core.hpp"
#include "engine/core/Random.hpp"

// Small stateless helpers: bit fields, half-to-even rounding, vector conversions, node children,
// shuffling and sub-arrays.
struct Extension {
    static int ToInt(bool value) { return value ? 1 : 0; }
    static bool ToBool(int value) { return value != 0; }
    static float Abs(float value) { return value < 0 ? -value : value; }

    // Bit and shift numbers are taken modulo 32, as the saved bit fields assume.
    static bool Contains(int mask, int layer);
    static int GetBit(int value, int bit);
    static int GetBit(int value, int bit, int amount);
    static int SetBit(int value, int bit, int newValue);
    static int SetBit(int value, int bit, int newValue, int amount);
    static int SetBit0(int value, int bit);
    static int SetBit1(int value, int bit);

    // A copy of input with one character replaced; an index outside the text changes nothing.
    static std::string ReplaceAt(const std::string& input, int index, char newChar);

    // Rounds to the nearest integer, an exact half to the even neighbour.
    static float RoundHalfToEven(float value);
    static glm::vec2 Ceil(glm::vec2 v);
    static glm::vec2 Floor(glm::vec2 v);
    static glm::vec2 Round(glm::vec2 v);
    static glm::vec3 Round(glm::vec3 v);  // z is dropped
    static glm::ivec2 ToVector2Int(glm::vec2 v);
    static glm::ivec2 ToVector2Int(glm::vec3 v);
    static glm::vec3 ToVector3(glm::ivec2 v) { return {float(v.x), float(v.y), 0.0f}; }
    static glm::vec3 RemoveZ(glm::vec3 v) { return {v.x, v.y, 0.0f}; }
    static glm::vec2 ToVector2(glm::vec3 v) { return {v.x, v.y}; }

    // Destroys every child's object and detaches the children at once, last to first.
    static void ChildrenDestroy(eng::Node& node);
    static std::vector<eng::Node*> GetAllChildren(const eng::Node& node);
    // The first amount children; an amount beyond the children gives all of them.
    static std::vector<eng::Node*> GetChildren(const eng::Node& node, int amount);

    // Plays the default clip, the clip name, or queues the clip name on each player in order;
    // missing players are skipped.
    static void Play(const std::vector<eng::Animation*>& animations);
    static void Play(const std::vector<eng::Animation*>& animations, std::string_view name);
    static void PlayQueued(const std::vector<eng::Animation*>& animations, std::string_view name);

    // Fisher–Yates. In a seeded run it draws from the world's stream, so the run repeats; an
    // unseeded one shuffles with a generator of its own, seeded from the clock, and leaves the
    // stream undisturbed.
    template <class T>
    static void Shuffle(std::vector<T>& list, eng::Random& random) {
        if (list.size() < 2) return;
        if (random.seeded()) {
            for (size_t n = list.size(); n >= 2; --n)
                std::swap(list[static_cast<size_t>(random.range(0, static_cast<int>(n)))],
                          list[n - 1]);
            return;
        }
        std::mt19937 generator(static_cast<uint32_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count()));
        for (size_t n = list.size(); n >= 2; --n) {
            std::uniform_int_distribution<size_t> pick(0, n - 1);
            std::swap(list[pick(generator)], list[n - 1]);
        }
    }

    // length elements of data from index; a range reaching outside data is cut to what exists.
    template <class T>
    static std::vector<T> SubArray(const std::vector<T>& data, int index, int length) {
        const int size = static_cast<int>(data.size());
        const int from = std::clamp(index, 0, size);
        const int to = std::clamp(index + std::max(length, 0), from, size);
        return std::vector<T>(data.begin() + from, data.begin() + to);
    }
};

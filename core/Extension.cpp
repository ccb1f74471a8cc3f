/*
 * Implements the bit-field, rounding, vector and node helpers without keeping any state. Bit work
 * goes through unsigned values and returns to int at the end, and the ranged forms step through
 * single bits. The vector rounding and integer conversions all rest on RoundHalfToEven, so a tie
 * falls the same way everywhere.
 */
#include "core/Extension.hpp"

#include <cmath>
#include <cstdint>

namespace {
// The conversion keeps the bit pattern, so a negative value shifts right with zeros coming in
// instead of its sign.
uint32_t bits(int v) {
    return static_cast<uint32_t>(v);
}
int toInt(uint32_t v) {
    return static_cast<int>(v);
}
}  // namespace

// layer is a bit number, not a mask: Contains(32769, 15) is true because 32769 is 2^15 + 1.
bool Extension::Contains(int mask, int layer) {
    return GetBit(mask, layer) == 1;
}

// Shifting a 32-bit value by 32 or more is undefined, so & 31 wraps the number: bit 33 reads bit
// 1.
int Extension::GetBit(int value, int bit) {
    return toInt((bits(value) >> (bit & 31)) & 1u);
}

// Bit i of the result comes from bit + i of value: GetBit(22, 1, 3) takes binary 011 out of 10110
// and gives 3. An amount of zero or less gives 0.
int Extension::GetBit(int value, int bit, int amount) {
    uint32_t result = 0;
    for (int i = 0; i < amount; ++i)
        result |= ((bits(value) >> ((bit + i) & 31)) & 1u) << (i & 31);
    return toInt(result);
}

int Extension::SetBit(int value, int bit, int newValue) {
    return newValue != 0 ? SetBit1(value, bit) : SetBit0(value, bit);
}

// Writes the same bit to the whole range and does not store newValue as a number: SetBit(0, 2, 5,
// 3) sets bits 2 to 4 and gives 28.
int Extension::SetBit(int value, int bit, int newValue, int amount) {
    for (int i = 0; i < amount; ++i)
        value = SetBit(value, bit + i, newValue);
    return value;
}

int Extension::SetBit0(int value, int bit) {
    return toInt(bits(value) & ~(1u << (bit & 31)));
}

int Extension::SetBit1(int value, int bit) {
    return toInt(bits(value) | (1u << (bit & 31)));
}

std::string Extension::ReplaceAt(const std::string& input, int index, char newChar) {
    if (index < 0 || index >= static_cast<int>(input.size())) return input;
    std::string out = input;
    out[static_cast<size_t>(index)] = newChar;
    return out;
}

// On a tie the even one of the two neighbours wins: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2,
// since floor takes it to the odd -3 first.
float Extension::RoundHalfToEven(float value) {
    const float down = std::floor(value);
    const float diff = value - down;
    if (diff < 0.5f) return down;
    if (diff > 0.5f) return down + 1.0f;
    return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

glm::vec2 Extension::Ceil(glm::vec2 v) {
    return {std::ceil(v.x), std::ceil(v.y)};
}

glm::vec2 Extension::Floor(glm::vec2 v) {
    return {std::floor(v.x), std::floor(v.y)};
}

glm::vec2 Extension::Round(glm::vec2 v) {
    return {RoundHalfToEven(v.x), RoundHalfToEven(v.y)};
}

glm::vec3 Extension::Round(glm::vec3 v) {
    return {RoundHalfToEven(v.x), RoundHalfToEven(v.y), 0.0f};
}

// Rounding comes before the cast because a cast alone would cut towards zero.
glm::ivec2 Extension::ToVector2Int(glm::vec2 v) {
    return {static_cast<int>(RoundHalfToEven(v.x)), static_cast<int>(RoundHalfToEven(v.y))};
}

glm::ivec2 Extension::ToVector2Int(glm::vec3 v) {
    return ToVector2Int(glm::vec2(v.x, v.y));
}

void Extension::ChildrenDestroy(eng::Node& node) {
    // Counting down keeps the remaining indices valid while each child leaves the list.
    for (int i = node.childCount() - 1; i >= 0; --i) {
        eng::Node* child = node.child(i);
        child->object().world().destroy(child->object());
        child->setParent(nullptr, true);
    }
}

std::vector<eng::Node*> Extension::GetAllChildren(const eng::Node& node) {
    return node.children();
}

std::vector<eng::Node*> Extension::GetChildren(const eng::Node& node, int amount) {
    const auto& all = node.children();
    // A negative amount becomes 0 and gives an empty list.
    const size_t n = static_cast<size_t>(std::clamp(amount, 0, static_cast<int>(all.size())));
    return std::vector<eng::Node*>(all.begin(), all.begin() + static_cast<long>(n));
}

void Extension::Play(const std::vector<eng::Animation*>& animations) {
    for (eng::Animation* a : animations)
        if (a) a->play();
}

void Extension::Play(const std::vector<eng::Animation*>& animations, std::string_view name) {
    for (eng::Animation* a : animations)
        if (a) a->play(name);
}

void Extension::PlayQueued(const std::vector<eng::Animation*>& animations, std::string_view name) {
    for (eng::Animation* a : animations)
        if (a) a->playQueued(name);
}

#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Engine.hpp"
#include "editor/SkinPaint.hpp"
#include "record/Progress.hpp"

namespace content {

// One computer-driven creature of the roster, in the record's own form so the player's loader
// dresses it: body shape, food, parts with their placements and held parts, abilities.
struct EnemyEntry {
    std::string name;
    std::array<float, Engine::bonesInSkieleton> bodyShape{};
    int foodType = 0;  // 0 meat, 1 plant
    // Legs first, from the tail forward; a holder (hand set) is followed by what it holds.
    std::vector<Progress::ImprovementInfo> parts;
    // Active abilities; the level is the least the enemy has, the stage may give more.
    std::vector<Progress::Ability> abilities;
    std::string passive;  // "Swimming", "Spider", "Antidote" or empty
    SkinPaint::Colors colors{};
    int pattern = 0;  // index into skinPatterns()
    float speed = 10;
    float sensorRadius = 5;  // how far it notices food and danger
};

// The roster, weakest first: stage s meets the meat eaters s/2 .. s/2 + 3 and the plant eaters
// s/4 and s/4 + 1. Early ones are small, round and soft in cool colours; later ones grow larger,
// warmer and sharper, with more legs, claws, spikes and wings. Built once, read-only.
inline constexpr int meatEnemyCount = 43;
inline constexpr int plantEnemyCount = 21;
const std::vector<EnemyEntry>& meatEnemyTable();
const std::vector<EnemyEntry>& plantEnemyTable();

// Shared by both halves of the table: a body of a named profile scaled as a whole, and the
// fluent assembly of an entry whose parts are placed on the flank by the body's width.
namespace enemyDraft {

enum class Profile {
    Round,  // a soft egg, widest in the middle
    Pear,   // a heavy rump, small head
    Long,   // slim and even, a long tail
    Wedge,  // broad shoulders tapering to a thin tail: the hunters
    Bulk,   // wide all along: the armoured ones
};
std::array<float, Engine::bonesInSkieleton> shape(Profile profile, float scale);

class Draft {
public:
    Draft(std::string name, Profile profile, float scale, int foodType);

    Draft& colors(eng::Color32 first, eng::Color32 second);
    Draft& pattern(int index);
    Draft& speed(float value);
    Draft& sensor(float radius);
    // Pairs of legs (each with its mirror copy), given from the tail forward; at most four.
    Draft& legs(std::initializer_list<const char*> kinds);
    Draft& eyes(const std::string& kind, float along = -0.8f, float across = 0.45f,
                bool pair = true);
    // A pair of hands holding "Claw" or "Shooting"; further pairs sit further back.
    Draft& arms(const std::string& held);
    Draft& tail(const std::string& held = "");  // a tail, holding spikes or not
    Draft& wings(float along = -0.1f);
    Draft& feelers();    // "Sonar"
    Draft& spinneret();  // "Cobweb"
    Draft& ability(const std::string& name, int level = 0);
    Draft& passive(const std::string& name);

    const EnemyEntry& entry() const { return entry_; }

private:
    float flank(float along) const;
    void put(const std::string& name, float x, float along, bool copy, float rotZ, bool hand);

    EnemyEntry entry_;
    int arms_ = 0;
};

inline eng::Color32 rgb(uint8_t r, uint8_t g, uint8_t b) {
    return {r, g, b, 255};
}

// One half of the roster being written: every draft added eats the same food.
class Table {
public:
    Table(int foodType, int count);

    Draft& add(const char* name, Profile profile, float scale);
    std::vector<EnemyEntry> entries() const;

private:
    int foodType_ = 0;
    std::vector<Draft> drafts_;
};

}  // namespace enemyDraft

}  // namespace content

#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

// How a placed body part is turned on the body.
enum class RotationType : int32_t {
    None = 0,  // keeps the rotation of its template
    Auto = 1,  // follows the body's surface
    Leg = 2,   // turned by its height on the body
};

// The catalogue of everything the creature editor sells: body parts and abilities. Fixed data
// built in code; nothing of it is stored.
struct EditorImprovement {
    class Info {
    public:
        // Price of each upgrade: element L is paid to go from level L to L + 1.
        std::vector<int> levelCost;
        // Text of each upgrade step. Present (even empty) exactly for abilities; its length is
        // the highest upgrade level.
        std::optional<std::vector<std::string>> descrition;
        // Keys of the parts this one must be attached to; empty: placed on the body.
        std::vector<std::string> parents;
        bool passive = false;
        std::string spriteName;
        bool diffrentCollider = false;  // the selection box is offset/size, not drawn bounds
        glm::vec2 offset{0.0f, 0.0f};
        glm::vec2 size{0.0f, 0.0f};
        std::string name;
        int cost = 0;
        bool eye = false;
        bool oneTimePurchase = false;
        RotationType rotationType = RotationType::None;
        bool oneAxis = true;

        // Names the entry and decides its selection box.
        void Update(const std::string& name);
        bool IsAbility() const;
        // Whether the creature in the record owns this ability already.
        bool IsUnlocked() const;

        // The highest upgrade level (0 for anything that is not an ability).
        int MaxLevel() const;
        // Whether an ability at this level can go no higher. Negative levels count as 0.
        bool IsMaxed(int level) const;
        // Price of the upgrade from level (clamped into the table); 0 when maxed.
        int UpgradeCost(int level) const;
        // Text of the upgrade from level; empty when maxed.
        std::string UpgradeDescription(int level) const;
    };

    using InfoPtr = std::shared_ptr<const Info>;
    using Catalogue = std::unordered_map<std::string, InfoPtr>;

    // A new catalogue of the 21 entries, each already updated with its key.
    static Catalogue Get();
    // The catalogue's keys in the order the editor lists them.
    static const std::vector<std::string>& Keys();
    // The entry of a key, or null.
    static InfoPtr Find(const Catalogue& catalogue, const std::string& key);
};

#pragma once
#include <vector>

#include "engine/core/Core.hpp"
#include "record/Progress.hpp"

class Creature;
class Hand;

// Dresses a creature from the record: body shape, mouth, body parts with their held parts, and
// abilities. Records come from the catalogue, but a damaged one may name parts or abilities that
// no longer exist: those are skipped with a log line, together with anything they held.
struct CreatureLoader {
    class HandInfo {
    public:
        int i = 0;
        Progress::ImprovementInfo info;
        HandInfo(int i, Progress::ImprovementInfo info) : i(i), info(std::move(info)) {}
    };

    static inline Creature* creature = nullptr;
    static inline eng::Node* parent = nullptr;
    static inline Progress::ImprovementInfo info;
    static inline std::vector<Hand*> claws;
    static inline std::vector<Hand*> spikes;

    // From the current record (the player, the menu's gallery).
    static void Fill(Creature& creature, bool abilities);
    static void ApplyImprovements();
    static void ApplyHand(int i, const Progress::ImprovementInfo& info, int bonus);
    static eng::Node* CreateBodyPart();
    static void ApplyAbilities(const std::vector<Progress::Ability>& abilities,
                               const Progress::Ability& passiveAbility);
    // The share of a poisoning that still takes hold with the passive "Antidote" at a level.
    static float PoisonResistenceAt(int level);

    // The same dressing from a record held as values, so dressing an enemy or a gallery
    // creature never touches the player's record.
    struct Record {
        std::array<float, Engine::bonesInSkieleton> bodyShape{};
        int foodType = 0;
        std::vector<Progress::ImprovementInfo> improvementInfos;
        std::vector<Progress::Ability> abilities;
        Progress::Ability passiveAbility{"", 0};

        static Record FromProgress();
    };
    static void Fill(Creature& creature, const Record& record, bool abilities);

private:
    static void ApplyImprovements(const std::vector<Progress::ImprovementInfo>& infos);
};

#pragma once
#include <vector>

#include "engine/core/Core.hpp"
#include "play/creature/Ability.hpp"
#include "record/Progress.hpp"

class Creature;
class Hand;

// Dresses a creature from the record: body shape, mouth, body parts with their held parts, and
// abilities. Records come from the catalogue, but a damaged one may name parts or abilities that
// no longer exist: those are skipped with a log line, together with anything they held.
//
// One loader is made for each creature dressed and keeps what the dressing has made so far: the
// part being placed and the holders of claws and spikes, which the abilities made last take.
class CreatureLoader {
public:
    class HandInfo {
    public:
        int i = 0;
        Progress::ImprovementInfo info;
        HandInfo(int i, Progress::ImprovementInfo info) : i(i), info(std::move(info)) {}
    };

    Creature* creature = nullptr;
    eng::Node* parent = nullptr;
    Progress::ImprovementInfo info;
    std::vector<Hand*> claws;
    std::vector<Hand*> spikes;

    explicit CreatureLoader(Creature& creature);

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
    // From the current record (the player, the menu's gallery), or from a record's values. The
    // loader returned holds the creature's holders of claws and spikes.
    static CreatureLoader Fill(Creature& creature, bool abilities);
    static CreatureLoader Fill(Creature& creature, const Record& record, bool abilities);

    void ApplyImprovements(const std::vector<Progress::ImprovementInfo>& infos);
    void ApplyHand(int i, const Progress::ImprovementInfo& info, int bonus);
    eng::Node* CreateBodyPart();
    // Gives the creature these abilities, made with the loader's claws and spikes, and its
    // passive ability.
    void ApplyAbilities(const std::vector<Progress::Ability>& abilities,
                        const Progress::Ability& passiveAbility);
    // The share of a poisoning that still takes hold with the passive "Antidote" at a level.
    static float PoisonResistenceAt(int level);
};

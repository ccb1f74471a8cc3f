#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Hand.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/Texture.hpp"

class Creature;

namespace content {

struct EnemyEntry;

// What one world's enemy templates share: each entry's skin, painted the first time an enemy of
// that entry is dressed, and the ability names already reported as missing.
struct EnemyRosterCache {
    std::vector<eng::TexturePtr> meatSkins;
    std::vector<eng::TexturePtr> plantSkins;
    std::set<std::string, std::less<>> missingAbilities;
};

// Sits on every enemy template's root, beside its Creature, and ties the template to its entry of
// the roster table. An instance dresses itself from that entry when it wakes (body shape, mouth,
// parts, abilities, skin; an Enemy is only given its abilities' names, which it takes up at its
// own set-up), so whoever creates an enemy gets a dressed one; a later dressEnemy call
// finds it dressed and does nothing. A duplicate of a dressed enemy copies its parts and so counts
// as dressed too.
class EnemyLook : public eng::ComponentOf<EnemyLook> {
public:
    bool meatEater = true;  // which half of the table
    int index = 0;
    float sensorRadius = 5;
    bool dressed = false;
    // The holders of claws and of spikes, once dressed: the enemy hands them to its claw and
    // shooting abilities.
    std::vector<eng::Ref<Hand>> claws;
    std::vector<eng::Ref<Hand>> spikes;
    std::shared_ptr<EnemyRosterCache> cache;

    // The table entry, or null when index is outside the table.
    const EnemyEntry* entry() const;
    // False, with a log line, when the entry is missing; the creature is then left as it is.
    bool Dress(Creature& creature);

    void awake() override;
    void visitRefs(eng::RefVisitor& v) override {
        v(claws);
        v(spikes);
    }
};

}  // namespace content

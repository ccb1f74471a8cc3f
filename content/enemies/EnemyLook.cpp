#include "content/enemies/EnemyLook.hpp"

#include <spdlog/spdlog.h>
#include <algorithm>

#include "content/creature/CreatureSkin.hpp"
#include "content/creature/SkinPatterns.hpp"
#include "content/enemies/EnemyRoster.hpp"
#include "core/Info.hpp"
#include "editor/SkinPaint.hpp"
#include "play/creature/AbilityRegistry.hpp"
#include "play/creature/Creature.hpp"
#include "play/creature/CreatureLoader.hpp"
#include "play/enemy/Enemy.hpp"

namespace content {

namespace {

eng::TexturePtr paintEnemySkin(const EnemyEntry& e) {
    auto skin = std::make_shared<eng::Texture>(skinSide, skinSide);
    skin->name = "Skin/" + e.name;
    const int pattern = e.pattern >= 0 && e.pattern < skinPatternCount ? e.pattern : 0;
    // Painted when first drawn or read: a run without a screen never paints one.
    skin->paintLater([pattern, colors = e.colors](eng::Texture& t) {
        SkinPaint::RecolorTexture(skinPattern(pattern), colors, t);
    });
    return skin;
}

}  // namespace

const EnemyEntry* EnemyLook::entry() const {
    const std::vector<EnemyEntry>& table = meatEater ? meatEnemyTable() : plantEnemyTable();
    if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
    return &table[index];
}

bool EnemyLook::Dress(Creature& creature) {
    if (dressed) return true;
    const EnemyEntry* e = entry();
    if (!e) {
        spdlog::warn("enemy '{}': no {} roster entry {}; left undressed", object().name(),
                     meatEater ? "meat" : "plant", index);
        return false;
    }
    dressed = true;
    CreatureLoader::Record record = enemyRecord(*e, Info::get().enemyAbilityLevel);
    // Until every ability class is registered, a missing one keeps its button empty; the loader
    // would say so for every enemy, so it is said here once per name instead.
    for (Progress::Ability& a : record.abilities) {
        if (a.name.empty() || AbilityRegistry::Has(a.name)) continue;
        if (cache && cache->missingAbilities.insert(a.name).second)
            spdlog::info("enemies: no ability named '{}' yet; enemies go without it", a.name);
        a.name.clear();
    }
    // An enemy takes its abilities at its own set-up, once it knows its stage; any other
    // creature dressed from the roster gets them now.
    auto* enemy = dynamic_cast<Enemy*>(&creature);
    const CreatureLoader loader = CreatureLoader::Fill(creature, record, enemy == nullptr);
    claws.assign(loader.claws.begin(), loader.claws.end());
    spikes.assign(loader.spikes.begin(), loader.spikes.end());
    if (enemy) {
        enemy->textAbilities.clear();
        enemy->abilityLevels.clear();
        for (size_t k = 0; k < record.abilities.size(); ++k) {
            enemy->textAbilities.push_back(record.abilities[k].name);
            // The entry's own least level, not the one the record got for this stage.
            enemy->abilityLevels.push_back(k < e->abilities.size() ? e->abilities[k].level : 0);
        }
        enemy->textPassiveAbility = e->passive;
        enemy->claws.assign(claws.begin(), claws.end());
        enemy->spikes.assign(spikes.begin(), spikes.end());
    }

    eng::TexturePtr skin;
    if (cache) {
        auto& skins = meatEater ? cache->meatSkins : cache->plantSkins;
        if (skins.size() <= static_cast<size_t>(index)) skins.resize(index + 1);
        if (!skins[index]) skins[index] = paintEnemySkin(*e);
        skin = skins[index];
    } else {
        skin = paintEnemySkin(*e);
    }
    applySkin(creature, skin);
    return true;
}

void EnemyLook::awake() {
    if (dressed) return;
    if (auto* creature = object().getComponent<Creature>()) Dress(*creature);
}

}  // namespace content

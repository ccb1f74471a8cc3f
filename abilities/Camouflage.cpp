#include "abilities/Camouflage.hpp"
#include "core/Templates.hpp"

#include "play/creature/Creature.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/food/Carrion.hpp"

Camouflage::Values Camouflage::ValuesAt(int level) {
    Values v;
    v.costPerSecond = 20.0f - 5.0f * static_cast<float>(AmountAt(level, {0, 2, 4}));
    v.speed = 0.8f + 0.1f * static_cast<float>(AmountAt(level, {1, 3}));
    return v;
}

Camouflage::Camouflage(Creature& owner, int lvl) : MovementAbility(owner, lvl) {
    priority = 0;
    const Values v = ValuesAt(level);
    startCost = v.startCost;
    requiredSurplus = v.requiredSurplus;
    SetMovementCost(v.costPerSecond);
    speed = v.speed;
    if (creature->model)
        for (eng::Renderer* r :
             creature->model->object().getComponentsInChildren<eng::Renderer>(true)) {
            const eng::MaterialPtr m = r->sharedMaterial();
            if (m && m->name == "Cialo") renderers.emplace_back(r);
        }
    if (!renderers.empty()) sharedMaterial = renderers.front()->sharedMaterial();
}

void Camouflage::Begin() {
    MovementAbility::Begin();
    // The skin is put on the body after the abilities are made, as a material of the body's
    // own: take the look it has now, or the end of the camouflage would strip the skin.
    if (!renderers.empty() && renderers.front()) {
        const eng::MaterialPtr now = renderers.front()->sharedMaterial();
        if (now && now != Templates::get().camouflageMaterial) sharedMaterial = now;
    }
    creature->untouchable = true;
    creature->speedController = speed;
    if (creature->carrion) CreatureController::SendInformationToAggressors(*creature->carrion);
    SetMaterial(Templates::get().camouflageMaterial);
}

void Camouflage::End() {
    MovementAbility::End();
    creature->untouchable = false;
    creature->speedController = 1;
    SetMaterial(sharedMaterial);
}

void Camouflage::SetMaterial(const eng::MaterialPtr& m) {
    // Without a camouflage look (a scene that publishes none) the body keeps its own.
    if (!m) return;
    for (auto& r : renderers)
        if (r) r->setSharedMaterial(m);
}

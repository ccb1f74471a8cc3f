#pragma once
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "play/creature/Ability.hpp"

// Hides the creature from enemies (nobody eats it or fears it) and gives its body the
// camouflage look. Free: it runs alongside attacks, but as a movement ability it still keeps
// the other movement abilities out.
class Camouflage : public MovementAbility {
public:
    std::vector<eng::Ref<eng::Renderer>> renderers;  // the renderers of the body material
    eng::MaterialPtr sharedMaterial;                 // the body's own look, put back at the end
    float speed = 0;

    // The numbers at an upgrade level; every object of the class takes its own from here.
    struct Values {
        float startCost = 0;
        int requiredSurplus = 10;
        float costPerSecond = 0;
        float speed = 0;
    };
    static Values ValuesAt(int level);
    // The camouflage look; published by General.

    Camouflage(Creature& creature, int level);

    void Begin() override;
    void End() override;
    bool IsControllingLegs() override { return false; }

    void SetMaterial(const eng::MaterialPtr& m);
};

#pragma once
#include <glm/vec2.hpp>
#include <optional>

#include "engine/core/Core.hpp"
#include "play/creature/Ability.hpp"

// The first trigger drops a bomb behind the creature; the next one blows it up, pushing away
// every edible body in range (the bomber's too) and stunning the others.
class AirBomb : public Ability {
public:
    class Bomb {
    public:
        eng::Ref<eng::SceneObject> gameObject;
        glm::vec2 position{0};
        Bomb(const eng::SceneObject& bombTemplate, Creature& creator);
    };

    std::optional<Bomb> bomb;  // none while no bomb is out
    int range = 0;
    float stun = 0;

    // The numbers at an upgrade level; every object of the class takes its own from here.
    struct Values {
        float startCost = 0;
        int requiredSurplus = 0;
        int range = 0;
        float stun = 0;
    };
    static Values ValuesAt(int level);
    // The burst shown where a bomb goes off (not a rule of the game: content may leave it out).
    // Seconds a burst is kept before it goes: every burst would otherwise stay for the stage.
    static constexpr float explosionTime = 2.0f;

    AirBomb(Creature& creature, int level);

    void Begin() override;
    bool Check() override;

    // The push on a body at offset from the bomb: away from it, strongest at the centre and
    // none at the range. A body right on the bomb has no way away from it and is not pushed.
    static glm::vec2 PushForce(glm::vec2 offset, int range);

private:
    void Explode();
};

#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "core/Hand.hpp"
#include "core/Layer.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "play/creature/Creature.hpp"
#include "play/food/IFood.hpp"

// A handle to food that reads null once the component behind it is gone: meat pieces, plants and
// bodies are destroyed while enemies still aim at them.
class FoodRef {
public:
    FoodRef() = default;
    FoodRef(IFood* food) { *this = food; }
    FoodRef& operator=(IFood* food) {
        auto* c = dynamic_cast<eng::Component*>(food);
        ref_ = c;
        food_ = c ? food : nullptr;
        return *this;
    }
    IFood* get() const { return ref_ ? food_ : nullptr; }
    IFood* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const IFood* food) const { return food && get() == food; }
    void reset() { *this = nullptr; }
    eng::Ref<eng::Component>& ref() { return ref_; }

private:
    eng::Ref<eng::Component> ref_;
    IFood* food_ = nullptr;
};

// The computer-driven creature. It walks straight until a short ray ahead meets an obstacle,
// then turns sideways or back at random; its sensor tells it of food (run at it) and danger (run
// from it). A meat eater keeps aiming at what it chases until it eats it or is told to forget it.
// It shows a health bar while hurt and makes a sound when a meat eater bites.
class Enemy : public eng::ComponentOf<Enemy, Creature> {
public:
    glm::vec2 direction{0, 0};
    FoodRef target;
    std::vector<std::string> textAbilities;
    // The least level of each of textAbilities, beside them; the stage may give more.
    std::vector<int> abilityLevels;
    std::string textPassiveAbility;
    std::vector<eng::Ref<Hand>> claws;
    std::vector<eng::Ref<Hand>> spikes;
    int rayDistance = constRayDistance;
    eng::Ref<eng::Node> healthBar;
    eng::Ref<eng::SpriteRenderer> spriteRenderer;
    int layer = Layer::terrain;

    static constexpr int constRayDistance = 4;
    static constexpr float healthBarWidth = 3.2f;

    void Begin(glm::vec3 position);

    bool CastRay(glm::vec2 direction);
    void GetNewDirection();
    void GoEat(IFood& food);
    void RunAway(IFood& danger);
    void SetFollowingDirection(IFood& food);
    void SetFollowingDirection();
    bool IsDirectionAvailable(glm::vec2 direction);
    void EndEat();
    // Whether its mouth takes this kind of food at all: plants for a plant eater, bodies and
    // meat for a meat eater. A plant or a meat piece is edible to everyone by its own rules, and
    // chasing one it can never bite would keep an enemy circling it for good.
    bool CanBite(IFood& food) const;

    void CreateHealthBar();
    void UpdateHealthBar();

    void PlaySound() override;
    void Eat(Food food, float size) override;
    void Death() override;
    void SetHealth(float value) override;
    void SetStamina(float value) override;
    void EnableSwimming(int level) override;
    bool IsEnemy() override { return true; }

    void update() override;
    void visitRefs(eng::RefVisitor& v) override;

private:
    glm::vec2 UnitFromBodyTo(glm::vec2 point) const;
    void ApplyAbilities();
};

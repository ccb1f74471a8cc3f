#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.hpp"
#include "engine/core/Core.hpp"
#include "engine/physics2d/CapsuleCollider2D.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"
#include "play/creature/Harm.hpp"
#include "play/food/Food.hpp"

class Ability;
class MovementAbility;
class Carrion;

// A living creature of the Game scene, the player's or a computer-driven one: its numbers, its
// physics body and the visible body that follows it, growth, eating, death, movement and the
// gate through which abilities start and stop. The timed conditions, the body animation and the
// physics switches are in CreatureEffects.cpp and CreatureAnimation.cpp.
//
// Every change of health also changes the growth within the size level by 1 % of it; at full
// growth the creature reaches the next size level, which decides who may eat whom.
class Creature : public eng::ComponentOf<Creature> {
public:
    float maxHealth = 0;
    float speed = 10;
    float health = 0;
    bool meatEater = false;
    float size = 0;
    bool rotationBlock = false;
    float speedController = 1;
    int startSize = 0;
    float stamina = 100;
    bool swim = false;
    bool untouchable = false;
    bool webWalker = false;
    eng::Ref<eng::CapsuleCollider2D> capsuleCollider;
    eng::Ref<Carrion> carrion;
    eng::Ref<eng::SceneObject> body;
    eng::Ref<eng::Node> model;
    eng::Ref<eng::Rigidbody2D> rigidbody;
    eng::Ref<eng::Node> root;
    eng::Ref<eng::Node> transform;
    eng::Ref<eng::Node> head;
    eng::Ref<eng::Animation> headAnimation;
    std::vector<eng::Ref<eng::Animation>> legsAnimation;
    eng::Ref<eng::Animation> mouthAnimation;
    std::vector<std::unique_ptr<Ability>> abilities;
    Ability* ability = nullptr;
    MovementAbility* movementAbility = nullptr;
    bool isAbilityLocked = false;
    std::vector<eng::Ref<eng::Collider2D>> allColliders;
    glm::vec2 currentDirection{0, 0};
    int defaultLayer = 0;
    int pertitentSize = 0;
    float poisonResistence = 1;
    int poisoningSeverity = -1;
    glm::vec2 lastAbilityPosition{0, 0};
    bool staminaCharging = false;
    bool isPlayingLegsAnimation = false;
    bool swimming = false;
    float posZ = 0;
    eng::Ref<eng::Node> healthBarParent;
    bool death = false;
    // Shown over the head while a stun lasts, so a dazed creature reads as dazed.
    float animateHeight = -0.8f;
    unsigned animateHeightId = 0;
    // What last hurt the creature; see Harm.
    Harm lastHarm;

    Creature();
    Creature(
        const Creature& other);  // template settings; abilities and run-time state are not copied
    ~Creature() override;

    // --- overridable, in this order
    virtual void PlaySound();
    virtual void Eat(Food food, float size);
    virtual void Death();
    virtual void SetHealth(float value);
    virtual void SetStamina(float value);
    virtual void EnableSwimming(int level);
    // The factor on speed in water that the passive "Swimming" gives at an upgrade level.
    static float SwimSpeedAt(int level) { return static_cast<float>(level) * 0.3f + 0.7f; }
    virtual bool IsEnemy();

    // --- numbers
    void SetSize(float value);
    int GetSize() const { return pertitentSize; }
    void CreateRemains();

    // --- movement and placement
    void Move(glm::vec2 direction);
    void Rotate(glm::vec2 direction);
    glm::vec3 GetPosition() const;
    void SetPosition(glm::vec3 position);
    void SetRotation(float z);
    glm::vec2 GetNormalizedDirection() const;
    float GetHalfOfBodySize() const;
    glm::vec3 GetPositionOfTheEndOfTheBody(float bonus) const;

    // --- abilities
    void ActiveAbility(int id);
    void ActiveAbility(Ability& ability);
    void EndAbility(Ability& ability);
    void LockAbilities();
    void UnlockAbilities();

    // --- conditions
    // source says where the poison came from, for the harm it goes on to deal.
    void Poison(int duration, Harm::PoisonSource source = Harm::PoisonSource::Food);
    void Stun(float length);
    // A web holds the creature as a stun does, and also pins its body: what ends first (the web,
    // a stun, the water) never frees it while another hold still runs. seconds is how long the
    // web means to hold it (shown, not enforced: the web releases it).
    void HoldInWeb(float seconds = 0);
    void ReleaseFromWeb();
    // Seconds left of the longest stun and of the web holding the creature now; 0 when free.
    float StunTimeLeft() const;
    float WebTimeLeft() const;
    // Seconds of poisoning left; 0 when not poisoned.
    int PoisonTimeLeft() const;
    // Notes the harm about to be dealt, by source when a creature deals it.
    void NoteHarm(Harm::Cause cause, const Creature* source = nullptr);
    bool IsSwimming();
    void TryDrown();
    void Drown();

    // --- body animation
    void LiftBody(float height, Ability* ability);
    void StartLegsAnimation();
    void StartLegsAnimation(std::string_view name);
    void StopLegsAnimation();
    void ChangeLegsAnimationSpeed(float speed);
    void AssignLegsAnimation();
    static void OverwriteAnimation(eng::Animation* animation);
    void HideBody();
    void ShowBody();
    void SetVisibilityOfBody(bool visible);

    // --- physics switches
    void BlockMovement();
    void UnblockMovement();
    void BlockRigidbody();
    void UnblockRigidbody();
    void DisableRigidbody();
    void EnableRigidbody();
    void SetRigidbodyState(bool enable, int layer);
    void EnableAllColliders(bool enable);
    void RestoreDefaultLayer();

    // The layer of a body that is out of physics: it meets nothing.
    static constexpr int outOfPhysicsLayer = 16;

    void start() override;
    void onDestroy() override;
    void visitRefs(eng::RefVisitor& v) override;

private:
    // Speed, turning and the ability lock from what still holds the creature: a running stun
    // (or web) blocks it, water gives the swim speed and locks exclusive abilities, else it
    // walks freely. A stun that ends while the creature swims so leaves it swimming.
    void SettleMotion();

    // Sets the lifted root's height and moves the parts beside it by as much.
    void PutBodyAt(float z);

    float swimSpeed_ = 1;
    float partsLift_ = 0;  // how far the parts are moved off their resting height
    int holds_ = 0;        // stuns and webs holding it now
    int stuns_ = 0;        // stuns running now
    int webs_ = 0;         // webs holding it now
    double stunEnd_ = 0;   // level time at which the last running stun ends
    double webEnd_ = 0;
    Harm::PoisonSource poisonSource_ = Harm::PoisonSource::None;
    eng::Ref<eng::SceneObject> stunIndicator_;

    eng::Routine StaminaCharge();
    eng::Routine Poisoning(int d);
    eng::Routine Stunning(float length);
    eng::Routine Swimming(float swimSpeed);
    eng::Routine Lifting(float height, Ability* ability);
};

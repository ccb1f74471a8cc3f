#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "core/SessionState.hpp"
#include "engine/core/Core.hpp"

namespace eng {
class Collider2D;
class CircleCollider2D;
}  // namespace eng
class Enemy;
class IFood;

// The enemy population around the player. Its object carries a circular trigger, the area,
// that follows the player's body: while fewer than 11 enemies live it makes one at a time at a
// short, slowly growing interval on a free spot near the area's edge, and whatever leaves the
// area is removed, enemies and meat pieces alike. Its lists of living enemies outlive the scene;
// each Game scene empties them before its first frame and again when it goes.
class CreatureController : public eng::ComponentOf<CreatureController> {
public:
    int amountOfEnemies = 0;
    // The stage's enemy templates, set by the stage setup: four meat eaters with start sizes
    // -1 to 2, and a weak and a strong plant eater.
    std::vector<eng::Ref<eng::SceneObject>> meatEnemies;
    std::vector<eng::Ref<eng::SceneObject>> plantEnemies;
    eng::Ref<eng::Node> transform;
    float newCreation = 0;

    // What the stage set-up and the enemies share with the controller: the session's.
    struct Shared : SessionState<Shared> {
        int distance = 0;
        // The chance that a new plant eater comes from the weak template.
        float probabilityOfWeakPlantEater = 0.75f;
        std::vector<eng::Ref<Enemy>> meatEaters;
        std::vector<eng::Ref<Enemy>> plantEaters;
    };

    static constexpr int maxAmountOfEnemies = 11;
    static constexpr float timeBetweenEnemyCreation = 0.27f;
    static constexpr float additionalTimeBetweenEnemyCreation = 0.035f;
    static constexpr float dangerousEnemiesProbability = 0.55f;
    static constexpr int spotTries = 11;

    // Tries to make one enemy; false when no free spot was found or the template is missing.
    bool CreateEnemy();
    // The area follows the player's body.
    void SetPosition(glm::vec3 position);
    // Removes one living enemy: counted down once, out of its list, its object destroyed. An
    // enemy already removed (or never added) is left alone.
    void DestroyCreature(Enemy& enemy);
    static std::vector<eng::Ref<Enemy>>& GetCreatureList(const Enemy& enemy);

    // A creature's size level changed (or it hid): chasers that can no longer eat it stop, and
    // flee when it is now a danger to them.
    static void SendInformationToAggressors(IFood& target);
    // Food that is gone or out of reach: chasers forget it.
    static void WipeAggressorsInformation(IFood& target);

    void start() override;
    void update() override;
    void onDestroy() override;
    void onTriggerExit2D(eng::Collider2D& other) override;
    void visitRefs(eng::RefVisitor& v) override {
        v(meatEnemies);
        v(plantEnemies);
        v(transform);
    }

private:
    void Remove(eng::Collider2D& other);
    // Whether a point lies within the area's circle (the area's radius, its node's scale).
    bool InsideArea(glm::vec3 position) const;
    float radius_ = 0;
    bool templateMissingTold_ = false;  // broken scene data is told once, not every frame
};

#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "core/SessionState.hpp"
#include "engine/core/Core.hpp"

class Creature;
namespace eng {
class Collider2D;
}

// Run-time state that outlives the components of one scene: the session's (Info::get()).
struct Info : SessionState<Info> {
    eng::Ref<eng::Node> canvas;
    eng::Ref<eng::Node> emptyTransform;
    eng::Ref<eng::SceneObject> meat;  // template
    std::string path;                 // data folder followed by "/"
    static inline const int textureHeight = 512;
    static inline const eng::WaitAwait wait = eng::endOfFrame();
    static inline const eng::WaitAwait waitFixed = eng::nextFixedStep();
    int enemyAbilityLevel = 0;
    float enemyBoost = 0;
    int controlType = 0;
    bool pause = false;
    bool gameOver = false;

    // The enemies' extra speed factor of a stage: 0 up to stage 40, then growing by 0.25 over
    // the next 40 stages.
    static float EnemyBoostForStage(int stage);
    // The enemies' ability level of a stage: one level per land of 8 stages, at most 5.
    static int EnemyAbilityLevelForStage(int stage);

    // The creature whose edible body the collider belongs to, or null for anything else.
    static Creature* GetCreatureFromMeat(const eng::Collider2D& collider);

    struct Body {
        // Every body-part template by name, and the two mouth templates by food type.
        std::unordered_map<std::string, eng::Ref<eng::SceneObject>> allParts;
        std::vector<eng::Ref<eng::SceneObject>> mouth;
    };
    Body body;
};

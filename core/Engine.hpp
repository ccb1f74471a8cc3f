/*
 * Holds compile-time numbers that other code reads by name, and two ready-made waits that are
 * built once and shared.
 */
#pragma once
#include "engine/core/Routine.hpp"

// Game-wide constants and two shared waits.
struct Engine {
    static constexpr int fieldSize = 2;
    static constexpr int fixedFrameRate = 30;
    static constexpr int bonesInSkieleton = 9;
    static constexpr int amountOfAbilities = 4;
    static constexpr int amountOfAbilityLevels = 5;
    static constexpr int liftSpeed = 4;
    static constexpr float beginningHeight = -0.8f;
    static constexpr int maxStamina = 100;
    static constexpr int scoreMultiplier = 5;
    static constexpr int amountOfLevels = 80;
    // Info::EnemyBoostForStage uses this both as the last stage without a boost and as a divisor,
    // so it must not be zero.
    static constexpr int amountOfLevelsInFirstVersion = 40;
    // An integer divisor in Info::EnemyAbilityLevelForStage, so it must stay above zero: stage 17
    // gives 17 / 8 = 2.
    static constexpr int mapPerLand = 8;
    static constexpr float enemySlowdown = 0.75f;
    static constexpr int healthPerSize = 50;
    static constexpr int healthPerUnit = 5;
    static constexpr float sizePerUnit = 0.01f;
    static constexpr float dnaPerUnit = 0.025f;
    static constexpr int durationOfFoodPoisoning = 6;
    static constexpr int durationOfSpikePoisoning = 4;

    static inline const eng::WaitAwait swimmingTester = eng::wait(0.1);
    static inline const eng::WaitAwait growingTime = eng::wait(15.0);
};

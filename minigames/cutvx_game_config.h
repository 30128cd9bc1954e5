/*
 * Keeps one process-wide set of tuning values: the fields are static and writable, and the deleted
 * constructor rules out an object. A value changed at run time therefore outlives the scene that
 * changed it, until the field is written again or ResetDefaults runs.
 */
#pragma once
// The mini-game's tuning constants, read and written by the scripts.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"

class CutVxGameConfig {
public:
    CutVxGameConfig() = delete;

    // The death-mark colours from their HTML texts; the scene calls it when it wakes.
    static void Init();
    // Every field back to its default (tests).
    static void ResetDefaults();

    static inline std::string suffixWan = "万";
    // InitEnvironment puts the environment's _EnvUrl in place of the first {0}.
    static inline std::string EnvResUrl = "Assets/Art/Art_CutVx/Map/{0}.prefab";
    static inline float SearchFar = 100.0f;
    static inline std::string DeathResUrl = "Assets/Art/Prefab/CutVx/sg_plan.prefab";
    static inline engine::Color EnemyDeathColor = engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
    static inline engine::Color MyDeathColor = engine::Color{0.0f, 0.0f, 1.0f, 1.0f};
    // Tested when a shake is sent, not when it is asked for: the strongest request made while this
    // is false stays pending.
    static inline bool IsOpenShake = true;
    static inline std::int32_t EraseShakeStrength = 3;
    static inline std::int32_t DeathShakeStrength = 1;
    static inline std::int32_t BornShakeStrength = 1;
    static inline std::int32_t AtkShakeStrength = 1;
    static inline float AtkShakeTime = 0.2f;
    // Handed to the shake timer in the scene's Awake, so a new value has to be set before that.
    static inline float ShakeInterval = 0.01f;
    static inline float ShakeLastInterval = 0.3f;
    static inline float GravityAnimSpeed = 2.0f;
    static inline float MaxGravity = 4.0f;
    static inline float Physics_RoleMass = 100.0f;
    static inline float Physics_RoleDrag = 0.001f;
    static inline float Physics_RoleTorque = 100.0f;
    static inline float Physics_AtkMove = 60.0f;
    static inline float Physics_HeroAtkMove = 120.0f;
    static inline float Physics_Attraction = 200.0f;
    static inline float RewardSpeed = 6.0f;
    static inline float ResidueTime = 10.0f;
    // In screen units, measured from where the finger went down; the distance must be exceeded,
    // not just reached.
    static inline float TouchMoveDistance = 150.0f;
    static inline float GameOffestCameraMaxZ = -12.0f;
    static inline float StepOffestCameraMaxZ = 0.0f;
    // InitScene overwrites this and StepCameraMaxZ for each level from the castle's z, so the
    // values here hold only until the first level.
    static inline float GameCameraMaxZ = 27.0f;
    static inline float StepCameraMaxZ = 43.0f;
    static inline float CameraRoleOffest = 6.0f;
    static inline std::int32_t StepMaxNum = 50;
    static inline float FlickerTime = 0.05f;
    static inline float StepCameraAngle = 35.0f;
    static inline float GameCameraAngle = 65.0f;
    static inline engine::Vector3 StepCameraPosition = engine::Vector3{0.0f, -5.0f, 0.0f};
    static inline engine::Vector3 InitCameraPosition = engine::Vector3{0.0f, 14.0f, -4.0f};
    static inline std::vector<std::int32_t> StepSounds{2023748, 2023749, 2023750, 2023751, 2023752};
    static inline std::int32_t ShoutSoundId = 2023738;
    static inline std::int32_t ChestSoundId = 2023753;
    static inline std::int32_t OpenDoorShake = 5;
    static inline float SettlementGameTime = 5.0f;
    static inline float SettlementOutTime = 5.0f;
    static inline std::int32_t BornNum = 3;
    // Read in the scene's OnDestroy, where true also clears the free map effects.
    static inline bool IsClearEffect = true;
};

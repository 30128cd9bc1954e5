/*
 * Writes the static tuning fields at run time: Init replaces two colours with parsed ones, and
 * ResetDefaults puts the whole set back to the values of the header's initialisers.
 */
#include "minigames/cutvx_game_config.h"

#include "foundation/patch/patch_hook.h"
#include "platform/math/color_utility.h"

void CutVxGameConfig::Init() {
    RW_PATCH_STATIC(CutVxGameConfig, Init);
    engine::ColorUtility::TryParseHtmlString("#FF0000", EnemyDeathColor);
    engine::ColorUtility::TryParseHtmlString("#00A5E7", MyDeathColor);
}

// The values repeat the header's initialisers by hand, so a changed default has to be changed in
// both places.
void CutVxGameConfig::ResetDefaults() {
    suffixWan = "万";
    EnvResUrl = "Assets/Art/Art_CutVx/Map/{0}.prefab";
    SearchFar = 100.0f;
    DeathResUrl = "Assets/Art/Prefab/CutVx/sg_plan.prefab";
    // Both colours go back to their values from before Init. After a reset, own deaths are marked
    // in pure blue, not #00A5E7, until Init runs again.
    EnemyDeathColor = engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
    MyDeathColor = engine::Color{0.0f, 0.0f, 1.0f, 1.0f};
    IsOpenShake = true;
    EraseShakeStrength = 3;
    DeathShakeStrength = 1;
    BornShakeStrength = 1;
    AtkShakeStrength = 1;
    AtkShakeTime = 0.2f;
    ShakeInterval = 0.01f;
    ShakeLastInterval = 0.3f;
    GravityAnimSpeed = 2.0f;
    MaxGravity = 4.0f;
    Physics_RoleMass = 100.0f;
    Physics_RoleDrag = 0.001f;
    Physics_RoleTorque = 100.0f;
    Physics_AtkMove = 60.0f;
    Physics_HeroAtkMove = 120.0f;
    Physics_Attraction = 200.0f;
    RewardSpeed = 6.0f;
    ResidueTime = 10.0f;
    TouchMoveDistance = 150.0f;
    GameOffestCameraMaxZ = -12.0f;
    StepOffestCameraMaxZ = 0.0f;
    GameCameraMaxZ = 27.0f;
    StepCameraMaxZ = 43.0f;
    CameraRoleOffest = 6.0f;
    StepMaxNum = 50;
    FlickerTime = 0.05f;
    StepCameraAngle = 35.0f;
    GameCameraAngle = 65.0f;
    StepCameraPosition = engine::Vector3{0.0f, -5.0f, 0.0f};
    InitCameraPosition = engine::Vector3{0.0f, 14.0f, -4.0f};
    // Assigning the list also drops entries that were added at run time.
    StepSounds = {2023748, 2023749, 2023750, 2023751, 2023752};
    ShoutSoundId = 2023738;
    ChestSoundId = 2023753;
    OpenDoorShake = 5;
    SettlementGameTime = 5.0f;
    SettlementOutTime = 5.0f;
    BornNum = 3;
    IsClearEffect = true;
}

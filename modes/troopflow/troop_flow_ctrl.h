#pragma once
// The battle controller's troop-flow operations: entering the mode (the battle scene or the city's
// wall-build scene, the slot grid, the scripts' "TroopFlowMgr"), the engagement test that starts a
// wall hero when an enemy comes into its range, the machines' aiming parts turning toward random
// target points, the wall camera fitted to the screen, and the stop and the teardown. They work on
// GameCtrl's troop-flow fields and join its script surface at start-up. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/math/vector3.h"

class FightTeam;
class GameCtrl;
class Hero;
class ICharacter;
class ScriptBinder;
class TroopFlowSlotHero;

namespace engine {
class Transform;
}

class TroopFlowCtrl {
public:
    TroopFlowCtrl() = delete;

    static constexpr std::int32_t kTroopStage = 3521;
    static constexpr std::int32_t kReportStage = 1001;
    static constexpr float kEntryDelay = 0.4f;
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr const char* kBattleScene = "Map2_gongchengzhan5";

    // GameCtrl's troop-flow operations for the scripts.
    static void BindScript(ScriptBinder& b);

    // ---- entering and leaving
    // FightTeam's entry points: the picture loading screen, then EnterTroopFlow (closing it when
    // done); the exit also pools every hero slot of the grid.
    static void LoadTroopFlow(FightTeam& team, std::int32_t sceneType);
    static void TeamExitTroopFlow(FightTeam& team, bool isCloseCloudView);
    static void EnterTroopFlow(GameCtrl& ctrl, std::function<void()> _callback);
    // The entry callback runs once, when both the scene (with its grid) and the enemy frames are
    // ready; in the wall-build scene 0.4 s after the grid without waiting for the frames.
    static void EnterTroopFlowFight(GameCtrl& ctrl, std::int32_t _fbId, std::int32_t _modelLv,
                                    std::int32_t _reportGuanId, std::function<void()> _callback);
    static void StartFightTroopFlow(GameCtrl& ctrl);
    // Always EndFail: the scripts judge the outcome.
    static void StopTroopFight(GameCtrl& ctrl, bool remove);
    static void ExitTroopFlow(GameCtrl& ctrl, bool isCloseCloudView);
    static void OnRemoveHeros(GameCtrl& ctrl);
    static void OnRemoveUnits(GameCtrl& ctrl);
    static void OnRemoveSlots(GameCtrl& ctrl);
    // Nothing to do (not bound for the scripts).
    static void DelayStart(GameCtrl& ctrl);
    static void onWorldSceneLoad(GameCtrl& ctrl);

    // ---- engagement and aiming
    // Starts every waiting slot hero with an "Enemy" collider within its range; always false.
    static bool FindSkillTarget(GameCtrl& ctrl);
    static void heroStartFight(GameCtrl& ctrl, Hero* hero, TroopFlowSlotHero* key);
    static bool TroopHeroAllFight(GameCtrl& ctrl);
    static void RotationBullet(GameCtrl& ctrl);
    static void RotationCatapult(GameCtrl& ctrl);
    // A random target point by the unit's battle slot (19, 21, 23); the zero vector otherwise.
    static engine::Vector3 GetBulletTargetPosition(ICharacter& mCharacter);
    // The aiming part stored for that object; null (logged) when there is none.
    static engine::Transform* GetBulletRotation(GameCtrl& ctrl, std::int32_t gameObjectId);
    // The target point stored for that object; none (logged) when there is none.
    static std::optional<engine::Vector3> GetBulletTargetPos(GameCtrl& ctrl, std::int32_t gameObjectId);

    // ---- readings
    static std::int32_t enemySpriteNum();
    // TroopEnemyManager.damageCnt.
    static float GetHeroDamages();

    // ---- the screen-fitted camera
    static void OnAdjustCamera(GameCtrl& ctrl);
    // The screen scale: the boot's stored one on iOS, else width / height.
    static float ScreenScale();
    static float getRotationX(float s);
    static float getCameraOfViewS(float s);
    static float getCameraZ(float s);
    static float getCloundZ(float s);
    static float getEnemyTargetZ(float s);
    static float getRotationX() { return getRotationX(ScreenScale()); }
    static float getCameraOfViewS() { return getCameraOfViewS(ScreenScale()); }
    static float getCameraZ() { return getCameraZ(ScreenScale()); }
    static float getCloundZ() { return getCloundZ(ScreenScale()); }
    static float getEnemyTargetZ() { return getEnemyTargetZ(ScreenScale()); }

    // The ids of mBullets in the order the machines started (then any others, ascending).
    static std::vector<std::int32_t> BulletOrder(const GameCtrl& ctrl);
};

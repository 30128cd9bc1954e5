#pragma once
// The idle battle behind the stage screen: one kept-alive component on the rig "HangUpManger" with
// its own camera, ground ("HangUpPlane"), background plane and spawn points. A fixed squad and up
// to "hangup_heronum" of the player's heroes fight an endless trickle of enemies (two at most on
// the field); defeated enemies drop coins under coinParent, which fly into the reward box every
// coinFlyCd seconds. The background is the current chapter's picture, chosen again every minute.
// The window manager starts and stops it, the scripts take the rewards. Main thread only.
//
// The boss cycle (a sleeping boss that wakes when it is the last enemy, and the squad's walk home
// after it falls) is built, but nothing starts it: CreateBoss is its only entry.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/caster_ref.h"
#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class Enemy;
class Hero;
class ScriptBinder;

namespace engine {
class Camera;
class GameObject;
class LocalNavMeshBuilder;
class Material;
class MeshRenderer;
class Texture2D;
class Transform;
}  // namespace engine

class HangUpManager : public AbsComMono {
public:
    enum class BossHangUpStatus : std::int32_t { Died = 0, Sleep = 1, Awake = 2, Fight = 3 };
    // The two kinds of spawned hero.
    static constexpr std::int32_t kSoldier = 1;
    static constexpr std::int32_t kPlayerHero = 2;
    // The rig's template and object name.
    static constexpr const char* kRigName = "HangUpManger";

    static void BindScript(ScriptBinder& b);
    // The rig's slots as template fields, and the component type.
    static void RegisterTemplate();

    static inline engine::Ref<HangUpManager> instance;

    // ---- operations of the scripts and the battle controller
    void InitHangUp();
    void StartHangUp();
    void StopHangUp();
    bool GetHangUpState() const;
    void ReCreateHangupHero();
    void createSolider();
    void SetHuangUpTime(float huangUpTime);
    void OpenHuangUpUI();
    void AfterCloseGuajiAward(std::function<void()> _callback);
    void AfterGetHuangUpRewardOneStep(std::function<void()> _callback);
    // A routine for the caller to run: _callback, one frame, then the one-step work.
    engine::Coroutine AfterGetHuangUpRewardTwoStep(std::function<void()> _callback);
    void CloseHuangUpUI();
    void SetLevelPoint3D();
    void OnRefresh2DPosition();

    // ---- the steps, public for the tests and the demo
    // The chapter picture of the formation's stage onto newHangUpMaterials[0].
    void ChangeBgMaterial();
    // A squad soldier (kSoldier) at heroPoints child `point` or a player hero (kPlayerHero) at
    // heroPoints2 child `point`.
    void CreateHero(std::int32_t heroId, std::int32_t point, std::int32_t type);
    void CreateEnemy(std::int32_t enemyId, std::int32_t point);
    // Every coin under coinParent flies into the reward box.
    void CoinFly();
    // Destroys the inactive children of enemysParent, then of herosParent.
    void ClearHideHero();
    void PreloadProjectile();
    // A player hero (hero row type 1) stands under herosParent.
    bool HasPlayerHero() const;
    // "breachLev" of ArmyMgr.GetArmyHeroDataById(heroId); 0 without the table, function or key.
    static std::int32_t GetBreachLev(std::int32_t heroId);
    // An integer constant (0 when missing or not a number).
    static std::int32_t ConstantInt(const std::string& name);
    // Coin flights run so far and coins that arrived in the box (the demo's counters).
    std::int32_t FlightCount() const { return mFlights; }
    std::int32_t FlownCoins() const { return mFlownCoins; }
    bool CoinFlyScheduled() const { return mCoinFlyCoroutine.IsRunning(); }
    engine::Texture2D* ShownPicture() const;

    // ---- the boss cycle (hang_up_boss.cpp)
    // Monster enemyBossId[0] asleep at bossPoints, untargetable and invincible; it wakes after
    // 3 s + bossSleepTime.
    void CreateBoss();
    Enemy* Boss() const { return bossScript.Get(); }

    // ---- fields in the rig's order
    std::vector<std::int32_t> heroMeleeId{311, 311, 311};
    std::vector<std::int32_t> heroRemoteId{131};
    std::vector<std::int32_t> enemyMeleeId{400001, 400001, 400001};
    float coinFlyCd = 40.0f;
    float coinFlyTime = 0.8f;
    engine::Ref<engine::Transform> heroPoints;
    engine::Ref<engine::Transform> enemyPoints;
    engine::Ref<engine::Transform> bossPoints;
    engine::Ref<engine::Transform> rewardBoxPoints;
    engine::Ref<engine::Transform> herosParent;
    engine::Ref<engine::Transform> enemysParent;
    std::vector<engine::Vector3> enemyPosList;
    engine::Ref<engine::Transform> heroPoints2;
    engine::Ref<engine::Transform> coinParent;
    engine::Ref<engine::Transform> rewardBox;
    engine::Ref<engine::Transform> newHangupBoxPos;
    engine::Ref<engine::Camera> hangUpCamera;
    bool forbidClick = false;
    engine::Ref<engine::GameObject> HangUpPlane;
    engine::Ref<engine::GameObject> HangUpObstacle;
    engine::Ref<engine::LocalNavMeshBuilder> mLocalNavMeshBuilder;
    engine::Ref<engine::GameObject> bgPlane;
    std::vector<std::shared_ptr<engine::Material>> dawnMaterials;
    std::vector<std::shared_ptr<engine::Material>> dayMaterials;
    std::vector<std::shared_ptr<engine::Material>> duskMaterials;
    std::vector<std::shared_ptr<engine::Material>> nightMaterials;
    std::vector<std::shared_ptr<engine::Material>> newHangUpMaterials;
    engine::Ref<engine::Transform> bgDayEft;
    engine::Ref<engine::Transform> bgNightEft;
    bool hangUpBegin = false;
    std::int32_t positionIndex = 0;
    bool isGoInitPhase = false;
    std::vector<LiveRef<Hero>> HeroList;
    float curHangUpTime = 0.0f;
    float curOpenBoxShowTime = 0.0f;
    bool isShowEffect = false;
    engine::Ref<engine::Transform> LevelPoint3D;
    std::string mHangUpNameFix = "_HangUp";
    engine::Ref<engine::MeshRenderer> bgrender;
    engine::CoroutineHandle mChangeBgMaterialCoroutine;
    engine::CoroutineHandle mInitCreateHeroCoroutine;
    bool isHangUpState = false;
    engine::Ref<engine::Texture2D> last_hangup_bg;
    // The boss cycle (not started).
    std::vector<std::int32_t> enemyBossId{56};
    float bossSleepTime = 30.0f;
    float bossRebornTime = 10.0f;
    BossHangUpStatus curBossStatus = BossHangUpStatus::Died;
    LiveRef<Enemy> bossScript;
    engine::CoroutineHandle mGobackInitPosEndCoroutine;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Coroutine ChangeBgMaterialLoop();
    engine::Coroutine InitCreateHero();
    engine::Coroutine CoinFlyLoop();
    void OnPictureLoaded(engine::Texture2D* texture);
    // The enemy refill of one frame (fewer than two enemies: one more).
    void RefillEnemies();
    // The boss's statuses of one frame: waking the last enemy, the squad home after its fall.
    void UpdateBoss();
    engine::Coroutine BossSleep();
    engine::Coroutine BossReborn();
    engine::Coroutine GobackInitPosEnd();
    // Clears and deactivates the units; enemy positions saved with savePos.
    void RemoveUnits(bool savePos);
    // Player heroes destroyed, the others back on their start position when more than 4 away.
    void ResetHeroes(bool resetPos);
    engine::Vector3 PointPosition(const engine::Ref<engine::Transform>& points, std::int32_t i) const;

    engine::CoroutineHandle mCoinFlyCoroutine;
    std::int32_t mFlights = 0;
    std::int32_t mFlownCoins = 0;
};

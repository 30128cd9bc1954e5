#pragma once
// The root component of the action scene: its static fields hold the mode's services for the life
// of one scene; the scripts hand it the server's sync records, and it routes each one to the
// entity's modules and produces the hit feedback (effects, sounds, floating texts, camera shake,
// device vibration, the boss lock, tutorial triggers). Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modes/action/act_camera_controller.h"
#include "modes/action/act_game_config.h"
#include "modes/action/act_nav_obstacle.h"
#include "modes/action/act_records.h"
#include "modes/action/act_skill_indicators.h"
#include "modes/action/entity_service.h"
#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class IResCache;
class ScriptBinder;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

enum class ActGameState : std::int32_t {
    NotLoadScene = 1,
    LoadScene = 2,
    Loading = 3,
    WaitReady = 4,
    CooldownStart = 5,
    Game = 6,
    Game_BossBorn = 7,
    GameOver = 8,
    PickUp = 9,
    GameSettlement = 10,
};

class ActScene : public AbsComMono {
public:
    // Loads one entity template and tells done with the asset (none when it did not load).
    using TemplateLoader =
        std::function<void(const std::string& url, std::function<void(engine::GameObject*)> done)>;
    // Makes one model of the name from the pool and tells done with it (the warm-up).
    using ModelWarmer =
        std::function<void(const std::string& name, std::function<void(engine::GameObject*)> done)>;

    static constexpr const char* kLoadFailed = "资源无法加载：";
    static constexpr const char* kReadyLog = "Act BOSS场景启动";
    static constexpr std::int32_t kRoleHitSound = 4100017;
    static constexpr float kHitSoundVolume = 0.65f;
    static constexpr float kCameraShakeTime = 0.2f;

    static inline std::unique_ptr<IActBattleMgr> ActLuaMgr;
    static inline std::unique_ptr<::EntityService> EntityService;
    static inline engine::Ref<ActScene> Inst;
    static inline engine::Vector3 WorldPosition;
    // The navigation obstacles and the sprinting entities, from the scene's start to its end.
    static inline std::unique_ptr<ActNavObstacleMgr> ObstacleMgr;
    // The own role's aim indicator, from _SkillInstruct at the start.
    static inline engine::Ref<SkillInstructMgr> SkillInstruct;
    // The scene's camera rig, from _ActCamera at the start.
    static inline engine::Ref<ActCameraController> ActCamera;
    // Replaceable loads (the resource cache and the pool manager by default).
    static inline TemplateLoader LoadTemplate;
    static inline ModelWarmer WarmModel;
    // The device vibration (SDKManager.OnVibratorOneShot by default).
    static inline std::function<void(std::int32_t)> Vibrate;

    ActScene();
    ~ActScene() override;

    void InitMainRole(std::int64_t userId);
    void OnSyncMove(SyncType syncType, const std::shared_ptr<ArgpMoveResponse>& response);
    void OnSyncAttack(SyncType syncType, const std::shared_ptr<ArpgAttackResponse>& response);
    void OnSyncBuffer(const BuffResponse& response);
    void OnSyncSpeedChanged(SyncType syncType, const SpeedChangeResponse& response);
    void OnSyncCollect(CollectState state, std::int32_t collectIndex, std::int64_t remainTime);
    void OnSyncShiQi(std::int32_t index, std::int32_t shiQi);
    void SetCurState(ActGameState CurState);
    void SetLockBoss(std::int32_t lockBossIndex);
    void SetGameShake(std::int32_t strength);
    // With no names the callback runs at once (a wait for nothing would never end).
    void OnPreLoadModelRes(const std::vector<std::string>& modeNames, std::function<void()> loadResCallback);
    void OnCreateModleCallback(engine::GameObject* obj);
    // The start-up wait: templates loaded, then WaitLoadCompleteTimer seconds, then the scripts
    // hear OnWorldMapLoadComplete.
    engine::Coroutine OnSceneLoadComplete();
    void OnShake();

    static void BindScript(ScriptBinder& b);

    engine::Ref<engine::Transform> EntityContainer;
    // Set on the scene object; left unset, the first rig and the first indicator below the scene
    // root.
    engine::Ref<ActCameraController> _ActCamera;
    engine::Ref<SkillInstructMgr> _SkillInstruct;
    bool IsLoadedEntity = false;
    ActGameState CurState = ActGameState::NotLoadScene;
    ActGameTick shakeTick;
    std::int32_t StrengthShake = 0;
    std::int32_t needLoadCount = 0;
    std::function<void()> loadResCallback;
    // The scene has told the scripts it is ready.
    bool IsReady = false;
    std::int32_t resCount = 0;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadTemplates();
    static bool TemplatesDone();
    void ShowHurtTexts(ActEntity& entity, const ArgpTarget& target, bool onMyRole);
    std::vector<IResCache*> m_templateHandles;
};

// The component placed in the boss scene; it adds nothing.
class BossActSceneController : public ActScene {};

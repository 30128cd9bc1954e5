#pragma once
// The scene component at the root of the cut mini-game. It owns the services of the running level
// (the cuttable ground, the unit registry, the battle controller, grass edges, trigger areas and
// the hurt service) in static fields, loads the chosen environment model, turns touches into
// finger stamps cut out of the ground, drives the services' frame and physics steps and turns
// gameplay events into device vibrations, collapsed to the strongest per vibration tick. While it
// lives the physics gravity is (0, 0, 9.81): own fighters fall toward the castle along +z.
//
// The scripts start it through InitEnvironment, InitScene, StartGame and ClearScene and hear the
// result through their table "CutVxGameMgr" (gameSettlement). A scene woken without that table
// reports it once and then only logs the settlements.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "minigames/clip_shapes.h"
#include "minigames/cutvx_enums.h"
#include "modes/action/act_game_config.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics.h"
#include "script/lua/lua_ref.h"
#include "util/abs_com_mono.h"

class CutVxBattleController;
class CutVxMapEnv;
class EraseFinger;
class GrassEdgeService;
class IResCache;
class ScriptBinder;
class TriggerAreaService;

namespace engine {
class Camera;
class Collider;
class Material;
class Transform;
}  // namespace engine

namespace Erase {
class EraseContainer;
}  // namespace Erase

namespace CutVx {
class CutVxCameraController;
class CutVxPlayerController;
class EraseMapConfig;
class HurtManager;
}  // namespace CutVx

// One selectable environment: its model, its ground materials and whether cut edges grow grass.
class CutVxEnvInfo {
public:
    bool IsShowGrass = false;
    engine::Color _GrassColor = engine::Color::White();
    std::string _EnvUrl;
    std::shared_ptr<engine::Material> _bodyMaterial;
    std::shared_ptr<engine::Material> _holeMaterial;
    std::shared_ptr<engine::Material> _edgeMaterial;
};

// A reward shown on a castle step row: an item of the item table and its count.
class CutVxReward {
public:
    std::int32_t id = 0;
    std::int32_t num = 0;
};

// The script side of the mini-game: type 1 = won with `count` own units on the steps or in the
// castle, type 2 = lost (count 0).
class ICutVxGameMgr {
public:
    virtual ~ICutVxGameMgr() = default;
    virtual void gameSettlement(std::int32_t type, std::int32_t count) = 0;
};

// ICutVxGameMgr over a script table: gameSettlement is the table's own function, called with the
// table as self. A missing function or a script error is logged and the game goes on.
class LuaCutVxGameMgr : public ICutVxGameMgr {
public:
    // None while the scripts hold no table of that name.
    static std::unique_ptr<LuaCutVxGameMgr> Bind(const char* name = "CutVxGameMgr");
    void gameSettlement(std::int32_t type, std::int32_t count) override;

private:
    explicit LuaCutVxGameMgr(lua::LuaRef table) : m_table(std::move(table)) {}
    lua::LuaRef m_table;
};

class CutVxGameScene : public AbsComMono {
public:
    using Action = std::function<void()>;
    static constexpr int kHitCount = 10;
    static constexpr float kRayLength = 10000.0f;
    static constexpr float kEnvExpire = 60.0f;
    static constexpr std::int32_t kWinSettlement = 1;
    static constexpr std::int32_t kLoseSettlement = 2;
    static inline const engine::Vector3 kGameGravity{0.0f, 0.0f, 9.81f};

    CutVxGameScene();
    CutVxGameScene(const CutVxGameScene& other);
    ~CutVxGameScene() override;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // --- called by the scripts
    void InitEnvironment(std::int32_t envId, Action action);
    void InitScene(std::shared_ptr<CutVx::EraseMapConfig> mapConfig, std::vector<CutVxReward> rewards);
    void StartGame();
    void SetEraseFinger(bool isEraseFinger);
    void ClearScene();
    static float GameGravity();
    static void SetGameGravity(float z);

    // --- used by the level's parts
    CutVx::CutVxCameraController* GetCameraController() const;
    const Erase::ClipBase* GetAreaClip(std::int32_t clipId) const;
    void IgnoreCollision(engine::Collider* collider);
    static engine::Vector3 ConvertLocalPosition(engine::Vector3 world);
    void SetGameShake(std::int32_t strength);
    void SetLastShake(std::int32_t strength, float lastTime);
    void SetTouchPosition(std::int32_t fingerId, std::int32_t phase, engine::Vector3 screenPos);
    // The ground was rebuilt: the grass follows the new edges; the first cut of a touch vibrates.
    void OnEraseFillFinish(const Erase::ClipPaths& subjects);
    void OnShake();
    void OnLastShake();
    // Settles the level with the scripts (logged only when there is no script table).
    static void Settle(std::int32_t type, std::int32_t count);

    static void BindScript(ScriptBinder& binder);

    // --- set in the scene file
    engine::Ref<engine::Camera> _WorldCamera;
    engine::Ref<CutVx::CutVxCameraController> CameraController;
    engine::Ref<engine::Transform> EnvTransform;
    std::vector<CutVxEnvInfo> _EnvInfos;
    engine::Ref<engine::Transform> ModelContainer;
    engine::Ref<engine::Transform> GrassEdgeContainer;
    std::vector<std::shared_ptr<engine::Material>> materialsInfantry, materialsPikeman, materialsArcher,
        materialsCavalry;

    // --- run time
    engine::Ref<engine::Collider> ClickCollider;
    std::unique_ptr<EraseFinger> _finger;
    std::int32_t CurEnvId = -1;
    CutVxEnvInfo CurEnvInfo;
    std::shared_ptr<CutVx::EraseMapConfig> mapConfig;
    std::vector<CutVxReward> rewards;
    IResCache* UsedEnvCache = nullptr;
    IResCache* LoadEnvCache = nullptr;
    ActGameTick shakeTick;
    ActGameTick shakeLastTick;
    std::int32_t StrengthShake = 0;
    std::int32_t StrengthLastShake = 0;
    float curLastShakeTime = 0.0f;
    float endLastShakeTime = 0.0f;
    bool IsEraseFinger = false;
    std::array<engine::RaycastHit, kHitCount> hits{};
    std::map<std::int32_t, engine::Vector3> lastTouchPositions;

    // --- the running level
    static inline std::int32_t ClickLayer = -1;
    static inline const engine::Vector3 WorldPosition{-1000.0f, 0.0f, 0.0f};
    static std::unique_ptr<Erase::EraseContainer> eraseContainer;
    static std::unique_ptr<CutVx::CutVxPlayerController> PlayerController;
    static std::unique_ptr<TriggerAreaService> TriggerService;
    static std::unique_ptr<GrassEdgeService> GrassService;
    static std::unique_ptr<CutVxBattleController> BattleController;
    static std::unique_ptr<ICutVxGameMgr> GameMgr;
    static std::unique_ptr<CutVx::HurtManager> Hurt;
    static inline CutVxGameState GameState = CutVxGameState::None;
    static engine::Ref<CutVxMapEnv> MapEnv;
    static engine::Ref<CutVxGameScene> Inst;
    // The device vibration (SDKManager.OnVibratorOneShot by default).
    static inline std::function<void(std::int32_t)> Vibrate;

private:
    void OnEnvLoaded(IResCache* cache);
};

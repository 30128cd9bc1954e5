/*
 * Runs the mini-game level: the scene component creates the level's services, feeds them touches
 * and time, and takes them down again. Awake publishes Inst and installs the links through which
 * units reach the scene, InitEnvironment loads the surroundings, InitScene builds the services
 * from the level's records, and StartGame lets the own fighters act. The environment should be
 * loaded before InitScene, which looks for the castle in it. During play, touches become finger
 * points that cut the terrain, and the new outline comes back to rebuild the grass edges.
 */
#include "minigames/cutvx_game_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/class_obj_pool.h"
#include "assets/res_cache_manager.h"
#include "foundation/patch/patch_hook.h"
#include "minigames/cutvx_battle_controller.h"
#include "minigames/cutvx_camera_controller.h"
#include "minigames/cutvx_castle.h"
#include "minigames/cutvx_game_config.h"
#include "minigames/cutvx_gem.h"
#include "minigames/cutvx_level_links.h"
#include "minigames/cutvx_obstacles.h"
#include "minigames/cutvx_player.h"
#include "minigames/cutvx_player_controller.h"
#include "minigames/cutvx_soldier_render.h"
#include "minigames/cutvx_tally.h"
#include "minigames/erase_container.h"
#include "minigames/erase_finger.h"
#include "minigames/erase_map_config.h"
#include "minigames/grass_edge.h"
#include "minigames/trigger_area.h"
#include "net/host/sdk_manager.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/p.h"
#include "worldmap/core/map/map_effect_mgr.h"

// The services are static, but they live as long as a level: InitScene makes them and ClearScene
// resets them. GameMgr differs, as Awake binds it and ClearScene leaves it. MapEnv and Inst are
// references and own nothing.
std::unique_ptr<Erase::EraseContainer> CutVxGameScene::eraseContainer;
std::unique_ptr<CutVx::CutVxPlayerController> CutVxGameScene::PlayerController;
std::unique_ptr<TriggerAreaService> CutVxGameScene::TriggerService;
std::unique_ptr<GrassEdgeService> CutVxGameScene::GrassService;
std::unique_ptr<CutVxBattleController> CutVxGameScene::BattleController;
std::unique_ptr<ICutVxGameMgr> CutVxGameScene::GameMgr;
std::unique_ptr<CutVx::HurtManager> CutVxGameScene::Hurt;
engine::Ref<CutVxMapEnv> CutVxGameScene::MapEnv;
engine::Ref<CutVxGameScene> CutVxGameScene::Inst;

namespace {

// What the level's units reach of the running scene: its static services and the live component.
class CutVxSceneLinks : public CutVx::CutVxRegistryLinks {
public:
    // Calls that need the component resolve Inst anew each time, so once the scene is gone they
    // give a default or do nothing instead of reaching a dead object.
    engine::Transform* ModelContainer() override {
        CutVxGameScene* s = CutVxGameScene::Inst.Get();
        return s ? s->ModelContainer.Get() : nullptr;
    }
    CutVxGameState GameState() override { return CutVxGameScene::GameState; }
    CutVx::HurtManager* Hurt() override { return CutVxGameScene::Hurt.get(); }
    CutVx::CutVxCameraController* CameraController() override {
        CutVxGameScene* s = CutVxGameScene::Inst.Get();
        return s ? s->GetCameraController() : nullptr;
    }
    void SetGameShake(std::int32_t strength) override {
        if (CutVxGameScene* s = CutVxGameScene::Inst.Get()) s->SetGameShake(strength);
    }
    void SetLastShake(std::int32_t strength, float time) override {
        if (CutVxGameScene* s = CutVxGameScene::Inst.Get()) s->SetLastShake(strength, time);
    }
    void IgnoreCollision(engine::Collider* collider) override {
        if (CutVxGameScene* s = CutVxGameScene::Inst.Get()) s->IgnoreCollision(collider);
    }
    bool IsShowGrass() override {
        CutVxGameScene* s = CutVxGameScene::Inst.Get();
        return s && s->CurEnvInfo.IsShowGrass;
    }
    engine::Color GrassColor() override {
        CutVxGameScene* s = CutVxGameScene::Inst.Get();
        // The qualified name calls the base version; a plain GrassColor() would call this override
        // again without end.
        return s ? s->CurEnvInfo._GrassColor : CutVxLevelLinks::GrassColor();
    }
    engine::Transform* GrassEdgeContainer() override {
        CutVxGameScene* s = CutVxGameScene::Inst.Get();
        return s ? s->GrassEdgeContainer.Get() : nullptr;
    }
    const Erase::ClipBase* GetAreaClip(std::int32_t areaId) override {
        CutVxGameScene* s = CutVxGameScene::Inst.Get();
        return s ? s->GetAreaClip(areaId) : nullptr;
    }
};

// The controller pointer is taken at this moment, so the links have to be installed again whenever
// PlayerController is replaced or reset.
void CutVxSceneLinkRegistry() {
    auto links = std::make_unique<CutVxSceneLinks>();
    links->controller = CutVxGameScene::PlayerController.get();
    CutVx::CutVxLevelLinks::Install(std::move(links));
}

}  // namespace

// ---- the script manager

std::unique_ptr<LuaCutVxGameMgr> LuaCutVxGameMgr::Bind(const char* name) {
    RW_PATCH_STATIC(LuaCutVxGameMgr, Bind, name);
    const lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    // A disposed environment and a global that is not a table both end as null, which makes Settle
    // write its result to the log.
    if (!env || env->IsDisposed()) return nullptr;
    lua::LuaRef table = env->Global(name);
    if (!table.IsTable()) return nullptr;
    return std::unique_ptr<LuaCutVxGameMgr>(new LuaCutVxGameMgr(std::move(table)));
}

void LuaCutVxGameMgr::gameSettlement(std::int32_t type, std::int32_t count) {
    RW_PATCH(LuaCutVxGameMgr, gameSettlement, type, count);
    // A missing function and an error raised by the script both end in the catch, so a script
    // fault does not break the game code that reported the settlement.
    try {
        const lua::LuaRef fn = m_table.Get("gameSettlement");
        if (!fn.IsFunction()) throw lua::LuaException("no such function gameSettlement");
        // The table goes first as the script function's self, as a colon call in Lua would pass
        // it.
        fn.Call<void>(m_table, type, count);
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

// ---- the scene

CutVxGameScene::CutVxGameScene() = default;

// A copy takes over only the set-up listed here. Running state, such as the level, the environment
// caches and the shake strengths, starts from its own initialisers.
CutVxGameScene::CutVxGameScene(const CutVxGameScene& other)
    : AbsComMono(other),
      _WorldCamera(other._WorldCamera),
      CameraController(other.CameraController),
      EnvTransform(other.EnvTransform),
      _EnvInfos(other._EnvInfos),
      ModelContainer(other.ModelContainer),
      GrassEdgeContainer(other.GrassEdgeContainer),
      materialsInfantry(other.materialsInfantry),
      materialsPikeman(other.materialsPikeman),
      materialsArcher(other.materialsArcher),
      materialsCavalry(other.materialsCavalry) {}

CutVxGameScene::~CutVxGameScene() = default;

void CutVxGameScene::Awake() {
    RW_PATCH(CutVxGameScene, Awake);
    // Gravity is shared by the whole engine, so OnDestroy has to put the default back.
    engine::Physics::SetGravity(kGameGravity);
    engine::Input::SetMultiTouchEnabled(true);
    ClickLayer = engine::LayerMask::NameToLayer("WorldObj");
    ClickCollider = GetGameObject()->GetComponent<engine::Collider>();
    Inst = this;
    GameMgr = LuaCutVxGameMgr::Bind();
    if (!GameMgr)
        engine::Debug::LogError(
            "CutVx: no script table \"CutVxGameMgr\": the level's settlements are only logged");
    CutVxGameConfig::Init();
    // The soldier skin utility copies from this scene's arrays while it lives.
    ModelChangedSkinUtil::sceneMaterials = [self = engine::Ref<CutVxGameScene>(this)] {
        CutVxGameScene* s = self.Get();
        return s ? ModelChangedSkinUtil::MaterialSet{s->materialsInfantry, s->materialsPikeman,
                                                     s->materialsArcher, s->materialsCavalry}
                 : ModelChangedSkinUtil::MaterialSet{};
    };
    // Two timers share the work: this one sends the strongest request gathered since its last
    // tick, and the slower one below keeps renewing a lasting shake.
    shakeTick.SetTick([this] { OnShake(); }, CutVxGameConfig::ShakeInterval, CutVxGameConfig::ShakeInterval,
                      0);
    shakeLastTick.SetTick([this] { OnLastShake(); }, CutVxGameConfig::ShakeLastInterval,
                          CutVxGameConfig::ShakeLastInterval, 0);
    CutVxSceneLinkRegistry();
}

void CutVxGameScene::InitEnvironment(std::int32_t envId, Action action) {
    RW_PATCH(CutVxGameScene, InitEnvironment, envId, action);
    const auto count = static_cast<std::int32_t>(_EnvInfos.size());
    // With three environments, -1 and 5 both end as 0, but only the negative id is logged.
    if (envId < 0) {
        engine::Debug::LogWarning("CutVx: environment " + std::to_string(envId) +
                                  " is not valid: environment 0 is loaded");
        envId = 0;
    } else if (envId >= count) {
        envId = 0;
    }
    if (envId == CurEnvId) {
        if (action) action();
        return;
    }
    // With an empty list even the fallback id 0 is out of range, so the indexing below must not be
    // reached.
    if (count == 0) {
        engine::Debug::LogError("CutVx: the scene has no environments to load");
        return;
    }
    CurEnvId = envId;
    CurEnvInfo = _EnvInfos[static_cast<std::size_t>(envId)];
    std::string url = CutVxGameConfig::EnvResUrl;
    if (const auto at = url.find("{0}"); at != std::string::npos) url.replace(at, 3, CurEnvInfo._EnvUrl);
    ResCacheManager::Recycle(LoadEnvCache, true);  // a load still under way is given up
    // Held through a shared pointer, so copies of the load callback share one action instead of
    // duplicating what it captured.
    auto done = std::make_shared<Action>(std::move(action));
    LoadEnvCache = ResCacheManager::LoadPrefab(url,
                                               engine::Owned(this,
                                                             [this, done](IResCache* cache) {
                                                                 // Only the newest request counts: if id 1 and then
                                                                 // id 2 were asked for, a late result for 1 no longer
                                                                 // equals LoadEnvCache and is dropped.
                                                                 if (cache != LoadEnvCache) return;
                                                                 OnEnvLoaded(cache);
                                                                 // Comes after OnEnvLoaded, so an action that calls
                                                                 // InitScene finds UsedEnvCache set.
                                                                 if (EnvTransform && *done) (*done)();
                                                             }),
                                               nullptr, eResCachePolicy::ReferenceCache, kEnvExpire);
}

void CutVxGameScene::OnEnvLoaded(IResCache* cache) {
    RW_PATCH(CutVxGameScene, OnEnvLoaded, cache);
    ResCacheManager::Recycle(UsedEnvCache, true);
    engine::Transform* parent = EnvTransform.Get();
    if (!parent) return;  // kept loading: no callback without a parent
    // The cache moves from the loading slot to the used slot. Were LoadEnvCache not cleared, the
    // next InitEnvironment would recycle the environment on show as if it were still loading.
    UsedEnvCache = cache;
    LoadEnvCache = nullptr;
    if (engine::GameObject* go = cache->Instanc()) {
        // With false the prefab keeps its local placement and so sits relative to EnvTransform.
        go->GetTransform()->SetParent(parent, false);
        go->SetActive(true);
    }
}

// Builds a level from its records. The order matters: PlayerController is given the trigger
// service, the links need the new controller, and the castle's Init shows the rewards stored at
// the start. A null config changes nothing, not even the rewards.
void CutVxGameScene::InitScene(std::shared_ptr<CutVx::EraseMapConfig> mapConfig_,
                               std::vector<CutVxReward> rewards_) {
    RW_PATCH(CutVxGameScene, InitScene, mapConfig_, rewards_);
    if (!mapConfig_) return;
    mapConfig = std::move(mapConfig_);
    rewards = std::move(rewards_);
    _finger = std::make_unique<EraseFinger>();
    // Made before the terrain, because OnEraseFillFinish drops an outline that arrives while there
    // is no grass service.
    GrassService = std::make_unique<GrassEdgeService>();
    TriggerService = std::make_unique<TriggerAreaService>();
    // The container is static and may outlive the scene, so its callback holds a reference that
    // turns null rather than a bare this.
    engine::Ref<CutVxGameScene> self(this);
    eraseContainer = std::make_unique<Erase::EraseContainer>(
        CurEnvInfo._bodyMaterial, CurEnvInfo._holeMaterial, CurEnvInfo._edgeMaterial,
        [self](const Erase::ClipPaths& subjects) {
            if (CutVxGameScene* s = self.Get()) s->OnEraseFillFinish(subjects);
        });
    eraseContainer->InitTerrain(*mapConfig->GrassTerrain, mapConfig->Clips());
    PlayerController = std::make_unique<CutVx::CutVxPlayerController>();
    // Installed before InitPlayers, so that units created there do not meet the previous
    // controller through the links.
    CutVxSceneLinkRegistry();
    PlayerController->InitPlayers(mapConfig->Obstacles(), TriggerService.get());
    BattleController = std::make_unique<CutVxBattleController>();
    Hurt = std::make_unique<CutVx::HurtManager>();
    GameState = CutVxGameState::None;
    const float castleZ = mapConfig->CastlePosition.z;
    // A castle at z 33 gives 33 - 12 + 6 = 27 for play and 33 + 0 + 6 = 39 for the steps, with the
    // default offsets. Both start from the castle and not from the old limits, so they do not
    // drift from level to level; the camera's Init follows them.
    CutVxGameConfig::GameCameraMaxZ =
        castleZ + CutVxGameConfig::GameOffestCameraMaxZ + CutVxGameConfig::CameraRoleOffest;
    CutVxGameConfig::StepCameraMaxZ =
        castleZ + CutVxGameConfig::StepOffestCameraMaxZ + CutVxGameConfig::CameraRoleOffest;
    SetEraseFinger(false);
    if (CutVx::CutVxCameraController* camera = GetCameraController()) camera->Init();
    if (UsedEnvCache)
        if (engine::GameObject* env = UsedEnvCache->Instanc()) MapEnv = env->GetComponent<CutVxMapEnv>();
    // An environment without a CutVxMapEnv leaves this null, and the level then has no castle. The
    // castle is moved before Init, so the paths are built with it already in place.
    if (CutVxMapEnv* env = MapEnv.Get()) {
        if (engine::Transform* castle = env->Castle.Get())
            castle->SetLocalPosition(mapConfig->CastlePosition);
        env->Init();
    }
}

void CutVxGameScene::StartGame() {
    RW_PATCH(CutVxGameScene, StartGame);
    // Only the own camp is made actionable here. Without a controller or an own camp, just the
    // state changes.
    if (PlayerController)
        if (auto* own = PlayerController->GetEntityDomain(CutVx::ColorCampType::MySelf))
            for (const auto& [index, p] : *own)
                p->SetActionable(true);
    GameState = CutVxGameState::Game;
}

void CutVxGameScene::SetEraseFinger(bool isEraseFinger) {
    RW_PATCH(CutVxGameScene, SetEraseFinger, isEraseFinger);
    IsEraseFinger = isEraseFinger;
}

// Works in two rounds: the services first let go of what they hold while the others still exist,
// and only then are the owners reset. Mixing the rounds could let a release meet a service that is
// already gone. Each pointer is tested, so the call from OnDestroy passes over services cleared
// earlier.
void CutVxGameScene::ClearScene() {
    RW_PATCH(CutVxGameScene, ClearScene);
    if (eraseContainer) eraseContainer->ClearContainer();
    if (TriggerService) TriggerService->ClearAll();
    if (PlayerController) PlayerController->Release();
    if (BattleController) BattleController->Release();
    if (GrassService) GrassService->Release();
    if (CutVxMapEnv* env = MapEnv.Get()) env->Release();
    eraseContainer.reset();
    TriggerService.reset();
    PlayerController.reset();
    BattleController.reset();
    Hurt.reset();
    GrassService.reset();
    if (Inst.Get() == this) CutVxSceneLinkRegistry();  // the registry is gone
}

float CutVxGameScene::GameGravity() {
    return engine::Physics::Gravity().z;
}

void CutVxGameScene::SetGameGravity(float z) {
    // The whole vector is read first, so x and y keep their current values.
    engine::Vector3 g = engine::Physics::Gravity();
    g.z = z;
    engine::Physics::SetGravity(g);
}

CutVx::CutVxCameraController* CutVxGameScene::GetCameraController() const {
    return CameraController.Get();
}

const Erase::ClipBase* CutVxGameScene::GetAreaClip(std::int32_t clipId) const {
    if (!mapConfig) return nullptr;
    // Null entries are passed over, and the first of several clips with the same id wins. The clip
    // belongs to the map config, so the pointer must not be kept beyond the next InitScene.
    for (const auto& clip : mapConfig->Clips())
        if (clip && clip->clipId == clipId) return clip.get();
    return nullptr;
}

void CutVxGameScene::IgnoreCollision(engine::Collider* collider) {
    RW_PATCH(CutVxGameScene, IgnoreCollision, collider);
    // This stops contacts between the pair only; ray casts can still hit the scene's collider.
    if (collider && ClickCollider) engine::Physics::IgnoreCollision(collider, ClickCollider.Get());
}

engine::Vector3 CutVxGameScene::ConvertLocalPosition(engine::Vector3 world) {
    return world - WorldPosition;
}

void CutVxGameScene::SetGameShake(std::int32_t strength) {
    RW_PATCH(CutVxGameScene, SetGameShake, strength);
    // Requests between two ticks merge into the strongest: 1, 3 and 1 give a single pulse of 3.
    StrengthShake = std::max(StrengthShake, strength);
}

void CutVxGameScene::SetLastShake(std::int32_t strength, float lastTime) {
    RW_PATCH(CutVxGameScene, SetLastShake, strength, lastTime);
    const auto now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    // curLastShakeTime is the time of the last slow tick. If it has reached the end time, no
    // lasting shake is running and the first pulse is asked for at once; otherwise the slow timer
    // supplies the pulses.
    if (curLastShakeTime >= endLastShakeTime) SetGameShake(strength);
    // A request counts only if it ends later than the running one. With an end at 10, a call at 9
    // for 0.5 seconds changes neither end nor strength, while one for 2 seconds moves the end to
    // 11 and brings its own strength.
    if (endLastShakeTime < now + lastTime) {
        endLastShakeTime = now + lastTime;
        StrengthLastShake = strength;
    }
}

void CutVxGameScene::OnShake() {
    RW_PATCH(CutVxGameScene, OnShake);
    if (!CutVxGameConfig::IsOpenShake || StrengthShake <= 0) return;
    // A Vibrate function, when set, takes the place of the SDK call.
    if (Vibrate)
        Vibrate(StrengthShake);
    else if (SDKManager* sdk = SDKManager::instance())
        sdk->OnVibratorOneShot(StrengthShake);
    // Cleared even if there was no SDK to take the pulse, so an old request is not sent later.
    StrengthShake = 0;
}

void CutVxGameScene::OnLastShake() {
    RW_PATCH(CutVxGameScene, OnLastShake);
    const auto now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    // Stored on every tick, shaking or not, because SetLastShake compares it with the end time to
    // see whether the last shake has run out.
    curLastShakeTime = now;
    if (now < endLastShakeTime && StrengthLastShake > 0) SetGameShake(StrengthLastShake);
}

void CutVxGameScene::Settle(std::int32_t type, std::int32_t count) {
    RW_PATCH_STATIC(CutVxGameScene, Settle, type, count);
    if (GameMgr) {
        GameMgr->gameSettlement(type, count);
        return;
    }
    engine::Debug::Log("CutVx: settlement " + std::to_string(type) + " " + std::to_string(count) +
                       " (no script table \"CutVxGameMgr\")");
}

void CutVxGameScene::Update() {
    RW_PATCH(CutVxGameScene, Update);
    // While cutting, the list holds one frame's points: it is emptied here, filled by the touches
    // and handed to the container after the loop.
    if (IsEraseFinger && _finger) _finger->fingerPosList.clear();
    for (int i = 0, n = engine::Input::TouchCount(); i < n; ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        SetTouchPosition(touch.fingerId, static_cast<std::int32_t>(touch.phase),
                         {touch.position.x, touch.position.y, 0.0f});
    }
    if (IsEraseFinger && _finger && eraseContainer) eraseContainer->AddClipFinger(_finger->fingerPosList);
    if (BattleController) BattleController->DoUpdate();
    if (PlayerController) PlayerController->DoUpdate();
    const float dt = engine::Time::DeltaTime();
    // The timers run last, so requests made by this frame's battle and unit updates are already
    // merged. A pulse renewed by shakeLastTick goes out with a later tick of shakeTick.
    shakeTick.Update(dt);
    shakeLastTick.Update(dt);
}

void CutVxGameScene::FixedUpdate() {
    RW_PATCH(CutVxGameScene, FixedUpdate);
    if (PlayerController) PlayerController->DoFixedUpdate();
}

// Handles one touch in one of two modes. While cutting, only Began and Moved count and other
// phases drop the finger. Otherwise the starting point is remembered too, so that the scripts can
// be told of a long drag. Touches that get past the switch are cast onto the click layer and
// stored as the finger's point.
void CutVxGameScene::SetTouchPosition(std::int32_t fingerId, std::int32_t phase, engine::Vector3 screenPos) {
    RW_PATCH(CutVxGameScene, SetTouchPosition, fingerId, phase, screenPos);
    engine::Camera* camera = _WorldCamera.Get();
    if (!camera || !_finger) return;
    const auto p = static_cast<engine::TouchPhase>(phase);
    if (!IsEraseFinger) {
        switch (p) {
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                lastTouchPositions.erase(fingerId);
                _finger->DelFinger(fingerId);
                return;
            case engine::TouchPhase::Stationary:
                _finger->DelFinger(fingerId);
                return;
            case engine::TouchPhase::Began:
                _finger->fingerPosList.clear();
                lastTouchPositions[fingerId] = screenPos;
                break;
            case engine::TouchPhase::Moved:
                // The start point is not moved along, so the message goes out on each Moved phase
                // beyond the limit: 160 from the start sends it, 150 does not. The look-up fails
                // for a finger that has no remembered start.
                if (auto it = lastTouchPositions.find(fingerId);
                    it != lastTouchPositions.end() &&
                    (screenPos - it->second).Magnitude() > CutVxGameConfig::TouchMoveDistance)
                    ZluaMgr::Instance().FirLuaMsg("CutVxTouchPhaseMoved", {});
                break;
        }
    } else if (p != engine::TouchPhase::Began && p != engine::TouchPhase::Moved) {
        _finger->DelFinger(fingerId);
        return;
    }
    const engine::Ray ray = camera->ScreenPointToRay(screenPos);
    // Layer 8 gives the mask 256. A negative layer gives 0, which selects no layer and avoids a
    // shift by a negative count.
    const int mask = ClickLayer >= 0 ? (1 << ClickLayer) : 0;
    // A ray that hits nothing leaves the finger's stored point unchanged.
    if (engine::Physics::RaycastNonAlloc(ray, hits, kRayLength, mask) <= 0) return;
    const engine::Vector3 point = hits[0].point;
    // Only x is shifted by WorldPosition; y and z are passed on as world values.
    _finger->SetFinger(fingerId, {point.x - WorldPosition.x, point.y, point.z},
                       p == engine::TouchPhase::Began);
}

void CutVxGameScene::OnEraseFillFinish(const Erase::ClipPaths& subjects) {
    RW_PATCH(CutVxGameScene, OnEraseFillFinish, subjects);
    if (!GrassService) return;
    const std::int32_t before = GrassService->GrassCount();
    GrassService->SetEdgePositions(subjects);
    // Shakes only if the number of grass edges changed and there were some before: 4 to 5 shakes,
    // while 4 to 4 and the level's first fill, 0 to 4, do not.
    if (before > 0 && GrassService->GrassCount() != before && _finger && _finger->isShakeBegan)
        SetGameShake(CutVxGameConfig::EraseShakeStrength);
    // Cleared after each fill, shaken or not, so a later fill shakes only if the finger has set it
    // again.
    if (_finger) _finger->isShakeBegan = false;
}

void CutVxGameScene::OnDestroy() {
    RW_PATCH(CutVxGameScene, OnDestroy);
    engine::Physics::SetGravity(engine::Physics::kDefaultGravity);
    // Comes before the pools are emptied, since units released afterwards could fill them again.
    ClearScene();
    Pool::ClassObjPool<GrassEdge>::Clear();
    Pool::ClassObjPool<CutVx::CutVx_Player>::Clear();
    Pool::ClassObjPool<CutVx::CutVx_Trap>::Clear();
    Pool::ClassObjPool<CutVx::CutVx_Resist>::Clear();
    Pool::ClassObjPool<CutVx::CutVx_Tally>::Clear();
    Pool::ClassObjPool<CutVx::CutVx_Gem>::Clear();
    Pool::ClassObjPool<CutVx::CutVxDeathResidue>::Clear();
    CutVxSoldierRender::OnAllRelease();
    Pool::ClassObjPool<CutVxSoldierRender>::Clear();
    // Covers both slots: the environment on show and one that is still loading.
    ResCacheManager::Recycle(UsedEnvCache, true);
    ResCacheManager::Recycle(LoadEnvCache, true);
    // If a newer scene has already taken over Inst, the links and the material source are its own
    // and must stay.
    if (Inst.Get() == this) {
        Inst = nullptr;
        CutVx::CutVxLevelLinks::Install(nullptr);
        ModelChangedSkinUtil::sceneMaterials = nullptr;
    }
    if (CutVxGameConfig::IsClearEffect) MapEffectMgr::Instance().ClearFreeEffects();
}

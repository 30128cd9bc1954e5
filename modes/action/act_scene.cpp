// The action scene: start-up, template loads, the ready message, vibration, state and release.

#include "modes/action/act_scene.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "assets/class_obj_pool.h"
#include "assets/g_object_pool.h"
#include "assets/pool_manager.h"
#include "assets/res_cache_manager.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_base_module.h"
#include "modes/action/act_battle_ui.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_scene_links.h"
#include "modes/action/act_skill_module.h"
#include "modes/action/act_soldier_render.h"
#include "modes/action/entity_service.h"
#include "net/host/sdk_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/local_nav_mesh_builder.h"
#include "util/p.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map_lua_net_bridge.h"

namespace {

void ActLoadTemplateFromCache(const std::string& url, std::function<void(engine::GameObject*)> done,
                              std::vector<IResCache*>& handles) {
    IResCache* handle = ResCacheManager::LoadAsset(
        url, engine::AssetKind::GameObject,
        [done = std::move(done)](IResCache* h) {
            engine::GameObject* asset = nullptr;
            // An unusable handle or an asset of another type is reported as null. The callback
            // still runs, so the caller's count of open loads goes down on failure too.
            if (h && h->IsUsable()) asset = dynamic_cast<engine::GameObject*>(h->CacheAsset());
            done(asset);
        },
        nullptr, eResCachePolicy::SceneCache, 60.0f);
    // Kept so that OnDestroy can hand the handle back to the cache.
    if (handle) handles.push_back(handle);
}

void ActWarmFromPool(const std::string& name, std::function<void(engine::GameObject*)> done) {
    PoolManager* pools = PoolManager::Instance.Get();
    if (!pools) {
        // Without a pool manager the callback runs inside this very call, so callers must have
        // their counters ready beforehand.
        done(nullptr);
        return;
    }
    pools->GetModelFromPoolSync(name, "Enemy", engine::Unowned(done), ReLoadClassify::TemporaryCache,
                                eResCachePolicy::SceneCache);
}

// One call into the scripts' manager; what it throws is logged.
void ActCallScripts(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

template <class T>
void ActClearPool() {
    Pool::ClassObjPool<T>::Clear();
}

}  // namespace

ActScene::ActScene() = default;
ActScene::~ActScene() = default;

void ActScene::Start() {
    RW_PATCH(ActScene, Start);
    Inst = engine::Ref<ActScene>(this);
    engine::Transform* root = GetGameObject()->GetTransform();
    // Read once here. The navigation module adds this offset to turn scene positions into world
    // positions, so a root moved later would not be followed.
    WorldPosition = root->Position();
    ActLuaMgr = LuaActBattleMgr::Bind();
    ActGameConfig::Init();
    ActGameModel::Model = std::make_unique<ActGameModel>();
    EntityService = std::make_unique<::EntityService>();
    ObstacleMgr = std::make_unique<ActNavObstacleMgr>();
    // Must be cleared before LoadTemplates, whose last callback sets it; OnSceneLoadComplete waits
    // for that.
    IsLoadedEntity = false;
    EntityContainer = root->Find("EntityContainer");
    // A camera already assigned is kept. Otherwise the children are searched, inactive ones
    // included, and the skill indicator below is found in the same way.
    if (!_ActCamera.Get()) _ActCamera = GetGameObject()->GetComponentInChildren<ActCameraController>(true);
    ActCamera = _ActCamera;
    if (!_SkillInstruct.Get())
        _SkillInstruct = GetGameObject()->GetComponentInChildren<SkillInstructMgr>(true);
    SkillInstruct = _SkillInstruct;
    // The arena's navigation mesh, from the ground its builders list, where the scene stands.
    for (engine::LocalNavMeshBuilder* nav :
         GetGameObject()->GetComponentsInChildren<engine::LocalNavMeshBuilder>(true))
        nav->UpdateNavMesh(false);
    // The tick only collects: SetGameShake stores a strength, and OnShake plays it at the next
    // interval.
    shakeTick = ActGameTick([this] { OnShake(); }, nullptr, ActGameConfig::ShakeInterval,
                            ActGameConfig::ShakeInterval, 0);
    LoadTemplates();
    StartCoroutine(OnSceneLoadComplete());
}

void ActScene::LoadTemplates() {
    RW_PATCH(ActScene, LoadTemplates);
    auto& kinds = ::EntityService::Dependencies();
    // The full count is set before the first load starts, so a callback that comes back during the
    // loop cannot bring it to zero early.
    resCount = static_cast<std::int32_t>(kinds.size());
    // A load may finish after the scene is gone. The callback then still stores the template but
    // leaves the scene's counters alone.
    engine::Ref<ActScene> self(this);
    for (auto& [type, dep] : kinds) {
        const std::string url = dep.resUrl;
        const ArpgSpriteType kind = type;
        auto done = [self, url, kind](engine::GameObject* asset) {
            // A failed load is logged, stored as null and counted like a good one, so one missing
            // template does not keep the scene waiting for ever. With three kinds the count goes
            // 3, 2, 1, 0, and at 0 the scene counts as loaded.
            if (!asset) P::LogError(std::string(kLoadFailed) + url);
            ::EntityService::Dependencies()[kind].resObj = asset;
            ActScene* scene = self.Get();
            if (!scene) return;
            scene->resCount -= 1;
            if (scene->resCount < 1) scene->IsLoadedEntity = true;
        };
        if (LoadTemplate)
            LoadTemplate(url, std::move(done));
        else
            ActLoadTemplateFromCache(url, std::move(done), m_templateHandles);
    }
}

// True when there is no scene, so that a coroutine waiting on a destroyed one wakes and can end.
bool ActScene::TemplatesDone() {
    ActScene* scene = Inst.Get();
    return !scene || scene->IsLoadedEntity;
}

engine::Coroutine ActScene::OnSceneLoadComplete() {
    engine::Ref<ActScene> self(this);
    co_await engine::WaitUntil(std::function<bool()>(&ActScene::TemplatesDone));
    co_await engine::WaitForSeconds(MapCameraController::WaitLoadCompleteTimer);
    // The scene may have been destroyed during either wait, so it is fetched again through the
    // reference and this is not used from here on.
    ActScene* scene = self.Get();
    if (!scene) co_return;
    P::LogError(kReadyLog);
    // Set before the message goes out, so whoever handles it already finds the scene ready.
    scene->IsReady = true;
    MapLuaNetBridge::SendMessage(MapLuaNetBridge::MSG_ID::OnWorldMapLoadComplete, std::int32_t{1});
}

void ActScene::InitMainRole(std::int64_t userId) {
    RW_PATCH(ActScene, InitMainRole, userId);
    if (!EntityService || !ActGameModel::Model) return;
    ActEntity* entity = EntityService->GetEntityByUserId(userId);
    // MyRole becomes null when the user has no entity or the entity is not a player one. Without
    // an entity the index and team below keep their earlier values.
    ActGameModel::Model->MyRole = dynamic_cast<ActPlayerEntity*>(entity);
    if (!entity) return;
    ActGameModel::MyRoleIndex = entity->index;
    ActGameModel::MyTeamId = entity->Model->teamId;
}

void ActScene::OnSyncMove(SyncType syncType, const std::shared_ptr<ArgpMoveResponse>& response) {
    RW_PATCH(ActScene, OnSyncMove, syncType, response);
    if (!response || !EntityService) return;
    const ActPlayerEntity* myRole = ActGameModel::Model ? ActGameModel::Model->MyRole.Get() : nullptr;
    // Server moves for the own role are dropped, since its navigation agent sets its position here
    // and a second path would compete with it.
    if (myRole && response->index == myRole->index) return;
    ActEntity* entity = EntityService->GetEntityById(response->index);
    if (!entity || syncType == SyncType::MoveAndSkill) return;
    // MoveAndSkill was turned away above. Of the rest, MoveAndAttack plays as a knock-back and
    // every other type as an ordinary move.
    if (auto* move = entity->GetModule<IActMoveModule>())
        move->StartMove(response->positions, syncType == SyncType::MoveAndAttack ? IActMoveModule::Repel
                                                                                 : IActMoveModule::SyncMove);
}

void ActScene::OnSyncBuffer(const BuffResponse& response) {
    RW_PATCH(ActScene, OnSyncBuffer, response);
    if (!EntityService) return;
    // An index with no entity, or an entity without the module, is ignored without a message, as
    // in the other OnSync handlers.
    if (ActEntity* entity = EntityService->GetEntityById(response.index))
        if (auto* buffer = entity->GetModule<IActBufferModule>()) buffer->onSyncBuffer(response);
}

void ActScene::OnSyncSpeedChanged(SyncType syncType, const SpeedChangeResponse& response) {
    RW_PATCH(ActScene, OnSyncSpeedChanged, syncType, response);
    if (!EntityService) return;
    ActEntity* entity = EntityService->GetEntityById(response.index);
    if (!entity) return;
    // Model comes first because ActPlayerEntity::SetSpeed hands Model->speed to the agent. What is
    // passed on is the value read back from Model.
    entity->Model->SetSpeed(response.speed);
    entity->SetSpeed(entity->Model->speed);
}

void ActScene::OnSyncCollect(CollectState state, std::int32_t collectIndex, std::int64_t remainTime) {
    RW_PATCH(ActScene, OnSyncCollect, state, collectIndex, remainTime);
    if (!EntityService) return;
    if (ActEntity* entity = EntityService->GetEntityById(collectIndex))
        if (auto* collect = entity->GetModule<IActCollectModule>()) collect->SetState(state, remainTime);
}

void ActScene::OnSyncShiQi(std::int32_t index, std::int32_t shiQi) {
    RW_PATCH(ActScene, OnSyncShiQi, index, shiQi);
    if (!EntityService) return;
    if (ActEntity* entity = EntityService->GetEntityById(index)) entity->SetShiQi(shiQi);
}

void ActScene::SetLockBoss(std::int32_t lockBossIndex) {
    RW_PATCH(ActScene, SetLockBoss, lockBossIndex);
    // Stored even when no such entity exists yet. ActPlayerEntity::SetEntityHP compares against
    // this index, so a boss that appears later still reports its health. LockBossRole, however,
    // stays null until the next call.
    ActGameModel::LockBossIndex = lockBossIndex;
    if (ActGameModel::Model) {
        ActEntity* entity = EntityService ? EntityService->GetEntityById(lockBossIndex) : nullptr;
        ActGameModel::Model->LockBossRole = dynamic_cast<ActPlayerEntity*>(entity);
    }
    // Sent last, so the scripts see the new index and role.
    if (ActLuaMgr) ActLuaMgr->NotifyLockBossChanged();
}

void ActScene::SetGameShake(std::int32_t strength) {
    RW_PATCH(ActScene, SetGameShake, strength);
    // Requests between two ticks merge into the strongest one: 20, 50 and 30 give a single
    // vibration of 50.
    StrengthShake = std::max(StrengthShake, strength);
}

void ActScene::OnShake() {
    RW_PATCH(ActScene, OnShake);
    if (!ActGameConfig::IsOpenShake || StrengthShake <= 0) return;
    // The Vibrate hook, when set, takes the place of the SDK. The strength is cleared afterwards
    // so that the same request is not played again at the next tick.
    if (Vibrate)
        Vibrate(StrengthShake);
    else if (SDKManager* sdk = SDKManager::instance())
        sdk->OnVibratorOneShot(StrengthShake);
    StrengthShake = 0;
}

void ActScene::Update() {
    RW_PATCH(ActScene, Update);
    // A script error is logged; the vibration tick still runs.
    if (ActLuaMgr) ActCallScripts([] { ActLuaMgr->Update(); });
    shakeTick.Update(engine::Time::DeltaTime());
}

void ActScene::SetCurState(ActGameState state) {
    RW_PATCH(ActScene, SetCurState, state);
    CurState = state;
    // Every state is stored, but only GameOver goes on to clear the field.
    if (state != ActGameState::GameOver || !EntityService) return;
    std::vector<ActEntity*> monsters = EntityService->GetEntityToDomain(EntityDomain::Monster);
    // Ordinary monsters die, while bosses stay standing: the next loop strips their buffs and
    // skills and halts them where they are.
    for (ActEntity* e : monsters)
        if (e->Model->spriteType != ArpgSpriteType::BossSprite)
            e->EnterState(eEntityState::Death, ActGameConfig::DeathTime);
    for (ActEntity* e : monsters) {
        if (e->Model->spriteType != ArpgSpriteType::BossSprite) continue;
        if (auto* buffer = e->GetModule<IActBufferModule>()) buffer->ClearAll();
        if (auto* skill = e->GetModule<IActSkillModule>()) skill->OnDestorySkills();
        if (auto* move = e->GetModule<IActMoveModule>()) move->StopMove();
    }
    // The list is fetched afresh. This pass takes in the monsters still dying, whose buffs and
    // skills the boss loop skipped.
    monsters = EntityService->GetEntityToDomain(EntityDomain::Monster);
    for (ActEntity* e : monsters) {
        if (auto* buffer = e->GetModule<IActBufferModule>()) buffer->ClearAll();
        if (auto* skill = e->GetModule<IActSkillModule>()) skill->OnDestorySkills();
    }
    // Buff sprites, collectable items and traps are removed outright, with no Death state.
    EntityService->DestroyDomain(EntityDomain::BuffSprite);
    EntityService->DestroyDomain(EntityDomain::Collect);
    EntityService->DestroyDomain(EntityDomain::Trap);
}

void ActScene::OnPreLoadModelRes(const std::vector<std::string>& modeNames, std::function<void()> callback) {
    RW_PATCH(ActScene, OnPreLoadModelRes, modeNames, callback);
    loadResCallback = std::move(callback);
    // Set before the loop because a callback may run inside the request itself, as it does in
    // ActWarmFromPool without a pool manager.
    needLoadCount = static_cast<std::int32_t>(modeNames.size());
    if (modeNames.empty()) {
        // With no names no load would ever call back, so the caller is answered here.
        if (loadResCallback) loadResCallback();
        return;
    }
    engine::Ref<ActScene> self(this);
    for (const std::string& name : modeNames) {
        auto done = [self](engine::GameObject* obj) {
            if (ActScene* scene = self.Get()) scene->OnCreateModleCallback(obj);
        };
        if (WarmModel)
            WarmModel(name, done);
        else
            ActWarmFromPool(name, done);
    }
}

void ActScene::OnCreateModleCallback(engine::GameObject* obj) {
    RW_PATCH(ActScene, OnCreateModleCallback, obj);
    needLoadCount -= 1;
    // Only the loading is wanted, so that the model is ready later; the copy itself is thrown
    // away.
    if (obj) engine::Object::Destroy(obj);
    // Failed loads count as well. For three names with one failure the count still goes 3, 2, 1,
    // 0, and the caller is told at 0.
    if (needLoadCount <= 0 && loadResCallback) loadResCallback();
}

void ActScene::OnDestroy() {
    RW_PATCH(ActScene, OnDestroy);
    // A script error is logged; the teardown goes on.
    if (ActLuaMgr) {
        // The scripts are told first, while the entities and the model still exist for them to
        // use.
        ActCallScripts([] { ActLuaMgr->OnDestroy(); });
        // From here on the null checks on ActLuaMgr in the entity code keep the rest of the
        // teardown from calling the scripts.
        ActLuaMgr.reset();
    }
    if (EntityService) {
        EntityService->OnRelease();
        EntityService.reset();
    }
    if (ActGameModel::Model) {
        ActGameModel::Model->OnRelease();
        ActGameModel::Model.reset();
    }
    ActSceneLinks& links = ActSceneLinks::Get();
    if (links.droppedClear) links.droppedClear();
    // Cleared only while this scene is the current one, so an old scene destroyed late does not
    // wipe the reference to its successor.
    if (Inst.Get() == this) {
        Inst = nullptr;
        ActCamera = nullptr;
    }
    if (ObstacleMgr) {
        ObstacleMgr->Clear();
        // Obstacles disabled after this find no manager and skip UnRegister.
        ObstacleMgr.reset();
    }
    // The class pools are emptied only after EntityService has let its entities go, so that any
    // returned to them during the release are cleared too.
    ActClearPool<ActPlayerEntity>();
    ActClearPool<ActMonsterEntity>();
    ActClearPool<ActBossEntity>();
    ActClearPool<ActTrapEntity>();
    ActClearPool<ActBuffSpriteEntity>();
    ActClearPool<ActCollectItemEntity>();
    ActSkillModule::ClearPools();
    // The pooled hit counters hold objects of this scene's battle UI.
    Pool::GObjectPool<ActBehitItem>::Dispose(std::string(GObjectPool_KEY::ActBehit));
    ActSoldierRender::OnAllRelease();
    // Hands back the template handles that ActLoadTemplateFromCache gathered. The list is empty
    // when the LoadTemplate hook did the loading.
    for (IResCache*& handle : m_templateHandles)
        ResCacheManager::Recycle(handle, false);
    m_templateHandles.clear();
}

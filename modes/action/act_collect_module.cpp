// The collect module and the model and effect-model modules.

#include "modes/action/act_collect_module.h"

#include "assets/i_res_cache.h"
#include "assets/res_cache_manager.h"
#include "config/generated/records/Arpg_gather.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_game_config.h"
#include "modes/action/act_scene.h"
#include "modes/action/act_server_clock.h"
#include "platform/core/transform.h"
#include "worldmap/core/map/map_effect.h"
#include "worldmap/core/map/map_effect_mgr.h"

// ---- ActCollectModule ----

ActCollectModule::~ActCollectModule() {
    // A module destroyed without a Hide must still leave the fixed-update registry, which was
    // handed this raw pointer.
    if (m_registered) MapCsUpdateMgr::UnregisterFixedUpdate(this);
}

// Registers for fixed updates only when the entity carries an ActCollectItemModel. Calling Show
// twice without a Hide does not register twice, because m_registered guards the call, but it does
// read the row again and reset the state.
void ActCollectModule::Show() {
    RW_PATCH(ActCollectModule, Show);
    ActBaseModule::Show();
    if (const auto* model = entity ? entity->GetModel<ActCollectItemModel>() : nullptr) {
        if (!m_registered) MapCsUpdateMgr::RegisterFixedUpdate(this);
        m_registered = true;
        gatherConf = model->gatherConf;
        // Table volume is divided by the unit scale to get the scene distance; if the scale were
        // 100, a Volume of 150 would give 1.5. Without a table row the extra reach is 0.
        collectFar = gatherConf ? static_cast<float>(gatherConf->Volume) / ActGameConfig::c2sUnitScale : 0.0f;
    }
    // Every Show starts from the default state, so a role already standing in reach is announced
    // again on the next tick.
    collectState = CollectState::DEFAULT_CollectType;
}

void ActCollectModule::Hide() {
    RW_PATCH(ActCollectModule, Hide);
    ActBaseModule::Hide();
    if (m_registered) MapCsUpdateMgr::UnregisterFixedUpdate(this);
    m_registered = false;
    gatherConf = nullptr;
}

// Despite its name, remainTime is a point on the server clock and not a duration: FixedUpdate
// compares it directly with ActServerClock::Now().
void ActCollectModule::SetState(CollectState state, std::int64_t time) {
    RW_PATCH(ActCollectModule, SetState, state, time);
    collectState = state;
    remainTime = time;
}

// The count goes up even when there is no script manager or entity to receive the notice.
void ActCollectModule::Notify(CollectState state, std::int32_t gatherTime) {
    ++NoticeCount;
    if (ActScene::ActLuaMgr && entity) ActScene::ActLuaMgr->NotifyCollect(state, entity->index, gatherTime);
}

// Runs the local half of the state machine: default to wait on entering reach, wait or start back
// to default on leaving it, and start to wait-success when the time is up. Each change gives one
// notice, since the new state no longer matches the branch that gave it.
void ActCollectModule::FixedUpdate(float dt) {
    RW_PATCH(ActCollectModule, FixedUpdate, dt);
    ActPlayerEntity* my = ActGameModel::Model ? ActGameModel::Model->MyRole.Get() : nullptr;
    if (!my || !entity) return;
    const bool inReach = my->IsAreaCollision(*entity, collectFar);
    switch (collectState) {
        case CollectState::DEFAULT_CollectType:
            if (inReach) {
                collectState = CollectState::Collect_Wait;
                Notify(CollectState::Collect_Wait, gatherConf ? gatherConf->gatherTime : 0);
            }
            break;
        case CollectState::Collect_Wait:
        case CollectState::Collect_Start:
            if (!inReach) {
                // Stop lasts only for the length of the notice. The state then falls back to
                // default, so coming into reach again offers the gathering anew.
                collectState = CollectState::Collect_Stop;
                Notify(CollectState::Collect_Stop, 0);
                collectState = CollectState::DEFAULT_CollectType;
            } else if (collectState == CollectState::Collect_Start && ActServerClock::Now() >= remainTime) {
                // With remainTime 5000 this is skipped at clock 4999 and taken at 5000. Leaving
                // reach is tested first, so a role that walks off on that same tick gets a stop
                // instead.
                collectState = CollectState::Collect_WaitSuccess;
                Notify(CollectState::Collect_WaitSuccess, 0);
            }
            break;
        default:
            break;  // the server's SetState moves the item on
    }
}

// ---- ActModelModule ----

void ActModelModule::Show() {
    RW_PATCH(ActModelModule, Show);
    ActBaseModule::Show();
    if (!entity || !entity->Model) return;
    // A load that completes after Hide (or after the module went) is not applied.
    m_loadToken = std::make_shared<int>(0);
    // An entity without a model address loads nothing but can still get its glow below.
    if (!entity->Model->modelUrl.empty())
        resCache = ResCacheManager::LoadPrefab(
            entity->Model->modelUrl,
            engine::Owned(m_loadToken, [this](IResCache* cache) { OnLoadComplete(cache); }), nullptr,
            eResCachePolicy::ReferenceCache, 60.0f);
    if (const auto* item = entity->GetModel<ActCollectItemModel>(); item && item->gatherConf)
        modeEffect = entity->AddParentEffect(item->gatherConf->EffectID);
}

void ActModelModule::Hide() {
    RW_PATCH(ActModelModule, Hide);
    ActBaseModule::Hide();
    // The token goes before the cache is recycled, so a pending load can no longer call back into
    // this module.
    m_loadToken = nullptr;
    if (resCache) resCache->Recycle(false);
    resCache = nullptr;
    if (modeEffect) modeEffect->Destroy(false);
    modeEffect = nullptr;
}

void ActModelModule::OnLoadComplete(IResCache* cache) {
    RW_PATCH(ActModelModule, OnLoadComplete, cache);
    // Works on the cache passed in, not on resCache, which Show assigns only after LoadPrefab has
    // returned.
    if (cache && entity) cache->SetParent(entity->ModelContainer.Get());
}

void ActModelModule::OnRecycle(IResCache* cache) {
    RW_PATCH(ActModelModule, OnRecycle, cache);
}

void ActModelModule::OnRefreshDirection() {
    RW_PATCH(ActModelModule, OnRefreshDirection);
}

// ---- ActEffModelModule ----

void ActEffModelModule::Show() {
    RW_PATCH(ActEffModelModule, Show);
    ActBaseModule::Show();
    if (!entity || !entity->Model) return;
    // The transform's position is preferred; the entity's own position stands in while there is no
    // transform. OnRefreshPosition uses the same rule, so the effect does not jump between two
    // sources.
    const engine::Transform* t = entity->transform.Get();
    effModel = MapEffectMgr::Instance().AddWorldEffect(
        entity->Model->effModelId, t ? t->Position() : entity->Position(), nullptr, ActEntity::kEffectLayer);
}

void ActEffModelModule::Hide() {
    RW_PATCH(ActEffModelModule, Hide);
    ActBaseModule::Hide();
    if (effModel) effModel->Destroy(false);
    effModel = nullptr;
}

void ActEffModelModule::OnRefreshPosition() {
    RW_PATCH(ActEffModelModule, OnRefreshPosition);
    // Nothing to move before Show or after Hide, as effModel is null then.
    if (!effModel || !entity) return;
    const engine::Transform* t = entity->transform.Get();
    effModel->SetPosition(t ? t->Position() : entity->Position());
}

void ActEffModelModule::OnRefreshDirection() {
    RW_PATCH(ActEffModelModule, OnRefreshDirection);
}

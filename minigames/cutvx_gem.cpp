/*
 * Carries a gem from its level record to its pickup. The unit stores timing, scale and position
 * and requests the model; the load callback uses those values to dress the instance, hang it in
 * the level's container and attach the trigger and hop components. Unit and trigger component are
 * tied by the index: it arms the trigger, and on pickup it names the gem to remove. Releasing the
 * unit hands the model back to the cache.
 */
#include "minigames/cutvx_gem.h"

#include "assets/res_cache_manager.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_audio_links.h"
#include "foundation/patch/patch_hook.h"
#include "minigames/cutvx_collision.h"
#include "minigames/cutvx_level_links.h"
#include "minigames/cutvx_motion.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/map/map_effect_mgr.h"
#include "worldmap/core/map/world_map_util.h"

namespace CutVx {

CutVx_Gem::~CutVx_Gem() = default;

// Delay and loop are stored before the load is requested, since ShowAfterRender reads them from
// the load callback.
void CutVx_Gem::SetData(std::shared_ptr<DObstacleBase> record, float delay_, float loop_, const Args& objs) {
    RW_PATCH_OVERLOAD(CutVx_Gem, SetData, 1, record, delay_, loop_, objs);
    delay = delay_;
    loop = loop_;
    SetData(std::move(record), objs);
}

void CutVx_Gem::SetData(std::shared_ptr<DObstacleBase> obstacleConf, const Args& objs) {
    RW_PATCH(CutVx_Gem, SetData, obstacleConf, objs);
    CutVx_UnitBase::SetData(obstacleConf, objs);
    if (const auto* rec = dynamic_cast<const DGemObstacle*>(Conf.get())) Scale = rec->Scale;
    // The pointer form of any_cast yields null instead of throwing, so an argument of another type
    // leaves Pos unchanged.
    if (!objs.empty())
        if (const auto* p = std::any_cast<engine::Vector3>(&objs[0])) Pos = *p;
    // A model arriving after this use ended (the unit released or freed) goes back.
    resCache = ResCacheManager::LoadPrefab(
        kGemUrl,
        [self = Pool::PoolRef<CutVx_Gem>(this)](IResCache* cache) {
            if (CutVx_Gem* unit = self.Get())
                unit->OnCreateModelCallback(cache);
            else
                cache->Recycle(true);
        },
        nullptr, eResCachePolicy::SceneCache, 60.0f);
}

void CutVx_Gem::OnCreateModelCallback(IResCache* cache) {
    RW_PATCH(CutVx_Gem, OnCreateModelCallback, cache);
    engine::GameObject* go = cache ? cache->Instanc() : nullptr;
    if (!go) return;
    Obj = go;
    // An unknown layer name (-1) leaves the layers as they are.
    if (const int layer = engine::LayerMask::NameToLayer("WorldMap"); layer >= 0)
        WorldMapUtil::SetGoLayer(go->GetTransform(), layer);
    go->GetTransform()->SetLocalScale(engine::Vector3::One() * Scale);
    go->SetActive(true);
    // The parent is set before the position because SetPosition writes a local position, measured
    // in this container.
    go->GetTransform()->SetParent(CutVxLevelLinks::Get().ModelContainer(), false);
    SetPosition(Pos);
    ShowAfterRender();
}

void CutVx_Gem::SetPosition(engine::Vector3 position) {
    RW_PATCH(CutVx_Gem, SetPosition, position);
    CutVx_UnitBase::SetPosition(position);
    if (engine::Transform* t = transform()) t->SetLocalPosition(position);
}

// Components are looked up before they are added, so showing the same object again refreshes them
// instead of stacking duplicates. Returns false while there is no model.
bool CutVx_Gem::ShowAfterRender() {
    RW_PATCH(CutVx_Gem, ShowAfterRender);
    engine::GameObject* go = Obj.Get();
    if (!go) return false;
    auto* gem = go->GetComponent<CutVxGem>();
    if (!gem) gem = go->AddComponent<CutVxGem>();
    gem->SetData(dynamic_cast<const DGemObstacle*>(Conf.get()), index);
    auto* hop = go->GetComponent<CutVxSpringback>();
    if (!hop) hop = go->AddComponent<CutVxSpringback>();
    hop->SetData(delay, kHopForce, loop);
    go->SetActive(true);
    return true;
}

void CutVx_Gem::OnRelease() {
    RW_PATCH(CutVx_Gem, OnRelease);
    CutVx_UnitBase::OnRelease();
    if (resCache) ResCacheManager::Recycle(resCache, true);
    Obj = nullptr;
}

}  // namespace CutVx

void CutVxGem::SetData(const CutVx::DGemObstacle* data, std::int32_t index_) {
    RW_PATCH(CutVxGem, SetData, data, index_);
    index = index_;
}

void CutVxGem::OnTriggerEnter(engine::Collider* other) {
    RW_PATCH(CutVxGem, OnTriggerEnter, other);
    if (index == -1) return;
    CutVx::CutVx_UnitBase* unit = nullptr;
    if (!CutVxCollision::TryGetCollision(other, unit) || unit->CampType() != CutVx::ColorCampType::MySelf)
        return;
    // Copied now, because the effect still needs the spot after the gem has been removed.
    const engine::Vector3 at = GetTransform()->Position();
    ZluaMgr& mgr = ZluaMgr::Instance();
    // Without a live script environment the message is skipped, but the gem is still collected.
    if (const lua::LuaEnv* env = mgr.LuaEnv(); env && !env->IsDisposed()) {
        const lua::LuaRef args[] = {env->Make(at)};
        mgr.FirLuaMsg("CutVxGemReward", args);
    }
    // The number is kept aside because the field is cleared before RemoveGem needs it.
    const std::int32_t gemIndex = index;
    index = -1;  // collected once, even when more fighters arrive in the same step
    CutVx::CutVxLevelLinks::Get().RemoveGem(gemIndex);
    MapEffectMgr::Instance().AddWorldEffect(kEffect, at, nullptr, 30);
    BattleLinks::Audio().Play(kSound, 0.65f, nullptr);
}

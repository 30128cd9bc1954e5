/*
 * Builds level obstacles from their records and lets traps and walls act through components.
 * SetData looks up the building row and starts a prefab load; the load's callback keeps the
 * instance, places it and ends in the virtual ShowAfterRender, where a trap or resist wall hands
 * its record to the component. From then on the trap answers trigger entries by itself, while a
 * wall gets just a scale and a turn. OnRelease recycles the load and lets go of the instance.
 */
#include "minigames/cutvx_obstacles.h"

#include <string>

#include "assets/res_cache_manager.h"
#include "config/data_manager.h"
#include "config/generated/records/CutVxBuilding.h"
#include "foundation/patch/patch_hook.h"
#include "minigames/cutvx_collision.h"
#include "minigames/cutvx_level_links.h"
#include "minigames/cutvx_player.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "worldmap/core/map/world_map_util.h"

namespace CutVx {

CutVx_ObstacleBase::~CutVx_ObstacleBase() = default;

bool CutVx_ObstacleBase::ReportMissingRow(std::int32_t buildId) {
    static std::unordered_set<std::int32_t> reported;
    // The insert tells whether the id is new: the first call with 7 logs and returns true, a
    // second call with 7 returns false and logs nothing.
    if (!reported.insert(buildId).second) return false;
    engine::Debug::LogError("CutVx: no CutVxBuilding row " + std::to_string(buildId) +
                            ": the obstacle is not made");
    return true;
}

void CutVx_ObstacleBase::SetData(std::shared_ptr<DObstacleBase> obstacleConf, const Args& objs) {
    RW_PATCH(CutVx_ObstacleBase, SetData, obstacleConf, objs);
    CutVx_UnitBase::SetData(obstacleConf, objs);
    // Conf is read after the base call. A record that isn't a DBuildObstacle also ends without a
    // model, but silently, since it has no building id to report.
    const auto* record = dynamic_cast<const DBuildObstacle*>(Conf.get());
    cfg = record ? DataManager::Instance().GetCutVxBuildingById(record->buildId) : nullptr;
    if (!cfg) {
        if (record) ReportMissingRow(record->buildId);
        return;
    }
    // A model arriving after this use ended (the unit released or freed) goes back.
    resCache = ResCacheManager::LoadPrefab(
        cfg->ResUrl,
        [self = Pool::PoolRef<CutVx_ObstacleBase>(this)](IResCache* cache) {
            if (CutVx_ObstacleBase* unit = self.Get())
                unit->OnCreateModelCallback(cache);
            else
                cache->Recycle(true);
        },
        nullptr, eResCachePolicy::SceneCache, 60.0f);
}

void CutVx_ObstacleBase::OnCreateModelCallback(IResCache* cache) {
    RW_PATCH(CutVx_ObstacleBase, OnCreateModelCallback, cache);
    engine::GameObject* go = cache ? cache->Instanc() : nullptr;
    if (!go || !Conf) return;
    Obj = go;
    // An unknown layer name (-1) leaves the layers as they are.
    if (const int layer = engine::LayerMask::NameToLayer("WorldMap"); layer >= 0)
        WorldMapUtil::SetGoLayer(go->GetTransform(), layer);
    go->SetActive(true);
    // Parented before it is placed, because SetPosition writes a local position, which counts from
    // the container.
    go->GetTransform()->SetParent(CutVxLevelLinks::Get().ModelContainer(), false);
    SetPosition(Conf->Position());
    ShowAfterRender();
}

void CutVx_ObstacleBase::SetPosition(engine::Vector3 position) {
    RW_PATCH(CutVx_ObstacleBase, SetPosition, position);
    CutVx_UnitBase::SetPosition(position);
    if (engine::Transform* t = transform()) t->SetLocalPosition(position);
}

bool CutVx_ObstacleBase::ShowAfterRender() {
    RW_PATCH(CutVx_ObstacleBase, ShowAfterRender);
    engine::GameObject* go = Obj.Get();
    if (!go) return false;
    go->SetActive(true);
    return true;
}

void CutVx_ObstacleBase::OnRelease() {
    RW_PATCH(CutVx_ObstacleBase, OnRelease);
    CutVx_UnitBase::OnRelease();
    if (resCache) ResCacheManager::Recycle(resCache, true);
    Obj = nullptr;
}

bool CutVx_Trap::ShowAfterRender() {
    RW_PATCH(CutVx_Trap, ShowAfterRender);
    // The base returns false while there is no instance, so gameObject() is used after that check
    // alone. The trap component must come with the prefab: unlike the resist wall's, it isn't
    // added when absent.
    if (!CutVx_ObstacleBase::ShowAfterRender()) return false;
    if (auto* trap = gameObject()->GetComponentInChildren<CutVxTrap>(true))
        trap->SetData(std::dynamic_pointer_cast<const DMoveBuildObstacle>(Conf), cfg);
    return true;
}

bool CutVx_Resist::ShowAfterRender() {
    RW_PATCH(CutVx_Resist, ShowAfterRender);
    if (!CutVx_ObstacleBase::ShowAfterRender()) return false;
    auto* resist = gameObject()->GetComponent<CutVxResist>();
    if (!resist) resist = gameObject()->AddComponent<CutVxResist>();
    if (const auto* record = dynamic_cast<const DResistObstacle*>(Conf.get())) resist->SetData(*record, cfg);
    return true;
}

}  // namespace CutVx

void CutVxTrap::SetData(std::shared_ptr<const CutVx::DMoveBuildObstacle> data,
                        const CutVxBuilding* building) {
    RW_PATCH(CutVxTrap, SetData, data, building);
    CutVxMove::SetData(std::move(data), nullptr);
}

void CutVxTrap::OnTriggerEnter(engine::Collider* other) {
    RW_PATCH(CutVxTrap, OnTriggerEnter, other);
    CutVx::CutVx_UnitBase* unit = nullptr;
    if (!CutVxCollision::TryGetCollision(other, unit) || unit->CampType() != CutVx::ColorCampType::MySelf)
        return;
    // The collider's unit must be the very object registered under its index. One that has left
    // the registry, or whose index now leads to another fighter, is ignored.
    CutVx::CutVx_Player* fighter = CutVx::CutVxLevelLinks::Get().FindPlayer(unit->index);
    if (!fighter || fighter != unit) return;
    fighter->OnDead(false);
}

void CutVxResist::SetData(const CutVx::DResistObstacle& data, const CutVxBuilding* building) {
    RW_PATCH(CutVxResist, SetData, data, building);
    // One factor serves all three axes: a Scale of 2 gives (2, 2, 2). Angle turns the wall about
    // the vertical axis alone.
    GetTransform()->SetLocalScale(engine::Vector3::One() * data.Scale);
    GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, data.Angle, 0.0f));
}

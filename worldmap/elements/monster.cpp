#include "worldmap/elements/monster.h"

#include <limits>
#include <utility>

#include "config/generated/records/buildings.h"
#include "config/generated/records/worldMapRes.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "script/zlua_mgr.h"
#include "util/math_tool.h"
#include "worldmap/core/map_config_mgr.h"

namespace {

void MonsterSetLayerDeep(engine::Transform* t, int layer) {
    if (!t) return;
    if (engine::GameObject* go = t->GetGameObject()) go->SetLayer(layer);
    for (int i = 0; i < t->ChildCount(); ++i)
        MonsterSetLayerDeep(t->GetChild(i), layer);
}

int MonsterWorldMapLayer() {
    return engine::LayerMask::NameToLayer("WorldMap");
}

}  // namespace

namespace GameMap::Things {

Monster::Monster(std::shared_ptr<const IMapPosTramsform> tramsform) : Base(std::move(tramsform)) {
    RW_PATCH_CTOR(Monster, tramsform);
}

float Monster::AngleBetweenWidestPair(const std::vector<engine::Vector3>& dirs) {
    engine::Vector3 first{};
    engine::Vector3 second{};
    float best = std::numeric_limits<float>::lowest();
    for (std::size_t i = 0; i < dirs.size(); ++i)
        for (std::size_t j = i + 1; j < dirs.size(); ++j) {
            const float angle = engine::Vector3::Angle(dirs[i], dirs[j]);
            if (angle > best) {
                best = angle;
                first = dirs[i];
                second = dirs[j];
            }
        }
    const float a = WorldMapSystem::MathTool::ToAngle(first);
    const float b = WorldMapSystem::MathTool::ToAngle(second);
    const float sum = ((a > 90.0f && b < 0.0f) || (a < 0.0f && b > 90.0f)) ? a + 360.0f + b : a + b;
    return sum * 0.5f;
}

engine::Animator* Monster::animator() const {
    return m_animator.Get();
}

void Monster::OnEntityLoaded(bool isLoaded) {
    RW_PATCH(Monster, OnEntityLoaded, isLoaded);
    Base::OnEntityLoaded(isLoaded);
    if (IsMonsterAngle) {
        const MapConfigMgr& slots = MapConfigMgr::Instance();
        const BuildingData* data = Data();
        const Game::DB::map_slot own = slots.GetMapSlotData(data ? data->Id() : 0);
        if (own.id > 0) {
            relatedDirs.clear();
            for (const std::int32_t otherId : own.relatedSlotId) {
                const Game::DB::map_slot other = slots.GetMapSlotData(otherId);
                if (other.id > 0) relatedDirs.push_back({other.cx - own.cx, 0.0f, own.cy - other.cy});
            }
            transAngle = AngleBetweenWidestPair(relatedDirs);
        }
    }
    IGameAsset* held = Entity();
    engine::GameObject* go = held ? held->Obj() : nullptr;
    if (!go) return;
    const int worldMap = MonsterWorldMapLayer();
    if (worldMap >= 0 && go->Layer() != worldMap) MonsterSetLayerDeep(go->GetTransform(), worldMap);
    m_showNode = held->Item("ShowNode");
    TurnModel();
    if (!go->GetComponent<engine::BoxCollider>()) {
        const worldMapRes* res = Data() ? Data()->ResCfg() : nullptr;
        const float boxSize = res ? res->boxSize : 0.0f;
        engine::BoxCollider* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(engine::Vector3{boxSize, boxSize, boxSize});
        box->SetCenter({0.0f, boxSize * 0.5f, 0.0f});
    }
    m_animator = go->GetComponentInChildren<engine::Animator>(true);
}

void Monster::TurnModel() {
    IGameAsset* held = Entity();
    engine::GameObject* go = held ? held->Obj() : nullptr;
    if (!go) return;
    go->GetTransform()->SetLocalEulerAngles({0.0f, transAngle, 0.0f});
    if (m_showNode) m_showNode->SetLocalEulerAngles({0.0f, 180.0f - transAngle, 0.0f});
}

void Monster::SetModelLayer(bool isVisible) {
    RW_PATCH(Monster, SetModelLayer, isVisible);
    isShowModel = isVisible;
    if (!isVisible && IsInBattle()) return;
    IGameAsset* held = Entity();
    engine::GameObject* go = held ? held->Obj() : nullptr;
    if (!go) return;
    const int worldMap = MonsterWorldMapLayer();
    if (isVisible && worldMap >= 0 && go->Layer() != worldMap)
        MonsterSetLayerDeep(go->GetTransform(), worldMap);
    if (!isVisible && go->Layer() != 0) MonsterSetLayerDeep(go->GetTransform(), 0);
}

void Monster::PlayAnimation(const std::string& aniName, bool isBreak) {
    RW_PATCH(Monster, PlayAnimation, aniName, isBreak);
    if (aniName.empty()) return;
    if (IsInBattle() && !isBreak) {
        lastAnim = aniName;
        return;
    }
    if (!lastAnim.empty() && m_animator) m_animator->ResetTrigger(lastAnim);
    lastAnim = aniName;
    if (m_animator) m_animator->SetTrigger(aniName);
}

void Monster::OnStartBattle() {
    RW_PATCH(Monster, OnStartBattle);
    SetIsInBattle(true);
}

void Monster::OnOverBattle(bool IsVictory) {
    RW_PATCH(Monster, OnOverBattle, IsVictory);
    SetIsInBattle(false);
    TurnModel();
    SetModelLayer(isShowModel);
    const BuildingData* data = Data();
    if (!data) return;
    if (data->Config() && data->Config()->subtype == 20) PlayAnimation("stay3", true);
    ZluaMgr::Instance().FirLuaMsg("WorldMapProtectTimeChange", {});
    ZluaMgr::Instance().FirLuaMsg("WMCityBossBattleOver", {});
}

void Monster::OnHide() {
    RW_PATCH(Monster, OnHide);
    Base::OnHide();
    m_animator = nullptr;
    m_showNode = nullptr;
    SetIsInBattle(false);
}

}  // namespace GameMap::Things

void WorldMapBossData::SetData(const SimpleElementData* data) {
    RW_PATCH(WorldMapBossData, SetData, data);
    NetElementDataBase::SetData(data);
    if (data) resId = data->resId;
}

WorldMapBoss::WorldMapBoss(std::shared_ptr<const IMapPosTramsform> tramsform) : Base(std::move(tramsform)) {
    RW_PATCH_CTOR(WorldMapBoss, tramsform);
}

void WorldMapBoss::OnEntityLoaded(bool isLoaded) {
    RW_PATCH(WorldMapBoss, OnEntityLoaded, isLoaded);
    Base::OnEntityLoaded(isLoaded);
    IGameAsset* held = Entity();
    engine::GameObject* go = held ? held->Obj() : nullptr;
    if (!go) return;
    go->GetTransform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    ChangeLayer(go->GetTransform(), kBossLayer);
}

void WorldMapBoss::ChangeLayer(engine::Transform* transform, int layer) {
    RW_PATCH_STATIC(WorldMapBoss, ChangeLayer, transform, layer);
    if (!transform) return;
    for (int i = 0; i < transform->ChildCount(); ++i)
        ChangeLayer(transform->GetChild(i), layer);
    if (engine::GameObject* go = transform->GetGameObject()) go->SetLayer(layer);
}

RW_PATCH_BASE_DEFINE(GameMap::Things::Monster, Base, OnEntityLoaded, void(bool));
RW_PATCH_BASE_DEFINE(GameMap::Things::Monster, Base, OnHide, void());
RW_PATCH_BASE_DEFINE(WorldMapBoss, Base, OnEntityLoaded, void(bool));

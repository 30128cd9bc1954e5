/*
 * Decides which city models are visible when their trigger volumes overlap. Enter and exit events
 * fill each CityTriger's set of neighbours, and at the Internal zoom Update hides its object while
 * an active neighbour has a lower priority number. TriggerCtrl initialises the triggers of one
 * entity and forces them visible on certain zoom changes. ModelLOD picks the model for a detail
 * level and makes it the object its trigger shows or hides. A trigger stays disabled until Init.
 */
#include "city/city_triggers.h"

#include <string>

#include "city/city_wall.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "util/p.h"
#include "worldmap/core/db/scene_entity_contracts.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map_constant.h"
#include "worldmap/elements/base/i_game_asset.h"

namespace {

constexpr int kCityZoomBit = MapConstant::BitStateCameraZoom - MapConstant::InternalExtra;

CityTriger* TrigerOf(engine::Collider* other) {
    engine::GameObject* go = other ? other->GetGameObject() : nullptr;
    return go ? go->GetComponent<CityTriger>() : nullptr;
}

}  // namespace

void CityTriger::Awake() {
    RW_PATCH(CityTriger, Awake);
    SetEnabled(false);
}

// canCheck is cleared so that defaultShow holds until the first OnTriggerEnter; otherwise the next
// Update could find no neighbours and show the object at once.
void CityTriger::Init(std::int32_t value, bool defaultShow) {
    RW_PATCH(CityTriger, Init, value, defaultShow);
    priority = value;
    SetEnabled(true);
    isActive = true;
    canCheck = false;
    SetCanShow(defaultShow);
}

void CityTriger::SetCanShow(bool value) {
    RW_PATCH(CityTriger, SetCanShow, value);
    engine::GameObject* shown = showObject.Get();
    // Without an object the call changes nothing, so canShow keeps its earlier value.
    if (!shown) return;
    canShow = value;
    shown->SetActive(value);
}

void CityTriger::OnTriggerEnter(engine::Collider* other) {
    RW_PATCH(CityTriger, OnTriggerEnter, other);
    // Stays set after the last neighbour leaves, which lets CheckBuildShow find the empty set and
    // show the object again.
    canCheck = true;
    AddCollider(other);
}

void CityTriger::OnTriggerExit(engine::Collider* other) {
    RW_PATCH(CityTriger, OnTriggerExit, other);
    RemoveCollider(other);
}

void CityTriger::AddCollider(engine::Collider* other) {
    if (!TrigerOf(other)) return;
    engine::GameObject* go = other->GetGameObject();
    // Keyed by instance id, so a repeated enter of the same object adds no second entry.
    dicColliders.try_emplace(go->InstanceId(), engine::Ref<engine::GameObject>(go));
}

void CityTriger::RemoveCollider(engine::Collider* other) {
    if (!TrigerOf(other)) return;
    dicColliders.erase(other->GetGameObject()->InstanceId());
}

void CityTriger::Update() {
    RW_PATCH(CityTriger, Update);
    const MapCameraController* camera = MapCameraController::Instance();
    if (!isActive || !camera) return;
    if (camera->CurZoomType() == MapConstant::Internal) {
        CheckBuildShow();
    } else if (!dicColliders.empty()) {
        dicColliders.clear();
    }
}

void CityTriger::CheckBuildShow() {
    RW_PATCH(CityTriger, CheckBuildShow);
    if (!canCheck) return;
    bool hidden = false;
    for (auto it = dicColliders.begin(); it != dicColliders.end();) {
        engine::GameObject* go = it->second.Get();
        CityTriger* other = go ? go->GetComponent<CityTriger>() : nullptr;
        if (!other) {
            // Its object went without an exit notice.
            it = dicColliders.erase(it);
            continue;
        }
        // The lower number wins: of priorities 1 and 3 that overlap, 3 is hidden and 1 stays.
        // Equal priorities hide neither, and a recycled neighbour no longer counts even while it
        // is still in the set.
        if (other->isActive && other->priority < priority) {
            hidden = true;
            break;
        }
        ++it;
    }
    SetCanShow(!hidden);
}

void CityTriger::Recycle() {
    RW_PATCH(CityTriger, Recycle);
    isActive = false;
    dicColliders.clear();
}

// The zoom listener holds a raw pointer to this object, so it has to be removed before the object
// goes.
TriggerCtrl::~TriggerCtrl() {
    clearCityTriggers();
}

void TriggerCtrl::OnInit() {
    RW_PATCH(TriggerCtrl, OnInit);
    if (!m_Entity || !m_Entity->Item("TriggerObj")) return;
    engine::Transform* follow = m_Entity->Item("TriggerObj/FollowObj");
    _FollowObj = follow ? follow->GetGameObject() : nullptr;
}

// Falls back to the entity's own object when no FollowObj was found or it has since been
// destroyed; null only when there is no entity object either.
engine::GameObject* TriggerCtrl::FollowObj() const {
    if (engine::GameObject* kept = _FollowObj.Get()) return kept;
    return m_Entity ? m_Entity->Obj() : nullptr;
}

void TriggerCtrl::InitCityTriggers(IGameEntity* gameEntity, std::int32_t priority, bool defaultShow) {
    RW_PATCH(TriggerCtrl, InitCityTriggers, gameEntity, priority, defaultShow);
    m_cityTriggers.clear();
    if (!m_Entity) return;
    for (CityTriger* t : m_Entity->GetComponents<CityTriger>())
        m_cityTriggers.emplace_back(t);
    // Set before ZoomChange runs below, which checks whether this entity is a CityWall.
    m_gameEntity = gameEntity;
    bool first = true;
    for (const auto& ref : m_cityTriggers) {
        CityTriger* t = ref.Get();
        if (!t) continue;
        const int layer = engine::LayerMask::NameToLayer("WorldMap");
        // Only the first live trigger's object changes layer. A negative result means that no such
        // layer exists, and the layer is then left alone.
        if (first && layer >= 0) t->GetGameObject()->SetLayer(layer);
        first = false;
        t->Init(priority, defaultShow);
    }
    if (MapCameraController* camera = MapCameraController::Instance()) {
        // m_listening keeps a repeated InitCityTriggers from registering the listener twice.
        // ZoomChange then applies the current zoom now instead of waiting for a change.
        if (!m_listening)
            camera->BitState.RegsionListenerByIdx(kCityZoomBit,
                                                  {this, &TriggerCtrl::ChangeStateProcessTrigger});
        m_listening = true;
        ZoomChange(camera->CurZoomType());
    }
}

void TriggerCtrl::ZoomChange(std::int32_t type) {
    RW_PATCH(TriggerCtrl, ZoomChange, type);
    if (m_cityTriggers.empty() || !MapCameraController::Instance()) return;
    // At InternalExtra every trigger is shown; at Internal only those of a wall are forced, and
    // the others are left to their own overlap check.
    const bool all = type == MapConstant::InternalExtra ||
                     (type == MapConstant::Internal && dynamic_cast<CityWall*>(m_gameEntity) != nullptr);
    if (!all) return;
    for (const auto& ref : m_cityTriggers)
        if (CityTriger* t = ref.Get()) t->SetCanShow(true);
}

void TriggerCtrl::ChangeStateProcessTrigger(bool isShow) {
    RW_PATCH(TriggerCtrl, ChangeStateProcessTrigger, isShow);  // shown whichever the argument
    for (const auto& ref : m_cityTriggers)
        if (CityTriger* t = ref.Get()) t->SetCanShow(true);
}

void TriggerCtrl::clearCityTriggers() {
    RW_PATCH(TriggerCtrl, clearCityTriggers);
    for (const auto& ref : m_cityTriggers)
        if (CityTriger* t = ref.Get()) t->Recycle();
    m_cityTriggers.clear();
    if (m_listening)
        if (MapCameraController* camera = MapCameraController::Instance())
            camera->BitState.UnRegsionListenerByIdx(kCityZoomBit,
                                                    {this, &TriggerCtrl::ChangeStateProcessTrigger});
    m_listening = false;
}

void TriggerCtrl::Recycle() {
    RW_PATCH(TriggerCtrl, Recycle);
    // Runs first, while the triggers can still be recycled and the listener removed, before the
    // entity pointers are dropped.
    clearCityTriggers();
    m_gameEntity = nullptr;
    _FollowObj = nullptr;
    m_Entity = nullptr;
}

void TriggerCtrl::OnEnable() {
    RW_PATCH(TriggerCtrl, OnEnable);
    if (const MapCameraController* camera = MapCameraController::Instance())
        ZoomChange(camera->CurZoomType());
}

CityTriger* ModelLOD::CurCityTriger() {
    RW_PATCH(ModelLOD, CurCityTriger);
    // isInit limits the search to one attempt, so a model without a trigger doesn't repeat it on
    // each SetLOD. canShow then stays true and the model is simply shown.
    if (m_CurCityTriger.Get() || isInit) return m_CurCityTriger.Get();
    isInit = true;
    canShow = true;
    if (engine::Transform* outer = GetTransform()->Find("TriggerObj"))
        if (engine::Transform* inner = outer->Find("TriggerObj"))
            m_CurCityTriger = inner->GetComponent<CityTriger>();
    return m_CurCityTriger.Get();
}

void ModelLOD::SetLOD(std::int32_t lv) {
    RW_PATCH(ModelLOD, SetLOD, lv);
    // The first model is the fallback for a level out of range: with three models and lv = 5 the
    // loop switches all of them off, and TrySetTrigger switches the first back on.
    m_showObj = m_listLOD.empty() ? nullptr : m_listLOD.front().Get();
    for (std::size_t i = 0; i < m_listLOD.size(); ++i) {
        engine::GameObject* go = m_listLOD[i].Get();
        if (!go) continue;
        const bool picked = static_cast<std::int32_t>(i) == lv;
        go->SetActive(picked);
        if (picked) m_showObj = go;
    }
    TrySetTrigger();
}

void ModelLOD::TrySetTrigger() {
    RW_PATCH(ModelLOD, TrySetTrigger);
    if (CityTriger* t = CurCityTriger()) {
        // The trigger gets the new object, but its earlier verdict is kept: if it was hiding the
        // old model, the new one starts hidden too.
        t->showObject = m_showObj;
        canShow = t->CanShow();
    }
    for (const auto& ref : m_listLOD)
        if (engine::GameObject* go = ref.Get()) go->SetActive(go == m_showObj.Get() && canShow);
}

// A null entity takes the same path as a missing component: it is logged, with an empty name, and
// nothing changes.
void CityModelLOD::SetLOD(IGameAsset* entity, std::int32_t lv) {
    ModelLOD* lod = entity ? entity->GetComponent<ModelLOD>() : nullptr;
    if (!lod) {
        engine::GameObject* obj = entity ? entity->Obj() : nullptr;
        P::LogError("Not found ModelLOD Component, Prefab Name = " + (obj ? obj->Name() : std::string()));
        return;
    }
    lod->SetLOD(lv);
}

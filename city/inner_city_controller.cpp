/*
 * Lets the player pick up, drag and drop the buildings of the inner city on its rhombic grid, and
 * brings the camera to a building asked for by id. Init measures the area and casts rays to learn
 * which cells lie on the city plan; the touch handlers then turn finger movement into a cell,
 * SlotNotUsed judges it, and SetSelectValid and SetSelectActive show the result. m_TouchCity,
 * m_StartTouchVec and IsObjValid carry a drag from one handler to the next, and
 * SetSelectActive(false) ends it. Buildings are held by plain pointers, so Forget or Clear must
 * run before they die.
 */
#include "city/inner_city_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/audio_center.h"
#include "city/city_build_manager.h"
#include "city/internal_city.h"
#include "config/data_manager.h"
#include "config/generated/records/map_innerarea.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/draw_tool.h"
#include "util/p.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map/map_click_controller.h"
#include "worldmap/core/map/scene_3d_touch_event.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/world_map_util.h"
#include "worldmap/core/map_constant.h"
#include "worldmap/core/map_hash_util.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/base/rhombus_tool.h"

namespace {

constexpr const char* kControllerName = "InnerCityController";
constexpr const char* kCityLineName = "Mc_CityLine";
constexpr const char* kCityPlanName = "City_Plan(Clone)";
constexpr const char* kSelectAreaName = "SelectArea";
// A scan ray starts 10 units above its cell and is 300 long, so it ends 290 units below the cell.
constexpr float kScanHeight = 10.0f;
constexpr float kScanDistance = 300.0f;

// True while any bit of ActionOther is set in the camera's state. The touch handlers then leave an
// open selection alone instead of closing it.
bool InnerActionOther() {
    const MapCameraController* camera = MapCameraController::Instance();
    return camera && (camera->StateBits() & MapConstant::ActionOther) != 0;
}

// A layer by name; -1 when the project has no such layer.
int InnerLayer(const char* name) {
    return engine::LayerMask::NameToLayer(name);
}

// Passes over the -1 of an unknown layer, which is not a layer an object can be put on.
void InnerSetLayer(engine::GameObject* go, int layer) {
    if (go && layer >= 0) go->SetLayer(layer);
}

// Both values must be above zero: the radius divides in GetInnerScale, and the cell size made from
// the width divides in SetChangedArea and TryLogicVec.
bool InnerUsableArea(const map_innerarea* area) {
    return area && area->radius > 0 && area->width > 0.0f;
}

}  // namespace

// Looks the object up by name on each call and adds what is absent, so the reference is valid but
// asking has a side effect. Use Exists where nothing should be created.
InnerCityController& InnerCityController::Instance() {
    engine::GameObject* go = engine::GameObject::Find(kControllerName);
    if (!go) go = engine::GameObject::Create(kControllerName);
    InnerCityController* c = go->GetComponent<InnerCityController>();
    if (!c) c = go->AddComponent<InnerCityController>();
    return *c;
}

bool InnerCityController::Exists() {
    engine::GameObject* go = engine::GameObject::Find(kControllerName);
    return go && go->GetComponent<InnerCityController>();
}

// The touch source holds handlers bound to this object, so they must be off before it goes.
void InnerCityController::OnDestroy() {
    RW_PATCH(InnerCityController, OnDestroy);
    RegisterHandlers(false);
}

// The size of one cell: a width of 24 with radius 8 gives 12 / 8 = 1.5. The radius must not be 0;
// SetChangedArea checks the row first.
float InnerCityController::GetInnerScale(const map_innerarea& area) {
    return area.width * 0.5f / static_cast<float>(area.radius);
}

// Switches to the area's row and fits the buildings and the grid picture to it. An absent or
// unusable row leaves the former area and its measures in force.
void InnerCityController::SetChangedArea(std::int32_t areaId) {
    RW_PATCH(InnerCityController, SetChangedArea, areaId);
    const map_innerarea* area = DataManager::Instance().GetInnerArea(areaId);
    if (InnerUsableArea(area)) {
        m_innerarea = area;
        m_cellSize = GetInnerScale(*area);
        // Width 24 and radius 8 give a cell of 1.5, floor(12 / 1.5) = 8 and so 16 rows; the
        // columns are 2 x 8 = 16, and both sides measure 24.
        m_innerRow = 2 * static_cast<std::int32_t>(std::floor(area->width * 0.5f / m_cellSize));
        m_innerCol = 2 * area->radius;
        m_innerWidth = m_cellSize * static_cast<float>(m_innerCol);
        m_innerHeight = m_cellSize * static_cast<float>(m_innerRow);
    }
    if (!m_McCityLine.Get()) m_McCityLine = engine::GameObject::Find(kCityLineName);
    // The buildings are told the id of the area in force, which is the former one when the
    // requested row was refused; areaId itself is used only while there is no area at all.
    if (m_mList)
        for (const auto& city : *m_mList)
            city->SetCityArea(m_innerarea ? m_innerarea->Id : areaId, true);
    engine::GameObject* line = m_McCityLine.Get();
    if (!line || m_innerWidth <= 0.0f) return;
    line->GetTransform()->SetLocalPosition(CityPos);
    line->GetTransform()->SetLocalScale({m_innerHeight / m_innerWidth, 1.0f, 1.0f});
    if (engine::Transform* plan = line->GetTransform()->Find(kCityPlanName))
        if (auto* r = plan->GetComponent<engine::Renderer>())
            if (auto material = r->SharedMaterial())
                // The texture's tiling and offset, as shaders read them.
                material->SetVector("_MainTex_ST", {static_cast<float>(m_innerCol),
                                                    static_cast<float>(m_innerRow), 0.0f, 0.0f});
}

// Steps to the row with the next id. At the last row, or before any area is set, nothing changes;
// ReduceInnerArea does the same downwards.
void InnerCityController::AddInnerArea() {
    RW_PATCH(InnerCityController, AddInnerArea);
    if (m_innerarea && DataManager::Instance().GetMapInnerareaById(m_innerarea->Id + 1))
        SetChangedArea(m_innerarea->Id + 1);
}

void InnerCityController::ReduceInnerArea() {
    RW_PATCH(InnerCityController, ReduceInnerArea);
    if (m_innerarea && DataManager::Instance().GetMapInnerareaById(m_innerarea->Id - 1))
        SetChangedArea(m_innerarea->Id - 1);
}

void InnerCityController::RegisterHandlers(bool on) {
    Scene3DTouchEvent* touch = m_TouchData.Get();
    // Only switching on fetches the touch source. Switching off works on the remembered one and
    // does nothing if there is none.
    if (on && !touch) {
        touch = MapClickController::Instance().TouchData();
        m_TouchData = touch;
    }
    if (!touch) return;
    // Removal has to name the same object and method as adding did, so both branches share these
    // three handlers.
    const Scene3DTouchEvent::Handler start{this, &InnerCityController::OnStartTouch};
    const Scene3DTouchEvent::Handler moved{this, &InnerCityController::OnMovedTouch};
    const Scene3DTouchEvent::Handler end{this, &InnerCityController::OnEndTouch};
    if (on) {
        touch->AddEvent(Touch3DEventType::StartTouch, start);
        touch->AddEvent(Touch3DEventType::Moved, moved);
        touch->AddEvent(Touch3DEventType::EndTouch, end);
    } else {
        touch->RemoveEvent(Touch3DEventType::StartTouch, start);
        touch->RemoveEvent(Touch3DEventType::Moved, moved);
        touch->RemoveEvent(Touch3DEventType::EndTouch, end);
    }
}

void InnerCityController::Init(engine::Vector3 cityPos, const CityList* list, std::int32_t areaId) {
    RW_PATCH(InnerCityController, Init, cityPos, list, areaId);
    RegisterHandlers(true);
    if (!m_SelectArea.Get()) {
        engine::GameObject* area = engine::GameObject::Find(kSelectAreaName);
        if (!area) area = engine::GameObject::Create(kSelectAreaName);
        m_SelectArea = area->GetTransform();
    }
    InnerSetLayer(m_SelectArea.Get()->GetGameObject(), InnerLayer("WorldMap"));
    // The list and the position are set before SetChangedArea, which walks the list and places the
    // grid picture at CityPos. The list stays the caller's; Clear drops the pointer.
    m_mList = list;
    CityPos = cityPos;
    GetTransform()->SetLocalPosition(cityPos);
    m_StartTouchVec = {};
    // Compared now, because SetChangedArea replaces m_innerarea and the difference would be lost.
    const bool changed = !m_innerarea || m_innerarea->Id != areaId;
    SetChangedArea(areaId);
    SetSelectActive(false);
    // The rays meet only active colliders, so the plan is switched on for the scan and off again
    // after it. This must follow SetSelectActive(false), which hides the plan.
    if (engine::GameObject* line = m_McCityLine.Get()) line->SetActive(true);
    // Cells are stored as logic coordinates relative to the city, so another Init with the same
    // area keeps the earlier scan.
    if (!m_scanned || changed) ScanCells();
    if (engine::GameObject* line = m_McCityLine.Get()) line->SetActive(false);
}

// Rebuilds the usable cells from the scene: a cell counts when a ray straight down through it
// meets a direct child of the grid picture. Without the picture, a usable area or the layer, no
// ray is cast and the lists stay empty.
void InnerCityController::ScanCells() {
    m_scanned = true;
    ++m_scanCount;
    m_validVecList.clear();
    m_validHashList.clear();
    m_validHashSet.clear();
    m_validVecList.reserve(kCellCapacity);
    m_validHashList.reserve(kCellCapacity);
    const engine::Transform* line = m_McCityLine.Get() ? m_McCityLine.Get()->GetTransform() : nullptr;
    // The area's radius from its row, bounded: the scan casts (2r+1)(4r+2) rays.
    const std::int32_t r = InnerUsableArea(m_innerarea) ? std::min(m_innerarea->radius, kMaxScanRadius) : 0;
    const int layer = InnerLayer("WorldMap");
    const int mask = layer >= 0 ? 1 << layer : 0;
    if (line && r > 0 && mask != 0) {
        // With r = 2, x runs from -3 to 1 and z from -4 to 5, which makes 5 x 10 = 50 rays.
        for (std::int32_t x = -r - 1; x <= r - 1; ++x) {
            for (std::int32_t z = -2 * r; z <= 2 * r + 1; ++z) {
                const engine::Vector3 g = RhombusTool::LogicToGrid(x, z);
                const engine::Vector3 from{CityPos.x + g.x * m_cellSize,
                                           CityPos.y + g.y * m_cellSize + kScanHeight,
                                           CityPos.z + g.z * m_cellSize};
                // All hits are collected, not just the nearest, because another collider on the
                // same layer may lie above the plan.
                const auto hits =
                    engine::Physics::RaycastAll(engine::Ray{from, {0.0f, -1.0f, 0.0f}}, kScanDistance, mask);
                const bool onPlan =
                    std::any_of(hits.begin(), hits.end(), [line](const engine::RaycastHit& h) {
                        const engine::Transform* t = h.GetTransform();
                        return t && t->Parent() == line;
                    });
                const std::int64_t code = MapHashUtil::GetSlotCode(x, z);
                // onPlan is tested first so that a cell off the plan does not enter the set. The
                // set also keeps doubles out of the two lists, which stay in scan order.
                if (onPlan && m_validHashSet.insert(code).second) {
                    m_validVecList.push_back({x, 0, z});
                    m_validHashList.push_back(code);
                }
            }
        }
    }
    // Logs the radius and the number of usable cells. Radius 0 means there was no usable area; a
    // radius with 0 cells means that no cell was found on the plan.
    P::LogError("半径：" + std::to_string(r) + ",可用格子数:" + std::to_string(m_validVecList.size()));
}

bool InnerCityController::HasSelected() const {
    return m_TouchCity != nullptr;
}

// Records whether the present cell is allowed and moves the marker there. worldPos is in grid
// units: with cell size 1.5 and the city at x 100, an x of 2 lands at 103.
void InnerCityController::SetSelectValid(bool isObjValid, engine::Vector3 worldPos) {
    RW_PATCH(InnerCityController, SetSelectValid, isObjValid, worldPos);
    // The marker is painted again only when the verdict flips or another building is taken; a drag
    // across cells with the same verdict just moves it.
    if (isObjValid != IsObjValid || m_MovedCity != m_TouchCity) {
        IsObjValid = isObjValid;
        if (m_TouchCity && m_TouchCity->Data()) {
            m_MovedCity = m_TouchCity;
            if (IGameAsset* held = m_TouchCity->Entity()) {
                engine::Transform* t = held->Trans();
                const engine::Vector3 p = t->LocalPosition();
                t->SetLocalPosition({p.x, p.y + 0.1f, p.z});
            }
            // Green where the building may stand, red where it may not, in the size of its
            // footprint.
            DrawTool::DrawFillRhombus(
                m_SelectArea.Get(), m_TouchCity->FootprintWidth(), m_TouchCity->FootprintHeight(), m_cellSize,
                isObjValid ? engine::Color{0.0f, 1.0f, 0.0f, 1.0f} : engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
        }
    }
    // The extra 0.01 in height holds the marker just above the ground so the two do not flicker
    // through each other.
    if (m_TouchCity && m_SelectArea.Get())
        m_SelectArea.Get()->SetLocalPosition({worldPos.x * m_cellSize + CityPos.x,
                                              worldPos.y * m_cellSize + CityPos.y + 0.01f,
                                              worldPos.z * m_cellSize + CityPos.z});
}

// True raises the held building and the marker to the UI layer. False ends the selection: it
// settles the building on its cell, sends it back if that cell is not allowed, and lets go of it.
void InnerCityController::SetSelectActive(bool isActive) {
    RW_PATCH(InnerCityController, SetSelectActive, isActive);
    engine::Transform* area = m_SelectArea.Get();
    if (!area) return;
    area->GetGameObject()->SetActive(isActive);
    const int layer = InnerLayer(isActive ? "WorldMapUI" : "WorldMap");
    InnerSetLayer(area->GetGameObject(), layer);
    if (!isActive) m_MovedCity = nullptr;
    if (InternalCity* city = m_TouchCity) {
        // A building whose model is not loaded has nothing to move or relayer, but its selection
        // still ends normally.
        IGameAsset* held = city->IsLoaded() ? city->Entity() : nullptr;
        if (held && layer >= 0) WorldMapUtil::SetGoLayer(held->Trans(), layer);
        if (isActive) {
            if (held) {
                const engine::Vector3 p = city->Pos();
                held->SetPosition({p.x + 0.03f, p.y, p.z + 0.03f});
            }
        } else {
            if (const InternalCityData* data = city->Data()) {
                if (data->index() > 0)
                    if (AudioCenter* audio = AudioCenter::instance()) audio->Play(kMoveSound, 0.65f);
                // Must come before SetSelectValid(false) below, which clears IsObjValid; the other
                // way round each building would go back to its start. It also precedes reading
                // Pos, so the model is placed from the final cell.
                if (!IsObjValid) city->SetInternalGridPos(m_StartTouchVec);
            }
            // Leaves the flag false for the next selection, so its first SetSelectValid(true)
            // paints the marker anew.
            SetSelectValid(false, {});
            if (held) {
                const engine::Vector3 p = city->Pos();
                held->SetPosition({p.x, 0.0f, p.z});
            }
            city->SetStatus(InternalCityStatus::Normal);
            // Released last, since the steps above still work on the held building. A zero
            // m_StartTouchVec tells OnStartTouch that no start cell is recorded.
            m_TouchCity = nullptr;
            m_StartTouchVec = {};
        }
    }
    if (engine::GameObject* line = m_McCityLine.Get()) line->SetActive(isActive);
}

// Ends any selection and leaves the touch source; Init registers again. Call it before the
// building list goes away.
void InnerCityController::Clear() {
    RW_PATCH(InnerCityController, Clear);
    m_mList = nullptr;
    CancelScreenClick(true);
    if (m_TouchData.Get()) {
        IsStartMove = false;
        // The handlers come off before m_TouchData is dropped, because RegisterHandlers reaches
        // the source through it.
        RegisterHandlers(false);
    }
    m_TouchData = nullptr;
}

void InnerCityController::Forget(const InternalCity* city) {
    if (!city) return;
    if (m_TouchCity == city) {
        // Cleared before SetSelectActive(false), so that call hides only the marker and the grid
        // and does not move or restyle the building being given up.
        m_TouchCity = nullptr;
        m_StartTouchVec = {};
        IsStartMove = false;
        SetSelectActive(false);
    }
    // Tested by itself, because ending a selection goes through SetSelectValid, which can leave
    // this pointer on a building no longer held.
    if (m_MovedCity == city) m_MovedCity = nullptr;
}

// Closes the selection unless the clicked object is itself an inner building or another action is
// running. isCancelObj also takes the clicked object out of editing, whichever kind it is.
void InnerCityController::CancelScreenClick(bool isCancelObj) {
    RW_PATCH(InnerCityController, CancelScreenClick, isCancelObj);
    MapClickController& click = MapClickController::Instance();
    if (WorldMapSystem::SceneEntityBase* obj = click.CurClickObj()) {
        if (!dynamic_cast<InternalCity*>(obj) && !InnerActionOther()) SetSelectActive(false);
        if (isCancelObj) click.SetEditableObj(nullptr, true);
    } else if (!InnerActionOther()) {
        SetSelectActive(false);
    }
}

bool InnerCityController::TryLogicVec(engine::Vector3 hitPoint, engine::Vector3Int& logicVec) const {
    const float gx = std::trunc((hitPoint.x - CityPos.x) / m_cellSize * 1000.0f) / 1000.0f;
    const float gz = std::trunc((hitPoint.z - CityPos.z) / m_cellSize * 1000.0f) / 1000.0f;
    logicVec = RhombusTool::GridToLogic(gx, gz);
    return true;
}

// Read the result and isValid together: a building with true is the held one, touched again; a
// building with false is a blocker; null with false means part of the footprint is off the plan;
// null with true means the place is free.
InternalCity* InnerCityController::SlotNotUsed(std::int32_t PosX, std::int32_t PosZ, std::int32_t width,
                                               std::int32_t height, bool isStartTouch, bool& isValid) {
    RW_PATCH(InnerCityController, SlotNotUsed, PosX, PosZ, width, height, isStartTouch, isValid);
    RhombusTool::TryOccupyLogicCode(tempOccupys, PosX, PosZ, width, height);
    // The footprint sorted once: each building's codes are looked up by halving.
    m_sortedOccupys.assign(tempOccupys.begin(), tempOccupys.end());
    std::sort(m_sortedOccupys.begin(), m_sortedOccupys.end());
    auto overlaps = [this](const InternalCity& city) {
        for (std::int64_t code : city.occupys())
            if (std::binary_search(m_sortedOccupys.begin(), m_sortedOccupys.end(), code)) return true;
        return false;
    };
    if (isStartTouch && m_TouchCity && overlaps(*m_TouchCity)) {
        isValid = true;
        return m_TouchCity;
    }
    if (m_mList) {
        for (const auto& city : *m_mList) {
            // The held building does not block itself, so it may be moved to a place that overlaps
            // the cells it still occupies.
            if (city.get() == m_TouchCity || !overlaps(*city)) continue;
            isValid = false;
            return city.get();
        }
    }
    // Every cell of the footprint must have been found by the scan; one outside is enough to
    // refuse the place.
    for (std::int64_t code : tempOccupys) {
        if (!m_validHashSet.count(code)) {
            isValid = false;
            return nullptr;
        }
    }
    isValid = true;
    return nullptr;
}

// Takes the first cell in scan order where the footprint fits, so the smallest x wins and then the
// smallest z. Go by the return value: on failure x and z are 0, which is also a cell.
bool InnerCityController::TryNotUsed(std::int32_t width, std::int32_t height, std::int32_t& x,
                                     std::int32_t& z) {
    RW_PATCH(InnerCityController, TryNotUsed, width, height, x, z);
    for (const engine::Vector3Int& cell : m_validVecList) {
        bool valid = false;
        SlotNotUsed(cell.x, cell.z, width, height, false, valid);
        if (valid) {
            x = cell.x;
            z = cell.z;
            return true;
        }
    }
    x = z = 0;
    return false;
}

// A building can be dragged only if it is the player's own and the camera is at zoom
// InternalExtra; a null entity or an absent manager or camera also counts as disabled.
bool InnerCityController::IsDisableMoveState(const WorldMapSystem::SceneEntityBase* entity) const {
    if (!entity || !CityBuildManager::Exists() || !CityBuildManager::Instance().IsMyInternalCity(entity))
        return true;
    const MapCameraController* camera = MapCameraController::Instance();
    return !camera || camera->CurZoomType() != MapConstant::InternalExtra;
}

void InnerCityController::OnStartTouch(Scene3DTouchEvent* touch) {
    RW_PATCH(InnerCityController, OnStartTouch, touch);
    InternalCity* city = touch ? touch->GetElement<InternalCity>(m_TouchCity) : nullptr;
    // A building under the fog is not there for the touch.
    if (city && !WorldMapLinks::Elements().IsInVision(*city)) city = nullptr;
    if (!city) {
        IsStartMove = false;
        // A touch on empty ground closes the selection. With IsNoRecovery set, one standing on a
        // forbidden cell stays open.
        if (!InnerActionOther() && HasSelected() && (!IsNoRecovery || IsObjValid)) SetSelectActive(false);
        return;
    }
    if (IsDisableMoveState(city)) return;
    // Dragging needs a building that is already selected or still being placed; touching another
    // one only cancels the present selection.
    if (city->IsSelected() || city->isBuildCityTempState) {
        m_TouchCity = city;
        // Recorded once for each selection, so after several drags a refused building still
        // returns to the cell where the first began.
        if (m_StartTouchVec == engine::Vector2Int{}) m_StartTouchVec = city->InternalGridPos();
        IsStartMove = true;
        // Shifts from the model's position to the footprint's bottom point, from which the drag
        // works out its cell. The offset is in grid units, hence the cell size.
        const engine::Vector3 b =
            RhombusTool::GetRelativeBottomPosition(city->FootprintWidth(), city->FootprintHeight());
        const engine::Vector3 p = city->Pos();
        touchCityPosition = {p.x - b.x * m_cellSize, p.y - b.y * m_cellSize, p.z - b.z * m_cellSize};
    } else {
        IsStartMove = false;
        if (!InnerActionOther()) CancelScreenClick(true);
    }
}

void InnerCityController::OnMovedTouch(Scene3DTouchEvent* touch) {
    RW_PATCH(InnerCityController, OnMovedTouch, touch);
    InternalCity* city = m_TouchCity;
    if (!touch || !city || IsDisableMoveState(city) || !IsStartMove) return;
    const InternalCityData* data = city->Data();
    // The wall can be selected but not dragged.
    if (data && data->BuildingId() == BaseCityBuildManager::City_Wall_Idx) return;
    // Measured from where the finger went down, not from the last event, so touchCityPosition
    // stays fixed and rounding does not add up over the drag.
    const engine::Vector3 d{touch->nowPosition.x - touch->downPosition.x, 0.0f,
                            touch->nowPosition.z - touch->downPosition.z};
    // The squared distance is compared, so the limit is 0.1 units: a shift of 0.05 on both axes
    // gives 0.005 and is ignored, while 0.3 and 0.4 give 0.25 and count.
    if (d.x * d.x + d.z * d.z <= 0.01f) return;
    city->SetStatus(InternalCityStatus::Move);
    engine::Vector3Int cell{};
    TryLogicVec({touchCityPosition.x + d.x, touchCityPosition.y, touchCityPosition.z + d.z}, cell);
    bool valid = false;
    InternalCity* blocker =
        SlotNotUsed(cell.x, cell.z, city->FootprintWidth(), city->FootprintHeight(), false, valid);
    // The building follows the finger onto forbidden cells too; the marker turns red there, and
    // ending the selection takes it back.
    city->SetInternalGridPos({cell.x, cell.z});
    SetSelectValid(!blocker && valid, RhombusTool::LogicToGrid(cell.x, cell.z));
    SetSelectActive(true);
}

void InnerCityController::OnEndTouch(Scene3DTouchEvent* touch) {
    RW_PATCH(InnerCityController, OnEndTouch, touch);
    InternalCity* city = m_TouchCity;
    if (!city || IsDisableMoveState(city) || !IsStartMove) return;
    IsStartMove = false;
    // On a forbidden cell the selection stays open, so the player can go on dragging the building.
    if (InnerActionOther() || !IsObjValid) return;
    // The move is reported only when the cell differs from the start. This has to precede
    // SetSelectActive(false), which clears m_StartTouchVec.
    if (city->InternalGridPos() != m_StartTouchVec) city->OnGridChanged();
    SetSelectActive(false);
}

void InnerCityController::SelectedCity(InternalCity* selectCity) {
    RW_PATCH(InnerCityController, SelectedCity, selectCity);
    if (!selectCity) return;
    if (MapCameraController* camera = MapCameraController::Instance()) camera->ForceToInnerCityZoom(0.0f);
    selectCity->OnTouchClick();
    // Set before the next two calls, which paint the footprint of the held building and raise its
    // model.
    m_TouchCity = selectCity;
    const engine::Vector2Int c = selectCity->InternalGridPos();
    // Its own cell is marked as allowed, so closing the selection without a drag leaves the
    // building where it stands.
    SetSelectValid(true, RhombusTool::LogicToGrid(c.x, c.y));
    SetSelectActive(true);
}

void InnerCityController::FocusEntity(InternalCity* build) {
    RW_PATCH(InnerCityController, FocusEntity, build);
    if (!build || !build->IsLoaded() || !build->Entity()) return;
    MapCameraController* camera = MapCameraController::Instance();
    if (!camera) return;
    const engine::Vector3 p = build->Entity()->Trans()->Position();
    // The two corners span 4 units in x and 6 in z: a building at x 10, z 20 gives (8, 24) and
    // (12, 18).
    camera->VerifyCityPostion(engine::Vector3{p.x - 2.0f, p.y, p.z + 4.0f},
                              engine::Vector3{p.x + 2.0f, p.y, p.z - 2.0f});
}

// Type 1 reads cityId as an index of the city build manager, any other type as a key of the active
// elements. With autoclick the entity is clicked and made editable; without it only an inner
// building is brought into view.
void InnerCityController::SelectEntityByIndex(std::int32_t cityId, std::int32_t type, bool autoclick) {
    WorldMapSystem::SceneEntityBase* entity = nullptr;
    if (type == 1) {
        if (CityBuildManager::Exists()) entity = CityBuildManager::Instance()[cityId];
    } else {
        entity = SceneActiveElementRegistry::Get(cityId);
    }
    if (!entity || !entity->IsLoaded() || !entity->Entity()) return;
    if (autoclick) {
        entity->OnTouchClick();
        MapClickController::Instance().SetEditableObj(entity, true);
    } else if (auto* inner = dynamic_cast<InternalCity*>(entity)) {
        FocusEntity(inner);
    }
}

// Takes the building once the camera has come down to the closest zoom level, then leaves the
// camera's listeners. It knows itself only weakly: the camera's listener list is what keeps it, so a
// camera that never arrives frees it with its listeners.
struct InnerCityController::ZoomArrival {
    // The controller may be destroyed before the camera arrives; the reference then answers null
    // and nothing is selected.
    engine::Ref<InnerCityController> controller;
    std::int32_t cityId = 0;
    bool autoclick = false;
    bool fired = false;
    std::weak_ptr<ZoomArrival> self;

    void operator()(bool) {
        // Keeps this to a single selection even if the camera calls again.
        if (fired) return;
        fired = true;
        // Holds the object through the call: taking the listener off may drop the last other
        // owner, and the controller, cityId and autoclick are still read afterwards.
        const std::shared_ptr<ZoomArrival> keep = self.lock();
        if (MapCameraController* cam = MapCameraController::Instance(); cam && keep)
            cam->BitState.UnRegsionListenerByIdx(MapConstant::BitStateCameraZoom,
                                                 BitState::Callback::FromCallable(keep));
        if (InnerCityController* c = controller.Get()) c->SelectEntityByIndex(cityId, 1, autoclick);
    }
};

// True means the entity was there and has been handled. For type 1 away from the closest zoom it
// answers false although the request is under way, and the arrival listener finishes it.
bool InnerCityController::SelectedCityByIndex(std::int32_t cityId, std::int32_t type, bool autoclick) {
    RW_PATCH(InnerCityController, SelectedCityByIndex, cityId, type, autoclick);
    MapCameraController* camera = MapCameraController::Instance();
    if (type == 1) {
        if (!camera) return false;
        if (camera->CurZoomType() != MapConstant::InternalExtra) {
            // Once the camera arrives at the closest level the building is taken.
            auto arrival = std::make_shared<ZoomArrival>();
            arrival->controller = engine::Ref<InnerCityController>(this);
            arrival->cityId = cityId;
            arrival->autoclick = autoclick;
            // The object cannot know its own shared pointer while being made, so the weak one is
            // filled in here. A strong one would keep it alive for good.
            arrival->self = arrival;
            // Registered before the zoom is requested, so an arrival during that very call is not
            // missed.
            camera->BitState.RegsionListenerByIdx(MapConstant::BitStateCameraZoom,
                                                  BitState::Callback::FromCallable(arrival));
            camera->ChangeCameraZoom(MapConstant::InternalExtra, 0.0f, nullptr);
            return false;
        }
    } else if (type == 2) {
        lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
        lua::LuaRef info = env && !env->IsDisposed() ? env->Global("UserInfoMgr") : lua::LuaRef();
        lua::LuaRef pos = info.IsTable() ? info.Get("MainCityPos") : lua::LuaRef();
        if (camera && pos.IsTable()) {
            try {
                // The scripts' y is negated: a main city at x 12, y 30 is focused as 12, -30. A
                // value that is not a number is logged, and the selection below still goes on.
                camera->FocusInnerCityPostion(pos.Get("x").As<float>(), -pos.Get("y").As<float>(), true);
            } catch (const std::exception& e) {
                P::LogError(std::string("UserInfoMgr.MainCityPos: ") + e.what());
            }
        }
    }
    // Looked up here only to decide the answer; SelectEntityByIndex finds the entity again by the
    // same rule.
    WorldMapSystem::SceneEntityBase* entity =
        type == 1 && CityBuildManager::Exists()
            ? CityBuildManager::Instance()[cityId]
            : (type == 1 ? nullptr : SceneActiveElementRegistry::Get(cityId));
    if (!entity || !entity->IsLoaded() || !entity->Entity()) return false;
    SelectEntityByIndex(cityId, type, autoclick);
    return true;
}

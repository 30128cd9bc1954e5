/*
 * Keeps a building of the inner city on its grid cell, sized and positioned for the camera's zoom,
 * and manages the model that shows it. SetCityArea turns an area row into a world size per cell.
 * SetInternalGridPos uses that size to get the world position and the occupied cell codes, while
 * Scale and ZoomOffset adjust size and position as the camera moves. The model is either loaded
 * for the building or borrowed from another scene entity, and a borrowed one is handed back on
 * hide. Init comes first, since it resets the cell size and start position that the placement code
 * relies on.
 */
#include "city/internal_city.h"

#include <cmath>
#include <utility>

#include "city/architecture_interaction_window.h"
#include "city/build_city_confirm_window.h"
#include "city/city_build_manager.h"
#include "city/city_triggers.h"
#include "city/inner_city_controller.h"
#include "config/data_manager.h"
#include "config/generated/records/map_innerarea.h"
#include "config/generated/records/worldMapRes.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/coroutine.h"
#include "platform/core/transform.h"
#include "util/game_utility_content_links.h"
#include "util/p.h"
#include "worldmap/core/db/i_map_pos_tramsform.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map/world_map_util.h"
#include "worldmap/core/map_constant.h"
#include "worldmap/elements/base/i_game_asset.h"
#include "worldmap/elements/base/rhombus_tool.h"
#include "worldmap/elements/main_city.h"
#include "worldmap/elements/map_world_resize_mgr.h"

InternalCityData::InternalCityData() {
    RW_PATCH_CTOR(InternalCityData);
}

// An empty info clears the stored one and leaves the level as it was.
void InternalCityData::SetcityInfo(std::optional<CityInfo> info) {
    RW_PATCH(InternalCityData, SetcityInfo, info);
    m_cityInfo = std::move(info);
    // Reads the level from the member because the parameter has already been moved from.
    if (m_cityInfo) Setlevel(m_cityInfo->level);
}

std::int32_t InternalCityData::HashId() const {
    RW_PATCH(InternalCityData, HashId);
    return EntityRoleUtil::GetRoleId(roleId) + index();
}

void InternalCityData::Init() {
    RW_PATCH(InternalCityData, Init);
}

void InternalCityData::SceneRecycle() {
    RW_PATCH(InternalCityData, SceneRecycle);
    NetElementDataBase::SceneRecycle();
    m_cityInfo.reset();
    titleNodeY = 0;
    P::LogError("主城回收数据-------------------------------》");
}

InternalCity::InternalCity(std::shared_ptr<const IMapPosTramsform> tramsform) : Base(std::move(tramsform)) {
    RW_PATCH_CTOR(InternalCity, tramsform);
}

InternalCity::~InternalCity() = default;

void InternalCity::Init(std::shared_ptr<InternalCityData> dt) {
    RW_PATCH(InternalCity, Init, dt);
    m_operationType = MapConstant::InternalExtra;
    // Entry 2 gives the height where the zoom blend starts and entry 1 where it ends, so at least
    // three entries are needed. With no camera or fewer entries, both limits keep their earlier
    // values.
    if (const MapCameraController* camera = MapCameraController::Instance();
        camera && camera->m_CameraAngleOfView.size() > 2) {
        m_zoomStartY = std::fabs(camera->m_CameraAngleOfView[2].m_ZoomCurve);
        m_zoomEndY = std::fabs(camera->m_CameraAngleOfView[1].m_ZoomCurve);
    }
    m_startPos = {};
    // A scale of zero or below means no area has been applied yet; SetCityArea tests for it.
    m_cellScale = -1.0f;
    m_deltaSize = 1.0f;
    Base::Init(std::move(dt));
    InitData(true);
}

// An unusable area row leaves the previous area id and cell size in force. With isUpdate false
// only the numbers change; with true the building is placed and scaled again at once.
void InternalCity::SetCityArea(std::int32_t areaId, bool isUpdate) {
    RW_PATCH(InternalCity, SetCityArea, areaId, isUpdate);
    const map_innerarea* area = DataManager::Instance().GetInnerArea(areaId);
    if (area && area->radius > 0 && area->width > 0.0f) {
        m_areaId = areaId;
        // Half the area's width divided by its radius in cells gives the world size of one cell:
        // width 60 and radius 20 give 30 / 20 = 1.5. The check above keeps a zero radius out of
        // the division.
        m_cellScale = area->width * 0.5f / static_cast<float>(area->radius);
    } else if (m_cellScale <= 0.0f) {
        // No usable area yet: one world unit a cell rather than a negative scale.
        m_cellScale = 1.0f;
    }
    if (isUpdate) {
        SetInternalGridPos(GridPos());
        Scale(m_deltaSize);
    }
}

// Counts cells, and falls back to 1 when the building has no data or no config row, so callers
// still get a footprint.
std::int32_t InternalCity::FootprintWidth() const {
    const InternalCityData* data = Data();
    const worldMapRes* res = data ? data->ResCfg() : nullptr;
    return res ? FootprintSide(res->width) : 1;
}

std::int32_t InternalCity::FootprintHeight() const {
    const InternalCityData* data = Data();
    const worldMapRes* res = data ? data->ResCfg() : nullptr;
    return res ? FootprintSide(res->height) : 1;
}

void InternalCity::SetInternalGridPos(engine::Vector2Int cell) {
    RW_PATCH(InternalCity, SetInternalGridPos, cell);
    SetGridPos(cell);
    engine::Vector3 v{};
    if (const IMapPosTramsform* t = PosTramsform()) t->InnernalPosTransform(cell, GridSize(), v);
    // The grid position is scaled by the cell size, then shifted by the city's offset and by a
    // centre offset that grows with the cell size. With cell size 2, v.x 3, offset 100 and centre
    // 0, x becomes 3 * 2 + 100 = 106.
    const float s = m_cellScale;
    const engine::Vector3 c = CenterPos();
    SetPos({v.x * s + m_relatedPos.x + s * kCellDiagonal * c.x,
            v.y * s + m_relatedPos.y + s * kCellDiagonal * c.y,
            v.z * s + m_relatedPos.z + s * kCellDiagonal * c.z});
    // The occupied codes must follow every change of cell, or they would still describe the old
    // place.
    RhombusTool::TryOccupyLogicCode(m_occupys, cell.x, cell.y, FootprintWidth(), FootprintHeight());
    if (IsLoaded())
        if (IGameAsset* held = Entity()) held->SetPosition(Pos());
    // Has to come after SetPos, because it copies Pos() as the new end of the zoom slide.
    ResetPosEnd();
}

engine::Vector3 InternalCity::TransformToCenter() const {
    RW_PATCH(InternalCity, TransformToCenter);
    return PivotPos();
}

// The size passed in is only stored, so that SetCityArea can repeat the call; the scale itself is
// computed from the current camera size.
void InternalCity::Scale(float size) {
    RW_PATCH(InternalCity, Scale, size);
    m_deltaSize = size;
    const float y = MapWorldResizeMgr::Instance().CurrentCameraSize();
    const auto own = WorldMapAngleOfView();
    const float s = MapWorldResizeMgr::Instance().GetScaleSizeByCameraY(y, GetZoomScaleType(),
                                                                        own.empty() ? nullptr : &own);
    float factor = m_cellScale * kCellDiagonal;
    if (y >= m_zoomEndY && y <= m_zoomStartY && m_cellScale != 1.0f && m_zoomStartY != m_zoomEndY) {
        // Between the two limits the factor runs from 1 at the start height to the full cell
        // factor at the end height. With start 30, end 10, camera 15 and a full factor of 3, t is
        // 0.75 and the factor is 1 + 2 * 0.75 = 2.5. The condition above rules out equal limits,
        // which would divide by zero.
        const float t = (m_zoomStartY - y) / (m_zoomStartY - m_zoomEndY);
        factor = 1.0f + (m_cellScale * kCellDiagonal - 1.0f) * t;
    }
    m_scaleFactor = factor;
    SetCurrentScale(engine::Vector3{s * factor, s * factor, s * factor});
    ApplyToModel();
}

void InternalCity::ApplyToModel() {
    if (!IsLoaded()) return;
    IGameAsset* held = Entity();
    if (!held) return;
    held->SetScale(GetCrtScale());
    held->SetPosition(Pos());
}

void InternalCity::Resize(float cameraY, float size) {
    RW_PATCH(InternalCity, Resize, cameraY, size);
    IGameAsset* held = Entity();
    if (!held) return;
    const bool visible = size < m_HideHeight;
    held->SetActive(visible);
    if (visible) Scale(size);
    // Runs after Scale, which pushes the old Pos() to the model, and also while the model is
    // hidden, so its position keeps up with the zoom.
    ZoomOffset();
}

// The current Pos() becomes the end of the slide, so the building must already be on its cell. A
// zero vector stands for "no start position" and is ignored.
void InternalCity::SetStartPosition(engine::Vector3 startPosition) {
    RW_PATCH(InternalCity, SetStartPosition, startPosition);
    if (startPosition == engine::Vector3{}) return;
    m_startPos = startPosition;
    m_endPos = Pos();
    ZoomOffset();
}

// Without a start position there is no slide, hence nothing to update. Otherwise both end points
// take the new place; if they did not, the next ZoomOffset would pull the building back to its old
// cell.
void InternalCity::ResetPosEnd() {
    if (m_startPos == engine::Vector3{}) return;
    m_endPos = Pos();
    m_centerPosEnd = Pos();
}

void InternalCity::ZoomOffset() {
    if (m_startPos == engine::Vector3{} || !Entity()) return;
    // The slide's ends are captured once, on the first run with a start position and a model.
    // Afterwards ResetPosEnd keeps the end up to date.
    if (!m_CenterPosInited) {
        m_CenterPosInited = true;
        m_centerPosStart = m_startPos;
        m_centerPosEnd = m_endPos;
    }
    const float y = MapWorldResizeMgr::Instance().CurrentCameraSize();
    float t = 0.0f;
    if (m_zoomStartY != m_zoomEndY) {
        // The camera height is clamped to the limits, giving 0 at the start height and 1 at the
        // end height. With start 30 and end 10, a height of 25 gives 0.25, a quarter of the way to
        // the cell; 40 gives 0 and 5 gives 1. Equal limits leave t at 0.
        t = (m_zoomStartY - std::min(m_zoomStartY, std::max(y, m_zoomEndY))) / (m_zoomStartY - m_zoomEndY);
        t = std::clamp(t, 0.0f, 1.0f);
    }
    const engine::Vector3 a = m_centerPosStart;
    const engine::Vector3 b = m_centerPosEnd;
    SetPos({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
    if (IGameAsset* held = Entity()) held->SetPosition(Pos());
}

bool InternalCity::OnShow(engine::Transform* parent) {
    RW_PATCH_OVERLOAD(InternalCity, OnShow, 0, parent);
    return OnShow(parent, nullptr);
}

bool InternalCity::OnShow(engine::Transform* parent, WorldMapSystem::SceneEntityBase* target) {
    RW_PATCH_OVERLOAD(InternalCity, OnShow, 1, parent, target);
    if (target) BorrowEntityFrom(target);
    if (!Base::OnShow(parent)) return false;
    // OnHide puts the surface back to Normal, so the surface is brought in line with the
    // building's real status when it is shown again.
    if (Status() != SurfaceStatus()) SetSurfaceStatus(Status());
    return true;
}

void InternalCity::OnHide() {
    RW_PATCH(InternalCity, OnHide);
    SetSurfaceStatus(InternalCityStatus::Normal);
    if (m_entityOwner) {
        // Passing false keeps the owner link and a MainCity's borrowed flag, so only the model
        // goes back. Base::OnHide is skipped for a borrowed model.
        PutBackEntity(false);
        return;
    }
    Base::OnHide();
}

// A target without a model changes nothing. The owner is kept as a raw pointer, so it must outlive
// the loan.
void InternalCity::BorrowEntityFrom(WorldMapSystem::SceneEntityBase* target) {
    RW_PATCH(InternalCity, BorrowEntityFrom, target);
    if (!target || !target->Entity()) return;
    if (auto* city = dynamic_cast<MainCity*>(target)) city->entityBorrowed = true;
    AdoptEntityOf(*target);
    m_entityOwner = target;
    // Runs after the adoption, when Entity() is the borrowed model, and ties that model to this
    // building's parent, bounds and position.
    EntitySetDone();
}

void InternalCity::EntitySetDone() {
    RW_PATCH(InternalCity, EntitySetDone);
    IGameAsset* held = Entity();
    if (!held) return;
    held->SetEntity(static_cast<ISceneEntity*>(this));
    held->Setbounds(engine::Bounds::FromCenterSize(Pos(), Size()));
    held->SetParent(parent(), false);
    held->SetPosition(Pos());
    held->SetActive(true);
}

// With no owner or no model held it returns at once, leaving link and flag untouched. Only a call
// with true ends the loan; false hands back the model but remembers the owner.
void InternalCity::PutBackEntity(bool setTargetNull) {
    RW_PATCH(InternalCity, PutBackEntity, setTargetNull);
    if (!m_entityOwner || !Entity()) return;
    WorldMapSystem::SceneEntityBase* owner = m_entityOwner;
    owner->AdoptEntityOf(*this);
    if (auto* city = dynamic_cast<MainCity*>(owner)) {
        if (!city->IsShow()) city->CheckRecycled();
        city->EntitySetDone();
        if (setTargetNull) city->entityBorrowed = false;
    }
    if (setTargetNull) m_entityOwner = nullptr;
}

void InternalCity::OnEntityLoaded(bool isLoaded) {
    RW_PATCH(InternalCity, OnEntityLoaded, isLoaded);
    if (IGameAsset* held = Entity()) {
        m_triggerCtrl = held->AddComponent<TriggerCtrl>();
        const InternalCityData* data = Data();
        const bool hall = data && data->BuildingId() == BaseCityBuildManager::City_Office_Idx;
        if (m_triggerCtrl) m_triggerCtrl->InitCityTriggers(this, Priority(), hall);
    }
    CreateResTipsDown();
    Base::OnEntityLoaded(isLoaded);
    const MapCameraController* camera = MapCameraController::Instance();
    // A building still being placed for construction goes straight into move mode once its model
    // is there: it is selected, the confirm window follows it and the camera is sent to it.
    if (camera && (camera->StateBits() & MapConstant::ActionOther) != 0 && isBuildCityTempState) {
        SetStatus(InternalCityStatus::Move);
        InnerCityController::Instance().SelectedCity(this);
        if (BuildCityConfirmWindow* confirm = BuildCityConfirmWindow::Instance()) {
            IGameAsset* held = Entity();
            confirm->SetFollowTarget(held ? held->Trans() : nullptr);
            confirm->onSetActive(true);
            if (const InternalCityData* data = Data()) confirm->Open(data->BuildingId());
        }
        VerifyCityPostion();
    }
    if (LoadedAction) {
        // The callback is moved out and the member cleared before the call, so it runs once and
        // may itself set a new LoadedAction without having it wiped.
        std::function<void()> action = std::move(LoadedAction);
        LoadedAction = nullptr;
        action();
    }
}

namespace {

// Takes the coordinates by value and watches the building through a weak pointer, so a building
// destroyed during the two frames cancels the focus instead of being touched.
engine::Coroutine InternalCityFocusAfterTwoFrames(std::weak_ptr<bool> alive, float x, float z) {
    auto first = engine::NextFrame();
    co_await first;
    auto second = engine::NextFrame();
    co_await second;
    if (alive.expired()) co_return;
    if (MapCameraController* camera = MapCameraController::Instance()) camera->FocusPostion(x, z, nullptr);
}

}  // namespace

void InternalCity::VerifyCityPostion() {
    RW_PATCH(InternalCity, VerifyCityPostion);
    engine::MonoBehaviour* host = GameUtilityContentLinks::GameEntry()->Instance();
    if (!host) return;
    // The position is read now, so a move during the two-frame wait does not change where the
    // camera goes.
    const engine::Vector3 p = Pos();
    host->StartCoroutine(InternalCityFocusAfterTwoFrames(std::weak_ptr<bool>(m_alive), p.x, p.z));
}

void InternalCity::OnTouchClick() {
    RW_PATCH(InternalCity, OnTouchClick);
    if (!MapCameraController::IsActive()) return;
    Base::OnTouchClick();
    if (CityBuildManager::Exists()) CityBuildManager::Instance().ClcikCity(this);
}

void InternalCity::OnGridChanged() {
    RW_PATCH(InternalCity, OnGridChanged);
    ResetPosEnd();
    if (CityBuildManager::Exists()) CityBuildManager::Instance().MoveDone(this);
}

// The model's own position serves as the bottom corner from which the other corners are derived.
// Without a model it is the origin.
engine::Vector3 InternalCity::bottomPosition() const {
    IGameAsset* held = Entity();
    return held && held->Trans() ? held->Trans()->Position() : engine::Vector3{};
}

// The tool's offset leads from the left corner to the bottom one, so subtracting it goes back to
// the left. A bottom of (10, 0, 4) and an offset of (3, 0, -2) give (7, 0, 6). The right and top
// corners then add their offsets to this point.
engine::Vector3 InternalCity::leftPosition() const {
    const engine::Vector3 b = bottomPosition();
    const engine::Vector3 o = RhombusTool::GetRelativeBottomPosition(FootprintWidth(), FootprintHeight());
    return {b.x - o.x, b.y - o.y, b.z - o.z};
}

engine::Vector3 InternalCity::rightPosition() const {
    const engine::Vector3 l = leftPosition();
    const engine::Vector3 o = RhombusTool::GetRelativeRightPosition(FootprintWidth(), FootprintHeight());
    return {l.x + o.x, l.y + o.y, l.z + o.z};
}

engine::Vector3 InternalCity::topPosition() const {
    const engine::Vector3 l = leftPosition();
    const engine::Vector3 o = RhombusTool::GetRelativeTopPosition(FootprintWidth(), FootprintHeight());
    return {l.x + o.x, l.y + o.y, l.z + o.z};
}

std::int32_t InternalCity::GetDiagonal() const {
    const engine::Vector3 t = topPosition();
    const engine::Vector3 b = bottomPosition();
    const float dx = t.x - b.x, dy = t.y - b.y, dz = t.z - b.z;
    // The cast drops the fraction: differences of 3, 0 and 4 give 5, and a length of 7.9 gives 7.
    return static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

void InternalCity::OpenInnerWindow() {
    RW_PATCH(InternalCity, OpenInnerWindow);
    Base::OpenInnerWindow();
    InternalCityData* data = Data();
    if (!data) return;
    // Stored before the window check, so the title height is updated even when there is no window
    // to open.
    data->titleNodeY = GetDiagonal();
    ArchitectureInteractionWindow* popup = ArchitectureInteractionWindow::Instance();
    if (!popup) return;
    IGameAsset* held = Entity();
    popup->SetFollowTarget(held ? held->Trans() : nullptr);
    popup->Open(1, data->index(), data->titleNodeY);
}

void InternalCity::ChangeSkin(std::int32_t skinId) {
    RW_PATCH(InternalCity, ChangeSkin, skinId);
    InternalCityData* data = Data();
    if (!data) return;
    const std::int32_t resId =
        DataManager::Instance().GetCitySkinModelId(skinId, data->BuildingId(), data->level(), data->resIdx());
    // A negative id means no model for this skin, building and level, and the current model stays.
    if (resId < 0) return;
    ReplaceModel(resId);
    // Placing the building on its same cell again recomputes its position and occupied codes after
    // the model change.
    SetInternalGridPos(GridPos());
}

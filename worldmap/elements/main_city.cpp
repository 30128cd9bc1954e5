/*
 * Shows the main city's model on the world map and hands over to the inner-city buildings when the
 * camera comes close. MainCityData looks up the resource row, InitData takes path, centre and grid
 * size from the data, and EntitySetDone places the loaded model. OnShow, OnHide and Resize
 * recompute whether the camera is in the inner-city range and pass the answer to
 * SetIsInInnerCityArea, which acts only on a change. The managers for buildings and villages are
 * created on first need and may be null.
 */
#include "worldmap/elements/main_city.h"

#include <utility>

#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "config/generated/records/worldMapRes.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "util/p.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map_constant.h"

void MainCityData::Init() {
    RW_PATCH(MainCityData, Init);
    NetElementDataBase::Init();
}

void MainCityData::SetData(const SimpleElementData* data) {
    RW_PATCH(MainCityData, SetData, data);
    NetElementDataBase::SetData(data);
    DataManager& dm = DataManager::Instance();
    // A missing config or building row sets mainCityRes to null, so no resource of earlier data
    // stays behind; InitData then leaves the grid size alone.
    const ::buildings* row = Config() ? dm.GetBuildingById(Config()->Id) : nullptr;
    mainCityRes = row ? dm.GetWorldMapResById(row->ResId) : nullptr;
}

void MainCityData::SceneRecycle() {
    RW_PATCH(MainCityData, SceneRecycle);
    NetElementDataBase::SceneRecycle();
    P::LogError("主城回收数据-------------------------------》");
}

MainCity::MainCity(std::shared_ptr<const IMapPosTramsform> tramsform) : Base(std::move(tramsform)) {
    RW_PATCH_CTOR(MainCity, tramsform);
}

const std::string& MainCity::Path() const {
    RW_PATCH(MainCity, Path);
    // The method returns a reference, so the empty path needs a string that outlives the call.
    static const std::string none;
    const MainCityData* data = Data();
    const worldMapRes* res = data ? data->ResCfg() : nullptr;
    return res ? res->buildModel : none;
}

void MainCity::SetPath(std::string path) {
    RW_PATCH(MainCity, SetPath, path);
    Base::SetPath(std::move(path));
}

void MainCity::OnHide() {
    RW_PATCH(MainCity, OnHide);
    // Cleared before the check below, which then answers false at once, so a hidden city leaves
    // the inner-city state at any camera height.
    isShowing = false;
    Base::OnHide();
    SetIsInInnerCityArea(CheckInInnerCityArea());
}

void MainCity::OnEntityLoaded(bool isLoaded) {
    RW_PATCH(MainCity, OnEntityLoaded, isLoaded);
    Base::OnEntityLoaded(isLoaded);
    IGameAsset* held = Entity();
    if (!held) return;
    SetLODNodeVisible(false);
    const MapCameraController* camera = MapCameraController::Instance();
    // EntitySetDone switches the model on before it calls this method, so the zoom test here
    // overrides that. Without a camera the zoom type counts as 0.
    held->SetActive((camera ? camera->CurZoomType() : 0) > MapConstant::Internal);
}

bool MainCity::OnShow(engine::Transform* parent) {
    RW_PATCH(MainCity, OnShow, parent);
    if (entityBorrowed) return true;
    isShowing = Base::OnShow(parent);
    SetIsInInnerCityArea(CheckInInnerCityArea());
    return isShowing;
}

void MainCity::InitData(bool forceRefresh) {
    RW_PATCH(MainCity, InitData, forceRefresh);
    const MainCityData* data = Data();
    if (!data || (m_initialised && !forceRefresh)) return;
    if (const worldMapRes* res = data->ResCfg()) {
        SetCenterPos({res->offsetX, res->offsetY, res->offsetZ});
        SetPath(res->buildModel);
    }
    // The grid size comes from the building row's resource, while centre and path come from
    // ResCfg(); either may be missing without stopping the other.
    if (const worldMapRes* res = data->mainCityRes) SetGridSize({res->width, res->height});
    // Set even if no resource was found, so only a forced refresh tries again.
    m_initialised = true;
}

void MainCity::OnTouchClick() {
    RW_PATCH(MainCity, OnTouchClick);
    Base::OnTouchClick();
    SceneElementRegistry::ClcikEntity(this);
}

void MainCity::Resize(float cameraY, float size) {
    RW_PATCH(MainCity, Resize, cameraY, size);
    Scale(size, true);
    SetIsInInnerCityArea(CheckInInnerCityArea());
}

void MainCity::Scale(float size, bool isShow) {
    RW_PATCH(MainCity, Scale, size, isShow);
    MapWorldResizeMgr& mgr = MapWorldResizeMgr::Instance();
    const float s = mgr.GetScaleSizeByCameraY(mgr.CurrentCameraSize(), GetZoomScaleType(), OwnScales());
    const engine::Vector3 scale{s, s, s};
    SetCurrentScale(scale);
    // The scale is stored in either case; only the update of the model is skipped.
    if (!isShow) return;
    if (IGameAsset* held = Entity()) {
        held->SetScale(scale);
        held->SetPosition(Pos());
    }
}

bool MainCity::CheckInInnerCityArea() {
    RW_PATCH(MainCity, CheckInInnerCityArea);
    if (!isShowing) return false;
    // Zero means that the hand-over height has not been read yet. It is read once and kept; while
    // the camera is missing, the next check tries again.
    if (zoomStartY == 0.0f) {
        const MapCameraController* camera = MapCameraController::Instance();
        if (!camera || camera->m_CameraAngleOfView.size() < 3) {
            // The hand-over height is the third zoom level's: without it there is no hand-over.
            if (!m_fewLevelsLogged) {
                P::LogError(
                    "MainCity: the map camera has fewer than three zoom levels; no inner-city hand-over");
                m_fewLevelsLogged = true;
            }
            return false;
        }
        zoomStartY = engine::Mathf::Abs(camera->m_CameraAngleOfView[2].m_ZoomCurve);
    }
    // The comparison is strict: with a curve value of -40 the limit is 40, so a camera size of 39
    // is inside and 40 is not.
    return MapWorldResizeMgr::Instance().CurrentCameraSize() < zoomStartY;
}

void MainCity::SetIsInInnerCityArea(bool value) {
    RW_PATCH(MainCity, SetIsInInnerCityArea, value);
    if (value == isInInnerCityArea) return;
    isInInnerCityArea = value;
    // Created before the branch, so leaving the area can reach it too. If the links return none,
    // the next change asks again.
    if (!m_cityBuildManager) m_cityBuildManager = CityElementLinks::Get().CreateCityBuildManager(*this);
    if (value) {
        if (m_cityBuildManager) m_cityBuildManager->MainCityShow(*this);
        return;
    }
    if (m_cityBuildManager) m_cityBuildManager->MainCityHide(*this);
    // The model may have been left inactive by OnEntityLoaded at a near zoom, so leaving the inner
    // city switches it on again.
    if (IGameAsset* held = Entity()) held->SetActive(true);
}

void MainCity::EntitySetDone() {
    RW_PATCH(MainCity, EntitySetDone);
    IGameAsset* held = Entity();
    if (!held) return;
    held->SetEntity(static_cast<ISceneEntity*>(this));
    held->Setbounds(engine::Bounds::FromCenterSize(Pos(), Size()));
    held->SetParent(parent(), false);
    held->SetPosition(Pos());
    held->SetActive(true);
    SetShowState(IsShow(), true);
    OnEntityLoaded(true);
    OnEntityLoadedAfer();
}

void MainCity::ShowVillageList(const std::vector<SimpleMapItemObject>& villages) {
    RW_PATCH(MainCity, ShowVillageList, villages);
    if (!m_villageManager) m_villageManager = CityElementLinks::Get().CreateVillageManager();
    if (m_villageManager) m_villageManager->ShowVillage(*this, villages);
}

void MainCity::ChangedVillage(const SimpleMapItemObject& village) {
    RW_PATCH(MainCity, ChangedVillage, village);
    // Unlike ShowVillageList this creates no manager: a change that arrives before the first list
    // is dropped.
    if (m_villageManager) m_villageManager->ShowVillage(*this, village);
}

void MainCity::HideVillageList() {
    RW_PATCH(MainCity, HideVillageList);
    if (m_villageManager) m_villageManager->HideVillage(*this);
}

void MainCity::ChangeInternalCitiesSkin() {
    RW_PATCH(MainCity, ChangeInternalCitiesSkin);
    const MainCityData* data = Data();
    // Reaches only a manager that already exists, and passes on the skin id held in the data at
    // this moment.
    if (m_cityBuildManager && data) m_cityBuildManager->ChangeInternalCitiesSkin(data->skinId);
}

// The signature in each of these lines repeats that of the MainCity override of the same name, so
// a changed parameter list has to be changed here as well.
RW_PATCH_BASE_DEFINE(MainCity, Base, OnHide, void());
RW_PATCH_BASE_DEFINE(MainCity, Base, OnEntityLoaded, void(bool));
RW_PATCH_BASE_DEFINE(MainCity, Base, OnShow, bool(engine::Transform*));
RW_PATCH_BASE_DEFINE(MainCity, Base, InitData, void(bool));
RW_PATCH_BASE_DEFINE(MainCity, Base, OnTouchClick, void());

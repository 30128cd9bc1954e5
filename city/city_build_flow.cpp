// The own city's building flow: a new building waits as a pending element until the scripts
// report it built; moves and collections go to the scripts; the scripts' records change the
// placed elements.
#include <memory>
#include <utility>

#include "city/build_city_confirm_window.h"
#include "city/city_build_manager.h"
#include "city/city_wall.h"
#include "city/inner_city_controller.h"
#include "city/internal_city.h"
#include "config/data_manager.h"
#include "config/dm_neighbours.h"
#include "config/generated/records/cityBuilding.h"
#include "config/generated/records/worldMapRes.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/screen.h"
#include "platform/core/transform.h"
#include "util/p.h"
#include "worldmap/core/delay_callback_mgr.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map/map_click_controller.h"
#include "worldmap/core/map/map_effect_mgr.h"
#include "worldmap/core/map_constant.h"
#include "worldmap/elements/base/i_game_asset.h"
#include "worldmap/elements/main_city.h"
#include "worldmap/elements/scene_element_factory.h"

namespace {

constexpr std::int32_t kBuildSmokeEffect = 10003;
constexpr const char* kBuildSmokeNode = "ShowNode/EffectSmoke";

// The fallback handed to GetModelId, which returns it unchanged for skin ids below 2.
std::int32_t FlowDefaultModel(const cityBuilding* cfg) {
    return WorldMapModelStatic().GetCityBuildingModelResId(cfg, 0);
}

}  // namespace

// The camera's ActionOther state accompanies a pending building: CreateCity raises it,
// OnBuildCitySuccess and OnTempRecycle drop it. Without a camera nothing happens.
void MyCityBuildManager::SetActionOther(bool on) {
    MapCameraController* camera = MapCameraController::Instance();
    if (!camera) return;
    if (on)
        camera->BitState.AddState(MapConstant::ActionOther);
    else
        camera->BitState.RemoveState(MapConstant::ActionOther);
}

// Null comes back on every path, success included; the new element is held in m_tempInterCity, not
// returned.
InternalCity* MyCityBuildManager::BuildInnerCity(std::int32_t cityIdx, engine::Vector2Int relatedPos) {
    RW_PATCH_OVERLOAD(MyCityBuildManager, BuildInnerCity, 1, cityIdx, relatedPos);
    MapClickController::Instance().CancelScreenClick();
    const cityBuilding* cfg = GetCityBuildingInfo(cityIdx, 1);
    if (!cfg) return nullptr;
    engine::Vector2Int cell = relatedPos;
    // The zero cell stands for "no cell chosen": a call with (0, 0) searches for room, while one
    // with (3, 5) skips the search and its hint and goes straight to CreateCity.
    if (cell == engine::Vector2Int{}) {
        // The footprint comes with the model's resource row.
        std::shared_ptr<InternalCityData> probe =
            NewData(cfg, static_cast<std::int32_t>(SceneElementType::InternalCity));
        // The probe lives only for this search, and CreateCity builds its own data. Its model id
        // has to be set before ResCfg is read, because the footprint belongs to the model.
        probe->SetWorldMapResId(
            GetModelId(probe->skinId, probe->BuildingId(), probe->level(), FlowDefaultModel(cfg), 0));
        const worldMapRes* res = probe->ResCfg();
        // Without a resource row the search assumes a footprint of 1 by 1.
        const std::int32_t width = res ? InternalCity::FootprintSide(res->width) : 1;
        const std::int32_t height = res ? InternalCity::FootprintSide(res->height) : 1;
        if (!InnerCityController::Instance().TryNotUsed(width, height, cell.x, cell.y)) {
            if (ICityMgr* mgr = LuaCityMgr()) mgr->ShowHint(kNoSpaceHint);
            return nullptr;
        }
    }
    // An earlier pending building is dropped only here, so a missing row or a failed search leaves
    // it in place.
    OnTempRecycle();
    CreateCity(cfg->buildingId, 1, cell);
    return nullptr;
}

bool MyCityBuildManager::CreateCity(std::int32_t buildingId, std::int32_t level, engine::Vector2Int pos) {
    RW_PATCH(MyCityBuildManager, CreateCity, buildingId, level, pos);
    const cityBuilding* cfg = GetCityBuildingInfo(buildingId, level);
    if (!cfg) {
        P::LogError("MyCityBuildManager.CreateCity: no cityBuilding row for " + std::to_string(buildingId) +
                    " level " + std::to_string(level));
        return false;
    }
    auto city =
        GameMap::Things::SceneElementFactory::Inst().GetPosInfo<InternalCity>(SceneElementType::InternalCity);
    if (!city) return false;
    // Raised only once both the config row and the element exist, so the early returns leave the
    // camera state untouched.
    SetActionOther(true);
    std::shared_ptr<InternalCityData> data =
        NewData(cfg, static_cast<std::int32_t>(SceneElementType::InternalCity));
    data->SetWorldMapResId(
        GetModelId(data->skinId, data->BuildingId(), data->level(), FlowDefaultModel(cfg), 0));
    city->Init(data);
    // Marks the building as not yet confirmed; RefreshCity clears the flag when it adopts the
    // element.
    city->isBuildCityTempState = true;
    city->SetCityArea(GetWallId(m_crtCityInfos), false);
    city->SetRelatedPos(m_crtMainCityCenterPos);
    city->SetInternalGridPos(pos);
    city->SetPriority(GetBuildingPriority(buildingId));
    // Taken before the move below empties city. The closure is stored in the element it points to,
    // so it holds no ownership of its own.
    InternalCity* pending = city.get();
    city->LoadedAction = [pending] {
        MapCameraController* camera = MapCameraController::Instance();
        IGameAsset* held = pending->Entity();
        if (!camera || !held || !held->Trans()) return;
        const engine::Vector3 model = held->Trans()->Position();
        engine::Vector3 centre{};
        camera->Scene2World({static_cast<float>(engine::Screen::Width() / 2),
                             static_cast<float>(engine::Screen::Height() / 2), 0.0f},
                            centre);
        const engine::Vector3 root = camera->CameraRootPosition();
        // Shifts the camera root by the distance between the model and the point at the screen
        // centre. With the root at x 10, the centre at x 14 and the model at x 20, the new focus
        // is 20 - 14 + 10 = 16.
        camera->FocusPostion(model.x - centre.x + root.x, model.z - centre.z + root.z, nullptr);
    };
    m_tempInterCity = std::move(city);
    // Shown directly, not through ElementsShowQueue as placed buildings are. Without the parent
    // node the building stays pending but unshown, and the result is still true.
    if (engine::Transform* node = worldElementNode()) pending->OnShow(node);
    return true;
}

void MyCityBuildManager::OnRequestBuildInnerCity() {
    RW_PATCH(MyCityBuildManager, OnRequestBuildInnerCity);
    ICityMgr* mgr = LuaCityMgr();
    // The build queue is asked last, so the scripts hear nothing when no building is pending.
    if (!m_tempInterCity || !mgr || !mgr->CheckBuildQue()) return;
    if (!InnerCityController::Instance().GetIsObjValid()) {
        mgr->ShowHint(kNoSpaceHint);
        return;
    }
    const engine::Vector2Int cell = m_tempInterCity->InternalGridPos();
    // Sending the request changes nothing here: the building stays pending until RefreshCity
    // receives a matching record or OnTempRecycle drops it.
    RequestBuildInnerCity(m_tempInterCity->Data()->BuildingId(), cell.x, cell.y, false);
}

void MyCityBuildManager::RequestBuildInnerCity(std::int32_t buildingId, std::int32_t posX, std::int32_t posY,
                                               bool costDiamond) {
    RW_PATCH(MyCityBuildManager, RequestBuildInnerCity, buildingId, posX, posY, costDiamond);
    if (ICityMgr* mgr = LuaCityMgr()) mgr->RequestBuildCity(buildingId, posX, posY, costDiamond);
}

// Ends the placing mode and adds smoke to the pending building, without turning it into a placed
// one; that is RefreshCity's work. If the record was adopted first, m_tempInterCity is already
// empty and no smoke is added.
void MyCityBuildManager::OnBuildCitySuccess() {
    RW_PATCH(MyCityBuildManager, OnBuildCitySuccess);
    SetActionOther(false);
    InnerCityController::Instance().CancelScreenClick(true);
    if (!m_tempInterCity) return;
    IGameAsset* held = m_tempInterCity->Entity();
    engine::Transform* smoke = held ? held->Item(kBuildSmokeNode) : nullptr;
    if (smoke) MapEffectMgr::Instance().AddParentEffect(kBuildSmokeEffect, smoke, {}, nullptr, 30);
}

// Drops the pending building together with its selection and confirm window. It does nothing when
// none is pending, so ClearInnerCities and the zoom change call it without asking first.
void MyCityBuildManager::OnTempRecycle() {
    RW_PATCH(MyCityBuildManager, OnTempRecycle);
    if (!m_tempInterCity) return;
    SetActionOther(false);
    InnerCityController::Instance().CancelScreenClick(true);
    if (BuildCityConfirmWindow* confirm = BuildCityConfirmWindow::Instance()) confirm->onSetActive(false);
    m_tempInterCity->SetStatus(InternalCityStatus::None);
    // The move into the by-value parameter empties m_tempInterCity before the element is hidden
    // and destroyed, so a nested call to this method returns at its first test.
    DestroyBuilding(std::move(m_tempInterCity));
}

void MyCityBuildManager::MoveDone(InternalCity* city) {
    RW_PATCH(MyCityBuildManager, MoveDone, city);
    const InternalCityData* data = city ? city->Data() : nullptr;
    // Only an index above 0 is reported to the scripts. A pending building is given its index when
    // RefreshCity adopts it.
    if (!data || data->index() <= 0) return;
    const engine::Vector2Int cell = city->InternalGridPos();
    if (ICityMgr* mgr = LuaCityMgr()) mgr->RequestChangeCityPos(data->index(), cell.x, cell.y);
}

void MyCityBuildManager::ReceiveCityResources(std::int32_t index) {
    RW_PATCH(MyCityBuildManager, ReceiveCityResources, index);
    if (ICityMgr* mgr = LuaCityMgr()) mgr->RequestReceiveCityRes(index);
}

void MyCityBuildManager::RefreshCity(const lua::LuaRef& data) {
    RW_PATCH_OVERLOAD(MyCityBuildManager, RefreshCity, 0, data);
    // A script value that yields no CityInfo changes nothing.
    if (std::optional<CityInfo> record = CityInfo::FromScript(data)) RefreshCity(*record);
}

// Matches one record in a fixed order: the wall by index, a placed building by index, the pending
// building by building id, and otherwise a new building. Say index 3 is placed and a building of
// id 7 is pending: a record with index 3 updates the placed one, index 5 with id 7 adopts the
// pending one, and index 5 with id 8 builds a new one.
void MyCityBuildManager::RefreshCity(const CityInfo& record) {
    RW_PATCH_OVERLOAD(MyCityBuildManager, RefreshCity, 1, record);
    // Without a wall the city is not laid out and the record is ignored; MainCityShow reads the
    // whole list again before the next layout.
    if (!m_crtWall) return;
    InternalCityData* wallData = m_crtWall->Data();
    if (wallData && wallData->index() == record.index) {
        wallData->SetcityInfo(record);
        RefreshWall(record);
        return;
    }
    const cityBuilding* cfg = GetCityBuildingInfo(record.buildingId, record.level);
    if (!cfg) {
        P::LogError("MyCityBuildManager.RefreshCity: no cityBuilding row for " +
                    std::to_string(record.buildingId) + " level " + std::to_string(record.level));
        return;
    }
    if (auto it = m_DictInnerCity.find(record.index); it != m_DictInnerCity.end()) {
        InternalCity& building = *it->second;
        building.Data()->SetcityInfo(record);
        RefreshPos(building, record);
        RefreshModel(building, cfg, record.replaceModeDelay);
        building.Data()->buildData = cfg;
        building.UpdateCityData();
        return;
    }
    // The pending building takes the record of its own kind only; any other is a new building.
    if (!m_tempInterCity || m_tempInterCity->Data()->BuildingId() != record.buildingId) {
        BaseCityBuildManager::BuildInnerCity(record, nullptr, GetWallId(m_crtCityInfos));
        return;
    }
    // The pending element itself becomes the placed building, so it is not built a second time.
    // From here adopted is the owner until the list takes it over.
    std::unique_ptr<InternalCity> adopted = std::move(m_tempInterCity);
    InternalCityData* data = adopted->Data();
    data->Setindex(record.index);
    data->SetcityInfo(record);
    data->buildData = cfg;
    RefreshPos(*adopted, record);
    RefreshModel(*adopted, cfg, record.replaceModeDelay);
    adopted->UpdateCityData();
    adopted->isBuildCityTempState = false;
    adopted->SetStatus(InternalCityStatus::Normal);
    // The table only borrows the pointer, and it must be read before the move below leaves adopted
    // null.
    m_DictInnerCity[record.index] = adopted.get();
    m_internalCitys.push_back(std::move(adopted));
}

void MyCityBuildManager::RefreshWall(const CityInfo& record) {
    const cityBuilding* cfg = GetCityBuildingInfo(record.buildingId, record.level);
    if (!cfg || !m_crtWall) return;
    const MainCityData* city = m_crtMainCity ? m_crtMainCity->Data() : nullptr;
    const std::int32_t resId =
        GetModelId(city ? city->skinId : 0, record.buildingId, record.level, FlowDefaultModel(cfg), 0);
    InternalCityData* data = m_crtWall->Data();
    if (data && resId != data->WorldMapResId()) m_crtWall->ReplaceModel(resId);
    // Set before the next line on purpose: GetWallId returns this cached value, so the other order
    // would hand the controller the id of the old wall level.
    m_crtWallId = cfg->Id;
    InnerCityController::Instance().Init(m_crtMainCityCenterPos, &m_internalCitys, GetWallId(m_crtCityInfos));
}

void MyCityBuildManager::RefreshPos(InternalCity& building, const CityInfo& record) {
    building.SetInternalGridPos({record.pos.x, record.pos.y});
}

// Works out the model now but applies it after the delay. The level comes from the building's
// data, not from cfg, so both callers give the record to that data first.
void MyCityBuildManager::RefreshModel(InternalCity& building, const cityBuilding* cfg, float delay) {
    const MainCityData* city = m_crtMainCity ? m_crtMainCity->Data() : nullptr;
    InternalCityData* data = building.Data();
    const std::int32_t resId =
        GetModelId(city ? city->skinId : 0, cfg->buildingId, data->level(), FlowDefaultModel(cfg), 0);
    if (resId == data->WorldMapResId()) return;
    // The swap reaches nothing once the building is gone.
    std::weak_ptr<bool> alive = building.Alive();
    InternalCity* target = &building;
    DelayCallbackMgr::StartDelayCall(delay, engine::Unowned([alive, target, resId] {
                                         if (alive.expired()) return;
                                         // Only a shown building has its model replaced; a hidden
                                         // one just takes the new model id.
                                         if (target->IsShow())
                                             target->ReplaceModel(resId);
                                         else
                                             target->RefreshModelResId(resId);
                                     }));
}

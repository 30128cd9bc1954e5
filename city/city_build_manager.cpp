/*
 * Lays out the buildings inside a main city and clears them again as the city is shown or hidden.
 * BaseCityBuildManager serves another player's city: it registers a callback, requests the records
 * and builds when the answer comes. MyCityBuildManager reads its records directly, adds a pending
 * building and keeps the list of active managers that hear zoom changes. Both layouts run hall,
 * wall, then the rest, and only when the camera is near enough. Buildings are owned by
 * m_internalCitys, while m_DictInnerCity, m_crtOffice and the active list hold borrowed pointers
 * that must be dropped in step.
 */
#include "city/city_build_manager.h"

#include <utility>

#include "city/build_city_confirm_window.h"
#include "city/city_triggers.h"
#include "city/city_wall.h"
#include "city/inner_city_controller.h"
#include "city/internal_city.h"
#include "config/data_manager.h"
#include "config/dm_neighbours.h"
#include "config/generated/records/buildings.h"
#include "config/generated/records/cityBuilding.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/no_destructor.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/p.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map/map_click_controller.h"
#include "worldmap/core/map_constant.h"
#include "worldmap/elements/culling/elements_show_queue.h"
#include "worldmap/elements/main_city.h"
#include "worldmap/elements/scene_element_factory.h"

namespace {

constexpr const char* kWorldElementNodeName = "WorldElementController";

// One set for the whole program: every manager reaches the scripts and the parent node through it,
// so clearing a field here affects them all.
struct CityManagerStatics {
    std::shared_ptr<ICityMgr> luaCityMgr;
    bool looked = false;
    engine::Ref<engine::Transform> worldElementNode;
    std::shared_ptr<MyCityBuildManager> own;
};

CityManagerStatics& CityStatics() {
    // NoDestructor keeps static destruction at exit from tearing down the own manager; it goes
    // through CityBuildManager::Destroy instead.
    static NoDestructor<CityManagerStatics> statics;
    return statics.get();
}

// An element about to go: the map's click controller lets go of it.
void CityForgetClick(WorldMapSystem::SceneEntityBase* entity) {
    MapClickController& click = MapClickController::Instance();
    // Acts only when the entity is the current click object, so another selection survives.
    if (entity && click.CurClickObj() == entity) click.SetEditableObj(nullptr, false);
}

}  // namespace

// --- statics -------------------------------------------------------------------------------------

ICityMgr* BaseCityBuildManager::LuaCityMgr() {
    CityManagerStatics& s = CityStatics();
    // A failed search leaves looked false, so the next call searches again; a manager once found
    // or set is kept until SetLuaCityMgr replaces it.
    if (!s.luaCityMgr && !s.looked) {
        s.luaCityMgr = ScriptCityMgr::Find();
        s.looked = s.luaCityMgr != nullptr;
    }
    return s.luaCityMgr.get();
}

void BaseCityBuildManager::SetLuaCityMgr(std::shared_ptr<ICityMgr> mgr) {
    CityManagerStatics& s = CityStatics();
    // Must read mgr before the move below, which would leave it null. Passing null clears the flag
    // too, so the next LuaCityMgr call searches afresh.
    s.looked = mgr != nullptr;
    s.luaCityMgr = std::move(mgr);
}

engine::Transform* BaseCityBuildManager::worldElementNode() {
    CityManagerStatics& s = CityStatics();
    // The lookup by name runs only while the cached reference reads null, which includes the case
    // of a node that has since been destroyed.
    if (!s.worldElementNode.Get())
        if (engine::GameObject* go = engine::GameObject::Find(kWorldElementNodeName))
            s.worldElementNode = go->GetTransform();
    return s.worldElementNode.Get();
}

std::int32_t BaseCityBuildManager::GetModelId(std::int32_t skinId, std::int32_t buildingId,
                                              std::int32_t level, std::int32_t defaultResId,
                                              std::int32_t resIdx) {
    // Skins 0 and 1 take the default model; from skin 2 on the model is looked up by skin,
    // building, level and resIdx.
    if (skinId < 2) return defaultResId;
    return DataManager::Instance().GetCitySkinModelId(skinId, buildingId, level, resIdx);
}

std::int32_t BaseCityBuildManager::GetBuildingPriority(std::int32_t buildingId) {
    const buildings* row = DataManager::Instance().GetBuildingById(buildingId);
    return row ? row->priority : 0;
}

const cityBuilding* BaseCityBuildManager::GetCityBuildingInfo(std::int32_t id, std::int32_t level) {
    return DataManager::Instance().GetCityBuildByID(id, level);
}

// --- construction --------------------------------------------------------------------------------

BaseCityBuildManager::BaseCityBuildManager(MainCity* mainCity) {
    RW_PATCH_CTOR(BaseCityBuildManager, mainCity);
    worldElementNode();
    SetMainCityFields(mainCity);
}

BaseCityBuildManager::~BaseCityBuildManager() {
    // The elements go with their manager; the hall's model goes back first.
    if (m_crtOffice) m_crtOffice->PutBackEntity(true);
    m_crtOffice = nullptr;
    for (auto& city : m_internalCitys) {
        // The queue, the click controller and the inner-city controller let go of the raw pointer
        // before the element is destroyed.
        Game::SceneCull::ElementsShowQueue::Forget(city.get());
        CityForgetClick(city.get());
        // Called directly because a virtual ForgetBuilding call in this destructor would reach the
        // base version, which leaves this controller out.
        if (InnerCityController::Exists()) InnerCityController::Instance().Forget(city.get());
        city->Destroy();
    }
    CityForgetClick(m_crtWall.get());
    if (m_crtWall) m_crtWall->Destroy();
}

void BaseCityBuildManager::SetMainCityFields(MainCity* mainCity) {
    // Null keeps the present fields. CityBuildManager::Shared builds its manager with null, and
    // the factory sets the city later.
    if (!mainCity) return;
    m_crtMainCity = mainCity;
    m_crtMainCityPos = mainCity->Pos();
    m_crtMainCityCenterPos = mainCity->GlobalCenterPos();
}

// Gives 0 when there is no main city or it has no data.
std::int64_t BaseCityBuildManager::RoleId() const {
    const MainCityData* data = m_crtMainCity ? m_crtMainCity->Data() : nullptr;
    return data ? data->roleId : 0;
}

// --- another player's city -----------------------------------------------------------------------

void BaseCityBuildManager::MainCityShow(MainCity& mainCity) {
    RW_PATCH(BaseCityBuildManager, MainCityShow, mainCity);
    if (!m_crtMainCity) SetMainCityFields(&mainCity);
    // Remembered for the whole visit, so that MainCityHide removes the same list entry and
    // callback key that were registered here.
    m_shownRoleId = RoleId();
    CityBuildManager::Instance().AddToActiveList(m_shownRoleId, this);
    m_isShow = true;
    ClearInnerCities();
    ICityMgr* mgr = LuaCityMgr();
    if (!mgr) return;
    // The weak reference keeps the registered callback from holding the manager alive, and makes
    // it do nothing once the manager is gone.
    std::weak_ptr<BaseCityBuildManager> weak = weak_from_this();
    mgr->RegistCallBack("OnGetOtherCity", ICityMgr::Callback::FromCallable([weak](lua::LuaRef) {
                            if (auto self = weak.lock()) self->OnGetOtherCity();
                        }),
                        m_shownRoleId);
    // Requested only after the callback is in place, so an answer that comes at once still finds
    // it.
    mgr->RequestOtherCityInfo(m_shownRoleId);
}

void BaseCityBuildManager::OnGetOtherCity() {
    RW_PATCH(BaseCityBuildManager, OnGetOtherCity);
    // Only the first answer of a visit lays out the city: m_isOnBuild stays set until MainCityHide
    // or Reset, and an answer after hiding is ignored.
    if (!m_isShow || m_isOnBuild) return;
    m_isOnBuild = true;
    ICityMgr* mgr = LuaCityMgr();
    if (!mgr) return;
    m_crtCityInfos = mgr->GetOtherCityInfos(m_shownRoleId);
    if (m_crtCityInfos) FocusOnCity(m_crtMainCity);
}

void BaseCityBuildManager::MainCityHide(MainCity& mainCity) {
    RW_PATCH(BaseCityBuildManager, MainCityHide, mainCity);
    // Exists is asked first because Instance would create an own-city manager just to remove an
    // entry from it.
    if (CityBuildManager::Exists()) CityBuildManager::Instance().RemoveFromActiveList(m_shownRoleId);
    m_isShow = false;
    m_isOnBuild = false;
    if (ICityMgr* mgr = LuaCityMgr()) mgr->DeleteCallBack("OnGetOtherCity", m_shownRoleId);
    ClearInnerCities();
}

// --- the layout ----------------------------------------------------------------------------------

void BaseCityBuildManager::FocusOnCity(MainCity* mainCity) {
    RW_PATCH(BaseCityBuildManager, FocusOnCity, mainCity);
    const MapCameraController* camera = MapCameraController::Instance();
    // Zoom types above Internal, or a missing camera, build nothing at all.
    if (!camera || camera->CurZoomType() > MapConstant::Internal) return;
    ConverCityMainToCityOffice();
    BuildCityWall();
    InitOtherCitis();
}

// Turns the first office record into the hall, which borrows the main city's model instead of
// loading one. The search ends there even if the hall could not be built, and InitOtherCitis skips
// the office id.
void BaseCityBuildManager::ConverCityMainToCityOffice() {
    if (!m_crtCityInfos) return;
    for (const auto& [index, info] : m_crtCityInfos->buildList) {
        if (info.buildingId != City_Office_Idx) continue;
        InternalCity* hall = BuildInnerCity(info, m_crtMainCity, GetWallId(m_crtCityInfos));
        if (hall) {
            m_crtOffice = hall;
            m_DictInnerCity[hall->Data()->index()] = hall;
            hall->SetStartPosition(m_crtMainCityCenterPos);
        }
        return;
    }
}

// Needs a non-null cfg. The skin is copied here because callers pick the model from data->skinId
// right afterwards; without main city data the role, skin, camp and city id keep their defaults.
std::shared_ptr<InternalCityData> BaseCityBuildManager::NewData(const cityBuilding* cfg,
                                                                std::int32_t elementType) const {
    auto data = std::make_shared<InternalCityData>();
    data->buildData = cfg;
    data->SetBuildingId(cfg->buildingId);
    if (const MainCityData* city = m_crtMainCity ? m_crtMainCity->Data() : nullptr) {
        data->roleId = city->roleId;
        data->skinId = city->skinId;
        data->camp = city->camp;
        data->mainCityId = city->Id();
    }
    data->SetConfig(DataManager::Instance().GetBuildingById(cfg->buildingId),
                    static_cast<SceneElementType>(elementType));
    return data;
}

void BaseCityBuildManager::BuildCityWall() {
    if (!m_crtCityInfos) return;
    const CityInfo* wallInfo = nullptr;
    for (const auto& [index, info] : m_crtCityInfos->buildList)
        if (info.buildingId == City_Wall_Idx) {
            wallInfo = &info;
            break;
        }
    if (!wallInfo) return;
    const cityBuilding* cfg = GetCityBuildingInfo(wallInfo->buildingId, wallInfo->level);
    if (!cfg) return;
    auto wall = GameMap::Things::SceneElementFactory::Inst().GetPosInfo<CityWall>(SceneElementType::CityWall);
    if (!wall) return;
    std::shared_ptr<InternalCityData> data =
        NewData(cfg, static_cast<std::int32_t>(SceneElementType::CityWall));
    data->SetcityInfo(*wallInfo);
    // Set after the record has been applied, so the level of the config row is the one that
    // counts.
    data->Setlevel(cfg->Level);
    data->Setindex(wallInfo->index);
    data->SetresIdx(0);
    const std::int32_t defaultRes = WorldMapModelStatic().GetCityBuildingModelResId(cfg, 0);
    data->SetWorldMapResId(GetModelId(data->skinId, data->BuildingId(), data->level(), defaultRes, 0));
    wall->Init(std::shared_ptr<ElementDataBase>(data));
    wall->SetPriority(GetBuildingPriority(cfg->buildingId));
    wall->SetPos(m_crtMainCityCenterPos);
    wall->InitData(true);
    // The manager owns the wall before it is shown. Without a parent node the wall is still held,
    // only unshown.
    m_crtWall = std::move(wall);
    if (engine::Transform* node = worldElementNode()) m_crtWall->OnShow(node);
}

void BaseCityBuildManager::InitOtherCitis() {
    if (!m_crtCityInfos) return;
    const std::int32_t wallId = GetWallId(m_crtCityInfos);
    for (const auto& [index, info] : m_crtCityInfos->buildList)
        if (info.buildingId != City_Wall_Idx && info.buildingId != City_Office_Idx)
            BuildInnerCity(info, nullptr, wallId);
}

// Creates one element, fills it from the record, stores it and then shows it. Null means that the
// config row or the element was missing, and in that case nothing has been stored.
InternalCity* BaseCityBuildManager::BuildInnerCity(const CityInfo& info,
                                                   WorldMapSystem::SceneEntityBase* entityBorrowedFrom,
                                                   std::int32_t wallId) {
    RW_PATCH_OVERLOAD(BaseCityBuildManager, BuildInnerCity, 0, info, entityBorrowedFrom, wallId);
    const cityBuilding* cfg = GetCityBuildingInfo(info.buildingId, info.level);
    if (!cfg) return nullptr;
    auto city =
        GameMap::Things::SceneElementFactory::Inst().GetPosInfo<InternalCity>(SceneElementType::InternalCity);
    if (!city) return nullptr;
    std::shared_ptr<InternalCityData> data =
        NewData(cfg, static_cast<std::int32_t>(SceneElementType::InternalCity));
    data->SetcityInfo(info);
    data->Setindex(info.index);
    const std::int32_t defaultRes = WorldMapModelStatic().GetCityBuildingModelResId(cfg, 0);
    data->SetWorldMapResId(GetModelId(data->skinId, info.buildingId, info.level, defaultRes, 0));
    city->Init(data);
    city->SetCityArea(wallId, false);
    city->SetRelatedPos(m_crtMainCityCenterPos);
    city->SetInternalGridPos({info.pos.x, info.pos.y});
    city->SetPriority(GetBuildingPriority(info.buildingId));
    // Taken before the move into the list; the list owns the element, and the table and the caller
    // borrow it.
    InternalCity* placed = city.get();
    m_internalCitys.push_back(std::move(city));
    // A repeated index makes the table point to the later building, while the list keeps both.
    m_DictInnerCity[info.index] = placed;
    if (engine::Transform* node = worldElementNode()) {
        // A building that borrows a model is shown directly with its lender; the others go through
        // the show queue.
        if (entityBorrowedFrom)
            placed->OnShow(node, entityBorrowedFrom);
        else
            Game::SceneCull::ElementsShowQueue::OnShow(placed, node);
    }
    return placed;
}

std::int32_t BaseCityBuildManager::GetWallId(const std::optional<CityInfos>& cityInfos) {
    RW_PATCH(BaseCityBuildManager, GetWallId, cityInfos);
    // Resolved once per layout. ClearInnerCities resets the value and the own city's RefreshWall
    // overwrites it, so a changed list alone does not alter the answer.
    if (m_crtWallId != kWallIdUnset) return m_crtWallId;
    const CityInfo* wall = nullptr;
    if (m_crtCityInfos && cityInfos)
        for (const auto& [index, info] : cityInfos->buildList)
            if (info.buildingId == City_Wall_Idx) {
                wall = &info;
                break;
            }
    const cityBuilding* row = wall ? GetCityBuildingInfo(wall->buildingId, wall->level) : nullptr;
    // Without a wall record or its config row City_Wall_Idx is used, and that fallback is cached
    // in the same way.
    m_crtWallId = row ? row->Id : City_Wall_Idx;
    return m_crtWallId;
}

// The hook for dropping borrowed pointers before a building goes; the own city's version adds the
// inner-city controller.
void BaseCityBuildManager::ForgetBuilding(InternalCity* city) {
    Game::SceneCull::ElementsShowQueue::Forget(city);
    CityForgetClick(city);
}

void BaseCityBuildManager::DestroyBuilding(std::unique_ptr<InternalCity> city) {
    if (!city) return;
    // Runs before hiding and destroying, so neither the queue nor the click controller still
    // refers to the element during those steps.
    ForgetBuilding(city.get());
    if (city->IsShow()) city->OnHide();
    city->Destroy();
}

void BaseCityBuildManager::RemoveCityWall() {
    if (!m_crtWall) return;
    CityForgetClick(m_crtWall.get());
    if (m_crtWall->IsShow()) m_crtWall->OnHide();
    m_crtWall->Destroy();
    m_crtWall.reset();
}

void BaseCityBuildManager::ClearInnerCities() {
    RW_PATCH(BaseCityBuildManager, ClearInnerCities);
    // The hall returns the borrowed model to the main city while it still exists; the loop below
    // destroys it.
    if (m_crtOffice) {
        m_crtOffice->PutBackEntity(true);
        m_crtOffice = nullptr;
    }
    RemoveCityWall();
    // Moved aside so that the list and the table are already empty while buildings are hidden and
    // destroyed; code called from there finds no half-removed ones.
    std::vector<std::unique_ptr<InternalCity>> cities = std::move(m_internalCitys);
    m_internalCitys.clear();
    m_DictInnerCity.clear();
    for (auto& city : cities)
        DestroyBuilding(std::move(city));
    // Forces the next layout to work out the wall id from its own records.
    m_crtWallId = kWallIdUnset;
}

void BaseCityBuildManager::ChangeCamaraZoomType(std::int32_t type) {
    RW_PATCH(BaseCityBuildManager, ChangeCamaraZoomType, type);
    // Any type but InternalExtra ends the placing of a building. Whichever manager hears the
    // change, the pending building dropped is the one of the shared own-city manager.
    if (type != MapConstant::InternalExtra) {
        if (MapCameraController* camera = MapCameraController::Instance())
            camera->BitState.RemoveState(MapConstant::ActionOther);
        InnerCityController::Instance().CancelScreenClick(true);
        if (BuildCityConfirmWindow* confirm = BuildCityConfirmWindow::Instance()) confirm->onSetActive(false);
        if (CityBuildManager::Exists()) CityBuildManager::Instance().OnTempRecycle();
    }
    for (const auto& [index, city] : m_DictInnerCity) {
        // The trigger control is reached only on a loaded building, while the building itself
        // hears every change.
        if (city->IsLoaded() && city->CurTriggerCtrl()) city->CurTriggerCtrl()->ZoomChange(type);
        city->CameraZoomTypeChange(type);
    }
    if (m_crtWall) m_crtWall->CameraZoomTypeChange(type);
}

void BaseCityBuildManager::ChangeInternalCitiesSkin(std::int32_t skinId) {
    RW_PATCH(BaseCityBuildManager, ChangeInternalCitiesSkin, skinId);
    if (m_crtWall) m_crtWall->ChangeSkin(skinId);
    for (const auto& city : m_internalCitys)
        city->ChangeSkin(skinId);
}

void BaseCityBuildManager::ClcikCity(InternalCity* city) {
    RW_PATCH(BaseCityBuildManager, ClcikCity, city);
    OnClcikCity.Invoke(city);
}

void BaseCityBuildManager::Reset() {
    RW_PATCH(BaseCityBuildManager, Reset);
    // The buildings and the wall leave the show queue, the click controller and (hidden) the season
    // and day-night lists before they go: a reset manager is no longer in any of them.
    ClearInnerCities();
    m_crtMainCity = nullptr;
    m_crtMainCityPos = {};
    m_crtMainCityCenterPos = {};
    m_crtOffice = nullptr;
    // The script link and the parent node below are shared by all managers; each is searched for
    // again on its next use.
    SetLuaCityMgr(nullptr);
    m_crtCityInfos.reset();
    CityStatics().worldElementNode = nullptr;
    m_isShow = false;
    m_isOnBuild = false;
}

// --- the own city --------------------------------------------------------------------------------

MyCityBuildManager::MyCityBuildManager(MainCity* mainCity) : BaseCityBuildManager(mainCity) {
    RW_PATCH_CTOR(MyCityBuildManager, mainCity);
}

MyCityBuildManager::~MyCityBuildManager() {
    // The pending building is not in m_internalCitys, so the base destructor would not hide it or
    // forget it. Here the object is still a MyCityBuildManager, so its own ForgetBuilding runs.
    if (m_tempInterCity) DestroyBuilding(std::move(m_tempInterCity));
}

void MyCityBuildManager::InitLuaCityMgr() {
    RW_PATCH(MyCityBuildManager, InitLuaCityMgr);
    // One registration per manager. While the scripts' manager is missing the flag stays false, so
    // the next MainCityShow tries again.
    if (m_callbackRegistered) return;
    ICityMgr* mgr = LuaCityMgr();
    if (!mgr) return;
    m_callbackRegistered = true;
    std::weak_ptr<BaseCityBuildManager> weak = weak_from_this();
    mgr->RegistCallBack("UpdateCity", ICityMgr::Callback::FromCallable([weak](lua::LuaRef data) {
                            // The cast holds because the weak reference was taken from this very
                            // MyCityBuildManager.
                            auto self = std::static_pointer_cast<MyCityBuildManager>(weak.lock());
                            if (self && !self->destroyed()) self->RefreshCity(data);
                        }),
                        -1);
}

void MyCityBuildManager::SetMaincity(MainCity* mainCity) {
    RW_PATCH(MyCityBuildManager, SetMaincity, mainCity);
    SetMainCityFields(mainCity);
}

void MyCityBuildManager::MainCityShow(MainCity& mainCity) {
    RW_PATCH(MyCityBuildManager, MainCityShow, mainCity);
    InitLuaCityMgr();
    AddToActiveList(RoleId(), this);
    m_isInMyCity = true;
    ClearInnerCities();
    // Fetched after the old layout is cleared and before FocusOnCity, which builds from these
    // records. There is no answer to wait for, unlike with another player's city.
    GetMyInnerCityInfos();
    FocusOnCity(&mainCity);
}

void MyCityBuildManager::MainCityHide(MainCity& mainCity) {
    RW_PATCH(MyCityBuildManager, MainCityHide, mainCity);
    const MainCityData* data = m_crtMainCity ? m_crtMainCity->Data() : nullptr;
    // Falls back on the role id of the city passed in when the stored city has no data, and on 0
    // when neither has any.
    RemoveFromActiveList(data ? data->roleId : (mainCity.Data() ? mainCity.Data()->roleId : 0));
    m_isInMyCity = false;
    ClearInnerCities();
    InnerCityController::Instance().Clear();
}

void MyCityBuildManager::ClearInnerCities() {
    RW_PATCH(MyCityBuildManager, ClearInnerCities);
    BaseCityBuildManager::ClearInnerCities();
    // The pending building sits outside the list cleared above, so it needs a step of its own.
    OnTempRecycle();
}

void MyCityBuildManager::ForgetBuilding(InternalCity* city) {
    BaseCityBuildManager::ForgetBuilding(city);
    if (InnerCityController::Exists()) InnerCityController::Instance().Forget(city);
}

void MyCityBuildManager::FocusOnCity(MainCity* mainCity) {
    RW_PATCH(MyCityBuildManager, FocusOnCity, mainCity);
    const MapCameraController* camera = MapCameraController::Instance();
    if (!camera || camera->CurZoomType() > MapConstant::Internal) return;
    // Runs before any building is made. The GetWallId call here also fixes the cached wall id that
    // the three following steps use.
    InnerCityController::Instance().Init(m_crtMainCityCenterPos, &m_internalCitys, GetWallId(m_crtCityInfos));
    ConverCityMainToCityOffice();
    BuildCityWall();
    InitOtherCitis();
}

void MyCityBuildManager::Reset() {
    RW_PATCH(MyCityBuildManager, Reset);
    // Only forgets the managers: the list holds borrowed pointers and destroys nothing.
    m_dictActiveManager.clear();
    m_isInMyCity = false;
}

void MyCityBuildManager::GetMyInnerCityInfos() {
    RW_PATCH(MyCityBuildManager, GetMyInnerCityInfos);
    if (ICityMgr* mgr = LuaCityMgr()) m_crtCityInfos = mgr->GetCityInfos();
}

// Looks among the placed buildings first, then at the wall. The pending building is not searched,
// and an unknown index is logged and gives null.
WorldMapSystem::SceneEntityBase* MyCityBuildManager::operator[](std::int32_t index) {
    if (auto it = m_DictInnerCity.find(index); it != m_DictInnerCity.end()) return it->second;
    if (m_crtWall && m_crtWall->Data() && m_crtWall->Data()->index() == index) return m_crtWall.get();
    P::LogError("no find InternalCity index >>>" + std::to_string(index));
    return nullptr;
}

// Covers the placed buildings in list order and then the wall; the pending building is left out.
std::vector<WorldMapSystem::SceneEntityBase*> MyCityBuildManager::FindAll(
    const std::function<bool(WorldMapSystem::SceneEntityBase*)>& match) const {
    std::vector<WorldMapSystem::SceneEntityBase*> found;
    for (const auto& city : m_internalCitys)
        if (city && match(city.get())) found.push_back(city.get());
    if (m_crtWall && match(m_crtWall.get())) found.push_back(m_crtWall.get());
    return found;
}

bool MyCityBuildManager::IsMyInternalCity(const WorldMapSystem::SceneEntityBase* entity) const {
    const MainCityData* own = m_crtMainCity ? m_crtMainCity->Data() : nullptr;
    const auto* net = entity ? dynamic_cast<const NetElementDataBase*>(entity->Data()) : nullptr;
    // The test above 0 matters when ids are unset: an entity and an own city both with role id 0
    // would otherwise count as a match.
    return own && net && net->roleId > 0 && net->roleId == own->roleId;
}

void MyCityBuildManager::AddToActiveList(std::int64_t id, BaseCityBuildManager* manager) {
    // One manager per role id, a later one replacing the earlier. The pointer is borrowed, so a
    // manager has to leave the list when its city hides.
    m_dictActiveManager[id] = manager;
}

void MyCityBuildManager::RemoveFromActiveList(std::int64_t id) {
    m_dictActiveManager.erase(id);
}

void MyCityBuildManager::CamaraZoomTypeChange(std::int32_t type) {
    RW_PATCH(MyCityBuildManager, CamaraZoomTypeChange, type);
    // A manager may leave the list while it hears the change.
    std::vector<BaseCityBuildManager*> managers;
    for (const auto& [id, manager] : m_dictActiveManager)
        managers.push_back(manager);
    for (BaseCityBuildManager* manager : managers)
        if (manager) manager->ChangeCamaraZoomType(type);
}

// --- holders -------------------------------------------------------------------------------------

MyCityBuildManager& CityBuildManager::Instance() {
    return *Shared();
}

std::shared_ptr<MyCityBuildManager> CityBuildManager::Shared() {
    auto& own = CityStatics().own;
    // Made on first use and without a city; CityBuildManagerFactory::Create supplies the city
    // through SetMaincity.
    if (!own) own = std::make_shared<MyCityBuildManager>(nullptr);
    return own;
}

bool CityBuildManager::Exists() {
    return CityStatics().own != nullptr;
}

void CityBuildManager::Destroy() {
    auto& own = CityStatics().own;
    // Others may still hold a share after the reset below; the mark makes such a manager ignore
    // further UpdateCity records.
    if (own) own->MarkDestroyed();
    own.reset();
}

// The own city gets the one shared manager, pointed at the given city, while every other city gets
// a new manager of its own. Null comes back while the scripts' manager is missing, since ownership
// cannot be decided without it.
std::shared_ptr<ICityBuildManager> CityBuildManagerFactory::Create(MainCity& city) {
    ICityMgr* mgr = LuaCityMgr();
    if (!mgr) return nullptr;
    const MainCityData* data = city.Data();
    if (mgr->CheckisMyCity(data ? data->roleId : 0)) {
        std::shared_ptr<MyCityBuildManager> own = CityBuildManager::Shared();
        own->SetMaincity(&city);
        return own;
    }
    return std::make_shared<BaseCityBuildManager>(&city);
}

bool CityBuildManagerFactory::CheckisMyCity(std::int64_t roleId) {
    ICityMgr* mgr = LuaCityMgr();
    // Without the scripts' manager no city counts as the own one.
    return mgr && mgr->CheckisMyCity(roleId);
}

bool CityBuildManagerFactory::CheckisMyCityByElement(const WorldMapSystem::SceneEntityBase* element) {
    // An element whose data is not a NetElementDataBase carries no role id and counts as not the
    // player's.
    const auto* net = element ? dynamic_cast<const NetElementDataBase*>(element->Data()) : nullptr;
    return net && CheckisMyCity(net->roleId);
}

bool CityBuildManagerFactory::HasFreeWorker() {
    ICityMgr* mgr = LuaCityMgr();
    return mgr && mgr->HasFreeWorker();
}

lua::LuaRef CityBuildManagerFactory::GetCanUpgradeIDList() {
    ICityMgr* mgr = LuaCityMgr();
    return mgr ? mgr->GetCanUpgradeIDList() : lua::LuaRef();
}

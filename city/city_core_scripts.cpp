// The script surface of the inner city: the buildings, the wall, the triggers, the placement
// controller and the build managers, names as the scripts use them.
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "util/p.h"

#include "city/city_build_manager.h"
#include "city/city_triggers.h"
#include "city/city_wall.h"
#include "city/inner_city_controller.h"
#include "city/internal_city.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/elements/world_map_resize_element.h"

namespace {

// Runs a script's completion handler with no arguments and keeps a failure inside it. A
// std::exception thrown by the call is logged and goes no further, so the C++ code that fires the
// callback carries on as if the handler had returned normally.
void CityScriptCall(const lua::LuaRef& fn) {
    try {
        fn.Call();
    } catch (const std::exception& e) {
        // The prefix names the script property the handler was assigned to, because the error text
        // alone need not say which callback failed.
        P::LogError(std::string("CityTimeDownCtrl.OnCompleted: ") + e.what());
    }
}

}  // namespace

// Declared ahead because CityWall::BindScript calls it above its definition.
void CityTimeDownCtrlScripts(ScriptBinder& b);

// Properties given a second lambda can be written by scripts, and the write goes through the
// class's setter; those with one lambda are read-only. index and buildingId read 0 while the
// building has no data record, so a script can ask for them at any time without a null check.
void InternalCity::BindScript(ScriptBinder& b) {
    using C = InternalCity;
    b.Class<C>()
        .Base<WorldMapSystem::SceneEntityBase>()
        .Field("isBuildCityTempState", &C::isBuildCityTempState)
        .Property(
            "InternalGridPos", [](C& c) { return c.InternalGridPos(); },
            [](C& c, engine::Vector2Int v) { c.SetInternalGridPos(v); })
        .Property(
            "RelatedPos", [](C& c) { return c.RelatedPos(); },
            [](C& c, engine::Vector3 v) { c.SetRelatedPos(v); })
        .Method("SetCityArea", &C::SetCityArea)
        .Method("Scale", &C::Scale)
        .Method("SetStartPosition", &C::SetStartPosition)
        .Method("OnGridChanged", &C::OnGridChanged)
        .Method("OpenInnerWindow", [](C& c) { c.OpenInnerWindow(); })
        .Method("ChangeSkin", &C::ChangeSkin)
        .Method("GetDiagonal", &C::GetDiagonal)
        .Property("leftPosition", [](C& c) { return c.leftPosition(); })
        .Property("rightPosition", [](C& c) { return c.rightPosition(); })
        .Property("topPosition", [](C& c) { return c.topPosition(); })
        .Property("bottomPosition", [](C& c) { return c.bottomPosition(); })
        .Property("index", [](C& c) { return c.Data() ? c.Data()->index() : 0; })
        .Property("buildingId", [](C& c) { return c.Data() ? c.Data()->BuildingId() : 0; });
}

// Also registers the countdown class, which has no BindScript member in use here: dropping the
// first call would take CityTimeDownCtrl away from the scripts.
void CityWall::BindScript(ScriptBinder& b) {
    CityTimeDownCtrlScripts(b);
    using C = CityWall;
    // triggerCtrl is exchanged as a plain pointer: assigning it from a script stores the address
    // and passes on no ownership.
    b.Class<C>()
        .Base<WorldMapSystem::SceneEntityBase>()
        .Method("Init", &C::Init)
        .Method("OnEntityLoaded", &C::OnEntityLoaded)
        .Method("DayNightChange", &C::DayNightChange)
        .Method("SeasonChange", &C::SeasonChange)
        .Method("OnHide", &C::OnHide)
        .Method("OnShow", &C::OnShow)
        .Method("SceneRecycle", &C::SceneRecycle)
        .Method("CameraZoomTypeChange", &C::CameraZoomTypeChange)
        .Method("ChangeSkin", &C::ChangeSkin)
        .Method("OnTouchClick", [](C& c) { c.OnTouchClick(); })
        .Property(
            "triggerCtrl", [](C& c) { return c.triggerCtrl; },
            [](C& c, TriggerCtrl* t) { c.triggerCtrl = t; });
}

// OnCompleted is asymmetric: scripts assign a function but read back a number, 1 when a handler is
// set and 0 when none is. The assigned function itself cannot be fetched again.
void CityTimeDownCtrlScripts(ScriptBinder& b) {
    using C = CityTimeDownCtrl;
    b.Class<C>()
        .Method("CreateTimeDown", &C::CreateTimeDown)
        .Method("SetData", &C::SetData)
        .Method("SetEndTime", &C::SetEndTime)
        .Method("SetFollowTarget", &C::SetFollowTarget)
        .Method("SetObjActive", &C::SetObjActive)
        .Method("Release", &C::Release)
        .Property(
            "OnCompleted", [](C& c) { return c.OnCompleted() ? 1 : 0; },
            [](C& c, lua::LuaRef fn) {
                // The lambda copies fn, so the script function stays referenced for as long as the
                // stored callback lives. Anything that is not a function, nil included, clears the
                // handler. The explicit std::function gives both arms of the conditional a common
                // type, which a bare lambda and nullptr lack.
                c.SetOnCompleted(fn.IsFunction() ? std::function<void()>([fn] { CityScriptCall(fn); })
                                                 : nullptr);
            });
}

void CityTriger::BindScript(ScriptBinder& b) {
    using C = CityTriger;
    b.Class<C>()
        .Method("Init", &C::Init)
        .Method("Recycle", [](C& c) { c.Recycle(); })
        .Property(
            "IsActive", [](C& c) { return c.IsActive(); }, [](C& c, bool v) { c.SetIsActive(v); })
        .Property(
            "CanShow", [](C& c) { return c.CanShow(); }, [](C& c, bool v) { c.SetCanShow(v); });
}

void TriggerCtrl::BindScript(ScriptBinder& b) {
    using C = TriggerCtrl;
    // FollowObj has no setter, so scripts can look at the followed object but not replace it.
    b.Class<C>().Method("ZoomChange", &C::ZoomChange).Property("FollowObj", [](C& c) {
        return c.FollowObj();
    });
}

void ModelLOD::BindScript(ScriptBinder& b) {
    using C = ModelLOD;
    b.Class<C>().Method("SetLOD", &C::SetLOD);
    // ModelLODCtrl is registered along with ModelLOD, so this one call gives scripts both classes.
    b.Class<ModelLODCtrl>().Method("SetLOD", &ModelLODCtrl::SetLOD);
}

void InnerCityController::BindScript(ScriptBinder& b) {
    using C = InnerCityController;
    // Instance hands out the controller's address, so scripts work on the shared object and not on
    // a copy.
    b.Class<C>()
        .StaticProperty("Instance", [] { return &C::Instance(); })
        .StaticField("IsNoRecovery", &C::IsNoRecovery)
        .Property("GetIsObjValid", [](C& c) { return c.GetIsObjValid(); })
        .Property("IsTouchObj", [](C& c) { return c.IsTouchObj(); })
        .Method("SelectedCityByIndex", &C::SelectedCityByIndex)
        .Method("CancelScreenClick", &C::CancelScreenClick)
        .Method("AddInnerArea", &C::AddInnerArea)
        .Method("ReduceInnerArea", &C::ReduceInnerArea);
}

void BaseCityBuildManager::BindScript(ScriptBinder& b) {
    // Reset is virtual: called on the own-city manager it runs MyCityBuildManager's override,
    // while OnInit and OnRegisterAfter are empty in both classes.
    b.Class<BaseCityBuildManager>()
        .Method("ChangeCamaraZoomType", &BaseCityBuildManager::ChangeCamaraZoomType)
        .Method("ChangeInternalCitiesSkin", &BaseCityBuildManager::ChangeInternalCitiesSkin)
        .Method("Reset", [](BaseCityBuildManager& m) { m.Reset(); })
        .Method("OnInit", [](BaseCityBuildManager& m) { m.OnInit(); })
        .Method("OnRegisterAfter", [](BaseCityBuildManager& m) { m.OnRegisterAfter(); });
    using M = MyCityBuildManager;
    // RefreshCity has two overloads, so the cast is needed to choose one; scripts get the version
    // taking a Lua value, and the CityInfo version stays for C++ callers. CreateCity is bound
    // directly, so its false for a missing cityBuilding row reaches the script. tempInterCity
    // lends a pointer the manager still owns, null when there is no temporary building.
    b.Class<M>()
        .Base<BaseCityBuildManager>()
        .Method(
            "BuildInnerCity",
            // The cell is optional: none (or nil) asks for the first free cell.
            [](M& m, std::int32_t kind, const lua::LuaRef& at) {
                // A cell of {3, 4} is passed on as it is, while nil becomes {0, 0}, the same value
                // as the C++ default argument. An explicit {0, 0} therefore also asks for the
                // first free cell. The returned building is dropped, so the script call yields
                // nothing.
                m.BuildInnerCity(kind, at.IsNil() ? engine::Vector2Int{0, 0} : at.As<engine::Vector2Int>());
            })
        .Method("CreateCity", &M::CreateCity)
        .Method("RequestBuildInnerCity", &M::RequestBuildInnerCity)
        .Method("MoveDone", &M::MoveDone)
        .Method("RefreshCity", static_cast<void (M::*)(const lua::LuaRef&)>(&M::RefreshCity))
        .Method("OnRequestBuildInnerCity", &M::OnRequestBuildInnerCity)
        .Method("OnBuildCitySuccess", &M::OnBuildCitySuccess)
        .Method("OnTempRecycle", &M::OnTempRecycle)
        .Method("ReceiveCityResources", &M::ReceiveCityResources)
        .Property("tempInterCity", [](M& m) { return m.tempInterCity(); });
    // Reading Instance creates the manager if there is none, so a read after Destroy starts a new
    // one. Scripts should read it afresh rather than keep the value across Destroy.
    b.Class<CityBuildManager>()
        .StaticProperty("Instance", [] { return &CityBuildManager::Instance(); })
        .Static("Destroy", &CityBuildManager::Destroy);
    // Only queries are offered here; Create is not bound, so managers for shown cities are made
    // from C++. CheckisMyCity takes a role id, not a map element.
    b.Class<CityBuildManagerFactory>()
        .Static("CheckisMyCity", &CityBuildManagerFactory::CheckisMyCity)
        .Static("HasFreeWorker", &CityBuildManagerFactory::HasFreeWorker)
        .Static("GetCanUpgradeIDList", &CityBuildManagerFactory::GetCanUpgradeIDList);
}

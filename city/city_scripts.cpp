// The city's script surface: each class's bound list, names as the scripts use them.
#include <memory>
#include <utility>
#include <vector>

#include "city/architecture_interaction_window.h"
#include "city/build_city_confirm_window.h"
#include "city/build_wall_controller.h"
#include "city/time_down_component.h"
#include "city/time_down_node_mgr.h"
#include "city/wall_build.h"
#include "city/wall_build_component.h"
#include "city/wall_build_drag.h"
#include "city/wall_build_pos.h"
#include "city/wall_build_vo.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "worldmap/core/map/scene_3d_touch_event.h"

namespace {

// Copies a fixed corner array into a vector of the same length and order. N is deduced from the
// argument, so the helper fits whatever corner count a getter returns, and the result owns its
// elements, so it stays valid even when the argument was a temporary.
template <std::size_t N>
std::vector<engine::Vector3> CityCorners(const std::array<engine::Vector3, N>& corners) {
    return {corners.begin(), corners.end()};
}

}  // namespace

// The quoted names are the contract with the scripts: a C++ member can be renamed freely as long
// as its string stays, while a changed string breaks each script that uses it. That includes the
// unusual capitals in SetFollowTargetOffSet.
void TimeDownComponent::BindScript(ScriptBinder& b) {
    using C = TimeDownComponent;
    // Two properties can be written but give nothing back: reading OnCompletedActive yields an
    // empty LuaRef and reading SetFollowTargetOffSet a zero vector, whatever was set before. A
    // script that needs the old value has to remember it itself.
    b.Class<C>()
        .Base<engine::Component>()
        .Field("endTime", &C::endTime)
        .Field("maxTime", &C::maxTime)
        .Property("widget", &C::widget)
        .Property(
            "OnCompletedActive", [](C&) { return lua::LuaRef{}; },
            [](C& c, lua::LuaRef fn) {
                // Anything that is no function clears the callback, so a script unsubscribes by
                // assigning nil, and the closure below never holds a value that can't be called.
                if (!fn.IsFunction()) {
                    c.SetOnCompletedActive(nullptr);
                    return;
                }
                // The closure keeps its own copy of the LuaRef, because fn ends with this setter
                // while the call comes later.
                c.SetOnCompletedActive([fn] { CityScriptTable::Call(fn); });
            })
        .Property(
            "SetFollowTargetOffSet", [](C&) { return engine::Vector3{}; },
            [](C& c, engine::Vector3 offset) { c.SetFollowTargetOffSet(offset); })
        .Method("OnSetData", &C::OnSetData)
        .Method("OnSetEndTime", &C::OnSetEndTime)
        .Method("SetFollowTarget", &C::SetFollowTarget)
        .Method("SetObjActive", &C::SetObjActive)
        .Method("OnStartTime", &C::OnStartTime)
        .Method("OnStopTime", &C::OnStopTime)
        .Method("OnRecycle", &C::OnRecycle)
        .Static("FormatTime", &C::FormatTime);
}

// Instance has no setter, so scripts can read the manager but not replace it. The indexer is
// exposed as a plain get_Item method, and the lambdas fix the key as a 32-bit integer whatever
// parameter type the C++ side declares.
void TimeDownNodeMgr::BindScript(ScriptBinder& b) {
    using C = TimeDownNodeMgr;
    b.Class<C>()
        .Base<engine::Component>()
        .StaticProperty("Instance", [] { return C::Instance(); })
        .Method("get_Item", [](C& c, std::int32_t k) { return c.Item(k); })
        .Method("DestroyPrefab", [](C& c, std::int32_t k) { c.DestroyPrefab(k); });
}

// Offers the same keyed access as TimeDownNodeMgr under its own class name, plus ParentNode, whose
// writes go through SetParentNode rather than straight into a field.
void WallBuildTimeDownNode::BindScript(ScriptBinder& b) {
    using C = WallBuildTimeDownNode;
    b.Class<C>()
        .Base<engine::Component>()
        .StaticProperty("Instance", [] { return C::Instance(); })
        .Property("ParentNode", &C::ParentNode, &C::SetParentNode)
        .Method("get_Item", [](C& c, std::int32_t k) { return c.Item(k); })
        .Method("DestroyPrefab", [](C& c, std::int32_t k) { c.DestroyPrefab(k); });
}

// Unlike the other singletons bound in this file, Instance can also be assigned from scripts,
// through SetInstance. isWorldMap is a raw field, so writing it runs no code; a script that
// changes it must call whatever should react.
void ArchitectureInteractionWindow::BindScript(ScriptBinder& b) {
    using C = ArchitectureInteractionWindow;
    b.Class<C>()
        .Base<UIWidget>()
        .Base<engine::Component>()
        .StaticProperty(
            "Instance", [] { return C::Instance(); }, [](C* popup) { C::SetInstance(popup); })
        .Field("isWorldMap", &C::isWorldMap)
        .Method("Open", &C::Open)
        .Method("Close", &C::Close)
        .Method("CallCmd", &C::CallCmd)
        .Method("ChangeSceneCamera", &C::ChangeSceneCamera)
        .Method("SetFollowTarget", &C::SetFollowTarget)
        .Method("SetOffset", &C::SetOffset)
        .Property("Position", &C::Position)
        .Property("UIPosition", [](C& c) { return CityCorners(c.UIPosition()); })
        .Property("UIPosition2", [](C& c) { return CityCorners(c.UIPosition2()); })
        .Static("WorldPointToLocalPoint", [](engine::Vector3 worldPoint, engine::RectTransform* transform,
                                             engine::Camera* mainCamera, engine::Camera* uiCamera) {
            // The C++ function delivers its answer through the last parameter, which scripts
            // receive here as an ordinary return value. Starting from zero means they get (0, 0),
            // not garbage, if the function leaves it untouched.
            engine::Vector2 local{};
            C::WorldPointToLocalPoint(worldPoint, transform, mainCamera, uiCamera, local);
            return local;
        });
}

// Each read of UIPosition or UIPosition2 builds a new list through CityCorners, so a script that
// needs several corners should read the property once and keep the result. Position and both
// corner lists are read-only; scripts move the window with SetFollowTarget and SetOffset.
void BuildCityConfirmWindow::BindScript(ScriptBinder& b) {
    using C = BuildCityConfirmWindow;
    b.Class<C>()
        .Base<UIWidget>()
        .Base<engine::Component>()
        .StaticProperty("Instance", [] { return C::Instance(); })
        .Method("Open", &C::Open)
        .Method("Close", &C::Close)
        .Method("SetFollowTarget", &C::SetFollowTarget)
        .Method("SetOffset", &C::SetOffset)
        .Method("onSetActive", &C::onSetActive)
        .Property("Position", &C::Position)
        .Property("UIPosition", [](C& c) { return CityCorners(c.UIPosition()); })
        .Property("UIPosition2", [](C& c) { return CityCorners(c.UIPosition2()); });
}

// A plain data object with no component base, made through Create and handed back with Recycle. id
// and hp are raw fields, so writing them runs no code, while level, buildingTime and repairEndTime
// go through their setters. The remaining properties can only be read.
void WallBuildVo::BindScript(ScriptBinder& b) {
    using C = WallBuildVo;
    b.Class<C>()
        .Static("Create", &C::Create)
        .Field("id", &C::id)
        .Field("hp", &C::hp)
        .Property("level", &C::level, &C::SetLevel)
        .Property("buildingTime", &C::buildingTime, &C::SetBuildingTime)
        .Property("repairEndTime", &C::repairEndTime, &C::SetRepairEndTime)
        .Property("type", &C::type)
        .Property("site", &C::site)
        .Property("prefebName", &C::prefebName)
        .Property("IsMaxLV", &C::IsMaxLV)
        .Property("MaxTime", &C::MaxTime)
        .Property("MaxHp", &C::MaxHp)
        .Event("CallBack", &C::CallBack)
        .Method("Recycle", &C::Recycle);
}

// The record is passed as a shared_ptr, so the component and the script can hold the same
// WallBuildVo and see each other's changes. The lambda takes its own reference by value and moves
// it on, which avoids one extra count update.
void WallBuildComponent::BindScript(ScriptBinder& b) {
    using C = WallBuildComponent;
    b.Class<C>()
        .Base<engine::Component>()
        .Property("WallBuildVo", &C::GetWallBuildVo,
                  [](C& c, std::shared_ptr<WallBuildVo> vo) { c.SetWallBuildVo(std::move(vo)); })
        .Method("UpDatabuildingTime", &C::UpDatabuildingTime)
        .Method("UpDataEndTime", &C::UpDataEndTime)
        .Method("UpDataLv", &C::UpDataLv)
        .Method("UpDataHp", &C::UpDataHp)
        .Method("CancelUplv", &C::CancelUplv)
        .Method("Init", &C::Init)
        .Method("UpDataInfo", &C::UpDataInfo)
        .Method("CreateTimeDown", &C::CreateTimeDown)
        .Method("OnUpLvCompleted", &C::OnUpLvCompleted)
        .Method("showLvUp", &C::showLvUp)
        .Method("ClearTimeDown", &C::ClearTimeDown);
}

// The name is "instance" in lower case here, "Instance" on most classes above and "Ins" on
// WallBuildController. The spellings are separate entries and can't be swapped.
void WallNodeComponent::BindScript(ScriptBinder& b) {
    using C = WallNodeComponent;
    b.Class<C>()
        .Base<engine::Component>()
        .StaticProperty("instance", [] { return C::instance(); })
        .Method("OnPlayFixEff", &C::OnPlayFixEff);
}

// hasUsed is bound as a raw field beside SetUse: assigning it changes the flag alone and runs
// nothing that SetUse does.
void WallBuildPos::BindScript(ScriptBinder& b) {
    using C = WallBuildPos;
    b.Class<C>()
        .Base<engine::Component>()
        .Field("posId", &C::posId)
        .Field("hasUsed", &C::hasUsed)
        .Method("SetUse", &C::SetUse)
        .Method("GetUsedObj", &C::GetUsedObj);
}

// These methods are bound by member pointer, so their script arguments follow the C++ signatures.
// Changing the parameters of FindPos changes what scripts must pass, with no edit here to show it.
void WallBuildPosController::BindScript(ScriptBinder& b) {
    using C = WallBuildPosController;
    b.Class<C>()
        .Base<engine::Component>()
        .StaticProperty("Instance", [] { return C::Instance(); })
        .Method("InitAllPos", &C::InitAllPos)
        .Method("FindPos", &C::FindPos)
        .Method("FindV3ByPos", &C::FindV3ByPos);
}

// Vo shares ownership in the same way as WallBuildComponent's WallBuildVo property, under a
// shorter name.
void WallBuild::BindScript(ScriptBinder& b) {
    using C = WallBuild;
    b.Class<C>()
        .Base<engine::Component>()
        .Property("Vo", &C::Vo, [](C& c, std::shared_ptr<WallBuildVo> vo) { c.SetVo(std::move(vo)); })
        .Method("OnTouchClick", &C::OnTouchClick);
}

void WallBuildController::BindScript(ScriptBinder& b) {
    using C = WallBuildController;
    b.Class<C>()
        .Base<engine::Component>()
        .StaticProperty("Ins", [] { return C::Ins(); })
        .Method("UpDateWallBuildInfo",
                [](C& c, std::shared_ptr<WallBuildVo> info) { c.UpDateWallBuildInfo(std::move(info)); })
        .Method("OutWallEdite", &C::OutWallEdite);
}

// CanDrag is written through SetCanDrag. The three mouse handlers are open to scripts, which can
// therefore drive a drag themselves without real input.
void WallBuildDrag::BindScript(ScriptBinder& b) {
    using C = WallBuildDrag;
    b.Class<C>()
        .Base<engine::Component>()
        .Property("CanDrag", &C::CanDrag, &C::SetCanDrag)
        .Method("MouseDown", &C::MouseDown)
        .Method("MouseDrag", &C::MouseDrag)
        .Method("MouseUp", &C::MouseUp);
}

// Both entries are static and fetch Instance() anew on each call, so no script value is left
// pointing at the controller once City::Reset has destroyed it.
void BuildWallController::BindScript(ScriptBinder& b) {
    using C = BuildWallController;
    // The singleton goes with the scene: scripts reach it through the class, never hold it.
    b.Class<C>().Static("TouchData", [] { return C::Instance().TouchData(); }).Static("InitCtr", [] {
        C::Instance().InitCtr();
    });
}

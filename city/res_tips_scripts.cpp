// The script surface of the resource tips, names as the scripts use them.
#include <functional>
#include <memory>
#include <utility>

#include "city/building_res_tips.h"
#include "city/building_res_tips_mgr.h"
#include "city/city_script_table.h"
#include "city/items_fly_manager.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "worldmap/elements/base/game_asset.h"
#include "worldmap/elements/base/net_element_data_base.h"

namespace {

// A script handler as an action; nil is none.
std::function<void()> ResTipsAction(const lua::LuaRef& fn) {
    // Anything that is not a function becomes an empty action, which the receiver can test before
    // calling.
    if (!fn.IsFunction()) return nullptr;
    // The action holds its own copy of the script reference, so the handler can be called after
    // the binding call has returned.
    return [fn] { CityScriptTable::Call(fn); };
}

}  // namespace

// The bound names are what scripts call, so spellings such as CretaeTipsPrefab and DestoryObj have
// to stay. CheckResTips needs a wrapper because the C++ method takes an action, not a script
// function.
void BuildingResTipsMgr::BindScript(ScriptBinder& b) {
    using C = BuildingResTipsMgr;
    b.Class<C>()
        .Base<engine::Component>()
        .StaticProperty("Instance", [] { return C::Instance(); })
        .Method("CheckResTips", [](C& c, std::shared_ptr<NetElementDataBase> data, engine::Transform* follow,
                                   lua::LuaRef fn) { c.CheckResTips(data, follow, ResTipsAction(fn)); })
        .Method("UpdateBuildingShowState", &C::UpdateBuildingShowState)
        .Method("UpdateBuildingReceiveTime", &C::UpdateBuildingReceiveTime)
        .Method("GetIsTipsShow", &C::GetIsTipsShow)
        .Method("GetHasTipsIdListByType", &C::GetHasTipsIdListByType)
        .Method("Update", &C::Update)
        .Method("OnDestroy", &C::OnDestroy)
        .Method("CretaeTipsPrefab", &C::CretaeTipsPrefab)
        .Method("DestoryObj", &C::DestoryObj);
}

void BuildingResTips::BindScript(ScriptBinder& b) {
    using C = BuildingResTips;
    // IsShow, BuildingId and TipsType are plain fields, so small getter and setter lambdas stand
    // in for accessors. deltaTime works in one direction: a write reaches SetdeltaTime, while a
    // read gives 0 whatever was written before.
    b.Class<C>()
        .Property("ParentIsShow", &C::ParentIsShow, &C::SetParentIsShow)
        .Property(
            "IsShow", [](C& c) { return c.IsShow; }, [](C& c, bool v) { c.IsShow = v; })
        .Property(
            "BuildingId", [](C& c) { return c.BuildingId; }, [](C& c, std::int32_t v) { c.BuildingId = v; })
        .Property(
            "TipsType", [](C& c) { return c.TipsType; }, [](C& c, std::int32_t v) { c.TipsType = v; })
        .Method("CheckShow", &C::CheckShow)
        .Method("OnClick", &C::OnClick)
        .Method("GetCanOperation", &C::GetCanOperation)
        .Method("SetParent", &C::SetParent)
        .Method("UpdateReceiveTime", &C::UpdateReceiveTime)
        .Method("CheckBuildingRes", &C::CheckBuildingRes)
        .Property(
            "deltaTime", [](C&) { return 0.0f; }, [](C& c, float v) { c.SetdeltaTime(v); })
        .Method("OnUpdata", &C::OnUpdata)
        .Method("OnDestroy", &C::OnDestroy);
}

// Entity reaches scripts as a GameAsset through a checked cast, so an entity of another kind reads
// as null. Data is passed as a shared pointer, so a script holding it keeps the record alive.
// deltaTime again reads as 0 and only passes writes on.
void TimeOutUtils::BindScript(ScriptBinder& b) {
    using C = TimeOutUtils;
    b.Class<C>()
        .Property("HasCityRes", &C::HasCityRes, &C::SetHasCityRes)
        .Property("ShowCityRes", &C::ShowCityRes, &C::SetShowCityRes)
        .Method("CheckCityRes", &C::CheckCityRes)
        .Property(
            "deltaTime", [](C&) { return 0.0f; }, [](C& c, float v) { c.SetdeltaTime(v); })
        .Method("Call", &C::Call)
        .Method("GetCanOperation", &C::GetCanOperation)
        .Method("OnUpdata", &C::OnUpdata)
        .Property(
            "Entity", [](C& c) { return dynamic_cast<GameAsset*>(c.Entity()); },
            [](C& c, GameAsset* asset) { c.SetEntity(asset); })
        .Property(
            "Data", [](C& c) { return c.Data(); },
            [](C& c, std::shared_ptr<ElementDataBase> data) { c.SetData(std::move(data)); });
}

void ItemsFlyManager::BindScript(ScriptBinder& b) {
    using C = ItemsFlyManager;
    // Instance returns a reference here, so its address is taken for the scripts. The sprite
    // lookup is bound as the method get_Item because it needs a building id. Reset is callable
    // from scripts too and drops the idle icons of all items.
    b.Class<C>()
        .StaticProperty("Instance", [] { return &C::Instance(); })
        .Property("MaxFlyCount", &C::MaxFlyCount, &C::SetMaxFlyCount)
        .Method("ShowBuildingResFly", &C::ShowBuildingResFly)
        .Method("ShowVillageResFly", &C::ShowVillageResFly)
        .Method("Show", &C::Show)
        .Method("RecycelItem", &C::RecycelItem)
        .Method("Reset", &C::Reset)
        .Method("OnInit", &C::OnInit)
        .Method("get_Item", &C::Item);
}

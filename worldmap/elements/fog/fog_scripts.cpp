// What the scripts reach of the fog: the fog logic's instance and set-up, the vision controller's
// switches, vision lists and slot test.
#include <cstdint>
#include <optional>
#include <vector>

#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "worldmap/elements/fog/fog_vision_controller.h"
#include "worldmap/elements/fog/fow_logic.h"

namespace {

std::optional<std::int32_t> FogScriptInt(const lua::LuaRef& v) {
    if (v.Type() != LUA_TNUMBER) return std::nullopt;
    return static_cast<std::int32_t>(v.As<double>());
}

// A list of {slotId = , vision = } rows; none when the value is no such list.
std::optional<std::vector<FogVisionController::VisionData>> FogScriptVisionList(const lua::LuaRef& table) {
    if (!table.IsTable()) return std::nullopt;
    std::vector<FogVisionController::VisionData> list;
    for (const lua::LuaRef& row : table.Values()) {
        if (!row.IsTable()) return std::nullopt;
        const auto slotId = FogScriptInt(row.Get("slotId"));
        const auto vision = FogScriptInt(row.Get("vision"));
        if (!slotId || !vision) return std::nullopt;
        list.push_back({*slotId, *vision});
    }
    return list;
}

// A list of ids; none when the value is no list of numbers.
std::optional<std::vector<std::int32_t>> FogScriptIds(const lua::LuaRef& table) {
    if (!table.IsTable()) return std::nullopt;
    std::vector<std::int32_t> ids;
    for (const lua::LuaRef& v : table.Values()) {
        const auto id = FogScriptInt(v);
        if (!id) return std::nullopt;
        ids.push_back(*id);
    }
    return ids;
}

}  // namespace

void FogVisionController::BindScript(ScriptBinder& b) {
    using C = FogVisionController;
    b.Class<C>()
        .StaticProperty("Instance", []() -> C* { return &C::Instance(); })
        .StaticField("OpenAllFog", &C::OpenAllFog)
        .StaticField("OpenAllVision", &C::OpenAllVision)
        .StaticField("isCrossDisableVision", &C::isCrossDisableVision)
        .Property("IsNotNeedVision", &C::IsNotNeedVision, &C::SetIsNotNeedVision)
        .Field("isShow", &C::isShow)
        .Property("CurVisionType", [](C& c) { return c.CurVisionType; })
        .Method("InitVision", &C::InitVision)
        .Method("OnDisableAreaVision", &C::OnDisableAreaVision)
        .Method("OnChangedFogVision", &C::OnChangedFogVision)
        .Method("AddNewVisionList",
                [](C& c, lua::LuaRef ids, eFOWLayer level) {
                    const auto list = FogScriptIds(ids);
                    c.AddNewVisionList(list ? &*list : nullptr, level);
                })
        .Method("DelNewVisionList",
                [](C& c, lua::LuaRef ids, eFOWLayer level) {
                    const auto list = FogScriptIds(ids);
                    c.DelNewVisionList(list ? &*list : nullptr, level);
                })
        .Method("DelVision", &C::DelVision)
        .Method("AddVisionList",
                [](C& c, lua::LuaRef table) {
                    const auto list = FogScriptVisionList(table);
                    c.AddVisionList(list ? &*list : nullptr);
                })
        .Method("SetAllVision", &C::SetAllVision)
        .Method("ChangeFogOfWar", &C::ChangeFogOfWar)
        .Method("SetOpenAllFog", &C::SetOpenAllFog)
        .Method("SetOpenAllVision", &C::SetOpenAllVision)
        .Method("IsInVision", [](const C& c, std::int32_t slotId) { return c.IsInVision(slotId); });
    b.Enum<FogVisionType>({{"Normal", FogVisionType::Normal}, {"RoyalBoss", FogVisionType::RoyalBoss}});
}

namespace FogOfWar {

void FOWLogic::BindScript(ScriptBinder& b) {
    b.Class<FOWLogic>()
        .Base<engine::Component>()
        .StaticProperty("instance", [] { return FOWLogic::instance(); })
        .Method("Init", &FOWLogic::Init);
}

}  // namespace FogOfWar

// What the scripts reach of the fog: the fog logic's instance, set-up and renders, the vision
// controller's switches, vision lists and tests, the layers, and the cloud's dissolve.
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/vector3.h"
#include "script/lua/lua_exception.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/elements/base/element_numbers.h"
#include "worldmap/elements/fog/fog_vision_controller.h"
#include "worldmap/elements/fog/fow_logic.h"
#include "worldmap/elements/fog/fow_render.h"

namespace {

// A whole number that fits an int32, as the bound int32 parameters take them; none otherwise.
std::optional<std::int32_t> FogScriptInt(const lua::LuaRef& v) {
    // The type must be a Lua number; a numeric string such as "7" is refused, not converted.
    if (v.Type() != LUA_TNUMBER) return std::nullopt;
    const double d = v.As<double>();
    // 7.0 passes and 7.5 does not, since its truncated value is 7; NaN fails as well, being
    // unequal to itself. The range test has to come before the cast, which is undefined for a
    // double outside int32.
    if (!ElementNumbers::FitsInt32(d) || std::trunc(d) != d) return std::nullopt;
    return static_cast<std::int32_t>(d);
}

// A list of rows, each a {slotId = , vision = } table or a VisionData; none when the value is no
// such list.
std::optional<std::vector<FogVisionController::VisionData>> FogScriptVisionList(const lua::LuaRef& table) {
    if (!table.IsTable()) return std::nullopt;
    std::vector<FogVisionController::VisionData> list;
    // Tables and VisionData objects may be mixed in one list. A single bad row refuses the whole
    // list, so the controller does not receive part of one.
    for (const lua::LuaRef& row : table.Values()) {
        // A userdata of another class makes As throw; that is caught and answered as no list, so
        // the script call itself does not fail here.
        if (row.Type() == LUA_TUSERDATA) {
            try {
                list.push_back(row.As<FogVisionController::VisionData>());
                continue;
            } catch (const lua::LuaException&) {
                return std::nullopt;
            }
        }
        if (!row.IsTable()) return std::nullopt;
        const auto slotId = FogScriptInt(row.Get("slotId"));
        const auto vision = FogScriptInt(row.Get("vision"));
        // Both fields are required and must be whole numbers; there is no default for a missing
        // one.
        if (!slotId || !vision) return std::nullopt;
        list.push_back({*slotId, *vision});
    }
    // An empty table arrives here and gives an empty list, which differs from none.
    return list;
}

// A list of ids; none when the value is no list of numbers.
std::optional<std::vector<std::int32_t>> FogScriptIds(const lua::LuaRef& table) {
    if (!table.IsTable()) return std::nullopt;
    std::vector<std::int32_t> ids;
    // As with the vision rows, one unfit value refuses the whole list.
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
    // Members that fit are bound directly. Lambdas stand in where the C++ side needs help:
    // Instance answers a reference, the list methods take pointers to vectors, and IsInVision has
    // three overloads sharing one script name, told apart by their arguments. CurVisionType has a
    // getter only, so scripts can read but not set it.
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
                    // A value that is no list of ids reaches the controller as null, an empty
                    // table as an empty vector. The vector lives only for this call, so the
                    // pointer must not be kept.
                    const auto list = FogScriptIds(ids);
                    c.AddNewVisionList(list ? &*list : nullptr, level);
                })
        .Method("DelNewVisionList",
                [](C& c, lua::LuaRef ids, eFOWLayer level) {
                    // Same conversion as for adding: null for an unfit value, and a pointer valid
                    // during the call only.
                    const auto list = FogScriptIds(ids);
                    c.DelNewVisionList(list ? &*list : nullptr, level);
                })
        .Method("DelVision", &C::DelVision)
        .Method("AddVisionList",
                [](C& c, lua::LuaRef table) {
                    // Rows are converted before the controller is called, so an unfit row leads to
                    // one call with null and not to a partly added list.
                    const auto list = FogScriptVisionList(table);
                    c.AddVisionList(list ? &*list : nullptr);
                })
        .Method("SetAllVision", &C::SetAllVision)
        .Method("ChangeFogOfWar", &C::ChangeFogOfWar)
        .Method("SetOpenAllFog", &C::SetOpenAllFog)
        .Method("SetOpenAllVision", &C::SetOpenAllVision)
        .Method("Reset", &C::Reset)
        .StaticField("BattleFogLayer", &C::BattleFogLayer)
        .Method("IsInVision", [](const C& c, std::int32_t slotId) { return c.IsInVision(slotId); })
        .Method("IsInVision", [](const C& c, eFOWLayer layer,
                                 engine::Vector3 worldPos) { return c.IsInVision(layer, worldPos); })
        .Method(
            "IsInVision",
            [](const C& c, const WorldMapSystem::SceneEntityBase* entity) { return c.IsInVision(entity); })
        .Method("IsDisableVision", &C::IsDisableVision);
    // Binding the constructor and fields lets scripts build these objects, which
    // FogScriptVisionList accepts as rows beside plain tables.
    b.Class<C::VisionData>()
        .Constructor<>()
        .Field("slotId", &C::VisionData::slotId)
        .Field("vision", &C::VisionData::vision);
    b.Enum<FogVisionType>({{"Normal", FogVisionType::Normal}, {"RoyalBoss", FogVisionType::RoyalBoss}});
    // The layer arguments of the methods above are of this type, so scripts name a layer by these
    // entries.
    b.Enum<eFOWLayer>({{"None", eFOWLayer::None}, {"Vision", eFOWLayer::Vision}, {"Fog", eFOWLayer::Fog}});
}

// The cloud's dissolve, started by the scripts on a cloud tile.
void GridYunRemoveAnim::BindScript(ScriptBinder& b) {
    // Scripts may set myValue2 as well as read it, since it is bound as a plain field.
    b.Class<GridYunRemoveAnim>()
        .Base<engine::Component>()
        .Field("myValue2", &GridYunRemoveAnim::myValue2)
        .Method("StartAnim", &GridYunRemoveAnim::StartAnim);
}

namespace FogOfWar {

void FOWLogic::BindScript(ScriptBinder& b) {
    // The instance is a property that asks again on each read, so scripts see the current one. It
    // can be null, the case HasFogLogic tests for, and a script has to check before calling the
    // methods.
    b.Class<FOWLogic>()
        .Base<engine::Component>()
        .StaticProperty("instance", [] { return FOWLogic::instance(); })
        .Method("Init", &FOWLogic::Init)
        .Method("RemoveRevealer", &FOWLogic::RemoveRevealer)
        .Method("SetRendersActive", &FOWLogic::SetRendersActive)
        .Method("OnChangedActive", &FOWLogic::OnChangedActive);
}

}  // namespace FogOfWar

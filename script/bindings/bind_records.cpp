// What the scripts reach of a few record classes beyond their columns: the parsed model resource
// ids of a cityBuilding row and the parse-once technology accessors, called as operations of the
// tech and techUpgrade rows. The columns themselves come from the record classes' descriptions
// (bind_config.cpp), which add these after a class's columns when they bind it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/generated/records/cityBuilding.h"
#include "config/generated/records/tech.h"
#include "config/generated/records/techUpgrade.h"
#include "config/records/world/tech_extend.h"
#include "platform/math/vector2_int.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/script_binder.h"
#include "util/pair.h"

namespace ScriptBindings {
namespace {

// Whether the class has the operation already: its extras are added once.
bool RecordHasOperation(const lua::ClassInfo& cls, std::string_view op) {
    for (const auto& fn : cls.functions)
        if (fn->name.size() == cls.name.size() + 1 + op.size() && fn->name.ends_with(op) &&
            fn->name[cls.name.size()] == '.')
            return true;
    return false;
}

}  // namespace

void BindRecordExtras(ScriptBinder& b) {
    b.Class<engine::Vector2Int>()
        .Constructor<>()
        .Field("x", &engine::Vector2Int::x)
        .Field("y", &engine::Vector2Int::y);
    b.Class<Pair>().Constructor<>().Field("Key", &Pair::Key).Field("Value", &Pair::Value);
    // The record classes' own extras wait for their binding; their values cross from the start.
    lua::RegisterType<cityBuilding>();
    lua::RegisterType<cityBuilding*>();
    lua::RegisterType<tech>();
    lua::RegisterType<tech*>();
    lua::RegisterType<techUpgrade>();
    lua::RegisterType<techUpgrade*>();
}

void BindRecordExtrasOf(ScriptBinder& b, const std::type_info& row) {
    lua_State* L = b.L();
    if (row == typeid(cityBuilding)) {
        if (RecordHasOperation(lua::ClassOf<cityBuilding>(L), "SetResId")) return;
        // The row's list itself (0-based), shared with the scripts, nil while absent.
        b.Class<cityBuilding>()
            .Property("ResIdArray", [](cityBuilding& row) { return row.ResIdArray(); })
            .Property("_resIdArray", [](cityBuilding& row) { return row._resIdArray.list; })
            .Method("SetResId", &cityBuilding::SetResId);
    } else if (row == typeid(tech)) {
        if (RecordHasOperation(lua::ClassOf<tech>(L), "GetPos")) return;
        // The companions' lists are theirs for the life of the process: the scripts see them too.
        b.Class<tech>()
            .Method("GetPos", [](const tech& row) { return tech_extend::GetPos(row); })
            .Method("GetConnectArr", [](const tech& row) { return &tech_extend::GetConnectArr(row); });
    } else if (row == typeid(techUpgrade)) {
        if (RecordHasOperation(lua::ClassOf<techUpgrade>(L), "GetHeroModelUp")) return;
        b.Class<techUpgrade>()
            .Method("GetHeroModelUp",
                    [](const techUpgrade& row) { return techUpgrade_extend::GetHeroModelUp(row); })
            .Method("GetHeroSkillUp",
                    [](const techUpgrade& row) { return techUpgrade_extend::GetHeroSkillUp(row); })
            .Method("GeCostPair", [](const techUpgrade& row) { return &techUpgrade_extend::GeCostPair(row); })
            .Method("GetDscr", [](const techUpgrade& row) { return &techUpgrade_extend::GetDscr(row); })
            .Method("GetBuildinglimitPair",
                    [](const techUpgrade& row) { return &techUpgrade_extend::GetBuildinglimitPair(row); })
            .Method("GetPreconditionPair",
                    [](const techUpgrade& row) { return &techUpgrade_extend::GetPreconditionPair(row); });
    }
}

}  // namespace ScriptBindings

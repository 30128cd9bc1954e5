// What the scripts reach of a few record classes beyond their columns: the parsed model resource
// ids of a cityBuilding row and the parse-once technology accessors, called as operations of the
// tech and techUpgrade rows. The columns themselves come from the record classes' descriptions
// (bind_config.cpp).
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

void BindRecordExtras(ScriptBinder& b) {
    b.Class<engine::Vector2Int>()
        .Constructor<>()
        .Field("x", &engine::Vector2Int::x)
        .Field("y", &engine::Vector2Int::y);
    b.Class<Pair>().Constructor<>().Field("Key", &Pair::Key).Field("Value", &Pair::Value);

    // The row's list itself (0-based), shared with the scripts, nil while absent.
    b.Class<cityBuilding>()
        .Property("ResIdArray", [](cityBuilding& row) { return row.ResIdArray(); })
        .Property("_resIdArray", [](cityBuilding& row) { return row._resIdArray.list; })
        .Method("SetResId", &cityBuilding::SetResId);

    // The companions' lists are theirs for the life of the process: the scripts see them too.
    b.Class<tech>()
        .Method("GetPos", [](const tech& row) { return tech_extend::GetPos(row); })
        .Method("GetConnectArr", [](const tech& row) { return &tech_extend::GetConnectArr(row); });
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

}  // namespace ScriptBindings

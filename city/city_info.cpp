/*
 * Reads building records out of script tables and binds both record types for the scripts.
 * CityInfos::FromScript walks the list and passes each entry to CityInfo::FromScript, which fills
 * a default record field by field. A record that cannot be read is left out, so it does not cost
 * the city its other buildings.
 */
#include "city/city_info.h"

#include <exception>
#include <utility>

#include "script/lua/lua_stack.h"
#include "script/lua/script_binder.h"
#include "util/p.h"

namespace {

// t[name] into the member when present; a value of the wrong kind throws.
template <class T>
void CityInfoField(const lua::LuaRef& table, const char* name, T& member) {
    lua::LuaRef v = table.Get(name);
    // Nil leaves the member alone, so a table without queueNum keeps the default of 6.
    if (!v.IsNil()) member = v.As<T>();
}

}  // namespace

std::optional<CityInfo> CityInfo::FromScript(const lua::LuaRef& table) {
    if (!table.IsTable()) return std::nullopt;
    // One field of the wrong kind rejects the whole record: the half-filled info is dropped, not
    // returned.
    try {
        CityInfo info;
        CityInfoField(table, "buildingId", info.buildingId);
        CityInfoField(table, "level", info.level);
        CityInfoField(table, "buildingTime", info.buildingTime);
        CityInfoField(table, "receiveTime", info.receiveTime);
        CityInfoField(table, "resourceNum", info.resourceNum);
        CityInfoField(table, "queueNum", info.queueNum);
        CityInfoField(table, "index", info.index);
        CityInfoField(table, "replaceModeDelay", info.replaceModeDelay);
        // A pos that is not a table is ignored without an error. Inside it x and y are read
        // separately, so a table with only x = 4 leaves y at its default.
        if (lua::LuaRef pos = table.Get("pos"); pos.IsTable()) {
            CityInfoField(pos, "x", info.pos.x);
            CityInfoField(pos, "y", info.pos.y);
        }
        return info;
    } catch (const std::exception& e) {
        P::LogError(std::string("CityInfo: ") + e.what());
        return std::nullopt;
    }
}

std::optional<CityInfos> CityInfos::FromScript(const lua::LuaRef& table) {
    if (!table.IsTable()) return std::nullopt;
    CityInfos infos;
    lua::LuaRef list = table.Get("buildList");
    for (const lua::LuaRef& entry : list.Values()) {
        std::optional<CityInfo> info = CityInfo::FromScript(entry);
        // The key is the record's own index, not its place in the list. Entries with indexes 3, 5
        // and 3 leave two records, and the one under 3 is the last visited.
        if (info) infos.buildList[info->index] = *info;
    }
    return infos;
}

void CityInfo::BindScript(ScriptBinder& b) {
    using C = CityInfo;
    b.Class<C>()
        .Constructor<>()
        .Field("buildingId", &C::buildingId)
        .Field("level", &C::level)
        .Field("buildingTime", &C::buildingTime)
        .Field("receiveTime", &C::receiveTime)
        .Field("resourceNum", &C::resourceNum)
        .Field("queueNum", &C::queueNum)
        .Field("index", &C::index)
        .Field("replaceModeDelay", &C::replaceModeDelay)
        .Property(
            "pos", [](C& c) { return c.pos; }, [](C& c, Pos p) { c.pos = p; });
}

void CityInfos::BindScript(ScriptBinder& b) {
    b.Class<CityInfos>().Constructor<>();
}

#pragma once
// The building records of a city as the scripts keep them: CityInfo (one building of a city, keyed
// by its index) and CityInfos (a city's list). The scripts hand them over as script tables keyed
// by the field names below; FromScript reads such a table.

#include <cstdint>
#include <map>
#include <optional>

#include "script/lua/lua_ref.h"
#include "util/pair.h"

class ScriptBinder;

class CityInfo {
public:
    static constexpr std::int32_t kDefaultQueueNum = 6;

    std::int32_t buildingId = 0;  // kind (9001 the city hall, 9007 the wall); with level the
                                  // key into cityBuilding
    std::int32_t level = 0;
    std::int64_t buildingTime = 0;             // carried for the scripts
    std::int64_t receiveTime = 0;              // carried for the scripts
    std::int32_t resourceNum = 0;              // carried for the scripts
    std::int32_t queueNum = kDefaultQueueNum;  // carried for the scripts
    Pos pos;                                   // logic cell: x the column, y the row
    std::int32_t index = 0;                    // unique within a city; 0 for a building not built yet
    float replaceModeDelay = 0.0f;             // seconds before a changed model is swapped in

    // A script table keyed by field name (missing fields keep their defaults; pos is a table with
    // x and y); none when the value is not a table or a field has the wrong kind.
    static std::optional<CityInfo> FromScript(const lua::LuaRef& table);
    static void BindScript(ScriptBinder& b);
};

class CityInfos {
public:
    // Ascending building index.
    std::map<std::int32_t, CityInfo> buildList;

    // A script table with a buildList field (a list or a table of CityInfo tables), or a bound
    // CityInfos; entries are keyed by their own index. None when it is neither.
    static std::optional<CityInfos> FromScript(const lua::LuaRef& table);
    static void BindScript(ScriptBinder& b);
};

#pragma once
// The map-battle records read from script tables, or JSON objects, keyed by their field names
// (map_battle_records.h).
// A missing field keeps its default; a field of the wrong kind makes the whole table refused
// (false), and the caller drops the message.

#include <nlohmann/json_fwd.hpp>

#include "worldmap/battle/map_battle_records.h"

struct LegionPlayerVO;

namespace lua {
class LuaRef;
}

namespace MapBattleTables {

bool Read(const lua::LuaRef& t, FightingStartResponse& out);
bool Read(const lua::LuaRef& t, FightRoomInfoResponse& out);
bool Read(const lua::LuaRef& t, StateSync& out);
bool Read(const lua::LuaRef& t, SyncFrameIndex& out);
bool Read(const lua::LuaRef& t, FightingEndResponse& out);
bool Read(const lua::LuaRef& t, CheckFightRoomResponse& out);
bool Read(const lua::LuaRef& t, LegionPlayerVO& out);

bool ReadJson(const nlohmann::json& j, FightingStartResponse& out);
bool ReadJson(const nlohmann::json& j, FightRoomInfoResponse& out);
bool ReadJson(const nlohmann::json& j, StateSync& out);
bool ReadJson(const nlohmann::json& j, SyncFrameIndex& out);
bool ReadJson(const nlohmann::json& j, FightingEndResponse& out);
bool ReadJson(const nlohmann::json& j, CheckFightRoomResponse& out);
bool ReadJson(const nlohmann::json& j, LegionPlayerVO& out);

}  // namespace MapBattleTables

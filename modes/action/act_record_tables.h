#pragma once
// The action records read from script tables keyed by their field names (act_records.h). A
// missing field keeps its default; a field of the wrong kind refuses the whole table (false), and
// the caller drops the record.

#include <memory>

#include "modes/action/act_records.h"

namespace lua {
class LuaRef;
}

namespace ActRecordTables {

bool Read(const lua::LuaRef& t, AddArpgObjectResponse& out);
bool Read(const lua::LuaRef& t, AddArpgTrapResponse& out);
bool Read(const lua::LuaRef& t, ArpgAttackResponse& out);
bool Read(const lua::LuaRef& t, ArgpMoveResponse& out);
bool Read(const lua::LuaRef& t, BuffResponse& out);
bool Read(const lua::LuaRef& t, SpeedChangeResponse& out);

}  // namespace ActRecordTables

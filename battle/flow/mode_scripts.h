#pragma once
// The script tables the mode entries read ("PVPMgr", "BabelMgr", "AttackTownMgr", "GridCityMgr",
// "Player", ...): looked up by name in the script environment on each use, a missing number read
// as 0, a missing boolean as false, a missing table or text as none; tables visited in their own
// order. A value of the wrong kind reads as missing. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/units/global_data.h"
#include "battle/units/skill_level.h"
#include "script/lua/lua_ref.h"

namespace ModeScripts {

// The global table (nil without a live environment or such a table).
lua::LuaRef Table(std::string_view name);
// table[key] (nil when table is no table); an integer key for a list position or round.
lua::LuaRef Field(const lua::LuaRef& table, std::string_view key);
lua::LuaRef Field(const lua::LuaRef& table, std::int64_t key);
// The values in the table's iteration order (none for a non-table).
std::vector<lua::LuaRef> Values(const lua::LuaRef& table);
std::int32_t Int(const lua::LuaRef& table, std::string_view key);
bool Bool(const lua::LuaRef& table, std::string_view key);
std::string Text(const lua::LuaRef& table, std::string_view key);
// An integer value (0 for anything else).
std::int32_t AsInt(const lua::LuaRef& value);

// One script hero entry: "id", "lv", "seat", "degree", "qualityLv", "starLv", "breachLev" and,
// where the mode has them, "status", "anger", "isNewSolt", "strAddSkill" (skill levels as
// {id, level} or {"id"=, "level"=}) and "attrs" (AttrEnum names to numbers; other keys skipped).
struct HeroEntry {
    std::int32_t id = 0;
    std::int32_t lv = 0;
    std::int32_t seat = 0;
    std::int32_t degree = 0;
    std::int32_t qualityLv = 0;
    std::int32_t starLv = 0;
    std::int32_t breachLev = 0;
    std::int32_t status = 0;
    std::int32_t anger = 0;
    bool isNewSolt = false;
    std::vector<SkillLevel> strAddSkill;
    GlobalData::AttrTable attrs;
};
HeroEntry ReadHeroEntry(const lua::LuaRef& entry);
// The table entries of a team, in its order (entries that are no table skipped).
std::vector<HeroEntry> HeroEntries(const lua::LuaRef& team);
// An "attrs" key that names an AttrEnum member.
std::optional<AttrEnum> AttrByName(std::string_view name);

}  // namespace ModeScripts

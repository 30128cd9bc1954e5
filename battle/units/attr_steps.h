#pragma once
// The rules a unit's attribute build shares between heroes and enemies: the combination of values
// (reductions, tenacity, chances), the reading of script attribute tables and their key mapping,
// the JSON texts the script managers take, the slot grid and the key of the assembly cache. Main
// thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/generated/table_enums.h"
#include "script/lua/lua_ref.h"

class FakeCharacter;

namespace AttrSteps {

// How the pairs of a script table combine with a unit's values.
enum class TableRule {
    // harmReduceProp and actSkillharmReduceProp: reduction rule; tenacity: tenacity rule; others add.
    ReductionsAndTenacity,
    // harmReduceProp: reduction rule; every other key (tenacity too) adds.
    ReductionOnly,
    // tenacity: tenacity rule; harmReduceProp: reduction rule; others add.
    GodLayers,
    // Every key adds; an absent key is first put with 0.
    AddCreating,
};

// A skill column and row of a formation slot on a grid `width` slots wide: slot 1 is column 1
// of row 1, slot `width` the last column of row 1.
struct SlotCell {
    std::int32_t column = 0;
    std::int32_t row = 0;
};
SlotCell SlotToCell(std::int32_t slot, std::int32_t width);

// The numeric (key, value) pairs of a script table, by key (a table's own order is not stable).
std::vector<std::pair<std::int64_t, double>> TablePairs(const lua::LuaRef& table);
// The script attribute id mapped by "AttrMgr"."getAttrTypeByLuaKey_cs": none for a nil answer,
// AttrEnum::None for a cskey of 0.
std::optional<AttrEnum> MapScriptKey(std::int64_t scriptKey);
// Combines the pairs of a script table into the unit's live values; `mapKeys` false takes the keys
// as AttrEnum values already. Keys 0 and (but for AddCreating) keys the unit lacks are skipped.
void ApplyTable(FakeCharacter& unit, const lua::LuaRef& table, TableRule rule, bool mapKeys = true);

// {"heroId":<id>,"isEnemy":<flag>}
std::string HeroJson(std::int32_t heroId, bool isEnemy);
// {"heroId":..,"heroLv":..,"heroStar":..,"breachLev":..,"isEnemy":..}
std::string SeasonJson(std::int32_t heroId, std::int32_t heroLv, std::int32_t heroStar,
                       std::int32_t breachLev, bool isEnemy);

// The assembly cache key: model id and level joined by "_" first, then every other input the
// steps read (star, quality, degree, breakthrough, worn skin, side), so units that differ in any
// of them never share a result.
std::string CacheKey(FakeCharacter& unit, std::int32_t modelId, bool enemySide);

// The unit's value of the attribute, 0 when it does not hold it.
float Value(FakeCharacter& unit, AttrEnum key);
// The value of the attribute in the unit's copy of its values (the base of percentage bonuses).
float Base(FakeCharacter& unit, AttrEnum key);
// Writes dictAttrsInitData anew from the live values.
void CopyToInit(FakeCharacter& unit);
// Puts the five-element attack, defence and shield values, the attack shield and the blood rise
// at 0.
void ZeroFiveElements(FakeCharacter& unit);
// The reduction rule (old x (1 + v)) and tenacity rule (old x (1 - v)) on a held key.
void Reduce(FakeCharacter& unit, AttrEnum key, float v);
void Toughen(FakeCharacter& unit, AttrEnum key, float v);
void Add(FakeCharacter& unit, AttrEnum key, float v);

}  // namespace AttrSteps

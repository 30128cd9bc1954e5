/*
 * Holds the shared tools for the assembly steps: reading Lua tables, combining their values with a
 * unit's live attributes, and building the JSON arguments and cache keys. ApplyTable is the main
 * path: TablePairs gives sorted pairs, MapScriptKey translates the keys if asked, and Reduce,
 * Toughen or Add writes each value to dictAttrsData. CopyToInit takes the snapshot that Base
 * reads, so it must run before steps that need percentages of the initial values.
 */
#include "battle/units/attr_steps.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "battle/units/fake_character.h"
#include "battle/units/global_data.h"
#include "config/data_manager_links.h"
#include "script/lua/lua_stack.h"
#include "script/script_call.h"

namespace AttrSteps {

// Both results count from 1 for slots from 1 up. With width 3, slot 3 has remainder 0 and gives
// {3, 1}, while slot 4 gives {1, 2}. A width below 1 becomes 1, which avoids dividing by zero.
SlotCell SlotToCell(std::int32_t slot, std::int32_t width) {
    if (width < 1) width = 1;
    const std::int32_t rest = slot % width;
    return {rest == 0 ? width : rest, slot / width + (rest != 0 ? 1 : 0)};
}

std::vector<std::pair<std::int64_t, double>> TablePairs(const lua::LuaRef& table) {
    std::vector<std::pair<std::int64_t, double>> pairs;
    if (!table.IsTable()) return pairs;
    lua_State* L = table.State();
    const int top = lua_gettop(L);
    table.Push(L);
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        int isKey = 0, isValue = 0;
        // Reading the key as an integer does not change it on the stack, which lua_next needs to
        // find the next entry.
        const lua_Integer key = lua_tointegerx(L, -2, &isKey);
        const lua_Number value = lua_tonumberx(L, -1, &isValue);
        if (isKey && isValue) pairs.emplace_back(key, value);
        lua_pop(L, 1);
    }
    lua_settop(L, top);
    // Lua's walk order is not fixed; sorting makes callers apply the values in the same order
    // every time.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// Gives no value when the script returns no table, and None when the table has no cskey.
// ApplyTable skips both.
std::optional<AttrEnum> MapScriptKey(std::int64_t scriptKey) {
    const auto mapped = ScriptCall::Call<lua::LuaRef>("AttrMgr", "getAttrTypeByLuaKey_cs", scriptKey);
    if (!mapped.IsTable()) return std::nullopt;
    const lua::LuaRef cskey = mapped.Get("cskey");
    if (cskey.IsNil()) return AttrEnum::None;
    return static_cast<AttrEnum>(cskey.As<std::int32_t>());
}

void ApplyTable(FakeCharacter& unit, const lua::LuaRef& table, TableRule rule, bool mapKeys) {
    for (const auto& [scriptKey, raw] : TablePairs(table)) {
        AttrEnum key = static_cast<AttrEnum>(scriptKey);
        if (mapKeys) {
            const auto mapped = MapScriptKey(scriptKey);
            if (!mapped) continue;
            key = *mapped;
        }
        if (key == AttrEnum::None) continue;
        const float v = static_cast<float>(raw);
        auto& live = unit.dictAttrsData;
        // An attribute the unit does not already have is ignored, except under AddCreating, which
        // starts it at 0.
        if (!live.ContainsKey(key)) {
            if (rule != TableRule::AddCreating) continue;
            live.Set(key, 0.0f);
        }
        // The rule decides which keys leave the plain sum. harmReduceProp uses the ratio formula
        // under every rule but AddCreating; actSkillharmReduceProp does so only under
        // ReductionsAndTenacity. Tenacity has its own formula under ReductionsAndTenacity and
        // GodLayers, and is simply added under the others.
        const bool reduction = key == AttrEnum::harmReduceProp || (rule == TableRule::ReductionsAndTenacity &&
                                                                   key == AttrEnum::actSkillharmReduceProp);
        const bool tenacity = key == AttrEnum::tenacity &&
                              (rule == TableRule::ReductionsAndTenacity || rule == TableRule::GodLayers);
        if (rule != TableRule::AddCreating && reduction)
            Reduce(unit, key, v);
        else if (tenacity)
            Toughen(unit, key, v);
        else
            Add(unit, key, v);
    }
}

std::string HeroJson(std::int32_t heroId, bool isEnemy) {
    // Doubled braces print as single ones and the flag prints as a word, giving for example
    // {"heroId":7,"isEnemy":true}.
    return fmt::format(R"({{"heroId":{},"isEnemy":{}}})", heroId, isEnemy);
}

std::string SeasonJson(std::int32_t heroId, std::int32_t heroLv, std::int32_t heroStar,
                       std::int32_t breachLev, bool isEnemy) {
    return fmt::format(R"({{"heroId":{},"heroLv":{},"heroStar":{},"breachLev":{},"isEnemy":{}}})", heroId,
                       heroLv, heroStar, breachLev, isEnemy);
}

// Two units share cached results only if all these parts match, so a new input to a cached step
// belongs in the key too. A hero could give 12_30_star4_q3_d1_b2_skin0_hero; skin is 0 when there
// is no skin collection.
std::string CacheKey(FakeCharacter& unit, std::int32_t modelId, bool enemySide) {
    const std::int32_t skin = unit.heroskins ? unit.heroskins->GetWearID() : 0;
    return fmt::format("{}_{}_star{}_q{}_d{}_b{}_skin{}_{}", modelId, unit.level, unit.starLv, unit.qualityLv,
                       unit.degree, unit._breachLev, skin, enemySide ? "enemy" : "hero");
}

float Value(FakeCharacter& unit, AttrEnum key) {
    float v = 0.0f;
    return unit.dictAttrsData.TryGetValue(key, v) ? v : 0.0f;
}

// Reads the snapshot, not the live value. A missing snapshot or key counts as 0, so percentage
// steps then add nothing.
float Base(FakeCharacter& unit, AttrEnum key) {
    if (!unit.dictAttrsInitData) return 0.0f;
    const auto it = unit.dictAttrsInitData->find(key);
    return it == unit.dictAttrsInitData->end() ? 0.0f : it->second;
}

void CopyToInit(FakeCharacter& unit) {
    // A new table is filled and swapped in, so later changes to the live values do not reach the
    // snapshot.
    auto copy = std::make_shared<GlobalData::AttrTable>();
    for (const auto& [k, v] : unit.dictAttrsData)
        (*copy)[k] = v;
    unit.dictAttrsInitData = std::move(copy);
}

// Besides clearing old values, this makes sure the keys exist; without them ApplyTable would skip
// these attributes under most rules.
void ZeroFiveElements(FakeCharacter& unit) {
    for (const auto& list :
         {GlobalData::FiveElementAtkArr, GlobalData::FiveElementDefArr, GlobalData::FiveElementShieldArr})
        for (AttrEnum k : list)
            unit.dictAttrsData.Set(k, 0.0f);
    unit.dictAttrsData.Set(AttrEnum::attShield, 0.0f);
    unit.dictAttrsData.Set(AttrEnum::bloodRise, 0.0f);
}

void Reduce(FakeCharacter& unit, AttrEnum key, float v) {
    unit.dictAttrsData.Set(key, GlobalData::GetHarmReduceRatioValue(unit.dictAttrsData.Get(key), v));
}

void Toughen(FakeCharacter& unit, AttrEnum key, float v) {
    unit.dictAttrsData.Set(key, GlobalData::GetHarmTenacityRatioValue(unit.dictAttrsData.Get(key), v));
}

void Add(FakeCharacter& unit, AttrEnum key, float v) {
    unit.dictAttrsData.Set(key, unit.dictAttrsData.Get(key) + v);
}

}  // namespace AttrSteps

/*
 * Each step reads the live values in the unit's dictAttrsData, asks one source and writes the
 * result back, so a later step starts from what the earlier ones left. An answer arrives in one of
 * three forms: a new total that replaces the old value, an amount or factor worked in here, or a
 * Lua table handed to AttrSteps::ApplyTable. LeaderLevel, BreachLevel and part of SpecialName take
 * their percentages from dictAttrsInitData instead, so that snapshot must be filled before them.
 * Side carries the unit, its config row, the side flag and the optional cache through all steps.
 */
#include "battle/units/attr_assembly.h"
#include "battle/units/units_detail.h"
#include "config/data_manager_links.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "battle/units/attr_steps.h"
#include "battle/units/fake_character.h"
#include "battle/units/fight_team_sources.h"
#include "config/data_manager.h"
#include "config/generated/records/breachAttribute.h"
#include "config/generated/records/breachDetail.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/heroCommander.h"
#include "config/records/battle/hero_growth.h"
#include "platform/base/debug_log.h"
#include "script/lua/lua_stack.h"
#include "script/script_call.h"
#include "util/print_attr_value.h"

namespace AttrAssembly {

namespace {

using A = AttrEnum;
using AttrSteps::TableRule;

constexpr A kSix[] = {A::attBase, A::defBase, A::hpBase, A::criProp, A::hitProp, A::evaBaseProp};
using units_detail::kRowHero;

float Get(Side& s, A k) {
    return s.unit.dictAttrsData.Get(k);
}
void Set(Side& s, A k, float v) {
    s.unit.dictAttrsData.Set(k, v);
}

// B and F: one answer per attribute of the six; the hero side keeps them in its sub-cache.
template <class Ask>
void SixWithSubCache(Side& s, const char* prefix, Ask&& ask) {
    // Only the hero side with a cache given stores answers; an opponent's unit asks the source
    // every time.
    const bool cached = !s.enemy && s.cache;
    if (cached && s.key.empty()) s.key = AttrSteps::CacheKey(s.unit, s.modelId, false);
    // The prefix keeps the two steps that share this cache and unit key from reading each other's
    // entries.
    const std::string subKey = cached ? std::string(prefix) + s.key : std::string();
    if (cached) {
        const auto it = s.cache->find(subKey);
        if (it != s.cache->end()) {
            // The entries are finished totals, not increments, so a hit overwrites the six live
            // values and the source is not asked at all.
            for (const auto& [k, v] : it->second)
                Set(s, k, v);
            return;
        }
    }
    GlobalData::AttrTable six;
    for (A k : kSix) {
        const float v = ask(k, Get(s, k));
        Set(s, k, v);
        six[k] = v;
    }
    if (cached) (*s.cache)[subKey] = std::move(six);
}

}  // namespace

// The source gets the running value and returns the new total, which replaces it. The last
// argument is false here, as it is for the same three attributes in SkinValue.
void SkinPercentage(Side& s) {
    FightTeamSources& src = FightTeamSources::Instance();
    for (A k : {A::attBase, A::defBase, A::hpBase})
        Set(s, k,
            src.GetSkinPercentageAttrs(s.modelId, k, Get(s, k), s.unit.heroskins.get(), !s.enemy, false));
}

// The two sides ask different source functions, but both take the running value and give back the
// total to store.
void BondSkill(Side& s) {
    FightTeamSources& src = FightTeamSources::Instance();
    SixWithSubCache(s, "bondskill_", [&](A k, float v) {
        return s.enemy ? src.GetAttributesByHeroID(s.modelId, k, v) : src.GetBondSkillAttrs(s.modelId, k, v);
    });
}

// The weapon's answers are bare amounts, so each is worked into the live value here: most are
// added, the harm reduction goes through the ratio formula, and the morale rise is a factor.
void GodWeapon(Side& s) {
    FightTeamSources& src = FightTeamSources::Instance();
    auto w = [&](A k) {
        // Without weapon data an opponent's unit still asks, with an empty Lua reference.
        return s.enemy
                   ? src.GetEnemyGodWeaponAttrs(s.modelId, k, s.weaponData ? *s.weaponData : lua::LuaRef())
                   : src.GetGodWeaponAttrs(s.modelId, k);
    };
    for (A k :
         {A::attBase, A::hpBase, A::defBase, A::spe, A::criProp, A::defcriProp, A::hitProp, A::evaBaseProp})
        Set(s, k, Get(s, k) + w(k));
    if (!s.enemy) PrintAttrValue::Print("GodWeapon");
    AttrSteps::Reduce(s.unit, A::harmReduceProp, w(A::harmReduceProp));
    FakeCharacter& u = s.unit;
    // The morale factor is used twice, and the second multiplication works on the result of the
    // first. With a morale rise of 100, a weapon answer of 0.1 gives 110; if the equipment source
    // then turns 0.1 into 0.2, the final value is 132. mGodAddMorale keeps the last factor, 0.2.
    u.mGodAddMorale = w(A::moraleRise);
    Set(s, A::moraleRise, Get(s, A::moraleRise) * (1.0f + u.mGodAddMorale));
    u.mGodAddMorale = src.GetEquipAttrs(s.modelId, A::moraleRise, u.mGodAddMorale, !s.enemy);
    Set(s, A::moraleRise, Get(s, A::moraleRise) * (1.0f + u.mGodAddMorale));
    for (A k : {A::criDamProp, A::harmUpProp, A::moraleUpProp, A::cureUpProp})
        Set(s, k, Get(s, k) + w(k));
    if (s.enemy) PrintAttrValue::Print("GodWeapon");
}

// The fractions in the commander row apply to the initial values, so they do not compound with
// earlier steps. With an initial attack of 200, a live attack of 260 and a fraction of 0.1, the
// result is 280, not 286. A level of zero or less, or no row for this quality and level, leaves
// the unit as it is.
void LeaderLevel(Side& s) {
    const std::int32_t heroId = s.row ? s.row->Id : 0;
    const std::int32_t lv = FightTeamSources::Instance().GetLeaderLev(heroId, !s.enemy);
    if (lv <= 0) return;
    const heroCommander* r = DataManager::Instance().GetHeroCommanderByQuaAndLv(s.unit.qualityLv, lv);
    if (!r) return;
    Set(s, A::attBase, Get(s, A::attBase) + AttrSteps::Base(s.unit, A::attBase) * r->attack);
    Set(s, A::defBase, Get(s, A::defBase) + AttrSteps::Base(s.unit, A::defBase) * r->defense);
    Set(s, A::hpBase, Get(s, A::hpBase) + AttrSteps::Base(s.unit, A::hpBase) * r->hp);
}

void HeroTrunk(Side& s) {
    const auto t = ScriptCall::Call<lua::LuaRef>("HeroTrunkMgr", "GetAttrDic", s.modelId, !s.enemy);
    // The last argument turns key mapping off: this script's keys are taken directly as AttrEnum
    // values.
    AttrSteps::ApplyTable(s.unit, t, TableRule::ReductionsAndTenacity, false);
}

void Equip(Side& s) {
    FightTeamSources& src = FightTeamSources::Instance();
    SixWithSubCache(s, "equip_", [&](A k, float v) { return src.GetEquipAttrs(s.modelId, k, v, !s.enemy); });
}

// Adds breakthrough factors times the initial values, as LeaderLevel does with its fractions.
// Without a config row the model id serves as the hero id. A missing attribute row ends the step
// on both sides, but only the opponent's side logs it.
void BreachLevel(Side& s) {
    FakeCharacter& u = s.unit;
    if (u._breachLev < 1) return;
    DataManager& dm = DataManager::Instance();
    const std::int32_t heroId = s.row ? s.row->Id : s.modelId;
    const breachAttribute* r = dm.GetBreachAttribute(heroId, u._breachLev);
    if (!r) {
        if (s.enemy) engine::Debug::LogError("updateBreachLevAttr --- attCfg  Error!!");
        return;
    }
    // The first callback ignores its argument and returns the row already fetched; the second
    // looks up a detail row by the unit's quality for each level it is asked about.
    const BattleRules::StatFactors f = BattleRules::BreakthroughFactors(
        u._breachLev, u.level, [r](std::int32_t) { return r; },
        [&](std::int32_t b) { return dm.GetBreachDetail(u.qualityLv, b); });
    Set(s, A::attBase, Get(s, A::attBase) + AttrSteps::Base(u, A::attBase) * f.att);
    Set(s, A::defBase, Get(s, A::defBase) + AttrSteps::Base(u, A::defBase) * f.def);
    Set(s, A::hpBase, Get(s, A::hpBase) + AttrSteps::Base(u, A::hpBase) * f.hp);
}

void SpecialName(Side& s) {
    lua::LuaRef t;
    if (s.enemy) {
        // An opponent's unit takes part only if it is of the hero type and already has its initial
        // values.
        if (s.unit.CharacterType() != kRowHero || !s.unit.dictAttrsInitData) return;
        t = ScriptCall::Call<lua::LuaRef>("ModifyHeadIconMgr", "getPevSpecailNameAttMap",
                                          s.row ? s.row->career : 0);
    } else {
        // A hero whose row has no career of 1 or more is looked up by its own id instead.
        const std::int32_t arg = s.row ? (s.row->career < 1 ? s.row->Id : s.row->career) : 0;
        t = ScriptCall::Call<lua::LuaRef>("ModifyHeadIconMgr", "getSpecialNameAttMap", arg);
    }
    if (!t.IsTable()) return;
    std::unordered_map<std::int64_t, float> values;
    for (const auto& [k, v] : AttrSteps::TablePairs(t))
        values[k] = static_cast<float>(v);
    // Writes v only when the key is present. The shared v may still hold an earlier answer, so it
    // must not be read after a false result.
    auto has = [&](std::int64_t k, float& v) {
        const auto it = values.find(k);
        if (it == values.end()) return false;
        v = it->second;
        return true;
    };
    float v = 0.0f;
    // These three are fractions of the initial value and count only when positive: 0.05 under key
    // 59 with an initial attack of 1000 adds 50.
    const std::pair<std::int64_t, A> percents[] = {{59, A::attBase}, {60, A::defBase}, {61, A::hpBase}};
    for (const auto& [key, attr] : percents)
        if (has(key, v) && v > 0.0f) Set(s, attr, Get(s, attr) + AttrSteps::Base(s.unit, attr) * v);
    // These are added as they stand, negative values included. The two reductions are also plain
    // sums here, without the ratio formula that ApplyTable can use.
    const std::pair<std::int64_t, A> plain[] = {{53, A::hitProp},           {54, A::evaBaseProp},
                                                {55, A::criProp},           {56, A::defcriProp},
                                                {10, A::harmReduceProp},    {21, A::actSkillharmReduceProp},
                                                {20, A::actSkillharmUpProp}};
    for (const auto& [key, attr] : plain)
        if (has(key, v)) Set(s, attr, Get(s, attr) + v);
}

void AllianceSkill(Side& s) {
    FightTeamSources& src = FightTeamSources::Instance();
    for (A k : kSix)
        Set(s, k, src.GetAllianceSkillAttrs(s.modelId, k, Get(s, k), !s.enemy));
}

void SkinValue(Side& s) {
    FightTeamSources& src = FightTeamSources::Instance();
    const HeroSkinCollection* skins = s.unit.heroskins.get();
    for (A k : {A::attBase, A::defBase, A::hpBase})
        Set(s, k, src.GetSkinValueAttrs(s.modelId, k, Get(s, k), skins, !s.enemy, false));
    // The last argument is true for these three, unlike the base attributes above.
    for (A k : {A::criProp, A::hitProp, A::evaBaseProp})
        Set(s, k, src.GetSkinValueAttrs(s.modelId, k, Get(s, k), skins, !s.enemy, true));
}

void GodEquip(Side& s) {
    const auto t = ScriptCall::Call<lua::LuaRef>("GodEquipManager", "GetAddAttrToFight", s.modelId, !s.enemy);
    AttrSteps::ApplyTable(s.unit, t, TableRule::ReductionOnly);
}

void TowerLingPai(Side& s) {
    const auto t =
        ScriptCall::Call<lua::LuaRef>("TowerDefenseLingPaiManager", "GetOutAllAttrWithHeroIdToFight",
                                      s.modelId, s.unit.level, s.unit.starLv, s.enemy);
    AttrSteps::ApplyTable(s.unit, t, TableRule::ReductionsAndTenacity);
}

void Wonder(Side& s) {
    const auto t = ScriptCall::Call<lua::LuaRef>("DataCenter.WonderModel", "GetAllAttrWithHeroId", s.modelId,
                                                 s.unit.level, s.unit.starLv, s.enemy);
    AttrSteps::ApplyTable(s.unit, t, TableRule::ReductionsAndTenacity);
}

void Season(Side& s) {
    const std::string json =
        AttrSteps::SeasonJson(s.modelId, s.unit.level, s.unit.starLv, s.unit._breachLev, s.enemy);
    const auto t = ScriptCall::Call<lua::LuaRef>("DataCenter.ActBossDungeonModel", "GetSeasonHeroAttr", json);
    AttrSteps::ApplyTable(s.unit, t, TableRule::ReductionsAndTenacity);
}

// The equipment source is asked for the total of each listed attribute, with the running value as
// its input.
void RuneWord(Side& s) {
    FightTeamSources& src = FightTeamSources::Instance();
    std::vector<A> keys(GlobalData::FiveElementAtkArr.begin(), GlobalData::FiveElementAtkArr.end());
    keys.insert(keys.end(), GlobalData::FiveElementDefArr.begin(), GlobalData::FiveElementDefArr.end());
    for (A k : {A::bloodRise, A::harmReduceProp, A::defcriProp, A::criDamProp, A::atkSpeedAdd,
                A::doubleCritHurtProp, A::actSkillharmUpProp, A::actSkillharmReduceProp, A::speProp})
        keys.push_back(k);
    for (A k : keys)
        Set(s, k, src.GetEquipAttrs(s.modelId, k, Get(s, k), !s.enemy));
    // This must follow the loop, which has just updated speProp. A speed of 200 with speProp 0.1
    // becomes 220; running the step again would multiply once more.
    Set(s, A::spe, Get(s, A::spe) * (1.0f + Get(s, A::speProp)));
}

void ExclusiveEquip(Side& s) {
    std::vector<A> keys(GlobalData::FiveElementAtkArr.begin(), GlobalData::FiveElementAtkArr.end());
    keys.insert(keys.end(), GlobalData::FiveElementDefArr.begin(), GlobalData::FiveElementDefArr.end());
    for (A k : {A::attBase, A::defBase, A::hpBase, A::criProp, A::hitProp, A::evaBaseProp})
        keys.push_back(k);
    auto f = [&](float value, A k) {
        return ScriptCall::Call<float>("ExclusiveEquipManager", "GetAddAttrToFight", s.modelId, value,
                                       static_cast<std::int32_t>(k), !s.enemy);
    };
    for (A k : keys)
        Set(s, k, f(Get(s, k), k));
    // Tenacity is asked with a starting value of 0, so the answer is the bare contribution, which
    // Toughen then combines with the live value. Passing the running value, as the loop does,
    // would count it twice.
    AttrSteps::Toughen(s.unit, A::tenacity, f(0.0f, A::tenacity));
}

// The script takes its own key numbers, not AttrEnum values, so each attribute is paired with its
// number by hand. The answer replaces the live value.
void SoldierEquip(Side& s) {
    auto g = [&](A k, std::int32_t scriptKey) {
        Set(s, k,
            ScriptCall::Call<float>("SoldierEquipMgr", "GetAttrToFight", s.modelId, Get(s, k), scriptKey,
                                    !s.enemy));
    };
    g(A::attBase, 51);
    g(A::defBase, 52);
    g(A::hpBase, 43);
}

namespace {
// Takes a table of tables and applies each inner one as a layer. Entries with a non-integer key or
// a non-table value are skipped.
void Layers(Side& s, const lua::LuaRef& t) {
    if (!t.IsTable()) return;
    lua_State* L = t.State();
    std::vector<std::pair<std::int64_t, lua::LuaRef>> inner;
    t.Push(L);
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        int isKey = 0;
        const lua_Integer k = lua_tointegerx(L, -2, &isKey);
        // The layers are only collected during the walk and applied after the Lua stack is
        // restored, because ApplyTable can call scripts itself.
        if (isKey && lua_istable(L, -1)) inner.emplace_back(k, lua::LuaRef(L, -1));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    // lua_next gives no fixed order, so sorting by layer number makes the combined result
    // repeatable.
    std::sort(inner.begin(), inner.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [k, table] : inner)
        AttrSteps::ApplyTable(s.unit, table, TableRule::GodLayers);
}
}  // namespace

// This script is told whether the unit is an enemy, while GodHood passes the opposite flag; the
// two calls are not interchangeable.
void GodHeroLayer(Side& s) {
    Layers(s,
           ScriptCall::Call<lua::LuaRef>("GodHeroMgr", "GetGodHeroStateAllAttrToFight", s.modelId, s.enemy));
}

void GodHood(Side& s) {
    Layers(s, ScriptCall::Call<lua::LuaRef>("GodHoodManager", "Get_AllEquipAttrByHeroIdToFight", s.modelId,
                                            !s.enemy));
}

// With AddCreating, attributes the unit lacks are created from 0 and everything is a plain sum,
// reductions and tenacity included.
void GodAll(Side& s) {
    const auto t = ScriptCall::Call<lua::LuaRef>("CombatPowerMgr", "GetGodHeroAllAttrToFight",
                                                 AttrSteps::HeroJson(s.modelId, s.enemy));
    AttrSteps::ApplyTable(s.unit, t, TableRule::AddCreating);
}

}  // namespace AttrAssembly

/*
 * Carries calls and data between the Lua scripts and the tower climb. One half reads script tables
 * and the retained-skill text into plain C++ values, skipping or defaulting what does not fit, so
 * that callers need not walk Lua tables themselves. The other half, Bind, puts members on
 * FightTeam whose lambdas convert their arguments where needed and mostly forward to a TowerClimb
 * built over the team for that one call. Script callbacks are wrapped as C++ functions on the way.
 * Nothing is stored here between calls.
 */
#include "modes/tower/tower_scripts.h"

#include <exception>
#include <string>
#include <utility>

#include "battle/flow/fight_team.h"
#include "battle/flow/mode_scripts.h"
#include "battle/units/enemy.h"
#include "battle/units/hero.h"
#include "foundation/base/text_parse.h"
#include "modes/tower/tower_climb.h"
#include "script/lua/script_binder.h"
#include "util/p.h"
#include "util/splite_extend.h"

namespace TowerScripts {

namespace {

using ModeScripts::Field;
using ModeScripts::Values;

// An integer field given as text ("1001") or as a number.
std::int32_t TextInt(const lua::LuaRef& table, std::string_view key) {
    // Text wins, and the number is read only when the text is empty. "1001" gives 1001, while text
    // that is no integer gives 0 without trying the number.
    const std::string text = ModeScripts::Text(table, key);
    if (!text.empty()) return Rw::Tool::TryParseInt32(text).value_or(0);
    return ModeScripts::Int(table, key);
}

// Anything but a function gives an empty std::function, so a script may pass nil; whoever receives
// it must test it before calling. The closure holds its own copy of the reference, as the step may
// run after the script's call has returned.
std::function<void()> Step(const lua::LuaRef& fn) {
    if (!fn.IsFunction()) return {};
    return [fn] { fn.Call<void>(); };
}

// As Step, for callbacks that are handed a hero.
TowerClimb::HeroCallback HeroStep(const lua::LuaRef& fn) {
    if (!fn.IsFunction()) return {};
    return [fn](Hero* hero) { fn.Call<void>(hero); };
}

// A script table of slot id -> number, in its order.
template <class V>
tsl::ordered_map<std::int32_t, V> SlotTable(const lua::LuaRef& table) {
    // The map keeps insertion order, which here is the order lua_next yields.
    tsl::ordered_map<std::int32_t, V> out;
    if (!table.IsTable()) return out;
    lua_State* L = table.State();
    table.Push(L);
    // The nil key starts the walk. Each lua_next replaces the key on the stack with the next pair,
    // so the loop must pop the value and leave the key, and the table itself is popped at the end.
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        // Only true Lua integers count: a pair with "3" or 3.0 on either side is skipped. Testing
        // without converting also leaves the key untouched, which lua_next depends on.
        if (lua_isinteger(L, -2) && lua_isinteger(L, -1))
            out.try_emplace(static_cast<std::int32_t>(lua_tointeger(L, -2)),
                            static_cast<V>(lua_tointeger(L, -1)));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return out;
}

// Built anew for each bound call, so a binding cannot count on anything an earlier call left in
// the TowerClimb object itself.
TowerClimb Climb(FightTeam& self) {
    return TowerClimb(self);
}

}  // namespace

std::vector<TeamEntry> TeamEntries(const lua::LuaRef& fightTeamData) {
    std::vector<TeamEntry> entries;
    for (const lua::LuaRef& value : Values(fightTeamData)) {
        // Entries that are not tables are dropped, so the result can be shorter than the script's
        // list and its indexes need not match.
        if (!value.IsTable()) continue;
        entries.push_back({ModeScripts::Int(value, "id"), ModeScripts::Bool(value, "isFirstCanZhan")});
    }
    return entries;
}

std::vector<BuffEntry> BuffEntries(const lua::LuaRef& list) {
    std::vector<BuffEntry> entries;
    for (const lua::LuaRef& value : Values(list)) {
        if (!value.IsTable()) continue;
        // Both ids may come as text or as numbers. A missing heroId reads as 0 and so addresses
        // every hero.
        entries.push_back({TextInt(value, "buffId"), TextInt(value, "heroId")});
    }
    return entries;
}

std::optional<std::vector<RunHero>> RunHeroes() {
    // No table gives none, whereas an empty table gives an empty list; callers can tell the two
    // apart.
    const lua::LuaRef heroes = Field(ModeScripts::Table("BabelMgr"), "currentRundUseHeros");
    if (!heroes.IsTable()) return std::nullopt;
    std::vector<RunHero> out;
    for (const lua::LuaRef& value : Values(heroes)) {
        if (!value.IsTable()) continue;
        RunHero hero;
        hero.id = ModeScripts::Int(value, "id");
        // The nil test comes first because Int would turn a missing seat into 0, which could not
        // be told from a real seat 0.
        hero.seat = Field(value, "seat").IsNil() ? -1 : ModeScripts::Int(value, "seat");
        hero.isDead = ModeScripts::Bool(value, "isDead");
        out.push_back(hero);
    }
    return out;
}

std::optional<HeroData> GetHeroDataById(std::int32_t id) {
    const lua::LuaRef fn = Field(ModeScripts::Table("BabelMgr"), "GetHeroDataById");
    if (!fn.IsFunction()) return std::nullopt;
    lua::LuaRef data;
    try {
        // A script error is logged and read as no data, so that it does not unwind into the battle
        // code that asked.
        data = fn.Call<lua::LuaRef>(id);
    } catch (const std::exception& e) {
        P::LogException(e);
        return std::nullopt;
    }
    if (!data.IsTable()) return std::nullopt;
    HeroData out;
    out.level = ModeScripts::Int(data, "level");
    out.quality = ModeScripts::Int(data, "quality");
    // A missing or zero star is raised to 1, while the other fields may stay 0.
    out.star = std::max(1, ModeScripts::Int(data, "star"));
    out.breachLev = ModeScripts::Int(data, "breachLev");
    return out;
}

// For example, "12|3&x|1&7" gives the item 12 at level 3, and "x|1" and "7" in bad: the first has
// no integer id, the second only one part.
RetainedSkills ParseRetained(std::string_view text) {
    RetainedSkills out;
    for (std::string_view item : SpliteExtend::SpliteAnd(text)) {
        const SpliteExtend::Parts parts = SpliteExtend::SpliteVerticalLine(item);
        const std::optional<std::int32_t> id =
            parts.size() == 2 ? Rw::Tool::TryParseInt32(parts[0]) : std::nullopt;
        const std::optional<std::int32_t> lv =
            parts.size() == 2 ? Rw::Tool::TryParseInt32(parts[1]) : std::nullopt;
        // Both numbers must parse or the item is rejected whole. Rejected text is copied into a
        // string, since the view ends with the caller's text.
        if (id && lv)
            out.items.push_back({*id, *lv});
        else
            out.bad.emplace_back(item);
    }
    return out;
}

void Bind(ScriptBinder& b) {
    // The tower-defence binders run from here too, so a single Bind registers the whole tower
    // surface.
    BindTowerDefense(b);
    BindTowerCards(b);
    BindTowerDefenseSync(b);
    using L = const lua::LuaRef&;
    b.Class<FightTeam>()
        .Method("StartBabelFight",
                [](FightTeam& self, std::int32_t fbId, bool isBabelUpHero, L callback) {
                    Climb(self).StartBabelFight(fbId, isBabelUpHero, Step(callback));
                })
        .Method("StartBabel", [](FightTeam& self, L team, L god) { Climb(self).StartBabel(team, god); })
        .Method("TryAddBabelFightSkills",
                [](FightTeam& self, std::int32_t fbId, L buffList, L allBuffList, bool isContinueChallenge) {
                    Climb(self).TryAddBabelFightSkills(fbId, buffList, allBuffList, isContinueChallenge);
                })
        .Method("StartBabelMove",
                [](FightTeam& self, L slots, L attrs, bool bAddAttr) {
                    // StartBabelMove is registered twice under one name. This form takes two
                    // tables keyed by slot, the second holding attribute numbers that become
                    // AttrEnum values; the other takes two flags.
                    Climb(self).StartBabelMove(SlotTable<std::int32_t>(slots), SlotTable<AttrEnum>(attrs),
                                               bAddAttr);
                })
        .Method("StartBabelMove",
                [](FightTeam& self, bool isClearTombstons, bool isCerateTombstonsByBable) {
                    Climb(self).StartBabelMove(isClearTombstons, isCerateTombstonsByBable);
                })
        .Method("CheckBabelBattleArrayOver", [](FightTeam& self) { Climb(self).CheckBabelBattleArrayOver(); })
        .Method("BabelBattleMoveToNextLayer",
                [](FightTeam& self) { Climb(self).BabelBattleMoveToNextLayer(); })
        .Method("CheckBabelFightOver",
                [](FightTeam& self, bool isCdOver) { return Climb(self).CheckBabelFightOver(isCdOver); })
        .Method("BabelEnterSpecialTeamMode", [](FightTeam& self) { Climb(self).BabelEnterSpecialTeamMode(); })
        .Method("BabelExitSpecialTeamMode", [](FightTeam& self) { Climb(self).BabelExitSpecialTeamMode(); })
        .Property("inspireSkillIdList", [](FightTeam& self) { return self.inspireSkillIdList; })
        .Method("CheckHasInspireSkill",
                [](FightTeam& self, bool isRevive) { return Climb(self).CheckHasInspireSkill(isRevive); })
        .Method("AddInspireSkill", [](FightTeam& self, std::int32_t index,
                                      bool bSingle) { return Climb(self).AddInspireSkill(index, bSingle); })
        .Method("AddAllInspireSkill", [](FightTeam& self) { Climb(self).AddAllInspireSkill(); })
        .Method("AddOneInsprireLog",
                [](FightTeam& self, std::int32_t index) { Climb(self).AddOneInsprireLog(index); })
        .Method("AddRetainInspireSkills",
                [](FightTeam& self, const std::string& str, bool bAddAttrVal) {
                    Climb(self).AddRetainInspireSkills(str, bAddAttrVal);
                })
        .Method("MaxLevelProtect",
                [](FightTeam& self, std::int32_t level) { return Climb(self).MaxLevelProtect(level); })
        .Method("ReviveBabelHero",
                [](FightTeam& self, L allBuffList, L callback) {
                    // The short form leaves count and health ratio to the defaults of TowerClimb;
                    // the long form below passes both.
                    Climb(self).ReviveBabelHero(allBuffList, HeroStep(callback));
                })
        .Method("ReviveBabelHero",
                [](FightTeam& self, L allBuffList, L callback, std::int32_t count, float curRatioHp) {
                    Climb(self).ReviveBabelHero(allBuffList, HeroStep(callback), count, curRatioHp);
                })
        .Method("ReviveBabelHeroBuff", [](FightTeam& self, L allBuffList,
                                          Hero* hero) { Climb(self).ReviveBabelHeroBuff(allBuffList, hero); })
        .Method("CreateTombstoneByBabel", [](FightTeam& self) { Climb(self).CreateTombstoneByBabel(); })
        .Method("SetBabelFixAttr",
                [](FightTeam& self, std::int32_t attrName, std::int32_t value, bool isHero) {
                    // Scripts name the attribute by its enum number, which is converted here.
                    Climb(self).SetBabelFixAttr(static_cast<AttrEnum>(attrName), value, isHero);
                })
        .Method("ClearBabelFixAttrs", [](FightTeam& self) { Climb(self).ClearBabelFixAttrs(); })
        .Method("SetBabelEnemyFixAttrs",
                [](FightTeam& self, Enemy* enemy) { Climb(self).SetBabelEnemyFixAttrs(enemy); });
}

}  // namespace TowerScripts

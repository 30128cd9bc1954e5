// TbqStatistic.FightLog.SettlementToJson: the boards of a finished battle per side, from the fight
// statistics of every unit and the log's kill counts.

#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/targeting/fight_log.h"
#include "battle/targeting/fight_log_script_values.h"
#include "battle/targeting/fight_report_json.h"
#include "battle/targeting/fight_statistics.h"
#include "battle/units/battle_modes.h"
#include "battle/units/i_battle_flow_links.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"

namespace TbqStatistic {

namespace {

using nlohmann::ordered_json;
using namespace FightLogScripts;
using FightReportJson::Float;
using FightReportJson::Text;

// Collects one side of the battle while SettlementToJson walks its units. A fresh one is made per
// side, so nothing carries over, and fields that Header leaves alone keep their zero or empty
// defaults.
struct Side {
    std::int32_t roleid = 0;
    std::string username;
    std::int32_t noblelevel = 0;
    std::int32_t ce = 0;
    std::int32_t pvplevel = 0;
    float heroDamage = 0.0f;
    float wushenDamage = 0.0f;
    float soldierDamage = 0.0f;
    std::int32_t heroKills = 0;
    std::int32_t soldierKills = 0;
    // ids, steps, grades and killed are appended together for each counted hero or soldier, so
    // position n in each describes the same unit. Keep those calls paired when adding a branch.
    std::string ids, steps, grades, killed, skins, camps;
    std::string heroIds, heroDamages, heroWushen, heroDamaged, heroCure, heroSkins, heroCamps;
    std::string soldierIds, soldierDamages, soldierDamaged, soldierCure;
};

// The separator follows every value and is not trimmed later: 101 and 102 give "101|102|".
void Add(std::string& list, const std::string& value) {
    list += value;
    list += '|';
}
// Uses the hooked IntToStringHelp, which the worker-side builder avoids; these lists must
// therefore be built on the main thread.
void Add(std::string& list, std::int32_t value) {
    Add(list, IntToStringHelp::ToStr(value));
}
// Values get at most seven significant digits. Passing a double would not compile, as it converts
// equally well to this overload and to the integer one.
void Add(std::string& list, float value) {
    Add(list, Text(value));
}

// Only these modes get the "total" board; the hero and soldier boards are written for every mode.
bool HasTotalBoard(std::int32_t gameType) {
    switch (gameType) {
        case 2:
        case 5:
        case 9:
        case 10:
        case 11:
        case 12:
        case 15:
        case 21:
            return true;
        default:
            return false;
    }
}

// Fills in who the side is, from the flow links and the Lua globals. Missing Lua fields fall back
// to 0 or an empty text, so a battle without that data still gets its boards.
void Header(Side& s, bool own, std::int32_t gameType) {
    IBattleFlowLinks& flow = BattleLinks::Flow();
    const lua::LuaRef player = Global("Player");
    if (own) {
        s.roleid = flow.userId();
        s.username = TextField(Field(player, "data"), "nickname").value_or("");
        s.noblelevel = IntField(Field(player, "data"), "vipLevel").value_or(0);
        s.ce = IntField(player, "fightPower").value_or(0);
        s.pvplevel = flow.curPVPGrade();
        return;
    }
    // The starting value for the enemy; the modes handled below replace it, and a mode without a
    // branch keeps it with an empty name.
    s.roleid = flow.m_opponentUserId();
    // The opponent here is a stage, not a player: its number serves as the id and forms the name,
    // so stage 12 is named "關卡12".
    if (gameType == BattleModes::PVE) {
        s.roleid = flow.curGuan();
        s.username = "關卡" + std::to_string(s.roleid);
    } else if (gameType == BattleModes::Boss) {
        // The name stays empty at this point; SettlementToJson sets it when it meets the boss
        // among the units.
        s.roleid = 0;
    } else if (gameType == BattleModes::PVP || gameType == BattleModes::SuperPVP ||
               gameType == BattleModes::Record) {
        const lua::LuaRef match = Field(Global("PVPMgr"), "pvpMatchData");
        s.roleid = IntField(match, "guardUserId").value_or(0);
        s.username = TextField(match, "guardNickName").value_or("");
        s.ce = IntField(match, "guardPowerValue").value_or(0);
    } else if (gameType == BattleModes::RobCity) {
        const lua::LuaRef rob = Field(player, "robCityInfoData");
        s.roleid = IntField(rob, "ownerId").value_or(0);
        s.username = TextField(rob, "ownerName").value_or("");
        s.noblelevel = IntField(rob, "vipLevel").value_or(0);
        s.ce = IntField(rob, "powerValue").value_or(0);
        s.pvplevel = IntField(rob, "pvpRankLevel").value_or(0);
    }
}

}  // namespace

ordered_json FightLog::SettlementToJson(const ordered_json* peakpvpjson) {
    // The hook and the Lua reads in Header tie this method to the main thread.
    RW_PATCH(TbqStatistic::FightLog, SettlementToJson, peakpvpjson);
    FightStatistics& stats = FightStatistics::Instance();
    // Called before the loop reads the loss tables and the camp collections; keep it ahead of
    // them.
    stats.GetFightResultStatistics();
    const std::int32_t gameType = BattleLinks::Flow().gameType();
    DataManager& data = DataManager::Instance();
    ordered_json result = ordered_json::array();
    // The own side comes first, as team 0, then the enemy as team 1. Within a side the order is
    // total (if the mode has one), hero, soldier.
    for (const bool own : {true, false}) {
        Side s;
        Header(s, own, gameType);
        const auto& kills = own ? m_killNum : m_killNum2;
        const FightStatistics::LoseTable& lose = own ? stats.GetOwnTeamLose() : stats.GetEnemyTeamLose();
        // An absent kill table and an id without an entry both count as 0 kills.
        auto killsOf = [&](std::int32_t id) {
            if (!kills) return 0;
            auto it = kills->find(id);
            return it == kills->end() ? 0 : it->second;
        };
        auto lostOf = [&](std::int32_t id) {
            auto it = lose.find(id);
            // -1 marks an id without a loss entry, as distinct from an entry with an empty list;
            // the callers turn it into 0.
            return it == lose.end() ? -1 : static_cast<std::int32_t>(it->second.size());
        };
        for (const auto& [id, info] : stats.GetCampFightDataCollection(own).Dic_FightTargetColletcion()) {
            if (!info) continue;
            const FightData& d = info->Data;
            Add(s.skins, info->SkinShowId);
            Add(s.camps, info->CampId);
            std::int32_t type = 0;
            // The hero table is asked first, and the monster table only if it has no row. An id
            // found in neither adds nothing to the damage, the kills or the id lists.
            if (const ::hero* row = data.GetHeroById(id, 0, false)) {
                type = row->type;
            } else if (const ::monster* m = data.GetMonsterById(id)) {
                type = m->type;
                // Type 4 monsters stay out of the damage and kill sums. In Boss mode such a
                // monster supplies the side's name, which works because Header has already run and
                // does not overwrite it.
                if (type == 4) {
                    if (gameType == BattleModes::Boss) s.username = m->name;
                    continue;
                }
            } else {
                continue;
            }
            // Both types go on the hero board, but only type 1 reports its losses below.
            if (type == 1 || type == 20) {
                s.heroDamage += d.Damage;
                s.wushenDamage += d.WuShenDamage;
                Add(s.ids, id);
                Add(s.heroIds, id);
                Add(s.heroDamages, d.Damage);
                Add(s.heroWushen, d.WuShenDamage);
                Add(s.heroDamaged, d.TakeDamage);
                Add(s.heroCure, d.Treatment);
                Add(s.heroSkins, info->SkinShowId);
                Add(s.heroCamps, info->CampId);
                Add(s.grades, info->QualityLv);
                Add(s.steps, info->Degree);
                s.heroKills += killsOf(id);
                const std::int32_t lost = lostOf(id);
                // A type 20 unit or one without losses still writes 0, which keeps this list in
                // step with ids.
                Add(s.killed, lost >= 0 && type == 1 ? lost : 0);
            } else if (type == 2) {
                s.soldierDamage += d.Damage;
                Add(s.ids, id);
                Add(s.soldierIds, id);
                Add(s.soldierDamages, d.Damage);
                Add(s.soldierDamaged, d.TakeDamage);
                Add(s.soldierCure, d.Treatment);
                Add(s.grades, info->QualityLv);
                Add(s.steps, info->Degree);
                s.soldierKills += killsOf(id);
                const std::int32_t lost = lostOf(id);
                Add(s.killed, lost >= 0 ? lost : 0);
            }
        }
        // Rounded up once, on the sum: 10.2 and 5.3 give 16, where rounding each unit first would
        // give 17. The per-unit lists keep their unrounded values.
        const float heroDamage = std::ceil(s.heroDamage);
        const float soldierDamage = std::ceil(s.soldierDamage);
        const float wushenDamage = std::ceil(s.wushenDamage);
        const std::int32_t team = own ? 0 : 1;
        if (HasTotalBoard(gameType)) {
            ordered_json total;
            total["board"] = "total";
            total["team"] = team;
            total["roleid"] = s.roleid;
            total["username"] = s.username;
            total["noblelevel"] = s.noblelevel;
            total["pvplevel"] = s.pvplevel;
            total["totaldamage"] = Float(s.wushenDamage + soldierDamage + heroDamage);
            total["ce"] = s.ce;
            total["wushendamage"] = Float(wushenDamage);
            total["herodamage"] = Float(heroDamage);
            total["soldierdamage"] = Float(soldierDamage);
            total["killed"] = s.killed;
            total["id"] = s.ids;
            total["soldier_steps"] = s.steps;
            total["soldier_grade"] = s.grades;
            total["skinShowId"] = s.skins;
            total["campId"] = s.camps;
            // The two extra keys appear only when an object is passed. A missing team entry counts
            // as 0, so teamNum becomes 1. An entry of the wrong type, null included, makes value()
            // throw.
            if (peakpvpjson && peakpvpjson->is_object()) {
                const auto& peak = *peakpvpjson;
                total["teamNum"] = peak.value(own ? "team_1" : "team_2", 0) + 1;
                // win_last names the side holding the streak, 1 for own and 2 for enemy. With
                // win_last 2 and win_buff 3, the own side gets 0 and the enemy 3.
                total["streakBuffNum"] =
                    peak.value("win_last", 0) == (own ? 1 : 2) ? peak.value("win_buff", 0) : 0;
            }
            result.push_back(std::move(total));
        }
        // heroIds and the damage, wushen, cure, damaged, skin and camp lists grow together in the
        // hero branch, so equal positions belong to the same hero.
        ordered_json heroBoard;
        heroBoard["board"] = "hero";
        heroBoard["team"] = team;
        heroBoard["roleid"] = s.roleid;
        heroBoard["totaldamage"] = Float(heroDamage);
        heroBoard["DPS"] = 0;
        heroBoard["totalkill"] = s.heroKills;
        heroBoard["id"] = s.heroIds;
        heroBoard["damage"] = s.heroDamages;
        heroBoard["wushendamage"] = s.heroWushen;
        heroBoard["cure"] = s.heroCure;
        heroBoard["damaged"] = s.heroDamaged;
        heroBoard["skinShowId"] = s.heroSkins;
        heroBoard["campId"] = s.heroCamps;
        result.push_back(std::move(heroBoard));
        // Carries no wushen, skin or camp lists, since the soldier branch collects none of its
        // own.
        ordered_json soldierBoard;
        soldierBoard["board"] = "soldier";
        soldierBoard["team"] = team;
        soldierBoard["roleid"] = s.roleid;
        soldierBoard["totaldamage"] = Float(soldierDamage);
        soldierBoard["DPS"] = 0;
        soldierBoard["totalkill"] = s.soldierKills;
        soldierBoard["id"] = s.soldierIds;
        soldierBoard["damage"] = s.soldierDamages;
        soldierBoard["cure"] = s.soldierCure;
        soldierBoard["damaged"] = s.soldierDamaged;
        result.push_back(std::move(soldierBoard));
    }
    return result;
}

}  // namespace TbqStatistic

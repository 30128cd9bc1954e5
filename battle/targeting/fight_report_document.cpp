// TbqStatistic.FightLog: the report's document, built from a copy of the log on a worker thread.
// Keys are written in the order the report's reader expects; the sections walk each table in the
// order its keys were first added. The builder and its sections carry no patch hook: they run on
// a worker, and hooks run on the main thread only.

#include <nlohmann/json.hpp>

#include "battle/targeting/fight_log.h"
#include "battle/targeting/fight_report.h"
#include "battle/targeting/fight_report_json.h"
#include "battle/targeting/targeting_detail.h"
#include "battle/units/battle_modes.h"

namespace TbqStatistic {

namespace {

using FightReportJson::Float;
using FightReportJson::Text;
using FightReportJson::Trim;
using nlohmann::ordered_json;

// Int texts made here, not by the hooked IntToStringHelp: nothing on the worker reaches a hook.
std::string Int(std::int32_t v) {
    return std::to_string(v);
}

// Seat 3 with index 1 gives "3-1". The kill, damage, skill and buff sections join these with '|',
// so the '-' must stay distinct from their separator.
std::string Seat(std::int32_t seat, std::int32_t seatIdx) {
    return Int(seat) + "-" + Int(seatIdx);
}

// ListToJson picks the Record overload by the element type, so a new record type needs its own
// overload here. ordered_json keeps insertion order, which makes the order of these assignments
// the order of the keys in the report.
ordered_json Record(const FightJson::SoldierInfo& r) {
    ordered_json o;
    o["soldier_id"] = r.soldier_id;
    o["soldier_steps"] = r.soldier_steps;
    o["soldier_grade"] = r.soldier_grade;
    o["soldier_equipage_id"] = r.soldier_equipage_id;
    o["soldier_equipage_lv"] = r.soldier_equipage_lv;
    return o;
}

ordered_json Record(const FightJson::HeroInfo& r) {
    ordered_json o;
    o["id"] = r.id;
    o["level"] = r.level;
    o["quality"] = r.quality;
    o["star"] = r.star;
    o["exp"] = r.exp;
    o["seat"] = r.seat;
    o["skin"] = r.skin;
    o["weapon_id"] = r.weapon_id;
    o["weapon_level"] = r.weapon_level;
    // An absent value becomes an empty text here, not null as the optional overload of Text would
    // give.
    o["weapon_up_info"] = r.weapon_up_info.value_or("");
    o["hero_step"] = r.hero_step;
    o["rune_item_id"] = r.rune_item_id;
    o["equipmentId"] = r.equipmentId;
    o["eqpLv"] = r.eqpLv;
    o["campId"] = r.campId;
    o["aptitude"] = r.aptitude;
    o["showType"] = r.showType;
    ordered_json a;
    a["artifactId"] = r.artifactInfo.artifactId;
    a["quality"] = r.artifactInfo.quality;
    a["refinedLevel"] = r.artifactInfo.refinedLevel;
    a["intensifyLv"] = r.artifactInfo.intensifyLv;
    o["artifactInfo"] = std::move(a);
    return o;
}

ordered_json Record(const FightJson::GoHeroInfo& r) {
    ordered_json o;
    o["hero_id"] = r.hero_id;
    o["hero_level"] = r.hero_level;
    o["state"] = r.state;
    o["layer"] = r.layer;
    o["career"] = r.career;
    o["quality_id"] = r.quality_id;
    o["aptitude"] = r.aptitude;
    return o;
}

ordered_json Record(const FightJson::EquipInfo& r) {
    ordered_json o;
    o["heroid"] = r.heroid;
    o["equipid"] = r.equipid;
    o["equiplv"] = r.equiplv;
    o["equipstar"] = r.equipstar;
    o["rune_item_id"] = r.rune_item_id;
    return o;
}

// ListToJson: an array of records, null for an absent list.
template <class T>
ordered_json ListToJson(const std::optional<std::vector<T>>& list) {
    // Only an absent list gives null. A list that is present but empty passes this test and comes
    // out as [], so the two cases stay apart in the report.
    if (!list) return nullptr;
    ordered_json a = ordered_json::array();
    for (const T& r : *list)
        a.push_back(Record(r));
    return a;
}

// Shares its name with the float form brought in from FightReportJson; the argument type decides
// which one runs. This one passes the text through unchanged and writes an absent one as null.
ordered_json Text(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    return *text;
}

// For these modes BuildDocument drops the keys startwith2 and endwith2 altogether, rather than
// writing them as null.
bool LeavesOutEnemySnapshots(std::int32_t gametype) {
    return gametype == 1 || gametype == 4 || gametype == 6 || gametype == 7 || gametype == 18;
}

using targeting_detail::IsFinal;

}  // namespace

// Works only from the two arguments, so it needs no live battle state while it runs on the worker.
// Each assignment to a new key appends it, so moving a line moves the key in the finished text.
// Absent data is treated in three ways below: some keys are written as null, some are left out,
// and some get a default value.
std::string FightLog::BuildDocument(const FightLogData& d, const FightReportValues& v) {
    const bool record = d.gametype == BattleModes::Record;
    ordered_json o;
    o["gameid"] = Text(d.gameid);
    // A Record battle is written as type 19, round 1, with its pvpround in gameround2. With
    // pvpround 3 the report holds gameround 1, gameround2 3 and pvpround 3, whatever d.gameround
    // and d.gameround2 contain.
    o["gametype"] = record ? 19 : d.gametype;
    o["gameround"] = record ? 1 : d.gameround;
    o["gameround2"] = record ? d.pvpround : d.gameround2;
    o["pvpround"] = d.pvpround;
    // A Record battle repeats its gameid here as the batch. The explicit ordered_json around the
    // other branch gives both sides of the conditional the same type.
    o["superpvpbatch"] = record ? Text(d.gameid) : ordered_json(d.superpvpbatch);
    o["status"] = v.status;
    o["roundwin"] = v.roundwin;
    o["isrevive"] = d.isrevive;
    o["mapid"] = Text(d.mapid);
    // The soldier lists are left out when absent, while the hero lists below keep their keys and
    // are written as null.
    if (d.soldier) o["soldier"] = ListToJson(d.soldier);
    if (d.soldier2) o["soldier2"] = ListToJson(d.soldier2);
    o["hero"] = ListToJson(d.hero);
    o["hero2"] = ListToJson(d.hero2);
    o["unitedHero"] = ListToJson(d.godHero);
    o["unitedHero2"] = ListToJson(d.godHero2);
    o["opponent"] = Text(d.opponentAccid);
    o["startwith"] = TeamInfoToJson(d.m_soldierFightData);
    o["endwith"] = TeamInfoToJson(d.m_soldierFightEndData);
    if (!LeavesOutEnemySnapshots(d.gametype)) {
        o["startwith2"] = TeamInfoToJson(d.m_enemyFightData);
        o["endwith2"] = TeamInfoToJson(d.m_enemyFightEndData);
    }
    // Left out when absent and also when it is exactly "{}". The value is stored as a JSON string,
    // so its content is escaped in the output and not nested as an object.
    if (d.m_strBagData && *d.m_strBagData != "{}") o["barracks"] = *d.m_strBagData;
    o["killarray"] = KillInfoToJson(d.m_killarray);
    o["deatharray"] = KillInfoToJson(d.m_deatharray);
    // The flag only swaps which of "seat" and "myseat" receives the table's key; see
    // DamageInfoToJson.
    o["damagearray"] = DamageInfoToJson(d.m_damagearray, false);
    o["damagedarray"] = DamageInfoToJson(d.m_damagedarray, true);
    o["isautomatic"] = d.isautomatic;
    o["speed"] = Float(d.speed);
    o["duration"] = v.duration;
    o["roundduration"] = v.rounddruation;
    o["magic"] = SkillInfoToJson(d.m_magic);
    o["mapbuff"] = BuffInfoToJson(d.m_mapbuff);
    // MijiInfoToJson would return null for an absent list, so that case is caught here and written
    // as an empty array.
    o["mijiid"] = d.m_miji ? MijiInfoToJson(d.m_miji) : ordered_json::array();
    // The meaning of diy01 depends on the mode: in PVE it is a 1 or 0 flag, in the other modes the
    // user's rank, with 0 when there is no rank info.
    if (d.gametype == BattleModes::PVE)
        o["diy01"] = d.m_isGuanQiaNextClick ? 1 : 0;
    else
        o["diy01"] = d.m_userRankInfo ? d.m_userRankInfo->rank : 0;
    // The default-constructed fallback keeps diy02 in its two-part form even without score info. A
    // score of 120 with a high score of 300 gives "120|300".
    const CityScoreInfo score = d.m_cityScoreInfo.value_or(CityScoreInfo{});
    o["diy02"] = std::to_string(score.score) + "|" + std::to_string(score.hightScore);
    o["diy03"] = v.buyBuffs;
    o["seed"] = std::to_string(d.m_seed1) + "|" + std::to_string(d.m_seed2);
    o["soldierskill"] = SkillTimesInfoToJson(d.m_skillFireTimes);
    o["soldierskill2"] = SkillTimesInfoToJson(d.m_skillFireTimes2);
    o["survivaltime"] = SurvivalTimeToJson(d.m_survivaltime);
    o["survivaltime2"] = SurvivalTimeToJson(d.m_survivaltime2);
    o["battleno"] = v.battleno;
    o["nomduration"] = Float(d.m_nomduration);
    o["nomroundduration"] = Float(d.m_nomroundduration);
    o["equip"] = ListToJson(d.m_equip);
    o["equip2"] = ListToJson(d.m_equip2);
    // The key appears only for a final status; before that, the captured boards are ignored. For a
    // final battle with nothing captured, the default value gives [].
    if (IsFinal(v.status)) o["settlement"] = v.settlement;
    o["isrevenge"] = d.m_isRevenge;
    o["ce"] = v.my_team_power;
    o["ce2"] = v.enemy_team_power;
    o["ismark"] = v.repeat;
    // pvp_info starts out as null and is then written as null, whereas the batch id below is left
    // out when there is none.
    o["spchallenge"] = v.pvp_info;
    o["difficulty"] = Text(d.mAttackTownDifficulty);
    if (v.GameBatchId) o["wmfightbatch"] = *v.GameBatchId;
    // dump() runs with its default strict error handling, so a text that is not valid UTF-8 makes
    // it throw instead of returning a document.
    return o.dump();
}

// ---- sections ----------------------------------------------------------------------------------

ordered_json FightLog::TeamInfoToJson(const std::optional<SnapshotTable>& table) {
    // Null means that no snapshot was taken; a table without usable slots gives [].
    if (!table) return nullptr;
    ordered_json a = ordered_json::array();
    for (const auto& [slot, units] : *table) {
        // Besides leaving the slot out, this guards units.front() and the division by the unit
        // count below.
        if (units.empty()) continue;
        // The slot is written once and only the indexes are repeated: slot 2 with indexes 0, 1 and
        // 2 becomes "2-0|1|2" after the trim. This differs from the full "seat-index" pairs in the
        // kill and damage sections.
        std::string seat = Int(slot) + "-";
        std::string buff;
        float atk = 0, def = 0, hp = 0, cri = 0, defcri = 0, hit = 0, eva = 0, reduce = 0;
        for (const SoldierFightInfo& u : units) {
            seat += Int(u.seat_idx) + "|";
            buff += u.buff + "|";
            atk += u.atk;
            def += u.def;
            hp += u.hp;
            cri += u.cri;
            defcri += u.defcri;
            hit += u.hit;
            eva += u.eva;
            reduce += u.reduce;
        }
        const float n = static_cast<float>(units.size());
        ordered_json o;
        // The first unit supplies id and level for the whole slot, while the stats are averages
        // over all its units: hp 100 and 50 give "75". The averages are written as texts, not as
        // JSON numbers.
        o["id"] = units.front().id;
        o["lv"] = units.front().lv;
        o["seat"] = Trim(seat, '|');
        o["atk"] = Text(atk / n);
        o["def"] = Text(def / n);
        o["hp"] = Text(hp / n);
        o["buff"] = Trim(buff, '|');
        o["cri"] = Text(cri / n);
        o["defcri"] = Text(defcri / n);
        o["hit"] = Text(hit / n);
        o["eva"] = Text(eva / n);
        o["reduce"] = Text(reduce / n);
        a.push_back(std::move(o));
    }
    return a;
}

ordered_json FightLog::KillInfoToJson(const std::optional<NumListTable>& table) {
    if (!table) return nullptr;
    ordered_json a = ordered_json::array();
    for (const auto& [key, list] : *table) {
        // A key whose list is empty gets no entry, so the array can be shorter than the table.
        if (list.empty()) continue;
        std::string seat;
        for (const NumInfo& n : list)
            seat += Seat(n.seat, n.seat_idx) + "|";
        ordered_json o;
        o["myseat"] = key;
        // The closing '|' stays on here, unlike in the damage section: two units give "1-0|1-2|".
        o["seat"] = seat;
        a.push_back(std::move(o));
    }
    return a;
}

// Each outer key becomes one object with four parallel lists, where position n in each belongs to
// the same inner entry. Each appended element is non-empty, so trimming the ends removes only the
// closing separator and cannot shift the positions. An outer key without inner entries still
// yields an object, with empty texts.
ordered_json FightLog::DamageInfoToJson(const std::optional<DamageTable>& table, bool isDamaged) {
    if (!table) return nullptr;
    ordered_json a = ordered_json::array();
    for (const auto& [key, inner] : *table) {
        std::string seats, damage, overflow, hitno;
        for (const auto& [innerKey, n] : inner) {
            seats += Seat(n.seat, n.seat_idx) + "|";
            damage += Text(n.num) + "|";
            overflow += Text(n.num2) + "|";
            // The cast drops any fraction, so the list holds whole numbers.
            hitno += std::to_string(static_cast<std::int32_t>(n.num3)) + "|";
        }
        ordered_json o;
        // The table's key is the unit the table is about. For damage taken it goes to "seat" and
        // the inner units to "myseat"; for damage dealt it is the other way round.
        if (isDamaged) {
            o["seat"] = key;
            o["myseat"] = Trim(seats, '|');
        } else {
            o["myseat"] = key;
            o["seat"] = Trim(seats, '|');
        }
        o["damage"] = Trim(damage, '|');
        o["overflow"] = Trim(overflow, '|');
        o["hitno"] = Trim(hitno, '|');
        a.push_back(std::move(o));
    }
    return a;
}

ordered_json FightLog::SurvivalTimeToJson(const std::optional<SlotTable<std::vector<NumInfo>>>& table) {
    if (!table) return nullptr;
    ordered_json a = ordered_json::array();
    for (const auto& [slot, list] : *table) {
        // The slot leads once, as in TeamInfoToJson, but both texts keep their closing '|': slot 1
        // with indexes 0 and 2 and times 12.5 and 30 gives "1-0|2|" and "12.5|30|". A slot with an
        // empty list is still written, as "1-" with an empty time text.
        std::string seat = Int(slot) + "-";
        std::string times;
        for (const NumInfo& n : list) {
            seat += Int(n.seat_idx) + "|";
            times += Text(n.num) + "|";
        }
        ordered_json o;
        o["seat"] = seat;
        o["survivaltime"] = times;
        a.push_back(std::move(o));
    }
    return a;
}

ordered_json FightLog::SkillTimesInfoToJson(const std::optional<KeyTable<SkillFireTimesInfo>>& table) {
    if (!table) return nullptr;
    ordered_json a = ordered_json::array();
    for (const auto& [key, info] : *table) {
        // The ids come from the entry itself and the table's key is not written. Damage and cure
        // are JSON numbers here, while the listing sections write them inside texts.
        ordered_json o;
        o["id"] = info.heroId;
        o["skillid"] = info.skillId;
        o["cnt"] = info.cnt;
        o["damage"] = Float(info.damage);
        o["cure"] = Float(info.cure);
        a.push_back(std::move(o));
    }
    return a;
}

ordered_json FightLog::SkillInfoToJson(const std::optional<KeyTable<SkillFireInfo>>& table) {
    if (!table) return nullptr;
    ordered_json a = ordered_json::array();
    for (const auto& [key, info] : *table) {
        std::string seat, damage;
        // A skill with an empty damage list is still reported, with empty seat and damage texts,
        // so its id and timestamp are kept.
        for (const NumInfo& n : info.damageList) {
            seat += Seat(n.seat, n.seat_idx) + "|";
            damage += Text(n.num) + "|";
        }
        ordered_json o;
        o["skill_id"] = info.skill_id;
        o["timestamp"] = info.timestamp;
        o["seat"] = Trim(seat, '|');
        o["damage"] = Trim(damage, '|');
        a.push_back(std::move(o));
    }
    return a;
}

ordered_json FightLog::BuffInfoToJson(const std::optional<KeyTable<std::vector<MapBuffInfo>>>& table) {
    if (!table) return nullptr;
    ordered_json a = ordered_json::array();
    for (const auto& [key, list] : *table) {
        // Must stay ahead of list.front() below, which has no valid result on an empty list.
        if (list.empty()) continue;
        std::string seat;
        for (const MapBuffInfo& b : list)
            seat += Seat(b.seat, b.seat_idx) + "|";
        // Team, skill, timestamp and buff id are taken from the first entry for the whole group;
        // the other entries contribute only their seats.
        const MapBuffInfo& first = list.front();
        ordered_json o;
        o["team"] = first.team;
        o["skill_id"] = first.skill_id;
        o["timestamp"] = first.timestamp;
        o["buffid"] = first.buffId;
        o["seat"] = Trim(seat, '|');
        a.push_back(std::move(o));
    }
    return a;
}

ordered_json FightLog::MijiInfoToJson(const std::optional<std::vector<MijiInfo>>& list) {
    if (!list) return nullptr;
    // Ids 3 and 7 give "3,7"; an empty list gives an empty text.
    auto join = [](const std::vector<std::int32_t>& ids) {
        std::string text;
        for (std::int32_t id : ids)
            text += std::to_string(id) + ",";
        return Trim(text, ',');
    };
    ordered_json a = ordered_json::array();
    for (const MijiInfo& m : *list) {
        ordered_json o;
        o["effect_miji"] = join(m.effect_miji);
        o["alternative_miji"] = join(m.alternative_miji);
        a.push_back(std::move(o));
    }
    return a;
}

ordered_json FightLog::HeroSkillInfoToJson(const KeyTable<HeroSkillFireInfo>& table) {
    // This method carries a patch hook, so it belongs on the main thread; BuildDocument does not
    // call it. Seat, damage and cure are parallel lists, with num as the damage and num2 as the
    // cure.
    RW_PATCH_STATIC(TbqStatistic::FightLog, HeroSkillInfoToJson, table);
    ordered_json a = ordered_json::array();
    for (const auto& [key, info] : table) {
        std::string seat, damage, cure;
        for (const NumInfo& n : info.damageList) {
            seat += Seat(n.seat, n.seat_idx) + "|";
            damage += Text(n.num) + "|";
            cure += Text(n.num2) + "|";
        }
        ordered_json o;
        o["team"] = info.team;
        o["hero_id"] = info.hero_id;
        o["skill_id"] = info.skill_id;
        o["timestamp"] = info.timestamp;
        o["seat"] = Trim(seat, '|');
        o["damage"] = Trim(damage, '|');
        o["cure"] = Trim(cure, '|');
        a.push_back(std::move(o));
    }
    return a;
}

std::string FightLog::DictToString(const SlotTable<std::string>& table) {
    // Hooked as well, so it is for the main thread only. Each pair is closed by ';' and the last
    // one is kept: 1 with "a" and 2 with "b" give "1,a;2,b;". An empty table gives an empty text.
    RW_PATCH_STATIC(TbqStatistic::FightLog, DictToString, table);
    std::string text;
    for (const auto& [type, value] : table)
        text += std::to_string(type) + "," + value + ";";
    return text;
}

}  // namespace TbqStatistic

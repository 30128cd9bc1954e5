// TbqStatistic.FightLog: arming, the daily counter, rounds with their snapshots, the game-speed
// normalisation, hits, kills, deaths and the other recorded events.

#include "battle/targeting/fight_log.h"

#include <algorithm>
#include <ctime>

#include "battle/targeting/fight_log_script_values.h"
#include "battle/targeting/fight_log_units.h"
#include "battle/units/battle_modes.h"
#include "battle/units/fake_character.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_skills_links.h"
#include "config/data_manager.h"
#include "config/generated/records/TDBuffTime.h"
#include "config/generated/records/skill.h"
#include "config/generated/table_enums.h"
#include "config/records/battle/skill_enums.h"
#include "platform/io/player_prefs.h"
#include "util/game_utility.h"

namespace TbqStatistic {

std::mutex FightLog::lock_f;

namespace {

// Milliseconds since 1970. TodayText divides the value by 1000, and the survival times and speed
// intervals are plain differences of two such readings.
std::int64_t Now() {
    return GameUtility::GetCurrentTimestamp();
}

// The position key of a unit: "slotId-slotIndex".
std::string Key(ICharacter& unit) {
    // The dash keeps pairs apart that would otherwise run together: slot 1, index 12 gives "1-12"
    // and slot 11, index 2 gives "11-2". The key names a position, so two units that stand there
    // one after the other in a round share it.
    std::string key = IntToStringHelp::ToStr(unit.SlotId());
    key += '-';
    key += IntToStringHelp::ToStr(unit.SlotIndex());
    return key;
}

// Joins the prefix, the user and the game type, so each account counts each game type by itself:
// user 7 and type 2 give "FIGHTNOD:7:2" for the date and "FIGHTNON:7:2" for the number.
std::string CounterKey(const char* prefix, std::int32_t userId, std::int32_t gameType) {
    return std::string(prefix) + IntToStringHelp::ToStr(userId) + ":" + IntToStringHelp::ToStr(gameType);
}

}  // namespace

std::string IntToStringHelp::ToStr(std::int32_t value) {
    RW_PATCH_STATIC(TbqStatistic::IntToStringHelp, ToStr, value);
    // Built once, on the first call, and only read afterwards. Index i holds the text of i, so the
    // range test below must stay in step with the loop limit; negative and larger values are
    // converted anew on each call.
    static const std::vector<std::string> cache = [] {
        std::vector<std::string> texts;
        texts.reserve(MAXCACHECOUNT);
        for (std::int32_t i = 0; i < MAXCACHECOUNT; ++i)
            texts.push_back(std::to_string(i));
        return texts;
    }();
    if (value >= 0 && value < MAXCACHECOUNT) return cache[static_cast<std::size_t>(value)];
    return std::to_string(value);
}

void FightLog_Extend::OnSendReport(FightLogStatus status, std::int32_t roundwin, std::int64_t duration,
                                   std::int64_t roundduration) {
    RW_PATCH_STATIC(TbqStatistic::FightLog_Extend, OnSendReport, status, roundwin, duration, roundduration);
}

// ---- start, identity and end -------------------------------------------------------------------

void FightLog::Init(std::int32_t gameType, std::int32_t gameRound, std::int32_t maxRound,
                    const std::string& mapId, const std::string& _opponentAccid, std::int32_t battleLimit,
                    std::int32_t round, bool dontResetGameId) {
    RW_PATCH(TbqStatistic::FightLog, Init, gameType, gameRound, maxRound, mapId, _opponentAccid, battleLimit,
             round, dontResetGameId);
    (void)battleLimit;
    // These PVE rounds are not logged. The return comes before any reset, so the fields of the
    // battle before stay as they were; the cleared flag is what makes StartRound, OnDamaged and
    // the other guarded recorders ignore this battle.
    if (gameType == BattleModes::PVE && gameRound > 3000) {
        m_initAndShouldReport = false;
        return;
    }
    m_isGuanQiaNextClick = false;
    m_fighting = false;
    m_initAndShouldReport = true;
    m_startTime = Now();
    // The id is the battle's start time in milliseconds. With dontResetGameId the present one
    // survives, for example an id given earlier by SetGameId or StartTowerFight.
    if (!dontResetGameId) gameid = std::to_string(m_startTime);
    m_roundStartTime = m_startTime;
    // Has to be set before getFightNo is called further down, because the counter keys are built
    // from this member.
    gametype = gameType;
    pvpround = round;
    gameround = gameRound;
    mapid = mapId;
    opponentAccid = _opponentAccid;
    m_maxRound = maxRound;
    m_guiyihuaAddTimeValue = 0.0f;
    gameround2 = 1;
    m_nomduration = 0.0f;
    // Zero means that no interval is running. A mark left over from the battle before would make
    // the next speed change count all the time since then as fight time.
    m_guiyihuaTime = 0;
    m_nomroundduration = 0.0f;
    isrevive = 0;
    superpvpbatch = "0";
    // emplace drops what the last battle left and makes an empty container, which is not the same
    // as an absent one: BuffFired and MijiEffectLog record only while their container is present.
    soldier.emplace();
    hero.emplace();
    soldier2.emplace();
    hero2.emplace();
    m_miji.emplace();
    m_startBuffIds.emplace();
    m_mapbuff.emplace();
    m_equip.emplace();
    m_equip2.emplace();
    godHero.emplace();
    godHero2.emplace();
    m_battlenoinfo.emplace();
    m_userRankInfo.emplace();
    m_cityScoreInfo.emplace();
    setReinforcement();
    // The number this battle will have if it is saved: 4 stored today gives 5, while a count from
    // another day reads as 0 and gives 1. Nothing is written until saveFightNo.
    m_todayFightNo = getFightNo() + 1;
    m_isRevenge = 0;

    using namespace FightLogScripts;
    if (gameType == BattleModes::PVP || gametype == BattleModes::SuperPVP) {
        const auto revenge = IntField(Global("Player"), "PVP_RevengeID");
        if (revenge && *revenge > 0) m_isRevenge = 1;
        if (gametype == BattleModes::SuperPVP) {
            const std::vector<std::string> list = BattleLinks::Flow().gamelist();
            // The first entry of the game list names the batch; with an empty list the battle's
            // own id stands in, or "" if no id was ever set.
            superpvpbatch = !list.empty() ? list.front() : gameid.value_or("");
        }
    } else if (gameType == BattleModes::RobCity) {
        const auto revenge = IntField(Global("Player"), "robCityRevengeStatus");
        if (revenge && *revenge > 0) m_isRevenge = 1;
    }
}

void FightLog::setReinforcement() {
    RW_PATCH(TbqStatistic::FightLog, setReinforcement);
}

void FightLog::SetGameId(const std::string& id) {
    RW_PATCH(TbqStatistic::FightLog, SetGameId, id);
    gameid = id;
}

std::string FightLog::GetGameId() const {
    RW_PATCH(TbqStatistic::FightLog, GetGameId);
    return gameid.value_or("");
}

// Changes the id only; tables, times and the armed flag stay. A later Init keeps this id only when
// it is called with dontResetGameId.
void FightLog::StartTowerFight() {
    RW_PATCH(TbqStatistic::FightLog, StartTowerFight);
    gameid = std::to_string(Now());
}

// Disarms the log, so the guarded recorders drop their input until the next Init. The containers
// reset here become absent rather than empty. The per-round tables are left in place; StartRound
// replaces them.
void FightLog::Clear() {
    RW_PATCH(TbqStatistic::FightLog, Clear);
    m_fighting = false;
    m_initAndShouldReport = false;
    soldier.reset();
    hero.reset();
    soldier2.reset();
    hero2.reset();
    godHero.reset();
    godHero2.reset();
    m_miji.reset();
    m_battlenoinfo.reset();
    m_mapbuff.reset();
}

std::int32_t FightLog::UserId() const {
    return BattleLinks::Flow().userId();
}

std::string FightLog::TodayText() {
    RW_PATCH_STATIC(TbqStatistic::FightLog, TodayText);
    // The clock is in milliseconds and time_t takes seconds. The conversion to local time makes
    // the daily count start again at local midnight.
    const std::time_t seconds = static_cast<std::time_t>(Now() / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

std::int32_t FightLog::getFightNo(std::int32_t gameType) {
    RW_PATCH(TbqStatistic::FightLog, getFightNo, gameType);
    const std::string dateKey = CounterKey("FIGHTNOD:", UserId(), gametype);
    if (!engine::PlayerPrefs::HasKey(dateKey)) return 0;
    // A count stored on another day is not erased, only ignored, until saveFightNo overwrites the
    // date and the number together.
    if (engine::PlayerPrefs::GetString(dateKey) != TodayText()) return 0;
    return engine::PlayerPrefs::GetInt(CounterKey("FIGHTNON:", UserId(), gametype), 0);
}

// Stores the number that Init worked out, not one more than the stored value, so saving twice in
// the same battle leaves the count unchanged.
void FightLog::saveFightNo(std::int32_t gameType) {
    RW_PATCH(TbqStatistic::FightLog, saveFightNo, gameType);
    engine::PlayerPrefs::SetString(CounterKey("FIGHTNOD:", UserId(), gametype), TodayText());
    engine::PlayerPrefs::SetInt(CounterKey("FIGHTNON:", UserId(), gametype), m_todayFightNo);
}

// ---- rounds and settings -----------------------------------------------------------------------

void FightLog::StartRound(engine::Transform* playerSpawn, engine::Transform* enemySpawn) {
    RW_PATCH(TbqStatistic::FightLog, StartRound, playerSpawn, enemySpawn);
    if (!m_initAndShouldReport) return;
    m_playerSpawn = playerSpawn;
    m_enemySpawn = enemySpawn;
    m_nomroundduration = 0.0f;
    m_guiyihuaTime = Now();
    // From here on the start time is that of the round, and OnDamaged measures survival times from
    // it.
    m_startTime = m_guiyihuaTime;
    m_fighting = true;
    // The round's tables are replaced, not emptied in place. They must exist before TakeSnapshot,
    // and before any hit arrives, since both dereference them unchecked.
    m_soldierFightData.emplace();
    m_enemyFightData.emplace();
    m_soldierFightEndData.emplace();
    m_enemyFightEndData.emplace();
    m_killarray.emplace();
    m_deatharray.emplace();
    m_damagearray.emplace();
    m_damagedarray.emplace();
    m_magic.emplace();
    m_skillFireTimes.emplace();
    m_skillFireTimes2.emplace();
    m_survivaltime.emplace();
    m_survivaltime2.emplace();
    m_killNum.emplace();
    m_killNum2.emplace();
    TakeSnapshot(false);
}

void FightLog::FinishRound(engine::Transform* playerSpawn, engine::Transform* enemySpawn) {
    RW_PATCH(TbqStatistic::FightLog, FinishRound, playerSpawn, enemySpawn);
    // The fighting flag lets one StartRound be finished once; a second call returns here and
    // neither repeats the snapshot nor adds time.
    if (!m_initAndShouldReport || !m_fighting) return;
    m_playerSpawn = playerSpawn;
    m_enemySpawn = enemySpawn;
    TakeSnapshot(true);
    m_fighting = false;
    // Passing the present settings changes neither of them, but it closes the last interval: the
    // time since the last speed change, or since the round start, is added to the sums.
    SetFightConfig(isautomatic, speed);
}

// Fills the start or the end tables with one record for each unit visited, grouped by slot id, so
// a slot with three units gets a list of three. The tables must have been made by StartRound;
// units already there are not removed, so a second pass over the same tables would list them
// twice.
void FightLog::TakeSnapshot(bool atEnd) {
    SnapshotTable& own = atEnd ? *m_soldierFightEndData : *m_soldierFightData;
    SnapshotTable& enemy = atEnd ? *m_enemyFightEndData : *m_enemyFightData;
    auto take = [this](FakeCharacter& unit, bool ownSide, SnapshotTable& table) {
        SoldierFightInfo info;
        info.id = unit.ModelId();
        info.lv = unit.Level();
        info.seat = unit.SlotId();
        // Own units keep their index within the slot; each enemy record gets 1 whatever the unit's
        // own index is.
        info.seat_idx = ownSide ? unit.SlotIndex() : 1;
        info.atk = unit.GetAtk();
        info.def = unit.GetDef();
        info.hp = unit.Hp();
        info.cri = unit.GetAttrByName(AttrEnum::criProp);
        info.defcri = unit.GetAttrByName(AttrEnum::defcriProp);
        info.hit = unit.GetAttrByName(AttrEnum::hitProp);
        info.eva = unit.GetAttrByName(AttrEnum::evaBaseProp);
        info.reduce = unit.GetAttrByName(AttrEnum::harmReduceProp);
        info.buff = getStartBuffString(&unit);
        table[info.seat].push_back(std::move(info));
    };
    FightLogUnits::ForEach(m_playerSpawn.Get(), false, [&](FakeCharacter& u) { take(u, true, own); });
    FightLogUnits::ForEach(m_enemySpawn.Get(), true, [&](FakeCharacter& u) { take(u, false, enemy); });
}

std::string FightLog::getStartBuffString(ICharacter* hero) {
    RW_PATCH(TbqStatistic::FightLog, getStartBuffString, hero);
    // Only units of character kind 0 with a star level of 4 or more have start buffs; the rest,
    // and a null unit, give an empty text.
    if (!hero || hero->GetCharacterKind() != 0 || hero->StarLv() < 4) return {};
    const auto ids =
        BattleLinks::Skills().GetHaloSkillIds(*hero, static_cast<std::int32_t>(SkillTypeEnum::Attribute));
    if (!ids) return {};
    std::string text;
    for (std::int32_t id : *ids) {
        // The separator goes before each id but the first, so 101 and 102 give "101|102" with no
        // bar at either end.
        if (!text.empty()) text += '|';
        text += IntToStringHelp::ToStr(id);
    }
    return text;
}

void FightLog::SetFightConfig(std::int32_t isAutoFire, float gameSpeed) {
    RW_PATCH(TbqStatistic::FightLog, SetFightConfig, isAutoFire, gameSpeed);
    // A speed below 1 rejects the whole call, so the auto-fire setting is not taken over either.
    if (gameSpeed < 1.0f) return;
    const std::int64_t now = Now();
    // Before the first round start there is no interval to measure (the clock mark is 0): a speed
    // change then only sets the speed.
    if (m_guiyihuaTime != 0) {
        // The interval that ends now ran at the old speed, so the sums must be updated before
        // speed is assigned. Three seconds at speed 2 add 6000 to the round's normalised duration
        // and 3000, the part gained over normal speed, to the extra time. StartRound resets the
        // first sum; the second runs on until Init.
        const float e = static_cast<float>(now - m_guiyihuaTime);
        m_nomroundduration += speed * e;
        m_guiyihuaAddTimeValue += (speed - 1.0f) * e;
        m_guiyihuaTime = now;
    }
    isautomatic = isAutoFire;
    speed = gameSpeed;
}

// Init sets this back to 0, so the call counts for the battle only when it comes after Init.
void FightLog::Revive(std::int32_t reviveType) {
    RW_PATCH(TbqStatistic::FightLog, Revive, reviveType);
    isrevive = reviveType;
}

void FightLog::SetFightSeed(std::int32_t seed1, std::int32_t seed2) {
    RW_PATCH(TbqStatistic::FightLog, SetFightSeed, seed1, seed2);
    m_seed1 = seed1;
    m_seed2 = seed2;
}

void FightLog::SetGuanQiaNextClick(bool isNext) {
    RW_PATCH(TbqStatistic::FightLog, SetGuanQiaNextClick, isNext);
    m_isGuanQiaNextClick = isNext;
}

// ---- hits and events ---------------------------------------------------------------------------

void FightLog::CountSkill(KeyTable<SkillFireTimesInfo>& table, ICharacter& attacker, float damage,
                          float cure) {
    // Uses are counted per unit model and skill, not per position: two units of the same model
    // using the same skill share one entry.
    const std::int32_t skillId = attacker.StatisticCurSkillId();
    std::string key = std::to_string(attacker.ModelId());
    key += '_';
    key += IntToStringHelp::ToStr(skillId);
    auto [it, made] =
        table.try_emplace(std::move(key), SkillFireTimesInfo{attacker.ModelId(), skillId, 1, damage, cure});
    // A new entry already holds this hit with a count of 1, so adding again would double it. Hits
    // of 100 and then 50 end as count 2 and damage 150.
    if (made) return;
    SkillFireTimesInfo& info = it.value();
    info.cnt += 1;
    info.damage += damage;
    info.cure += cure;
}

// Sorts one hit into the round's tables. A target that is dead or out of health is first booked as
// a kill, a death or both, depending on the sides; the hit itself is then added to the damage and
// skill totals, so the fatal blow counts there too.
void FightLog::OnDamaged(ICharacter* attacker, ICharacter* target, float damage, float overflowDamage,
                         float cure) {
    RW_PATCH(TbqStatistic::FightLog, OnDamaged, attacker, target, damage, overflowDamage, cure);
    // The fighting flag also vouches for the tables: it is set only in StartRound, which makes
    // them, so they can be dereferenced below without a check.
    if (!m_initAndShouldReport || !attacker || !target || !m_fighting) return;
    const bool ownAttacker = attacker->BHero();
    const bool ownTarget = target->BHero();
    const std::string attackerKey = Key(*attacker);
    const std::string targetKey = Key(*target);
    if (target->BDead() || target->Hp() <= 0.0f) {
        // The clock is read for the survival times only.
        const std::int32_t lived = static_cast<std::int32_t>(Now() - m_startTime);
        // An own attacker's kill is listed under the attacker's position, the enemy's lifetime
        // goes to the enemy survival table, and the attacker's model gains a kill.
        if (ownAttacker) {
            (*m_killarray)[attackerKey].push_back({target->SlotId(), target->SlotIndex(), 1.0f, 0.0f, 0.0f});
            (*m_survivaltime2)[target->SlotId()].push_back(
                {target->SlotId(), target->SlotIndex(), static_cast<float>(lived), 0.0f, 0.0f});
            (*m_killNum)[attacker->ModelId()] += 1;
        }
        // The mirror case lists the death under the fallen unit's position with the attacker as
        // the entry. It is a separate test, not an else, so an own unit felled by its own side
        // goes into both groups.
        if (ownTarget) {
            (*m_deatharray)[targetKey].push_back(
                {attacker->SlotId(), attacker->SlotIndex(), 1.0f, 0.0f, 0.0f});
            (*m_survivaltime)[target->SlotId()].push_back(
                {target->SlotId(), target->SlotIndex(), static_cast<float>(lived), 0.0f, 0.0f});
            (*m_killNum2)[attacker->ModelId()] += 1;
        }
    }
    // Adds the hit to the row for one pair of units. num sums the damage, num2 the overflow and
    // num3 counts the hits: damage of 100 and then 40 leaves num at 140 and num3 at 2.
    auto book = [&](DamageTable& table, const std::string& outerKey, const std::string& innerKey,
                    ICharacter& inner) {
        KeyTable<NumInfo>& row = table[outerKey];
        auto [it, made] = row.try_emplace(
            innerKey, NumInfo{inner.SlotId(), inner.SlotIndex(), damage, overflowDamage, 1.0f});
        if (made) return;
        NumInfo& info = it.value();
        info.num += damage;
        info.num2 += overflowDamage;
        info.num3 += 1.0f;
    };
    // Each hit of an own unit is counted, even with zero damage, so a pure cure still reaches the
    // skill table. An enemy hit needs damage above zero and an own target; enemy cures and hits
    // among enemies leave no entry.
    if (ownAttacker) {
        book(*m_damagearray, attackerKey, targetKey, *target);
        CountSkill(*m_skillFireTimes, *attacker, damage, cure);
    } else if (damage > 0.0f && ownTarget) {
        book(*m_damagedarray, targetKey, attackerKey, *attacker);
        CountSkill(*m_skillFireTimes2, *attacker, damage, cure);
    }
}

void FightLog::OnDamagedPassive(ICharacter* attacker, ICharacter* target, float damage, float cure) {
    RW_PATCH(TbqStatistic::FightLog, OnDamagedPassive, attacker, target, damage, cure);
}

// Unlike OnDamaged this does not ask for a running round, which is why the table is made on
// demand. Hits taken before StartRound are lost when it makes a new table.
void FightLog::OnDamagedMagic(ICharacter* target, std::int32_t skill_id, float damage) {
    RW_PATCH(TbqStatistic::FightLog, OnDamagedMagic, target, skill_id, damage);
    if (!target || !m_initAndShouldReport) return;
    if (!m_magic) m_magic.emplace();
    const NumInfo hit{target->SlotId(), target->SlotIndex(), damage, 0.0f, 0.0f};
    const std::string key = Key(*target);
    auto it = m_magic->find(key);
    if (it != m_magic->end()) {
        // The entry belongs to the target's position. Later hits only extend its list, so the
        // skill id and the time stay those of the first hit.
        it.value().damageList.push_back(hit);
        return;
    }
    m_magic->emplace(key, SkillFireInfo{skill_id, Now(), {hit}});
}

void FightLog::BuffFired(ICharacter* target, std::int32_t buffid) {
    RW_PATCH(TbqStatistic::FightLog, BuffFired, target, buffid);
    if (!target || !m_initAndShouldReport || !m_mapbuff) return;
    // Read once, so that the key and the record carry the same time.
    const std::int64_t t = Now();
    std::string rules;
    const auto sets = BattleLinks::Flow().environmentalRule();
    // Flattens three levels into one text: "@" between sets, "|" between rules and "&" between
    // numbers. {{{1,2},{3}},{{4}}} becomes "1&2|3@4".
    for (std::size_t s = 0; s < sets.size(); ++s) {
        if (s) rules += '@';
        for (std::size_t r = 0; r < sets[s].size(); ++r) {
            if (r) rules += '|';
            for (std::size_t n = 0; n < sets[s][r].size(); ++n) {
                if (n) rules += '&';
                rules += std::to_string(sets[s][r][n]);
            }
        }
    }
    MapBuffInfo info;
    info.team = target->BHero() ? 1 : 0;
    info.seat = target->SlotId();
    info.seat_idx = target->SlotIndex();
    info.skill_id = std::move(rules);
    info.buffId = buffid;
    info.timestamp = t;
    (*m_mapbuff)[std::to_string(buffid) + "-" + std::to_string(t)].push_back(std::move(info));
}

void FightLog::MijiEffectLog(const std::vector<std::int32_t>& effect_miji,
                             const std::vector<std::int32_t>& alternative_miji) {
    RW_PATCH(TbqStatistic::FightLog, MijiEffectLog, effect_miji, alternative_miji);
    // The list exists from Init until Clear; a call outside that span is dropped.
    if (!m_initAndShouldReport || !m_miji) return;
    m_miji->push_back({effect_miji, alternative_miji});
}

// ---- offered to the scripts --------------------------------------------------------------------

void FightLog::OnUserRankLog(std::int32_t rank) {
    RW_PATCH(TbqStatistic::FightLog, OnUserRankLog, rank);
    // Keeps the last value only, and does not ask whether the log is armed. Init puts a default
    // record in its place, so a rank sent before Init does not reach that battle. The city score
    // and the pass counts below work the same way.
    m_userRankInfo = UserRankInfo{rank};
}

void FightLog::OnCityScoreLog(std::int64_t score, std::int64_t hightScore) {
    RW_PATCH(TbqStatistic::FightLog, OnCityScoreLog, score, hightScore);
    m_cityScoreInfo = CityScoreInfo{score, hightScore};
}

void FightLog::AttackTownDifficulty(const std::string& _diffLv) {
    RW_PATCH(TbqStatistic::FightLog, AttackTownDifficulty, _diffLv);
    mAttackTownDifficulty = _diffLv;
}

void FightLog::OnCustomsPassCountLog(std::int32_t usenum, std::int32_t surplus) {
    RW_PATCH(TbqStatistic::FightLog, OnCustomsPassCountLog, usenum, surplus);
    m_battlenoinfo = BattleNoInfo{usenum, surplus};
}

// Collects the ids in the skill's buffTime list under the hero. It may run before Init, hence the
// table made on demand, but Init then replaces that table with an empty one.
void FightLog::AddStartBuff(std::int32_t heroId, std::int32_t skillId) {
    RW_PATCH(TbqStatistic::FightLog, AddStartBuff, heroId, skillId);
    const ::skill* row = DataManager::Instance().GetSkillById(skillId);
    // An unknown skill, or one without buff entries, returns before the hero's list is created, so
    // such a call leaves no empty list behind.
    if (!row || row->buffTime.empty()) return;
    if (!m_startBuffIds) m_startBuffIds.emplace();
    std::vector<std::int32_t>& ids = (*m_startBuffIds)[heroId];
    for (const auto& entry : row->buffTime) {
        if (!entry) continue;
        // Two skills may bring the same buff, or one skill may be added twice; the id is then kept
        // once, at its first place in the list.
        if (std::find(ids.begin(), ids.end(), entry->id) == ids.end()) ids.push_back(entry->id);
    }
}

}  // namespace TbqStatistic

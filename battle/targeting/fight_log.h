#pragma once
// The battle analytics log (TbqStatistic.FightLog): for one battle at a time it keeps who fought,
// each round's start and end snapshot of every unit, every hit, kill and death, fight-item damage,
// environment buffs, secret books, seeds and the speed-normalised durations; it turns them into
// the JSON report the host application receives at each round's start and end. Re-armed by Init
// for every battle. Everything runs on the main thread but the report's document builder, which
// works on a copy of the log taken while the report is gathered.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>
#include <nlohmann/json_fwd.hpp>

#include "battle/targeting/tbq_statistic.h"
#include "foundation/mono/singleton_cs.h"
#include "platform/core/ref.h"
#include "script/lua/lua_ref.h"

class ICharacter;
class ScriptBinder;
namespace engine {
class Transform;
}

namespace TbqStatistic {

template <class V>
using KeyTable = tsl::ordered_map<std::string, V>;
template <class V>
using SlotTable = tsl::ordered_map<std::int32_t, V>;
using SnapshotTable = SlotTable<std::vector<SoldierFightInfo>>;
using NumListTable = KeyTable<std::vector<NumInfo>>;
using DamageTable = KeyTable<KeyTable<NumInfo>>;

// Everything of the log that the report reads: copied whole while a report is gathered, so the
// builder never sees the battle change under it. An absent table or list is written as null.
struct FightLogData {
    // ---- the battle's identity and state
    std::optional<std::string> gameid;
    std::int32_t gametype = 0;
    std::int32_t gameround = 0;
    std::int32_t gameround2 = 0;
    std::int32_t pvpround = 0;
    std::optional<std::string> mapid;
    std::optional<std::string> opponentAccid;
    std::string superpvpbatch = "0";
    std::int32_t m_maxRound = 0;
    bool m_initAndShouldReport = false;
    bool m_fighting = false;
    bool m_isGuanQiaNextClick = false;
    std::int32_t m_todayFightNo = 0;
    std::int32_t m_isRevenge = 0;
    std::int32_t isrevive = 0;
    std::int32_t isautomatic = 0;
    float speed = 1.0f;
    std::int32_t m_seed1 = 0;
    std::int32_t m_seed2 = 0;
    std::optional<std::string> mAttackTownDifficulty;

    // ---- timing (ms since 1970 and ms sums)
    std::int64_t m_startTime = 0;
    std::int64_t m_roundStartTime = 0;
    std::int64_t m_guiyihuaTime = 0;
    float m_guiyihuaAddTimeValue = 0.0f;
    float m_nomroundduration = 0.0f;
    float m_nomduration = 0.0f;

    // ---- side records ("2" the enemy side)
    std::optional<std::vector<FightJson::SoldierInfo>> soldier, soldier2;
    std::optional<std::vector<FightJson::HeroInfo>> hero, hero2;
    std::optional<std::vector<FightJson::GoHeroInfo>> godHero, godHero2;
    std::optional<std::vector<FightJson::EquipInfo>> m_equip, m_equip2;
    std::optional<std::string> m_strBagData;

    // ---- per-round tables (made new by every StartRound)
    std::optional<SnapshotTable> m_soldierFightData, m_enemyFightData;
    std::optional<SnapshotTable> m_soldierFightEndData, m_enemyFightEndData;
    std::optional<NumListTable> m_killarray, m_deatharray;
    std::optional<DamageTable> m_damagearray, m_damagedarray;
    std::optional<KeyTable<SkillFireInfo>> m_magic;
    std::optional<KeyTable<SkillFireTimesInfo>> m_skillFireTimes, m_skillFireTimes2;
    std::optional<SlotTable<std::vector<NumInfo>>> m_survivaltime, m_survivaltime2;
    std::optional<SlotTable<std::int32_t>> m_killNum, m_killNum2;

    // ---- battle-wide tables (made by Init)
    std::optional<KeyTable<std::vector<MapBuffInfo>>> m_mapbuff;
    std::optional<std::vector<MijiInfo>> m_miji;
    std::optional<BattleNoInfo> m_battlenoinfo;
    std::optional<UserRankInfo> m_userRankInfo;
    std::optional<CityScoreInfo> m_cityScoreInfo;
    std::optional<SlotTable<std::vector<std::int32_t>>> m_startBuffIds;
};

// The values a report gathers on the main thread beside its copy of the log, and the ordered
// hand-over of finished reports (fight_report.h).
struct FightReportValues;
class ReportHandOver;

class FightLog : public SingletonCS<FightLog>, public FightLogData {
public:
    // Where finished reports go; the client installs the host bridge's gameLogPassReportByCS. The
    // default drops them (the simulator links no host bridge).
    using ReportSink = std::function<void(const std::string& jsonStr)>;

    FightLog();
    ~FightLog() override;
    using SingletonCS<FightLog>::Init;
    static void BindScript(ScriptBinder& b);

    // ---- start, identity and end of a battle
    void Init(std::int32_t gameType, std::int32_t gameRound, std::int32_t maxRound, const std::string& mapId,
              const std::string& _opponentAccid, std::int32_t battleLimit, std::int32_t round,
              bool dontResetGameId);
    void SetGameId(const std::string& gameid);
    std::string GetGameId() const;
    void StartTowerFight();
    void Clear();
    // The daily battle counter of the log's game type (the argument is not used).
    std::int32_t getFightNo(std::int32_t gameType = 0);
    void saveFightNo(std::int32_t gameType = 0);
    // Today's local date as the counter stores it ("yyyy-MM-dd").
    static std::string TodayText();
    void setReinforcement();

    // ---- sides, rounds and settings
    void InitTeamData2(engine::Transform* playerSpawn);
    void InitEnemyData(engine::Transform* enemySpawn);
    void StartRound(engine::Transform* playerSpawn, engine::Transform* enemySpawn);
    void FinishRound(engine::Transform* playerSpawn, engine::Transform* enemySpawn);
    void SetFightConfig(std::int32_t isAutoFire, float gameSpeed);
    void Revive(std::int32_t reviveType);
    void SetFightSeed(std::int32_t seed1, std::int32_t seed2);
    void SetGuanQiaNextClick(bool isNext);
    std::string getStartBuffString(ICharacter* hero);

    // ---- hits and events
    void OnDamaged(ICharacter* attacker, ICharacter* target, float damage, float overflowDamage, float cure);
    void OnDamagedPassive(ICharacter* attacker, ICharacter* target, float damage, float cure);
    void OnDamagedMagic(ICharacter* target, std::int32_t skill_id, float damage);
    void BuffFired(ICharacter* target, std::int32_t buffid);
    void MijiEffectLog(const std::vector<std::int32_t>& effect_miji,
                       const std::vector<std::int32_t>& alternative_miji);

    // ---- offered to the scripts
    void OnUserRankLog(std::int32_t rank);
    void OnCityScoreLog(std::int64_t score, std::int64_t hightScore);
    void AttackTownDifficulty(const std::string& _diffLv);
    void OnCustomsPassCountLog(std::int32_t usenum, std::int32_t surplus);
    void AddStartBuff(std::int32_t heroId, std::int32_t skillId);

    // ---- side records (fight_log_sides.cpp)
    void GetGodHeroList(std::optional<std::vector<FightJson::GoHeroInfo>>& godHero, bool isEnemy);
    std::vector<FightJson::EquipInfo> GetGodHeroGodHoodList(std::int32_t heroId, bool isEnemy);
    std::vector<FightJson::EquipInfo> GetEquipInfoByHeroId(std::int32_t heroId, bool isHero);
    // "level" and "Id" of the soldier model's equipment; none when the scripts have none.
    std::optional<std::map<std::string, std::int32_t>> GetSoldierEquipInfoByHeroId(std::int32_t heroId,
                                                                                   bool isEnemy);
    void getHeroExclusiveEquip(FightJson::HeroInfo& hero, std::int32_t heroId, bool isHero);
    void getHeroGodEquip(FightJson::HeroInfo& hero, std::int32_t heroId, bool isHero);

    // ---- the report (fight_report.cpp)
    // One report: gathered now, built on the engine's thread pool, handed to the sink back on the
    // main thread. Reports reach the sink in the order of their Report calls.
    void Report(std::int32_t round, std::int32_t isEnd, std::int32_t roundwin, std::int32_t repeat);
    FightLogStatus CurrentStatus(std::int32_t round, std::int32_t startOrEnd, std::int32_t roundwin);
    // Gathers on the calling (main) thread, under lock_f, and starts the builder; onBuilt runs on
    // the main thread with the text, or with none when the builder failed; at once with none when
    // nothing reads reports (no sink, no hook on DoHttpReport), which builds no document. False
    // (and onBuilt never runs) when the gathering failed.
    bool NewString(std::int32_t status, std::int32_t roundwin, std::int64_t duration,
                   std::int64_t rounddruation, std::int32_t repeat,
                   std::function<void(std::optional<std::string>)> onBuilt);
    void DoHttpReport(const std::string& jsonStr);
    void OnServerResponse(const std::string& response);
    static void SetReportSink(ReportSink sink);
    // Reports called and not yet handed over (or dropped).
    std::size_t PendingReports() const;

    std::int32_t getArmyLastTime();
    std::int32_t getMyTeamPower();
    // "CombatPowerMgr"."GetMyTeamPower" itself, for the scripts: looked up once and kept (looked up
    // again while the scripts have none, or once the environment that held it is gone).
    lua::LuaRef lua_GetMyTeamPower();
    std::int32_t getEnmeyTeamPower();
    // The PVP-info object of game types 2 and 15 (a JSON null otherwise).
    nlohmann::ordered_json PVPnfoToJson();
    std::optional<FightJson::PvpInfo> NewPVPnfoToJson();
    std::int32_t UserDataRankToJson();
    std::string CityDataScoreToJson();
    nlohmann::ordered_json BattleNoToJson();
    static std::string ListToString(const std::vector<std::string>& list);

    // The document of one report from a copy of the log (any thread).
    static std::string BuildDocument(const FightLogData& data, const FightReportValues& values);

    // ---- section builders (fight_report_sections.cpp): arrays of objects, null for an absent table
    static nlohmann::ordered_json TeamInfoToJson(const std::optional<SnapshotTable>& table);
    static nlohmann::ordered_json KillInfoToJson(const std::optional<NumListTable>& table);
    static nlohmann::ordered_json DamageInfoToJson(const std::optional<DamageTable>& table, bool isDamaged);
    static nlohmann::ordered_json SurvivalTimeToJson(
        const std::optional<SlotTable<std::vector<NumInfo>>>& table);
    static nlohmann::ordered_json SkillTimesInfoToJson(
        const std::optional<KeyTable<SkillFireTimesInfo>>& table);
    static nlohmann::ordered_json SkillInfoToJson(const std::optional<KeyTable<SkillFireInfo>>& table);
    static nlohmann::ordered_json BuffInfoToJson(
        const std::optional<KeyTable<std::vector<MapBuffInfo>>>& table);
    static nlohmann::ordered_json MijiInfoToJson(const std::optional<std::vector<MijiInfo>>& list);
    static nlohmann::ordered_json HeroSkillInfoToJson(const KeyTable<HeroSkillFireInfo>& table);
    static std::string DictToString(const SlotTable<std::string>& table);

    // ---- the settlement (fight_settlement.cpp): four boards, or six with the total boards
    nlohmann::ordered_json SettlementToJson(const nlohmann::ordered_json* peakpvpjson);

    // The report lock: held while a report is gathered.
    static std::mutex lock_f;

    // The parents of the two sides' units, kept by StartRound.
    engine::Ref<engine::Transform> m_playerSpawn;
    engine::Ref<engine::Transform> m_enemySpawn;

private:
    void TakeSnapshot(bool atEnd);
    void RecordSide(engine::Transform* parent, bool enemySide);
    void CountSkill(KeyTable<SkillFireTimesInfo>& table, ICharacter& attacker, float damage, float cure);

    // The player's "SoldierBagData{0}" preference and the user id of the daily counter.
    std::int32_t UserId() const;

    // Reports reach the sink in the order of their Report calls.
    std::unique_ptr<ReportHandOver> m_handOver;
    lua::LuaRef m_lua_GetMyTeamPower;
};

}  // namespace TbqStatistic

#pragma once
// The automation-server simulator: pulls a task (two accounts, a mode, a number of fights), asks
// the game server for both line-ups, sets the battle mode of each fight and reports the results
// the scripts collect, with a success or failure code. Its pull is driven by GameAutoLoopMgr; the
// fights and the result collection by the scripts. Diagnostics go to the log, the error log and
// the on-screen log; the access key never does (logged bodies show it masked).
//
// Settings: sim.serverUrl and sim.testServerUrl (the production and test automation servers),
// sim.logUrl and sim.logTestUrl (the battle-simulation log endpoint's bases),
// sim.testAtkAccid and sim.testDefAccid (test mode's accounts), sim.defaultSecretKey (secret, no
// default: without a key nothing is pulled).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/mono/singleton_cs.h"
#include "simulation/line_up_records.h"
#include "simulation/pull_battle_pair.h"

class ScriptBinder;

enum class AITaskType : std::int32_t {
    PVP = 0,
    PVP_1 = 1,
    PVP_2 = 2,
    PVP_3 = 3,
    Boss = 4,
    WorldMapOccupation = 5,
    WorldMapNeutral = 6,
    WorldMapNeutralPlayer = 7,
    Record = 8,
};

class GameAutoAIDataMgr : public SingletonCS<GameAutoAIDataMgr> {
public:
    // What the scripts reach: the task, its fields and line-ups, the fights and the reports.
    static void BindScript(ScriptBinder& b);

    using CampBattle = ::CampBattle;
    using CampUserHero = ::CampUserHero;
    using CampSkins = ::CampSkins;
    using CampEquipage = ::CampEquipage;
    using CampUserSoldier = ::CampUserSoldier;
    using CampPvpBattleListData = ::CampPvpBattleListData;
    using CampBattleListData = ::CampBattleListData;
    using CampPvpData = ::CampPvpData;
    using CampData = ::CampData;

    static constexpr const char* CS_GAME_FIGHT_REQUEST = "cs_game_fight_request";
    static constexpr const char* CS_GAME_AI_REQUEST = "cs_game_ai_request";
    static constexpr const char* CS_GAME_FIGHT_START = "cs_game_fight_start";
    static constexpr const char* CS_GAME_AI_CALLBACK = "cs_game_ai_callback";
    static constexpr const char* CS_GAME_AI_FIGHT_TEAM_CALLBACK = "cs_game_ai_fight_team_callback";
    static constexpr const char* START_FIGHT_DJS = "StartFightDJS";

    static constexpr const char* kPullPath = "/ai-server/simulator/v2/pull-battle-pair";
    static constexpr const char* kAbattoirPath = "/ai-server/simulator/v2/abattoir-callback";
    static constexpr const char* kMagicFieldPath = "/ai-server/simulator/v2/magic-field-callback";
    static constexpr const char* kAtlasPath = "/ai-server/simulator/v2/atlas-attack-callback";
    static constexpr const char* kCallbackPath = "/ai-server/simulator/callback";
    static constexpr const char* kLogPath = "/gamefunction_logs/brenholt/AIemulatorlog";

    // --- pulling and taking a task
    void GetAIData();
    void OnGameAI(const std::optional<std::string>& o);
    void GetFightData();
    void GetPvpFightData();
    // The line-ups: the game server's answer (arena and boss kinds) or the pull answer (world map).
    void OnGameFight(const std::optional<std::string>& o);
    // The game server's line-up query: its address and body.
    std::string FightDataUrl() const;
    nlohmann::ordered_json FightDataBody() const;

    // --- fights (called by the scripts once the teams stand)
    void StartRealFight();
    void GetFightResult();
    void LoopFightItem();
    void ExecuteTaskPVP();
    void ExecuteTaskBoss();
    void ExecuteTaskWorldMapOccupation();
    void ExecuteTaskWorldMapNeutral();
    void ExecuteTaskWorldMapNeutralPlayer();
    // Hooks for the scripts: no behaviour of their own.
    void StartPvpFight();
    void UpdatePvpRoundData(std::int32_t round, std::function<void()> callback);
    void InitSimulatorEnemyTeamData();
    void OnGameAIFightTeamCallback(const std::optional<std::string>& o);
    void StartManualAI();

    // --- test mode: a fixed task and made-up results
    void GetAIDataTest();
    void GetFightResultTest();
    // The probe body, to the chosen server's result path.
    void FightCallbackTest();

    // --- the scripts' results of a task's fights: one fight's outcome (JSON text) under `key` in
    // `results`, and its seconds added to `totalElapsed`. False, changing nothing, before the
    // fights began (no result body) or for a text that is not JSON.
    bool SetResult(const std::string& key, const std::string& jsonText, double elapsed);

    // --- reports
    void FightCallback();
    void QYDLogReport(bool isSuccess, const std::optional<std::string>& msg);
    void MHYLogReport(bool isSuccess, const std::optional<std::string>& msg);
    void CASTLELogReport(bool isSuccess);
    void OnGameAICallback(const std::optional<std::string>& o);

    // --- operator entries
    void SeManualAIData(const std::string& atkAccid, const std::string& defAccid, std::int32_t _simulateRate,
                        std::int32_t fightLoopNum, const std::string& _areaid);
    void SetTaskType(const std::string& type);
    // Stored sealed in the preference "secretKey" (crypto.accountKey); never shown or logged.
    void SetSecretKey(const std::string& _secretKey);
    static void updateUrlTest(std::function<void()> action);
    void updateUrlTest(bool test, std::function<void()> action);
    static bool isUrlTest();
    void ClearData();
    // Every field back to its initial value, the stored key and server choice read again (tests).
    void ResetState();

    // --- accessors
    const std::string& GetAtkAccid() const { return m_AtkAccid; }
    const std::string& GetAtkUserId() const { return m_AtkUserId; }
    const std::string& GetDefUserId() const { return m_DefUserId; }
    std::string GetGameLogReportUrl() const;
    static bool IsNullOrEmpty(const std::optional<std::string>& value) { return !value || value->empty(); }
    // The device's IMEI (GameUtility::getPhoneIMEI), empty without a host that has one.
    static std::string SimDeviceTag();
    // The automation server chosen by m_IsUrlTest.
    std::string ServerUrl() const;
    // The text with the access key masked.
    std::string Masked(const std::string& text) const;

    // The on-screen log (test_log when the scene has one; the client prints the lines).
    static inline std::function<void(const std::string&)> screenLine;
    static void ScreenLog(const std::string& text);
    // Each report's answer as it comes (none when the post failed) and whether it counts as
    // success; the client prints its line from it.
    static inline std::function<void(const std::optional<std::string>&, bool)> reportAnswered;
    // Each fight of a task as it is set up (LoopFightItem), before its battle mode: the client
    // seeds the fight's battle from it.
    static inline std::function<void()> fightStarting;

    std::int32_t m_FightLoopNum = 1;
    std::int32_t simulateRate = 1;
    std::optional<std::string> areaid = std::string("3");
    std::string m_TaskId = "1";
    std::string m_AtkAccid, m_AtkUserId, m_DefAccid, m_DefUserId;
    std::optional<std::string> m_AtkJsonStr, m_DefJsonStr;
    CampBattleListData m_AtkTeamData, m_DefTeamData;
    CampPvpBattleListData m_PvpAtkTeamData, m_PvpDefTeamData;
    std::string m_TeamHttp;
    std::optional<nlohmann::ordered_json> resultsData;
    bool m_IsData = false;
    bool m_IsTest = false;
    bool m_IsUrlTest = false;
    bool m_IsLoop = true;
    bool m_InitScene = true;
    std::string m_SecretKey;
    bool m_IsManual = false;
    PBPData pBPData;
    AITaskType aITaskType = AITaskType::PVP;
    std::int32_t startHeroNum = 1, startEnemyNum = 1;
    std::string mTaskType;
    std::int32_t pvpRound = -1, pvptotal = 0;
    nlohmann::ordered_json pvpCommonData, pvpAdvanced1Data, pvpAdvanced2Data, pvpAdvanced3Data;
    std::int64_t m_StartFightTime = 0, m_EndFightTime = 0;

    GameAutoAIDataMgr();

protected:
    void OnAfterCreateInstance() override;

private:
    void TakeWorldMapLineUps(const nlohmann::ordered_json& answer);
    // The three line-up messages of one side ("Mine" or "Enemy").
    static void FireLineUpMessages(const char* who, const nlohmann::ordered_json& side, bool hasEquipage,
                                   bool hasFetters, bool hasSkills);
    void Report(const char* path, bool isSuccess, const std::string& message, const char* logPrefix,
                const char* screenAddress, const char* screenBody);
    void PostToServer(const std::string& url, const std::string& body,
                      void (GameAutoAIDataMgr::*answer)(const std::optional<std::string>&));
    static bool IsArena(AITaskType t) { return static_cast<std::int32_t>(t) <= 3; }
    static bool IsWorldMap(AITaskType t) {
        return t == AITaskType::WorldMapOccupation || t == AITaskType::WorldMapNeutral ||
               t == AITaskType::WorldMapNeutralPlayer;
    }
};

#pragma once
// The peak PVP executor: polls the mid-service for a match snapshot, fights its rounds with the
// recorder on, settles and uploads each round with its replay, reports logged exceptions, then
// polls again. Local test modes fight one given snapshot once (uploads kept for ExcuteReport) or
// forever (nothing uploaded). One match at a time; main thread only; its routines run on the
// foundation's hidden host component.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config/data_manager_links.h"
#include "platform/core/coroutine.h"
#include "simulation/line_up_records.h"
#include "simulation/peak_pvp_result.h"
#include "simulation/peak_pvp_settlement.h"

class ScriptBinder;

class PeakPVPMgr {
public:
    static void BindScript(ScriptBinder& b);
    PeakPVPMgr() = delete;

    enum class RunType : std::int32_t { Excute = 0, Local = 1, Report = 2, LocalLoop = 3 };

    // A deferred upload: starts it and answers its running routine.
    using DeferredUpload = std::function<engine::CoroutineHandle()>;

    // The service's paths under AppConst::peakPVPUrl.
    static constexpr const char* kFetchPath = "/midservice/peakedness/fetchBattleDetail";
    static constexpr const char* kSnapshotPath = "/midservice/peakedness/obtainBattleSnapshot";
    static constexpr const char* kUploadPath = "/midservice/peakedness/uploadBattleResult";
    static constexpr const char* kExpectPath = "/midservice/peakedness/expectBattleResult";
    static constexpr const char* kExceptionPath = "/midservice/peakedness/exceptionCallback";
    // Every request: 3 attempts of at most 10 s each.
    static constexpr std::int32_t kAttempts = 3;
    static constexpr std::int32_t kAttemptSeconds = 10;

    // --- polling
    static void RequestPeakPVP();
    static engine::Coroutine DoRequest();
    static engine::Coroutine NextPeakPVP();
    // Reads the snapshot, starts the match state and feeds the scripts; false refuses it.
    static bool OnGameTopPVP(const std::string& o);
    static void NewGame(const std::string& game_id, std::int32_t id1, std::int32_t id2,
                        std::int32_t team_1_count, std::int32_t team_2_count);
    // Side 1's skins: one collection per hero, in the order their skins come.
    static std::vector<HeroSkinCollection> ParseSkins(const std::vector<CampSkins>& skins,
                                                      const std::vector<CampUserHero>& heros);
    static void ParseEnemyLeaderLv();

    // --- rounds
    // Sets the fight team up for the current round; the continuation is the scripts' to run once,
    // within peakpvp.setupTimeoutSeconds of real time (else the match ends and is reported).
    static void UpdatePvpRoundData(std::function<void()> callback);
    // Settles the round that just ended (val 1 side 1 won, 0 side 2 won, other: time out) and
    // uploads it; true when the match is over.
    static bool EndRound(std::int32_t val);
    // The same for a round whose end is given: the recorder's answer and the fighters of both sides.
    static bool EndRoundWith(bool recorded, const std::string& record_file,
                             std::span<const std::uint8_t> rdata, std::int32_t recordedMs, std::int32_t val,
                             const std::vector<PeakPVPFighter>* side1,
                             const std::vector<PeakPVPFighter>* side2);
    static void GameEnd();

    // --- uploads and reports
    static void RequestBattleResult(const std::string& game_id, std::int32_t round,
                                    const nlohmann::ordered_json& peakpvpjson, std::int32_t winner_id,
                                    std::int32_t durationTime, std::int32_t final_winner_id,
                                    std::int64_t finalTime, const std::string& record_file,
                                    std::span<const std::uint8_t> rdata);
    static void AddTask(DeferredUpload p);
    static engine::CoroutineHandle ExcuteRequest(const std::string& game_id, std::int32_t round,
                                                 const std::string& settmenetJson, std::int32_t winner_id,
                                                 std::int32_t durationTime, std::int32_t final_winner_id,
                                                 std::int64_t finalTime, const std::string& record_file,
                                                 const std::vector<std::uint8_t>& rdata);
    static engine::Coroutine ExcuteReport();
    static void RequestReport(const std::string& v);

    // --- local test entries
    static void RequestPeakPVPTest(const std::string& json);
    static void RequestPeakPVPTestLoop(const std::string& json);
    static void RequestPeakPVPTest2(const std::string& gameid);
    static engine::Coroutine WaitForComplete(std::function<void()> callback,
                                             std::function<bool()> all_complete);

    // --- accessors (v: side 1 or 2)
    static std::string GetGameID();
    static std::int32_t GetRound();
    static float GetHpPercent(std::int32_t v, std::int32_t slotId);
    static std::int32_t GetWinnerCount(std::int32_t v);
    static const std::vector<std::int32_t>* GetWinnerBuff(std::int32_t v);

    // The match is started by the fight team (InitPeakPVPFight); set at start-up.
    static inline std::function<void()> startMatch;
    // The settlement text of a round record (FightLog.SettlementToJson); set at start-up, the record
    // as it is without it.
    static inline std::function<nlohmann::ordered_json(const nlohmann::ordered_json&)> settlementToJson;

    static inline std::optional<PeakPVPResult> result;
    static inline std::int32_t round_count = 0;
    static inline bool is_requested = false;
    static inline std::string m_AtkUserId;
    static inline std::string m_AtkJsonStr;
    static inline std::string m_DefJsonStr;
    static inline CampPvpBattleListData m_PvpAtkTeamData;
    static inline CampPvpBattleListData m_PvpDefTeamData;
    static inline std::string battleDetial;
    static inline std::int64_t m_StartFightTime = 0;
    static inline std::int64_t m_EndFightTime = 0;
    static inline std::vector<DeferredUpload> action;
    static inline RunType run_type = RunType::Excute;
    static inline std::string loop_json;

    // The continuation of the round being set up: spawning done, the scripts run it once
    // (RunRoundContinuation). The scripts' PeakBattle.SpawnRound(heroTeam, enemyTeam), when there,
    // is asked to spawn both teams of the round.
    static inline std::function<void()> roundContinuation;
    static void RunRoundContinuation();

    // A round's upload as answered, and the end of a match: for a watcher (the client's peak PVP
    // run prints a line for each).
    struct UploadAnswer {
        std::string game_id;
        std::int32_t round = 0;
        std::int32_t winner_id = 0;
        std::int32_t durationTime = 0;
        std::int32_t final_winner_id = 0;
        std::int64_t finalTime = 0;
        std::string answer;
    };
    static inline std::function<void(const UploadAnswer&)> uploadAnswered;
    static inline std::function<void()> matchEnded;

    // Back to the start state (tests).
    static void Reset();
    // The continuation of set-up `setup` ran / its watch (real time) ended: a set-up still waiting
    // then ends the match, reported.
    static void RoundSetUp(std::uint64_t setup);
    static void OnRoundSetupTimeout(std::uint64_t setup);

    // The poll's completion: the snapshot's bytes, none after the last failed attempt.
    static void OnPollAnswer(const std::vector<std::uint8_t>* bytes);

private:
    static void LogUnsettled(const std::string& reason);
    static inline std::uint64_t s_setup = 0;  // the round set-up whose continuation is awaited
    static inline bool s_setupPending = false;
};

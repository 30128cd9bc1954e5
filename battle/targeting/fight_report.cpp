// TbqStatistic.FightLog: the battle-log report. Report decides the status and durations, NewString
// gathers the script values and a copy of the log on the main thread and builds the document on
// the engine's thread pool; the text comes back through the main thread's queue and goes to the
// report sink in the order the reports were asked for.

#include "battle/targeting/fight_report.h"

#include <exception>
#include <memory>

#include "battle/targeting/fight_log_script_values.h"
#include "battle/targeting/targeting_detail.h"
#include "battle/units/battle_modes.h"
#include "battle/units/i_battle_flow_links.h"
#include "platform/base/thread_pool.h"
#include "platform/core/transform.h"
#include "util/game_utility.h"
#include "util/p.h"

namespace TbqStatistic {

namespace {

using nlohmann::ordered_json;
using namespace FightLogScripts;

// One sink for the whole process, created empty on first use and shared by SetReportSink,
// ReportIsRead and DoHttpReport.
FightLog::ReportSink& Sink() {
    static FightLog::ReportSink sink;
    return sink;
}

using targeting_detail::IsFinal;

bool IsPvp(std::int32_t gameType) {
    return gameType == BattleModes::PVP || gameType == BattleModes::SuperPVP;
}

lua::LuaRef PvpMatch() {
    return Field(Global("PVPMgr"), "pvpMatchData");
}

// Whether a finished report reaches anyone: a sink, or a hook that stands in for DoHttpReport.
bool ReportIsRead() {
    // The slot is looked up once and its pointer kept, but IsSet is asked at each call, so a hook
    // set or cleared later is noticed.
    static Rw::Patch::SlotBase* const hook =
        Rw::Patch::Registry::Instance().Find("TbqStatistic.FightLog", "DoHttpReport");
    return Sink() || (hook && hook->IsSet());
}

}  // namespace

// Files a result under its ticket, then delivers every result that is next in line. With m_due at
// 5, results for 6 and 7 wait; when 5 arrives, 5, 6 and 7 go out in that order. An empty result
// uses up its turn without a delivery, so it does not hold back the ones behind it.
void ReportHandOver::Done(std::uint64_t ticket, std::optional<std::string> text, const Deliver& deliver) {
    m_waiting[ticket] = std::move(text);
    for (auto it = m_waiting.find(m_due); it != m_waiting.end(); it = m_waiting.find(m_due)) {
        // The entry is taken out and m_due moved on before deliver runs. A call back into Done
        // from there then finds this ticket settled, and the loop looks up the next one afresh
        // instead of trusting an old iterator.
        std::optional<std::string> due = std::move(it->second);
        m_waiting.erase(it);
        ++m_due;
        if (due) deliver(*due);
    }
}

FightLog::FightLog() : m_handOver(std::make_unique<ReportHandOver>()) {
    RW_PATCH_CTOR(TbqStatistic::FightLog);
}

// Defined here because destroying the unique_ptr member needs the complete ReportHandOver type.
FightLog::~FightLog() = default;

void FightLog::SetReportSink(ReportSink sink) {
    RW_PATCH_STATIC(TbqStatistic::FightLog, SetReportSink, sink);
    Sink() = std::move(sink);
}

std::size_t FightLog::PendingReports() const {
    RW_PATCH(TbqStatistic::FightLog, PendingReports);
    return m_handOver->Pending();
}

// The order matters: the round is finished and the status, speed and durations are set before
// NewString copies the log, so that the report carries them. Nothing is sent, and no ticket taken,
// unless m_initAndShouldReport is set.
void FightLog::Report(std::int32_t round, std::int32_t isEnd, std::int32_t roundwin, std::int32_t repeat) {
    RW_PATCH(TbqStatistic::FightLog, Report, round, isEnd, roundwin, repeat);
    if (!m_initAndShouldReport) return;
    if (m_fighting && isEnd == 1) FinishRound(m_playerSpawn.Get(), m_enemySpawn.Get());
    isautomatic = BattleLinks::Flow().bAutoRelease() ? 1 : 0;
    speed = BattleLinks::Flow().GetGameSpeed();
    const std::int32_t status = static_cast<std::int32_t>(CurrentStatus(round, isEnd, roundwin));
    if (IsFinal(status)) saveFightNo();
    const std::int64_t now = GameUtility::GetCurrentTimestamp();
    // A report that is not an end restarts the clock and sends duration 0. Started at 1000 and
    // ended at 1090 with m_guiyihuaAddTimeValue 2.5, the duration is 90 and m_nomduration 92.5.
    std::int64_t duration = 0;
    if (isEnd == 1) {
        duration = now - m_startTime;
        m_nomduration = m_guiyihuaAddTimeValue + static_cast<float>(duration);
    } else {
        m_startTime = now;
    }
    const std::int64_t rounddruation = now - m_roundStartTime;
    // Taken before the document is built, so the sending order is the order of the Report calls.
    // Each ticket has to reach Done, or all later reports would wait behind it.
    const std::uint64_t ticket = m_handOver->Next();
    // Holds a pointer to this log, which must therefore still exist when the text comes back from
    // the pool. NewString receives a copy, so handOver can still be called below after a failure.
    auto handOver = [this, ticket](std::optional<std::string> text) {
        m_handOver->Done(ticket, std::move(text), [this](const std::string& t) { DoHttpReport(t); });
    };
    // A report whose gathering failed sends nothing; the reports after it do not wait for it.
    if (!NewString(status, roundwin, duration, rounddruation, repeat, handOver)) handOver(std::nullopt);
}

// Maps the round and its result to a status. With m_maxRound 3, an end in round 3 gives SUCCESS if
// roundwin is 1 and FAILED otherwise; an end in round 2 gives FIGHTING, and a start in round 1
// gives START.
FightLogStatus FightLog::CurrentStatus(std::int32_t round, std::int32_t startOrEnd, std::int32_t roundwin) {
    RW_PATCH(TbqStatistic::FightLog, CurrentStatus, round, startOrEnd, roundwin);
    if (round == -1) return FightLogStatus::FAILED;
    if (roundwin == 4) return FightLogStatus::PING;
    // Not reached for round -1 or a roundwin of 4, so those reports keep the earlier gameround2.
    // This write is also why Report must ask for the status before the log is copied.
    gameround2 = round;
    if (startOrEnd == 1 && round >= m_maxRound)
        return roundwin == 1 ? FightLogStatus::SUCCESS : FightLogStatus::FAILED;
    if (startOrEnd != 0) return FightLogStatus::FIGHTING;
    return round == 1 ? FightLogStatus::START : FightLogStatus::FIGHTING;
}

// Returning true means that onBuilt has been called or is left to the pool's completion callback.
// Returning false means it was not called, and the caller has to settle the ticket itself.
bool FightLog::NewString(std::int32_t status, std::int32_t roundwin, std::int64_t duration,
                         std::int64_t rounddruation, std::int32_t repeat,
                         std::function<void(std::optional<std::string>)> onBuilt) {
    RW_PATCH(TbqStatistic::FightLog, NewString, status, roundwin, duration, rounddruation, repeat, onBuilt);
    auto values = std::make_shared<FightReportValues>();
    // Copies just the FightLogData part, and is const so that the worker can read it without a
    // lock. It stays null when nobody reads the report.
    std::shared_ptr<const FightLogData> snapshot;
    // Nothing would read the document: the values are still gathered (the scripts see the same
    // calls), but the document is not built and the report is given up at once.
    const bool read = ReportIsRead();
    bool noSoldier = false;
    bool noSoldier2 = false;
    try {
        // Held over both the gathering and the copy, so the two describe the same state, and
        // released before the pool is used. The mutex is not recursive: nothing called in this
        // block, script functions included, may lock it again.
        const std::lock_guard<std::mutex> lock(lock_f);
        values->status = status;
        values->roundwin = roundwin;
        values->duration = duration;
        values->rounddruation = rounddruation;
        values->repeat = repeat;
        values->settlement = SettlementToJson(nullptr);
        values->my_team_power = getMyTeamPower();
        values->enemy_team_power = getEnmeyTeamPower();
        values->pvp_info = PVPnfoToJson();
        // The fight number and the mode's own counter joined by a bar: 3 and 5 give "3|5".
        values->battleno = std::to_string(m_todayFightNo) + "|" + std::to_string(getArmyLastTime());
        const std::int32_t ctrlType = BattleLinks::Flow().gameType();
        if (ctrlType == BattleModes::NeutralCity_PVE || ctrlType == BattleModes::NeutralCity_PVP)
            values->GameBatchId = TextField(Global("Player"), "GameBatchId").value_or("");
        values->buyBuffs = ListToString(BattleLinks::Flow().GetBuyBuffList());
        // Noted under the lock and logged after it is released. An unset list does not stop the
        // report.
        noSoldier = !soldier;
        noSoldier2 = !soldier2;
        // The builder works on this copy: the battle goes on recording while it runs.
        if (read) snapshot = std::make_shared<const FightLogData>(static_cast<const FightLogData&>(*this));
    } catch (const std::exception& e) {
        P::LogError("FightLog.NewString: the report could not be gathered and is not sent");
        P::LogException(e);
        return false;
    }
    if (noSoldier) P::LogError("上报日志：solider 为空");
    if (noSoldier2) P::LogError("上报日志：solider2 为空");
    // Counts as success: the ticket is settled here with an empty result, so Report must not
    // settle it a second time.
    if (!read) {
        onBuilt(std::nullopt);
        return true;
    }
    // Shared by the two callbacks: the worker writes the text, and the completion reads it only
    // once the work is over.
    auto text = std::make_shared<std::string>();
    try {
        // The worker captures only the copy, the gathered values and the text. It must not touch
        // this log or a Lua value, since the scripts are read on the main thread only.
        engine::ThreadPool::Shared().Run(
            [snapshot, values, text] { *text = BuildDocument(*snapshot, *values); },
            engine::Unowned([text, onBuilt = std::move(onBuilt)](std::exception_ptr error) {
                if (error) {
                    P::LogError("FightLog: the report's document failed");
                    P::LogException(error);
                    // A document that failed to build still reports back, with no text, so its
                    // ticket does not block the reports after it.
                    onBuilt(std::nullopt);
                    return;
                }
                onBuilt(std::move(*text));
            }));
    } catch (const std::exception& e) {
        P::LogError("FightLog.NewString: the report could not be started and is not sent");
        P::LogException(e);
        return false;
    }
    return true;
}

void FightLog::DoHttpReport(const std::string& jsonStr) {
    RW_PATCH(TbqStatistic::FightLog, DoHttpReport, jsonStr);
    if (Sink()) Sink()(jsonStr);
}

void FightLog::OnServerResponse(const std::string& response) {
    RW_PATCH(TbqStatistic::FightLog, OnServerResponse, response);
}

// ---- values ------------------------------------------------------------------------------------

std::int32_t FightLog::getArmyLastTime() {
    RW_PATCH(TbqStatistic::FightLog, getArmyLastTime);
    // The counter is read from a different place for each mode; a mode without one gives 0, and
    // its battle number then ends in "|0".
    if (IsPvp(gametype)) return Int(Path(Global("Player"), {"data", "todayPvpNum"})).value_or(0);
    if (gametype == BattleModes::AtkCity)
        return Int(Path(Global("Player"), {"data", "todayAttackCityNum"})).value_or(0);
    if (gametype == BattleModes::GridCity) return IntField(Global("GridCityMgr"), "challengeNum").value_or(0);
    return 0;
}

std::int32_t FightLog::getMyTeamPower() {
    RW_PATCH(TbqStatistic::FightLog, getMyTeamPower);
    if (IsPvp(gametype)) return IntField(PvpMatch(), "userPowerValue").value_or(0);
    // Both tables are asked for a function of the same name, so only the table differs. The PVP
    // modes never get here: their power comes from the match data.
    const char* table = gametype == BattleModes::Babel ? "BabelMgr" : "CombatPowerMgr";
    return Int(Call(table, "GetMyTeamPower", 0)).value_or(0);
}

lua::LuaRef FightLog::lua_GetMyTeamPower() {
    RW_PATCH(TbqStatistic::FightLog, lua_GetMyTeamPower);
    // The function is looked up until it is found and then kept. A failed lookup leaves nil, so
    // the next call tries again.
    if (!m_lua_GetMyTeamPower.IsFunction()) {
        try {
            m_lua_GetMyTeamPower = ScriptCall::Find("CombatPowerMgr", "GetMyTeamPower");
        } catch (const std::exception& e) {
            P::LogException(e);
            m_lua_GetMyTeamPower = {};
        }
    }
    return m_lua_GetMyTeamPower;
}

std::int32_t FightLog::getEnmeyTeamPower() {
    RW_PATCH(TbqStatistic::FightLog, getEnmeyTeamPower);
    if (IsPvp(gametype)) return IntField(PvpMatch(), "guardPowerValue").value_or(0);
    if (gametype == BattleModes::RobCity)
        return Int(Path(Global("Player"), {"robCityInfoData", "powerValue"})).value_or(0);
    return 0;
}

ordered_json FightLog::PVPnfoToJson() {
    RW_PATCH(TbqStatistic::FightLog, PVPnfoToJson);
    const auto info = NewPVPnfoToJson();
    // Outside the PVP modes this gives JSON null and not an empty object.
    if (!info) return nullptr;
    ordered_json o;
    o["useid1"] = info->useid1;
    o["rank1"] = info->rank1;
    o["noblelv1"] = info->noblelv1;
    o["ce1"] = info->ce1;
    o["pvplevel"] = info->pvplevel;
    o["userid2"] = info->userid2;
    o["rank2"] = info->rank2;
    o["noblelv2"] = info->noblelv2;
    o["ce2"] = info->ce2;
    o["pvplevel2"] = info->pvplevel2;
    return o;
}

std::optional<FightJson::PvpInfo> FightLog::NewPVPnfoToJson() {
    RW_PATCH(TbqStatistic::FightLog, NewPVPnfoToJson);
    if (!IsPvp(gametype)) return std::nullopt;
    const lua::LuaRef match = PvpMatch();
    const lua::LuaRef pvp = Global("PVPMgr");
    // Super PVP has its own source for two values: superPvpRank replaces norPvpRank, and rank2 is
    // filled from guardScore instead of guardRank. If the match data is missing, a record still
    // comes back, with 0 for the values read from it.
    const bool super = gametype == BattleModes::SuperPVP;
    FightJson::PvpInfo info;
    info.useid1 = BattleLinks::Flow().userId();
    info.rank1 = IntField(pvp, super ? "superPvpRank" : "norPvpRank").value_or(0);
    info.noblelv1 = Int(Path(Global("Player"), {"data", "vipLevel"})).value_or(0);
    info.ce1 = IntField(match, "userPowerValue").value_or(0);
    info.userid2 = IntField(match, "guardUserId").value_or(0);
    info.rank2 = IntField(match, super ? "guardScore" : "guardRank").value_or(0);
    info.noblelv2 = IntField(match, "guardVipLevel").value_or(0);
    info.ce2 = IntField(match, "guardPowerValue").value_or(0);
    return info;
}

std::int32_t FightLog::UserDataRankToJson() {
    RW_PATCH(TbqStatistic::FightLog, UserDataRankToJson);
    return m_userRankInfo ? m_userRankInfo->rank : 0;
}

std::string FightLog::CityDataScoreToJson() {
    RW_PATCH(TbqStatistic::FightLog, CityDataScoreToJson);
    // Without recorded scores a default record is used, so the text keeps its two parts. A score
    // of 120 and a hightScore of 300 give "120|300".
    const CityScoreInfo info = m_cityScoreInfo.value_or(CityScoreInfo{});
    return std::to_string(info.score) + "|" + std::to_string(info.hightScore);
}

ordered_json FightLog::BattleNoToJson() {
    RW_PATCH(TbqStatistic::FightLog, BattleNoToJson);
    const BattleNoInfo info = m_battlenoinfo.value_or(BattleNoInfo{});
    ordered_json o;
    o["battleno"] = std::to_string(info.useNum) + "|" + std::to_string(info.surplus);
    // The single object is wrapped in an array: useNum 2 and surplus 5 give [{"battleno":"2|5"}].
    return ordered_json::array({o});
}

std::string FightLog::ListToString(const std::vector<std::string>& list) {
    RW_PATCH_STATIC(TbqStatistic::FightLog, ListToString, list);
    std::string text;
    // A bar follows each item, the last one too: "a" and "b" give "a|b|", and an empty list gives
    // empty text. Bars inside an item are not escaped.
    for (const std::string& item : list) {
        text += item;
        text += '|';
    }
    return text;
}

}  // namespace TbqStatistic

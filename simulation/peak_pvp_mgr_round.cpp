// The peak PVP executor's rounds: setting the fight team up for a round and settling it.

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/fake_character.h"
#include "foundation/mono/coroutine_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/settings.h"
#include "replay/record_manager.h"
#include "script/script_call.h"
#include "simulation/peak_pvp_mgr.h"
#include "util/p.h"

namespace {

// Wall clock, in milliseconds since the epoch. It can jump when the system time is set, so it
// suits time stamps better than measuring a span.
std::int64_t PeakPVPNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The fighters under a spawn node, null without the node.
std::optional<std::vector<PeakPVPFighter>> PeakPVPFightersUnder(engine::Transform* node) {
    // No node and a node without fighters must stay apart: CheckAliveSlot leaves the stored slots
    // alone for the first and clears them for the second.
    if (!node) return std::nullopt;
    std::vector<PeakPVPFighter> fighters;
    for (FakeCharacter* unit : flow_detail::SideUnits<FakeCharacter>(node)) {
        PeakPVPFighter f;
        f.slotId = unit->SlotId();
        f.hp = unit->Hp();
        f.maxHp = unit->MaxHp();
        f.isGod = unit->IsGod();
        f.isSummon = unit->BSummon();
        f.isClone = unit->BCloned();
        // Plain values are copied out, so the list stays usable after the units are gone.
        fighters.push_back(f);
    }
    return fighters;
}

// Runs the fight team's continuation once, and marks the round set up.
struct PeakPVPContinuation {
    // Shared because std::function copies its target: all copies of this continuation see the same
    // callback, and emptying it through one makes the others do nothing.
    std::shared_ptr<std::function<void()>> callback;
    std::uint64_t setup;
    void operator()() const;
};

struct PeakPVPSetupWatch {
    std::uint64_t setup;
    void operator()() const;
};

}  // namespace

// A staying winner's seat heroes start the round with the HP they kept.
void PeakPVPCarryHp(engine::Transform* node, std::int32_t side) {
    if (!node) return;
    for (FakeCharacter* unit : flow_detail::SideUnits<FakeCharacter>(node)) {
        // A result of 1 (nothing carried over) or -1 (the hero fell) leaves the unit's HP alone.
        // With 0.25 kept, a unit of 8000 max HP starts at 2000.
        const float percent = PeakPVPMgr::GetHpPercent(side, unit->SlotId());
        if (percent > 0.0f && percent < 1.0f) unit->SetHp(unit->MaxHp() * percent);
    }
}

void PeakPVPContinuation::operator()() const {
    // Ends a second run. A callback that was empty from the start also stops here, before
    // RoundSetUp, so its set-up stays pending until the watch ends the match.
    if (!callback || !*callback) return;
    // Taken out before it is run, so a call coming back in from inside run() finds nothing left to
    // do.
    std::function<void()> run = std::exchange(*callback, nullptr);
    PeakPVPMgr::RoundSetUp(setup);
    const FightTeam* team = FightTeam::Instance();
    const GameCtrl* ctrl = GameCtrl::Instance();
    // Must come after the spawning and before run(): the units have to exist, and the fight has to
    // start with the reduced HP.
    PeakPVPCarryHp(team ? team->playerSpawn.Get() : nullptr, 1);
    PeakPVPCarryHp(ctrl ? ctrl->enemySpawn.Get() : nullptr, 2);
    run();
}

void PeakPVPMgr::RunRoundContinuation() {
    RW_PATCH_STATIC(PeakPVPMgr, RunRoundContinuation);
    // Runs a copy, since the continuation may lead to a new set-up that replaces roundContinuation
    // while it is still executing.
    if (std::function<void()> run = roundContinuation) run();
}

void PeakPVPSetupWatch::operator()() const {
    PeakPVPMgr::OnRoundSetupTimeout(setup);
}

void PeakPVPMgr::RoundSetUp(std::uint64_t setup) {
    // A late continuation of set-up 3 must not disarm the watch of set-up 4, so only the current
    // number clears the flag.
    if (setup == s_setup) s_setupPending = false;
}

void PeakPVPMgr::UpdatePvpRoundData(std::function<void()> callback) {
    RW_PATCH_STATIC(PeakPVPMgr, UpdatePvpRoundData, callback);
    ParseEnemyLeaderLv();
    // Without a match the callback is dropped unrun, and no watch is started.
    if (!result) return;
    const PeakPVPResult::Round& round = result->GetCurrRound();
    FightTeam* team = FightTeam::Instance();
    if (team) {
        // The round counts teams from 0, the fight team and the scripts from 1: the first round's
        // 0 and 0 become 1 and 1.
        team->mHeroPeakPvpMgr = round.team_1 + 1;
        team->mEnemyPeakPvpMgr = round.team_2 + 1;
        team->ClearActiveSkill();
    }
    m_StartFightTime = PeakPVPNowMs();
    // The scripts spawn both teams and run the continuation (roundContinuation) once; a set-up
    // that never runs it would leave the executor waiting for ever.
    const std::uint64_t setup = ++s_setup;
    s_setupPending = true;
    // Has to be in place before SpawnRound is called, as the scripts may run it within that very
    // call.
    roundContinuation =
        PeakPVPContinuation{std::make_shared<std::function<void()>>(std::move(callback)), setup};
    float seconds = 60.0f;
    // std::stof throws on text that is no number and on one out of range. Both become NaN, so the
    // single check below handles them: "30" gives 30 s, while "abc", "0", "-5" and "inf" give 60
    // s.
    try {
        seconds = std::stof(engine::Settings::Get("peakpvp.setupTimeoutSeconds", "60"));
    } catch (const std::exception&) {
        seconds = std::numeric_limits<float>::quiet_NaN();
    }
    // A watch of no time (or none at all) would end every round's set-up at once, or never.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        P::LogError("peakpvp.setupTimeoutSeconds is not a positive number of seconds; 60 s are used");
        seconds = 60.0f;
    }
    // The timer is not cancelled when the set-up succeeds; OnRoundSetupTimeout finds out for
    // itself that nothing is pending any more.
    Rw::Mono::CoroutineManager::StartTimer(Delegate<void()>::FromCallable(PeakPVPSetupWatch{setup}), seconds,
                                           true);
    if (ScriptCall::Has("PeakBattle", "SpawnRound"))
        ScriptCall::CallLogged("PeakBattle", "SpawnRound", round.team_1 + 1, round.team_2 + 1);
}

void PeakPVPMgr::OnRoundSetupTimeout(std::uint64_t setup) {
    // Leaves at once when the continuation has already run, or when a newer set-up has taken over.
    if (!s_setupPending || setup != s_setup) return;
    s_setupPending = false;
    // Dropped so that scripts finishing late cannot start a round of a match that has ended.
    roundContinuation = nullptr;
    // Reported before GameEnd, because the text and the report read the current game id and round.
    LogUnsettled("the round was not set up within peakpvp.setupTimeoutSeconds");
    GameEnd();
}

void PeakPVPMgr::LogUnsettled(const std::string& reason) {
    const std::string text =
        "peak PVP game " + GetGameID() + " round " + std::to_string(GetRound()) + " not settled: " + reason;
    P::LogError(text);
    RequestReport(text);
}

bool PeakPVPMgr::EndRound(std::int32_t val) {
    RW_PATCH_STATIC(PeakPVPMgr, EndRound, val);
    bool got = false;
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::int32_t ms = 0;
    bool recorded = false;
    try {
        recorded =
            RecordManager::EndRecord([&](const std::string& n, std::span<const std::uint8_t> b, float t) {
                got = true;
                name = n;
                // The span is only borrowed from the recorder, so the bytes are copied for use
                // after the callback.
                bytes.assign(b.begin(), b.end());
                ms = static_cast<std::int32_t>(t);
            });
    } catch (const std::exception& e) {
        P::LogException(e);
        recorded = false;
    }
    // Success without the callback having run leaves no name and no bytes, so it is treated as a
    // failure too.
    if (recorded && !got) recorded = false;
    FightTeam* team = FightTeam::Instance();
    GameCtrl* ctrl = GameCtrl::Instance();
    const auto side1 = PeakPVPFightersUnder(team ? team->playerSpawn.Get() : nullptr);
    const auto side2 = PeakPVPFightersUnder(ctrl ? ctrl->enemySpawn.Get() : nullptr);
    if (!recorded) {
        const std::string& why = RecordManager::LastProblem();
        LogUnsettled("no valid recording" + (why.empty() ? std::string() : " (" + why + ")"));
        // A round without a replay is not settled or uploaded; true ends the match for the caller.
        return true;
    }
    return EndRoundWith(true, name, bytes, ms, val, side1 ? &*side1 : nullptr, side2 ? &*side2 : nullptr);
}

bool PeakPVPMgr::EndRoundWith(bool recorded, const std::string& record_file,
                              std::span<const std::uint8_t> rdata, std::int32_t recordedMs, std::int32_t val,
                              const std::vector<PeakPVPFighter>* side1,
                              const std::vector<PeakPVPFighter>* side2) {
    if (!result) return true;
    if (!recorded) {
        LogUnsettled("no valid recording");
        return true;
    }
    m_EndFightTime = PeakPVPNowMs();
    const PeakPVPSettlement s = SettlePeakPVPRound(*result, round_count, val, recordedMs, side1, side2);
    // A refused settlement uploads nothing: its reason is reported and the match ends.
    if (!s.upload) {
        LogUnsettled(s.reason);
        return true;
    }
    // Before the last round the final winner and time are passed as 0, which ExcuteRequest sends
    // as empty fields.
    RequestBattleResult(result->game_id, s.round, s.record, s.winner_id, s.duration,
                        s.over ? s.final_winner_id : 0, s.over ? s.final_time : 0, record_file, rdata);
    return s.over;
}

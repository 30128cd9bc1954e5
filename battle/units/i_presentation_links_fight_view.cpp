// The presentation base's stand-in for the battle camera's move to the fight view.

#include "battle/units/i_presentation_links.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "battle/units/battle_modes.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_tower_links.h"
#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "platform/core/coroutine.h"
#include "platform/core/time.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/p.h"

// The camera's speeds: move_step grows by the step x trackSpeed2 x mSpeedfactor, so the move
// takes 1/3 s.
namespace {
// Plays out the switch to the fight view as a timed move without moving a camera, then starts the
// battle. SwitchView starts a coroutine that adds to a step counter at each physics step; when the
// counter reaches 1, Arrive sets the fight status and starts the march, directly or after a delay.
// The interface object and the running coroutine share one FightViewMove, which also holds the
// call log that the getters at the end read.
constexpr float kTrackSpeed2 = 3.0f;
constexpr float kSpeedFactor = 1.0f;
constexpr float kRobCityStartDelay = 2.0f;

// Sends a message to Lua, or drops it when the environment is missing or disposed. A standard
// exception from the script side is logged here, so the caller's remaining steps, such as starting
// the delayed march, still run.
void FireMessage(std::string_view message, std::span<const lua::LuaRef> values) {
    ZluaMgr& mgr = ZluaMgr::Instance();
    const lua::LuaEnv* env = mgr.LuaEnv();
    if (!env || env->IsDisposed()) return;
    try {
        mgr.FirLuaMsg(message, values);
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}
}  // namespace

// State of the current move, created on the first SwitchView or SetGuesture call. It is held by
// shared_ptr because the coroutine keeps its own reference.
struct IPresentationLinks::FightViewMove {
    std::deque<std::string> calls;
    bool switching = false;
    float moveStep = 0.0f;
    engine::CoroutineHandle routine;
    engine::CoroutineHandle robCity;

    void Record(std::string call) {
        calls.push_back(std::move(call));
        // Drops the oldest entries, so the log stays at kKept entries at most.
        while (calls.size() > kKept)
            calls.pop_front();
    }
};

namespace {

using Move = std::shared_ptr<IPresentationLinks::FightViewMove>;

// Flow() is looked up after the wait, so the march goes to whatever is current at that moment.
engine::Coroutine RobCityStart() {
    auto wait = engine::WaitForSeconds(kRobCityStartDelay);
    co_await wait;
    BattleLinks::Flow().StartMove(true, true, true);
}

// The arrival: status Fighting, the march unless an inspire choice waits, the active skills shown.
void Arrive(const Move& move) {
    // Cleared first: this ends the coroutine's loop, and the calls below already see the move as
    // finished.
    move->switching = false;
    BattleLinks::Flow().SetcurGameStatus(kGameStatusFighting);
    move->Record("BattleArrayWindow.IsShowArrayView 0");
    move->Record("GameCtrl.AddWeatherEffect 1 1");
    // A waiting inspire choice skips both the march and the active skills message.
    if (BattleLinks::Tower().CheckHasInspireSkill(false)) return;
    const std::int32_t type = BattleLinks::Flow().gameType();
    if (type == BattleModes::RobCity || type == BattleModes::WorldMap_RobCity) {
        move->Record("ShowRobCityStartFightAni");
        FireMessage("ShowRobCityStartFightAni", {});
        if (RwSingleMono* host = Rw::Mono::CoroutineManager::GetInstance()) {
            // Stops a delayed march left from an earlier arrival, so that two do not run side by
            // side.
            host->StopCoroutine(move->robCity);
            move->robCity = host->StartCoroutine(RobCityStart());
        }
    } else {
        BattleLinks::Flow().StartMove(true, true, true);
    }
    if (BattleLinks::Flow().HasActiveSkills()) {
        // Checked here as well as in FireMessage, because building the argument already needs a
        // live environment.
        const lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
        if (env && !env->IsDisposed()) {
            const lua::LuaRef values[] = {env->Make(true)};
            FireMessage("ShowActiveSkills", values);
        }
    }
}

// One physics step after another until move_step reaches 1 (the camera would stand at
// e = 1 - (1 - move_step)^2 of the way, arrived at 1).
engine::Coroutine MoveToFightView(Move move) {
    while (move->switching) {
        auto step = engine::WaitForFixedUpdate();
        co_await step;
        // The flag may have been cleared during the wait; then the move ends without another step
        // or an arrival.
        if (!move->switching) co_return;
        const float dt = engine::Time::FixedDeltaTime();
        // With a physics step of 0.02 s each pass adds 0.06: 16 passes give 0.96, and the 17th is
        // cut from 1.02 to 1.
        move->moveStep = std::min(move->moveStep + dt * kTrackSpeed2 * kSpeedFactor, 1.0f);
        if (move->moveStep >= 1.0f) Arrive(move);
    }
}

}  // namespace

// The flag goes into the log; both values start the same move. Without a coroutine manager the
// call is logged and the move state stays as it was.
void IPresentationLinks::SwitchView(bool bFightView) {
    if (!m_fightView) m_fightView = std::make_shared<FightViewMove>();
    const Move& move = m_fightView;
    move->Record(std::string("SwitchView ") + (bFightView ? "1" : "0"));
    RwSingleMono* host = Rw::Mono::CoroutineManager::GetInstance();
    if (!host) return;
    // Two running coroutines would both advance the shared moveStep and shorten the move.
    host->StopCoroutine(move->routine);
    // Must be set before the start, since the coroutine's loop runs only while it is true.
    move->switching = true;
    move->moveStep = 0.0f;
    move->routine = host->StartCoroutine(MoveToFightView(move));
}

void IPresentationLinks::SetGuesture(bool enable) {
    if (!m_fightView) m_fightView = std::make_shared<FightViewMove>();
    m_fightView->Record(std::string("SetGuesture ") + (enable ? "1" : "0"));
}

bool IPresentationLinks::IsSwitchingFightView() const {
    return m_fightView && m_fightView->switching;
}

// Stays at 1 after an arrival until the next started move resets it to 0.
float IPresentationLinks::FightViewMoveStep() const {
    return m_fightView ? m_fightView->moveStep : 0.0f;
}

// Returns a reference to the live log, so later calls change what the caller sees. The static
// empty list gives a valid reference before the state exists.
const std::deque<std::string>& IPresentationLinks::CameraCalls() const {
    static const std::deque<std::string> kNone;
    return m_fightView ? m_fightView->calls : kNone;
}

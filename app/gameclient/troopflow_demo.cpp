/*
 * Runs the troop flow battle as a demo driven frame by frame, with the TroopFlowMgr scripts
 * deciding when it is over. StartTroopFlowDemo resets the shared state and enters the battle, and
 * the entry callback marks it entered and starts the scripts. From then on each TroopFlowDemoFrame
 * call passes the current time to the scripts' Update, until that reports the end. The counts are
 * then frozen, printed as one line and the battle scene is unloaded. StopTroopFlowDemo ends an
 * entered run early, without the line.
 */
#include "app/gameclient/troopflow_demo.h"

#include <fmt/format.h>

#include <exception>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "modes/troopflow/fight_troop_flow_mgr.h"
#include "modes/troopflow/troop_enemy_manager.h"
#include "modes/troopflow/troop_flow_ctrl.h"
#include "modes/troopflow/troop_flow_gather.h"
#include "platform/base/random.h"
#include "platform/core/time.h"
#include "script/script_call.h"
#include "util/p.h"

namespace gameclient {

namespace {

constexpr const char* kScripts = "TroopFlowMgr";

// Progress of the one run: active once started, entered once the entry callback has come, done
// once the counts are frozen. The counts field is filled only on the step to done.
struct TroopDemoState {
    std::FILE* out = nullptr;
    bool active = false;
    bool entered = false;
    bool done = false;
    TroopFlowDemoCounts counts;
};

TroopDemoState& TroopDemo() {
    static TroopDemoState state;
    return state;
}

// The counts as they stand now.
TroopFlowDemoCounts TroopDemoCount() {
    TroopFlowDemoCounts c;
    // Without a gather the three slot counts stay 0.
    if (TroopFlowGather* gather = FightTroopFlowMgr::instance()->troopFlowGather()) {
        c.heroSlots = static_cast<std::int32_t>(gather->GetAllHeroSlot().size());
        c.enemySlots = gather->GetAllEnemySlotLen();
        c.slots = gather->GetTroopHeroNum();
    }
    // A script error is logged and the tally goes on. Values read before the throw are kept, the
    // others stay 0.
    try {
        if (ScriptCall::Has(kScripts, "Counts")) {
            c.released = ScriptCall::Call<std::int32_t>("TroopFlowMgr", "Released");
            c.arrived = ScriptCall::Call<std::int32_t>("TroopFlowMgr", "Arrived");
            c.tips = ScriptCall::Call<std::int32_t>("TroopFlowMgr", "Tips");
        }
    } catch (const std::exception& e) {
        P::LogException(e);
    }
    c.alive = TroopFlowCtrl::enemySpriteNum();
    // Derived, not counted: 40 released with 12 still alive gives 28 removed. The killed figure
    // below comes from the enemy manager's own counter.
    c.removed = c.released - c.alive;
    if (const GameCtrl* ctrl = GameCtrl::Instance())
        c.started = static_cast<std::int32_t>(ctrl->mHeroTroopFlows.size());
    c.damage = TroopFlowCtrl::GetHeroDamages();
    const TroopEnemyManager& tm = TroopEnemyManager::GetInstance();
    c.bolts = tm.boltCount;
    c.stones = tm.stoneCount;
    c.booms = tm.boomCount;
    c.killed = tm.killCount;
    return c;
}

}  // namespace

void StartTroopFlowDemo(std::FILE* out) {
    // Assigning a fresh state clears the entered and done flags and the counts of an earlier run.
    // A null stream falls back to stderr.
    TroopDemo() = TroopDemoState{out ? out : stderr, true};
    GameCtrl* ctrl = GameCtrl::Instance();
    FightTeam* team = FightTeam::Instance();
    if (!ctrl || !team) return;
    team->sceneType = 0;
    ctrl->SetGameType(GameCtrl::GameType::TroopFlow, 1);
    try {
        // The scripts' own draws take their seed from the battle's generator.
        ScriptCall::Call(kScripts, "Begin", engine::Random::Range(1, 65521));
    } catch (const std::exception& e) {
        P::LogException(e);
    }
    // The callback looks the state up again and captures nothing, so it stays valid whenever the
    // entry completes. A Start that throws is only logged, and the run still counts as entered.
    TroopFlowCtrl::EnterTroopFlow(*ctrl, [] {
        TroopDemo().entered = true;
        try {
            ScriptCall::Call(kScripts, "Start", engine::Time::TimeAsDouble());
        } catch (const std::exception& e) {
            P::LogException(e);
        }
    });
}

// Returns true once the run is over and on every later call, but the line is printed only on the
// call that ends it. Before the start or the entry it returns false without touching the scripts.
bool TroopFlowDemoFrame() {
    TroopDemoState& s = TroopDemo();
    if (!s.active || s.done) return s.done;
    if (!s.entered) return false;
    bool over = false;
    try {
        over = ScriptCall::Call<bool>(kScripts, "Update", engine::Time::TimeAsDouble());
    } catch (const std::exception& e) {
        P::LogException(e);
        // A throwing Update ends the run, so a caller waiting for true is not kept looping on a
        // broken script.
        over = true;
    }
    if (!over) return false;
    s.done = true;
    // Taken before the scene is unloaded, so the result no longer depends on the live managers.
    s.counts = TroopDemoCount();
    const TroopFlowDemoCounts& c = s.counts;
    std::fprintf(s.out,
                 "troopflow: stage=%d slots=%d/%d released=%d arrived=%d removed=%d alive=%d started=%d/%d "
                 "damage=%s bolts=%d stones=%d booms=%d killed=%d tips=%d\n",
                 TroopFlowCtrl::kTroopStage, c.heroSlots, c.enemySlots, c.released, c.arrived, c.removed,
                 c.alive, c.started, c.slots, fmt::format("{:.1f}", c.damage).c_str(), c.bolts, c.stones,
                 c.booms, c.killed, c.tips);
    std::fflush(s.out);
    // The siege's scene goes with its fight (its "Wall Camera" is not the city's).
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->UnloadSceneAsync(TroopFlowCtrl::kBattleScene);
    return true;
}

bool TroopFlowDemoEntered() {
    return TroopDemo().entered;
}

// Does nothing before the entry or after the end, so counts already frozen are never overwritten.
void StopTroopFlowDemo() {
    TroopDemoState& s = TroopDemo();
    if (!s.active || s.done || !s.entered) return;
    s.done = true;
    s.counts = TroopDemoCount();
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->UnloadSceneAsync(TroopFlowCtrl::kBattleScene);
}

// Gives the frozen counts after the end, and a fresh tally while the run is still going.
TroopFlowDemoCounts TroopFlowDemoResult() {
    const TroopDemoState& s = TroopDemo();
    return s.done ? s.counts : TroopDemoCount();
}

}  // namespace gameclient

#include "app/gameclient/td_demo.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/gameclient/battle_run.h"
#include "app/gameclient/td_demo_board.h"
#include "app/gameclient/td_demo_sync.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "modes/tower/tower_defense_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "script/script_call.h"
#include "util/p.h"

namespace gameclient {

namespace {

constexpr const char* kScene = "TD_demo";
constexpr const char* kMap = "td_demo";
constexpr const char* kService = "TowerDefenseService";
constexpr std::int32_t kTotalWaves = 3;
// The demo's cards that stand on the map from the start: a spearman and an archer.
constexpr std::int32_t kPlacedHeroes[] = {1001, 1002};
constexpr std::int32_t kDemoLevel = 5;
// The formation of the mode.
constexpr std::int32_t kTeam[] = {1001, 1002, 1003};
// A hard stop, should the scripts never decide.
constexpr float kMaxSeconds = 240.0f;

struct TdDemoState {
    std::FILE* out = nullptr;
    bool active = false;
    bool printed = false;
    bool begun = false;
    bool quit = false;
    double builtAt = 0.0;
    std::int32_t waves = 0;
    std::optional<TdDemoBoard> board;
};

TdDemoState& State() {
    static TdDemoState state;
    return state;
}

std::size_t StandingHeroes();

// A wave has ended (the scripts announce the next one): what stands on the board then.
void WaveEnded(std::int32_t ended, TdDemoState& s) {
    std::fprintf(s.out, "td: wave %d ended, heroes standing %zu\n", ended, StandingHeroes());
    std::fflush(s.out);
}

// The waves the service has ended so far, each told once.
void TellEndedWaves(TdDemoState& s) {
    std::int32_t ended = 0;
    try {
        if (ScriptCall::Has(kService, "Ended")) ended = ScriptCall::Call<std::int32_t>(kService, "Ended");
    } catch (const std::exception& e) {
        P::LogException(e);
    }
    while (s.waves < ended)
        WaveEnded(++s.waves, s);
}

// A demo hero's slot: level 5, star 1, the row's quality.
FightTeam::SlotData DemoHero(std::int32_t heroId) {
    FightTeam::SlotData slot;
    slot.SetsoldierId(heroId);
    slot.SetsoldierLv(kDemoLevel);
    slot.SetsoldierStarLv(1);
    if (const ::hero* row = DataManager::Instance().SelfGetHeroById(heroId))
        slot.SetsoldierQualityLv(row->heroQuality);
    return slot;
}

// The mode's slot of a demo hero.
TowerSlotData DemoSlot(std::int32_t heroId) {
    TowerSlotData slot;
    static_cast<FightTeam::SlotData&>(slot) = DemoHero(heroId);
    return slot;
}

// The demo's heroes in the formation, as a player's saved team has them.
void DemoFormation() {
    FightTeam* team = FightTeam::Instance();
    if (!team) return;
    for (std::int32_t id : kTeam) {
        auto& slots = team->teamData;
        slots.erase(
            std::remove_if(slots.begin(), slots.end(), [id](const auto& s) { return s.soldierId() == id; }),
            slots.end());
        slots.push_back(DemoHero(id));
    }
}

std::size_t StandingHeroes() {
    std::size_t n = 0;
    for (const auto& point : TowerDefenseManager::towers)
        n += point && point->HasHero();
    return n;
}

}  // namespace

void StartTdDemo(std::FILE* out) {
    // Without an output (the simulator's JSON lines) the board line goes to standard error.
    State() = TdDemoState{out ? out : stderr, true};
    // Each demo battle starts from the class's first use, as in a fresh process.
    TowerDefenseManager::ResetState();
    ResetTdDemoSync();
    DemoFormation();
    std::vector<TowerSlotData> slots;
    for (std::int32_t id : kTeam)
        slots.push_back(DemoSlot(id));
    // The spearman carries the demo's attack token (token 1, level 1).
    slots.front().tkId = 1;
    slots.front().tkLevel = 1;
    TowerDefenseManager::StartPlay(slots, kScene, kMap, 1, TowerDefenseManager::HP_Max, "");
}

bool TdDemoFrame() {
    TdDemoState& s = State();
    if (!s.active || s.quit) return s.quit;
    using TDM = TowerDefenseManager;
    const double now = engine::Time::TimeAsDouble();
    if (!s.printed && TDM::hasTowers) {
        s.printed = true;
        s.builtAt = now;
        std::string ids;
        for (const auto& point : TDM::towers)
            ids += (ids.empty() ? "" : " ") + std::to_string(point->nodeId);
        const GameCtrl* ctrl = GameCtrl::Instance();
        std::fprintf(s.out, "td: spawners %zu, homes %zu, points %zu [%s], status %s\n", TDM::spawners.size(),
                     TDM::endpoints.size(), TDM::towers.size(), ids.c_str(),
                     ctrl ? StatusName(ctrl->curGameStatus) : "Menu");
        TdDemoBoard::BindColliders();
        std::string placed;
        for (std::int32_t id : kPlacedHeroes)
            placed +=
                (placed.empty() ? "" : " ") + TdDemoBoard::PlaceFirstFree(id, "demo_" + std::to_string(id));
        s.board.emplace(s.out);
        std::fprintf(s.out, "td: heroes %s\n", placed.c_str());
        std::fflush(s.out);
        TDM::StartFight();
    }
    if (!s.printed) return false;
    s.board->Frame(now - s.builtAt);
    TellEndedWaves(s);
    if (TdDemoSyncFrame(s.out, kScene, kMap, s.waves))
        return false;  // resumed from its sync text after wave 2
    const GameCtrl* ctrl = GameCtrl::Instance();
    const bool fighting = ctrl && ctrl->curGameStatus == GameCtrl::GameStatus::Fighting;
    try {
        if (!s.begun && fighting && ScriptCall::Has(kService, "Begin")) {
            s.begun = true;
            ScriptCall::Call(kService, "Begin", TDM::home_hp);
        }
        // The service sends its waves, boss and home HP through the manager's script surface.
        if (s.begun && ScriptCall::Has(kService, "Send")) ScriptCall::Call(kService, "Send");
    } catch (const std::exception& e) {
        P::LogException(e);
    }
    TellEndedWaves(s);
    const bool decided = ctrl && (ctrl->curGameStatus == GameCtrl::GameStatus::EndWin ||
                                  ctrl->curGameStatus == GameCtrl::GameStatus::EndFail);
    if (decided || now - s.builtAt >= kMaxSeconds) {
        std::fprintf(s.out, "td: heroes standing %zu\n", StandingHeroes());
        std::fflush(s.out);
        if (!decided) TDM::OnChallengeQuit();
        s.quit = true;
    }
    return s.quit;
}

TdDemoCounts TdDemoResult() {
    TdDemoCounts c;
    const TdDemoState& s = State();
    c.totalWaves = kTotalWaves;
    c.homeHp = TowerDefenseManager::home_hp;
    c.waves = s.waves;
    if (!ScriptCall::Has(kService, "Kills")) return c;
    try {
        c.kills = ScriptCall::Call<std::int32_t>(kService, "Kills");
        c.escapes = ScriptCall::Call<std::int32_t>(kService, "Escapes");
        c.waves = ScriptCall::Call<std::int32_t>(kService, "Ended");
    } catch (const std::exception& e) {
        P::LogException(e);
    }
    return c;
}

}  // namespace gameclient

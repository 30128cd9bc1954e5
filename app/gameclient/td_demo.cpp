#include "app/gameclient/td_demo.h"

#include <string>
#include <vector>

#include "battle/flow/game_ctrl.h"
#include "modes/tower/tower_defense_manager.h"
#include "platform/core/time.h"

namespace gameclient {

namespace {

constexpr const char* kScene = "TD_demo";
constexpr const char* kMap = "td_demo";
constexpr float kFightSeconds = 2.0f;

struct TdDemoState {
    std::FILE* out = nullptr;
    bool active = false;
    bool printed = false;
    bool quit = false;
    double builtAt = 0.0;
};

TdDemoState& State() {
    static TdDemoState state;
    return state;
}

const char* StatusName(GameCtrl::GameStatus s) {
    switch (s) {
        case GameCtrl::GameStatus::Menu:
            return "Menu";
        case GameCtrl::GameStatus::Fighting:
            return "Fighting";
        case GameCtrl::GameStatus::EndFail:
            return "EndFail";
        case GameCtrl::GameStatus::EndWin:
            return "EndWin";
    }
    return "?";
}

}  // namespace

void StartTdDemo(std::FILE* out) {
    // Without an output (the simulator's JSON lines) the board line goes to standard error.
    State() = TdDemoState{out ? out : stderr, true};
    // Each demo battle starts from the class's first use, as in a fresh process.
    TowerDefenseManager::ResetState();
    TowerDefenseManager::StartPlay({{1001}, {1002}, {1003}}, kScene, kMap, 1, TowerDefenseManager::HP_Max,
                                   "");
}

bool TdDemoFrame() {
    TdDemoState& s = State();
    if (!s.active || s.quit) return s.quit;
    using TDM = TowerDefenseManager;
    if (!s.printed && TDM::hasTowers) {
        s.printed = true;
        s.builtAt = engine::Time::TimeAsDouble();
        std::string ids;
        for (const auto& point : TDM::towers)
            ids += (ids.empty() ? "" : " ") + std::to_string(point->nodeId);
        const GameCtrl* ctrl = GameCtrl::Instance();
        std::fprintf(s.out, "td: spawners %zu, homes %zu, points %zu [%s], status %s\n", TDM::spawners.size(),
                     TDM::endpoints.size(), TDM::towers.size(), ids.c_str(),
                     ctrl ? StatusName(ctrl->curGameStatus) : "Menu");
        std::fflush(s.out);
        TDM::StartFight();
    }
    if (s.printed && engine::Time::TimeAsDouble() - s.builtAt >= kFightSeconds - 1e-6) {
        TDM::OnChallengeQuit();
        s.quit = true;
    }
    return s.quit;
}

}  // namespace gameclient

/*
 * Drives the automation loop frame by frame until enough task reports are answered or the run
 * gives up. RunSimulator hangs three callbacks on GameAutoAIDataMgr: one prints its screen lines,
 * one prints and counts an answered report, one seeds the fight about to start. The callbacks that
 * count share one SimulatorRunState with the loop. The hooks are static, so they are cleared
 * before each return.
 */
#include "app/gameclient/simulator_run.h"

#include <memory>
#include <optional>
#include <string>

#include "app/gameclient/battle_run.h"
#include "app/gameclient/task_fight_seed.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "simulation/game_auto_ai_data_mgr.h"
#include "simulation/game_auto_ai_http_tool.h"
#include "simulation/game_auto_loop_mgr.h"

namespace gameclient {

namespace {

struct SimulatorRunState {
    std::int32_t answered = 0;
    std::string task;        // the task whose fights are counted
    std::int32_t fight = 0;  // its fights set up so far
};

// Line breaks become spaces so that one entry stays one line of output; "a\r\nb" comes out with
// two spaces.
std::string SimulatorOneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// The fights the task's result body holds, and how many of them the attacker won.
void SimulatorCountFights(const GameAutoAIDataMgr& mgr, std::int32_t& fights, std::int32_t& wins) {
    fights = wins = 0;
    // With no "results" to read, both counts stay 0, and the report's line is still printed.
    if (!mgr.resultsData || !mgr.resultsData->is_object() || !mgr.resultsData->contains("results")) return;
    const nlohmann::ordered_json& results = (*mgr.resultsData)["results"];
    if (!results.is_object() && !results.is_array()) return;
    for (const auto& entry : results) {
        ++fights;
        // The type is checked before the read because get<std::string>() throws on anything else.
        // An entry without a winner still counts as a fight: three entries, one of them won by
        // m_AtkAccid and one with no winner, give 3 fights and 1 win.
        if (entry.is_object() && entry.contains("winnerAccid") && entry["winnerAccid"].is_string() &&
            entry["winnerAccid"].get<std::string>() == mgr.m_AtkAccid)
            ++wins;
    }
}

}  // namespace

int RunSimulator(engine::Player& player, const SimulatorRunOptions& options,
                 const std::function<bool()>& frame, std::FILE* out, std::FILE* err) {
    auto state = std::make_shared<SimulatorRunState>();
    GameAutoAIDataMgr::screenLine = [out](const std::string& line) {
        std::fprintf(out, "[sim] %s\n", SimulatorOneLine(line).c_str());
        std::fflush(out);
    };
    // Made now: it takes the script HTTP service's events from here on.
    GameAutoAIDataMgr::Instance();
    GameAutoAIDataMgr::reportAnswered = [state, out](const std::optional<std::string>& answer, bool ok) {
        const GameAutoAIDataMgr& m = GameAutoAIDataMgr::Instance();
        std::int32_t fights = 0;
        std::int32_t wins = 0;
        SimulatorCountFights(m, fights, wins);
        std::fprintf(out, "simulator: %s fights %d attacker wins %d report %s %s\n", m.m_TaskId.c_str(),
                     fights, wins, ok ? "ok" : "failed",
                     SimulatorOneLine(answer.value_or("(no answer)")).c_str());
        std::fflush(out);
        // A failed report counts as answered too, so the run does not wait for it again.
        ++state->answered;
    };
    GameAutoAIDataMgr::fightStarting = [state, seed = options.seed] {
        const std::string& task = GameAutoAIDataMgr::Instance().m_TaskId;
        // A new task id starts the numbering again at 0, so the third fight of a task is seeded
        // with number 2 whatever ran before it.
        if (task != state->task) {
            state->task = task;
            state->fight = 0;
        }
        SeedBattle(gameclient::TaskFightSeed(seed, task, state->fight++));
    };
    // The hooks hold the caller's `out`, which may be closed once this function has returned.
    const auto stop = [] {
        GameAutoAIDataMgr::screenLine = nullptr;
        GameAutoAIDataMgr::reportAnswered = nullptr;
        GameAutoAIDataMgr::fightStarting = nullptr;
    };
    // The simulator's requests go through its HTTP component, which outlives the battles' scenes.
    engine::GameObject* host = engine::GameObject::Create("GameAutoAIHttpTool");
    host->AddComponent<GameAutoAIHttpTool>();
    const double start = engine::Time::TimeAsDouble();
    // One budget for the whole run: 3 tasks at 900 s give 2700 s, and a slow task may use what a
    // quick one left.
    const double limit = options.secondsPerTask * options.tasks;
    GameAutoLoopMgr& loop = GameAutoLoopMgr::Instance();
    // With `tasks` at 0 or below the loop is not entered and the answer is 0.
    while (state->answered < options.tasks) {
        // The loop pulls the next task once the last one is over; none after the last report.
        loop.Run();
        player.RunFrames(1);
        if (frame && !frame()) {
            stop();
            return 1;
        }
        // The count is tested again because the frame just run may have brought the last answer; a
        // run that finishes right at the limit still succeeds.
        if (state->answered < options.tasks && engine::Time::TimeAsDouble() - start >= limit) {
            std::fprintf(err, "simulator: %d of %d task reports answered in %.0f s of game time\n",
                         state->answered, options.tasks, limit);
            stop();
            return 1;
        }
    }
    stop();
    return 0;
}

}  // namespace gameclient

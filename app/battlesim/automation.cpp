// The automation loop of battle-sim.

#include "app/battlesim/automation.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <iostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/gameclient/battle_run.h"
#include "app/gameclient/task_fight_seed.h"
#include "platform/base/application.h"
#include "platform/base/settings.h"
#include "platform/http/http_client.h"
#include "simulation/game_auto_ai_data_mgr.h"
#include "simulation/pull_battle_pair.h"

namespace battlesim {

namespace {

using Json = nlohmann::ordered_json;

// Without a change by AutomationTake a task would be one PVP fight. The fight count is never below
// 1, because the configured number is raised to at least 1.
struct AutomationTask {
    std::string id;
    AITaskType kind = AITaskType::PVP;
    std::int32_t fights = 1;
};

// Kinds 0 to 3 are the four arena classes AutomationTake makes from subType 1 to 4, so they share
// one mode. What is neither one of these nor Boss is fought as "town".
const char* AutomationMode(AITaskType kind) {
    if (static_cast<std::int32_t>(kind) <= 3) return "pvp";
    if (kind == AITaskType::Boss) return "boss";
    return "town";
}

// Splits the kinds exactly as AutomationMode does, so that a result is posted to the path that
// belongs to the mode it was fought in. Change the two together.
const char* AutomationRoute(AITaskType kind) {
    if (static_cast<std::int32_t>(kind) <= 3) return GameAutoAIDataMgr::kAbattoirPath;
    if (kind == AITaskType::Boss) return GameAutoAIDataMgr::kMagicFieldPath;
    return GameAutoAIDataMgr::kAtlasPath;
}

// The task of a pull answer, or none (no task, or one that cannot be taken) with the reason.
std::optional<AutomationTask> AutomationTake(const engine::HttpResponse& r, std::string& why) {
    // There are three outcomes. No task means nothing to report, and the caller waits. A task with
    // an empty `why` is to be fought. A task with `why` filled is reported as failed without a
    // fight. The caller must therefore pass `why` empty.
    if (!r.Succeeded()) {
        why = "no answer: " + r.error;
        return std::nullopt;
    }
    PullBattlePair answer;
    try {
        answer = Json::parse(r.Text()).get<PullBattlePair>();
    } catch (const Json::exception& e) {
        why = e.what();
        return std::nullopt;
    }
    if (answer.code != "200") {
        why = "code " + answer.code + " " + answer.msg;
        return std::nullopt;
    }
    AutomationTask task;
    task.id = answer.data.taskId;
    // A configured count of 0 or less still gives one fight.
    task.fights = std::max(1, answer.data.config.simulateTimes);
    const std::string& instruction = answer.data.config.instruction;
    if (instruction == "NEW_QYD") {
        std::int32_t sub = 0;
        const std::string& text = answer.data.config.subType;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), sub);
        // The whole text must be a number from 1 to 4. The end check refuses "2x", which
        // from_chars alone would read as 2, and an empty text fails through `ec`.
        if (ec != std::errc() || end != text.data() + text.size() || sub < 1 || sub > 4) {
            why = "subType \"" + text + "\" is not an arena class";
            task.kind = AITaskType::PVP;
            return task;  // reported failed below
        }
        // subType counts from 1 and the kinds from 0, so "3" becomes kind 2.
        task.kind = static_cast<AITaskType>(sub - 1);
    } else if (instruction == "NEW_MHY") {
        task.kind = AITaskType::Boss;
    } else if (instruction == "NEW_CASTLE_OCCUPY") {
        const std::string& owner = answer.data.config.ownerUserId;
        // An owner id that is empty or "0" means that nobody holds the place.
        task.kind =
            !owner.empty() && owner != "0" ? AITaskType::WorldMapNeutralPlayer : AITaskType::WorldMapNeutral;
    } else if (instruction == "NEW_CASTLE_PLUNDER") {
        task.kind = AITaskType::WorldMapOccupation;
    } else {
        // The task is still returned, so that its id can be reported back with this reason.
        why = "instruction \"" + instruction + "\"";
        task.kind = AITaskType::Record;
    }
    return task;
}

// FNV-1a: xor first, then multiply, with the unsigned product wrapping at 64 bits. Passing the
// last result as `h` chains several blocks into one hash that depends on their order.
std::uint64_t AutomationFnv(std::uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

std::string AutomationHex(std::uint64_t v) {
    // Sixteen digits and the closing null. Leading zeros are kept, so 255 becomes
    // "00000000000000ff".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

}  // namespace

int RunAutomation(const AutomationOptions& options) {
    const std::string key = engine::Settings::Get("sim.defaultSecretKey");
    if (key.empty()) {
        std::cerr << "battle-sim automation: no access key (setting sim.defaultSecretKey)\n";
        return 2;
    }
    // The process id keeps apart the pulls of several simulators running on one machine.
    const std::string tag = "battle-sim-" + std::to_string(::getpid());
    const auto start = std::chrono::steady_clock::now();
    // Counting from the start lets idleExit also end a run that never receives a task.
    auto lastTask = start;
    std::int32_t tasksDone = 0;
    std::int32_t battles = 0;
    // Failed tasks count towards the limit as well.
    while (options.tasks == 0 || tasksDone < options.tasks) {
        Json pull = {
            {"simulatorVer", engine::Application::Version()}, {"secretKey", key}, {"tag", tag}, {"temp", ""}};
        const engine::HttpResponse r = engine::HttpClient::Send(
            engine::HttpRequest::PostJson(options.server + GameAutoAIDataMgr::kPullPath, pull.dump())
                .SetHeader("Content-Type", "application/json;charset=utf-8"));
        std::string why;
        const std::optional<AutomationTask> task = AutomationTake(r, why);
        // A failed request, an unreadable answer and a code other than "200" are all handled as
        // idle time.
        if (!task) {
            const double idle =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - lastTask).count();
            // Checked before the sleep and once per pull, so the exit can come later than idleExit
            // by about a second plus the time of the pull.
            if (options.idleExit > 0 && idle >= options.idleExit) break;
            std::this_thread::sleep_for(std::chrono::seconds(1));  // idle: paced to real time
            continue;
        }
        Json results = Json::object();
        std::string result = "failed";
        std::uint64_t digest = 14695981039346656037ull;
        bool ok = why.empty();
        // The first battle that throws ends the task. The results of the fights before it stay in
        // the report.
        for (std::int32_t fight = 0; ok && fight < task->fights; ++fight) {
            gameclient::BattleRunOptions run;
            run.mode = AutomationMode(task->kind);
            // The seed is derived from the run's seed, the task id and the fight number, so it
            // does not depend on which tasks came before.
            run.seed = gameclient::TaskFightSeed(options.seed, task->id, fight);
            try {
                const gameclient::BattleOutcome outcome =
                    gameclient::RunFreshStageBattle(options.content, run);
                ++battles;
                results[std::to_string(fight)] = {{"seed", run.seed},
                                                  {"result", outcome.result},
                                                  {"digest", AutomationHex(outcome.digest)}};
                // Folds the battle digests in fight order into one digest for the task's output
                // line.
                digest = AutomationFnv(digest, &outcome.digest, sizeof outcome.digest);
                // With several fights, the line printed for the task carries the result of the
                // last one.
                result = outcome.result;
            } catch (const std::exception& e) {
                why = e.what();
                ok = false;
            }
        }
        Json report = {{"results", results},      {"taskId", task->id},
                       {"totalElapsed", 0},       {"simulatorVer", engine::Application::Version()},
                       {"secretKey", key},        {"tag", tag},
                       {"code", ok ? "0" : "-1"}, {"message", ok ? "模拟成功" : why}};
        engine::HttpClient::Send(
            engine::HttpRequest::PostJson(options.server + AutomationRoute(task->kind), report.dump())
                .SetHeader("Content-Type", "application/json;charset=utf-8"));
        ++tasksDone;
        // Set after the fights and the report, so that time spent on a task is not counted as
        // idle.
        lastTask = std::chrono::steady_clock::now();
        Json line = {{"seed", options.seed},
                     {"task", task->id},
                     {"result", ok ? result : "failed"},
                     {"digest", AutomationHex(digest)}};
        // Flushed so that a program reading through a pipe sees the line when the task ends.
        std::cout << line.dump() << "\n" << std::flush;
    }
    // Includes pulling and waiting: 30 battles in a run of 60 seconds give 0.5 a second, even if
    // 20 of those seconds were idle.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Json total = {{"tasks", tasksDone},
                  {"battles", battles},
                  {"battlesPerSecond", seconds > 0 ? battles / seconds : 0.0}};
    std::cout << total.dump() << "\n";
    return 0;
}

}  // namespace battlesim

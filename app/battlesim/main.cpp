// battle-sim: `battle-sim damage CASE.json` runs one damage case and prints its result, one JSON
// object; exit 0 on success, 2 for an unreadable or bad case (the message names the field).
// `battle-sim battle --stage ID --runs N --seed S [--mode M] [--content DIR] [--jobs J]` fights N
// battles of the mode (the stage by default), seeds S to S + N - 1 (or A to B - 1 with --seeds A:B),
// each from a fresh state (over J worker processes, the output the same as one process gives), and
// prints one JSON object a line per battle (with its "mode"), in seed order, then
// {"battles": N, "battlesPerSecond": x}; exit 1 when a battle did not finish, 2 when one could
// not start or the command line is wrong (nothing is fought then).
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/battlesim/automation.h"
#include "app/battlesim/battle_jobs.h"
#include "app/battlesim/core/damage_case.h"
#include "app/battlesim/seed_range.h"
#include "app/gameclient/action_run.h"
#include "app/gameclient/battle_run.h"
#include "app/gameclient/build_paths.h"
#include "app/gameclient/cutvx_run.h"
#include "app/gameclient/mode_demo.h"
#include "app/gameclient/test_run_demo.h"
#include "worldmap/battle/map_battle_scenario.h"

namespace {

// Reads the whole file, parses it, and only then runs the case, so the three ways to fail (no
// file, no JSON, a bad case) each get their own message and share exit code 2.
int RunDamage(const std::string& casePath) {
    std::ifstream in(casePath, std::ios::binary);
    if (!in) {
        std::cerr << "battle-sim: " << casePath << ": cannot be read\n";
        return 2;
    }
    // The file is taken in as one string because the parser is given the complete text. An empty
    // file gives an empty string, which is not JSON and ends in the second message.
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns the parser's exceptions off, so malformed text comes back as a
    // discarded value. Without it a syntax error would throw here, outside the try block below.
    const nlohmann::json kase = nlohmann::json::parse(text.str(), nullptr, false);
    if (kase.is_discarded()) {
        std::cerr << "battle-sim: " << casePath << ": not JSON\n";
        return 2;
    }
    try {
        // The case is run and turned into text before anything is written, so a CaseError leaves
        // standard output empty and the message goes to the error stream alone.
        std::cout << battlesim::RunDamageCase(kase).dump(2) << "\n";
    } catch (const battlesim::CaseError& e) {
        std::cerr << "battle-sim: " << casePath << ": " << e.what() << "\n";
        return 2;
    }
    return 0;
}

// The seeds of a run: a range, or one seed fought `count` times over (cutvx and action).
struct SeedRun {
    // Holds the first seed and the number of runs. In a repeating run the count is still the
    // number of fights, although the seed stays the same.
    battlesim::SeedRange range;
    bool repeat = false;
    // For the range {5, 3} the indexes 0, 1 and 2 give the seeds 5, 6 and 7; with repeat set they
    // give 5, 5 and 5. The index has to stay below range.count, or the sum leaves the seeds that
    // were checked.
    std::int32_t At(std::int32_t index) const { return repeat ? range.first : range.first + index; }
};

// The seeds of `--seeds A:B`, else of `--seed S --runs N`; false after saying what is wrong.
bool ResolveSeeds(const CLI::App& command, const std::string& seedsText, std::int32_t seed, std::int32_t runs,
                  bool repeat, SeedRun& run) {
    // Stays empty until a check fails; the failing branches fill it and fall through to the one
    // print at the end, while the good branches return before it.
    std::string error;
    // Counts how often the option stood on the command line, not what its variable holds. That is
    // how a default seed of 1 is told from a typed `--seed 1`, which may not go together with
    // --seeds.
    if (command.count("--seeds") != 0) {
        if (command.count("--seed") != 0 || command.count("--runs") != 0)
            error = "--seeds takes the place of --seed and --runs: give one or the other";
        else if (battlesim::ParseSeedRange(seedsText, run.range, error))
            return true;
    } else if (repeat) {
        // No check of the last seed is needed when the seed repeats: 2147483647 with 3 runs is
        // fine here, while SeedRangeOfRuns refuses it because it would count past the int32 limit.
        run = {{seed, runs}, true};
        return true;
    } else if (battlesim::SeedRangeOfRuns(seed, runs, run.range, error)) {
        return true;
    }
    std::cerr << "battle-sim " << command.get_name() << ": " << error << "\n";
    return false;
}

// Hands RunBattleJobs a function that fights the battle of one index and returns its report. The
// function prints nothing itself: the JSON line travels in the report, which leaves the order of
// the output to RunBattleJobs.
int RunBattles(const std::string& content, std::int32_t stage, const battlesim::SeedRange& seeds,
               const std::string& mode, std::int32_t jobs) {
    // Wall time is taken around the whole set, so with several jobs the rate is that of all
    // workers together, including the time to start them.
    const auto start = std::chrono::steady_clock::now();
    const std::int32_t runs = seeds.count;
    const int code = battlesim::RunBattleJobs(runs, jobs, [&](std::int32_t index) {
        // Options are built afresh for each index, so no battle can inherit a setting from the one
        // before it.
        gameclient::BattleRunOptions options;
        options.stage = stage;
        // Cannot overflow for an index below the count, because ResolveSeeds has already refused a
        // range whose last seed does not fit an int32.
        options.seed = seeds.first + index;
        options.mode = mode;
        battlesim::BattleReport report;
        try {
            const gameclient::BattleOutcome outcome = gameclient::RunFreshStageBattle(content, options);
            if (outcome.unfinished) report.status = battlesim::BattleReport::Status::Unfinished;
            report.out = gameclient::BattleJson(outcome).dump() + "\n";
        } catch (const std::exception& e) {
            // An exception becomes a Failed report that names the seed, rather than leaving the
            // callback. An unfinished battle is different: it still has an outcome, so its JSON
            // line is kept beside the Unfinished status.
            report.status = battlesim::BattleReport::Status::Failed;
            report.error = "battle-sim: battle of seed " + std::to_string(options.seed) + ": " + e.what();
        }
        return report;
    });
    // Code 2 ends without a totals line. Code 1 goes on, so a set with an unfinished battle still
    // reports its count and rate before the code is returned.
    if (code == 2) return 2;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    nlohmann::ordered_json total;
    total["battles"] = runs;
    // The test avoids dividing by a zero duration on a coarse clock. 100 battles in 4 seconds give
    // 25.
    total["battlesPerSecond"] = seconds > 0.0 ? runs / seconds : 0.0;
    std::cout << total.dump() << "\n";
    return code;
}

// One JSON line a fight of the test run, then {"fights": n, "fightsPerSecond": x}.
int RunTestRunFights(const std::string& content, std::int32_t seed) {
    const auto start = std::chrono::steady_clock::now();
    std::int32_t fights = 0;
    try {
        // The callback prints a fight as soon as it is reported. If the run throws later, the
        // lines already printed stay, but the totals line is left out and the exit code is 2.
        fights = gameclient::RunTestRun(content, seed, [seed](const gameclient::TestRunFight& f) {
            nlohmann::ordered_json line;
            line["seed"] = seed;
            line["session"] = f.session;
            line["team"] = f.team;
            line["fight"] = f.fight;
            line["result"] = f.result;
            // Room for 16 hex digits and the closing zero. The digest goes out as text because
            // many JSON readers keep numbers as doubles, which cannot hold every 64-bit value
            // exactly.
            char digest[17];
            std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(f.digest));
            line["digest"] = digest;
            std::cout << line.dump() << "\n";
        });
    } catch (const std::exception& e) {
        std::cerr << "battle-sim: test run: " << e.what() << "\n";
        return 2;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    nlohmann::ordered_json total;
    total["fights"] = fights;
    total["fightsPerSecond"] = seconds > 0.0 ? fights / seconds : 0.0;
    std::cout << total.dump() << "\n";
    return 0;
}

// Every run of the scenario prints its room's line; a room that does not end fails the run.
int RunMapBattle(const std::string& name, std::int32_t runs) {
    // A name with a slash or a .json ending is used as a path unchanged; a bare name such as
    // "clean" becomes MapBattle/clean.json under the demo content folder.
    const std::string path = name.find('/') != std::string::npos || name.ends_with(".json")
                                 ? name
                                 : std::string(gameclient::DemoContentDir()) + "/MapBattle/" + name + ".json";
    std::string error;
    // Loaded once and shared by all runs, so a missing or bad scenario is reported before any room
    // is played, with exit code 2.
    const auto scenario = MapBattleScenario::Load(path, error);
    if (!scenario) {
        std::cerr << error << "\n";
        return 2;
    }
    for (std::int32_t i = 0; i < runs; ++i) {
        const MapBattleRoomReport report = RunMapBattleScenario(*scenario);
        // The line is printed before the test of `ended`, so a room that did not end still shows
        // its report. The runs after it are not played.
        std::cout << report.Json() << "\n";
        if (!report.ended) {
            std::cerr << "room " << report.room << " did not end\n";
            return 1;
        }
    }
    return 0;
}

// Every run plays the feed through the scripts, handed to the receive list; a JSON line a run.
int RunCutVxRuns(const std::string& content, const std::string& level, const SeedRun& seeds) {
    // Runs one after another and stops at the first exception with exit code 1; the lines of the
    // runs before it have been written and flushed by then.
    for (std::int32_t i = 0; i < seeds.range.count; ++i) {
        const std::int32_t seed = seeds.At(i);
        try {
            gameclient::CutVxRunOptions options;
            options.content = content;
            options.level = level;
            options.seed = seed;
            std::cout << gameclient::CutVxRunJson(gameclient::RunCutVx(options), seed).dump() << "\n"
                      << std::flush;
        } catch (const std::exception& e) {
            std::cerr << "cutvx: " << e.what() << "\n";
            return 1;
        }
    }
    return 0;
}

// Plays the feed file once per index through gameclient::RunActionFight and prints the report as
// one JSON object. A feed that does not end within 30 seconds comes back as an exception, which
// ends the whole set with exit code 1.
int RunActionFights(const std::string& content, const std::string& feed, const SeedRun& seeds) {
    for (std::int32_t i = 0; i < seeds.range.count; ++i) {
        const std::int32_t seed = seeds.At(i);
        try {
            // Filled by position: content, address, feedFile, limitSeconds, seed. The address
            // stays empty because a feed file is given, and setUp keeps its empty default.
            // Changing the order of the fields in ActionRunOptions would break this line.
            const ActFeedReport r = gameclient::RunActionFight({content, {}, feed, 30.0, seed});
            nlohmann::ordered_json line;
            line["seed"] = seed;
            line["mode"] = "action";
            line["entities"] = std::to_string(r.made) + "/" + std::to_string(r.refreshed);
            line["players"] = r.players;
            line["hurt"] = r.hurts;
            line["deaths"] = r.deaths;
            line["lock"] = r.lock;
            // Rounds to hundredths by adding a half and cutting off: 1.987 becomes 198.7, then
            // 199.2, then 199, printed as 1.99. This way works for values that are not negative.
            line["ready"] =
                static_cast<double>(static_cast<std::int64_t>(r.readySeconds * 100.0 + 0.5)) / 100.0;
            line["vibrations"] = r.vibrations;
            line["state"] = r.state;
            line["moves"] = r.moves;
            line["states"] = r.states;
            line["soldiers"] = r.soldiers;
            line["buffs"] = std::to_string(r.buffsAdded) + "/" + std::to_string(r.buffsRemoved);
            line["texts"] = r.texts;
            line["drops"] = std::to_string(r.dropsMade) + "/" + std::to_string(r.dropsPicked);
            line["collects"] = r.collects;
            // The zoom can be negative, and the cast cuts toward zero, so the half must carry the
            // sign: -1.256 becomes -125.6, then -126.1, then -126, printed as -1.26. Adding +0.5
            // would give -1.25.
            line["zoom"] = static_cast<double>(
                               static_cast<std::int64_t>(r.zoom * 100.0f + (r.zoom < 0 ? -0.5f : 0.5f))) /
                           100.0;
            line["actions"] = std::to_string(r.actionsMade) + "/" + std::to_string(r.actionsReleased);
            line["projectiles"] = r.projectiles;
            line["sprints"] = r.sprints;
            char digest[17];
            std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(r.digest));
            line["digest"] = digest;
            // The flush lets a reader on a pipe see the line at once, and keeps it if a later run
            // ends the process abruptly.
            std::cout << line.dump() << "\n" << std::flush;
        } catch (const std::exception& e) {
            std::cerr << "action: " << e.what() << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace

// Declares the subcommands, parses once, then runs the chosen one and returns its exit code. Every
// option is bound by reference to a local variable whose first value is the default, so those
// variables have to live in this function until the parse and the run are over.
int main(int argc, char** argv) {
    CLI::App app{"battle-sim: battle pieces on real units"};
    // Exactly one subcommand is required. The last lines of this function rely on it: when none of
    // the others was chosen, it must be battle.
    app.require_subcommand(1);
    std::string casePath;
    CLI::App* damage = app.add_subcommand("damage", "run one damage case (JSON) through the damage formula");
    damage->add_option("CASE", casePath, "the case file")->required();
    CLI::App* battle = app.add_subcommand(
        "battle", "fight stage battles headless, one JSON line each, then the battles per second");
    std::int32_t stage = 1;
    std::int32_t runs = 1;
    std::int32_t seed = 1;
    std::string content = gameclient::DemoContentDir();
    std::string mode = "stage";
    std::int32_t jobs = 1;
    // The check runs during the parse, so a stage of zero or below ends as a wrong command line
    // and no battle is started.
    battle->add_option("--stage", stage, "stage id (the demo has stage 1)")->check(CLI::PositiveNumber);
    battle->add_option("--runs", runs, "number of battles, seeds S to S + N - 1")->check(CLI::PositiveNumber);
    battle->add_option("--seed", seed, "seed of the first battle");
    std::string seedsText;
    // Takes the text as it is; ResolveSeeds splits and checks it after the parse, so a bad range
    // is reported with the wording of ParseSeedRange.
    battle->add_option("--seeds", seedsText, "the seeds A to B - 1, in place of --seed and --runs")
        ->type_name("A:B");
    // The accepted names come from gameclient::DemoModes(), while the help text lists them by
    // hand, so a new mode has to be added in both places.
    battle
        ->add_option("--mode", mode,
                     "battle mode: stage (default), pvp, boss, town, babel (a two-layer tower climb) or td "
                     "(tower defence, quit 2 s into the fight), troopflow or hangup (the idle battle, 100 s)")
        ->check(CLI::IsMember(gameclient::DemoModes()));
    battle->add_option("--content", content, "content folder (the demo content by default)")
        ->check(CLI::ExistingDirectory);
    battle
        ->add_option(
            "--jobs", jobs,
            "worker processes sharing the seeds (1 by default); the lines come in seed order all the same")
        ->check(CLI::PositiveNumber);
    CLI::App* automation = app.add_subcommand(
        "automation", "fight the automation server's tasks headless: a JSON line a task, then the totals");
    // These options are kept in one struct because RunAutomation takes them whole; only the
    // content folder needs a default from here.
    battlesim::AutomationOptions auto_;
    auto_.content = gameclient::DemoContentDir();
    automation->add_option("--server", auto_.server, "the automation server's base address")->required();
    automation->add_option("--seed", auto_.seed,
                           "seed the fights' seeds are made from (with task id and fight)");
    automation->add_option("--tasks", auto_.tasks, "stop after N tasks (0: no limit)");
    automation->add_option("--idle-exit", auto_.idleExit, "stop after S seconds without a task (0: never)");
    automation->add_option("--content", auto_.content, "content folder (the demo content by default)")
        ->check(CLI::ExistingDirectory);
    CLI::App* testrun = app.add_subcommand(
        "testrun", "the fixed-team test run headless: a JSON line a fight, session after session");
    std::int32_t testrunSeed = 1;
    std::string testrunContent = gameclient::DemoContentDir();
    testrun->add_option("--seed", testrunSeed, "seed of the run");
    testrun->add_option("--content", testrunContent, "content folder (the demo content by default)")
        ->check(CLI::ExistingDirectory);
    CLI::App* mapbattle = app.add_subcommand(
        "mapbattle",
        "play a map-battle scenario (demo/MapBattle/NAME.json) through the room logic: a JSON line a room");
    std::string scenarioName = "clean";
    std::int32_t scenarioRuns = 1;
    // Has no file check, since a bare scenario name is not a path yet. RunMapBattle turns it into
    // one and reports a file that cannot be loaded.
    mapbattle->add_option("--scenario", scenarioName, "scenario name or file (clean by default)");
    mapbattle->add_option("--runs", scenarioRuns, "number of runs")->check(CLI::PositiveNumber);
    CLI::App* action = app.add_subcommand(
        "action", "play the action mode's boss fight from a feed file (no socket): a JSON line a run");
    // The default feed is built from the demo folder and not from --content, so giving another
    // content folder alone still plays the demo's feed.
    std::string actionFeed = std::string(gameclient::DemoContentDir()) + "/action/boss_fight.jsonl";
    std::string actionContent = gameclient::DemoContentDir();
    std::int32_t actionSeed = 1;
    std::int32_t actionRuns = 1;
    action->add_option("--feed", actionFeed, "the feed (demo/action/boss_fight.jsonl by default)")
        ->check(CLI::ExistingFile);
    action->add_option("--content", actionContent, "content folder (the demo content by default)")
        ->check(CLI::ExistingDirectory);
    action->add_option("--seed", actionSeed, "seed of the run (the fight draws nothing)");
    action->add_option("--runs", actionRuns, "number of runs")->check(CLI::PositiveNumber);
    std::string actionSeeds;
    action
        ->add_option("--seeds", actionSeeds, "one run of each seed A to B - 1, in place of --seed and --runs")
        ->type_name("A:B");
    CLI::App* cutvx = app.add_subcommand(
        "cutvx",
        "play the cut mini-game's level to its end with one stroke at the fixed step: a JSON line a run");
    std::string cutvxLevel = "demo1";
    std::string cutvxContent = gameclient::DemoContentDir();
    std::int32_t cutvxSeed = 1;
    std::int32_t cutvxRuns = 1;
    cutvx->add_option("--level", cutvxLevel, "level file name (demo1 by default)");
    cutvx->add_option("--content", cutvxContent, "content folder (the demo content by default)")
        ->check(CLI::ExistingDirectory);
    cutvx->add_option("--seed", cutvxSeed, "seed of the run");
    cutvx->add_option("--runs", cutvxRuns, "number of runs")->check(CLI::PositiveNumber);
    std::string cutvxSeeds;
    cutvx->add_option("--seeds", cutvxSeeds, "one run of each seed A to B - 1, in place of --seed and --runs")
        ->type_name("A:B");
    try {
        // Writes the option values into the variables above. Nothing may read them before this
        // call, or it would see the defaults.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A wrong command line is exit 2, as a battle that cannot start; help is exit 0.
        return app.exit(e) == 0 ? 0 : 2;
    }
    SeedRun seeds;
    // A subcommand converts to true when it was the one on the command line.
    if (*cutvx) {
        // The `true` asks for repetition: --seed 7 --runs 3 plays seed 7 three times, while
        // --seeds 7:10 plays 7, 8 and 9.
        if (!ResolveSeeds(*cutvx, cutvxSeeds, cutvxSeed, cutvxRuns, true, seeds)) return 2;
        return RunCutVxRuns(cutvxContent, cutvxLevel, seeds);
    }
    if (*action) {
        if (!ResolveSeeds(*action, actionSeeds, actionSeed, actionRuns, true, seeds)) return 2;
        return RunActionFights(actionContent, actionFeed, seeds);
    }
    if (*mapbattle) return RunMapBattle(scenarioName, scenarioRuns);
    if (*testrun) return RunTestRunFights(testrunContent, testrunSeed);

    if (*damage) return RunDamage(casePath);
    if (*automation) return battlesim::RunAutomation(auto_);
    // Battles pass `false`, so --seed 7 --runs 3 fights the seeds 7, 8 and 9. That is why
    // RunBattles can take the plain range without the repeat flag.
    if (!ResolveSeeds(*battle, seedsText, seed, runs, false, seeds)) return 2;
    return RunBattles(content, stage, seeds.range, mode, jobs);
}

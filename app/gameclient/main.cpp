// The headless game client: runs the engine stand-in's frame loop on the demo content.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/gameclient/action_run.h"
#include "app/gameclient/asset_summary.h"
#include "app/gameclient/battle_run.h"
#include "app/gameclient/boot_run.h"
#include "app/gameclient/build_paths.h"
#include "app/gameclient/castle_show.h"
#include "app/gameclient/city_demo.h"
#include "app/gameclient/city_fx_demo.h"
#include "app/gameclient/cutvx_demo.h"
#include "app/gameclient/cutvx_run.h"
#include "app/gameclient/data_manager_summary.h"
#include "app/gameclient/demo_scene.h"
#include "app/gameclient/fog_demo.h"
#include "app/gameclient/formation_demo.h"
#include "app/gameclient/frame_snapshot.h"
#include "app/gameclient/guide_demo.h"
#include "app/gameclient/herohall_demo.h"
#include "app/gameclient/host_bridge.h"
#include "app/gameclient/loading_screen_demo.h"
#include "app/gameclient/map_battle_run.h"
#include "app/gameclient/map_entity_demo.h"
#include "app/gameclient/mode_demo.h"
#include "app/gameclient/peak_pvp_run.h"
#include "app/gameclient/pool_demo.h"
#include "app/gameclient/project_layers.h"
#include "app/gameclient/record_run.h"
#include "app/gameclient/replay_info.h"
#include "app/gameclient/replay_run.h"
#include "app/gameclient/report_sink.h"
#include "app/gameclient/run_summary.h"
#include "app/gameclient/scene_demo.h"
#include "app/gameclient/script_http.h"
#include "app/gameclient/script_startup.h"
#include "app/gameclient/simulator_run.h"
#include "app/gameclient/stage_demo.h"
#include "app/gameclient/table_summary.h"
#include "app/gameclient/test_run_demo.h"
#include "app/gameclient/troopflow_demo.h"
#include "app/gameclient/ui_demo.h"
#include "app/gameclient/unit_demo.h"
#include "app/gameclient/wall_build_demo.h"
#include "app/gameclient/worldmap_camera_demo.h"
#include "app/gameclient/worldmap_demo.h"
#include "app/gameclient/worldmap_entry_demo.h"
#include "app/gameclient/worldmap_entry_view.h"
#include "app/startup/client_libraries.h"
#include "assets/asset_links.h"
#include "assets/sprite_merizer.h"
#include "audio/audio_center.h"
#include "audio/audio_clip_resource_manager.h"
#include "net/host/host_device_scripts.h"
#include "platform/base/application.h"
#include "platform/base/console_level.h"
#include "platform/base/debug_log.h"
#include "platform/base/log_switch.h"
#include "platform/base/settings.h"
#include "platform/core/player.h"
#include "platform/io/text_asset.h"
#include "platform/resource/resource_component.h"
#include "util/app_const.h"
#include "util/game_entry.h"
#include "util/game_utility_content_links.h"

// Parses the options, then takes one of three ways. replay-info and the modes mapbattle, action,
// herohall, cutvx and testrun return early, before the shared player is made. The rest share one
// player, one script startup and the demo windows, then split into a replay, a server-driven run,
// or the main job with its battle. Exit codes set here are 0 for a good run, 1 for a failed one
// and 2 for options that do not fit together.
int main(int argc, char** argv) {
    CLI::App app{"Headless game client: plays the demo scene of the content folder."};
    std::string content = "demo";
    std::string scene = "demo";
    // Zero stands for "not given": the option's PositiveNumber check refuses an explicit 0, so the
    // two cannot be confused.
    std::int64_t frames = 0;
    double fixedDt = 0.02;
    std::int32_t seed = 1;
    std::string mode = "stage";
    bool realtime = false;
    int backKeyFrame = -1;
    bool tables = true;
    bool worldmap = true;
    std::string script;
    bool record = false;
    app.add_option("--content", content, "content folder (the demo content by default)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--scene", scene, "scene to play, read from <content>/Scenes/<name>.json");
    app.add_option("--frames", frames,
                   "number of frames to run (default: until the stage battle's result, at most 600 s of game "
                   "time; 300 without tables)")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "seed of the battle's draws (engine, scripts, the fight's seeds)");
    // The list --mode is checked against. A mode with a run of its own has to be added here as
    // well as handled below, or the parser refuses its name.
    std::vector<std::string> modes = gameclient::DemoModes();
    modes.push_back("peakpvp");
    modes.push_back("simulator");
    modes.push_back("testrun");
    modes.push_back("mapbattle");
    modes.push_back("action");
    modes.push_back("herohall");
    modes.push_back("cutvx");
    app.add_option(
           "--mode", mode,
           "battle mode of the demo battle: stage (default), pvp, boss, town, babel (a two-layer "
           "tower climb) or td (tower defence: the demo map built, quit 2 s into the fight), troopflow (the "
           "siege "
           "lanes of stage 3521, up to 120 s), hangup (the idle battle: 100 s, a reward taken, a stop); or "
           "the "
           "server-driven run against --server: peakpvp (the peak PVP executor, --matches matches) or "
           "simulator (the automation-server simulator, --tasks tasks); or testrun (the fixed-team "
           "test run: the sessions' fights, a line each); or mapbattle (a room of the map-battle frame "
           "server --map-battle, played till it ends); or action (the boss fight of the action feed "
           "--action-server, played at the fixed step); or herohall (the hero hall, not a battle: a drag "
           "and taps injected, its line); or cutvx (the cut mini-game's demo level played to its end by one "
           "stroke at the fixed step)")
        ->check(CLI::IsMember(modes));
    std::int32_t matches = 1;
    app.add_option("--matches", matches, "peak PVP matches --mode peakpvp fights before it ends")
        ->check(CLI::PositiveNumber);
    std::int32_t tasks = 1;
    app.add_option("--tasks", tasks, "automation tasks --mode simulator fights and reports before it ends")
        ->check(CLI::PositiveNumber);
    app.add_option("--fixed-dt", fixedDt, "seconds each frame advances in scripted mode")
        ->check(CLI::Range(1e-4, 1.0));
    app.add_option("--back-key", backKeyFrame,
                   "frame of the demo windows (from their first step) in which the back key goes down");
    app.add_flag("--realtime", realtime, "run in real time instead of fixed frame steps");
    app.add_flag("--worldmap,!--no-worldmap", worldmap,
                 "load the demo world map before the stage battle (default on)");
    app.add_flag("--tables,!--no-tables", tables,
                 "load every config table of the asset folder before the scene runs (default on)");
    app.add_option(
        "--script", script,
        "Lua file run as one chunk in the scripts' environment once the mode's scene stands: "
        "before the first frame, in the frame the troop flow's or the idle battle's scene stands, "
        "before the first played frame of herohall, cutvx, action, mapbattle and testrun (an error "
        "exits 1)");
    // Takes effect only around the stage battle further down, so it does nothing in replays,
    // server-driven runs, runs without tables or the modes that return early.
    app.add_flag(
        "--record", record,
        "record the stage battle from start to result and save it as demo_1.rep in the replays folder");
    std::string replay;
    app.add_option("--replay", replay,
                   "play the replay file headless in the replay scene until \"GameOver\" instead of the demo "
                   "battle, then print one line (a refused file exits 1)");
    std::string replayCheck;
    app.add_option(
        "--replay-check", replayCheck,
        "play the replay file as --replay does, build its playback trace and compare it with the live "
        "trace FILE.trace that --record wrote: the summary line, then \"traces agree\" or the first "
        "difference (exits 1 when they differ or the trace is missing)");
    std::string mapBattle;
    std::string actionServer;
    app.add_option("--action-server", actionServer,
                   "HOST:PORT of the demo server's action feed (--mode action)");
    app.add_option("--map-battle", mapBattle, "HOST:PORT of the map-battle frame server (--mode mapbattle)");
    std::string mapBattleScenario = "clean";
    app.add_option("--scenario", mapBattleScenario,
                   "the room --mode mapbattle joins: that of <content>/MapBattle/NAME.json (default clean)");
    int mapBattleRate = 10;
    app.add_option(
           "--rate", mapBattleRate,
           "--mode mapbattle: the player's clocks and the room's frames run K x wall time (default 10)")
        ->check(CLI::Range(1, 100));
    engine::LogLevel logLevel = engine::LogLevel::Info;
    // The transformer turns a name into its enum value while parsing, in any letter case, so
    // "Warning" and "warning" both give LogLevel::Warning, and an unknown name is a parse error.
    const std::map<std::string, engine::LogLevel> logLevels{{"debug", engine::LogLevel::Debug},
                                                            {"info", engine::LogLevel::Info},
                                                            {"warning", engine::LogLevel::Warning},
                                                            {"error", engine::LogLevel::Error},
                                                            {"exception", engine::LogLevel::Exception}};
    app.add_option("--log-level", logLevel,
                   "lowest level of the engine's log lines written to standard error: debug, info (default), "
                   "warning, error or exception")
        ->transform(CLI::CheckedTransformer(logLevels, CLI::ignore_case));
    bool quiet = false;
    app.add_flag("--quiet", quiet,
                 "print only the run's summary and the battle's line (the engine's console is off)");
    std::string runDir;
    // The command line wins over the environment variable; with neither, runDir stays empty and
    // the build's run folder is chosen later.
    app.add_option("--run-dir", runDir,
                   "folder of the client's own data (persistent data, caches); default $GAMECLIENT_RUN_DIR, "
                   "else the build's run folder")
        ->envname("GAMECLIENT_RUN_DIR");
    std::string reports;
    app.add_option("--reports", reports,
                   "write each battle-log report the host receives as DIR/report-<n>.json");
    std::string server;
    app.add_option(
        "--server", server,
        "base address (http://host:port) of the local demo server (tools/demo_server): the peak PVP "
        "service and the automation server of this run; in the other modes the boot chain runs against "
        "it (launch, address list, consent, login, preload) before the demo battle");

    std::string snapshot;
    // Given more than once, the last file wins instead of being a parse error.
    app.add_option(
           "--snapshot", snapshot,
           "write the picture of a frame (the UI drawn from its rectangles) to FILE as PNG, and the line "
           "\"snapshot: FILE <width>x<height>\"; the run itself is unchanged")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    std::string snapshotScene;
    app.add_option(
           "--snapshot-scene", snapshotScene,
           "take --snapshot from that scene's last frame instead (WorldMap: the map from above, "
           "one pixel per 4 world units; InnerCity: the own city's grid from above, 16 pixels a cell)")
        ->check(CLI::IsMember({"WorldMap", "InnerCity"}));
    // Optional, so that "no frame asked for" stays distinct from a number; it is handed on as it
    // is when the snapshot is armed.
    std::optional<int> snapshotFrame;
    app.add_option(
           "--snapshot-frame", snapshotFrame,
           "frame whose picture --snapshot writes, counted from the client's first frame (default: the "
           "last frame of the run)")
        ->check(CLI::PositiveNumber);
    std::vector<std::string> sets;
    app.add_option("--set", sets,
                   "a setting of this run, KEY=VALUE (repeatable; wins over the settings file)");
    CLI::App* replayInfo = app.add_subcommand("replay-info", "print what a replay file holds, and exit");
    std::string replayFile;
    bool replayDump = false;
    std::string replayWrite;
    // FILE is required only within the subcommand; a run without replay-info parses without it.
    replayInfo->add_option("FILE", replayFile, "replay file (gzip or the raw stream)")->required();
    replayInfo->add_flag("--dump", replayDump, "also print the text dump");
    replayInfo->add_option("--write", replayWrite, "write what was read as a replay file (serializer, gzip)");
    // Returns from main by itself on a parse error or on --help, so everything below can rely on
    // checked options.
    CLI11_PARSE(app, argc, argv);
    // The same --server address has two uses. With --mode simulator it is the service the run
    // talks to, so bootRun is false; with --mode pvp it is the server of the boot chain, so
    // bootRun is true. Without --server there is no boot run.
    const bool serverRun = mode == "peakpvp" || mode == "simulator";
    const bool bootRun = !server.empty() && !serverRun;
    for (const std::string& set : sets) {
        // Splits at the first '=', so "a=b=c" sets key "a" to "b=c" and "a=" sets an empty value.
        // "=x" has no key and is refused like a text without '='.
        const auto eq = set.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::fprintf(stderr, "gameclient: --set wants KEY=VALUE, got '%s'\n", set.c_str());
            return 2;
        }
        // Set before any client code runs, so that the later defaults can see which keys the user
        // has chosen.
        engine::Settings::Set(set.substr(0, eq), set.substr(eq + 1));
    }
    // Caught here, before any library is started, because CLI11 checks each option by itself and
    // not this combination.
    if (serverRun && (server.empty() || !tables)) {
        std::fprintf(stderr, "gameclient: --mode %s needs --server and the tables\n", mode.c_str());
        return 2;
    }
    engine::SetConsoleLevel(logLevel);
    // The subcommand converts to true when it was on the command line. It needs no client, so it
    // returns before the libraries start, and its result is the exit code.
    if (*replayInfo) return gameclient::RunReplayInfo(replayFile, replayDump, replayWrite, stdout, stderr);
    // Every library's classes and script surface, whichever mode runs. The demo's element links
    // stand until the world-map libraries put their own.
    gameclient::InstallDemoElementLinks();
    gameclient::StartClientLibraries();
    // --script in a mode of its own run: the file runs once that mode's scene stands.
    const auto runScriptAtSetUp = [&script] {
        if (!script.empty() && !gameclient::RunScriptFile(script))
            throw std::runtime_error("the --script failed");
    };
    // The address is checked by hand because the option is needed in this mode alone and cannot be
    // marked required for the parser.
    if (mode == "mapbattle") {
        if (mapBattle.empty()) {
            std::fprintf(stderr, "gameclient: --mode mapbattle needs --map-battle HOST:PORT\n");
            return 2;
        }
        gameclient::MapBattleRunOptions options{content, mapBattle, mapBattleScenario, mapBattleRate};
        options.setUp = runScriptAtSetUp;
        // The run's own result becomes the exit code.
        return gameclient::RunMapBattle(options);
    }
    if (mode == "action") {
        if (actionServer.empty()) {
            std::fprintf(stderr, "gameclient: --mode action needs --action-server HOST:PORT\n");
            return 2;
        }
        // The line is printed only after the fight has returned its result; an exception, the
        // hook's included, goes to standard error with exit code 1.
        try {
            gameclient::ActionRunOptions options{content, actionServer, {}, 30.0};
            options.setUp = runScriptAtSetUp;
            std::printf("%s\n", gameclient::RunActionFight(options).Line().c_str());
            std::fflush(stdout);
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "gameclient: action: %s\n", e.what());
            return 1;
        }
    }
    if (mode == "herohall") {
        // An empty line has two causes: the hall could not be set up, or the hook returned false
        // because the script failed. The flag tells them apart, so that a script failure is not
        // reported as a hall that could not be set up.
        bool scriptFailed = false;
        const std::string line = gameclient::RunHeroHall(content, [&] {
            // This hook reports by its return value instead of throwing: false ends the hall's run
            // with an empty line.
            scriptFailed = !script.empty() && !gameclient::RunScriptFile(script);
            return !scriptFailed;
        });
        if (line.empty()) {
            if (!scriptFailed) std::fprintf(stderr, "gameclient: the hero hall could not be set up\n");
            return 1;
        }
        std::printf("%s\n", line.c_str());
        return 0;
    }
    if (mode == "cutvx") {
        try {
            gameclient::CutVxRunOptions options;
            options.content = content;
            options.seed = seed;
            options.setUp = runScriptAtSetUp;
            // Nothing is printed until the whole level has been played: first the transitions in
            // their order, then the settlement as the last line.
            const gameclient::CutVxRunResult r = gameclient::RunCutVx(options);
            for (const std::string& line : r.transitions)
                std::printf("%s\n", line.c_str());
            std::printf("%s\n", gameclient::CutVxSettlementLine(r).c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "gameclient: cutvx: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (mode == "testrun") {
        try {
            const std::int32_t fights = gameclient::RunTestRun(
                content, seed,
                [](const gameclient::TestRunFight& f) {
                    // Flushed fight by fight, so the lines already printed are out even if a later
                    // fight throws.
                    std::printf("%s\n", gameclient::TestRunLine(f).c_str());
                    std::fflush(stdout);
                },
                runScriptAtSetUp);
            std::printf("testrun: %d fights\n", fights);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "gameclient: test run: %s\n", e.what());
            return 1;
        }
        return 0;
    }

    // From here on the locals share one lifetime: they are destroyed in reverse order at the end
    // of this block, so the scripts, the report sink and the host go before the player they were
    // started with.
    try {
        // The client's own folders (persistent data, caches) live under the build, never in the
        // folder it was started from; runs side by side each take their own (the saved team and
        // the script cache would otherwise pass from one run to the other).
        const std::string run = runDir.empty() ? std::string(gameclient::RunDir()) : runDir;
        engine::Application::SetPersistentDataPath(run + "/persistent");
        engine::Application::SetTemporaryCachePath(run + "/cache");
        engine::Application::SetDataPath(run + "/data");
        engine::Application::SetStreamingAssetsPath(run + "/streaming");
        engine::ContentRoot::SetPath(content);
        if (!server.empty()) {
            // The servers of this run; the boot's address list fills them in a full client.
            AppConst::peakPVPUrl = server;
            for (const char* key : {"sim.serverUrl", "sim.testServerUrl"})
                if (!engine::Settings::Has(key)) engine::Settings::Set(key, server);
        }
        gameclient::NameProjectLayers();
        // The main job's summary (app/gameclient/run_summary.h): one line a stage and the run's
        // error-level lines counted, printed before the battle's line. With --quiet only those two
        // reach standard output.
        const bool playback = !replay.empty() || !replayCheck.empty();
        const bool summarized = !playback && !serverRun;
        gameclient::RunSummary& summary = gameclient::RunSummary::Current();
        // Under --quiet the summary and the battle's line go to the stream returned here, while
        // plain printf output stays silenced. A line that must show in a quiet run has to be
        // written to out, not to stdout.
        std::FILE* out = quiet ? gameclient::SilenceStandardOutput() : stdout;
        if (quiet) engine::LogSwitch::SetConsoleEnabled(false);
        if (summarized) {
            // The stages have to be listed before they are skipped, noted or finished; the calls
            // below use these same names.
            summary.Begin({"tables", "boot", "windows", "guide", "map", "battle", "camera", "wall build",
                           "fog", "map entry", "city", "snapshot"});
            // Stages that the options rule out are marked with the reason up front, so the summary
            // can tell them from stages that were due but not reached.
            if (!bootRun) summary.Skip("boot", "no --server");
            if (!tables)
                for (const char* stage :
                     {"tables", "guide", "map", "battle", "camera", "wall build", "fog", "map entry", "city"})
                    summary.Skip(stage, "--no-tables");
            // The guide's demo and the city's own demo run in stage mode alone, see the matching
            // checks below.
            if (mode != "stage") {
                summary.Skip("guide", "stage mode only");
                summary.Skip("city", "stage mode only");
            }
            if (!worldmap)
                for (const char* stage : {"map", "camera", "wall build", "fog", "map entry", "city"})
                    summary.Skip(stage, "--no-worldmap");
            if (snapshot.empty()) summary.Skip("snapshot", "no --snapshot");
        }
        // Both standard streams are flushed before the summary is written, because out may be a
        // different stream from stdout and buffered lines could otherwise land after it. Does
        // nothing for replays and server-driven runs, which have no summary.
        const auto printSummary = [&] {
            if (!summarized) return;
            summary.End();
            std::fflush(stdout);
            std::fflush(stderr);
            std::fputs(summary.Text().c_str(), out);
            std::fflush(out);
        };
        // A step that failed ends the run with the summary naming it.
        const auto failed = [&](std::string_view stage) {
            summary.Finish(stage, false);
            printSummary();
            return 1;
        };
        // One cache of downloaded images serves every remote image for the whole run.
        GameUtilityContentLinks::SetSpMerizer(std::make_shared<SpriteMerizer>());
        // Scripted runs read assets on this thread, so every run loads in the same order.
        GameEntry::SetResource(std::make_shared<engine::ResourceComponent>(
            gameclient::DemoAssetsDir(),
            realtime ? engine::AssetFolder::ReadOn::Workers : engine::AssetFolder::ReadOn::Caller));
        InstallAssetLinks();
        gameclient::InstallScriptHttp();
        HostDeviceScripts::Install();
        engine::Player::Settings settings;
        // Only the fixed mode gives each frame the same length: at the default 0.02 s, 50 frames
        // are one second of game time.
        settings.mode = realtime ? engine::Player::Mode::RealTime : engine::Player::Mode::FixedDelta;
        settings.fixedDeltaTime = fixedDt;
        engine::Player player(settings);
        // Null without --snapshot, and each user below allows for that. The service is obtained
        // from the player, so the pointer is good only while the player lives.
        auto* frameSnapshot = snapshot.empty() ? nullptr : &player.GetService<gameclient::FrameSnapshot>();
        if (frameSnapshot) {
            // Armed before the first frame is run, since a frame number given by --snapshot-frame
            // counts from that one.
            frameSnapshot->Arm(snapshot, snapshotFrame);
            frameSnapshot->SetScene(snapshotScene);
        }
        // The snapshot's line, once it is written; false when it could not be.
        const auto finishSnapshot = [frameSnapshot](std::vector<std::string>& lines) {
            if (!frameSnapshot) return true;
            const bool written = frameSnapshot->Finish();
            if (written) lines.push_back(frameSnapshot->Line());
            return written;
        };
        // Has to come before the scripts start below; the chain itself runs only after them.
        if (bootRun) gameclient::StartBootLibraries();
        // The audio centre of the run (the boot root makes it in a full client); each decision of
        // its channels is a line of the log.
        AudioCenter* audioCentre = engine::GameObject::Create("AudioCenter")->AddComponent<AudioCenter>();
        audioCentre->Decisions().log = [](const std::string& line) { engine::Debug::Log(line); };
        if (!server.empty()) AudioClipResourceManager::Instance()->InitUrl(server + "/audio/");
        gameclient::InstallCameraDemoBindings();
        gameclient::MapEntryCamera::InstallBindings();
        gameclient::InstallWallBuildDemoBindings();
        const auto hostBridge = gameclient::StartHostBridge();
        gameclient::ReportSinkRun reportSink(reports);
        gameclient::ScriptStartup scripts;
        // The windows, the guide and the battle all run on the scripts, so a failed start ends the
        // run at once, under the stage "tables".
        if (!scripts.Start(player, tables)) return failed("tables");
        if (tables) summary.Finish("tables", true);
        if (bootRun) {
            // The scripts' frame check goes in as a callback; the same check is handed to the
            // guide, the battle and the later demos, so a script error in any of their frames can
            // stop the step.
            if (!gameclient::RunBootChain(
                    player, {server, content}, [&scripts] { return scripts.CheckFrame(); }, stdout, stderr))
                return failed("boot");
            summary.Finish("boot", true);
        }
        // The assets and the cut demo have no stage of their own; a failure in them is reported as
        // "tables".
        if (!gameclient::LoadDemoAssets()) return failed("tables");
        if (tables && !gameclient::RunCutVxDemo(stdout)) return failed("tables");
        if (!gameclient::RunDemoUI(player, backKeyFrame)) return failed("windows");
        summary.Finish("windows", true);
        if (tables) {
            // Installed for each mode that has tables, although the demo of it below plays in
            // stage mode alone.
            gameclient::InstallGuide();
            // The guide demo's frames stay out of the other modes, whose battles count frames from
            // the start (their digests would move).
            if (mode == "stage") {
                if (!gameclient::RunGuideDemo(player, [&scripts] { return scripts.CheckFrame(); }))
                    return failed("guide");
                summary.Finish("guide", true);
            }
        }
        if (tables) {
            gameclient::PrintDemoUnits();
            gameclient::PrintDemoFormation();
        }
        const int objects = gameclient::LoadDemoScene(scene);
        engine::Debug::Log(fmt::format("scene '{}' loaded: {} objects", scene, objects));
        gameclient::ShowTemplateOnCastle();
        gameclient::StartSceneDemo();
        if (tables && !playback && !serverRun) {
            // Seeded before the mode starts, so that draws made during its start already follow
            // from --seed. Replays and server-driven runs are left out: the first starts no demo
            // battle, the second seeds itself in its own branch.
            gameclient::SeedBattle(seed);
            gameclient::StartModeDemo(mode, 1);
        }
        gameclient::StartPoolDemo();
        // A mode whose scene stands only some frames into its battle takes the script then.
        bool scriptPending =
            !script.empty() && tables && !playback && !serverRun && !gameclient::ModeDemoSetUp(mode);
        if (!script.empty() && !scriptPending && !scripts.RunScript(script)) return 1;
        if (playback) {
            std::vector<std::string> lines;
            const auto check = [&scripts] { return scripts.CheckFrame(); };
            int code = 0;
            // If both replay options are given, --replay wins and the check is not made.
            if (!replay.empty()) {
                std::string line;
                // The line comes back through the reference and may be empty, as when the file is
                // refused; then there is nothing to print.
                code = gameclient::RunReplay(player, replay, check, line, stderr);
                if (!line.empty()) lines.push_back(line);
            } else {
                code = gameclient::RunReplayCheck(player, replayCheck, check, lines, stderr);
            }
            std::vector<std::string> snapshotLines;
            // A snapshot that could not be written turns a good run into exit code 1 but does not
            // replace a failure code the replay has already given.
            if (!finishSnapshot(snapshotLines) && code == 0) code = 1;
            // Put in front, so that the replay's own lines stay the last ones.
            lines.insert(lines.begin(), snapshotLines.begin(), snapshotLines.end());
            // The same order on all three normal ways out: scripts, player, scene demo, and the
            // shared resource component last, after those that may still use it.
            scripts.Stop();
            player.Quit();
            gameclient::StopSceneDemo();
            GameEntry::SetResource(nullptr);
            // The replay's lines are the last of standard output.
            std::fflush(stderr);
            for (const std::string& line : lines)
                std::printf("%s\n", line.c_str());
            std::fflush(stdout);
            return code;
        }
        if (serverRun) {
            // The mode demo was not started for this run, so the seeding and the start scene are
            // done here.
            gameclient::SeedBattle(seed);
            gameclient::MarkStartScene();
            const auto check = [&scripts] { return scripts.CheckFrame(); };
            int code = 0;
            // The two server modes take different limits: the simulator a number of tasks and the
            // seed, the peak PVP run a number of matches.
            if (mode == "simulator") {
                gameclient::SimulatorRunOptions options;
                options.tasks = tasks;
                options.seed = seed;
                code = gameclient::RunSimulator(player, options, check, stdout, stderr);
            } else {
                gameclient::PeakPvpRunOptions options;
                options.matches = matches;
                code = gameclient::RunPeakPvp(player, options, check, stdout, stderr);
            }
            std::vector<std::string> snapshotLines;
            // As in a replay, the run's own failure code is kept and only a 0 becomes 1.
            if (!finishSnapshot(snapshotLines) && code == 0) code = 1;
            for (const std::string& line : snapshotLines)
                std::printf("%s\n", line.c_str());
            scripts.Stop();
            player.Quit();
            gameclient::StopSceneDemo();
            GameEntry::SetResource(nullptr);
            return code;
        }
        if (tables && worldmap) {
            // Runs before the battle. The steps below that work on the world map depend on the
            // same --worldmap switch.
            if (!gameclient::RunWorldMapDemo(player)) return failed("map");
            summary.Finish("map", true);
        }
        // Stays empty without tables; the end of main uses that to decide whether there is a
        // battle's line to print.
        std::optional<gameclient::BattleOutcome> battle;
        std::optional<gameclient::RecordRun> recording;
        std::vector<std::string> recordLines;
        engine::Debug::Log(fmt::format("audio: {} plays, {} drops", audioCentre->Decisions().plays,
                                       audioCentre->Decisions().drops));
        if (tables) {
            gameclient::BattleRunOptions options;
            options.seed = seed;
            options.mode = mode;
            // Passed on as 0 when --frames was not given, which leaves the limit to the battle's
            // run.
            options.frames = frames;
            options.fixedDt = fixedDt;
            options.printMadeUnits = true;
            bool frameFailed = false;
            // Recording has to begin before the first battle frame, as the file holds the battle
            // from its start; without --record the optional stays empty.
            if (record) recording.emplace().Begin();
            // Called by the battle's run between frames; false from it stops the battle. The flag
            // outside remembers that the scripts were the reason, which the outcome alone would
            // not show.
            battle = gameclient::RunStageBattle(player, options, [&] {
                // Asks again until the mode's scene stands. The pending mark is cleared before the
                // script runs, so the file runs at most once.
                if (scriptPending && gameclient::ModeDemoSetUp(mode)) {
                    scriptPending = false;
                    // The assignment sets the flag and its negation returns false: the failure is
                    // noted and the battle stopped in one step.
                    if (!scripts.RunScript(script)) return !(frameFailed = true);
                }
                frameFailed = !scripts.CheckFrame();
                return !frameFailed;
            });
            if (frameFailed) return failed("battle");
            summary.Note("battle", gameclient::BattleSummary(*battle));
            // A battle without a result marks its stage as failed, but the run goes on to its
            // other steps; the exit code 1 follows at the very end, after the output.
            summary.Finish("battle", !battle->unfinished, battle->unfinished ? "no result" : "");
            // Ended right after the battle, before the loading screen and the later demos run
            // frames of their own. The lines are kept back to be printed last.
            if (recording) recordLines = recording->End();
            // A frame limit that ended the mode before its scene stood ends the run: the steps after
            // the battle would meet a scene half made.
            const bool setUp = gameclient::ModeDemoSetUp(mode);
            if (!setUp)
                std::printf("%s: ended after %lld frames, before its set-up was done%s\n", mode.c_str(),
                            static_cast<long long>(battle->frames),
                            script.empty() ? "" : "; the script did not run");
            // A troop flow the limit cut short leaves with its scene (its "Wall Camera" is not the city's).
            if (mode == "troopflow") gameclient::StopTroopFlowDemo();
            // Has no stage of its own, so a failure here is reported under "battle", even after
            // that stage was finished as good.
            if (setUp && !gameclient::RunDemoLoadingScreen(player)) return failed("battle");
            const auto check = [&scripts] { return scripts.CheckFrame(); };
            if (setUp && worldmap) {
                if (!gameclient::RunWorldMapCameraDemo(player, check)) return failed("camera");
                summary.Finish("camera", true);
                if (!gameclient::RunWallBuildDemo(player, check)) return failed("wall build");
                summary.Finish("wall build", true);
                // After the battle, so the fog's frames leave the battle's digest as it was.
                summary.Finish("fog", gameclient::RunFogDemo(player, frameSnapshot));
                if (!gameclient::RunWorldMapEntryDemo(player, check)) return failed("map entry");
                summary.Finish("map entry", true);
                // The inner city's step belongs to the main job: the other modes' runs stay as they were.
                if (mode == "stage" && !gameclient::RunCityDemo(player, check, frameSnapshot))
                    return failed("city");
                // Runs in the other modes too, not just in stage mode, and reports a failure under
                // "city" there as well. The stage is finished as good only in stage mode, since it
                // was marked as skipped for the others.
                if (!gameclient::RunCityFxDemo(player, check)) return failed("city");
                if (mode == "stage") summary.Finish("city", true);
            }
            // Flushed while the player and the host still stand, before the shutdown below.
            reportSink.Flush();
            engine::Debug::Log(fmt::format("ran {} frames", battle->frames));
        } else {
            // Without tables there is no battle to end the run, so a fixed number of frames is
            // played: that of --frames, or 300.
            const int plain = frames > 0 ? static_cast<int>(frames) : 300;
            if (!scripts.RunFrames(player, plain)) return 1;
            engine::Debug::Log(fmt::format("ran {} frames", plain));
        }
        std::vector<std::string> snapshotLines;
        // Taken after all demos have run their frames, so that the default picture, the last frame
        // of the run, is really the last one.
        const bool snapshotWritten = finishSnapshot(snapshotLines);
        if (!snapshot.empty()) {
            if (!snapshotLines.empty())
                summary.Note("snapshot", snapshotLines.front().substr(10));  // "snapshot: "
            summary.Finish("snapshot", snapshotWritten);
        }
        scripts.Stop();
        player.Quit();
        gameclient::StopSceneDemo();
        GameEntry::SetResource(nullptr);
        // Standard error is emptied first, so that log lines do not mix with the results that
        // follow.
        std::fflush(stderr);
        for (const std::string& line : snapshotLines)
            std::printf("%s\n", line.c_str());
        // A missing picture fails the whole run, and it does so before the battle's lines: only
        // the summary is still printed.
        if (!snapshotWritten) {
            printSummary();
            return 1;
        }
        if (battle) {
            // The summary, then the battle's line, the last of standard output (but for a recording's).
            for (const std::string& layer : battle->layers)
                std::printf("%s\n", layer.c_str());
            printSummary();
            // Goes to out like the summary, so it shows under --quiet; the layers and the
            // recording's lines go to stdout and do not.
            std::fprintf(out, "%s\n", gameclient::BattleLine(*battle).c_str());
            std::fflush(out);
            for (const std::string& line : recordLines)
                std::printf("%s\n", line.c_str());
            std::fflush(stdout);
            // Checked last, so that a battle without a result still has its summary and its line
            // printed before the run exits with 1.
            if (battle->unfinished) return 1;
        } else {
            printSummary();
        }
    } catch (const std::exception& e) {
        // Reached by exceptions from anywhere in the shared run. The locals, the player among
        // them, are already destroyed here, and no summary is printed on this way out.
        std::fprintf(stderr, "gameclient: %s\n", e.what());
        return 1;
    }
    return 0;
}

/*
 * Plays one action-mode boss fight and returns its report, or throws when it cannot. The options
 * are copied into a feed run, with the server address parsed when no feed file is named; then the
 * engine player, tables, UI and scripts are made ready before RunActFeed takes over. The player is
 * a local object that lives until the function returns, while the tables are loaded once for the
 * process.
 */
#include "app/gameclient/action_run.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "app/gameclient/build_paths.h"
#include "app/gameclient/table_summary.h"
#include "config/data_manager.h"
#include "modes/action/act_feed_run.h"
#include "modes/action/action_startup.h"
#include "platform/core/player.h"
#include "platform/io/player_prefs.h"
#include "platform/io/text_asset.h"
#include "platform/resource/resource_component.h"
#include "script/bindings/script_bindings.h"
#include "script/zlua_mgr.h"
#include "ui/framework/windows/ui_framework_links.h"
#include "util/game_entry.h"
#include "worldmap/core/map_lua_net_bridge.h"

namespace gameclient {

ActFeedReport RunActionFight(const ActionRunOptions& o) {
    ActFeedRunOptions run;
    run.content = o.content;
    run.feedFile = o.feedFile;
    run.limitSeconds = o.limitSeconds;
    run.seed = o.seed;
    run.setUp = o.setUp;
    if (o.feedFile.empty()) {
        // The last colon is used, so a host that holds colons itself stays whole.
        const auto colon = o.address.rfind(':');
        std::size_t used = 0;
        int port = 0;
        try {
            if (colon == std::string::npos || colon == 0) throw std::invalid_argument("no port");
            port = std::stoi(o.address.substr(colon + 1), &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // `used` is how many characters stoi read, and 0 marks a failure. "9000x" reads 4 of 5
        // characters and is refused, where stoi alone would accept it as 9000.
        if (used == 0 || used != o.address.size() - colon - 1 || port < 1 || port > 65535)
            throw std::invalid_argument("--action-server wants HOST:PORT, got '" + o.address + "'");
        run.host = o.address.substr(0, colon);
        run.port = port;
    }
    // A fixed step of 1/30 second makes the fight's game time independent of how fast the machine
    // runs.
    engine::Player::Settings settings;
    settings.mode = engine::Player::Mode::FixedDelta;
    settings.fixedDeltaTime = 1.0 / 30.0;
    engine::Player player(settings);
    engine::PlayerPrefs::SetMemoryOnly(true);
    ScriptBindings::Install();
    ScriptBindings::SetTableSource([](TableID id) { return DataManager::Instance().Table(id); });
    // Runs on the first call only; later fights reuse the result. A false result sticks as well,
    // so every later call throws below.
    static const bool tables = [&o] {
        // The compiled demo tables live in the build's demo copy, as for the client.
        engine::ContentRoot::SetPath(o.content);
        GameEntry::SetResource(std::make_shared<engine::ResourceComponent>(
            gameclient::DemoAssetsDir(), engine::AssetFolder::ReadOn::Caller));
        // The table summary is discarded here to keep it out of the run's output; it goes to
        // stderr if /dev/null cannot be opened.
        std::FILE* quiet = std::fopen("/dev/null", "w");
        const bool loaded = LoadTables(quiet ? quiet : stderr, nullptr);
        if (quiet) std::fclose(quiet);
        return loaded;
    }();
    if (!tables) throw std::runtime_error("the demo tables did not load");
    // The battle UI's templates are widgets.
    UIFramework::Startup();
    ModesAction::Startup();
    GameEntry::EnsureUpdateRunner();
    // Reset before the run as well as after it, because a run that threw never reached the second
    // reset.
    MapLuaNetBridge::ResetInstance();
    ZluaMgr::Instance().Init();
    const ActFeedReport report = RunActFeed(run);
    MapLuaNetBridge::ResetInstance();
    if (!report.ended) throw std::runtime_error("the action feed did not end within the limit");
    return report;
}

}  // namespace gameclient

// One stage battle from nothing, as the simulator and the determinism checks run it: the demo
// tables once per process, then per battle a fresh player, battle libraries, preference store,
// scripts, pool and formation, all taken down again afterwards so that the next battle starts
// from the same state. No connection, host bridge, HTTP service or window is made.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/gameclient/battle_run.h"
#include "app/gameclient/build_paths.h"
#include "app/gameclient/formation_demo.h"
#include "app/gameclient/mode_demo.h"
#include "app/gameclient/project_layers.h"
#include "app/gameclient/stage_demo.h"
#include "app/gameclient/table_summary.h"
#include "assets/asset_links.h"
#include "assets/pool_manager.h"
#include "battle/buffs/battle_buffs_startup.h"
#include "battle/flow/battle_flow_startup.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/presentation/battle_presentation_startup.h"
#include "battle/skills/battle_skills_startup.h"
#include "battle/targeting/battle_targeting_startup.h"
#include "battle/targeting/fight_statistics.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "config/data_manager.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/mono/timer_service.h"
#include "modes/tower/tower_links.h"
#include "modes/troopflow/troopflow_startup.h"
#include "platform/base/application.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/io/player_prefs.h"
#include "platform/io/text_asset.h"
#include "platform/resource/resource_component.h"
#include "platform/scene/event_component.h"
#include "platform/scene/scene_component.h"
#include "replay/replay_startup.h"
#include "script/bindings/script_bindings.h"
#include "script/script_links.h"
#include "script/zlua_mgr.h"
#include "simulation/simulation_startup.h"
#include "util/game_entry.h"

namespace gameclient {

namespace {

// The process-wide part: the content, the asset facade and the tables, made once.
void PrepareProcess(const std::string& content) {
    static std::string prepared;
    if (!prepared.empty()) {
        if (prepared != content) throw std::runtime_error("one content folder per process: " + prepared);
        return;
    }
    engine::ContentRoot::SetPath(content);
    NameProjectLayers();
    // The compiled demo tables and art live in the build's demo copy, as for the client.
    GameEntry::SetResource(std::make_shared<engine::ResourceComponent>(gameclient::DemoAssetsDir(),
                                                                       engine::AssetFolder::ReadOn::Caller));
    InstallAssetLinks();
    ScriptBindings::Install();
    ScriptBindings::SetTableSource([](TableID id) { return DataManager::Instance().Table(id); });
    // Standard output carries the results only: the scripts print to standard error.
    ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
        env.DoString(R"(function print(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
  io.stderr:write(table.concat(parts, "\t"), "\n")
end)",
                     "battle run print");
    });
    std::FILE* quiet = std::fopen("/dev/null", "w");
    const bool loaded = LoadTables(quiet ? quiet : stderr, nullptr);
    if (quiet) std::fclose(quiet);
    if (!loaded) throw std::runtime_error("the demo tables did not load");
    prepared = content;
}

// Every process-wide battle record a battle leaves behind, forgotten.
void ForgetBattle() {
    FightTaskLog::Instance().ClearCache();
    FightStatistics::Instance().ClearAll();
    FastCasterCacheExtend::Reset();
    GameCtrl::instance = nullptr;
    FightTeam::instance = nullptr;
    FightTeam::IsSetLuaPlayerData = true;
    PoolManager::Instance = nullptr;
}

}  // namespace

BattleOutcome RunFreshStageBattle(const std::string& content, const BattleRunOptions& options) {
    const std::vector<std::string>& modes = DemoModes();
    if (std::find(modes.begin(), modes.end(), options.mode) == modes.end())
        throw std::runtime_error("no demo mode '" + options.mode + "'");
    PrepareProcess(content);
    // A fresh preference store, kept in memory: the saved team starts as the first-start team every
    // time, and no database file is made and deleted for each battle. The folder still takes what
    // else the battle writes (script and replay files), apart from every other battle.
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() /
        ("rw-battle-" + std::to_string(::getpid()) + "-" + std::to_string(options.seed) + "-" +
         std::to_string(options.stage) + "-" + options.mode);
    std::filesystem::remove_all(store);
    std::filesystem::create_directories(store);
    // The store goes back to what it was however the battle ends.
    struct PrefsInMemory {
        bool before = engine::PlayerPrefs::IsMemoryOnly();
        PrefsInMemory() { engine::PlayerPrefs::SetMemoryOnly(true); }
        ~PrefsInMemory() { engine::PlayerPrefs::SetMemoryOnly(before); }
        PrefsInMemory(const PrefsInMemory&) = delete;
        PrefsInMemory& operator=(const PrefsInMemory&) = delete;
    } prefsInMemory;
    engine::Application::SetPersistentDataPath(store.string());
    ForgetBattle();

    std::string scriptError;
    BattleOutcome outcome;
    {
        engine::Player::Settings settings;
        settings.mode = engine::Player::Mode::FixedDelta;
        settings.fixedDeltaTime = options.fixedDt;
        engine::Player player(settings);
        StartBattleLibraries();
        // The battle controller loads its scenes through the scene component.
        auto events = std::make_shared<engine::EventComponent>();
        GameEntry::SetEvent(events);
        GameEntry::SetScene(std::make_shared<engine::SceneComponent>(GameEntry::SharedResource(), events));
        TimerManager::GetInstance();
        TimerService::Inst();
        ZluaMgr& mgr = ZluaMgr::Instance();
        InstallScriptLinks(mgr, [&scriptError](const std::exception& e) {
            if (scriptError.empty()) scriptError = e.what();
        });
        mgr.StartLoad();
        for (int i = 0; i < 10000 && mgr.State() == ZluaMgr::LoadState::Loading; ++i)
            player.RunFrames(1);
        if (!mgr.IsReady()) {
            UninstallScriptLinks();
            throw std::runtime_error("the scripts did not start: " + mgr.FailReason());
        }
        // The model pool, with the model keys' asset paths, before the formation takes its models.
        engine::GameObject* poolObject = engine::GameObject::Create("PoolManager");
        poolObject->AddComponent<PoolManager>()->PreLoadEntityConfig(nullptr);
        // The team skills live on the pool's child "TeamSkill".
        engine::GameObject::Create("TeamSkill")->GetTransform()->SetParent(poolObject->GetTransform(), false);
        MakeDemoFormation();
        if (options.instead) {
            options.instead(player);
        } else {
            SeedBattle(options.seed);
            StartModeDemo(options.mode, options.stage, nullptr);
            if (options.beforeFight) options.beforeFight();
            outcome = RunStageBattle(player, options, [&scriptError] { return scriptError.empty(); });
            if (options.afterFight) options.afterFight();
        }
        UninstallScriptLinks();
        if (lua::LuaEnv* env = mgr.LuaEnv()) env->Dispose();
        player.Quit();
        GameEntry::SetScene(nullptr);
        GameEntry::SetEvent(nullptr);
        SimulationStartup::Reset();
        ModesTower::Reset();
        ModesTroopFlow::Reset();
        ReplayStartup::Reset();
        BattlePresentation::Reset();
        BattleBuffs::Reset();
        BattleSkills::Reset();
        BattleFlow::Reset();
        BattleTargeting::Reset();
        BattleUnits::Reset();
    }
    ForgetBattle();
    std::error_code ec;
    std::filesystem::remove_all(store, ec);
    if (!scriptError.empty()) throw std::runtime_error("script error: " + scriptError);
    return outcome;
}

}  // namespace gameclient

/*
 * Runs the libraries' start-up calls as one fixed list inside the initializer of a static flag.
 * The list is the place where their order is decided, so a new library is added at the point where
 * what it builds on has already started. Script environments should be made after the call, since
 * the surfaces are registered for environments still to come.
 */
#include "app/startup/client_libraries.h"

#include "app/gameclient/battle_run.h"
#include "audio/audio_startup.h"
#include "boot/procedures/boot_startup.h"
#include "boot/screens/boot_root.h"
#include "city/city.h"
#include "guide/guide_startup.h"
#include "minigames/minigames_startup.h"
#include "modes/action/action_startup.h"
#include "net/host/host_device_scripts.h"
#include "net/http/lua_web_mgr.h"
#include "net/host/sdk_manager.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "ui/controls/screens/ui_controls_startup.h"
#include "ui/controls/text/text_controls_startup.h"
#include "ui/framework/windows/ui_framework_links.h"
#include "worldmap/battle/worldmap_battle.h"
#include "worldmap/core/map/map.h"
#include "worldmap/core/things/worldmap_things.h"
#include "worldmap/core/worldmap_core.h"
#include "worldmap/elements/base/world_map_render_links.h"
#include "worldmap/elements/fog/fog_links.h"
#include "worldmap/elements/world_map_elements_links.h"

namespace gameclient {

void StartClientLibraries() {
    // The language runs this initializer once and makes a concurrent first caller wait for it. If
    // a start-up throws, the flag stays unset and the next call repeats the list from its top.
    static const bool started = [] {
        // The libraries below the script bindings: foundation, utilities, tables, assets, sockets.
        ScriptBindings::Install();
        LuaWebMgr::InstallScripts();
        SDKManager::InstallScripts();
        HostDeviceScripts::Install();
        StartBattleLibraries();
        UIFramework::Startup();
        UIControls::Startup();
        TextControls::Startup();
        Audio::Startup();
        WorldmapCore::Startup();
        WorldmapElementBase::Startup();
        WorldmapMap::Startup();
        WorldmapElements::Startup();
        WorldmapThings::Startup();
        WorldmapBattle::Startup();
        City::Startup();
        ModesAction::Startup();
        // The boot's classes and surface; its seams and procedures come with a boot run.
        Vornis::BootRoot::RegisterTemplateTypes();
        // Binding needs an environment and none is at hand here, so a callback is left that binds
        // the class into the environment it is given.
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { env.Binder().Bind<Vornis::BootStartup>(); });
        Game::Guide::GuideStartup::Startup();
        Minigames::Startup();
        WorldmapFog::Startup();
        return true;
    }();
    (void)started;
}

}  // namespace gameclient

#include "boot/procedures/boot_startup.h"

#include <memory>

#include "assets/ui_atlas_mgr.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_boot_links.h"
#include "boot/procedures/boot_services.h"
#include "boot/procedures/login_manager.h"
#include "boot/procedures/login_procedures.h"
#include "boot/procedures/network_window.h"
#include "boot/procedures/procedure_launch.h"
#include "boot/procedures/procedure_privacy_policy.h"
#include "boot/procedures/procedure_splash.h"
#include "boot/screens/res_loading.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"

namespace Vornis {

namespace {

// The battle's loading-screen seam answered by the boot's loading screen while it is there; the
// transitions stay the base's (no animations on this host).
class BootBattleLinks : public IBootLinks {
public:
    void fSetLoadPro(float progress, const std::string& tip, bool isAdd) override {
        IBootLinks::fSetLoadPro(progress, tip, isAdd);
        if (ResLoading* screen = ResLoading::instance()) screen->fSetLoadPro(progress, tip, isAdd);
    }
    void Close() override {
        IBootLinks::Close();
        if (ResLoading* screen = ResLoading::instance()) screen->Close();
    }
};

}  // namespace

void BootStartup::RegisterProcedures(engine::ProcedureComponent& machine) {
    machine.RegisterProcedure(std::make_unique<ProcedureLaunch>());
    machine.RegisterProcedure(std::make_unique<ProcedureLaunchRecord>());
    machine.RegisterProcedure(std::make_unique<ProcedureSplash>());
    machine.RegisterProcedure(std::make_unique<ProcedureGetServerHost>());
    machine.RegisterProcedure(std::make_unique<ProcedurePrivacyPolicy>());
    machine.RegisterProcedure(std::make_unique<ProcedureEnvInit>());
    machine.RegisterProcedure(std::make_unique<ProcedurePreloadPart1_Login>());
    machine.RegisterProcedure(std::make_unique<ProcedurePreloadBeforeLogin>());
    machine.RegisterProcedure(std::make_unique<ProcedureLogin>());
    machine.RegisterProcedure(std::make_unique<ProcedurePreload>());
}

void BootStartup::Startup() {
    BootServices::SetLoadingBar(ResLoading::Seam());
    BootServices::SetNetworkWindow(NetworkWindow::Seam());
    LoginManager::InstallPrivacyAcceptor();
    BattleLinks::SetBoot(std::make_shared<BootBattleLinks>());
    GameEntry::SetAtlasLoader([](const std::string& atlasPath, GameEntry::AtlasCallback callback) {
        UIAtlasMgr::GetAtlas(atlasPath, callback);
    });
    static const bool bound =
        (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { BindScript(env.Binder()); }), true);
    (void)bound;
}

void BootStartup::Reset() {
    BootServices::SetLoadingBar(nullptr);
    BootServices::SetNetworkWindow(nullptr);
    BattleLinks::SetBoot(nullptr);
    GameEntry::SetAtlasLoader(nullptr);
}

void BootStartup::BindScript(ScriptBinder& b) {
    b.Class<LoginManager>()
        .StaticProperty("Instance", [] { return &LoginManager::Instance(); })
        .Method("StartLoad", &LoginManager::StartLoad)
        .Method("GetDeviceId", &LoginManager::GetDeviceId)
        .Property("IsReady", [](LoginManager& m) { return m.IsReady(); })
        .Field("IsFinish", &LoginManager::IsFinish)
        .Field("IsPrivacyPolicyAccept", &LoginManager::IsPrivacyPolicyAccept)
        .Field("IsPrivacyPolicyAuthorizeAccept", &LoginManager::IsPrivacyPolicyAuthorizeAccept)
        .Field("IsLogoutStatusFinished", &LoginManager::IsLogoutStatusFinished)
        .Field("AuthCloudDataStatus", &LoginManager::AuthCloudDataStatus);
}

}  // namespace Vornis

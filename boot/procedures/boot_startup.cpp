/*
 * Wires the boot together: it fills the procedure machine, installs the real loading bar, network
 * dialog, battle links and atlas loader, and lists what the scripts can reach. Startup makes the
 * connections, and Reset undoes those four but leaves the privacy acceptor, the template types and
 * the script hook in place. The battle links look up the current screen on each call, so screens
 * may come and go while the links stay installed.
 */
#include "boot/procedures/boot_startup.h"

#include <memory>

#include "assets/ui_atlas_mgr.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_boot_links.h"
#include "boot/procedures/announcement_procedures.h"
#include "boot/procedures/boot_services.h"
#include "boot/procedures/game_environment.h"
#include "boot/procedures/game_run_procedure_editor_launch.h"
#include "boot/procedures/login_manager.h"
#include "boot/procedures/login_procedures.h"
#include "boot/procedures/network_window.h"
#include "boot/procedures/procedure_launch.h"
#include "boot/procedures/procedure_privacy_policy.h"
#include "boot/procedures/procedure_splash.h"
#include "boot/screens/announcement_window.h"
#include "boot/screens/boot_root.h"
#include "boot/screens/loading_ani.h"
#include "boot/screens/main_bg_image.h"
#include "boot/screens/privacy_windows.h"
#include "boot/screens/res_loading.h"
#include "boot/update/external_res_download_manager.h"
#include "boot/update/main_procedures.h"
#include "boot/update/procedure_download_notify.h"
#include "boot/update/procedure_preload_config.h"
#include "boot/update/procedure_update_app.h"
#include "boot/update/procedure_update_resource.h"
#include "boot/update/procedure_update_zip.h"
#include "boot/update/resource_download_manager.h"
#include "boot/update/version_procedures.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"

namespace Vornis {

namespace {

// The battle's loading-screen seam answered by the boot's loading screen and transitions while
// they are there (the base's record and immediate callbacks without them).
class BootBattleLinks : public IBootLinks {
public:
    // Methods that take a callback use either the base or the screen, not both: the base answers
    // the callback itself, so calling it as well would run the callback twice. That is why Record
    // is called by hand once a screen is found.
    void ShowCloudCloseAni(std::function<void()> callBack, engine::Transform* parent) override {
        LoadingAni* cloud = LoadingAni::instance();
        if (!cloud) return IBootLinks::ShowCloudCloseAni(std::move(callBack), parent);
        Record(parent ? "LoadingAni.ShowCloudCloseAni parent" : "LoadingAni.ShowCloudCloseAni");
        // The parentless overload is chosen instead of passing a null parent on, which leaves the
        // placement to LoadingAni.
        if (parent)
            cloud->ShowCloudCloseAni(std::move(callBack), parent);
        else
            cloud->ShowCloudCloseAni(std::move(callBack));
    }
    // With no callback at stake, the base runs first in every case and the screen, if there is
    // one, follows. The other methods without a callback work the same way, apart from
    // screenSacle.
    void ShowCloudOpenAni() override {
        IBootLinks::ShowCloudOpenAni();
        if (LoadingAni* cloud = LoadingAni::instance()) cloud->ShowCloudOpenAni();
    }
    void stopShowTimeTcik() override {
        IBootLinks::stopShowTimeTcik();
        if (LoadingAni* cloud = LoadingAni::instance()) cloud->stopShowTimeTcik();
    }
    void ShowFireOpenAni(std::function<void()> callBack) override {
        LoadingFireAni* fire = LoadingFireAni::instance();
        // Returning here matters, since callBack has been moved from and must not be used again
        // below.
        if (!fire) return IBootLinks::ShowFireOpenAni(std::move(callBack));
        Record("LoadingFireAni.ShowFireOpenAni");
        fire->ShowFireOpenAni(std::move(callBack));
    }
    void ShowNewLoadingOpenAni(std::function<void()> callBack, bool isAutoClose,
                               std::optional<float> delayTime) override {
        LoadingNewAni* overlay = LoadingNewAni::instance();
        if (!overlay) return IBootLinks::ShowNewLoadingOpenAni(std::move(callBack), isAutoClose, delayTime);
        // The record holds the auto-close choice but not the delay: a call with true and 0.5
        // seconds is recorded as "LoadingNewAni.ShowNewLoadingOpenAni true".
        Record(std::string("LoadingNewAni.ShowNewLoadingOpenAni ") + (isAutoClose ? "true" : "false"));
        // The overlay's longer overload takes the delay before the auto-close flag, the reverse of
        // this method's order. Bool and float convert to each other silently, so swapped arguments
        // would still compile. Without a delay the shorter overload is used, which leaves the
        // timing to the overlay.
        if (delayTime)
            overlay->ShowNewLoadingOpenAni(std::move(callBack), *delayTime, isAutoClose);
        else
            overlay->ShowNewLoadingOpenAni(std::move(callBack), isAutoClose);
    }
    void CloseAni() override {
        IBootLinks::CloseAni();
        if (LoadingNewAni* overlay = LoadingNewAni::instance()) overlay->CloseAni();
    }
    void fSetLoadPro(float progress, const std::string& tip, bool isAdd) override {
        IBootLinks::fSetLoadPro(progress, tip, isAdd);
        // The same progress and isAdd go to the base and the screen, so a step of 0.1 with isAdd
        // true reaches both as an addition and not as a total.
        if (ResLoading* screen = ResLoading::instance()) screen->fSetLoadPro(progress, tip, isAdd);
    }
    void Close() override {
        IBootLinks::Close();
        if (ResLoading* screen = ResLoading::instance()) screen->Close();
    }
    // The scale the loading screen stored from its screen settings; the window's without one.
    float screenSacle() override {
        ResLoading* screen = ResLoading::instance();
        // Zero or less counts as not stored: 1.2 is returned as it is, while 0 falls through to
        // the base's scale.
        if (screen && screen->screenSacle > 0.0f) return screen->screenSacle;
        return IBootLinks::screenSacle();
    }
};

}  // namespace

// Hands the machine ownership of one object per procedure. Members therefore outlive a single
// visit, and a procedure has to reset its own state in OnEnter, as ProcedureAnnouncement does with
// its completion flag. Procedures name their successor by text in ChangeState, so the compiler
// does not notice when a target is left out of this list.
void BootStartup::RegisterProcedures(engine::ProcedureComponent& machine) {
    machine.RegisterProcedure(std::make_unique<ProcedureLaunch>());
    machine.RegisterProcedure(std::make_unique<ProcedureLaunchRecord>());
    machine.RegisterProcedure(std::make_unique<ProcedureSplash>());
    machine.RegisterProcedure(std::make_unique<ProcedureGetServerHost>());
    machine.RegisterProcedure(std::make_unique<ProcedurePrivacyPolicy>());
    machine.RegisterProcedure(std::make_unique<ProcedurePreloadConfig>());
    machine.RegisterProcedure(std::make_unique<ProcedureUpdateApp>());
    machine.RegisterProcedure(std::make_unique<ProcedureCheckVersion>());
    machine.RegisterProcedure(std::make_unique<ProcedureUpdateVersion>());
    machine.RegisterProcedure(std::make_unique<ProcedureCheckResources>());
    machine.RegisterProcedure(std::make_unique<ProcedureUpdateResource>());
    machine.RegisterProcedure(std::make_unique<ProcedureDownloadNotify>());
    machine.RegisterProcedure(std::make_unique<ProcedureUpdateZip>());
    machine.RegisterProcedure(std::make_unique<ProcedureVerifyResources>());
    machine.RegisterProcedure(std::make_unique<ProcedureWorldMapLogin>());
    machine.RegisterProcedure(std::make_unique<ProcedureWaitState>());
    machine.RegisterProcedure(std::make_unique<ProcedureWaitResourcePreLoad>());
    machine.RegisterProcedure(std::make_unique<ProcedureMain>());
    machine.RegisterProcedure(std::make_unique<ProcedureLoading>());
    machine.RegisterProcedure(std::make_unique<ProcedureWaitDownLoad>());
    machine.RegisterProcedure(std::make_unique<ProcedurceBackStageDownLoad>());
    machine.RegisterProcedure(std::make_unique<ProcedureEnvInit>());
    machine.RegisterProcedure(std::make_unique<ProcedurePreloadPart1_Login>());
    machine.RegisterProcedure(std::make_unique<ProcedurePreloadBeforeLogin>());
    machine.RegisterProcedure(std::make_unique<ProcedureLogin>());
    machine.RegisterProcedure(std::make_unique<ProcedurePreload>());
    // This pair runs in sequence and then goes on to ProcedurePreload, registered just above; the
    // names passed to ChangeState must match what TypeName returns.
    machine.RegisterProcedure(std::make_unique<ProcedureAccountLogoutConfirm>());
    machine.RegisterProcedure(std::make_unique<ProcedureAnnouncement>());
    machine.RegisterProcedure(std::make_unique<GameRunProcedureEditorLaunch>());
}

// Belongs before the first procedure that reports progress or opens the network dialog, because
// until then BootServices answers with its silent defaults: progress is lost and a retry callback
// is dropped. Apart from the script hook, which is guarded below, the slots set here are simply
// overwritten by a repeated call.
void BootStartup::Startup() {
    BootServices::SetLoadingBar(ResLoading::Seam());
    BootServices::SetNetworkWindow(NetworkWindow::Seam());
    LoginManager::InstallPrivacyAcceptor();
    BootRoot::RegisterTemplateTypes();
    BattleLinks::SetBoot(std::make_shared<BootBattleLinks>());
    // The lambda captures nothing, so it may stay installed for any length of time; it only passes
    // the path and the callback on to UIAtlasMgr.
    GameEntry::SetAtlasLoader([](const std::string& atlasPath, GameEntry::AtlasCallback callback) {
        UIAtlasMgr::GetAtlas(atlasPath, callback);
    });
    // The static's initializer runs once per process, so a second Startup, even after Reset, does
    // not add the hook again. The comma expression is there to turn the AddEnvSetup call into a
    // bool, and the cast to void keeps the unused variable from raising a warning.
    static const bool bound =
        (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { env.Binder().Bind<BootStartup>(); }), true);
    (void)bound;
}

// For the bar and the dialog, null brings back the silent defaults at their next use. The script
// messenger and the input mask action are not touched, as Startup does not set them either.
void BootStartup::Reset() {
    BootServices::SetLoadingBar(nullptr);
    BootServices::SetNetworkWindow(nullptr);
    BattleLinks::SetBoot(nullptr);
    GameEntry::SetAtlasLoader(nullptr);
}

void BootStartup::BindScript(ScriptBinder& b) {
    ExternalResDownloadManager::BindScript(b);
    AnnouncementWindow::BindScript(b);
    // The quoted names are what scripts use, so renaming a C++ member leaves them valid, while
    // changing a string breaks scripts without a build error. Instance returns the address of the
    // one C++ object, so scripts and procedures share its state: once IsLogoutStatusFinished is
    // true, ProcedureAccountLogoutConfirm moves on at its next update.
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
    // Bound the same way, as a pointer to the shared instance; "Destory" is spelled as in the C++
    // method and is part of the script interface, so both spellings have to be kept in step with
    // their users.
    b.Class<MainBgImage>()
        .StaticProperty("Instance", [] { return &MainBgImage::Instance(); })
        .Method("Init", &MainBgImage::Init)
        .Method("StartDownload", &MainBgImage::StartDownload)
        .Method("Destory", &MainBgImage::Destory)
        .Method("IsDownloadAllDone", &MainBgImage::IsDownloadAllDone)
        .Method("GetCurrentUsedImageUrl", &MainBgImage::GetCurrentUsedImageUrl)
        .Method("GetStatisticBatchNo", &MainBgImage::GetStatisticBatchNo)
        .Method("GetStatisticUniqueId", &MainBgImage::GetStatisticUniqueId);
    // These classes keep their own script tables; a new boot class becomes visible to scripts only
    // when its binding is added to this method or to another one that is run for the environment.
    ResLoading::BindScript(b);
    NetworkWindow::BindScript(b);
    GameEnvironment::BindScript(b);
    BindGameEntry(b);
    PrivacyPolicyWindow::BindScript(b);
    LoadingAni::BindScript(b);
}

}  // namespace Vornis

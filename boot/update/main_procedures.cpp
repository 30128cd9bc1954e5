/*
 * Start-up states that do their one-time work in OnEnter and are then polled through OnUpdate
 * until a condition lets them change state by name. Login leads to the template preload, the
 * waiting state or the background download, depending on the resource mode and the player; the
 * preload leads to the main procedure. Main and the reload state pass control back and forth
 * through the loading screen's reLoading flag. Timers and job counters are reset on entry, so a
 * state can be entered again.
 */
#include "boot/update/main_procedures.h"

#include <algorithm>
#include <stdexcept>

#include "boot/procedures/boot_services.h"
#include "boot/screens/res_loading.h"
#include "boot/update/resource_download_manager.h"
#include "boot/update/version_procedures.h"
#include "foundation/mono/timer_service.h"
#include "foundation/patch/patch_hook.h"
#include "net/host/sdk_manager.h"
#include "platform/resource/resource_component.h"
#include "platform/resource/resource_updater.h"
#include "script/script_call.h"
#include "ui/framework/windows/window_manager.h"
#include "util/app_const.h"
#include "util/game_entry.h"
#include "util/p.h"

namespace Vornis {

namespace {

// Editor resource mode answers first, without looking at the resource component; a missing
// component counts as not downloading while playing.
bool MainWhilePlaying() {
    if (GameEntry::Base().EditorResourceMode) return false;
    engine::ResourceComponent* resource = GameEntry::Resource();
    return resource &&
           resource->GetResourceMode() == engine::ResourceComponent::ResourceMode::UpdatableWhilePlaying;
}

// The 0.3 s bar of the waiting and reload states; true once it is over.
bool MainEnterBar(float& loadingTime, float deltaTime) {
    // The end is noticed one call after the bar is full. With updates of 0.2 s the first call
    // shows 0.67, the second reaches 0.4 s and shows 1.0 after clamping, and the third returns
    // true. The caller owns loadingTime and must zero it on entry.
    if (loadingTime >= 0.3f) return true;
    loadingTime += deltaTime;
    if (ResLoading* screen = ResLoading::instance())
        screen->fSetLoadPro(std::min(loadingTime / 0.3f, 1.0f), "正在进入游戏...", true);
    return false;
}

}  // namespace

void ProcedureWorldMapLogin::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureWorldMapLogin, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    BootServices::Dot("600018", "show");
    time_ = 0.0f;
    // The connection is requested once per entry; OnUpdate then just watches for the result.
    CallLuaSocketConnect();
}

void ProcedureWorldMapLogin::CallLuaSocketConnect() {
    RW_PATCH(ProcedureWorldMapLogin, CallLuaSocketConnect);
    // Asked first so that a missing script function leaves its own log line. The state stays
    // entered and goes on polling.
    if (!ScriptCall::Has("SeverConnet", "StartTcpConnet")) {
        P::LogError("SeverConnet.StartTcpConnet is null");
        return;
    }
    ScriptCall::CallLogged("SeverConnet", "StartTcpConnet");
}

void ProcedureWorldMapLogin::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(ProcedureWorldMapLogin, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    TimerService* timers = TimerService::Inst();
    // Success is polled from the timer service, and a service that does not exist counts as not
    // logged in.
    if (timers && timers->WorldMapLoginSuccess()) {
        if (!MainWhilePlaying()) {
            owner.ChangeState("Vornis.ProcedureWaitResourcePreLoad");
        } else if (ResourceDownLoadManager::Instance().CheckIsOldPlayer()) {
            owner.ChangeState("Vornis.ProcedureWaitState");
        } else {
            // Of the three ways out this is the one that sets isEnd here; the other two lead to
            // states that still draw progress on the loading screen.
            if (ResLoading* screen = ResLoading::instance()) screen->isEnd = true;
            owner.ChangeState("Vornis.ProcedurceBackStageDownLoad");
        }
        // Leaves before the timer below, so a finished login is not logged as a failure.
        return;
    }
    time_ += elapseSeconds;
    // With updates of 0.5 s the twentieth brings time_ to 10, logs and starts the count again. The
    // state is not left and the connection is not requested anew.
    if (time_ >= interval) {
        time_ = 0.0f;
        P::LogError("大地图登录失败！");
    }
}

void ProcedureWaitState::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureWaitState, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    // Makes the 0.3 s bar run from the start on a repeated entry.
    loadingTime = 0.0f;
    BootServices::Dot("510001", "show");
    BootServices::Dot("600017", "show");
}

void ProcedureWaitState::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(ProcedureWaitState, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    // The bar is called first, so it advances on each update and the player check waits until it
    // is over. The login state sends new players elsewhere, so there is no branch for them here.
    if (MainEnterBar(loadingTime, elapseSeconds) && ResourceDownLoadManager::Instance().CheckIsOldPlayer())
        owner.ChangeState("Vornis.ProcedureWaitDownLoad");
}

bool ProcedureWaitResourcePreLoad::UseNativeDialog() const {
    throw std::logic_error("ProcedureWaitResourcePreLoad.UseNativeDialog is not implemented");
}

void ProcedureWaitResourcePreLoad::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureWaitResourcePreLoad, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    // Both values must be reset before the preload starts, because without a window manager the
    // jobs finish inside this very call.
    m_AllResourcePreLoadComplete = false;
    m_needWait = 2;
    BootServices::Dot("600016", "show");
    if (MainWhilePlaying()) {
        ResourceDownLoadManager& manager = ResourceDownLoadManager::Instance();
        // The groups go on downloading while the templates preload.
        if (!manager.CheckAllResourceUpdateCom())
            P::LogError("边玩边下资源没有全部下载好。但是进入了边玩边下的预加载资源状态机");
        // With everything loaded already, the flag alone is enough: no job is started and the next
        // OnUpdate moves on to the main procedure.
        if (manager.CheckAllResourceLoadReady()) {
            m_AllResourcePreLoadComplete = true;
            return;
        }
        if (ResLoading* screen = ResLoading::instance()) {
            screen->RestLoadSlider();
            screen->Open();
        }
    }
    // Reached in the other resource modes too, where the loading screen is used as it stands.
    StartProLoadWaitResource();
}

void ProcedureWaitResourcePreLoad::StartProLoadWaitResource() {
    RW_PATCH(ProcedureWaitResourcePreLoad, StartProLoadWaitResource);
    BootServices::Dot("510006", "show");
    // Builds a progress callback for one job. It scales the job's share by 0.34, so 0.5 shows as
    // 0.17 and a finished job as 0.34; both jobs write to the same bar. The screen is looked up at
    // each report, so one that is gone is skipped. The tip is kept as a bare pointer and must
    // outlive the callback, as string literals do.
    const auto progress = [](const char* tip) {
        return [tip](float p) {
            if (ResLoading* screen = ResLoading::instance()) screen->fSetLoadPro(p * 0.34f, tip, true);
        };
    };
    BootServices::Dot("510007", "show");
    // Both jobs hold a bare this, so the procedure object must live until they have reported.
    OnStartWaitPreLoadResourcesWindows([this] { JobFinished(); }, progress("预加载界面资源..."));
    BootServices::Dot("510009", "show");
    OnStartWaitPreLoadResourcesModels([this] { JobFinished(); }, progress("预加载模型资源..."));
}

void ProcedureWaitResourcePreLoad::OnStartWaitPreLoadResourcesWindows(
    std::function<void()> finishedCallBack, std::function<void(float)> processCallBack) {
    RW_PATCH(ProcedureWaitResourcePreLoad, OnStartWaitPreLoadResourcesWindows, finishedCallBack,
             processCallBack);
    // Without a window manager the job counts as finished at once; otherwise m_needWait would
    // never reach 0 and the state would not be left.
    if (WindowManager* windows = WindowManager::Instance())
        windows->OnStartWaitResourcePreLoadWindow(std::move(finishedCallBack), std::move(processCallBack));
    else if (finishedCallBack)
        finishedCallBack();
}

void ProcedureWaitResourcePreLoad::OnStartWaitPreLoadResourcesModels(
    std::function<void()> finishedCallBack, std::function<void(float)> processCallBack) {
    RW_PATCH(ProcedureWaitResourcePreLoad, OnStartWaitPreLoadResourcesModels, finishedCallBack,
             processCallBack);
    // Same fallback as for the windows, since each of the two jobs has to report its end.
    if (WindowManager* windows = WindowManager::Instance())
        windows->OnStartWaitResourcePreLoadModel(std::move(finishedCallBack), std::move(processCallBack));
    else if (finishedCallBack)
        finishedCallBack();
}

void ProcedureWaitResourcePreLoad::JobFinished() {
    // The first finished job takes the counter from 2 to 1, the second to 0, in whichever order
    // they end. Just the flag is set here, because the owner needed for the state change is at
    // hand in OnUpdate.
    if (--m_needWait <= 0) m_AllResourcePreLoadComplete = true;
}

void ProcedureWaitResourcePreLoad::OnUpdate(ProcedureOwner& owner, float elapseSeconds,
                                            float realElapseSeconds) {
    RW_PATCH(ProcedureWaitResourcePreLoad, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (!m_AllResourcePreLoadComplete) return;
    // Tells the SDK host that the resources are ready before the main procedure is entered.
    if (SDKManager* host = SDKManager::instance()) host->finishDownloadResource = true;
    owner.ChangeState("Vornis.ProcedureMain");
}

void ProcedureMain::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureMain, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    BootServices::Dot("600008", "show");
    if (ResLoading* screen = ResLoading::instance()) {
        screen->isEnd = true;
        // Without this, OnUpdate would see the old request and go straight back to the reload
        // state.
        screen->reLoading = false;
    }
}

void ProcedureMain::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(ProcedureMain, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    ResLoading* screen = ResLoading::instance();
    if (screen && screen->reLoading) owner.ChangeState("Vornis.ProcedureLoading");
    SDKManager* host = SDKManager::instance();
    if (host && host->isSwitchAccounting) {
        P::LogError("SDKManager.instance.isSwitchAccounting true ----");
        // Cleared at once so that one account switch is handled once and not again on a later
        // update.
        host->isSwitchAccounting = false;
        ResourceDownLoadManager& manager = ResourceDownLoadManager::Instance();
        // The answer is taken before the updates are stopped and serves both the log and the
        // choice of the next state.
        const bool old = manager.CheckIsOldPlayer();
        P::LogError(old ? "老用户 -----------------------" : "新用户 -----------------------");
        manager.StopUpdateResources();
        owner.ChangeState(old ? "Vornis.ProcedureWaitDownLoad" : "Vornis.ProcedurceBackStageDownLoad");
    }
}

void ProcedureMain::OnUIPrepared() {
    RW_PATCH(ProcedureMain, OnUIPrepared);
}

void ProcedureMain::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    RW_PATCH(ProcedureMain, OnLeave, owner, isShutdown);
    ProcedureBase::OnLeave(owner, isShutdown);
    // Runs for a state change and for a shutdown alike; the stopwatch may not exist.
    if (AppConst::stopwatch) AppConst::stopwatch->Stop();
}

void ProcedureLoading::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureLoading, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    BootServices::Dot("600007", "show");
    loadingTime = 0.0f;
}

void ProcedureLoading::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(ProcedureLoading, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    // Back in the main procedure, OnEnter clears reLoading, which closes the loop.
    if (MainEnterBar(loadingTime, elapseSeconds)) owner.ChangeState("Vornis.ProcedureMain");
}

}  // namespace Vornis

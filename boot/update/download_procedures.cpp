// The two procedures after the world-map login that fetch the remaining resource groups: the wait
// on the loading screen (every player counts as old) and the background download that lets the
// player into the game at once.
#include "boot/procedures/boot_services.h"
#include "boot/screens/res_loading.h"
#include "boot/update/resource_download_manager.h"
#include "foundation/patch/patch_hook.h"
#include "net/host/sdk_manager.h"
#include "platform/resource/resource_component.h"
#include "platform/resource/resource_updater.h"
#include "util/game_entry.h"
#include "util/p.h"

namespace Vornis {

namespace {

// Gate for both procedures. Editor mode is ruled out before the resource component is asked for,
// and a missing component counts as no.
bool DownloadWhilePlaying() {
    if (GameEntry::Base().EditorResourceMode) return false;
    engine::ResourceComponent* resource = GameEntry::Resource();
    return resource &&
           resource->GetResourceMode() == engine::ResourceComponent::ResourceMode::UpdatableWhilePlaying;
}

// True only for a group that exists and still has something to fetch. False does not prove that
// the group is ready: it also covers a missing updater and an unknown group, so callers then go on
// without a download.
bool DownloadGroupNotReady(std::string_view group) {
    engine::ResourceUpdater* updater = BootResourceUpdater();
    if (!updater) return false;
    const auto info = updater->Group(group);
    return info.exists && !info.ready;
}

}  // namespace

// Resets what an earlier visit left behind, then either finds all groups complete or starts the
// download and lets OnUpdate wait for it. The screen is reset before it is opened, so it does not
// show old progress.
void ProcedureWaitDownLoad::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureWaitDownLoad, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    BootServices::Dot("600015", "show");
    m_UpdateAllComplete = false;
    m_IsNeedUpdateResource = false;
    m_IsNeedOpenResLoadWindow = false;
    backoff.Succeed();
    if (!DownloadWhilePlaying()) return;
    ResourceDownLoadManager& manager = ResourceDownLoadManager::Instance();
    // Kept for OnUpdate, which uses it to decide whether to switch the progress display off again.
    IsOldPlayer = manager.CheckIsOldPlayer();
    if (ResLoading* screen = ResLoading::instance()) {
        screen->RestLoadSlider();
        screen->Open();
    }
    if (manager.CheckAllResourceUpdateCom()) {
        // No download starts, so no callback will come; setting the flag here is what lets the
        // next OnUpdate move on.
        m_UpdateAllComplete = true;
        BootServices::Dot("510003", "show");
        return;
    }
    BootServices::Dot("510002", "show");
    // Set before the start, so that progress is shown from the first report.
    manager.SetIsShowProcess(true);
    manager.OnStartUpdateOtherResource(
        [this](const std::string& group, bool result) { OnUpdateResourcesComplete(group, result); });
}

// Ends the wait or arranges another try. A failed result still counts as success if the updater
// says the group is ready; in that case the wait ends without the 510004 point.
void ProcedureWaitDownLoad::OnUpdateResourcesComplete(const std::string& group, bool result) {
    RW_PATCH(ProcedureWaitDownLoad, OnUpdateResourcesComplete, group, result);
    engine::ResourceUpdater* updater = BootResourceUpdater();
    if (result || (updater && updater->Group(group).ready)) {
        backoff.Succeed();
        m_UpdateAllComplete = true;
        if (result) BootServices::Dot("510004", "show");
        return;
    }
    BootServices::Dot("510005", "show");
    // A retry reports back to this same method, so repeated failures keep passing through the same
    // backoff until one try succeeds.
    const auto again = [this] {
        ResourceDownLoadManager::Instance().OnStartUpdateOtherResource(
            [this](const std::string& g, bool r) { OnUpdateResourcesComplete(g, r); });
    };
    const float wait = backoff.Fail();
    if (backoff.DialogDue()) {
        // The network window takes over the retry here, so the wait just computed is not used.
        BootServices::NetworkWindow()->Show(WhileAlive(again));
        return;
    }
    // Delay returns false if it did not take the job. The retry then runs at once, since otherwise
    // nothing would ever start it.
    if (!BootServices::Delay(wait, WhileAlive(again))) again();
}

void ProcedureWaitDownLoad::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(ProcedureWaitDownLoad, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    ResourceDownLoadManager& manager = ResourceDownLoadManager::Instance();
    // Either sign is enough: the flag set by this procedure's own callback, or the manager's
    // record that all downloads have finished.
    if (!m_UpdateAllComplete && !manager.m_AllResourceDownLoadFinished) return;
    // Takes back the progress display that OnEnter switched on, before the next state begins.
    if (IsOldPlayer) manager.SetIsShowProcess(false);
    owner.ChangeState("Vornis.ProcedureWaitResourcePreLoad");
}

void ProcedureWaitDownLoad::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    RW_PATCH(ProcedureWaitDownLoad, OnLeave, owner, isShutdown);
    ProcedureBase::OnLeave(owner, isShutdown);
    // Runs on shutdown as well as on a normal change of state, and the screen may already be gone
    // by then.
    if (ResLoading* screen = ResLoading::instance()) screen->Close();
}

// Starts at most one group download, the first one not ready in the order Window, Model,
// WaitDownLoad, and does not wait for it. If Window is ready but Model is not, the windows are
// preloaded, the Model download starts and WaitDownLoad is left alone.
void ProcedurceBackStageDownLoad::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedurceBackStageDownLoad, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    P::LogError("Procedure  BackStageDownload  OnEnter : -->");
    m_UpdateAllComplete = false;
    m_IsNeedUpdateResource = false;
    BootServices::Dot("600002", "show");
    if (!DownloadWhilePlaying()) return;
    ResourceDownLoadManager& manager = ResourceDownLoadManager::Instance();
    // The preload callbacks can run after this procedure has been left. They hold this reference
    // and test it before they touch the manager, and they capture nothing of the procedure itself.
    const engine::Ref<ResourceDownLoadManager> self(&manager);
    // The flag tells the two uses apart: only the preload begun with all groups complete logs its
    // end. The finished mark and the point are set either way.
    const auto preloadWindows = [&manager, self](bool logged) {
        manager.OnStartPreLoadWindowResource(ReDownLoadType::Window, [self, logged] {
            if (!self) return;
            if (logged) P::LogError("WaitBackLoad window resource finished");
            self->m_PreWindowFinished = true;
            BootServices::Dot("510008", "show");
        });
    };
    const auto preloadModels = [&manager, self](bool logged) {
        manager.OnStartPreLoadModelResource(ReDownLoadType::Model, [self, logged] {
            if (!self) return;
            if (logged) P::LogError("WaitBackLoad model resource finished");
            self->m_PreModelFinished = true;
            BootServices::Dot("510010", "show");
        });
    };
    if (manager.CheckAllResourceUpdateCom()) {
        // The manager's marks outlast this procedure, so a later visit does not preload again what
        // has already finished.
        if (!manager.m_PreWindowFinished) preloadWindows(true);
        if (!manager.m_PreModelFinished) preloadModels(true);
        m_UpdateAllComplete = true;
        return;
    }
    BootServices::Dot("510011", "show");
    manager.SetIsShowProcess(false);
    // Here m_UpdateAllComplete means that the download has begun, not that it has ended. This is
    // what lets OnUpdate go on to the game while the group is still loading.
    const auto start = [&](const char* group, const char* line) {
        P::LogError(line);
        manager.OnStartUpdateResoruce(group);
        m_UpdateAllComplete = true;
    };
    if (DownloadGroupNotReady("Window")) {
        start("Window", "------------------------start group window download----------------------------");
        return;
    }
    // Reached only if the Window group has nothing to fetch, because preloading needs its files on
    // disk. The same holds for the models below.
    preloadWindows(false);
    if (DownloadGroupNotReady("Model")) {
        start("Model", "------------------------start group model download----------------------------");
        return;
    }
    preloadModels(false);
    if (DownloadGroupNotReady("WaitDownLoad"))
        start("WaitDownLoad",
              "------------------------start group WaitDownLoad download----------------------------");
}

void ProcedurceBackStageDownLoad::OnUpdateResourcesComplete(const std::string& group, bool result) {
    RW_PATCH(ProcedurceBackStageDownLoad, OnUpdateResourcesComplete, group, result);
}

void ProcedurceBackStageDownLoad::OnUpdate(ProcedureOwner& owner, float elapseSeconds,
                                           float realElapseSeconds) {
    RW_PATCH(ProcedurceBackStageDownLoad, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (!m_UpdateAllComplete) return;
    // Set before the state changes, so the host already has it when ProcedureMain is entered.
    // Without a host the change goes ahead all the same.
    if (SDKManager* host = SDKManager::instance()) host->finishDownloadResource = true;
    owner.ChangeState("Vornis.ProcedureMain");
    P::LogError("Procedure  BackStageDownload  OnUpdate : -->  ProcedureMain");
}

}  // namespace Vornis

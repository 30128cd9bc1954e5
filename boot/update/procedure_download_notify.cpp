/*
 * Holds the start-up at a notice until the loading screen's continue flag is set, then goes on to
 * the zip update; a second state verifies the resources and moves on to the resource check. The
 * flag belongs to the screen, so the notice state resets it on entry and reads it on each update.
 */
#include "boot/update/procedure_download_notify.h"

#include "boot/procedures/boot_services.h"
#include "boot/screens/res_loading.h"
#include "boot/update/version_procedures.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "platform/resource/resource_component.h"
#include "platform/resource/resource_updater.h"
#include "util/game_entry.h"
#include "util/p.h"

namespace Vornis {

std::string ProcedureDownloadNotify::NoticeText(const std::string& size) {
    if (size.empty()) return "游戏将要下载更新资源，检测到您当前处于非WIFI环境，是否继续下载?";
    return "游戏将要下载" + size + "的更新资源，检测到您当前处于非WIFI环境，是否继续下载?";
}

void ProcedureDownloadNotify::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureDownloadNotify, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    // A missing size becomes "", for which NoticeText picks the wording without a size.
    const std::string size = owner.Data().GetString("DownloadSize").value_or("");
    ResLoading* screen = ResLoading::instance();
    if (screen) screen->ShowDownNotify(NoticeText(size));
    BootServices::Dot("610005", "show");
    if (!screen) return;
    // An answer left from an earlier notice would otherwise let the first OnUpdate leave at once.
    screen->SetIsContinueDownload(false);
    // Outside editor resource mode, a missing resource component is treated like package mode and
    // continues without an answer.
    engine::ResourceComponent* resource = GameEntry::Resource();
    if (!GameEntry::Base().EditorResourceMode &&
        (!resource || resource->GetResourceMode() == engine::ResourceComponent::ResourceMode::Package))
        screen->SetIsContinueDownload(true);
}

void ProcedureDownloadNotify::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(ProcedureDownloadNotify, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    ResLoading* screen = ResLoading::instance();
    const float now = static_cast<float>(engine::Time::TimeAsDouble());
    // The stamp starts at 0 and is not reset on entry: after a check at 42 s the next comes at 52
    // s, even if the state was entered anew in between. It moves on without a screen too.
    if (now - m_lastCheckTs >= 10.0f) {
        m_lastCheckTs = now;
        if (screen) screen->CheckNetworkIsWIFI();
    }
    // No cancel: the notice waits for the player or for Wi-Fi.
    if (screen && screen->IsContinueDownload()) owner.ChangeState("Vornis.ProcedureUpdateZip");
}

void ProcedureVerifyResources::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureVerifyResources, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    m_VerifyResourcesComplete = false;
    engine::ResourceUpdater* updater = BootResourceUpdater();
    // The verification runs to its end inside this call, so the first OnUpdate already finds the
    // flag set. Without an updater there are no failures to report.
    const std::int32_t failures = updater ? updater->VerifyResources() : 0;
    if (failures > 0)
        P::LogError("resource verify: " + std::to_string(failures) + " resources differ from the list");
    OnVerifyResourcesComplete(failures == 0);
}

// Differences from the list are logged by the caller but do not hold up the start; the resource
// check follows either way.
void ProcedureVerifyResources::OnVerifyResourcesComplete(bool result) {
    RW_PATCH(ProcedureVerifyResources, OnVerifyResourcesComplete, result);
    m_VerifyResourcesComplete = true;  // whatever the result
}

void ProcedureVerifyResources::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(ProcedureVerifyResources, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (m_VerifyResourcesComplete) owner.ChangeState("Vornis.ProcedureCheckResources");
}

}  // namespace Vornis

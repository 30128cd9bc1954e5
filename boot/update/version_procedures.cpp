/*
 * Finds out whether the local resources are out of date and picks the boot step that updates them.
 * The version check requests the version file, stores the record from a web event, and on a later
 * OnUpdate leaves for the list update, the zip update, the download notice or the resource check.
 * The steps share no members: results travel as named data on the owner, written before
 * ChangeState. Within a step the work sets a completion flag and OnUpdate polls it, so the state
 * changes from the update loop and not from inside a callback.
 */
#include "boot/update/version_procedures.h"

#include <algorithm>
#include <any>
#include <exception>

#include <fmt/format.h>

#include "boot/procedures/boot_services.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/framework/component_registry.h"
#include "platform/http/web_request_component.h"
#include "platform/resource/resource_component.h"
#include "platform/resource/resource_updater.h"
#include "util/app_const.h"
#include "util/game_entry.h"
#include "util/game_utility.h"
#include "util/p.h"

namespace Vornis {

namespace {

constexpr std::int32_t kVersionAutoRetries = 5;

// True when no version file is to be fetched: the resource component is missing or in Package
// mode. Editor resource mode answers false first, so the file is still requested there, and
// OnUpdate has to test that mode separately.
bool VersionPackageMode() {
    if (GameEntry::Base().EditorResourceMode) return false;
    engine::ResourceComponent* resource = GameEntry::Resource();
    return !resource || resource->GetResourceMode() == engine::ResourceComponent::ResourceMode::Package;
}

// any_cast by pointer gives null when userData holds another type, so a foreign event is turned
// down without an exception. The stored type must match exactly, const included, which is why
// RequestVersion casts this before wrapping it.
bool VersionOwnEvent(const std::any& userData, const ProcedureCheckVersion* self) {
    const auto* owner = std::any_cast<const ProcedureCheckVersion*>(&userData);
    return owner && *owner == self;
}

}  // namespace

engine::ResourceUpdater* BootResourceUpdater() {
    // The registry owns it while it is registered.
    return engine::ComponentRegistry::GetComponent<engine::ResourceUpdater>().get();
}

float RetryBackoff::Fail() {
    ++failuresInRow;
    // The shift stops at 5, so a long run of failures cannot overflow it. Failures 1 to 5 give 1,
    // 2, 4, 8 and 16 s; the sixth gives 32, cut to 30.
    const int doublings = std::min(failuresInRow - 1, 5);
    return std::min(30.0f, static_cast<float>(1 << doublings));
}

// ---- ProcedureCheckVersion

void ProcedureCheckVersion::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureCheckVersion, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    // State from an earlier visit is cleared before anything can complete; otherwise OnUpdate
    // would act on the old record.
    m_CheckVersionComplete = false;
    m_NeedUpdateVersion = false;
    m_VersionInfo.reset();
    // Subscribed before the request goes out, so that its answer finds a handler; OnLeave undoes
    // it.
    if (engine::WebRequestComponent* web = GameEntry::WebRequest()) web->Subscribe(*this);
    BootServices::Dot("600005", "show");
    m_versionUrl = owner.Data().GetString("VersionUrl").value_or("");
    m_downloadNotiifyMode = owner.Data().GetInt("DownloadNotifyMode").value_or(0);
    BootServices::SetLoadPro(0.045f, "版本更新检查...");
    if (VersionPackageMode()) {
        // Completes with m_VersionInfo empty, which OnUpdate takes as the way straight to the
        // resource check.
        m_CheckVersionComplete = true;
        return;
    }
    RequestVersion();
}

void ProcedureCheckVersion::RequestVersion() {
    RW_PATCH(ProcedureCheckVersion, RequestVersion);
    // Automatic tries and those from the dialog are both counted here; Failed reads the count to
    // choose between the two.
    ++retryCount;
    engine::WebRequestComponent* web = GameEntry::WebRequest();
    if (!web) {
        P::LogError("version check: no web-request component");
        return;
    }
    // An address in the owner's data goes before the built-in one, which serves when VersionUrl
    // was absent or empty.
    const std::string url = m_versionUrl.empty() ? AppConst::versionUrl() : m_versionUrl;
    web->AddWebRequest(url, std::any(static_cast<const ProcedureCheckVersion*>(this)));
}

void ProcedureCheckVersion::DelayConnect() {
    RW_PATCH(ProcedureCheckVersion, DelayConnect);
    // If Delay returns false the request goes out at once, so the retry is not lost.
    if (!BootServices::Delay(1.0f, WhileAlive([this] { RequestVersion(); }))) RequestVersion();
}

void ProcedureCheckVersion::OnWebRequestSuccess(const void* sender, const WebRequestSuccessEventArgs& e) {
    RW_PATCH(ProcedureCheckVersion, OnWebRequestSuccess, sender, e);
    if (!VersionOwnEvent(e.userData, this)) return;
    std::string error;
    auto info = VersionInfo::FromJson(std::string(e.bytes.begin(), e.bytes.end()), &error);
    if (!info) {
        Failed(error);
        return;
    }
    // Kept in the member because OnUpdate and ShouldShowDownloadNotify read the record after this
    // event is over.
    m_VersionInfo = std::move(info);
    ProcessRequestSuccess(*m_VersionInfo);
}

void ProcedureCheckVersion::OnWebRequestFailure(const void* sender, const WebRequestFailureEventArgs& e) {
    RW_PATCH(ProcedureCheckVersion, OnWebRequestFailure, sender, e);
    if (!VersionOwnEvent(e.userData, this)) return;
    Failed(e.errorMessage);
}

// Common end for a failed request, an unreadable file and a missing updater. With the limit at 5,
// a failure after requests 1 to 4 retries by itself; after the fifth or a later one, the dialog's
// press sends the next request.
void ProcedureCheckVersion::Failed(const std::string& why) {
    P::LogError("version check failed: " + why);
    if (retryCount < kVersionAutoRetries)
        DelayConnect();
    else
        BootServices::NetworkWindow()->Show(WhileAlive([this] { RequestVersion(); }));
}

void ProcedureCheckVersion::ProcessRequestSuccess(const VersionInfo& info) {
    RW_PATCH(ProcedureCheckVersion, ProcessRequestSuccess, info);
    BootServices::Dot("230001", "show");
    if (info.ForceUpdateGame) {
        // A game update is forced: said, and the dialog asks for the version file again.
        P::LogError("version check: the version file forces a game update");
        // m_CheckVersionComplete stays false on this path, so OnUpdate keeps waiting until a later
        // file no longer forces the update.
        BootServices::NetworkWindow()->Show(WhileAlive([this] { RequestVersion(); }));
        return;
    }
    engine::ResourceUpdater* updater = BootResourceUpdater();
    if (!updater) {
        Failed("no resource updater");
        return;
    }
    // ProcedureUpdateVersion passes the updater lengths and hash codes but no address, so the
    // prefix has to be handed over here.
    updater->SetUpdatePrefixUri(info.UpdatePrefixUri);
    m_NeedUpdateVersion = updater->CheckVersionList(info.InternalResourceVersion);
    if (m_NeedUpdateVersion) BootServices::Dot("230002", "show");
    engine::ResourceComponent* resource = GameEntry::Resource();
    const bool whilePlaying = resource && resource->GetResourceMode() ==
                                              engine::ResourceComponent::ResourceMode::UpdatableWhilePlaying;
    BootServices::Dot(whilePlaying ? "510019" : "510020", "show");
    // Set last, once the record and m_NeedUpdateVersion are both final, because OnUpdate branches
    // on them.
    m_CheckVersionComplete = true;
}

// Chooses between the download notice and going straight to the zip update. The notice needs a
// positive remote version that differs from both the package's and the local one, notify mode 1,
// and a connection other than the local network. With local 100, base 90, remote 120 and mode 1 on
// mobile data the answer is true; with local 120 it is false.
bool ProcedureCheckVersion::ShouldShowDownloadNotify() {
    RW_PATCH(ProcedureCheckVersion, ShouldShowDownloadNotify);
    const std::int32_t local = GameUtility::GetInternalResourceVersion();
    const std::int32_t base = GameUtility::GetPackageBaseResourceVersion();
    if (local == 0) P::LogError("Download提示:" + std::to_string(local));
    const std::int32_t remote = m_VersionInfo ? m_VersionInfo->InternalResourceVersion : 0;
    if (remote <= 0) return false;
    P::LogError(fmt::format("Download提示: {}, {}, {}", local, base, remote));
    if (base == remote || local == remote || m_downloadNotiifyMode != 1 ||
        engine::Application::InternetReachability() ==
            engine::NetworkReachability::ReachableViaLocalAreaNetwork)
        return false;
    // A remote version above 0 means that m_VersionInfo holds a record here. An empty
    // InitialPatchSize leaves m_downloadSize as it was.
    if (!m_VersionInfo->InitialPatchSize.empty()) m_downloadSize = m_VersionInfo->InitialPatchSize;
    P::LogError(fmt::format("Download提示4:{}, {}, {}", local, remote, m_downloadNotiifyMode));
    return true;
}

void ProcedureCheckVersion::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(ProcedureCheckVersion, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (!m_CheckVersionComplete) return;
    if (GameEntry::Base().EditorResourceMode || VersionPackageMode() || !m_VersionInfo) {
        owner.ChangeState("Vornis.ProcedureCheckResources");
        return;
    }
    const VersionInfo& info = *m_VersionInfo;
    owner.SetData("VersionListInternalResourceVersion", info.InternalResourceVersion);
    owner.SetData("ZipPrefixUri", info.ZipPrefixUri);
    owner.SetData("NeedUpdateVersion", m_NeedUpdateVersion);
    // The zip prefix decides the route. When it is empty, an outdated list leads to the list
    // update and a current one to the resource check; when it is set, both lead to the notice or
    // the zip update. The four list values are stored for an outdated list on the zip route as
    // well.
    if (m_NeedUpdateVersion) {
        owner.SetData("VersionListLength", info.VersionListLength);
        owner.SetData("VersionListHashCode", info.VersionListHashCode);
        owner.SetData("VersionListCompressedLength", info.VersionListCompressedLength);
        owner.SetData("VersionListCompressedHashCode", info.VersionListCompressedHashCode);
        if (info.ZipPrefixUri.empty()) {
            owner.ChangeState("Vornis.ProcedureUpdateVersion");
            return;
        }
    } else if (info.ZipPrefixUri.empty()) {
        owner.ChangeState("Vornis.ProcedureCheckResources");
        return;
    }
    if (ShouldShowDownloadNotify()) {
        owner.SetData("DownloadSize", m_downloadSize);
        owner.ChangeState("Vornis.ProcedureDownloadNotify");
    } else {
        owner.ChangeState("Vornis.ProcedureUpdateZip");
    }
}

void ProcedureCheckVersion::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    RW_PATCH(ProcedureCheckVersion, OnLeave, owner, isShutdown);
    if (engine::WebRequestComponent* web = GameEntry::WebRequest()) web->Unsubscribe(*this);
    ProcedureBase::OnLeave(owner, isShutdown);
    BootServices::SetLoadPro(0.05f, "版本更新检查完成...");
}

// ---- ProcedureUpdateVersion

void ProcedureUpdateVersion::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureUpdateVersion, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    m_UpdateVersionComplete = false;
    // Serves as a reset here: the failures of an earlier visit are forgotten, so the first wait is
    // 1 s again.
    backoff.Succeed();
    BootServices::Dot("600014", "show");
    // Copied into members because the owner's entries are removed below, while each retry of
    // Request needs the values again.
    m_VersionListLength = owner.Data().GetInt("VersionListLength").value_or(0);
    m_VersionListHashCode = owner.Data().GetInt("VersionListHashCode").value_or(0);
    m_VersionListCompressedLength = owner.Data().GetInt("VersionListCompressedLength").value_or(0);
    m_VersionListCompressedHashCode = owner.Data().GetInt("VersionListCompressedHashCode").value_or(0);
    Request();
    for (const char* name : {"VersionListLength", "VersionListHashCode", "VersionListCompressedLength",
                             "VersionListCompressedHashCode"})
        owner.RemoveData(name);
}

void ProcedureUpdateVersion::Request() {
    RW_PATCH(ProcedureUpdateVersion, Request);
    engine::ResourceUpdater* updater = BootResourceUpdater();
    if (!updater) {
        // A missing updater counts as a failed try, with the same waits and dialog as a failed
        // download.
        OnUpdateVersionListFailure("", "no resource updater");
        return;
    }
    updater->UpdateVersionList(
        m_VersionListLength, m_VersionListHashCode, m_VersionListCompressedLength,
        m_VersionListCompressedHashCode,
        [this](const std::string& path, const std::string& uri) { OnUpdateVersionListSuccess(path, uri); },
        [this](const std::string& uri, const std::string& error) { OnUpdateVersionListFailure(uri, error); });
}

void ProcedureUpdateVersion::OnUpdateVersionListSuccess(const std::string& downloadPath,
                                                        const std::string& downloadUri) {
    RW_PATCH(ProcedureUpdateVersion, OnUpdateVersionListSuccess, downloadPath, downloadUri);
    backoff.Succeed();
    m_UpdateVersionComplete = true;
}

void ProcedureUpdateVersion::OnUpdateVersionListFailure(const std::string& downloadUri,
                                                        const std::string& errorMessage) {
    RW_PATCH(ProcedureUpdateVersion, OnUpdateVersionListFailure, downloadUri, errorMessage);
    m_UpdateVersionComplete = false;
    BootServices::Dot("600014", "show");
    P::LogError("version list update failed: " + downloadUri + ", " + errorMessage);
    // The failure is counted before DialogDue reads the count. Failures 1 to 4 in a row wait 1, 2,
    // 4 and 8 s; at the fifth the dialog takes over, the computed wait goes unused and the press
    // starts the next request. The press does not end the run, so a sixth failure shows the dialog
    // again.
    const float wait = backoff.Fail();
    if (backoff.DialogDue()) {
        BootServices::NetworkWindow()->Show(WhileAlive([this] { Request(); }));
        return;
    }
    if (!BootServices::Delay(wait, WhileAlive([this] { Request(); }))) Request();
}

void ProcedureUpdateVersion::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(ProcedureUpdateVersion, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (m_UpdateVersionComplete) owner.ChangeState("Vornis.ProcedureCheckResources");
}

// ---- ProcedureCheckResources

void ProcedureCheckResources::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureCheckResources, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    BootServices::Dot("600004", "show");
    // Cleared first because OnResourceInitComplete sets nothing but the completion flag: on those
    // paths OnUpdate then reports zero resources to update.
    m_CheckResourcesComplete = false;
    m_NeedUpdateResources = false;
    m_UpdateResourceCount = 0;
    m_UpdateResourceTotalCompressedLength = 0;
    engine::ResourceUpdater* updater = BootResourceUpdater();
    if (!updater) {
        P::LogError("resource check: no resource updater");
        OnResourceInitComplete();
        return;
    }
    if (VersionPackageMode()) {
        updater->InitResources();
        OnResourceInitComplete();
        return;
    }
    try {
        // The result is returned directly, so the check is complete before OnEnter ends and the
        // next OnUpdate moves on.
        const auto r = updater->CheckResources();
        OnCheckResourcesComplete(r.movedCount, r.removedCount, r.updateCount, r.updateTotalLength,
                                 r.updateTotalCompressedLength);
    } catch (const std::exception& e) {
        // No readable version list: nothing is known to update; the shipped resources serve.
        P::LogError(std::string("resource check: ") + e.what());
        updater->InitResources();
        OnResourceInitComplete();
    }
}

void ProcedureCheckResources::OnResourceInitComplete() {
    RW_PATCH(ProcedureCheckResources, OnResourceInitComplete);
    m_CheckResourcesComplete = true;
}

void ProcedureCheckResources::OnCheckResourcesComplete(std::int32_t movedCount, std::int32_t removedCount,
                                                       std::int32_t updateCount,
                                                       std::int64_t updateTotalLength,
                                                       std::int64_t updateTotalCompressedLength) {
    RW_PATCH(ProcedureCheckResources, OnCheckResourcesComplete, movedCount, removedCount, updateCount,
             updateTotalLength, updateTotalCompressedLength);
    m_CheckResourcesComplete = true;
    // The count and the compressed total are what the next step gets; the moved, removed and
    // uncompressed figures are not stored.
    m_UpdateResourceCount = updateCount;
    m_NeedUpdateResources = updateCount > 0;
    m_UpdateResourceTotalCompressedLength = updateTotalCompressedLength;
}

void ProcedureCheckResources::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(ProcedureCheckResources, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (!m_CheckResourcesComplete) return;
    // Written with zero counts too, since the next state is the same whether or not there is
    // something to update. The flag goes in as an int32 of 1 or 0, while NeedUpdateVersion is
    // stored as a bool.
    owner.SetData("UpdateResourceCount", m_UpdateResourceCount);
    owner.SetData("UpdateResourceTotalCompressedLength", m_UpdateResourceTotalCompressedLength);
    owner.SetData("NeedUpdateResources", m_NeedUpdateResources ? std::int32_t{1} : std::int32_t{0});
    owner.ChangeState("Vornis.ProcedureUpdateResource");
}

}  // namespace Vornis

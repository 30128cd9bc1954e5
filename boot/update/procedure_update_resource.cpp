/*
 * Drives the download of one resource group and decides when the boot may move on. OnEnter takes
 * the numbers left in the owner's data, chains its handlers behind those of
 * ResourceDownLoadManager and starts the group, or completes at once in package mode. The
 * updater's events then feed the bar, while the group's own callback ends the step or asks again
 * after a back-off. OnUpdate leaves only when m_UpdateAllComplete is set and isShowReconnect is
 * clear; OnLeave must restore the manager's handlers, since the wrapped ones point at this
 * procedure.
 */
#include "boot/update/procedure_update_resource.h"

#include "boot/procedures/boot_services.h"
#include "boot/procedures/procedure_utils.h"
#include "boot/update/resource_download_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "platform/resource/resource_component.h"
#include "platform/resource/resource_updater.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"
#include "util/p.h"
#include "util/unicode_text.h"

namespace Vornis {

namespace {

constexpr char kUpdateGroup[] = "Base";

}  // namespace

void ProcedureUpdateResource::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureUpdateResource, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    BootServices::Dot("600013", "show");
    m_UpdateAllComplete = false;
    isStartUpdate = false;
    isShowReconnect = false;
    backoff.Succeed();
    m_UpdateCount = owner.Data().GetInt("UpdateResourceCount").value_or(0);
    m_UpdateTotalCompressedLength = owner.Data().GetLong("UpdateResourceTotalCompressedLength").value_or(0);
    m_NeedUpdateResources = owner.Data().GetInt("NeedUpdateResources").value_or(0);
    // The three values are for this entry alone; removed once read, they can't be taken for fresh
    // ones later, when a missing value reads as 0.
    for (const char* name :
         {"UpdateResourceCount", "UpdateResourceTotalCompressedLength", "NeedUpdateResources"})
        owner.RemoveData(name);
    m_UpdateSuccessCount = 0;
    m_UpdateLengthData.clear();
    BootServices::SetLoadPro(0.055f, "资源更新检查...");
    if (engine::ResourceUpdater* updater = BootResourceUpdater()) {
        // The manager's handlers first: the bar reads its totals.
        updater->events = {};
        ResourceDownLoadManager::Instance().OnStart();
        // Copied by value into the wrappers below: assigning updater->events.start replaces what
        // OnStart installed, and without the copy the manager would hear nothing more.
        const engine::ResourceUpdater::Events manager = updater->events;
        updater->events.start = [this, manager](const std::string& name, const std::string& uri,
                                                std::int32_t tries) {
            if (manager.start) manager.start(name, uri, tries);
            OnResourceUpdateStart(name);
        };
        updater->events.changed = [this, manager](const std::string& name, std::int64_t length) {
            if (manager.changed) manager.changed(name, length);
            OnResourceUpdateChanged(name, length);
        };
        updater->events.success = [this, manager](const std::string& name, std::int64_t length) {
            if (manager.success) manager.success(name, length);
            OnResourceUpdateSuccess(name, length);
        };
        updater->events.failure = [this, manager](const std::string& name, const std::string& uri,
                                                  std::int32_t retry, std::int32_t total,
                                                  const std::string& error) {
            if (manager.failure) manager.failure(name, uri, retry, total, error);
            OnResourceUpdateFailure(name, retry, total);
        };
    }
    engine::ResourceComponent* resource = GameEntry::Resource();
    // No resource component counts as package mode. The step then completes without asking the
    // updater, unless the editor's resource mode is on.
    const bool package =
        !resource || resource->GetResourceMode() == engine::ResourceComponent::ResourceMode::Package;
    if (GameEntry::Base().EditorResourceMode || !package)
        StartUpdateResources();
    else
        ProcessUpdateAllComplete();
}

void ProcedureUpdateResource::StartUpdateResources() {
    RW_PATCH(ProcedureUpdateResource, StartUpdateResources);
    isStartUpdate = true;
    // Starts the clock of the ten-second watch in OnUpdate; left at an old value, the dialog could
    // show on the first update.
    lastUpdateTime = static_cast<float>(engine::Time::TimeAsDouble());
    if (m_NeedUpdateResources == 0) {
        ProcessUpdateAllComplete();
        return;
    }
    engine::ResourceUpdater* updater = BootResourceUpdater();
    if (!updater || !updater->Group(kUpdateGroup).exists) {
        P::LogError("resource update: no resource group Base; the update before login is skipped");
        ProcessUpdateAllComplete();
        return;
    }
    ResourceDownLoadManager& manager = ResourceDownLoadManager::Instance();
    // Selects the group in the manager before its m_CurUpdateCompressedLength is read below.
    manager.SetResourceData(kUpdateGroup);
    if (updater->Group(kUpdateGroup).ready) {
        ProcessUpdateAllComplete();
        return;
    }
    // The bar counts what the group still needs (the check's total covers every group).
    m_UpdateTotalCompressedLength = manager.m_CurUpdateCompressedLength;
    manager.SetIsShowProcess(false);
    BootServices::LoadingBar()->fSetLoadPro(0.0f, "", false);
    AskGroup();
    ZluaMgr::Instance().ClearLuaPersistent();
}

// The one place the group is requested: the first try, the retry after the back-off and the
// dialog's callback come through here, and the answer goes to OnUpdateResourcesComplete.
void ProcedureUpdateResource::AskGroup() {
    if (engine::ResourceUpdater* updater = BootResourceUpdater())
        updater->UpdateResources(kUpdateGroup, [this](const std::string& group, bool result) {
            OnUpdateResourcesComplete(group, result);
        });
}

void ProcedureUpdateResource::OnUpdateResourcesComplete(const std::string& resourceGroup, bool result) {
    RW_PATCH(ProcedureUpdateResource, OnUpdateResourcesComplete, resourceGroup, result);
    engine::ResourceUpdater* updater = BootResourceUpdater();
    // A reported failure still counts as done when the group is ready by now.
    if (result || (updater && updater->Group(resourceGroup).ready)) {
        backoff.Succeed();
        ProcessUpdateAllComplete();
        return;
    }
    if (updater) {
        const auto group = updater->Group(resourceGroup);
        // What is left to fetch: a group of 100 bytes with 60 ready leaves 40.
        m_UpdateTotalCompressedLength = group.totalLength - group.readyLength;
    }
    // Fail comes first, as it counts this failure; DialogDue then judges the row including it.
    // While this dialog is up no delay is set, so the group is asked once, by the dialog's
    // callback.
    const float wait = backoff.Fail();
    if (backoff.DialogDue()) {
        isShowReconnect = true;
        BootServices::NetworkWindow()->Show(WhileAlive([this] {
            isShowReconnect = false;
            AskGroup();
        }));
        return;
    }
    if (!BootServices::Delay(wait, WhileAlive([this] { AskGroup(); }))) AskGroup();
}

// The pointer goes into m_UpdateLengthData and is good only until an entry is added or erased.
// Null means the name has no entry, because it never started or its last try was dropped.
UpdateLengthData* ProcedureUpdateResource::Find(const std::string& name) {
    for (UpdateLengthData& d : m_UpdateLengthData)
        if (d.Name() == name) return &d;
    return nullptr;
}

void ProcedureUpdateResource::OnResourceUpdateStart(const std::string& name) {
    RW_PATCH(ProcedureUpdateResource, OnResourceUpdateStart, name);
    UpdateLengthData* data = Find(name);
    // A first start adds the entry with 0 bytes; a start seen again for the same name drops the
    // bytes counted before.
    if (!data) {
        m_UpdateLengthData.emplace_back(name);
        return;
    }
    data->Length = 0;
    RefreshProgress();
}

void ProcedureUpdateResource::OnResourceUpdateChanged(const std::string& name, std::int64_t currentLength) {
    RW_PATCH(ProcedureUpdateResource, OnResourceUpdateChanged, name, currentLength);
    lastUpdateTime = static_cast<float>(engine::Time::TimeAsDouble());
    // An unknown name still counts as progress for the ten-second watch, but changes no length.
    if (UpdateLengthData* data = Find(name)) {
        data->Length = currentLength;
        RefreshProgress();
    }
}

void ProcedureUpdateResource::OnResourceUpdateSuccess(const std::string& name, std::int64_t length) {
    RW_PATCH(ProcedureUpdateResource, OnResourceUpdateSuccess, name, length);
    lastUpdateTime = static_cast<float>(engine::Time::TimeAsDouble());
    if (UpdateLengthData* data = Find(name)) {
        data->Length = length;
        ++m_UpdateSuccessCount;
        RefreshProgress();
    }
}

void ProcedureUpdateResource::OnResourceUpdateFailure(const std::string& name, std::int32_t retryCount,
                                                      std::int32_t totalRetryCount) {
    RW_PATCH(ProcedureUpdateResource, OnResourceUpdateFailure, name, retryCount, totalRetryCount);
    if (retryCount >= totalRetryCount) return;  // the final failure changes nothing
    // A try that will be repeated is forgotten whole; the next start adds it anew at 0. With a
    // totalRetryCount of 3, a retryCount of 1 or 2 comes here, and 3 returned above.
    std::erase_if(m_UpdateLengthData, [&](const UpdateLengthData& d) { return d.Name() == name; });
    RefreshProgress();
}

void ProcedureUpdateResource::RefreshProgress() {
    RW_PATCH(ProcedureUpdateResource, RefreshProgress);
    // The bar stands still while the dialog is up; the next event after it closes draws the
    // current totals.
    if (isShowReconnect) return;
    const ResourceDownLoadManager& manager = ResourceDownLoadManager::Instance();
    const std::int64_t fetched = manager.m_CurUpdateDataLenght;
    const std::int64_t total = manager.m_CurUpdateCompressedLength;
    // Nothing to fetch shows a full bar, which also avoids the division by zero. 30 of 120 bytes
    // gives 0.25.
    const float progress = total > 0 ? static_cast<float>(static_cast<double>(fetched) / total) : 1.0f;
    const std::string sizes =
        ProcedureUtils::GetLengthString(fetched) + "/" + ProcedureUtils::GetLengthString(total);
    // Padded twice: the sizes to their widest, then the whole line to its widest, so the text does
    // not shift as the numbers change length.
    BootServices::SetLoadPro(progress, FixStringLength2("正在更新..." + FixStringLength(sizes)));
}

void ProcedureUpdateResource::ProcessUpdateAllComplete() {
    RW_PATCH(ProcedureUpdateResource, ProcessUpdateAllComplete);
    m_UpdateAllComplete = true;
}

void ProcedureUpdateResource::OnResourceSkip() {
    RW_PATCH(ProcedureUpdateResource, OnResourceSkip);
    ProcessUpdateAllComplete();
}

void ProcedureUpdateResource::OnResourceNoCheckComplete() {
    RW_PATCH(ProcedureUpdateResource, OnResourceNoCheckComplete);
    m_UpdateCount = 0;
    m_UpdateTotalCompressedLength = 0;
    ProcessUpdateAllComplete();
}

void ProcedureUpdateResource::OnResourceInitComplete() {
    RW_PATCH(ProcedureUpdateResource, OnResourceInitComplete);
    ProcessUpdateAllComplete();
}

void ProcedureUpdateResource::OnResourceUpdateAllComplete() {
    RW_PATCH(ProcedureUpdateResource, OnResourceUpdateAllComplete);
}

std::string ProcedureUpdateResource::GetLengthString(std::int32_t length) {
    RW_PATCH(ProcedureUpdateResource, GetLengthString, length);
    return ProcedureUtils::GetLengthString(length);
}

bool ProcedureUpdateResource::CheckIsOldPlayer() const {
    RW_PATCH(ProcedureUpdateResource, CheckIsOldPlayer);
    return false;
}

std::string ProcedureUpdateResource::FixStringLength(const std::string& text) {
    RW_PATCH(ProcedureUpdateResource, FixStringLength, text);
    // UTF-16 units rather than bytes: a Chinese character here is one unit but three bytes in
    // UTF-8. After a text of 9 units one of 7 gets two spaces; the maximum never shrinks, so the
    // subtraction below can't go under zero.
    const std::size_t units = UnicodeText::Utf16Length(text);
    m_updateStringLength = std::max(m_updateStringLength, units);
    return text + std::string(m_updateStringLength - units, ' ');
}

std::string ProcedureUpdateResource::FixStringLength2(const std::string& text) {
    RW_PATCH(ProcedureUpdateResource, FixStringLength2, text);
    const std::size_t units = UnicodeText::Utf16Length(text);
    m_updateStringLength2 = std::max(m_updateStringLength2, units);
    return text + std::string(m_updateStringLength2 - units, ' ') + " ";
}

void ProcedureUpdateResource::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(ProcedureUpdateResource, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    const float now = static_cast<float>(engine::Time::TimeAsDouble());
    // The clock restarts with the dialog, so during a stall it returns at most every ten seconds.
    // The download was not stopped, hence the callback only clears isShowReconnect and asks for
    // nothing again.
    if (isStartUpdate && !m_UpdateAllComplete && now - lastUpdateTime > 10.0f) {
        lastUpdateTime = now;
        isShowReconnect = true;
        BootServices::NetworkWindow()->Show(WhileAlive([this] { isShowReconnect = false; }));
    }
    if (m_UpdateAllComplete && !isShowReconnect) {
        BootServices::LoadingBar()->fSetLoadPro(0.0f, "", false);
        owner.ChangeState("Vornis.ProcedurePreloadPart1_Login");
    }
}

void ProcedureUpdateResource::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    RW_PATCH(ProcedureUpdateResource, OnLeave, owner, isShutdown);
    if (engine::ResourceUpdater* updater = BootResourceUpdater()) {
        // The manager keeps following every later update; this procedure's handlers go.
        updater->events = {};
        // Hooked onto the empty table, as in OnEnter, so that no wrapper pointing at this
        // procedure remains.
        ResourceDownLoadManager::Instance().OnStart();
    }
    ProcedureBase::OnLeave(owner, isShutdown);
    BootServices::SetLoadPro(0.06f, "资源更新检查完成...");
}

}  // namespace Vornis

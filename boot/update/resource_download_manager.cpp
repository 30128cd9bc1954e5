#include "boot/update/resource_download_manager.h"

#include <memory>

#include "boot/procedures/boot_services.h"
#include "boot/procedures/procedure_utils.h"
#include "boot/screens/res_loading.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/main_thread.h"
#include "platform/resource/resource_component.h"
#include "platform/resource/resource_updater.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"
#include "util/p.h"

namespace Vornis {

namespace {

std::unique_ptr<ResourceDownLoadManager>& ManagerSlot() {
    static std::unique_ptr<ResourceDownLoadManager> manager;
    return manager;
}

}  // namespace

ResourceDownLoadManager& ResourceDownLoadManager::Instance() {
    if (!ManagerSlot()) ManagerSlot().reset(new ResourceDownLoadManager());
    return *ManagerSlot();
}

void ResourceDownLoadManager::ResetForTests() {
    ManagerSlot().reset();
}

void ResourceDownLoadManager::OnStart() {
    RW_PATCH(ResourceDownLoadManager, OnStart);
    engine::ResourceUpdater* updater = BootResourceUpdater();
    if (!updater) return;
    // The procedure of the moment adds its own handling after the manager's (the bar reads the
    // manager's totals).
    auto previous = updater->events;
    updater->events.start = [this, before = previous.start](const std::string& name, const std::string& uri,
                                                            std::int32_t tries) {
        if (UpdateLengthData* d = Find(name))
            d->Length = 0;
        else
            m_UpdateLengthData.emplace_back(name);
        m_CurUpdateDataLenght = GetCurProgress();
        if (before) before(name, uri, tries);
    };
    updater->events.changed = [this, before = previous.changed](const std::string& name,
                                                                std::int64_t length) {
        if (UpdateLengthData* d = Find(name)) d->Length = length;
        m_CurUpdateDataLenght = GetCurProgress();
        if (before) before(name, length);
    };
    updater->events.success = [this, before = previous.success](const std::string& name,
                                                                std::int64_t length) {
        if (UpdateLengthData* d = Find(name)) {
            d->Length = length;
            ++m_UpdateSuccessCount;
        }
        m_CurUpdateDataLenght = GetCurProgress();
        if (before) before(name, length);
    };
    updater->events.failure = [this, before = previous.failure](
                                  const std::string& name, const std::string& uri, std::int32_t retry,
                                  std::int32_t total, const std::string& error) {
        if (retry < total)
            std::erase_if(m_UpdateLengthData, [&](const UpdateLengthData& d) { return d.Name() == name; });
        m_CurUpdateDataLenght = GetCurProgress();
        if (before) before(name, uri, retry, total, error);
    };
}

UpdateLengthData* ResourceDownLoadManager::Find(const std::string& name) {
    for (UpdateLengthData& d : m_UpdateLengthData)
        if (d.Name() == name) return &d;
    return nullptr;
}

std::int64_t ResourceDownLoadManager::GetCurProgress() {
    RW_PATCH(ResourceDownLoadManager, GetCurProgress);
    std::int64_t sum = 0;
    for (const UpdateLengthData& d : m_UpdateLengthData)
        sum += d.Length;
    Progress =
        m_CurUpdateCompressedLength > 0
            ? static_cast<float>(static_cast<double>(sum) / static_cast<double>(m_CurUpdateCompressedLength))
            : 0.0f;
    if (m_UpdateSuccessCount + ReadyCount == TotalCount) {
        m_Ready = true;
        Progress = 1.0f;
    }
    return sum;
}

void ResourceDownLoadManager::ShowProcess() {
    RW_PATCH(ResourceDownLoadManager, ShowProcess);
    if (m_CurUpdateCompressedLength <= 1048576) return;
    BootServices::SetLoadPro(static_cast<float>(static_cast<double>(m_CurUpdateDataLenght) /
                                                static_cast<double>(m_CurUpdateCompressedLength)),
                             "正在更新..." + ProcedureUtils::GetLengthString(m_CurUpdateDataLenght) + "/" +
                                 ProcedureUtils::GetLengthString(m_CurUpdateCompressedLength) + " ");
}

void ResourceDownLoadManager::OnClearResourceData() {
    RW_PATCH(ResourceDownLoadManager, OnClearResourceData);
    m_GroupName.clear();
    m_DownLoadType = ReDownLoadType::None;
    TotalCount = ReadyCount = 0;
    TotalLength = ReadyLength = TotalCompressedLength = ReadyCompressedLength = 0;
    Progress = 0.0f;
    m_Ready = false;
    m_UpdateSuccessCount = 0;
    m_CurUpdateDataLenght = m_CurUpdateCompressedLength = 0;
    m_UpdateLengthData.clear();
}

void ResourceDownLoadManager::SetResourceData(std::string_view group) {
    RW_PATCH(ResourceDownLoadManager, SetResourceData, group);
    engine::ResourceUpdater* updater = BootResourceUpdater();
    const auto info = updater ? updater->Group(group) : engine::ResourceUpdater::GroupInfo{};
    if (!info.exists) {
        P::LogError("ResourceDownLoadManager IResourceGroup null -----");
        return;
    }
    OnClearResourceData();
    m_GroupName = std::string(group);
    m_Ready = info.ready;
    TotalCount = info.totalCount;
    ReadyCount = info.readyCount;
    TotalLength = TotalCompressedLength = info.totalLength;
    ReadyLength = ReadyCompressedLength = info.readyLength;
    Progress = info.Progress();
    m_CurUpdateCompressedLength = TotalCompressedLength - ReadyCompressedLength;
    m_DownLoadType = GetCurLoadType(group);
}

void ResourceDownLoadManager::SetIsShowProcess(bool show) {
    RW_PATCH(ResourceDownLoadManager, SetIsShowProcess, show);
    IsShowProcess = show;
}

bool ResourceDownLoadManager::CheckIsOldPlayer() const {
    RW_PATCH(ResourceDownLoadManager, CheckIsOldPlayer);
    return true;
}

bool ResourceDownLoadManager::CheckAllResourceLoadReady() const {
    RW_PATCH(ResourceDownLoadManager, CheckAllResourceLoadReady);
    return false;
}

ReDownLoadType ResourceDownLoadManager::GetCurLoadType(std::string_view name) {
    RW_PATCH_STATIC(ResourceDownLoadManager, GetCurLoadType, name);
    if (name == "Base") return ReDownLoadType::Base;
    if (name == "Window") return ReDownLoadType::Window;
    if (name == "Model") return ReDownLoadType::Model;
    if (name == "WaitDownLoad") return ReDownLoadType::WaitDownLoad;
    return ReDownLoadType::All;
}

bool ResourceDownLoadManager::CheckAllResourceUpdateCom() const {
    RW_PATCH(ResourceDownLoadManager, CheckAllResourceUpdateCom);
    engine::ResourceUpdater* updater = BootResourceUpdater();
    return !updater || updater->Group("").ready;
}

std::int32_t ResourceDownLoadManager::GetCurrentLevel() const {
    RW_PATCH(ResourceDownLoadManager, GetCurrentLevel);
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env) return 0;
    const lua::LuaRef player = env->Global("Player");
    if (!player.IsTable()) return 0;
    const lua::LuaRef data = player.Get("data");
    if (!data.IsTable()) return 0;
    try {
        return data.Get("curGuan").As<std::int32_t>();
    } catch (const std::exception&) {
        return 0;
    }
}

void ResourceDownLoadManager::OnStartUpdateOtherResource(GroupCallback callBack) {
    RW_PATCH(ResourceDownLoadManager, OnStartUpdateOtherResource, callBack);
    engine::ResourceUpdater* updater = BootResourceUpdater();
    if (!updater || updater->Group("").ready) {
        // Nothing to fetch: a success, answered from the next drain.
        engine::MainThread::Post([callBack] {
            if (callBack) callBack("", true);
        });
        return;
    }
    SetResourceData("");
    IsGroupResourceOpenDL = true;
    updater->UpdateResources("", [this, callBack](const std::string& group, bool result) {
        IsGroupResourceOpenDL = false;
        if (callBack) callBack(group, result);
    });
}

void ResourceDownLoadManager::StopUpdateResources() {
    RW_PATCH(ResourceDownLoadManager, StopUpdateResources);
    if (!IsGroupResourceOpenDL) return;
    IsStopUpdateResources = true;
    if (engine::ResourceUpdater* updater = BootResourceUpdater()) updater->StopUpdateResources();
    IsGroupResourceOpenDL = false;
}

// ---- ProcedureWaitDownLoad

void ProcedureWaitDownLoad::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureWaitDownLoad, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    BootServices::Dot("600015", "show");
    m_UpdateAllComplete = false;
    m_IsNeedUpdateResource = false;
    m_IsNeedOpenResLoadWindow = false;
    backoff.Succeed();
    engine::ResourceComponent* resource = GameEntry::Resource();
    if (GameEntry::Base().EditorResourceMode || !resource ||
        resource->GetResourceMode() != engine::ResourceComponent::ResourceMode::UpdatableWhilePlaying)
        return;
    ResourceDownLoadManager& manager = ResourceDownLoadManager::Instance();
    IsOldPlayer = manager.CheckIsOldPlayer();
    if (ResLoading* screen = ResLoading::instance()) {
        screen->RestLoadSlider();
        screen->Open();
    }
    if (manager.CheckAllResourceUpdateCom()) {
        m_UpdateAllComplete = true;
        BootServices::Dot("510003", "show");
        return;
    }
    BootServices::Dot("510002", "show");
    manager.SetIsShowProcess(true);
    manager.OnStartUpdateOtherResource(
        [this](const std::string& group, bool result) { OnUpdateResourcesComplete(group, result); });
}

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
    const auto again = [this] {
        ResourceDownLoadManager::Instance().OnStartUpdateOtherResource(
            [this](const std::string& g, bool r) { OnUpdateResourcesComplete(g, r); });
    };
    const float wait = backoff.Fail();
    if (backoff.DialogDue()) {
        BootServices::NetworkWindow()->Show(again);
        return;
    }
    if (!BootServices::Delay(wait, again)) again();
}

void ProcedureWaitDownLoad::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(ProcedureWaitDownLoad, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    ResourceDownLoadManager& manager = ResourceDownLoadManager::Instance();
    if (manager.IsShowProcess) manager.ShowProcess();
    if (!m_UpdateAllComplete && !manager.m_AllResourceDownLoadFinished) return;
    if (IsOldPlayer) manager.SetIsShowProcess(false);
    owner.ChangeState("Vornis.ProcedureWaitResourcePreLoad");
}

void ProcedureWaitDownLoad::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    RW_PATCH(ProcedureWaitDownLoad, OnLeave, owner, isShutdown);
    ProcedureBase::OnLeave(owner, isShutdown);
    if (ResLoading* screen = ResLoading::instance()) screen->Close();
}

}  // namespace Vornis

/*
 * Fetches resource groups in stages and keeps the progress numbers for them. OnStartUpdateResoruce
 * copies a group's counts and starts its update; a failure is retried with a growing history in
 * backoff, while a success goes on to load templates for Window and Model. From there the chain
 * runs from Window to Model, if that is not ready, and then to all that is left. m_DownLoadType,
 * taken from the group's name, picks the step at each turn. The handlers that OnStart subscribes
 * feed the lengths of single files into GetCurProgress, so it has to run before a download for
 * them to count.
 */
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
#include "ui/framework/windows/window_manager.h"
#include "util/game_entry.h"
#include "util/p.h"

namespace Vornis {

namespace {

// A local static is built on first use, so the slot does not depend on the order in which other
// statics are set up.
engine::Ref<ResourceDownLoadManager>& ManagerSlot() {
    static engine::Ref<ResourceDownLoadManager> manager;
    return manager;
}

}  // namespace

// Makes the object on first use. Awake fills the slot itself when it is empty, so the slot is
// tested again after AddComponent and set here only if Awake has not done it.
ResourceDownLoadManager& ResourceDownLoadManager::Instance() {
    if (!ManagerSlot()) {
        auto* made =
            engine::GameObject::Create("ResourceDownLoadManager")->AddComponent<ResourceDownLoadManager>();
        if (!ManagerSlot()) ManagerSlot() = made;
    }
    return *ManagerSlot().Get();
}

// The handlers hold a plain this, so they are cleared before the object is destroyed; an event
// arriving later would otherwise call into it. The emptied slot lets the next Instance make a new
// manager.
void ResourceDownLoadManager::ResetForTests() {
    if (ResourceDownLoadManager* manager = ManagerSlot().Get()) {
        // Its update handlers go with it.
        if (engine::ResourceUpdater* updater = BootResourceUpdater()) updater->events = {};
        engine::Object::Destroy(manager->GetGameObject());
    }
    ManagerSlot() = nullptr;
}

// The object outlives scene changes, as downloads span them. The first manager keeps the slot; a
// later one does not replace it.
void ResourceDownLoadManager::Awake() {
    RW_PATCH(ResourceDownLoadManager, Awake);
    engine::Object::DontDestroyOnLoad(GetGameObject());
    if (!ManagerSlot()) ManagerSlot() = this;
}

void ResourceDownLoadManager::Start() {
    RW_PATCH(ResourceDownLoadManager, Start);
    m_DownLoadType = ReDownLoadType::None;
}

void ResourceDownLoadManager::Update() {
    RW_PATCH(ResourceDownLoadManager, Update);
    if (IsShowProcess) ShowProcess();
}

// Without an updater nothing is subscribed. The handlers capture this directly, so they have to be
// cleared before the component goes, as OnLevel and ResetForTests do.
void ResourceDownLoadManager::OnStart() {
    RW_PATCH(ResourceDownLoadManager, OnStart);
    engine::ResourceUpdater* updater = BootResourceUpdater();
    if (!updater) return;
    // Replaces what was subscribed before: subscribing again does not count twice.
    updater->events.start = [this](const std::string& name, const std::string&, std::int32_t) {
        // A file that starts again goes back to 0 in its own entry, so its earlier bytes are not
        // added to the new ones.
        if (UpdateLengthData* d = Find(name))
            d->Length = 0;
        else
            m_UpdateLengthData.emplace_back(name);
        m_CurUpdateDataLenght = GetCurProgress();
    };
    updater->events.changed = [this](const std::string& name, std::int64_t length) {
        // The length is the file's total so far, set and not added: 100 followed by 250 leaves
        // 250.
        if (UpdateLengthData* d = Find(name)) d->Length = length;
        m_CurUpdateDataLenght = GetCurProgress();
    };
    updater->events.success = [this](const std::string& name, std::int64_t length) {
        // The success is counted before GetCurProgress runs, because that compares the count with
        // the total; the other way round the last file would not make the group ready. A name that
        // was never started is not counted.
        if (UpdateLengthData* d = Find(name)) {
            d->Length = length;
            ++m_UpdateSuccessCount;
        }
        m_CurUpdateDataLenght = GetCurProgress();
    };
    updater->events.failure = [this](const std::string& name, const std::string&, std::int32_t retry,
                                     std::int32_t total, const std::string&) {
        // While tries remain the entry is taken out, so the bytes of the failed try leave the sum;
        // the start event of the next try adds it again.
        if (retry < total)
            std::erase_if(m_UpdateLengthData, [&](const UpdateLengthData& d) { return d.Name() == name; });
        m_CurUpdateDataLenght = GetCurProgress();
    };
}

// The pointer is good only until m_UpdateLengthData next grows or shrinks, so the handlers use it
// at once and do not keep it.
UpdateLengthData* ResourceDownLoadManager::Find(const std::string& name) {
    for (UpdateLengthData& d : m_UpdateLengthData)
        if (d.Name() == name) return &d;
    return nullptr;
}

// Returns the bytes received so far, and on the way sets Progress and, when all files are in,
// m_Ready. The handlers store the result in m_CurUpdateDataLenght, which ShowProcess reads.
std::int64_t ResourceDownLoadManager::GetCurProgress() {
    RW_PATCH(ResourceDownLoadManager, GetCurProgress);
    std::int64_t sum = 0;
    for (const UpdateLengthData& d : m_UpdateLengthData)
        sum += d.Length;
    // The share is of what was still to be fetched when the group was copied: 300 of 1200 gives
    // 0.25. It is divided as double because a float cannot hold large byte counts exactly, and a
    // group with nothing to fetch gives 0 instead of a division by zero.
    Progress =
        m_CurUpdateCompressedLength > 0
            ? static_cast<float>(static_cast<double>(sum) / static_cast<double>(m_CurUpdateCompressedLength))
            : 0.0f;
    // Completion goes by files and not by bytes: 7 fetched and 3 ready of 10 set Progress to 1
    // whatever the sum says. Cleared counts, 0 + 0 == 0, are complete as well.
    if (m_UpdateSuccessCount + ReadyCount == TotalCount) {
        m_Ready = true;
        Progress = 1.0f;
    }
    return sum;
}

void ResourceDownLoadManager::ShowProcess() {
    RW_PATCH(ResourceDownLoadManager, ShowProcess);
    // A small update shows no progress at all; the same test keeps the divisor below above zero.
    if (m_CurUpdateCompressedLength <= 1048576) return;
    BootServices::SetLoadPro(static_cast<float>(static_cast<double>(m_CurUpdateDataLenght) /
                                                static_cast<double>(m_CurUpdateCompressedLength)),
                             "正在更新..." + ProcedureUtils::GetLengthString(m_CurUpdateDataLenght) + "/" +
                                 ProcedureUtils::GetLengthString(m_CurUpdateCompressedLength) + " ");
}

// Clears the numbers of one group only. The stop and finished flags stay, and so does backoff: a
// retry passes through here, and its failures so far must not be lost.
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
    // Tested before clearing, so an unknown group leaves the former numbers in place.
    if (!updater || !updater->Group(group).exists) {
        P::LogError("ResourceDownLoadManager IResourceGroup null -----");
        return;
    }
    OnClearResourceData();
    CopyGroup(group);
}

void ResourceDownLoadManager::SetResourceData(const std::vector<std::string>& groups) {
    RW_PATCH_OVERLOAD(ResourceDownLoadManager, SetResourceData, 1, groups);
    OnClearResourceData();
    for (const std::string& group : groups)
        if (group.empty()) CopyGroup(group);
}

// Overwrites the counts and does not clear the lengths of single files, so callers run
// OnClearResourceData first. An unknown group changes nothing.
void ResourceDownLoadManager::CopyGroup(std::string_view group) {
    engine::ResourceUpdater* updater = BootResourceUpdater();
    const auto info = updater ? updater->Group(group) : engine::ResourceUpdater::GroupInfo{};
    if (!info.exists) return;
    m_GroupName = std::string(group);
    m_Ready = info.ready;
    TotalCount = info.totalCount;
    ReadyCount = info.readyCount;
    // Our files travel uncompressed: the compressed counts are the plain ones.
    TotalLength = TotalCompressedLength = info.totalLength;
    ReadyLength = ReadyCompressedLength = info.readyLength;
    Progress = info.Progress();
    // What is left to fetch, the divisor for the progress: a total of 900 with 300 ready leaves
    // 600.
    m_CurUpdateCompressedLength = TotalCompressedLength - ReadyCompressedLength;
    m_DownLoadType = GetCurLoadType(group);
}

// Ends the counting set up by OnStart; a running download goes on, but its events no longer reach
// the numbers.
void ResourceDownLoadManager::OnLevel() {
    RW_PATCH(ResourceDownLoadManager, OnLevel);
    if (engine::ResourceUpdater* updater = BootResourceUpdater()) updater->events = {};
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

bool ResourceDownLoadManager::CheckAllResourceReady() const {
    RW_PATCH(ResourceDownLoadManager, CheckAllResourceReady);
    return false;
}

bool ResourceDownLoadManager::CheckAllResouceDownLoadReady() const {
    RW_PATCH(ResourceDownLoadManager, CheckAllResouceDownLoadReady);
    return false;
}

// An asset that is known but not ready counts as missing here.
bool ResourceDownLoadManager::CheckAssetHasExist(std::string_view assetName) const {
    RW_PATCH(ResourceDownLoadManager, CheckAssetHasExist, assetName);
    engine::ResourceComponent* resource = GameEntry::Resource();
    if (!resource) return false;
    const engine::HasAssetResult has = resource->HasAsset(assetName);
    return has != engine::HasAssetResult::NotExist && has != engine::HasAssetResult::NotReady;
}

// Looser than CheckAssetHasExist: a scene asset that is not ready still counts as existing.
// Without the scene or the resource component the answer is false.
bool ResourceDownLoadManager::CheckSceneResourceHasExist(std::string_view sceneAssetName) const {
    RW_PATCH(ResourceDownLoadManager, CheckSceneResourceHasExist, sceneAssetName);
    engine::ResourceComponent* resource = GameEntry::Resource();
    return GameEntry::Scene() && resource &&
           resource->HasAsset(sceneAssetName) != engine::HasAssetResult::NotExist;
}

std::int32_t ResourceDownLoadManager::GetCurrentGameLevel(std::string_view clientVersion,
                                                          std::string_view resourcesVersion,
                                                          std::int32_t mainLevel, std::string_view fileName) {
    RW_PATCH(ResourceDownLoadManager, GetCurrentGameLevel, clientVersion, resourcesVersion, mainLevel,
             fileName);
    return 0;
}

// A group that does not exist is not reported as unready, so AfterWindowTemplates passes over an
// absent Model group instead of trying to fetch it.
bool ResourceDownLoadManager::GroupNotReady(std::string_view group) const {
    engine::ResourceUpdater* updater = BootResourceUpdater();
    if (!updater) return false;
    const auto info = updater->Group(group);
    return info.exists && !info.ready;
}

// The names must match exactly, case included. The unnamed group and unknown names fall to All,
// which has no templates to load.
ReDownLoadType ResourceDownLoadManager::GetCurLoadType(std::string_view name) {
    RW_PATCH_STATIC(ResourceDownLoadManager, GetCurLoadType, name);
    if (name == "Base") return ReDownLoadType::Base;
    if (name == "Window") return ReDownLoadType::Window;
    if (name == "Model") return ReDownLoadType::Model;
    if (name == "WaitDownLoad") return ReDownLoadType::WaitDownLoad;
    return ReDownLoadType::All;
}

// The unnamed group stands for all resources. No updater means nothing to wait for, so that counts
// as complete.
bool ResourceDownLoadManager::CheckAllResourceUpdateCom() const {
    RW_PATCH(ResourceDownLoadManager, CheckAllResourceUpdateCom);
    engine::ResourceUpdater* updater = BootResourceUpdater();
    return !updater || updater->Group("").ready;
}

// Reads Player.data.curGuan from the Lua globals. Each step is tested because the scripts may not
// have set it yet; a missing table, or a value that does not convert, gives 0.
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

// Fetches what is left across all groups. A failure goes straight to callBack, with no retry as in
// OnStartUpdateResoruce, and IsGroupResourceOpenDL is not raised, so StopUpdateResources does not
// act on this stage by itself.
void ResourceDownLoadManager::OnStartUpdateOtherResource(GroupCallback callBack) {
    RW_PATCH(ResourceDownLoadManager, OnStartUpdateOtherResource, callBack);
    engine::ResourceUpdater* updater = BootResourceUpdater();
    if (!updater || updater->Group("").ready) {
        // Nothing to fetch: a success, answered from the next drain.
        engine::MainThread::Post(engine::Unowned([callBack] {
            if (callBack) callBack("", true);
        }));
        return;
    }
    // Every group: the unnamed one of all first, then the named ones.
    std::vector<std::string> groups = updater->GroupNames();
    groups.insert(groups.begin(), std::string());
    SetResourceData(groups);
    updater->UpdateResources("", [callBack](const std::string& group, bool result) {
        if (callBack) callBack(group, result);
    });
}

void ResourceDownLoadManager::OnStartUpdateResoruce(std::string_view group) {
    RW_PATCH(ResourceDownLoadManager, OnStartUpdateResoruce, group);
    // Comes first because the reports below and the completion read m_DownLoadType, which is set
    // from the group here.
    SetResourceData(group);
    IsGroupResourceOpenDL = true;
    if (m_DownLoadType == ReDownLoadType::Model) BootServices::Dot("510016", "show");
    if (m_DownLoadType == ReDownLoadType::Window) BootServices::Dot("510013", "show");
    engine::ResourceUpdater* updater = BootResourceUpdater();
    if (!updater) return;
    // The completion may come after this object has gone, so it holds a Ref and tests it before
    // the call.
    updater->UpdateResources(
        group, [self = engine::Ref<ResourceDownLoadManager>(this)](const std::string& g, bool result) {
            if (self) self->OnUpdateResourcesComplete(g, result);
        });
}

void ResourceDownLoadManager::OnUpdateResourcesComplete(const std::string& group, bool result) {
    RW_PATCH(ResourceDownLoadManager, OnUpdateResourcesComplete, group, result);
    // Lowered before anything else, since the steps below may start the next group, which raises
    // it again.
    IsGroupResourceOpenDL = false;
    if (result) {
        backoff.Succeed();
        if (m_DownLoadType == ReDownLoadType::Model) BootServices::Dot("510017", "show");
        if (m_DownLoadType == ReDownLoadType::Window) BootServices::Dot("510014", "show");
        OnLoadPreResource();
        return;
    }
    engine::ResourceUpdater* updater = BootResourceUpdater();
    // A group that is ready in spite of the failed result is not fetched again.
    if (updater && updater->Group(group).ready) return;
    BootServices::Dot("510005", "show");
    RetryGroup(group);
}

// Starts the whole group over through OnStartUpdateResoruce, which copies its counts afresh, so
// the progress is measured against what is still missing by then.
void ResourceDownLoadManager::RetryGroup(const std::string& group) {
    const auto again = [self = engine::Ref<ResourceDownLoadManager>(this), group] {
        if (self) self->OnStartUpdateResoruce(group);
    };
    // Fail runs before DialogDue so that this failure is part of the decision.
    const float wait = backoff.Fail();
    if (backoff.DialogDue()) {
        // When the dialog is due but there is no window to show it, the retry falls through to the
        // timed one.
        if (auto dialog = BootServices::NetworkWindow()) {
            dialog->Show(again);
            return;
        }
    }
    // When no delay could be set up the retry runs at once, as otherwise nothing would carry the
    // chain on.
    if (!BootServices::Delay(wait, again)) again();
}

// Window and Model load their templates and carry on from the completion; for the other types the
// chain ends here with a report.
void ResourceDownLoadManager::OnLoadPreResource() {
    RW_PATCH(ResourceDownLoadManager, OnLoadPreResource);
    const ReDownLoadType type = m_DownLoadType;
    const engine::Ref<ResourceDownLoadManager> self(this);
    if (type == ReDownLoadType::Window) {
        OnStartPreLoadWindowResource(type, [self] {
            if (self) self->AfterWindowTemplates();
        });
        return;
    }
    if (type == ReDownLoadType::Model) {
        OnStartPreLoadModelResource(type, [self] {
            if (self) self->AfterModelTemplates();
        });
        return;
    }
    BootServices::Dot("510012", "show");
}

void ResourceDownLoadManager::AfterWindowTemplates() {
    m_PreWindowFinished = true;
    // A stop ends the chain after the templates. The flag is used up here, so that the next update
    // is not cut short by it.
    if (IsStopUpdateResources) {
        IsStopUpdateResources = false;
        return;
    }
    BootServices::Dot("510008", "show");
    // Model goes first, as it has templates of its own to load; AfterModelTemplates then sees to
    // the rest, so the rest is not started here as well.
    if (GroupNotReady("Model")) {
        OnStartUpdateResoruce("Model");
        return;
    }
    OnStartUpdateOtherResource(
        [self = engine::Ref<ResourceDownLoadManager>(this)](const std::string&, bool result) {
            if (!self || !result) return;
            BootServices::Dot("510012", "show");
            self->m_AllResourceDownLoadFinished = true;
        });
}

void ResourceDownLoadManager::AfterModelTemplates() {
    m_PreModelFinished = true;
    if (IsStopUpdateResources) {
        IsStopUpdateResources = false;
        return;
    }
    BootServices::Dot("510010", "show");
    // With everything already there the finished flag is set within this call, without the round
    // through the posted callback.
    if (CheckAllResourceUpdateCom()) {
        m_AllResourceDownLoadFinished = true;
        BootServices::Dot("510012", "show");
        return;
    }
    OnStartUpdateOtherResource(
        [self = engine::Ref<ResourceDownLoadManager>(this)](const std::string&, bool result) {
            if (!self) return;
            // After a failed result the finished flag stays down.
            if (result) self->m_AllResourceDownLoadFinished = true;
            BootServices::Dot("510012", "show");
        });
}

void ResourceDownLoadManager::OnStartPreLoadWindowResource(ReDownLoadType curType,
                                                           std::function<void()> callBack) {
    RW_PATCH(ResourceDownLoadManager, OnStartPreLoadWindowResource, curType, callBack);
    BootServices::Dot("510015", "show");
    // The completion is handed to the window manager; without one it is called directly, so the
    // chain still moves on. It can therefore run before this method returns.
    if (WindowManager* windows = WindowManager::Instance())
        windows->OnStartWaitResourcePreLoadWindow(std::move(callBack), nullptr);
    else if (callBack)
        callBack();
}

void ResourceDownLoadManager::OnStartPreLoadModelResource(ReDownLoadType curType,
                                                          std::function<void()> callBack) {
    RW_PATCH(ResourceDownLoadManager, OnStartPreLoadModelResource, curType, callBack);
    BootServices::Dot("510018", "show");
    // Falls back like the window templates: with no window manager, AfterModelTemplates runs
    // inside this call.
    if (WindowManager* windows = WindowManager::Instance())
        windows->OnStartWaitResourcePreLoadModel(std::move(callBack), nullptr);
    else if (callBack)
        callBack();
}

void ResourceDownLoadManager::StopUpdateResources() {
    RW_PATCH(ResourceDownLoadManager, StopUpdateResources);
    // Only a group download that is open can be stopped, and since the flag is lowered below, a
    // second call does nothing.
    if (!IsGroupResourceOpenDL) return;
    // Set before OnLoadPreResource, because the template completion may run inside that call and
    // has to see it. For Window that completion sets m_PreWindowFinished, clears this flag and
    // returns without starting Model. Other types have no template step to clear it, so it is
    // cleared directly at the end.
    IsStopUpdateResources = true;
    IsGroupResourceOpenDL = false;
    if (engine::ResourceUpdater* updater = BootResourceUpdater()) updater->StopUpdateResources();
    // Our updater drops the stopped download's completion: its templates load here instead, and
    // their completion only clears the flag, so the chain ends there.
    if (m_DownLoadType == ReDownLoadType::Window || m_DownLoadType == ReDownLoadType::Model)
        OnLoadPreResource();
    else
        IsStopUpdateResources = false;
}

}  // namespace Vornis

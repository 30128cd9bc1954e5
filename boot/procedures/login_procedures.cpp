#include "boot/procedures/login_procedures.h"

#include "assets/pre_load_manager.h"
#include "boot/procedures/boot_services.h"
#include "boot/procedures/login_manager.h"
#include "boot/update/resource_download_manager.h"
#include "boot/update/version_procedures.h"
#include "config/table_mgr.h"
#include "foundation/patch/patch_hook.h"
#include "net/host/sdk_manager.h"
#include "platform/base/log_switch.h"
#include "platform/core/time.h"
#include "platform/resource/resource_updater.h"
#include "script/script_call.h"
#include "script/zlua_mgr.h"
#include "ui/framework/windows/window_manager.h"
#include "util/game_entry.h"
#include "util/p.h"

namespace Vornis {

void PreloadListProcedure::StartSteps() {
    m_LoadedFlag.clear();
    m_LoadedFlag = m_steps ? m_steps() : DefaultSteps();
    for (PreloadInterFace* step : m_LoadedFlag)
        if (step) step->StartLoad();
}

void PreloadListProcedure::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(PreloadListProcedure, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    for (PreloadInterFace* step : m_LoadedFlag)
        if (step && !step->IsReady()) return;
    owner.ChangeState(Next());
}

std::vector<PreloadInterFace*> ProcedureEnvInit::DefaultSteps() const {
    return {&ZluaMgr::Instance(), &LoginManager::Instance()};
}

void ProcedureEnvInit::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureEnvInit, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    BootServices::AddLoadPro(0.01f, "初始化启动环境...");
    GameEnvInit();
}

void ProcedureEnvInit::GameEnvInit() {
    RW_PATCH(ProcedureEnvInit, GameEnvInit);
    StartSteps();
}

void ProcedureEnvInit::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    RW_PATCH(ProcedureEnvInit, OnLeave, owner, isShutdown);
    ProcedureBase::OnLeave(owner, isShutdown);
    BootServices::AddLoadPro(0.01f, "初始化启动环境结束...");
}

std::vector<PreloadInterFace*> ProcedurePreloadPart1_Login::DefaultSteps() const {
    return {&ZluaMgr::Instance(), &LoginManager::Instance()};
}

void ProcedurePreloadPart1_Login::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedurePreloadPart1_Login, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    PreloadResources();
    BootServices::Dot("600010", "show");
    BootServices::AddLoadPro(0.01f, "初始化系统环境...");
}

void ProcedurePreloadPart1_Login::PreloadResources() {
    RW_PATCH(ProcedurePreloadPart1_Login, PreloadResources);
    StartSteps();
}

void ProcedurePreloadPart1_Login::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    RW_PATCH(ProcedurePreloadPart1_Login, OnLeave, owner, isShutdown);
    ProcedureBase::OnLeave(owner, isShutdown);
    BootServices::SetLoadPro(0.1f, "初始化系统环境完成...");
}

std::vector<PreloadInterFace*> ProcedurePreload::DefaultSteps() const {
    std::vector<PreloadInterFace*> steps{&TableMgr::Instance()};
    if (WindowManager* windows = WindowManager::Instance()) steps.push_back(windows);
    steps.push_back(&PreLoadManager::Instance());
    return steps;
}

void ProcedurePreload::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedurePreload, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    P::LogError("ProcedurePreload  PreloadResources-- > start");
    PreloadResources();
    BootServices::Dot("600009", "show");
}

void ProcedurePreload::PreloadResources() {
    RW_PATCH(ProcedurePreload, PreloadResources);
    StartSteps();
}

void ProcedurePreloadBeforeLogin::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedurePreloadBeforeLogin, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    BootServices::Dot("600110", "show");
    const auto zip = owner.Data().GetInt("IsStartDownloadZip");
    if (!zip || *zip == 0) owner.ChangeState("Vornis.ProcedureLogin");
}

void ProcedurePreloadBeforeLogin::OnUpdate(ProcedureOwner& owner, float elapseSeconds,
                                           float realElapseSeconds) {
    RW_PATCH(ProcedurePreloadBeforeLogin, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    const float now = engine::Time::GetTime();
    if (now - m_lastCheckTs < 0.2f) return;
    m_lastCheckTs = now;
    ++hostChecks;
    SDKManager* host = SDKManager::instance();
    if (host && host->GetNativeIsFinishThatFlow() == 1) owner.ChangeState("Vornis.ProcedureLogin");
}

void ProcedurePreloadBeforeLogin::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    RW_PATCH(ProcedurePreloadBeforeLogin, OnLeave, owner, isShutdown);
    ProcedureBase::OnLeave(owner, isShutdown);
    owner.RemoveData("IsStartDownloadZip");
}

void ProcedureLogin::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureLogin, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    if (WindowManager::Instance()) {
        WindowManager::OpenWindow("PromptWindow");
        WindowManager::OpenWindow("NetworkPromptWindow");
    }
    // The download manager answers the resource updater for the player's current level.
    if (engine::ResourceUpdater* updater = BootResourceUpdater())
        updater->SetCurrentGameLevel([](std::string_view clientVersion, std::string_view resourcesVersion,
                                        std::int32_t mainLevel, std::string_view fileName) {
            return ResourceDownLoadManager::Instance().GetCurrentGameLevel(clientVersion, resourcesVersion,
                                                                           mainLevel, fileName);
        });
    BootServices::Dot("230005", "show");
    RequestSystem();
}

void ProcedureLogin::RequestSystem() {
    RW_PATCH(ProcedureLogin, RequestSystem);
    ScriptCall::CallLogged("Network", "ReqSystemParam");
    GameEntry::Base().EnableLog = false;
    engine::LogSwitch::SetConsoleEnabled(false);
}

void ProcedureLogin::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(ProcedureLogin, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (LoginManager::Instance().IsFinish) owner.ChangeState("Vornis.ProcedurePreload");
}

}  // namespace Vornis

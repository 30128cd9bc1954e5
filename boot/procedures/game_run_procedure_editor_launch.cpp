#include "boot/procedures/game_run_procedure_editor_launch.h"

#include <stdexcept>

#include "assets/resource_manager.h"
#include "battle/flow/fight_team.h"
#include "boot/procedures/login_manager.h"
#include "boot/procedures/test_run_links.h"
#include "config/table_mgr.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "script/zlua_mgr.h"
#include "ui/framework/windows/window_manager.h"
#include "util/asset_utility.h"
#include "util/p.h"

namespace Vornis {

GameRunProcedureEditorLaunch::GameRunProcedureEditorLaunch() : prefabs{"PreLoadIcon", "BattleArray"} {
    RW_PATCH_CTOR(GameRunProcedureEditorLaunch);
}

bool GameRunProcedureEditorLaunch::UseNativeDialog() const {
    throw std::logic_error("The method or operation is not implemented.");
}

void GameRunProcedureEditorLaunch::OnInit(ProcedureOwner& owner) {
    RW_PATCH(GameRunProcedureEditorLaunch, OnInit, owner);
    ProcedureBase::OnInit(owner);
}

void GameRunProcedureEditorLaunch::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(GameRunProcedureEditorLaunch, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    start();
}

void GameRunProcedureEditorLaunch::start() {
    RW_PATCH(GameRunProcedureEditorLaunch, start);
    PreloadResources();
    P::LogError("----------------------------------start");
    TableMgr::Instance().StartLoad();
}

void GameRunProcedureEditorLaunch::PreloadResources() {
    RW_PATCH(GameRunProcedureEditorLaunch, PreloadResources);
    m_LoadedFlag.clear();
    m_LoginManager = nullptr;
    m_windowManager = nullptr;
    if (m_steps) {
        m_LoadedFlag = m_steps();
        if (!m_LoadedFlag.empty()) m_LoginManager = m_LoadedFlag.back();
    } else {
        m_LoadedFlag.push_back(&ZluaMgr::Instance());
        m_LoadedFlag.push_back(&LoginManager::Instance());
        m_windowManager = WindowManager::Instance();
        if (WindowManager* windows = m_windowManager.Get()) {
            m_LoadedFlag.push_back(windows);
            m_LoginManager = windows;
        } else {
            P::LogError(
                "GameRunProcedureEditorLaunch: there is no window manager; the test run does not start");
        }
    }
    for (PreloadInterFace* step : m_LoadedFlag)
        if (step) step->StartLoad();
}

void GameRunProcedureEditorLaunch::OnUpdate(ProcedureOwner& owner, float elapseSeconds,
                                            float realElapseSeconds) {
    RW_PATCH(GameRunProcedureEditorLaunch, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    PreloadInterFace* gate = Gate();
    if (!gate || !gate->IsReady() || isLoad) return;
    isLoad = true;
    FightTeam::IsSetLuaPlayerData = false;
    loadPrefabs();
}

PreloadInterFace* GameRunProcedureEditorLaunch::Gate() const {
    if (m_windowManager.Get()) return m_LoginManager;
    return m_steps ? m_LoginManager : nullptr;
}

void GameRunProcedureEditorLaunch::loadPrefabs() {
    RW_PATCH(GameRunProcedureEditorLaunch, loadPrefabs);
    auto needLoad = std::make_shared<std::int32_t>(static_cast<std::int32_t>(prefabs.size()));
    for (const std::string& name : prefabs) {
        const std::string path = AssetUtility::GetPreLoadPrefab(name);
        ResourceManager::Load<engine::GameObject>(
            path,
            engine::Owned(Alive(),
                          [this, needLoad, path](engine::GameObject* asset) {
                              if (!asset) {
                                  P::LogError("GameRunProcedureEditorLaunch: the template " + path +
                                              " did not load; the test run does not start");
                                  return;
                              }
                              engine::GameObject* go = engine::Object::Instantiate(asset);
                              go->SetName(asset->Name());
                              go->SetActive(true);
                              if (--*needLoad != 0) return;
                              isReady = true;
                              P::LogError("--------------------ddddd--------------start");
                              TestRunLinks::Get().GameInit();
                          }),
            eResCachePolicy::PermanentCache);
    }
}

void GameRunProcedureEditorLaunch::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    RW_PATCH(GameRunProcedureEditorLaunch, OnLeave, owner, isShutdown);
    ProcedureBase::OnLeave(owner, isShutdown);
}

void GameRunProcedureEditorLaunch::OnDestroy(ProcedureOwner& owner) {
    RW_PATCH(GameRunProcedureEditorLaunch, OnDestroy, owner);
    ProcedureBase::OnDestroy(owner);
}

}  // namespace Vornis

// What the scripts see of the battle controller's scene loading, stage entry and game speed: the
// operations by their names, a script function as a callback (nil: none), and the scene handle
// with its name and validity.
#include <functional>
#include <string>

#include "battle/flow/flow_scripts.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/script_step_detail.h"
#include "platform/scene/scene_manager.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"

namespace {

using flow_detail::Step;

}  // namespace

// Registers LoadedScene first and then GameCtrl, each as one chained expression. Members that need
// no conversion are bound by pointer, while operations that take a callback go through a lambda
// that turns the script's function into a C++ one. The quoted strings are the names scripts call,
// so they must stay as they are even if a C++ member is renamed.
void BindGameCtrlStageScripts(ScriptBinder& b) {
    // Name and path are bound as properties with a getter alone, so a script reads them like
    // fields, while IsValid has to be called. The empty constructor lets a script make a handle
    // before it has a scene to put in it.
    b.Class<engine::LoadedScene>()
        .Constructor<>()
        .Property("name", [](engine::LoadedScene& self) { return self.Name(); })
        .Property("path", [](engine::LoadedScene& self) { return self.Path(); })
        .Method("IsValid", [](engine::LoadedScene& self) { return self.IsValid(); });
    // The fields at the end of this chain expose the members themselves. Changing gameSpeed alone
    // does not alter the engine's time scale, the fight log or the replay; SetGameSpeed is the
    // call that keeps those in step.
    b.Class<GameCtrl>()
        .Method("LoadingScene",
                [](GameCtrl& self, const std::string& sceneName, const lua::LuaRef& callBack,
                   bool resetSameScene) { self.LoadingScene(sceneName, Step(callBack), resetSameScene); })
        .Method("LoadSceneInMain",
                [](GameCtrl& self, const std::string& sceneName, const lua::LuaRef& callBack) {
                    // Step wraps the Lua reference before the call, so LoadSceneInMain deals with
                    // an ordinary callback and knows nothing of Lua.
                    self.LoadSceneInMain(sceneName, Step(callBack));
                })
        .Method("UnloadSceneAsync", &GameCtrl::UnloadSceneAsync)
        .Method("GetSceneByName", &GameCtrl::GetSceneByName)
        .Method("SetActiveScene", &GameCtrl::SetActiveScene)
        .Method("GetActiveScene", &GameCtrl::GetActiveScene)
        .Method("resetLastSceneName", &GameCtrl::resetLastSceneName)
        .Method("IsUnloadSceneCache", &GameCtrl::IsUnloadSceneCache)
        .Method("InitGame", &GameCtrl::InitGame)
        .Method("EnterGuanQia", [](GameCtrl& self, const lua::LuaRef& action,
                                   bool isMapFight) { self.EnterGuanQia(Step(action), isMapFight); })
        .Method("ExitFightTeam", &GameCtrl::ExitFightTeam)
        .Method("InitEnvironment", &GameCtrl::InitEnvironment)
        .Method("SetGameSpeed", &GameCtrl::SetGameSpeed)
        .Method("GetGameSpeed", &GameCtrl::GetGameSpeed)
        .Method("PauseGameSpeed", &GameCtrl::PauseGameSpeed)
        .Method("ResumeGameSpeed", &GameCtrl::ResumeGameSpeed)
        .Method("ResetGameSpeed", &GameCtrl::ResetGameSpeed)
        .Method("ResetLastSaveGameSpeed", &GameCtrl::ResetLastSaveGameSpeed)
        .Method("HideFight", &GameCtrl::HideFight)
        .Method("ShowFight", &GameCtrl::ShowFight)
        .Method("ShowOrHideSoldier", &GameCtrl::ShowOrHideSoldier)
        .Method("SetHpPanelIsShow", &GameCtrl::SetHpPanelIsShow)
        .Method("DelAllHpPanel", &GameCtrl::DelAllHpPanel)
        .Method("GetRecyclePanelPosition", &GameCtrl::GetRecyclePanelPosition)
        .Method("ReadyHangUp", &GameCtrl::ReadyHangUp)
        .Method("StartHangUp", &GameCtrl::StartHangUp)
        .Method("SetHuangUpTime", &GameCtrl::SetHuangUpTime)
        .Method("resetCamera", &GameCtrl::resetCamera)
        .Method("ShowUpgreadSoliderEff", &GameCtrl::ShowUpgreadSoliderEff)
        .Method("getModuleIsOpenByID", &GameCtrl::getModuleIsOpenByID)
        .Field("gameSpeed", &GameCtrl::gameSpeed)
        .Field("lastGameTimeScale", &GameCtrl::lastGameTimeScale)
        .Field("m_lastSceneName", &GameCtrl::m_lastSceneName)
        .Field("m_lastAddSceneName", &GameCtrl::m_lastAddSceneName)
        .Field("teamInitPos", &GameCtrl::teamInitPos)
        .Field("atkCitySkipParam", &GameCtrl::atkCitySkipParam);
}

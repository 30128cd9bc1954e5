// The simulator's loop component.

#include "simulation/game_auto_loop_script.h"

#include "battle/units/i_ui_framework_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "simulation/game_auto_loop_mgr.h"

namespace {
void GameAutoOpenMainWindow() {
    BattleLinks::UIFramework().OpenWindow("MainWindow");
}
}  // namespace

void GameAutoLoopScript::Awake() {
    RW_PATCH(GameAutoLoopScript, Awake);
    if (engine::Transform* child = GetGameObject()->GetTransform()->Find("Button"))
        btn1 = child->GetGameObject()->GetComponent<engine::Button>();
    // The listener is a plain function that captures nothing of this component, so the button can
    // still call it after the component is gone.
    if (engine::Button* button = btn1.Get()) button->onClick.AddListener(&GameAutoOpenMainWindow);
    if (!instance) instance = this;
}

void GameAutoLoopScript::Update() {
    RW_PATCH(GameAutoLoopScript, Update);
    // startRun gates only this call: clearing it leaves the manager's countdown and running state
    // as they stand. IsGameReady is not consulted here.
    if (startRun) GameAutoLoopMgr::Instance().Run();
}

void GameAutoLoopScript::SetIsGameReady() {
    RW_PATCH(GameAutoLoopScript, SetIsGameReady);
    IsGameReady = true;
}

#include "modes/action/action_startup.h"

#include "modes/action/act_battle_ui.h"
#include "modes/action/act_box_size_module.h"
#include "modes/action/act_camera_controller.h"
#include "modes/action/act_move_module.h"
#include "modes/action/act_scene.h"
#include "modes/action/act_scene_links.h"
#include "modes/action/act_skill_action.h"
#include "modes/action/act_skill_indicators.h"
#include "modes/action/act_skill_module.h"
#include "modes/action/act_state_module.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "ui/framework/animation/flitter.h"

void ModesAction::Startup() {
    static const bool once = [] {
        // The boss scene's root component, as the scene file names it.
        engine::ComponentTypes::Register<BossActSceneController>("BossActSceneController");
        engine::ComponentTypes::Register<SmoothDirection>("SmoothDirection");
        engine::ComponentTypes::Register<ActCameraController>("ActCameraController");
        engine::ComponentTypes::Register<ActBattleUI>("ActBattleUI");
        engine::ComponentTypes::Register<AOTweenFlicker>("AOTweenFlicker");
        // The attack ring's pulse (also registered by the UI's animation scripts).
        engine::ComponentTypes::Register<AOTweenScale>("AOTweenScale");
        // The camera's immersive mode shows and hides the battle UI.
        ActSceneLinks::Get().setBattleUIActive = [](bool active) {
            if (ActBattleUI* ui = ActBattleUI::Inst()) ui->SetActive(active);
        };
        ActModuleRegistry::Register<ActStateModule>();
        ActModuleRegistry::Register<ActMoveModlue>();
        ActModuleRegistry::Register<ActNavAiModlue>();
        // Skills, their marks and the body rings.
        engine::ComponentTypes::Register<ActNavObstacle>("ActNavObstacle");
        engine::ComponentTypes::Register<SkillInstructMgr>("SkillInstructMgr");
        engine::ComponentTypes::Register<SkillLine>("SkillLine");
        engine::ComponentTypes::Register<InstructForwardSize>("InstructForwardSize");
        engine::ComponentTypes::Register<WarnCooldown>("WarnCooldown");
        ActModuleRegistry::Register<ActSkillModule>();
        ActModuleRegistry::Register<ActBoxSizeModule>();
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { ActSkillAction::BindScript(env.Binder()); });
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { ActScene::BindScript(env.Binder()); });
        return true;
    }();
    (void)once;
}

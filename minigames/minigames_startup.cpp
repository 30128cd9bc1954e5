/*
 * Prepares the engine and the script side for the mini-game. Startup first describes which fields
 * of the scene and camera components a template can fill, then registers component types under
 * string names, and last hands ZluaMgr a callback that runs BindScripts on a Lua environment.
 * Function-local statics keep the field descriptions and the callback to one run if Startup is
 * called again; the Register calls sit outside them and repeat.
 */
#include "minigames/minigames_startup.h"

#include "minigames/cutvx_camera_controller.h"
#include "minigames/cutvx_castle.h"
#include "minigames/cutvx_collision.h"
#include "minigames/cutvx_game_scene.h"
#include "minigames/cutvx_gem.h"
#include "minigames/cutvx_motion.h"
#include "minigames/cutvx_obstacles.h"
#include "minigames/cutvx_smooth_position.h"
#include "minigames/cutvx_step_reward.h"
#include "minigames/cutvx_tally.h"
#include "minigames/cutvx_util.h"
#include "minigames/erase_editor_tool.h"
#include "minigames/erase_mask.h"
#include "minigames/trigger_area.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "script/zlua_mgr.h"

namespace Minigames {

void Startup() {
    // The lambda runs on the first call alone, since a function-local static is initialised once.
    // Its strings name the fields in the stored template and must match it; renaming a C++ member
    // needs just the pointer edited.
    static const bool fields = [] {
        using engine::resource_detail::TemplateFields;
        // The references a scene's author sets on the scene component and the camera rig.
        TemplateFields<CutVxGameScene>("CutVxGameScene")
            .ComponentOf("_WorldCamera", &CutVxGameScene::_WorldCamera)
            .ComponentOf("CameraController", &CutVxGameScene::CameraController)
            .ComponentOf("EnvTransform", &CutVxGameScene::EnvTransform)
            .ComponentOf("ModelContainer", &CutVxGameScene::ModelContainer)
            .ComponentOf("GrassEdgeContainer", &CutVxGameScene::GrassEdgeContainer)
            .MaterialList("materialsInfantry", &CutVxGameScene::materialsInfantry)
            .MaterialList("materialsPikeman", &CutVxGameScene::materialsPikeman)
            .MaterialList("materialsArcher", &CutVxGameScene::materialsArcher)
            .MaterialList("materialsCavalry", &CutVxGameScene::materialsCavalry);
        // Two component references and one plain float. The class is in the CutVx namespace, but
        // its name is given without it, as in the Register call below.
        TemplateFields<CutVx::CutVxCameraController>("CutVxCameraController")
            .ComponentOf("m_ShakeCamer", &CutVx::CutVxCameraController::m_ShakeCamer)
            .ComponentOf("offestCamera", &CutVx::CutVxCameraController::offestCamera)
            .Float("smoothTime", &CutVx::CutVxCameraController::smoothTime);
        return true;
    }();
    (void)fields;
    // The string is the name the component type is registered under and can stay fixed when the
    // C++ class moves; the EraseEditor and CutVx types leave their namespace out of it.
    engine::ComponentTypes::Register<EraseEditor::EraseClipShape>("EraseClipShape");
    engine::ComponentTypes::Register<EraseEditor::CutVxObstacleShape>("CutVxObstacleShape");
    engine::ComponentTypes::Register<EraseEditor::EraseEditorTool>("EraseEditorTool");
    engine::ComponentTypes::Register<EraseMask>("EraseMask");
    engine::ComponentTypes::Register<CutVxMove>("CutVxMove");
    engine::ComponentTypes::Register<CutVxSpringback>("CutVxSpringback");
    engine::ComponentTypes::Register<CutVxRotation>("CutVxRotation");
    engine::ComponentTypes::Register<CutVxSmoothPosition>("CutVxSmoothPosition");
    engine::ComponentTypes::Register<CutVxCollision>("CutVxCollision");
    engine::ComponentTypes::Register<CutVx::CutVxPlayerCampComponent>("CutVxPlayerCampComponent");
    engine::ComponentTypes::Register<TriggerArea>("TriggerArea");
    engine::ComponentTypes::Register<CutVxTrap>("CutVxTrap");
    engine::ComponentTypes::Register<CutVxGem>("CutVxGem");
    engine::ComponentTypes::Register<CutVx::CutVxCameraController>("CutVxCameraController");
    engine::ComponentTypes::Register<CutVxResist>("CutVxResist");
    engine::ComponentTypes::Register<CutVxTally>("CutVxTally");
    engine::ComponentTypes::Register<CutVxMapEnv>("CutVxMapEnv");
    engine::ComponentTypes::Register<CutVxCastleDoor>("CutVxCastleDoor");
    engine::ComponentTypes::Register<CutVxCastleChest>("CutVxCastleChest");
    engine::ComponentTypes::Register<CutVxCastleStep>("CutVxCastleStep");
    engine::ComponentTypes::Register<CutVxCastleTrigger>("CutVxCastleTrigger");
    engine::ComponentTypes::Register<CutVxStepReward>("CutVxStepReward");
    engine::ComponentTypes::Register<CutVxGameScene>("CutVxGameScene");
    // The comma expression drops whatever AddEnvSetup returns and yields true, giving the static a
    // value. The lambda captures nothing and works on the environment passed to it, so it holds no
    // state between environments.
    static const bool bound =
        (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { BindScripts(env.Binder()); }), true);
    (void)bound;
}

}  // namespace Minigames

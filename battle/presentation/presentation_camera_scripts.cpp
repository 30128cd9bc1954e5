/*
 * Connects the battle camera's classes to the engine's component table and to the scripts.
 * RegisterCameraTypes and BindCameraScripts do not depend on each other and keep no state. Weather
 * and music calls from scripts go through BattleLinks::Presentation, while the environment calls
 * go straight to the EnvironmentManager instance.
 */
#include "battle/presentation/presentation_camera_scripts.h"

#include "battle/flow/game_ctrl.h"
#include "battle/presentation/camera_aspect.h"
#include "battle/presentation/camera_gray.h"
#include "battle/presentation/environment_manager.h"
#include "battle/presentation/gesture_process.h"
#include "battle/presentation/main_camera.h"
#include "battle/units/i_presentation_links.h"
#include "platform/types/component_types.h"
#include "script/lua/script_binder.h"

namespace BattlePresentation {

void RegisterCameraTypes() {
    engine::ComponentTypes::Register<MainCamera>("MainCamera");
    engine::ComponentTypes::Register<GestureProcess>("GestureProcess");
    engine::ComponentTypes::Register<CameraAspect>("CameraAspect");
    engine::ComponentTypes::Register<CameraGray>("CameraGray");
    engine::ComponentTypes::Register<GrayEffectController>("GrayEffectController");
}

// The two camera classes bind their own script methods; only the GameCtrl and EnvironmentManager
// entries are spelled out here.
void BindCameraScripts(ScriptBinder& b) {
    MainCamera::BindScript(b);
    GestureProcess::BindScript(b);
    // GameCtrl's weather operations, answered by this library through the presentation seam.
    b.Class<GameCtrl>()
        .Method("AddWeatherEffect",
                [](GameCtrl&, bool bFightWeather, bool bPlaySound) {
                    // The GameCtrl object is ignored. The presentation is looked up on each call
                    // and not captured at binding time, so a call reaches whichever one is
                    // installed then.
                    BattleLinks::Presentation().AddWeatherEffect(bFightWeather, bPlaySound);
                })
        .Method("ChangeWeather",
                [](GameCtrl&, std::int32_t id, float actionTime) {
                    BattleLinks::Presentation().ChangeWeather(id, actionTime);
                })
        .Method("PlaySceneMusic", [](GameCtrl&) { BattleLinks::Presentation().PlaySceneMusic(); })
        .Method("StopSceneMusic", [](GameCtrl&) { BattleLinks::Presentation().StopSceneMusic(); });
    // Scripts fetch the single instance through GetInstance and call the methods on it, the same
    // object that PresentationLinks uses for these operations.
    b.Class<EnvironmentManager>()
        .Static("GetInstance", [] { return &EnvironmentManager::GetInstance(); })
        .Method("InitEnvironment", &EnvironmentManager::InitEnvironment)
        .Method("hideSceneThings", &EnvironmentManager::hideSceneThings)
        .Method("genSceneThings", &EnvironmentManager::genSceneThings);
}

}  // namespace BattlePresentation

#include "ui/framework/views/view_scripts.h"

#include "platform/types/component_types.h"
#include "platform/ui/raw_image.h"
#include "script/lua/script_binder.h"
#include "ui/framework/views/game_cg_video.h"
#include "ui/framework/views/god_hero_cfg_control.h"
#include "ui/framework/views/mesh_renderer_show_control.h"
#include "ui/framework/views/particle_mask.h"
#include "ui/framework/views/recruit_scene.h"
#include "ui/framework/views/render_order.h"
#include "ui/framework/views/render_property.h"
#include "ui/framework/views/rt_entity.h"
#include "ui/framework/views/rt_manager.h"
#include "ui/framework/views/ui_easter_egg_mono.h"
#include "ui/framework/views/ui_scene_drag_control.h"

namespace UIViews {

void BindScripts(ScriptBinder& b) {
    // What a model view shows its texture on.
    b.Class<engine::RawImage>().Base<engine::Graphic>();
    RenderProperty::BindScript(b);
    ParticleMaskRect::BindScript(b);
    RendererOrder::BindScript(b);
    RendererLayersController::BindScript(b);
    RenderQueueOptimizationMono::BindScript(b);
    RTEntity::BindScript(b);
    RTManager::BindScript(b);
    RecruitScene::BindScript(b);
    RecruitSceneMapZT::BindScript(b);
    AniEvent::BindScript(b);
    GodHeroCfgControl::BindScript(b);
    UISceneDragControl::BindScript(b);
    MeshRendererShowControl::BindScript(b);
    GameCGVideo::BindScript(b);
    UIEasterEggMono::BindScript(b);
}

void Startup() {
    static const bool once = [] {
        // The engine's raw image, which model views and videos show their textures on.
        engine::ComponentTypes::Register<engine::RawImage>("RawImage");
        engine::ComponentTypes::Register<RenderProperty>("RenderProperty");
        engine::ComponentTypes::Register<ParticleMask>("ParticleMask");
        engine::ComponentTypes::Register<ParticleMaskRect>("ParticleMaskRect");
        engine::ComponentTypes::Register<ParticleOrder>("ParticleOrder");
        engine::ComponentTypes::Register<RenderOrder>("RenderOrder");
        engine::ComponentTypes::Register<RendererOrder>("RendererOrder");
        engine::ComponentTypes::Register<RendererLayersController>("RendererLayersController");
        engine::ComponentTypes::Register<RenderQueueOptimizationMono>("RenderQueueOptimizationMono");
        engine::ComponentTypes::Register<RTEntity>("RTEntity");
        engine::ComponentTypes::Register<RecruitScene>("RecruitScene");
        engine::ComponentTypes::Register<RecruitSceneMapZT>("RecruitSceneMapZT");
        engine::ComponentTypes::Register<AniEvent>("AniEvent");
        engine::ComponentTypes::Register<GodHeroCfgControl>("GodHeroCfgControl");
        engine::ComponentTypes::Register<UISceneDragControl>("UISceneDragControl");
        engine::ComponentTypes::Register<MeshRendererShowControl>("MeshRendererShowControl");
        engine::ComponentTypes::Register<engine::VideoPlayer>("VideoPlayer");
        engine::ComponentTypes::Register<GameCGVideo>("GameCGVideo");
        engine::ComponentTypes::Register<UIEasterEggMono>("UIEasterEggMono");
        return true;
    }();
    (void)once;
}

}  // namespace UIViews

#include "ui/framework/views/view_scripts.h"

#include "platform/types/component_types.h"
#include "platform/ui/raw_image.h"
#include "script/lua/script_binder.h"
#include "ui/framework/views/particle_mask.h"
#include "ui/framework/views/render_order.h"
#include "ui/framework/views/render_property.h"
#include "ui/framework/views/rt_entity.h"
#include "ui/framework/views/rt_manager.h"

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
        return true;
    }();
    (void)once;
}

}  // namespace UIViews

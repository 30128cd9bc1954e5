#include "battle/presentation/effect_types.h"

#include "battle/presentation/effect_components.h"
#include "battle/presentation/hud_manager.h"
#include "battle/presentation/hud_panels.h"
#include "platform/base/layer_mask.h"
#include "platform/types/component_types.h"

namespace BattlePresentation {

void RegisterEffectTypes() {
    using engine::ComponentTypes;
    ComponentTypes::Register<EffectAutoScale>("EffectAutoScale");
    ComponentTypes::Register<EffectNoTimeScaleMgr>("EffectNoTimeScaleMgr");
    ComponentTypes::Register<NoTimeScaleParticle>("NoTimeScaleParticle");
    ComponentTypes::Register<Effect_Shield>("Effect_Shield");
    ComponentTypes::Register<Hud_Effect_AnimationCurver>("Hud_Effect_AnimationCurver");
    if (engine::LayerMask::NameToLayer(HudManager::kLayerName) < 0)
        engine::LayerMask::SetLayerName(HudManager::kHudLayer, HudManager::kLayerName);
}

}  // namespace BattlePresentation

#include "battle/presentation/effect_types.h"

#include "battle/presentation/drop_body.h"
#include "battle/presentation/effect_components.h"
#include "battle/presentation/follow_hero_position.h"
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
    ComponentTypes::Register<DropCoin>("DropCoin");
    ComponentTypes::Register<DropItemBox>("DropItemBox");
    ComponentTypes::Register<UpDown>("UpDown");
    ComponentTypes::Register<FollowHeroPosition>("FollowHeroPosition");
    if (engine::LayerMask::NameToLayer(HudManager::kLayerName) < 0)
        engine::LayerMask::SetLayerName(HudManager::kHudLayer, HudManager::kLayerName);
}

}  // namespace BattlePresentation

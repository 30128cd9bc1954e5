/*
 * Fills the engine's component table with this library's model components, pairing a class with
 * the string that templates use for it. It is one function of independent calls that keeps no
 * state of its own.
 */
#include "battle/presentation/model_types.h"

#include "battle/presentation/animation_instancing.h"
#include "battle/presentation/animation_speed_state.h"
#include "battle/presentation/breakthrough_effect_controller.h"
#include "battle/presentation/dissolve_effect_controller.h"
#include "battle/presentation/enemy_animator_event.h"
#include "battle/presentation/ex_sprite_shader_paramer.h"
#include "battle/presentation/frame_anim.h"
#include "battle/presentation/model_delay_scale_controller.h"
#include "battle/presentation/model_enter_anim_partical_info.h"
#include "battle/presentation/model_shape_controller.h"
#include "battle/presentation/model_vertex_zoom.h"
#include "battle/presentation/player_animator_event.h"
#include "platform/types/component_types.h"

namespace BattlePresentation {

// Each string is written out apart from its type, so renaming a class does not change the name
// templates must use; changing a string breaks the templates that still list the old one. A new
// component that templates should list needs its own line here and its header above.
void RegisterModelTypes() {
    using engine::ComponentTypes;
    ComponentTypes::Register<DissolveEffectController>("DissolveEffectController");
    ComponentTypes::Register<FrameAnim>("FrameAnim");
    ComponentTypes::Register<ExSpriteShaderParamer>("ExSpriteShaderParamer");
    ComponentTypes::Register<BreakthroughEffectController>("BreakthroughEffectController");
    ComponentTypes::Register<ModelShapeController>("ModelShapeController");
    ComponentTypes::Register<ModelVertexZoom>("ModelVertexZoom");
    ComponentTypes::Register<ModelDelayScaleController>("ModelDelayScaleController");
    ComponentTypes::Register<ModelEnterAnimParticalInfo>("ModelEnterAnimParticalInfo");
    ComponentTypes::Register<PlayerAnimatorEvent>("PlayerAnimatorEvent");
    ComponentTypes::Register<EnemyAnimatorEvent>("EnemyAnimatorEvent");
    ComponentTypes::Register<AnimationSpeedState>("AnimationSpeedState");
    // Named as the engine names a component: by its class, without its namespace.
    ComponentTypes::Register<AnimationInstancing::AnimationInstancing>("AnimationInstancing");
    // This class also lives in the AnimationInstancing namespace and is registered by its bare
    // name, so that name must stay unique among the registered components.
    ComponentTypes::Register<AnimationInstancing::MaterialPackage>("MaterialPackage");
}

}  // namespace BattlePresentation

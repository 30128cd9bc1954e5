// What the scripts reach of the battle models' look: the shader-driven effects, the model shape,
// delayed scale and mesh combining, the entrance-animation data, the animation speed table, the
// animation event receivers and the instancing additions, each by its class's operations and the
// members set up in the template.
#include "battle/presentation/presentation_model_scripts.h"

#include <string>

#include "battle/presentation/animation_instancing.h"
#include "battle/presentation/animation_speed_state.h"
#include "battle/presentation/breakthrough_effect_controller.h"
#include "battle/presentation/combine_skinned.h"
#include "battle/presentation/dissolve_effect_controller.h"
#include "battle/presentation/enemy_animator_event.h"
#include "battle/presentation/ex_sprite_shader_paramer.h"
#include "battle/presentation/frame_anim.h"
#include "battle/presentation/model_delay_scale_controller.h"
#include "battle/presentation/model_enter_anim_partical_info.h"
#include "battle/presentation/model_shape_controller.h"
#include "battle/presentation/model_vertex_zoom.h"
#include "battle/presentation/player_animator_event.h"
#include "battle/units/script_fields.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/lua/script_binder.h"

namespace BattlePresentation {

namespace {

// Registers the four shader-driven effect classes one after another. The quoted name is what a
// script uses and the pointer beside it is the C++ member it reaches. Renaming a member stops the
// build here, while a changed string still compiles and breaks the scripts that use the old name,
// so odd spellings such as UseDissove and DissolveStarValue have to stay.
void BindShaderEffectScripts(ScriptBinder& b) {
    using D = DissolveEffectController;
    // Held in a named local because the class handle is needed again after the chain:
    // script_fields::Add is a free function that takes the handle as its first argument, so it
    // cannot be a link of the chain.
    auto dissolve = b.Class<D>();
    dissolve.Method("StartShowDissolve", &D::StartShowDissolve)
        .Method("RefreshPropertyBlock", &D::RefreshPropertyBlock)
        .Method("ResetPropertyBlock", &D::ResetPropertyBlock)
        .Static("Threshold_Id", &D::Threshold_Id)
        .Static("EdgeLength_Id", &D::EdgeLength_Id)
        .Field("ThresholdValue", &D::ThresholdValue)
        .Field("EdgeLengthValue", &D::EdgeLengthValue)
        .Field("DefaultThresholdValue", &D::DefaultThresholdValue)
        .Field("DefaultEdgeLengthValue", &D::DefaultEdgeLengthValue)
        .Field("UseDissove", &D::UseDissove)
        .Field("DelayShowEffect", &D::DelayShowEffect)
        .Field("DissolveDuration", &D::DissolveDuration)
        .Field("DissolveStarValue", &D::DissolveStarValue)
        .Field("DissolveEndValue", &D::DissolveEndValue)
        .Field("EdgeLength", &D::EdgeLength)
        .Field("EaseType", &D::EaseType);
    script_fields::Add(dissolve, "TargetTransform", &D::TargetTransform);
    script_fields::Add(dissolve, "tRenderer", &D::tRenderer);

    auto frames = b.Class<FrameAnim>();
    frames.Field("material2", &FrameAnim::material2)
        .Field("frames", &FrameAnim::frames)
        .Field("startIdx", &FrameAnim::startIdx)
        .Field("Speed", &FrameAnim::Speed);
    script_fields::Add(frames, "renderer2", &FrameAnim::renderer2);

    using X = ExSpriteShaderParamer;
    auto sprite = b.Class<X>();
    // Passing &X::Name works while the member has a single overload. A second SetStartIndex, for
    // instance, would leave the pointer's type ambiguous, and this entry would then need a cast or
    // a lambda.
    sprite.Method("SetStartIndex", &X::SetStartIndex)
        .Method("SetPlaySpeed", &X::SetPlaySpeed)
        .Method("GetFrameCount", &X::GetFrameCount)
        .Method("SetStopState", &X::SetStopState)
        .Method("SetPropertyBlock", &X::SetPropertyBlock)
        .Field("StartIndex", &X::StartIndex)
        .Field("isStop", &X::isStop)
        .Field("whcs", &X::whcs);
    script_fields::Add(sprite, "mRender", &X::mRender);

    using B = BreakthroughEffectController;
    auto steps = b.Class<B>();
    steps.Method("ShowBreakthroughStepEffect", &B::ShowBreakthroughStepEffect)
        .Method("changeStepTexture", &B::changeStepTexture)
        .Method("SetEffectActive", &B::SetEffectActive)
        .Field("StepTextures", &B::StepTextures);
    script_fields::Add(steps, "StepRenderers", &B::StepRenderers);
}

// Covers scaling, vertex zoom, mesh combining and the entrance-animation data. Classes with
// nothing for script_fields::Add are bound in one chained expression on what b.Class returns; the
// other two keep the handle in a local.
void BindModelShapeScripts(ScriptBinder& b) {
    using S = ModelShapeController;
    auto shape = b.Class<S>();
    shape.Method("SetScaleXYZ", &S::SetScaleXYZ)
        .Method("SetWeaponBoneScaleReverse", &S::SetWeaponBoneScaleReverse)
        .Method("SetScaleX", &S::SetScaleX)
        .Method("SetScaleY", &S::SetScaleY)
        .Method("SetScaleZ", &S::SetScaleZ)
        .Method("SetModelVertexZoom", &S::SetModelVertexZoom);
    script_fields::Add(shape, "modelVertexZoom", &S::modelVertexZoom);
    script_fields::Add(shape, "scaleChildTF", &S::scaleChildTF);
    script_fields::Add(shape, "weaponBoneNodeList", &S::weaponBoneNodeList);
    b.Class<ModelVertexZoom>()
        .Method("SetExtrusionAmount", &ModelVertexZoom::SetExtrusionAmount)
        .Static("_ExtrusionAmount", &ModelVertexZoom::_ExtrusionAmount);
    using Z = ModelDelayScaleController;
    b.Class<Z>()
        .Method("SetDelayTime", &Z::SetDelayTime)
        .Method("StartDelayScale", &Z::StartDelayScale)
        .Method("IsDelaying", &Z::IsDelaying)
        .Field("delayTime", &Z::delayTime)
        .Field("DefaultScale", &Z::DefaultScale);
    // The entries are all static, so a script needs no instance. CombineMaterial is the function
    // that PresentationLinks::CombineMaterial forwards to, which keeps scripts and battle code on
    // one merge; TryCombineObject is not bound here. The lambda gives the binder a callable with
    // one fixed signature, taking a std::string, and leaves the conversion to the parameter of
    // IsExcluded to the ordinary call inside it.
    b.Class<CombineSkinned>()
        .Static("CombineMaterial", &CombineSkinned::CombineMaterial)
        .Static("OnCollectNeedCambineObjectData", &CombineSkinned::OnCollectNeedCambineObjectData)
        .Static("IsExcluded", [](const std::string& name) { return CombineSkinned::IsExcluded(name); });
    using E = ModelEnterAnimParticalInfo;
    // Only data is bound for this class, with no Method entry: a script can reach the entrance
    // set-up but starts nothing through it.
    auto enter = b.Class<E>();
    enter.Field("bindOffsets", &E::bindOffsets)
        .Field("particleScales", &E::particleScales)
        .Field("bindParticleNames", &E::bindParticleNames)
        .Field("UseRTparticleScale", &E::UseRTparticleScale)
        .Field("bindLevOffsets", &E::bindLevOffsets)
        .Field("levParticleScales", &E::levParticleScales);
    script_fields::Add(enter, "bindBones", &E::bindBones);
    script_fields::Add(enter, "bindLevBones", &E::bindLevBones);
}

// Binds the speed table, the two event receivers and the instancing classes. The first three
// classes each expose an mAnimator through script_fields::Add.
void BindAnimationScripts(ScriptBinder& b) {
    auto speeds = b.Class<AnimationSpeedState>();
    // The speeds set here are shared: a SetSpeed call on one model also changes other models once
    // they enter the named state, so a script cannot use it to speed up a single unit.
    speeds.Method("SetSpeed", &AnimationSpeedState::SetSpeed)
        .Field("lastSpeed", &AnimationSpeedState::lastSpeed);
    script_fields::Add(speeds, "mAnimator", &AnimationSpeedState::mAnimator);
    auto player = b.Class<PlayerAnimatorEvent>();
    player.Field("clips", &PlayerAnimatorEvent::clips);
    script_fields::Add(player, "mAnimator", &PlayerAnimatorEvent::mAnimator);
    auto enemy = b.Class<EnemyAnimatorEvent>();
    // The script name is in lower case while the C++ accessor is Animator(), and the lambda joins
    // the two. Being bound as a method, it has to be called; mAnimator below reaches the member
    // itself without passing through the accessor.
    enemy.Method("animator", [](EnemyAnimatorEvent& self) { return self.Animator(); })
        .Field("clips", &EnemyAnimatorEvent::clips);
    script_fields::Add(enemy, "mAnimator", &EnemyAnimatorEvent::mAnimator);

    using I = AnimationInstancing::AnimationInstancing;
    auto instancing = b.Class<I>();
    // SetInstance and TryRemove are a pair, and registered shows which of them took effect last:
    // with instancing switched off, SetInstance leaves it false. ToogleBuffEffect is not among the
    // entries; battle code reaches it through PresentationLinks.
    instancing.Method("SetInstance", &I::SetInstance)
        .Method("TryRemove", &I::TryRemove)
        .Method("SetSpeedEx", &I::SetSpeedEx)
        .Method("TryAddAnimationEvent", &I::TryAddAnimationEvent)
        .Method("IsReady", &I::IsReady)
        .Method("IsPlaying", &I::IsPlaying)
        .Method("PlayAnimation", &I::PlayAnimation)
        .Method("Pause", &I::Pause)
        .Method("Resume", &I::Resume)
        .Method("IsPaused", &I::IsPaused)
        .Field("soldierKind", &I::soldierKind)
        .Field("registered", &I::registered);
    script_fields::Add(instancing, "prototype", &I::prototype);
    using M = AnimationInstancing::AnimationInstancingMgr;
    // The getter is a lambda without captures, so binding does not fetch the manager;
    // M::Instance() runs when the property is read.
    b.Class<M>()
        .StaticProperty("Instance", [] { return M::Instance(); })
        .Method("UseInstancing", &M::UseInstancing)
        .Method("SetUseInstancing", &M::SetUseInstancing)
        .Method("ShowAllInstancs", &M::ShowAllInstancs)
        .Method("ToggleAllInstancVisible", &M::ToggleAllInstancVisible)
        .Method("OnChangedLayer", &M::OnChangedLayer);
    using A = AnimationInstancing::AnimationManager;
    // A script calling LoadTextAsset reaches the same manager instance as
    // PresentationLinks::LoadTextAsset.
    b.Class<A>()
        .StaticProperty("Instance", [] { return A::Instance(); })
        .Method("LoadTextAsset", &A::LoadTextAsset);
}

}  // namespace

// The one way into the three helpers, which have internal linkage. Each class is bound by exactly
// one of them, so a class moved between helpers has to leave its old place.
void BindModelScripts(ScriptBinder& b) {
    BindShaderEffectScripts(b);
    BindModelShapeScripts(b);
    BindAnimationScripts(b);
}

}  // namespace BattlePresentation

// The script surface of the tween components (CS.Flitter, CS.AOTweenScale and its kin, CS.UITools,
// CS.baseItemAnim, CS.CanvasGroupAnimation, CS.FadeInOut).
#include <cstdint>

#include "platform/core/transform.h"
#include "script/lua/script_binder.h"
#include "ui/framework/animation/animation_scripts_detail.h"
#include "ui/framework/animation/flitter.h"
#include "ui/framework/animation/item_anims.h"
#include "ui/framework/animation/tween_components.h"

namespace UIAnimations::detail {

// Binds the tween components, from the Flitter base to the classes built on it and then the
// unrelated helpers. Script names are independent of the C++ names, so the strings must stay as
// they are when members are renamed.
void BindTweenComponents(ScriptBinder& b) {
    // The four names are paired with enumerators rather than numbers, so reordering the C++ enum
    // keeps each script name on its own style.
    b.Enum<Flitter::Style>({{"Once", Flitter::Style::Once},
                            {"Loop", Flitter::Style::Loop},
                            {"Repeatedly", Flitter::Style::Repeatedly},
                            {"PingPong", Flitter::Style::PingPong}});
    // The lambdas fix the argument list that scripts see. SetAlpha takes its style as a 32-bit
    // integer, so a change to the enum's numbering would affect callers that pass plain numbers
    // even though the named values follow along.
    b.Class<Flitter>()
        .Method("PlayForward", [](Flitter& f) { f.PlayForward(); })
        .Method("PlayReverse", [](Flitter& f) { f.PlayReverse(); })
        .Method("StartValue", [](Flitter& f) { f.StartValue(); })
        .Method("EndValue", [](Flitter& f) { f.EndValue(); })
        .Method("DoAwake", [](Flitter& f) { f.DoAwake(); })
        .Method("DoStart", [](Flitter& f) { f.DoStart(); })
        .Method("SetAlpha", [](Flitter& f, float startalpha, float alpha, float animTime,
                               std::int32_t style) { f.SetAlpha(startalpha, alpha, animTime, style); })
        .Field("IsStartRun", &Flitter::IsStartRun)
        .Field("style", &Flitter::style)
        .Field("OnComplete", &Flitter::OnComplete);
    // Playback calls such as PlayForward come from the Flitter base. Scale has a getter and no
    // setter, so scripts can read it but not assign it, whereas myTransform has both. The start
    // value is spelled Form and pairs with To.
    b.Class<AOTweenScale>()
        .Base<Flitter>()
        .Method("Stop", &AOTweenScale::Stop)
        .Method("StopReset", &AOTweenScale::StopReset)
        .Field("Form", &AOTweenScale::Form)
        .Field("To", &AOTweenScale::To)
        .Field("Time", &AOTweenScale::Time)
        .Field("IsStop", &AOTweenScale::IsStop)
        .Property("Scale", [](AOTweenScale& s) { return s.Scale(); })
        .Property(
            "myTransform", [](AOTweenScale& s) { return s.myTransform(); },
            [](AOTweenScale& s, engine::Transform* t) { s.SetmyTransform(t); });
    // Has no names of its own; the chain of bases gives scripts the AOTweenScale members and,
    // beyond them, those of Flitter.
    b.Class<AOTweenBigScale>().Base<AOTweenScale>();
    b.Class<BigSmall>()
        .Method("RecoverAnim", &BigSmall::RecoverAnim)
        .Field("range", &BigSmall::range)
        .Field("duration", &BigSmall::duration);
    b.Class<ShakeAni>().Method("ToShake", &ShakeAni::ToShake);
    // Bound without members, which lets scripts name the type but gives them nothing to call or
    // set on it.
    b.Class<SmallToBig>();
    // A static entry: scripts call it on the class and pass the transform as the first argument.
    // The arguments go by position, so the order here must match the C++ function.
    b.Class<UITools>().Static("AnimIgnoreTimeScaleByRotationZ",
                              [](engine::Transform* t, float duration, std::int32_t loopNum, float endAngle,
                                 std::int32_t forword, bool ignoreTimeScale) {
                                  return UITools::AnimIgnoreTimeScaleByRotationZ(
                                      t, duration, loopNum, endAngle, forword, ignoreTimeScale);
                              });
    b.Class<baseItemAnim>()
        .Method("Play", &baseItemAnim::Play)
        .Method("Pause", &baseItemAnim::Pause)
        .Method("Kill", &baseItemAnim::Kill);
    // Both Start calls take the action before the delay. The delay argument is separate from the
    // bound delay field, so setting the field does not replace the argument.
    b.Class<CanvasGroupAnimation>()
        .Method("StartShowAnimation",
                [](CanvasGroupAnimation& c, ScriptAction action, float delay) {
                    // AnimationAction keeps an empty delegate empty, so the component can tell
                    // that no action was given.
                    c.StartShowAnimation(AnimationAction(action), delay);
                })
        .Method("StartHideAnimation",
                [](CanvasGroupAnimation& c, ScriptAction action, float delay) {
                    c.StartHideAnimation(AnimationAction(action), delay);
                })
        .Field("m_time", &CanvasGroupAnimation::m_time)
        .Field("IsAutomatic", &CanvasGroupAnimation::IsAutomatic)
        .Field("IsAutoHide", &CanvasGroupAnimation::IsAutoHide)
        .Field("delay", &CanvasGroupAnimation::delay)
        .Field("AnimState", &CanvasGroupAnimation::AnimState);
    // BugSwitch::OnEnable writes this same field on its two tips, so a value set by a script on
    // such a tip is replaced when the switch is next enabled.
    b.Class<FadeInOut>().Field("TotalTime", &FadeInOut::TotalTime);
}

}  // namespace UIAnimations::detail

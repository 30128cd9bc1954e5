/*
 * The base methods do nothing beyond their hook lines, apart from the start-up in Awake and Start,
 * so the visible work is in AOTweenScale. Its PlayForward and PlayReverse pass Form and To in
 * either order to Play, which starts a first Leg; the completion of each leg then decides by style
 * whether another follows. IsStop links them: Play clears it, Stop and StopReset set it, and the
 * chaining styles read it between legs.
 */
#include "ui/framework/animation/flitter.h"

#include "foundation/patch/patch_hook.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"

void Flitter::Awake() {
    RW_PATCH(Flitter, Awake);
    if (!OnComplete) OnComplete = FlitterComplete([] {});
    DoAwake();
}

void Flitter::Start() {
    RW_PATCH(Flitter, Start);
    if (IsStartRun) PlayForward();
}

void Flitter::DoAwake() {
    RW_PATCH(Flitter, DoAwake);
}

void Flitter::DoStart() {
    RW_PATCH(Flitter, DoStart);
}

void Flitter::PlayForward() {
    RW_PATCH(Flitter, PlayForward);
}

void Flitter::PlayReverse() {
    RW_PATCH(Flitter, PlayReverse);
}

void Flitter::StartValue() {
    RW_PATCH(Flitter, StartValue);
}

void Flitter::EndValue() {
    RW_PATCH(Flitter, EndValue);
}

void Flitter::SetAlpha(float startalpha, float alpha, float animTime, std::int32_t style) {
    RW_PATCH(Flitter, SetAlpha, startalpha, alpha, animTime, style);
}

engine::Transform* AOTweenScale::myTransform() {
    RW_PATCH(AOTweenScale, myTransform);
    if (!tr) tr = GetTransform();
    return tr.Get();
}

engine::Vector3 AOTweenScale::Scale() {
    RW_PATCH(AOTweenScale, Scale);
    engine::Transform* t = myTransform();
    return t ? t->LocalScale() : engine::Vector3::One();
}

void AOTweenScale::PlayForward() {
    RW_PATCH(AOTweenScale, PlayForward);
    Play(Form, To);
}

void AOTweenScale::PlayReverse() {
    RW_PATCH(AOTweenScale, PlayReverse);
    Play(To, Form);
}

void AOTweenScale::Play(engine::Vector3 from, engine::Vector3 to) {
    IsStop = false;
    // PingPong does not snap: with Form 1, To 2 and a current scale of 1.5, the first leg runs 1.5
    // to 2 and the next 2 to 1.
    Leg(from, to, style != Style::PingPong, false);
}

void AOTweenScale::Leg(engine::Vector3 from, engine::Vector3 to, bool snap, bool back) {
    engine::Transform* t = myTransform();
    if (!t) return;
    if (snap) t->SetLocalScale(from);
    auto tween = engine::DOScale(t, to, Time);
    // The completion goes through a Ref and not through this, because the tween can outlast the
    // component.
    engine::Ref<AOTweenScale> self(this);
    tween->OnComplete(engine::Unowned([self, from, to, back] {
        AOTweenScale* me = self.Get();
        if (!me) return;
        switch (me->style) {
            case Style::Once:
                if (me->OnComplete) me->OnComplete();
                break;
            case Style::Loop:
                // Without the snap the next leg would start at `to` and stand still.
                if (!me->IsStop) me->Leg(from, to, true, false);
                break;
            case Style::Repeatedly:
                // The return leg carries back = true, so its own completion starts nothing more.
                if (!me->IsStop && !back) me->Leg(to, from, false, true);
                break;
            case Style::PingPong:
                if (!me->IsStop) me->Leg(to, from, false, false);
                break;
        }
    }));
}

void AOTweenScale::Stop() {
    RW_PATCH(AOTweenScale, Stop);
    IsStop = true;
}

void AOTweenScale::StopReset() {
    RW_PATCH(AOTweenScale, StopReset);
    IsStop = true;
    engine::Transform* t = myTransform();
    if (!t) return;
    // The kill comes before the scale is written; a tween still running would overwrite Form on
    // its next step.
    engine::DOTween::Kill(t, false);
    t->SetLocalScale(Form);
}

void AOTweenScale::StartValue() {
    RW_PATCH(AOTweenScale, StartValue);
    Form = Scale();
}

void AOTweenScale::EndValue() {
    RW_PATCH(AOTweenScale, EndValue);
    To = Scale();
}

void AOTweenBigScale::OnEnable() {
    RW_PATCH(AOTweenBigScale, OnEnable);
    // StopReset sets IsStop and PlayForward clears it again, so swapping the two would leave the
    // object standing at Form.
    StopReset();
    PlayForward();
}

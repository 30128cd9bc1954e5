/*
 * Shows a model at DefaultScale for delayTime seconds, then gives it back the scale it had, which
 * waits in recordScale while a tween sequence serves as the timer.
 */
#include "battle/presentation/model_delay_scale_controller.h"

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_manager.h"

void ModelDelayScaleController::SetDelayTime(float time) {
    RW_PATCH(ModelDelayScaleController, SetDelayTime, time);
    delayTime = time;
}

void ModelDelayScaleController::StartDelayScale() {
    RW_PATCH(ModelDelayScaleController, StartDelayScale);
    if (delayTime <= 0.0f || m_delaying) return;
    engine::Transform* t = GetTransform();
    if (t->LocalScale() == recordScale) return;
    recordScale = t->LocalScale();
    t->SetLocalScale(DefaultScale);
    m_delaying = true;
    // The component may be destroyed before the interval ends, so the callback looks it up through
    // this reference and stops on null.
    engine::Ref<ModelDelayScaleController> self(this);
    auto wait = engine::DOTween::Sequence();
    wait->AppendInterval(delayTime);
    wait->OnComplete(engine::Unowned([self] {
        ModelDelayScaleController* me = self.Get();
        if (!me) return;
        me->GetTransform()->SetLocalScale(me->recordScale);
        me->recordScale = me->DefaultScale;
        me->m_delaying = false;
    }));
    wait->SetTarget(this);
}

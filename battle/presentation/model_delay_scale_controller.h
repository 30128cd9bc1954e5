#pragma once
// Shows a model at DefaultScale for delayTime seconds of game time, then puts its own scale back.
// A start while a delay runs is ignored (a second start would otherwise record the default scale
// as the one to restore and leave the model at DefaultScale). Main thread.

#include "foundation/patch/patch_hook.h"
#include "platform/core/mono_behaviour.h"
#include "platform/math/vector3.h"

class ModelDelayScaleController : public engine::MonoBehaviour {
public:
    void SetDelayTime(float time);
    // Nothing for a delay of 0 or less, while a delay runs, or when the scale is recordScale.
    void StartDelayScale();
    bool IsDelaying() const { return m_delaying; }

    float delayTime = 10.1f;
    engine::Vector3 DefaultScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 recordScale{1.0f, 1.0f, 1.0f};

private:
    bool m_delaying = false;
};

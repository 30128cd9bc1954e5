#pragma once
// Small motions of UI elements: an endless pulse (BigSmall), a one-off rotation shake
// (ShakeAni), a spin that may ignore the time scale (UITools) and SmallToBig, which does nothing.

#include <cstdint>

#include "platform/core/transform.h"
#include "platform/tween/tween.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

// Pulses its object's local scale 1 -> range -> 1 ... (duration each way) while enabled.
class BigSmall : public AbsComMono {
public:
    void OnEnable() override;
    // Scale 1 and the transform's tweens killed (completed).
    void OnDisable() override;
    // The transform's tweens killed without completing.
    void OnDestroy() override;
    // Kills the transform's tweens (completing them), scale 1, then the endless yoyo to range.
    void RecoverAnim();

    float range = 1.1f;
    float duration = 0.8f;
};

class ShakeAni : public AbsComMono {
public:
    // 2 s rotation shake, 15 degrees about x and z, vibrato 10, randomness 90, fading, linear.
    void ToShake();
};

class SmallToBig : public AbsComMono {};

class UITools {
public:
    UITools() = delete;

    // Spins tran about z from rotation 0 to (loopNum x 360 + endAngle) x forword degrees over
    // duration (default ease; unscaled time when ignoreTimeScale). Returns a new empty sequence
    // (the spin is not part of it).
    static engine::SequencePtr AnimIgnoreTimeScaleByRotationZ(engine::Ref<engine::Transform> tran,
                                                              float duration, std::int32_t loopNum,
                                                              float endAngle, std::int32_t forword,
                                                              bool ignoreTimeScale);
};

#pragma once
// Reward items and panels: a pop followed by slow breathing (baseItemAnim), a group fade on
// enabling and disabling (CanvasGroupAnimation), and a floating tip that fades in, holds, rises
// and fades out (FadeInOut).

#include <functional>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "util/abs_com_mono.h"

class baseItemAnim : public engine::MonoBehaviour {
public:
    // Scale 3, the object active, the pop tween restarted from its start.
    void Play();
    // Pauses the breathing and the pop (making them when missing).
    void Pause();
    // Kills the breathing and then the pop (without completing) and forgets both.
    void Kill();

    // The pop: scale to 0.7 over 0.15 s, InCubic, kept after its end; its end restarts the
    // breathing. Made again once killed.
    engine::TweenPtr tw();
    void Settw(engine::TweenPtr tween);
    // The breathing: scale to 0.75 over 2..3 s (drawn once), InOutQuad, endless yoyo, kept.
    engine::SequencePtr seq();
    void Setseq(engine::SequencePtr sequence);

    engine::TweenPtr _tw;
    engine::SequencePtr _seq;
    bool iskill = false;
};

class CanvasGroupAnimation : public engine::MonoBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    // The object's canvas group (added when missing) from alpha 0 to 1 over m_time after delay;
    // action (may be empty) at the end.
    void StartShowAnimation(std::function<void()> action, float delay);
    void StartHideAnimation(std::function<void()> action, float delay);

    float m_time = 0.5f;
    bool IsAutomatic = true;
    bool IsAutoHide = false;
    float delay = 0.0f;
    // -1 before the first automatic animation, 1 after an automatic show, 2 after a hide.
    std::int32_t AnimState = -1;

private:
    void Fade(float from, float to, std::function<void()> action, float wait);
};

class FadeInOut : public AbsComMono {
public:
    // Caches the image on its own object.
    void Awake() override;
    // Position 0, white at alpha 0, then: fade in 0.75 s, hold TotalTime - 1.5 s (none when
    // negative), rise to local y 100 while fading out over 0.75 s, then the transform's tweens
    // are killed. Nothing without an image.
    void OnEnable() override;

    float TotalTime = 7.0f;
    engine::Ref<engine::Image> image;
};

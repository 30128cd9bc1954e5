/*
 * Builds a tween of a source's volume towards endVolume, names the source as its target and adds
 * it to the current TweenManager; once the Ref tests false, reads give 0 and writes are skipped.
 */
#include "platform/tween/audio_fade.h"

#include "platform/math/mathf.h"
#include "platform/tween/tween_manager.h"

namespace engine {

std::shared_ptr<Tweener<float>> DOFade(AudioSource* source, float endVolume, float duration) {
    Ref<AudioSource> ref(source);
    auto tween = std::make_shared<Tweener<float>>(
        [ref] { return ref ? ref->Volume() : 0.0f; },
        [ref](const float& v) {
            if (ref) ref->SetVolume(v);
        },
        endVolume, duration,
        [](const float& a, const float& b, float t) { return Mathf::LerpUnclamped(a, b, t); });
    tween->SetTarget(source);
    TweenManager::Current().Add(tween);
    return tween;
}

}  // namespace engine

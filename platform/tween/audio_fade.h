#pragma once
// The volume fade of an audio source, with the source as its target: it reads the volume when it
// starts and dies with the source.

#include <memory>

#include "platform/audio/audio.h"
#include "platform/tween/tween.h"

namespace engine {

std::shared_ptr<Tweener<float>> DOFade(AudioSource* source, float endVolume, float duration);

}  // namespace engine

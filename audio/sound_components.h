#pragma once
// The small components that trigger sounds: AudioPlay (a button's sound on click, press or
// release), AudioScenePlay (a sound while its object is enabled) and RainSound (the rain ambience,
// on when the stored switch "voluem" is "1", two seconds after it is enabled).

#include <cstdint>

#include "platform/audio/audio.h"
#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

enum class enButtonEventType : std::int32_t { Click = 0, Up = 1, Down = 2 };

class AudioPlay : public AbsComMono {
public:
    static constexpr float kVolume = 0.65f;
    static void BindScript(ScriptBinder& b);

    void OnPointerClick();
    void OnPointerDown();
    void OnPointerUp();
    // AudioID through the audio centre at 0.65; nothing for 0.
    void OnPlayAudio();

    std::int32_t AudioID = 0;
    enButtonEventType buttonEventType = enButtonEventType::Click;
};

class AudioScenePlay : public AbsComMono {
public:
    static void BindScript(ScriptBinder& b);

    void OnEnable() override;
    void OnPlayAudio();
    void SetAudioID(std::int32_t id);

    std::int32_t AudioID = 0;
    float soundV = 0.65f;
};

class RainSound : public AbsComMono {
public:
    static constexpr float kDelaySeconds = 2.0f;

    void OnEnable() override;
    void Start() override {}
    void Update() override {}
    engine::Coroutine DelayFuc(float delaySeconds);

    engine::Ref<engine::AudioSource> audioSource;
    bool volume = true;
};

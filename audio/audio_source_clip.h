#pragma once
// The earlier single-class channel: ordinary rows interrupt or play beside on extra channels of
// the same object, scene rows (Type 2) play one at a time with counted repeats and flash-back
// sounds, without cross-fades, memory of the replaced sound or ducking. Nothing but its own
// SynchPlay builds one; the centre uses the three channels of audio_channels.h.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include <tsl/ordered_map.h>

#include "audio/audio_channels.h"

class AudioSourceClip {
public:
    explicit AudioSourceClip(engine::GameObject* _targetObj);
    AudioSourceClip(const AudioSourceClip&) = delete;
    AudioSourceClip& operator=(const AudioSourceClip&) = delete;

    void PlayAudio(const musicControl& _music, std::shared_ptr<engine::AudioClip> _clip, float soundV);
    void SenceAudioPlay(std::shared_ptr<engine::AudioClip> _clip, const musicControl& _control);
    // Stop, loop, clip, priority 128, play (from the start).
    void OnPlay(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> _clip, bool isLoop,
                float soundV);
    void Stop(std::int32_t _musicid);
    void SetEnabled(bool isActive);
    std::int32_t GetMusicID();
    void PlayClip(std::shared_ptr<engine::AudioClip> _clip);
    void SetNowMusicControl(std::shared_ptr<engine::AudioClip> _clip, const musicControl* _control);
    bool isPlaying() const;
    float Volume() const;
    void SetVolume(float value);
    float Pitch() const;
    void SetPitch(float v);
    float StereopanPan() const;
    void SetStereopanPan(float v);
    float SpatialBlend() const;
    void SetSpatialBlend(float v);
    float ReverbZoneMix() const;
    void SetReverbZoneMix(float v);

    engine::AudioSource* MainAudioSource() const { return m_MainAudioSource.Get(); }
    const std::vector<std::unique_ptr<AudioSourceClip>>& Extras() const { return m_List_Not_ActiveAS; }
    const AudioQueue& NowMusicControl() const { return m_NowMusicControl; }

    std::int32_t SaveCount = 0;

private:
    void SynchPlay(std::shared_ptr<engine::AudioClip> _clip, const musicControl& _music, float soundV);
    void AtOncePlay(std::shared_ptr<engine::AudioClip> _clip, const musicControl& _control, float soundV);

    engine::Ref<engine::AudioSource> m_MainAudioSource;
    std::vector<std::unique_ptr<AudioSourceClip>> m_List_Not_ActiveAS;
    AudioQueue m_NowMusicControl;
    engine::Ref<engine::GameObject> m_TargetObj;
    std::deque<std::int32_t> audioQueues;
    tsl::ordered_map<std::int32_t, AudioQueue> m_DicAudioQueue;
};

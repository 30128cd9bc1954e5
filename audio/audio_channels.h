#pragma once
// The audio centre's channels: each turns "play this clip for this musicControl row" into work on
// engine audio sources on its own object. The ordinary channel (kind 1) interrupts or plays beside
// on pooled extra sources; the scene channel (kind 2) plays one sound at a time with counted
// repeats, cross-fades and flash-back sounds that hand back to the one they interrupted; the queue
// channel (kind 3) plays one sound per numbered queue under a priority rule and a cool-down per
// row. All of them duck on request and return to their stored volume. Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class musicControl;

// The channel kinds; the value is the channel's slot and the musicControl row's Type.
enum class enAudioType : std::int32_t { Other = 1, Scenes = 2, Queue = 3, Max = 4 };

// What the channels decided, for a log of the run: each accepted play and each dropped one, with
// a line for the log when one is set. Shared by the channels of one centre.
struct AudioDecisions {
    std::function<void(const std::string&)> log;
    std::int32_t plays = 0;
    std::int32_t drops = 0;

    void Play(const std::string& line);
    void Drop(const std::string& line);
};

// One remembered sound: its clip, its row and a play position in seconds.
class AudioQueue {
public:
    std::shared_ptr<engine::AudioClip> Clip;
    const ::musicControl* musicControl = nullptr;
    float time = 0.0f;

    void SetAudioQueue(std::shared_ptr<engine::AudioClip> clip, const ::musicControl* control);
    void SetAudioQueue(std::shared_ptr<engine::AudioClip> clip, const ::musicControl* control,
                       float playTime);
};

class AudioSourceClipBase {
public:
    // The volume a channel starts with: the engine's default source volume.
    static constexpr float kDefaultVolume = 1.0f;

    // Fades still running on the main source end with the channel (their actions reach it).
    virtual ~AudioSourceClipBase();
    AudioSourceClipBase(const AudioSourceClipBase&) = delete;
    AudioSourceClipBase& operator=(const AudioSourceClipBase&) = delete;

    virtual void SetEnabled(bool isActive);
    virtual void Stop(std::int32_t _musicid);
    virtual void PlayAudio(const musicControl& _music, std::shared_ptr<engine::AudioClip> _clip,
                           float soundV);
    // On source: stop, loop, clip, priority 128, position `time`, play (soundV is not applied).
    virtual void OnPlay(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> _clip, bool isLoop,
                        float soundV, float time);
    virtual void OnReplay(const musicControl& _music, std::shared_ptr<engine::AudioClip> _clip, float soundV);
    virtual void OnSetVolume(float _volume, float _time);
    virtual float Volume() const;
    virtual void SetVolume(float value);

    // On the main source: clip, loop on, priority 128, play.
    void PlayClip(std::shared_ptr<engine::AudioClip> _clip);
    void SetNowMusicControl(std::shared_ptr<engine::AudioClip> _clip, const musicControl* _control);
    bool isPlaying() const;
    float Pitch() const;
    void SetPitch(float v);
    float StereopanPan() const;
    void SetStereopanPan(float v);
    float SpatialBlend() const;
    void SetSpatialBlend(float v);
    float ReverbZoneMix() const;
    void SetReverbZoneMix(float v);

    const AudioQueue& NowMusicControl() const { return m_NowMusicControl; }
    engine::AudioSource* MainAudioSource() const { return m_MainAudioSource.Get(); }
    engine::GameObject* TargetObj() const { return m_TargetObj.Get(); }

    enAudioType AudioType = enAudioType::Other;
    // Where the channel reports its decisions (none: nothing is reported).
    std::shared_ptr<AudioDecisions> decisions;

protected:
    explicit AudioSourceClipBase(engine::GameObject* _targetObj);

    // The duck of a channel: the main source drops at once to the stored volume × ratio and
    // holds it for `time`; then the tween volume is cleared and the stored volume comes back.
    // A fade still running is killed first (completed when completeRunning).
    void DuckMainSource(float ratio, float time, bool completeRunning);

    engine::Ref<engine::AudioSource> m_MainAudioSource;
    engine::Ref<engine::GameObject> m_TargetObj;
    AudioQueue m_NowMusicControl;
    // The volume the channel keeps for its main source, and the one a duck holds.
    float mAudioSourceVolume = kDefaultVolume;
    float mTweenVolume = 0.0f;
    // The owner of the channel's fade callbacks.
    engine::LifeToken m_life;
};

// Kind 1: one-shot and looping effects.
class AudioSourceOtherClip : public AudioSourceClipBase {
public:
    explicit AudioSourceOtherClip(engine::GameObject* _targetObj);

    void SetEnabled(bool isActive) override;
    // Stops the main source and every extra that plays the row (a loop here ends only so).
    void Stop(std::int32_t _musicid) override;
    void PlayAudio(const musicControl& _music, std::shared_ptr<engine::AudioClip> _clip,
                   float soundV) override;
    void OnSetVolume(float _volumeRatio, float _time) override;
    float Volume() const override;
    void SetVolume(float value) override;

    void AtOncePlay(std::shared_ptr<engine::AudioClip> _clip, const musicControl& _control, float soundV);
    void SynchPlay(std::shared_ptr<engine::AudioClip> _clip, const musicControl& _music, float soundV);

    const std::vector<std::unique_ptr<AudioSourceOtherClip>>& Extras() const { return m_List_Not_ActiveAS; }
    float StoredVolume() const { return mAudioSourceVolume; }

private:
    std::vector<std::unique_ptr<AudioSourceOtherClip>> m_List_Not_ActiveAS;
};

// Kind 3: numbered queues, one sound each.
class AudioSourceQueueClip : public AudioSourceClipBase {
public:
    explicit AudioSourceQueueClip(engine::GameObject* _targetObj);

    void SetEnabled(bool isActive) override;
    // Stops every sub-channel that plays the row.
    void Stop(std::int32_t _musicid) override;
    void PlayAudio(const musicControl& _music, std::shared_ptr<engine::AudioClip> _clip,
                   float soundV) override;
    void OnSetVolume(float _volumeRatio, float _time) override;
    float Volume() const override;
    void SetVolume(float value) override;

    // The row's cool-down on the scaled game clock; a true answer stamps the row.
    bool CheckCD(const musicControl& _music);
    void SynchPlay(std::shared_ptr<engine::AudioClip> _clip, const musicControl& _music, float soundV);
    AudioSourceQueueClip* TryGetSynchSourcePlay(std::int32_t _index);
    AudioSourceQueueClip* GetSynchSourcePlay(std::int32_t _index);
    // Dropped while a sound of higher QueuePriority plays here.
    void AtOncePlay(std::shared_ptr<engine::AudioClip> _clip, const musicControl& _control, float soundV);

    // The sub-channel of a queue number, null before its first use.
    AudioSourceQueueClip* SubChannel(std::int32_t queue) const;

private:
    tsl::ordered_map<std::int32_t, float> mLastUseTime;
    tsl::ordered_map<std::int32_t, std::unique_ptr<AudioSourceQueueClip>> m_List_Not_ActiveAS;
};

// Kind 2: scene sounds and music.
class AudioSourceSecneClip : public AudioSourceClipBase {
public:
    static constexpr float kResumeVolume = 0.65f;

    explicit AudioSourceSecneClip(engine::GameObject* _targetObj);

    void Stop(std::int32_t _musicid) override;
    void PlayAudio(const musicControl& _music, std::shared_ptr<engine::AudioClip> _clip,
                   float soundV) override;
    void OnReplay(const musicControl& _music, std::shared_ptr<engine::AudioClip> _clip,
                  float soundV) override;
    void OnSetVolume(float _volumeRatio, float _time) override;
    float Volume() const override;
    void SetVolume(float value) override;

    void SenceAudioPlay(std::shared_ptr<engine::AudioClip> _clip, const musicControl& _control, float _time);
    void OnPlay(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> _clip,
                const musicControl& _control, float _time, float soundV);
    using AudioSourceClipBase::OnPlay;
    // The next waiting id (ids whose entries were removed are dropped); 0 when none waits.
    std::int32_t GetMusicID();
    void PlayGradientChangeAudio() {}

    std::int32_t SaveCount = 0;
    const AudioQueue& AttenuationAudioData() const { return mAttenuationAudioData; }
    const AudioQueue& LastSourceAttenuation() const { return mLastSourceAttenuation; }
    engine::AudioSource* AttenuationSource() const { return mAudioSourceAttenuation.Get(); }
    bool IsWaiting(std::int32_t id) const { return m_DicAudioQueue.contains(id); }

private:
    // A cross-fade whose fade-out still runs: the clip it will switch to.
    bool SwitchPending() const;

    tsl::ordered_map<std::int32_t, AudioQueue> m_DicAudioQueue;
    engine::Ref<engine::AudioSource> mAudioSourceAttenuation;
    AudioQueue mAttenuationAudioData;
    AudioQueue mLastSourceAttenuation;
    std::deque<std::int32_t> audioQueues;
};

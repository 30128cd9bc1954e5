#pragma once
// The one place through which the game plays sounds and music by musicControl id. The centre
// looks the row up, finds the clip (its own cache, the assets under "Assets/Art/Music/", or a
// download through AudioClipResourceManager) and hands it to the channel of the row's Type;
// rows with a spatial blend above 0 play as positional sounds on the caller's transform and end
// through their cancellation source. A sound whose row asks for it lowers the other channels
// while it plays. Reached as AudioCenter::instance(); main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <tsl/ordered_map.h>

#include "audio/audio_channels.h"
#include "config/data_index.h"
#include "platform/anim/animation_curve.h"
#include "platform/base/cancellation.h"
#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "util/abs_com_mono.h"

namespace engine {
class Transform;
}
class ScriptBinder;

class AudioCenter : public AbsComMono {
public:
    using TokenSource = std::shared_ptr<engine::CancellationTokenSource>;

    // The first centre that woke.
    static AudioCenter* instance() { return s_instance.Get(); }

    AudioCenter() = default;
    // The channels belong to one centre: a centre is not copied.
    AudioCenter(const AudioCenter&) = delete;
    AudioCenter& operator=(const AudioCenter&) = delete;
    static void BindScript(ScriptBinder& b);

    void Awake() override;
    void OnDestroy() override;

    void Play(std::int32_t _soundId, float soundV, engine::Transform* trans = nullptr, float startTime = 0.0f,
              TokenSource tokenSource = nullptr);
    // startTime is accepted and not used.
    void Replay(std::int32_t _soundId, float soundV, float startTime);
    void Stop(std::int32_t _musicId);
    // Channel 1..3, volume 0..100; every live positional sound gets the same value.
    void SetAudioVolume(std::int32_t _index, std::int32_t volume);
    void SetAudioActive(std::int32_t _index, bool _active);
    // Null outside 1..3.
    AudioSourceClipBase* GetAudioSource(std::int32_t _index) const;
    void SetCurrentBGMId(std::int32_t audioType, std::int32_t soundId, float soundValue);
    void GetCurrentBGMId(std::int32_t& soundId, float& soundValue) const;
    void PlayAudioClip();
    void Set3DSoundVolume(float volume);
    void Set3DSoundMute(bool isMute);
    void Set3DSoundPauseState(bool isPause);
    void Add3DSound(const TokenSource& cts, engine::AudioSource* audioSource);
    void Remove3DSound(const TokenSource& cts);
    void Remove3DSound(const engine::CancellationTokenSource* cts);
    // Shapes the source's volume over m_FlyTime seconds with curve `index` (each recall keeps its
    // own clock).
    void PlayVolumeRecall(engine::AudioSource* audioClip, std::int32_t index);
    void OnReadMusicDic();
    void SetVolume(float _time, const musicControl& _music);
    void LoadAudioClipByAb(const musicControl& music, float soundV);
    void LoadAudioClipByUrl(const musicControl& music, float soundV);
    void Play3DAudio(const musicControl& musicControl, engine::Transform* _trs, float startTime,
                     TokenSource tokenSource, float volume);

    // The live positional sources (still existing), in the order they were added.
    std::vector<engine::AudioSource*> Live3DSounds() const;
    bool HasMusicDic() const { return m_MusicContrl.has_value(); }
    bool IsLoading(const std::string& musicAdd) const { return soundLoadings.contains(musicAdd); }
    std::shared_ptr<engine::AudioClip> CachedClip(const std::string& musicAdd) const;
    // The plays and drops of this centre's channels; its log gets a line for each decision.
    AudioDecisions& Decisions() { return *m_decisions; }

    std::int32_t AudioID = 0;
    std::shared_ptr<engine::AudioClip> NoramlClip;
    std::string m_Path = "Assets/Art/Music/";
    std::int32_t currentSceneSoundId = 0;
    float currentSceneSoundValue = 0.65f;
    std::vector<engine::AnimationCurve> AnimCurvesVolume;
    // The clock of the last recall step (every recall keeps its own).
    float m_Time = 0.0f;
    float m_FlyTime = 5.0f;
    float volume = 0.65f;

private:
    struct Sound3D {
        TokenSource source;
        engine::Ref<engine::AudioSource> audio;
    };

    // The channel of a row's Type, null outside 1..3.
    AudioSourceClipBase* ChannelOf(std::int32_t type) const;
    // Step 3.3: the channel plays a cached clip, then ducking and the scene record.
    void PlayCached(const musicControl& row, const std::shared_ptr<engine::AudioClip>& clip, float soundV);
    // A load's answer: kept and played when still wanted and not cached meanwhile.
    void OnClipArrived(const musicControl& row, std::shared_ptr<engine::AudioClip> clip, float soundV);
    engine::Coroutine Play3DAudioRoutine(const musicControl* row, engine::Ref<engine::Transform> trs,
                                         float startTime, TokenSource tokenSource, float volume);
    engine::Coroutine StartVolumeRecall(engine::Ref<engine::AudioSource> source, std::int32_t index);

    static inline engine::Ref<AudioCenter> s_instance;

    std::shared_ptr<AudioDecisions> m_decisions = std::make_shared<AudioDecisions>();
    std::array<std::unique_ptr<AudioSourceClipBase>, 4> m_AudioSourceArray;
    std::optional<tsl::ordered_map<std::int32_t, const musicControl*>> m_MusicContrl;
    DataIndex::BoundList<musicControl> m_rows;  // keeps the rows of m_MusicContrl alive
    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> m_DicAduioClip;
    std::unordered_map<std::string, bool> soundLoadings;
    tsl::ordered_map<const engine::CancellationTokenSource*, Sound3D> _dict3DSound;
};

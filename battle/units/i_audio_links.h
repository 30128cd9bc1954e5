#pragma once
// The units' seam to the audio (BattleLinks::Audio).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "battle/units/battle_links.h"
#include "battle/units/battle_links_fwd.h"
#include "platform/core/ref.h"

// Audio. The base keeps the names and ids of the last kKept sounds it was asked to play.
class IAudioLinks {
public:
    static constexpr std::size_t kKept = 64;

    virtual ~IAudioLinks() = default;
    // BgmAudio.PlaySound (the volume is not used).
    virtual void PlaySound(const std::string& soundName, float volume);
    // AudioCenter.Play.
    virtual void Play(std::int32_t soundId, float volume, engine::Transform* transform);

    const std::deque<std::string>& PlayedSounds() const { return m_sounds; }
    const std::deque<std::int32_t>& PlayedIds() const { return m_ids; }
    // BgmAudio2.PlayBgMusic(clip) and BgmAudio2.StopMusic: the second music player. The base
    // keeps the calls ("BgmAudio2.PlayBgMusic <clip>", "BgmAudio2.StopMusic"), the last kKept.
    virtual void PlayBgMusic2(const std::string& clipName);
    virtual void StopMusic2();
    const std::deque<std::string>& MusicCalls() const { return m_musicCalls; }
    // The times the music was stopped (BgmAudio3.StopMusic).
    std::int32_t MusicStops() const { return m_musicStops; }

    // --- the walk back: BgmAudio3.PlayBgMusic and StopMusic (the base keeps the music asked
    // for, empty once stopped).
    virtual void PlayBgMusic(const std::string& musicName);
    virtual void StopMusic();
    const std::string& Music() const { return m_music; }

    // BgmAudio.GetMusicByid: the clip name of a musicControl id; the base answers "".
    virtual std::string GetMusicByid(std::int32_t soundId);

    // The sound listener follows `transform` from now on (the map camera's, when its rig starts;
    // null: it stays where it is). The base keeps the transform asked for, null once it is gone.
    virtual void SetListenerFollow(engine::Transform* transform);
    engine::Transform* ListenerFollow() const;

private:
    std::deque<std::string> m_sounds;
    std::deque<std::int32_t> m_ids;
    std::int32_t m_musicStops = 0;
    std::string m_music;
    std::deque<std::string> m_musicCalls;
    engine::Ref<engine::Transform> m_listenerFollow;
};

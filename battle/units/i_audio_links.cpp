// The audio seam's base: it plays nothing and keeps what it was asked to play.

#include "battle/units/i_audio_links.h"

#include <memory>
#include <string>
#include <utility>

#include "battle/units/battle_links_slot.h"
#include "platform/core/transform.h"

void IAudioLinks::PlaySound(const std::string& soundName, float) {
    // An empty name is not recorded, so it cannot push a real sound out of the kept list.
    if (soundName.empty()) return;
    battle_links_detail::Keep(m_sounds, soundName, kKept);
}

void IAudioLinks::Play(std::int32_t soundId, float, engine::Transform*) {
    battle_links_detail::Keep(m_ids, soundId, kKept);
}

void IAudioLinks::PlayBgMusic2(const std::string& clipName) {
    // Starts and stops of the second player go into one list, which keeps their order: a start of
    // "a" and then a stop give two entries.
    battle_links_detail::Keep(m_musicCalls, "BgmAudio2.PlayBgMusic " + clipName, kKept);
}

void IAudioLinks::StopMusic2() {
    battle_links_detail::Keep(m_musicCalls, std::string("BgmAudio2.StopMusic"), kKept);
}

void IAudioLinks::PlayBgMusic(const std::string& musicName) {
    // Unlike the second player's calls, just the latest name is held; a new one replaces it.
    m_music = musicName;
}

void IAudioLinks::StopMusic() {
    m_music.clear();
    // Counts each call, even when no music was set. StopMusic2 does not add to it.
    ++m_musicStops;
}

void BattleLinks::SetAudio(std::shared_ptr<IAudioLinks> links) {
    battle_links_detail::Install(std::move(links));
}
IAudioLinks& BattleLinks::Audio() {
    return battle_links_detail::Current<IAudioLinks>();
}

std::string IAudioLinks::GetMusicByid(std::int32_t) {
    return {};
}

void IAudioLinks::SetListenerFollow(engine::Transform* transform) {
    m_listenerFollow = transform;
}

engine::Transform* IAudioLinks::ListenerFollow() const {
    return m_listenerFollow.Get();
}

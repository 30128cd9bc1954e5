#pragma once
// The audio's start-up: it answers the battle's audio seam and the window framework's click
// sound, registers its component classes and script surface, and gives cancellation sources the
// player's real-time clock.

#include <cstdint>
#include <string>

#include "battle/units/i_audio_links.h"
#include "ui/framework/ui_links.h"

// The battle's sounds: AudioCenter.Play, BgmAudio.PlaySound and GetMusicByid, BgmAudio3 (the
// formation music) and BgmAudio2 (scene music), and the sound listener's transform to follow;
// nothing while a player does not exist.
class AudioBattleLinks : public IAudioLinks {
public:
    void PlaySound(const std::string& soundName, float volume) override;
    void Play(std::int32_t soundId, float volume, engine::Transform* transform) override;
    void PlayBgMusic2(const std::string& clipName) override;
    void StopMusic2() override;
    void PlayBgMusic(const std::string& musicName) override;
    void StopMusic() override;
    std::string GetMusicByid(std::int32_t soundId) override;
    void SetListenerFollow(engine::Transform* transform) override;
};

// The buttons' click sound: PlayClick() plays the default click row, PlayClick(target) the
// target's AudioPlay.
class AudioPlayClickLinks : public IAudioPlayClick {
public:
    static constexpr std::int32_t kClickSoundId = 500001;
    void PlayClick() override;
    void PlayClick(engine::GameObject& target) override;
};

namespace Audio {

void Startup();
// The seams back to their bases, the clock to its default (tests).
void Reset();

}  // namespace Audio

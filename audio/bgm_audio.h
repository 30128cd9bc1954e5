#pragma once
// The older players that play clips by name (loaded as name + ".mp3" under "Assets/Art/Music/"):
// BgmAudio (music, and the battle's one-shot sounds at its sound volume), BgmAudio2 and BgmAudio3
// (two more music players of the same design) and BgmAudioHero (one hero voice at a time, when the
// stored switch "music" is on). Each keeps its object across scene loads, takes the audio source of
// its object as mAudio when it wakes, and the first of each kind that wakes is its instance.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/audio/audio.h"
#include "platform/core/ref.h"
#include "util/abs_com_mono.h"
#include "util/e_res_cache_policy.h"

class ScriptBinder;

// The music operations the three music players share.
// Not a scene component: the base of the three music players.
class BgmMusicPlayer : public AbsComMono {
public:
    void Awake() override;

    // Nothing without a source or at a volume of 0.05 or less; a cached clip at once, else loaded,
    // played and cached.
    void PlayBgMusic(const std::string& musicName);
    void PlayMusic(std::shared_ptr<engine::AudioClip> clip);
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    std::string GetAudioClipName() const;
    bool IsPlaying() const;
    void OpenBgMusic(bool bOpen);
    void SetMusicVolume(std::int32_t volume);
    void SetSoundVolume(std::int32_t volume);

    engine::Ref<engine::AudioSource> mAudio;
    float soundVolume = 1.0f;
    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> soundDic;

protected:
    // The clip under name when it is cached and alive.
    std::shared_ptr<engine::AudioClip> Cached(const std::string& name) const;
    // Loads name + ".mp3", stores what arrives (null too) under name, then hands a clip on.
    void LoadClip(const std::string& name, eResCachePolicy policy,
                  std::function<void(std::shared_ptr<engine::AudioClip>)> then);
    virtual void BecomeInstance() = 0;
};

class BgmAudio : public BgmMusicPlayer {
public:
    static BgmAudio* instance() { return s_instance.Get(); }
    static void BindScript(ScriptBinder& b);

    // At soundVolume (soundV is not used); "voice..." to the hero voice; "team_born" skipped while
    // "SoldierBagWindow" is open.
    void PlaySound(const std::string& soundName, float soundV);
    void PlaySound1(const std::string& soundName, float soundV);
    void PlaySound2(const std::string& soundName, float soundV);
    void StopSound1(const std::string& soundName);
    void PreLoad(const std::string& soundName);
    void clearSound();
    // The MusicAdd of the musicControl row, "" for an unknown id or before the table is loaded.
    std::string GetMusicByid(std::int32_t soundId);

private:
    void BecomeInstance() override;
    static inline engine::Ref<BgmAudio> s_instance;
    std::optional<std::unordered_map<std::int32_t, std::string>> m_MusicContrl;
};

class BgmAudio2 : public BgmMusicPlayer {
public:
    static BgmAudio2* instance() { return s_instance.Get(); }
    static void BindScript(ScriptBinder& b);
    void PlaySound(const std::string& soundName);

private:
    void BecomeInstance() override;
    static inline engine::Ref<BgmAudio2> s_instance;
};

class BgmAudio3 : public BgmMusicPlayer {
public:
    static BgmAudio3* instance() { return s_instance.Get(); }
    static void BindScript(ScriptBinder& b);
    void PlaySound(const std::string& soundName);

private:
    void BecomeInstance() override;
    static inline engine::Ref<BgmAudio3> s_instance;
};

class BgmAudioHero : public AbsComMono {
public:
    static BgmAudioHero* instance() { return s_instance.Get(); }
    static void BindScript(ScriptBinder& b);

    void Awake() override;
    void Update() override;

    void PlayBgMusic(const std::string& musicName);
    void PlayMusic(std::shared_ptr<engine::AudioClip> clip);
    void StopMusic();

    engine::Ref<engine::AudioSource> mAudio;
    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> soundDic;
    float time = 3.0f;
    float localTime = 0.0f;
    bool IsPlayer = false;
    std::string lastMp3;

private:
    static inline engine::Ref<BgmAudioHero> s_instance;
};

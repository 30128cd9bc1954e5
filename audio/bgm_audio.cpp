/*
 * Plays music and sound effects by name, loading each clip on first use and keeping it in the
 * player's soundDic. The shared base runs one music source: PlayBgMusic takes the clip from the
 * cache or through LoadClip, then PlayMusic puts it on the source. Effects go to GameUtility at
 * the player's soundVolume and do not touch that source. BgmAudio also sends voice lines to
 * BgmAudioHero, which plays one at a time and uses Update to find out when the next may start.
 * Loads finish later through callbacks, so these check that the player still exists before using
 * it.
 */
#include "audio/bgm_audio.h"

#include "config/data_manager.h"
#include "config/generated/records/musicControl.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/io/player_prefs.h"
#include "ui/framework/windows/window_manager.h"
#include "util/game_utility.h"
#include "util/p.h"

// ---- the shared music operations

void BgmMusicPlayer::Awake() {
    // The object survives scene changes, so its cached clips and its music do too. mAudio is null
    // if the object has no AudioSource, and the music operations check for that.
    RW_PATCH(BgmMusicPlayer, Awake);
    engine::Object::DontDestroyOnLoad(GetGameObject());
    BecomeInstance();
    mAudio = GetComponent<engine::AudioSource>();
}

// Null means either that the name was not loaded or that its load failed, since LoadClip stores a
// null clip on failure. A failed name is therefore tried again at the next request.
std::shared_ptr<engine::AudioClip> BgmMusicPlayer::Cached(const std::string& name) const {
    auto it = soundDic.find(name);
    return it == soundDic.end() ? nullptr : it->second;
}

// The name comes without its extension: ".mp3" is added for the load only, and the cache key stays
// the bare name. The callback then runs only for a clip that loaded, and only if the player still
// exists.
void BgmMusicPlayer::LoadClip(const std::string& name, eResCachePolicy policy,
                              std::function<void(std::shared_ptr<engine::AudioClip>)> then) {
    engine::Ref<BgmMusicPlayer> self(this);
    GameUtility::LoadAnysAudioClip(
        name + ".mp3",
        [self, name, then = std::move(then)](engine::AudioClip* loaded) {
            std::shared_ptr<engine::AudioClip> clip = loaded ? loaded->Copy() : nullptr;
            if (!self) return;
            self->soundDic[name] = clip;
            if (clip && then) then(clip);
        },
        policy);
}

void BgmMusicPlayer::PlayBgMusic(const std::string& musicName) {
    RW_PATCH(BgmMusicPlayer, PlayBgMusic, musicName);
    // While the music is this quiet the request is dropped, not kept for later, and nothing is
    // loaded. SetMusicVolume(5) gives 0.05 and still counts as silent; 6 plays.
    if (!mAudio || mAudio->Volume() <= 0.05f) return;
    if (std::shared_ptr<engine::AudioClip> clip = Cached(musicName)) {
        PlayMusic(std::move(clip));
        return;
    }
    engine::Ref<BgmMusicPlayer> self(this);
    LoadClip(musicName, eResCachePolicy::SceneCache, [self](std::shared_ptr<engine::AudioClip> clip) {
        if (self) self->PlayMusic(std::move(clip));
    });
}

void BgmMusicPlayer::PlayMusic(std::shared_ptr<engine::AudioClip> clip) {
    RW_PATCH(BgmMusicPlayer, PlayMusic, clip);
    if (!mAudio) return;
    // The old clip is stopped before it is exchanged, and Play starts the new one from its
    // beginning.
    mAudio->Stop();
    mAudio->SetClip(std::move(clip));
    mAudio->Play();
}

void BgmMusicPlayer::StopMusic() {
    RW_PATCH(BgmMusicPlayer, StopMusic);
    if (mAudio) mAudio->Stop();
}

void BgmMusicPlayer::PauseMusic() {
    RW_PATCH(BgmMusicPlayer, PauseMusic);
    if (mAudio) mAudio->Pause();
}

// Goes on from where PauseMusic halted, unlike PlayMusic, which starts over.
void BgmMusicPlayer::ResumeMusic() {
    RW_PATCH(BgmMusicPlayer, ResumeMusic);
    if (mAudio) mAudio->UnPause();
}

std::string BgmMusicPlayer::GetAudioClipName() const {
    RW_PATCH(BgmMusicPlayer, GetAudioClipName);
    return mAudio && mAudio->Clip() ? mAudio->Clip()->Name() : std::string();
}

bool BgmMusicPlayer::IsPlaying() const {
    RW_PATCH(BgmMusicPlayer, IsPlaying);
    return mAudio && mAudio->Enabled() && mAudio->IsPlaying();
}

void BgmMusicPlayer::OpenBgMusic(bool bOpen) {
    RW_PATCH(BgmMusicPlayer, OpenBgMusic, bOpen);
}

// Takes a percentage and changes the music source at once: 80 becomes 0.8. The value is not
// clamped, so callers keep it between 0 and 100.
void BgmMusicPlayer::SetMusicVolume(std::int32_t volume) {
    RW_PATCH(BgmMusicPlayer, SetMusicVolume, volume);
    if (mAudio) mAudio->SetVolume(static_cast<float>(volume) / 100.0f);
}

// Only stores the value, as 70 to 0.7. Effects read it when they are requested, so those already
// playing keep their loudness.
void BgmMusicPlayer::SetSoundVolume(std::int32_t volume) {
    RW_PATCH(BgmMusicPlayer, SetSoundVolume, volume);
    soundVolume = static_cast<float>(volume) / 100.0f;
}

// ---- BgmAudio

void BgmAudio::BecomeInstance() {
    // The first player to wake stays the instance; a later one does not take its place.
    if (!s_instance) s_instance = this;
}

void BgmAudio::PlaySound(const std::string& soundName, float soundV) {
    RW_PATCH(BgmAudio, PlaySound, soundName, soundV);
    // Copied now, so an effect that has to load first plays at the volume that was set when it was
    // requested.
    const float v = soundVolume;
    if (v <= 0.01f || soundName.empty()) return;
    // True only if the name begins with "voice". Such a line goes to the hero player, and is
    // dropped if there is none.
    if (soundName.rfind("voice", 0) == 0) {
        if (BgmAudioHero* hero = BgmAudioHero::instance()) hero->PlayBgMusic(soundName);
        return;
    }
    // This one effect is held back while the window is open; the test comes before the cache, so
    // it holds for loaded clips too.
    if (soundName == "team_born" && WindowManager::IsWindowOpen("SoldierBagWindow")) return;
    if (std::shared_ptr<engine::AudioClip> clip = Cached(soundName)) {
        GameUtility::PlaySound(std::move(clip), v);
        return;
    }
    LoadClip(soundName, eResCachePolicy::SceneCache,
             [v](std::shared_ptr<engine::AudioClip> clip) { GameUtility::PlaySound(std::move(clip), v); });
}

void BgmAudio::PlaySound1(const std::string& soundName, float soundV) {
    RW_PATCH(BgmAudio, PlaySound1, soundName, soundV);
    const float v = soundVolume;
    if (soundName.empty() || v <= 0.01f) return;
    if (std::shared_ptr<engine::AudioClip> clip = Cached(soundName)) {
        GameUtility::PlaySound1(std::move(clip), v);
        return;
    }
    engine::Ref<BgmAudio> self(this);
    // Loads directly instead of through LoadClip, because a missing file must be logged here and
    // LoadClip does not report failure. The sound also plays if the player is gone by then; only
    // the cache entry is skipped.
    GameUtility::LoadAnysAudioClip(
        soundName + ".mp3",
        [self, soundName, v](engine::AudioClip* loaded) {
            std::shared_ptr<engine::AudioClip> clip = loaded ? loaded->Copy() : nullptr;
            if (self) self->soundDic[soundName] = clip;
            if (!clip) {
                P::LogError("音频文件未找到:" + soundName);
                return;
            }
            GameUtility::PlaySound1(std::move(clip), v);
        },
        eResCachePolicy::SceneCache);
}

// Works like PlaySound, but without sending voice lines to the hero player and without the check
// for an open window.
void BgmAudio::PlaySound2(const std::string& soundName, float soundV) {
    RW_PATCH(BgmAudio, PlaySound2, soundName, soundV);
    const float v = soundVolume;
    if (soundName.empty() || v <= 0.01f) return;
    if (std::shared_ptr<engine::AudioClip> clip = Cached(soundName)) {
        GameUtility::PlaySound(std::move(clip), v);
        return;
    }
    LoadClip(soundName, eResCachePolicy::SceneCache,
             [v](std::shared_ptr<engine::AudioClip> clip) { GameUtility::PlaySound(std::move(clip), v); });
}

void BgmAudio::StopSound1(const std::string& soundName) {
    RW_PATCH(BgmAudio, StopSound1, soundName);
    GameUtility::StopSound(std::string_view(soundName));
}

// Fills the cache without playing anything, which is why the callback is null. A clip that is
// already cached is left as it is, even if it was loaded under another cache policy.
void BgmAudio::PreLoad(const std::string& soundName) {
    RW_PATCH(BgmAudio, PreLoad, soundName);
    if (Cached(soundName)) return;
    LoadClip(soundName, eResCachePolicy::PermanentCache, nullptr);
}

void BgmAudio::clearSound() {
    RW_PATCH(BgmAudio, clearSound);
    if (!mAudio) return;
    mAudio->Stop();
    mAudio->SetClip(nullptr);
}

// Builds an index from id to MusicAdd on the first call that finds the table loaded, then answers
// from it. Later changes to the table are not picked up.
std::string BgmAudio::GetMusicByid(std::int32_t soundId) {
    RW_PATCH(BgmAudio, GetMusicByid, soundId);
    if (!m_MusicContrl) {
        const auto& rows = DataManager::Instance().musicControls;
        // Leaves before the index is created, so a call made too early returns an empty string and
        // the next call tries again.
        if (!rows) return {};
        m_MusicContrl.emplace();
        // Empty rows are skipped, and if an id occurs twice the first row counts.
        for (const auto& row : *rows)
            if (row) m_MusicContrl->try_emplace(row->Id, row->MusicAdd);
    }
    auto it = m_MusicContrl->find(soundId);
    return it == m_MusicContrl->end() ? std::string() : it->second;
}

// ---- BgmAudio2, BgmAudio3

namespace {

// Shared by BgmAudio2 and BgmAudio3. The caller passes in how to load, and this function hands
// that loader what to do with the clip. The loader runs before this function returns, so the
// callers may capture this in it.
void BgmPlaySoundByName(
    BgmMusicPlayer& player, const std::string& soundName, std::shared_ptr<engine::AudioClip> cached,
    const std::function<void(std::function<void(std::shared_ptr<engine::AudioClip>)>)>& load) {
    const float v = player.soundVolume;
    if (v <= 0.01f) return;
    if (cached) {
        GameUtility::PlaySound(std::move(cached), v);
        return;
    }
    (void)soundName;
    load([v](std::shared_ptr<engine::AudioClip> clip) { GameUtility::PlaySound(std::move(clip), v); });
}

}  // namespace

void BgmAudio2::BecomeInstance() {
    if (!s_instance) s_instance = this;
}

void BgmAudio2::PlaySound(const std::string& soundName) {
    RW_PATCH(BgmAudio2, PlaySound, soundName);
    BgmPlaySoundByName(*this, soundName, Cached(soundName), [this, soundName](auto then) {
        LoadClip(soundName, eResCachePolicy::SceneCache, std::move(then));
    });
}

void BgmAudio3::BecomeInstance() {
    if (!s_instance) s_instance = this;
}

void BgmAudio3::PlaySound(const std::string& soundName) {
    RW_PATCH(BgmAudio3, PlaySound, soundName);
    BgmPlaySoundByName(*this, soundName, Cached(soundName), [this, soundName](auto then) {
        LoadClip(soundName, eResCachePolicy::SceneCache, std::move(then));
    });
}

// ---- BgmAudioHero

void BgmAudioHero::Awake() {
    RW_PATCH(BgmAudioHero, Awake);
    engine::Object::DontDestroyOnLoad(GetGameObject());
    if (!s_instance) s_instance = this;
    mAudio = GetComponent<engine::AudioSource>();
}

// Plays a voice line unless one is already under way; a refused line is dropped, not queued.
void BgmAudioHero::PlayBgMusic(const std::string& musicName) {
    RW_PATCH(BgmAudioHero, PlayBgMusic, musicName);
    if (!mAudio) return;
    const bool on = engine::PlayerPrefs::GetString("music", "1") == "1";
    // Set before the busy check, so switching the "music" setting off silences the source even
    // while a line is running. Without a stored setting, music counts as on.
    mAudio->SetEnabled(on);
    if (!on || IsPlayer) return;
    // Marked busy before the load begins, so a second line requested during loading is refused as
    // well. If the load fails, Update still counts on and frees the player.
    IsPlayer = true;
    auto it = soundDic.find(musicName);
    if (it != soundDic.end() && it->second) {
        PlayMusic(it->second);
        return;
    }
    engine::Ref<BgmAudioHero> self(this);
    GameUtility::LoadAnysAudioClip(
        musicName + ".mp3",
        [self, musicName](engine::AudioClip* loaded) {
            std::shared_ptr<engine::AudioClip> clip = loaded ? loaded->Copy() : nullptr;
            if (!self) return;
            self->soundDic[musicName] = clip;
            if (clip) self->PlayMusic(std::move(clip));
        },
        eResCachePolicy::SceneCache);
}

void BgmAudioHero::PlayMusic(std::shared_ptr<engine::AudioClip> clip) {
    RW_PATCH(BgmAudioHero, PlayMusic, clip);
    if (!mAudio || !clip) return;
    // The length has to be read before the clip is moved to the source. Update waits this long
    // before it lets the next line in.
    time = clip->Length();
    mAudio->Stop();
    mAudio->SetClip(std::move(clip));
    // Priority 0 is the most important, so voice lines are the last to be cut when too many sounds
    // play. The volume is always full here, whatever the music and sound settings are.
    mAudio->SetPriority(0);
    mAudio->SetVolume(1.0f);
    mAudio->Play();
}

// Silences the source but leaves IsPlayer to Update, so the next line is accepted only when the
// waiting time has run out.
void BgmAudioHero::StopMusic() {
    RW_PATCH(BgmAudioHero, StopMusic);
    if (mAudio) mAudio->Stop();
}

void BgmAudioHero::Update() {
    RW_PATCH(BgmAudioHero, Update);
    if (!IsPlayer) return;
    localTime += engine::Time::DeltaTime();
    // Frees the player on the first frame after the length has passed: for a clip of 2.5 seconds,
    // once localTime is above 2.5. The counter goes back to 0 so the next line is timed from its
    // own request.
    if (localTime > time) {
        localTime = 0.0f;
        IsPlayer = false;
    }
}

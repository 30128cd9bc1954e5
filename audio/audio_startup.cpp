/*
 * Connects the battle code, the window framework, the script environment and the component
 * registry to the audio players. The two link classes hold no player: they look up the current
 * instance on every call, so they can be installed before a player exists and their calls then do
 * nothing. Startup installs the links, the clock and the registrations; Reset takes back only the
 * links and the clock.
 */
#include "audio/audio_startup.h"

#include <memory>

#include "audio/audio_center.h"
#include "audio/audio_clip_resource_manager.h"
#include "audio/bgm_audio.h"
#include "audio/sound_components.h"
#include "audio/sound_listener.h"
#include "battle/units/battle_links.h"
#include "battle/units/seam_operations.h"
#include "platform/base/cancellation.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/types/component_types.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"

// The loudness heard comes from the player's soundVolume, which SetSoundVolume sets, and names
// that start with "voice" are passed on to BgmAudioHero.
void AudioBattleLinks::PlaySound(const std::string& soundName, float volume) {
    if (BgmAudio* player = BgmAudio::instance()) player->PlaySound(soundName, volume);
}

void AudioBattleLinks::Play(std::int32_t soundId, float volume, engine::Transform* transform) {
    if (AudioCenter* centre = AudioCenter::instance())
        centre->Play(soundId, volume, transform, 0.0f, nullptr);
}

void AudioBattleLinks::PlayBgMusic2(const std::string& clipName) {
    if (BgmAudio2* player = BgmAudio2::instance()) player->PlayBgMusic(clipName);
}

void AudioBattleLinks::StopMusic2() {
    if (BgmAudio2* player = BgmAudio2::instance()) player->StopMusic();
}

void AudioBattleLinks::PlayBgMusic(const std::string& musicName) {
    if (BgmAudio3* player = BgmAudio3::instance()) player->PlayBgMusic(musicName);
}

void AudioBattleLinks::StopMusic() {
    if (BgmAudio3* player = BgmAudio3::instance()) player->StopMusic();
}

// An empty string means either that there is no player or that the id has no entry; callers cannot
// tell the two apart.
std::string AudioBattleLinks::GetMusicByid(std::int32_t soundId) {
    BgmAudio* player = BgmAudio::instance();
    return player ? player->GetMusicByid(soundId) : std::string();
}

void AudioBattleLinks::SetListenerFollow(engine::Transform* transform) {
    SoundListener::Follow(transform);
}

void AudioPlayClickLinks::PlayClick() {
    if (AudioCenter* centre = AudioCenter::instance())
        centre->Play(kClickSoundId, AudioPlay::kVolume, nullptr, 0.0f, nullptr);
}

// A target without an AudioPlay stays silent; the default click is not used in its place.
void AudioPlayClickLinks::PlayClick(engine::GameObject& target) {
    if (AudioPlay* button = target.GetComponent<AudioPlay>()) button->OnPointerClick();
}

namespace {

// Reads 0.0 as long as there is no current player, so times taken before and after the player
// appears do not belong to one running clock.
double AudioRealtimeClock() {
    engine::Player* player = engine::Player::Current();
    return player ? player->RealtimeSinceStartup() : 0.0;
}

// A class whose script surface should be reachable from Lua needs its line here; registering it as
// a component in Startup does not bind it.
void BindAudioScripts(ScriptBinder& b) {
    AudioCenter::BindScript(b);
    AudioClipResourceManager::BindScript(b);
    BgmAudio::BindScript(b);
    BgmAudio2::BindScript(b);
    BgmAudio3::BindScript(b);
    BgmAudioHero::BindScript(b);
    AudioPlay::BindScript(b);
    AudioScenePlay::BindScript(b);
}

}  // namespace

namespace Audio {

// May be called again, for instance after Reset: the links, clock and registrations are set anew,
// while the script setup is added once per process.
void Startup() {
    BattleLinks::SetAudio(std::make_shared<AudioBattleLinks>());
    NoteSeamOwner<IAudioLinks, AudioBattleLinks>();
    UILinks::SetAudioPlayClick(std::make_shared<AudioPlayClickLinks>());
    engine::CancellationTokenSource::SetRealtimeClock(&AudioRealtimeClock);
    engine::ComponentTypes::Register<AudioCenter>("AudioCenter");
    engine::ComponentTypes::Register<AudioClipResourceManager>("AudioClipResourceManager");
    engine::ComponentTypes::Register<BgmMusicPlayer>("BgmMusicPlayer", nullptr);
    engine::ComponentTypes::Register<BgmAudio>("BgmAudio");
    engine::ComponentTypes::Register<BgmAudio2>("BgmAudio2");
    engine::ComponentTypes::Register<BgmAudio3>("BgmAudio3");
    engine::ComponentTypes::Register<BgmAudioHero>("BgmAudioHero");
    engine::ComponentTypes::Register<AudioPlay>("AudioPlay");
    engine::ComponentTypes::Register<AudioScenePlay>("AudioScenePlay");
    engine::ComponentTypes::Register<RainSound>("RainSound");
    engine::ComponentTypes::Register<SoundListener>("SoundListener");
    // The static is initialised on the first call only, which keeps a second Startup from adding
    // the same setup twice. The comma expression exists to give the call a value to store.
    static const bool bound =
        (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { BindAudioScripts(env.Binder()); }), true);
    (void)bound;
}

// The script setup stays in place, which is why Startup can keep its once-only guard after a
// Reset.
void Reset() {
    BattleLinks::SetAudio(nullptr);
    UILinks::SetAudioPlayClick(nullptr);
    engine::CancellationTokenSource::SetRealtimeClock(nullptr);
}

}  // namespace Audio

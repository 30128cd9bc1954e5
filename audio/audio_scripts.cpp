// The script surface of the centre, the clip manager and the music players.
#include "audio/audio_center.h"
#include "audio/audio_clip_resource_manager.h"
#include "audio/bgm_audio.h"
#include "platform/core/transform.h"
#include "script/lua/script_binder.h"

// Publishes the centre to scripts under fixed string names; renaming a string breaks every script
// that uses it, while the C++ names can change freely. Play goes through a lambda because the C++
// method takes a fifth argument, which scripts can't supply: it is filled with nullptr here.
void AudioCenter::BindScript(ScriptBinder& b) {
    b.Class<AudioCenter>()
        .StaticProperty("instance", [] { return AudioCenter::instance(); })
        .Method("Play", [](AudioCenter& c, std::int32_t id, float v, engine::Transform* trans,
                           float startTime) { c.Play(id, v, trans, startTime, nullptr); })
        .Method("Replay", &AudioCenter::Replay)
        .Method("Stop", &AudioCenter::Stop)
        .Method("SetAudioVolume", &AudioCenter::SetAudioVolume)
        .Method("SetAudioActive", &AudioCenter::SetAudioActive)
        .Method("SetCurrentBGMId", &AudioCenter::SetCurrentBGMId)
        .Method("GetCurrentBGMId",
                [](AudioCenter& c) {
                    // The C++ method answers through two reference parameters, which a script
                    // can't pass, so locals take the results. Both start at zero, giving the
                    // script defined values even if the call leaves them untouched.
                    std::int32_t id = 0;
                    float value = 0.0f;
                    c.GetCurrentBGMId(id, value);
                    // The pair goes back as a tuple, id first, then value; with id 12 and value
                    // 0.5 it holds (12, 0.5). Scripts rely on this order.
                    return std::make_tuple(id, value);
                })
        .Method("PlayAudioClip", &AudioCenter::PlayAudioClip)
        .Method("Set3DSoundVolume", &AudioCenter::Set3DSoundVolume)
        .Method("Set3DSoundMute", &AudioCenter::Set3DSoundMute)
        .Method("Set3DSoundPauseState", &AudioCenter::Set3DSoundPauseState)
        .Method("PlayVolumeRecall", &AudioCenter::PlayVolumeRecall)
        .Field("AudioID", &AudioCenter::AudioID)
        .Field("currentSceneSoundId", &AudioCenter::currentSceneSoundId)
        .Field("currentSceneSoundValue", &AudioCenter::currentSceneSoundValue);
}

// Exposes only the part of the manager that works with strings, lists and callbacks; the
// single-clip loaders and the coroutines stay on the C++ side. The Instance property goes through
// Instance() and not Existing(), so reading it can create the manager. GetLoadAudioClipUrl is
// wrapped so that the lambda returns a copy of the address, not a reference to a member that
// InitUrl can overwrite.
void AudioClipResourceManager::BindScript(ScriptBinder& b) {
    b.Class<AudioClipResourceManager>()
        .StaticProperty("Instance", [] { return AudioClipResourceManager::Instance(); })
        .Method("InitUrl", [](AudioClipResourceManager& m, std::string url) { m.InitUrl(std::move(url)); })
        .Method("GetLoadAudioClipUrl", [](AudioClipResourceManager& m) { return m.GetLoadAudioClipUrl(); })
        .Method("GetPersistentPath", &AudioClipResourceManager::GetPersistentPath)
        .Method("LoadAudioClips",
                [](AudioClipResourceManager& m, std::string url, std::vector<std::string> names,
                   std::function<void()> callBack,
                   bool cache) { m.LoadAudioClips(url, std::move(names), std::move(callBack), cache); })
        .Method("VexaWebRequestTextByLua", &AudioClipResourceManager::VexaWebRequestTextByLua);
}

namespace {

// Registers the controls shared by three of the players on a class builder already opened by the
// caller. T needs no common base class, only methods callable with these arguments, so a signature
// change in one player shows up as a build error here.
template <class T>
void BindMusicPlayer(lua::ClassBuilder<T>& c) {
    // Lambdas stand in for member pointers, so each call is resolved on T itself, whether the
    // method is inherited, overloaded or has default arguments. Both volumes reach the player as
    // whole numbers.
    c.Method("PlayBgMusic", [](T& p, std::string name) { p.PlayBgMusic(name); })
        .Method("StopMusic", [](T& p) { p.StopMusic(); })
        .Method("PauseMusic", [](T& p) { p.PauseMusic(); })
        .Method("ResumeMusic", [](T& p) { p.ResumeMusic(); })
        .Method("GetAudioClipName", [](T& p) { return p.GetAudioClipName(); })
        .Method("IsPlaying", [](T& p) { return p.IsPlaying(); })
        .Method("OpenBgMusic", [](T& p, bool open) { p.OpenBgMusic(open); })
        .Method("SetMusicVolume", [](T& p, std::int32_t v) { p.SetMusicVolume(v); })
        .Method("SetSoundVolume", [](T& p, std::int32_t v) { p.SetSoundVolume(v); });
}

}  // namespace

// The builder is kept in a named variable because BindMusicPlayer takes it by non-const reference
// and adds to the same class after the methods special to this player.
void BgmAudio::BindScript(ScriptBinder& b) {
    auto c = b.Class<BgmAudio>();
    c.StaticProperty("instance", [] { return BgmAudio::instance(); })
        .Method("PlaySound", &BgmAudio::PlaySound)
        .Method("PlaySound1", &BgmAudio::PlaySound1)
        .Method("PlaySound2", &BgmAudio::PlaySound2)
        .Method("StopSound1", &BgmAudio::StopSound1)
        .Method("PreLoad", &BgmAudio::PreLoad)
        .Method("clearSound", &BgmAudio::clearSound)
        .Method("GetMusicByid", &BgmAudio::GetMusicByid);
    BindMusicPlayer(c);
}

// Has one sound method of its own, PlaySound; the rest comes from the shared set.
void BgmAudio2::BindScript(ScriptBinder& b) {
    auto c = b.Class<BgmAudio2>();
    c.StaticProperty("instance", [] {
         return BgmAudio2::instance();
     }).Method("PlaySound", &BgmAudio2::PlaySound);
    BindMusicPlayer(c);
}

void BgmAudio3::BindScript(ScriptBinder& b) {
    auto c = b.Class<BgmAudio3>();
    c.StaticProperty("instance", [] {
         return BgmAudio3::instance();
     }).Method("PlaySound", &BgmAudio3::PlaySound);
    BindMusicPlayer(c);
}

// Doesn't use BindMusicPlayer: scripts get just start and stop for this player, so pause, resume
// and the volume calls are not available on it through this binding.
void BgmAudioHero::BindScript(ScriptBinder& b) {
    b.Class<BgmAudioHero>()
        .StaticProperty("instance", [] { return BgmAudioHero::instance(); })
        .Method("PlayBgMusic", &BgmAudioHero::PlayBgMusic)
        .Method("StopMusic", &BgmAudioHero::StopMusic);
}

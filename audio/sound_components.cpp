/*
 * Connects pointer events, enabling and script calls to sounds. AudioPlay and AudioScenePlay hand
 * their AudioID to the shared AudioCenter and play nothing when the id is 0 or there is no centre.
 * RainSound bypasses the centre and, after a delay, enables the audio source on its own object.
 */
#include "audio/sound_components.h"

#include "audio/audio_center.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/io/player_prefs.h"
#include "script/lua/script_binder.h"

// Each pointer handler answers to one value of buttonEventType, so a full press and release plays
// the sound once, not three times.
void AudioPlay::OnPointerClick() {
    RW_PATCH(AudioPlay, OnPointerClick);
    if (buttonEventType == enButtonEventType::Click) OnPlayAudio();
}

void AudioPlay::OnPointerDown() {
    RW_PATCH(AudioPlay, OnPointerDown);
    if (buttonEventType == enButtonEventType::Down) OnPlayAudio();
}

void AudioPlay::OnPointerUp() {
    RW_PATCH(AudioPlay, OnPointerUp);
    if (buttonEventType == enButtonEventType::Up) OnPlayAudio();
}

void AudioPlay::OnPlayAudio() {
    RW_PATCH(AudioPlay, OnPlayAudio);
    if (AudioID == 0) return;
    if (AudioCenter* centre = AudioCenter::instance()) centre->Play(AudioID, kVolume, nullptr, 0.0f, nullptr);
}

void AudioPlay::BindScript(ScriptBinder& b) {
    b.Class<AudioPlay>()
        .Field("AudioID", &AudioPlay::AudioID)
        .Method("OnPointerClick", &AudioPlay::OnPointerClick)
        .Method("OnPointerDown", &AudioPlay::OnPointerDown)
        .Method("OnPointerUp", &AudioPlay::OnPointerUp)
        .Method("OnPlayAudio", &AudioPlay::OnPlayAudio);
}

void AudioScenePlay::OnEnable() {
    RW_PATCH(AudioScenePlay, OnEnable);
    OnPlayAudio();
}

void AudioScenePlay::OnPlayAudio() {
    RW_PATCH(AudioScenePlay, OnPlayAudio);
    if (AudioID == 0) return;
    if (AudioCenter* centre = AudioCenter::instance()) centre->Play(AudioID, soundV, nullptr, 0.0f, nullptr);
}

void AudioScenePlay::SetAudioID(std::int32_t id) {
    RW_PATCH(AudioScenePlay, SetAudioID, id);
    // Setting the same id again must not restart the sound that is playing.
    if (id == AudioID) return;
    // The old sound is stopped before AudioID is overwritten, because Stop needs the old id. Going
    // from 5 to 7 stops 5 and plays 7; going from 5 to 0 just stops 5. While the component is
    // inactive the new id waits for OnEnable.
    if (AudioID != 0)
        if (AudioCenter* centre = AudioCenter::instance()) centre->Stop(AudioID);
    AudioID = id;
    if (IsActiveAndEnabled()) OnPlayAudio();
}

void AudioScenePlay::BindScript(ScriptBinder& b) {
    b.Class<AudioScenePlay>()
        .Field("AudioID", &AudioScenePlay::AudioID)
        .Field("soundV", &AudioScenePlay::soundV)
        .Method("OnPlayAudio", &AudioScenePlay::OnPlayAudio)
        .Method("SetAudioID", &AudioScenePlay::SetAudioID);
}

void RainSound::OnEnable() {
    RW_PATCH(RainSound, OnEnable);
    volume = engine::PlayerPrefs::GetString("voluem", "1") == "1";
    audioSource = GetComponent<engine::AudioSource>();
    // Switched off first, so the delay is silent even if the source was enabled before.
    if (audioSource) audioSource->SetEnabled(false);
    StartCoroutine(DelayFuc(kDelaySeconds));
}

engine::Coroutine RainSound::DelayFuc(float delaySeconds) {
    engine::WaitForSeconds wait(delaySeconds);
    co_await wait;
    // The source may have been destroyed during the wait, so it is tested again here.
    if (volume && audioSource) audioSource->SetEnabled(true);
}

/*
 * Plays sounds on top of each other: one that arrives while the channel is busy goes to an extra
 * channel, unless its row has Switch 1, which makes it replace the current sound. PlayAudio
 * chooses between AtOncePlay on its own source and SynchPlay, which finds or creates an extra and
 * calls AtOncePlay there. Stop, SetEnabled and OnSetVolume are passed on to the extras as well.
 */
#include "audio/audio_channels.h"
#include "config/generated/records/musicControl.h"
#include "foundation/patch/patch_hook.h"
#include "platform/tween/audio_fade.h"
#include "platform/tween/tween_manager.h"

AudioSourceOtherClip::AudioSourceOtherClip(engine::GameObject* _targetObj) : AudioSourceClipBase(_targetObj) {
    AudioType = enAudioType::Other;
    RW_PATCH_CTOR(AudioSourceOtherClip, _targetObj);
}

void AudioSourceOtherClip::SetEnabled(bool isActive) {
    RW_PATCH(AudioSourceOtherClip, SetEnabled, isActive);
    AudioSourceClipBase::SetEnabled(isActive);
    for (auto& extra : m_List_Not_ActiveAS)
        extra->SetEnabled(isActive);
}

void AudioSourceOtherClip::Stop(std::int32_t _musicid) {
    RW_PATCH(AudioSourceOtherClip, Stop, _musicid);
    const auto stopIfPlaying = [_musicid](AudioSourceClipBase& channel) {
        const musicControl* row = channel.NowMusicControl().musicControl;
        // The recorded id must match and the channel must still be sounding. A match does not end
        // the search: if id 7 sounds on this channel and on two extras, all three stop.
        if (row && row->Id == _musicid && channel.isPlaying()) channel.MainAudioSource()->Stop();
    };
    stopIfPlaying(*this);
    for (auto& extra : m_List_Not_ActiveAS)
        stopIfPlaying(*extra);
}

void AudioSourceOtherClip::PlayAudio(const musicControl& _music, std::shared_ptr<engine::AudioClip> _clip,
                                     float soundV) {
    RW_PATCH(AudioSourceOtherClip, PlayAudio, _music, _clip, soundV);
    if (_music.Switch != 1 && isPlaying())
        SynchPlay(std::move(_clip), _music, soundV);
    else
        AtOncePlay(std::move(_clip), _music, soundV);
}

void AudioSourceOtherClip::AtOncePlay(std::shared_ptr<engine::AudioClip> _clip, const musicControl& _control,
                                      float soundV) {
    RW_PATCH(AudioSourceOtherClip, AtOncePlay, _clip, _control, soundV);
    // The clip is copied here because the next statement moves it away. The recorded row is what
    // Stop later compares ids with.
    SetNowMusicControl(_clip, &_control);
    AudioSourceClipBase::OnPlay(MainAudioSource(), std::move(_clip), _control.IsLoop == 1, soundV, 0.0f);
}

void AudioSourceOtherClip::SynchPlay(std::shared_ptr<engine::AudioClip> _clip, const musicControl& _music,
                                     float soundV) {
    RW_PATCH(AudioSourceOtherClip, SynchPlay, _clip, _music, soundV);
    AudioSourceOtherClip* chosen = nullptr;
    // The first idle extra is reused, so the list grows only when all of them are busy: with two
    // extras sounding, the next overlapping sound adds a third.
    for (auto& extra : m_List_Not_ActiveAS)
        if (!extra->isPlaying()) {
            chosen = extra.get();
            break;
        }
    if (!chosen) {
        m_List_Not_ActiveAS.push_back(std::make_unique<AudioSourceOtherClip>(TargetObj()));
        chosen = m_List_Not_ActiveAS.back().get();
        chosen->decisions = decisions;
    }
    // SetVolume does not reach the extras, so the chosen one takes this channel's present volume
    // before its sound starts.
    chosen->SetVolume(Volume());
    chosen->AtOncePlay(std::move(_clip), _music, soundV);
}

void AudioSourceOtherClip::OnSetVolume(float _volumeRatio, float _time) {
    RW_PATCH(AudioSourceOtherClip, OnSetVolume, _volumeRatio, _time);
    DuckMainSource(_volumeRatio, _time, true);
    for (auto& extra : m_List_Not_ActiveAS)
        extra->OnSetVolume(_volumeRatio, _time);
}

float AudioSourceOtherClip::Volume() const {
    RW_PATCH(AudioSourceOtherClip, Volume);
    return AudioSourceClipBase::Volume();
}

void AudioSourceOtherClip::SetVolume(float value) {
    RW_PATCH(AudioSourceOtherClip, SetVolume, value);
    mAudioSourceVolume = value;
    AudioSourceClipBase::SetVolume(value);
}

/*
 * Plays one scene sound at a time, with an optional cross-fade between sounds and a line of
 * interrupted sounds that come back later. PlayAudio and OnReplay both lead to SenceAudioPlay,
 * which notes what is being replaced, queues it if the new row has FlashBack 1, and lets OnPlay
 * switch at once or after a fade-out. During that fade the source still holds the old clip while
 * mAttenuationAudioData holds the coming one, so code that asks what is playing has to look at
 * both. Stop undoes repeated plays first, then resumes the oldest waiting sound.
 */
#include "audio/audio_channels.h"
#include "config/generated/records/musicControl.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"
#include "platform/tween/audio_fade.h"
#include "platform/tween/tween_manager.h"

AudioSourceSecneClip::AudioSourceSecneClip(engine::GameObject* _targetObj) : AudioSourceClipBase(_targetObj) {
    AudioType = enAudioType::Scenes;
    if (_targetObj) {
        engine::GameObject* second = engine::GameObject::Create("AudioSource");
        second->GetTransform()->SetParent(_targetObj->GetTransform(), false);
        mAudioSourceAttenuation = second->AddComponent<engine::AudioSource>();
    }
    RW_PATCH_CTOR(AudioSourceSecneClip, _targetObj);
}

// True between the start of a fade-out and the clip change at its end: the clip requested last is
// not yet the one on the source.
bool AudioSourceSecneClip::SwitchPending() const {
    engine::AudioSource* source = MainAudioSource();
    return source && mAttenuationAudioData.Clip && mAttenuationAudioData.Clip != source->Clip();
}

void AudioSourceSecneClip::PlayAudio(const musicControl& _music, std::shared_ptr<engine::AudioClip> _clip,
                                     float soundV) {
    RW_PATCH(AudioSourceSecneClip, PlayAudio, _music, _clip, soundV);
    SenceAudioPlay(std::move(_clip), _music, 0.0f);
}

void AudioSourceSecneClip::SenceAudioPlay(std::shared_ptr<engine::AudioClip> _clip,
                                          const musicControl& _control, float _time) {
    RW_PATCH(AudioSourceSecneClip, SenceAudioPlay, _clip, _control, _time);
    engine::AudioSource* source = MainAudioSource();
    if (!source) return;
    // The sound this play replaces, where it was.
    if (SwitchPending())
        mLastSourceAttenuation.SetAudioQueue(mAttenuationAudioData.Clip, mAttenuationAudioData.musicControl,
                                             0.0f);
    else
        mLastSourceAttenuation.SetAudioQueue(m_NowMusicControl.Clip, m_NowMusicControl.musicControl,
                                             source->Time());

    if (source->Clip()) {
        const musicControl* current = m_NowMusicControl.musicControl;
        // Only a row with another id is put aside, so a sound never waits behind itself. No
        // position is stored with it: when its turn comes, it starts from the beginning.
        if (_control.FlashBack == 1 && current && _control.Id != current->Id) {
            AudioQueue waiting;
            waiting.SetAudioQueue(m_NowMusicControl.Clip, current);
            m_DicAudioQueue.insert_or_assign(current->Id, waiting);
            audioQueues.push_back(current->Id);
        }
        SetNowMusicControl(_clip, &_control);
        if (source->IsPlaying()) {
            // The coming clip counts as the sounding one. If A is fading out for B, a further
            // request for B is a repeat and does not restart the fade.
            const std::shared_ptr<engine::AudioClip>& sounding =
                mAttenuationAudioData.Clip ? mAttenuationAudioData.Clip : source->Clip();
            if (sounding != _clip) {
                OnPlay(source, _clip, _control, _time, kResumeVolume);
                SaveCount = 0;
            } else {
                // A repeat of the same clip is counted instead of restarted. After three plays in
                // a row SaveCount is 2, so two Stop calls only count down and the third one stops
                // the sound.
                ++SaveCount;
            }
        } else {
            OnPlay(source, _clip, _control, _time, kResumeVolume);
        }
    } else {
        OnPlay(source, _clip, _control, _time, kResumeVolume);
    }
    SetNowMusicControl(std::move(_clip), &_control);
}

void AudioSourceSecneClip::OnPlay(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> _clip,
                                  const musicControl& _control, float _time, float soundV) {
    RW_PATCH_OVERLOAD(AudioSourceSecneClip, OnPlay, 1, source, _clip, _control, _time, soundV);
    if (!source) return;
    PlayGradientChangeAudio();
    // Stored before the source changes, since SwitchPending compares this clip with the one on the
    // source. It is a copy because _clip is moved further down.
    mAttenuationAudioData.SetAudioQueue(_clip, &_control);
    // Complete what runs (a cross-fade's completion may start another fade), then kill the rest.
    engine::DOTween::Kill(source, true);
    // The completion run by the first Kill may have begun a fade-in for the earlier clip; this
    // second call removes it without completing it.
    engine::DOTween::Kill(source, false);
    // A completed fade-out leaves the source at volume 0, so the channel's volume is put back
    // before the next sound or fade begins.
    source->SetVolume(mAudioSourceVolume);
    const bool loop = _control.IsLoop == 1;
    if (_control.Attenuation != 1) {
        AudioSourceClipBase::OnPlay(source, std::move(_clip), loop, soundV, _time);
        return;
    }
    const float fade = _control.AttenuationTime;
    engine::Ref<engine::AudioSource> ref(source);
    // The clip changes only when the fade-out is done, and the fade-in takes the same time again:
    // an AttenuationTime of 0.5 gives a full change of 1 second. The callback uses this channel
    // and the source later on, so it is tied to m_life and checks ref before touching the source.
    engine::DOFade(source, 0.0f, fade)
        ->OnComplete(engine::Owned(m_life, [this, ref, clip = std::move(_clip), loop, soundV, _time, fade] {
            if (!ref) return;
            AudioSourceClipBase::OnPlay(ref.Get(), clip, loop, soundV, _time);
            engine::DOFade(ref.Get(), mAudioSourceVolume, fade);
        }));
}

void AudioSourceSecneClip::Stop(std::int32_t _musicid) {
    RW_PATCH(AudioSourceSecneClip, Stop, _musicid);
    const musicControl* current = m_NowMusicControl.musicControl;
    if (!current) return;
    if (SaveCount >= 1) {
        --SaveCount;
        return;
    }
    // GetMusicID returns only ids that are in m_DicAudioQueue, so the find cannot miss. The entry
    // is copied and erased before PlayAudio, which may itself add to the map.
    const auto resumeNext = [this] {
        const std::int32_t next = GetMusicID();
        if (next == 0) return;
        auto it = m_DicAudioQueue.find(next);
        AudioQueue waiting = it->second;
        m_DicAudioQueue.erase(it);
        if (waiting.musicControl) PlayAudio(*waiting.musicControl, waiting.Clip, kResumeVolume);
    };
    if (_musicid == current->Id) {
        // Stop first, then resume: the waiting sound is heard again.
        if (TargetObj() && MainAudioSource()) MainAudioSource()->Stop();
        resumeNext();
        return;
    }
    // Stopping a waiting sound takes it out of the map only. Its id stays in audioQueues until
    // GetMusicID skips it, and a sound that is still running is left alone.
    const bool removed = m_DicAudioQueue.erase(_musicid) > 0;
    if (removed && !isPlaying()) resumeNext();
}

// Gives the id that has waited longest and removes it from the order, or 0 when none is left. Ids
// without a map entry are skipped: if 7 was queued twice, the first 7 is returned and, once its
// entry is erased, the second is passed over.
std::int32_t AudioSourceSecneClip::GetMusicID() {
    RW_PATCH(AudioSourceSecneClip, GetMusicID);
    while (!audioQueues.empty()) {
        const std::int32_t id = audioQueues.front();
        audioQueues.pop_front();
        if (m_DicAudioQueue.contains(id)) return id;
    }
    return 0;
}

void AudioSourceSecneClip::OnReplay(const musicControl& _music, std::shared_ptr<engine::AudioClip> _clip,
                                    float soundV) {
    RW_PATCH(AudioSourceSecneClip, OnReplay, _music, _clip, soundV);
    const musicControl* last = mLastSourceAttenuation.musicControl;
    // Continues at the old position only if this row was the last one replaced: a sound replaced
    // at 30.5 seconds starts again at 30.5, another id at 0. The position is read before the call,
    // which overwrites mLastSourceAttenuation.
    SenceAudioPlay(std::move(_clip), _music,
                   last && last->Id == _music.Id ? mLastSourceAttenuation.time : 0.0f);
}

void AudioSourceSecneClip::OnSetVolume(float _volumeRatio, float _time) {
    RW_PATCH(AudioSourceSecneClip, OnSetVolume, _volumeRatio, _time);
    engine::AudioSource* source = MainAudioSource();
    if (!source) return;
    // A cross-fade still fading out switches now, so the duck does not lose the new clip.
    if (SwitchPending()) {
        const bool loop =
            mAttenuationAudioData.musicControl && mAttenuationAudioData.musicControl->IsLoop == 1;
        // Killed without completing, because the completion would start a fade-in that works
        // against the duck. The clip change it would have made is done by the next call.
        engine::DOTween::Kill(source, false);
        AudioSourceClipBase::OnPlay(source, mAttenuationAudioData.Clip, loop, kResumeVolume, 0.0f);
    }
    DuckMainSource(_volumeRatio, _time, false);
}

float AudioSourceSecneClip::Volume() const {
    RW_PATCH(AudioSourceSecneClip, Volume);
    return AudioSourceClipBase::Volume();
}

void AudioSourceSecneClip::SetVolume(float value) {
    RW_PATCH(AudioSourceSecneClip, SetVolume, value);
    mAudioSourceVolume = value;
    AudioSourceClipBase::SetVolume(value);
    if (mAudioSourceAttenuation) mAudioSourceAttenuation->SetVolume(value);
}

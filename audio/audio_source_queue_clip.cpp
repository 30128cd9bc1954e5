/*
 * Plays sounds in numbered queues, where each queue sounds one clip at a time and different queues
 * can overlap. PlayAudio first checks the row's cool-down, then SynchPlay finds or creates the
 * sub-channel for the row's Queue number, and that sub-channel's AtOncePlay compares priorities
 * before it replaces what it plays. The parent keeps the cool-down times and owns the
 * sub-channels, which are of the same class; the sounds started by PlayAudio run on the
 * sub-channels, not on the parent's own source.
 */
#include <string>

#include <fmt/format.h>

#include "audio/audio_channels.h"
#include "config/generated/records/musicControl.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/audio_fade.h"
#include "platform/tween/tween_manager.h"

AudioSourceQueueClip::AudioSourceQueueClip(engine::GameObject* _targetObj) : AudioSourceClipBase(_targetObj) {
    AudioType = enAudioType::Queue;
    RW_PATCH_CTOR(AudioSourceQueueClip, _targetObj);
}

void AudioSourceQueueClip::SetEnabled(bool isActive) {
    RW_PATCH(AudioSourceQueueClip, SetEnabled, isActive);
    AudioSourceClipBase::SetEnabled(isActive);
    for (auto& entry : m_List_Not_ActiveAS)
        entry.second->SetEnabled(isActive);
}

void AudioSourceQueueClip::Stop(std::int32_t _musicid) {
    RW_PATCH(AudioSourceQueueClip, Stop, _musicid);
    // Only the sub-channels are searched, since PlayAudio starts its sounds there. The same id can
    // be found in more than one queue, so the loop does not end at the first match.
    for (auto& entry : m_List_Not_ActiveAS) {
        AudioSourceQueueClip& sub = *entry.second;
        const musicControl* row = sub.NowMusicControl().musicControl;
        if (row && row->Id == _musicid && sub.isPlaying()) sub.MainAudioSource()->Stop();
    }
}

void AudioSourceQueueClip::PlayAudio(const musicControl& _music, std::shared_ptr<engine::AudioClip> _clip,
                                     float soundV) {
    RW_PATCH(AudioSourceQueueClip, PlayAudio, _music, _clip, soundV);
    // A passed check has already stored the new use time, so a sound that is later dropped for its
    // priority still starts its cool-down.
    if (CheckCD(_music)) {
        SynchPlay(std::move(_clip), _music, soundV);
        return;
    }
    if (decisions)
        decisions->Drop("audio: Queue " + std::to_string(_music.Queue) + " drop " +
                        std::to_string(_music.Id) + fmt::format(" (cool-down {} s)", _music.cd));
}

// Tests the cool-down and records the use in one step, so call it once per play request. Times are
// kept by row id, not by queue, and a first use passes at once.
bool AudioSourceQueueClip::CheckCD(const musicControl& _music) {
    RW_PATCH(AudioSourceQueueClip, CheckCD, _music);
    const float now = engine::Time::GetTime();
    auto it = mLastUseTime.find(_music.Id);
    if (it == mLastUseTime.end()) {
        mLastUseTime.emplace(_music.Id, now);
        return true;
    }
    // A refused request leaves the stored time alone, so repeated requests do not lengthen the
    // wait. With cd 2 and a last use at 10.0, a request at 11.5 is refused and one at 12.0 passes,
    // because the limit itself counts as elapsed.
    if (_music.cd <= now - it->second) {
        it.value() = now;
        return true;
    }
    return false;
}

void AudioSourceQueueClip::SynchPlay(std::shared_ptr<engine::AudioClip> _clip, const musicControl& _music,
                                     float soundV) {
    RW_PATCH(AudioSourceQueueClip, SynchPlay, _clip, _music, soundV);
    AudioSourceQueueClip* sub = GetSynchSourcePlay(_music.Queue);
    if (!sub) return;
    // The sub-channel does not follow SetVolume on the parent, so it takes the parent's volume
    // before each play.
    sub->SetVolume(Volume());
    sub->AtOncePlay(std::move(_clip), _music, soundV);
}

// Returns the queue's sub-channel, creating it on first use. The result belongs to
// m_List_Not_ActiveAS and must not be deleted by the caller; it is null only when a new one is
// needed and there is no target object to hang it on.
AudioSourceQueueClip* AudioSourceQueueClip::TryGetSynchSourcePlay(std::int32_t _index) {
    RW_PATCH(AudioSourceQueueClip, TryGetSynchSourcePlay, _index);
    auto it = m_List_Not_ActiveAS.find(_index);
    if (it != m_List_Not_ActiveAS.end()) return it->second.get();
    engine::GameObject* owner = TargetObj();
    if (!owner) return nullptr;
    engine::GameObject* obj = engine::GameObject::Create(std::to_string(_index));
    obj->GetTransform()->SetParent(owner->GetTransform(), false);
    obj->GetTransform()->SetLocalPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
    auto sub = std::make_unique<AudioSourceQueueClip>(obj);
    sub->decisions = decisions;
    // The plain pointer is taken before the move, which leaves sub empty.
    AudioSourceQueueClip* raw = sub.get();
    m_List_Not_ActiveAS.emplace(_index, std::move(sub));
    return raw;
}

AudioSourceQueueClip* AudioSourceQueueClip::GetSynchSourcePlay(std::int32_t _index) {
    RW_PATCH(AudioSourceQueueClip, GetSynchSourcePlay, _index);
    return TryGetSynchSourcePlay(_index);
}

// Looks up without creating, so a queue that has not been used yet gives null.
AudioSourceQueueClip* AudioSourceQueueClip::SubChannel(std::int32_t queue) const {
    auto it = m_List_Not_ActiveAS.find(queue);
    return it == m_List_Not_ActiveAS.end() ? nullptr : it->second.get();
}

void AudioSourceQueueClip::AtOncePlay(std::shared_ptr<engine::AudioClip> _clip, const musicControl& _control,
                                      float soundV) {
    RW_PATCH(AudioSourceQueueClip, AtOncePlay, _clip, _control, soundV);
    const musicControl* current = NowMusicControl().musicControl;
    // Only a strictly lower priority is dropped, and only while a sound is running. Against a
    // running priority of 5, a 3 is dropped while another 5 replaces it; once the channel is
    // silent, the 3 plays too.
    if (isPlaying() && current && _control.QueuePriority < current->QueuePriority) {
        if (decisions)
            decisions->Drop("audio: Queue " + std::to_string(_control.Queue) + " drop " +
                            std::to_string(_control.Id) + " (priority " +
                            std::to_string(_control.QueuePriority) + " < " +
                            std::to_string(current->QueuePriority) + ")");
        return;
    }
    SetNowMusicControl(_clip, &_control);
    AudioSourceClipBase::OnPlay(MainAudioSource(), std::move(_clip), _control.IsLoop == 1, soundV, 0.0f);
}

void AudioSourceQueueClip::OnSetVolume(float _volumeRatio, float _time) {
    RW_PATCH(AudioSourceQueueClip, OnSetVolume, _volumeRatio, _time);
    DuckMainSource(_volumeRatio, _time, true);
    // Each sub-channel ducks its own source, with the same ratio and time as the parent.
    for (auto& entry : m_List_Not_ActiveAS)
        entry.second->OnSetVolume(_volumeRatio, _time);
}

float AudioSourceQueueClip::Volume() const {
    RW_PATCH(AudioSourceQueueClip, Volume);
    return AudioSourceClipBase::Volume();
}

void AudioSourceQueueClip::SetVolume(float value) {
    RW_PATCH(AudioSourceQueueClip, SetVolume, value);
    mAudioSourceVolume = value;
    AudioSourceClipBase::SetVolume(value);
}

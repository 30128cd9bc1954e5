/*
 * Plays configured sounds on one audio source and decides, from the row that comes with each clip,
 * whether a new sound interrupts, plays beside or takes over the scene. PlayAudio is the entry:
 * scene rows go to SenceAudioPlay, others replace the current sound or go to an extra channel on
 * the same object. The current row and clip in m_NowMusicControl steer the later Stop call, which
 * may bring back a parked scene sound. Parked sounds live in m_DicAudioQueue, with their order in
 * audioQueues. Rows are held by pointer, so they must outlive the channel's use of them.
 */
#include "audio/audio_source_clip.h"

#include "config/generated/records/musicControl.h"
#include "foundation/patch/patch_hook.h"

namespace {

constexpr float kOlderResumeVolume = 0.65f;

}  // namespace

// With a null object no source is added. The channel can still be called: the getters then give 0
// or false and playing does nothing.
AudioSourceClip::AudioSourceClip(engine::GameObject* _targetObj) : m_TargetObj(_targetObj) {
    if (_targetObj) m_MainAudioSource = _targetObj->AddComponent<engine::AudioSource>();
    RW_PATCH_CTOR(AudioSourceClip, _targetObj);
}

void AudioSourceClip::PlayAudio(const musicControl& _music, std::shared_ptr<engine::AudioClip> _clip,
                                float soundV) {
    RW_PATCH(AudioSourceClip, PlayAudio, _music, _clip, soundV);
    if (_music.Type == static_cast<std::int32_t>(enAudioType::Scenes)) {
        SenceAudioPlay(std::move(_clip), _music);
        return;
    }
    // A row with Switch 1 interrupts whatever plays here. Any other row interrupts nothing: it
    // takes this channel when idle, else an extra one.
    if (_music.Switch != 1 && isPlaying())
        SynchPlay(std::move(_clip), _music, soundV);
    else
        AtOncePlay(std::move(_clip), _music, soundV);
}

void AudioSourceClip::AtOncePlay(std::shared_ptr<engine::AudioClip> _clip, const musicControl& _control,
                                 float soundV) {
    // The clip is copied into the current entry first and moved into OnPlay afterwards; the other
    // way round the entry would record an empty clip.
    SetNowMusicControl(_clip, &_control);
    OnPlay(MainAudioSource(), std::move(_clip), _control.IsLoop == 1, soundV);
}

// Takes the first idle extra channel and adds one only when all are busy, so the list grows to the
// largest number of overlapping sounds and then gets reused. With two extras playing, a third
// sound adds a third; once one ends, the next sound takes its place.
void AudioSourceClip::SynchPlay(std::shared_ptr<engine::AudioClip> _clip, const musicControl& _music,
                                float soundV) {
    RW_PATCH(AudioSourceClip, SynchPlay, _clip, _music, soundV);
    AudioSourceClip* chosen = nullptr;
    for (auto& extra : m_List_Not_ActiveAS)
        if (!extra->isPlaying()) {
            chosen = extra.get();
            break;
        }
    if (!chosen) {
        m_List_Not_ActiveAS.push_back(std::make_unique<AudioSourceClip>(m_TargetObj.Get()));
        chosen = m_List_Not_ActiveAS.back().get();
    }
    // Calls AtOncePlay directly, not PlayAudio, so an extra never opens extras of its own.
    chosen->AtOncePlay(std::move(_clip), _music, soundV);
}

void AudioSourceClip::SenceAudioPlay(std::shared_ptr<engine::AudioClip> _clip, const musicControl& _control) {
    RW_PATCH(AudioSourceClip, SenceAudioPlay, _clip, _control);
    engine::AudioSource* source = MainAudioSource();
    if (!source) return;
    const bool loop = _control.IsLoop == 1;
    if (source->Clip()) {
        // Can be null even though the source has a clip, since PlayClip sets a clip without
        // recording a row.
        const musicControl* current = m_NowMusicControl.musicControl;
        // The incoming row decides whether the present one is parked. With row 3 current and row 5
        // arriving with FlashBack 1, row 3 and its clip are stored under id 3 and 3 joins the
        // queue's end. Parking an id again replaces its entry.
        if (_control.FlashBack == 1 && current && _control.Id != current->Id) {
            AudioQueue waiting;
            waiting.SetAudioQueue(m_NowMusicControl.Clip, current);
            m_DicAudioQueue.insert_or_assign(current->Id, waiting);
            audioQueues.push_back(current->Id);
        }
        if (!source->IsPlaying()) {
            OnPlay(source, _clip, loop, kOlderResumeVolume);
        } else if (source->Clip() != _clip) {
            OnPlay(source, _clip, loop, kOlderResumeVolume);
            // The repeat count belonged to the sound just replaced.
            SaveCount = 0;
        } else {
            // The same clip is already sounding, so it plays on and the request is only counted.
            // Three requests in a row leave SaveCount at 2: two Stop calls lower it to 0 and the
            // third really stops.
            ++SaveCount;
        }
    } else {
        OnPlay(source, _clip, loop, kOlderResumeVolume);
    }
    // Must come last: the parking step above needs the previous row, and the clip is moved away
    // here.
    SetNowMusicControl(std::move(_clip), &_control);
}

void AudioSourceClip::OnPlay(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> _clip,
                             bool isLoop, float soundV) {
    RW_PATCH(AudioSourceClip, OnPlay, source, _clip, isLoop, soundV);
    if (!source) return;
    source->Stop();
    source->SetLoop(isLoop);
    source->SetClip(std::move(_clip));
    source->SetPriority(128);
    source->Play();
}

void AudioSourceClip::Stop(std::int32_t _musicid) {
    RW_PATCH(AudioSourceClip, Stop, _musicid);
    const musicControl* current = m_NowMusicControl.musicControl;
    if (!current) return;
    if (current->Type != static_cast<std::int32_t>(enAudioType::Scenes)) {
        if (current->Id == _musicid && isPlaying()) MainAudioSource()->Stop();
        return;
    }
    if (SaveCount >= 1) {
        --SaveCount;
        return;
    }
    const auto resumeNext = [this] {
        // GetMusicID returns only ids still in the map, so the find below can't miss; 0 means
        // nothing is waiting. The entry is copied and erased before playing, because PlayAudio may
        // itself change the map.
        const std::int32_t next = GetMusicID();
        if (next == 0) return;
        auto it = m_DicAudioQueue.find(next);
        AudioQueue waiting = it->second;
        m_DicAudioQueue.erase(it);
        if (waiting.musicControl) PlayAudio(*waiting.musicControl, waiting.Clip, kOlderResumeVolume);
    };
    if (_musicid == current->Id) {
        // Stop first, then resume: the waiting sound is heard again.
        if (m_TargetObj && MainAudioSource()) MainAudioSource()->Stop();
        resumeNext();
        return;
    }
    // Stopping a parked sound just removes it from the map; its id stays in audioQueues and
    // GetMusicID skips it later. The next one is resumed only if nothing is playing.
    if (m_DicAudioQueue.erase(_musicid) > 0 && !isPlaying()) resumeNext();
}

void AudioSourceClip::SetEnabled(bool isActive) {
    RW_PATCH(AudioSourceClip, SetEnabled, isActive);
    if (m_MainAudioSource) m_MainAudioSource->SetEnabled(isActive);
    for (auto& extra : m_List_Not_ActiveAS)
        extra->SetEnabled(isActive);
}

// Oldest first, dropping stale ids on the way: with queue 3, 5 and only 5 in the map, it discards
// 3 and returns 5. The returned id leaves the queue but its map entry stays for the caller to
// take. As 0 means none, no row may use id 0.
std::int32_t AudioSourceClip::GetMusicID() {
    RW_PATCH(AudioSourceClip, GetMusicID);
    while (!audioQueues.empty()) {
        const std::int32_t id = audioQueues.front();
        audioQueues.pop_front();
        if (m_DicAudioQueue.contains(id)) return id;
    }
    return 0;
}

// Loops a clip outside the row logic: m_NowMusicControl keeps its former row, which Stop goes on
// judging by.
void AudioSourceClip::PlayClip(std::shared_ptr<engine::AudioClip> _clip) {
    RW_PATCH(AudioSourceClip, PlayClip, _clip);
    if (!m_MainAudioSource) return;
    m_MainAudioSource->SetClip(std::move(_clip));
    m_MainAudioSource->SetLoop(true);
    m_MainAudioSource->SetPriority(128);
    m_MainAudioSource->Play();
}

void AudioSourceClip::SetNowMusicControl(std::shared_ptr<engine::AudioClip> _clip,
                                         const musicControl* _control) {
    RW_PATCH(AudioSourceClip, SetNowMusicControl, _clip, _control);
    m_NowMusicControl.SetAudioQueue(std::move(_clip), _control);
}

bool AudioSourceClip::isPlaying() const {
    return m_MainAudioSource && m_MainAudioSource->IsPlaying();
}

float AudioSourceClip::Volume() const {
    return m_MainAudioSource ? m_MainAudioSource->Volume() : 0.0f;
}

// Reaches the main source only, as do the setters below; SetEnabled is the one that also covers
// the extras.
void AudioSourceClip::SetVolume(float value) {
    if (m_MainAudioSource) m_MainAudioSource->SetVolume(value);
}

float AudioSourceClip::Pitch() const {
    return m_MainAudioSource ? m_MainAudioSource->Pitch() : 0.0f;
}

void AudioSourceClip::SetPitch(float v) {
    if (m_MainAudioSource) m_MainAudioSource->SetPitch(v);
}

float AudioSourceClip::StereopanPan() const {
    return m_MainAudioSource ? m_MainAudioSource->PanStereo() : 0.0f;
}

void AudioSourceClip::SetStereopanPan(float v) {
    if (m_MainAudioSource) m_MainAudioSource->SetPanStereo(v);
}

float AudioSourceClip::SpatialBlend() const {
    return m_MainAudioSource ? m_MainAudioSource->SpatialBlend() : 0.0f;
}

void AudioSourceClip::SetSpatialBlend(float v) {
    if (m_MainAudioSource) m_MainAudioSource->SetSpatialBlend(v);
}

float AudioSourceClip::ReverbZoneMix() const {
    return m_MainAudioSource ? m_MainAudioSource->ReverbZoneMix() : 0.0f;
}

void AudioSourceClip::SetReverbZoneMix(float v) {
    if (m_MainAudioSource) m_MainAudioSource->SetReverbZoneMix(v);
}

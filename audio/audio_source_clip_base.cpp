/*
 * Supplies the common ground of the audio channels: one source on a given object, the record of
 * the current clip and row, the raw start of a clip and a temporary lowering of volume. Stop,
 * PlayAudio, OnReplay and OnSetVolume do nothing here beyond their patch hook, so choosing what to
 * play is left to the concrete channels. These hand a clip to OnPlay and record it with
 * SetNowMusicControl. A channel without a source stays usable, with getters giving 0 or false. The
 * small queue entry and the play and drop counters are defined here too.
 */
#include "audio/audio_channels.h"
#include "config/generated/records/musicControl.h"
#include "foundation/patch/patch_hook.h"
#include "platform/tween/audio_fade.h"
#include "platform/tween/tween_manager.h"

// Leaves time as it was, so an entry used again keeps its earlier position; use the overload with
// playTime to set it. The row is kept as a pointer and must outlive the entry. The type is written
// ::musicControl because the member of the same name hides it.
void AudioQueue::SetAudioQueue(std::shared_ptr<engine::AudioClip> clip, const ::musicControl* control) {
    RW_PATCH_OVERLOAD(AudioQueue, SetAudioQueue, 0, clip, control);
    Clip = std::move(clip);
    musicControl = control;
}

void AudioQueue::SetAudioQueue(std::shared_ptr<engine::AudioClip> clip, const ::musicControl* control,
                               float playTime) {
    RW_PATCH_OVERLOAD(AudioQueue, SetAudioQueue, 1, clip, control, playTime);
    Clip = std::move(clip);
    musicControl = control;
    time = playTime;
}

// The count rises whether or not a log function is set, so the totals hold with logging off.
void AudioDecisions::Play(const std::string& line) {
    ++plays;
    if (log) log(line);
}

void AudioDecisions::Drop(const std::string& line) {
    ++drops;
    if (log) log(line);
}

AudioSourceClipBase::AudioSourceClipBase(engine::GameObject* _targetObj) : m_TargetObj(_targetObj) {
    if (_targetObj) m_MainAudioSource = _targetObj->AddComponent<engine::AudioSource>();
}

// Running tweens are killed without being completed, so the callback set in DuckMainSource doesn't
// fire while the channel is being torn down.
AudioSourceClipBase::~AudioSourceClipBase() {
    if (m_MainAudioSource) engine::DOTween::Kill(m_MainAudioSource.Get(), false);
}

void AudioSourceClipBase::SetEnabled(bool isActive) {
    RW_PATCH(AudioSourceClipBase, SetEnabled, isActive);
    if (m_MainAudioSource) m_MainAudioSource->SetEnabled(isActive);
}

void AudioSourceClipBase::Stop(std::int32_t _musicid) {
    RW_PATCH(AudioSourceClipBase, Stop, _musicid);
}

void AudioSourceClipBase::PlayAudio(const musicControl& _music, std::shared_ptr<engine::AudioClip> _clip,
                                    float soundV) {
    RW_PATCH(AudioSourceClipBase, PlayAudio, _music, _clip, soundV);
}

void AudioSourceClipBase::OnPlay(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> _clip,
                                 bool isLoop, float soundV, float time) {
    RW_PATCH(AudioSourceClipBase, OnPlay, source, _clip, isLoop, soundV, time);
    if (!source) return;
    // The order matters: the old sound is halted before loop and clip change, and the start
    // position is set after the clip because it refers to a place in that clip. Play comes last,
    // when all is in place.
    source->Stop();
    source->SetLoop(isLoop);
    source->SetClip(std::move(_clip));
    source->SetPriority(128);
    source->SetTime(time);
    source->Play();
}

void AudioSourceClipBase::OnReplay(const musicControl& _music, std::shared_ptr<engine::AudioClip> _clip,
                                   float soundV) {
    RW_PATCH(AudioSourceClipBase, OnReplay, _music, _clip, soundV);
}

// Lowers the source at once to a share of its normal volume, holds it there for the given time,
// then restores it. With mAudioSourceVolume 0.8 and ratio 0.5 the source drops to 0.4, and returns
// to 0.8 when the time is up.
void AudioSourceClipBase::DuckMainSource(float ratio, float time, bool completeRunning) {
    engine::AudioSource* source = MainAudioSource();
    if (!source) return;
    // Earlier tweens on this source go first, else their completion could restore the volume in
    // the middle of the new one. It also has to precede the SetVolume below, since a tween
    // completed here may set the volume itself.
    engine::DOTween::Kill(source, completeRunning);
    mTweenVolume = mAudioSourceVolume * ratio;
    source->SetVolume(mTweenVolume);
    // The target equals the volume just set, so the fade changes nothing audible and serves as the
    // timer for the restore. The callback captures this and is therefore tied to m_life.
    engine::DOFade(source, mTweenVolume, time)->OnComplete(engine::Owned(m_life, [this] {
        mTweenVolume = 0.0f;
        // The source is checked again because it may be gone by the time the tween ends.
        // mAudioSourceVolume is read now, not when the lowering began, so a normal volume changed
        // meanwhile is the one restored.
        if (m_MainAudioSource) m_MainAudioSource->SetVolume(mAudioSourceVolume);
    }));
}

void AudioSourceClipBase::OnSetVolume(float _volume, float _time) {
    RW_PATCH(AudioSourceClipBase, OnSetVolume, _volume, _time);
}

float AudioSourceClipBase::Volume() const {
    RW_PATCH(AudioSourceClipBase, Volume);
    return m_MainAudioSource ? m_MainAudioSource->Volume() : 0.0f;
}

void AudioSourceClipBase::SetVolume(float value) {
    RW_PATCH(AudioSourceClipBase, SetVolume, value);
    if (m_MainAudioSource) m_MainAudioSource->SetVolume(value);
}

// Starts a looping clip without touching m_NowMusicControl, so the record still names the sound
// set before. Unlike OnPlay it sets no start position.
void AudioSourceClipBase::PlayClip(std::shared_ptr<engine::AudioClip> _clip) {
    RW_PATCH(AudioSourceClipBase, PlayClip, _clip);
    if (!m_MainAudioSource) return;
    m_MainAudioSource->SetClip(std::move(_clip));
    m_MainAudioSource->SetLoop(true);
    m_MainAudioSource->SetPriority(128);
    m_MainAudioSource->Play();
}

// Uses the overload without a position, so the time stored in the entry is unchanged. A null row
// is accepted and stored as such.
void AudioSourceClipBase::SetNowMusicControl(std::shared_ptr<engine::AudioClip> _clip,
                                             const musicControl* _control) {
    RW_PATCH(AudioSourceClipBase, SetNowMusicControl, _clip, _control);
    m_NowMusicControl.SetAudioQueue(std::move(_clip), _control);
}

// False covers both a silent source and a missing one.
bool AudioSourceClipBase::isPlaying() const {
    RW_PATCH(AudioSourceClipBase, isPlaying);
    return m_MainAudioSource && m_MainAudioSource->IsPlaying();
}

// A result of 0 may mean that there is no source, here and in the getters below; check
// MainAudioSource() where the difference matters.
float AudioSourceClipBase::Pitch() const {
    RW_PATCH(AudioSourceClipBase, Pitch);
    return m_MainAudioSource ? m_MainAudioSource->Pitch() : 0.0f;
}

void AudioSourceClipBase::SetPitch(float v) {
    RW_PATCH(AudioSourceClipBase, SetPitch, v);
    if (m_MainAudioSource) m_MainAudioSource->SetPitch(v);
}

float AudioSourceClipBase::StereopanPan() const {
    RW_PATCH(AudioSourceClipBase, StereopanPan);
    return m_MainAudioSource ? m_MainAudioSource->PanStereo() : 0.0f;
}

void AudioSourceClipBase::SetStereopanPan(float v) {
    RW_PATCH(AudioSourceClipBase, SetStereopanPan, v);
    if (m_MainAudioSource) m_MainAudioSource->SetPanStereo(v);
}

float AudioSourceClipBase::SpatialBlend() const {
    RW_PATCH(AudioSourceClipBase, SpatialBlend);
    return m_MainAudioSource ? m_MainAudioSource->SpatialBlend() : 0.0f;
}

void AudioSourceClipBase::SetSpatialBlend(float v) {
    RW_PATCH(AudioSourceClipBase, SetSpatialBlend, v);
    if (m_MainAudioSource) m_MainAudioSource->SetSpatialBlend(v);
}

float AudioSourceClipBase::ReverbZoneMix() const {
    RW_PATCH(AudioSourceClipBase, ReverbZoneMix);
    return m_MainAudioSource ? m_MainAudioSource->ReverbZoneMix() : 0.0f;
}

// Like the other setters, drops the value when there is no source; it isn't remembered for later.
void AudioSourceClipBase::SetReverbZoneMix(float v) {
    RW_PATCH(AudioSourceClipBase, SetReverbZoneMix, v);
    if (m_MainAudioSource) m_MainAudioSource->SetReverbZoneMix(v);
}

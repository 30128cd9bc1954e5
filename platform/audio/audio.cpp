/*
 * Holds clip samples and runs the playback state of audio sources. Calls such as Play and Stop are
 * recorded first and then change a few flags, a position and a list of remaining one-shot times.
 * Update moves that state on each frame, and enabling or disabling the component starts or clears
 * it. The listener's pause flag is shared by every source and is read in Update, while its volume
 * is only stored here.
 */
#include "platform/audio/audio.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/base/debug_log.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"

namespace engine {
namespace {

// The listener's global state; game code touches it on the main thread only.
float g_listenerVolume = 1.0f;
bool g_listenerPaused = false;

// NaN is turned into 0 first, since it compares false with every bound and could pass through a
// clamp.
float Clamp01(float v) {
    return std::isnan(v) ? 0.0f : Mathf::Clamp01(v);
}

}  // namespace

// ---- AudioClip

AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency)
    : m_samples(lengthSamples), m_channels(channels), m_frequency(frequency) {
    // A frequency of at least 1 also keeps Length() from dividing by zero. The name is moved only
    // after this check because the message uses it.
    if (lengthSamples < 0 || channels < 1 || frequency < 1)
        throw std::invalid_argument(fmt::format(
            "engine::AudioClip '{}': needs samples >= 0, channels >= 1 and frequency >= 1, got {}, {}, {}",
            name, lengthSamples, channels, frequency));
    SetName(std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

// Samples are counted per channel, so the channel count plays no part: 44100 samples at 22050 Hz
// last 2 seconds, mono or stereo.
float AudioClip::Length() const {
    return static_cast<float>(m_samples) / static_cast<float>(m_frequency);
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    // An offset equal to the sample count is accepted and copies nothing. The check also keeps
    // total - from below from wrapping around.
    if (offsetSamples < 0 || offsetSamples > m_samples) return false;
    const std::size_t total = static_cast<std::size_t>(m_samples) * static_cast<std::size_t>(m_channels);
    const std::size_t from = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(m_channels);
    // For 100 stereo frames and offset 90, total is 200 and from is 180, so at most 20 floats are
    // copied. Any rest of data is left as it was.
    const std::size_t count = std::min(data.size(), total - from);
    if (m_data.empty())
        std::fill_n(data.begin(), count, 0.0f);
    else
        std::copy_n(m_data.begin() + static_cast<std::ptrdiff_t>(from), count, data.begin());
    return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (offsetSamples < 0 || offsetSamples > m_samples) return false;
    const std::size_t total = static_cast<std::size_t>(m_samples) * static_cast<std::size_t>(m_channels);
    // The first write allocates the whole clip as silence, so parts never written still read as 0.
    if (m_data.empty()) m_data.assign(total, 0.0f);
    const std::size_t from = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(m_channels);
    const std::size_t count = std::min(data.size(), total - from);
    // std::clamp would let NaN through, so it is stored as silence.
    for (std::size_t i = 0; i < count; ++i)
        m_data[from + i] = std::isnan(data[i]) ? 0.0f : std::clamp(data[i], -1.0f, 1.0f);
    return true;
}

// The sample buffer is duplicated, so a later SetData on either clip leaves the other unchanged.
std::shared_ptr<AudioClip> AudioClip::Copy() const {
    auto copy = std::make_shared<AudioClip>(Name(), m_samples, m_channels, m_frequency);
    copy->m_data = m_data;
    return copy;
}

double AudioSettings::dspTime() {
    return Time::UnscaledTimeAsDouble();
}

// ---- AudioSource

AudioSource::AudioSource(const AudioSource& other)
    : MonoBehaviour(other),
      m_clip(other.m_clip),
      m_volume(other.m_volume),
      m_pitch(other.m_pitch),
      m_spatialBlend(other.m_spatialBlend),
      m_loop(other.m_loop),
      m_mute(other.m_mute),
      m_playOnAwake(other.m_playOnAwake),
      m_priority(other.m_priority),
      m_minDistance(other.m_minDistance),
      m_maxDistance(other.m_maxDistance),
      m_rolloff(other.m_rolloff),
      m_panStereo(other.m_panStereo),
      m_reverbZoneMix(other.m_reverbZoneMix) {}

// Setting the clip already held returns early and keeps its position and playing state. One-shots
// stay in their list when the clip changes.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) return;
    m_clip = std::move(clip);
    m_playing = false;
    m_paused = false;
    m_time = 0.0f;
}

void AudioSource::SetVolume(float volume) {
    m_volume = Clamp01(volume);
}

void AudioSource::SetSpatialBlend(float blend) {
    m_spatialBlend = Clamp01(blend);
}

void AudioSource::SetPriority(int priority) {
    m_priority = std::clamp(priority, 0, 256);
}

void AudioSource::SetMinDistance(float distance) {
    m_minDistance = std::isnan(distance) ? 0.0f : std::max(distance, 0.0f);
}

void AudioSource::SetMaxDistance(float distance) {
    m_maxDistance = std::isnan(distance) ? 0.0f : std::max(distance, 0.0f);
}

void AudioSource::SetPanStereo(float pan) {
    m_panStereo = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
}

void AudioSource::SetReverbZoneMix(float mix) {
    m_reverbZoneMix = std::isnan(mix) ? 0.0f : std::clamp(mix, 0.0f, 1.1f);
}

// Without a clip the length is 0, so the position always becomes 0.
void AudioSource::SetTime(float seconds) {
    const float length = m_clip ? m_clip->Length() : 0.0f;
    m_time = std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, length);
}

bool AudioSource::IsPlaying() const {
    return (m_playing || !m_oneShotsLeft.empty()) && !m_paused;
}

void AudioSource::StartClip() {
    if (!m_clip) return;
    // Only a clip that was itself playing resumes. If just one-shots were paused, the code below
    // starts the clip and lets them run on too.
    if (m_playing && m_paused) {
        m_paused = false;
        return;
    }
    // A playing clip starts over; a stopped one starts where Time was set (0 after Stop or its end).
    if (m_playing) m_time = 0.0f;
    m_playing = true;
    m_paused = false;
}

void AudioSource::StopAll() {
    m_playing = false;
    m_paused = false;
    m_time = 0.0f;
    m_oneShotsLeft.clear();
}

void AudioSource::Play() {
    // Recorded before the check, so a refused call still shows up in Commands().
    m_commands.push_back({CommandKind::Play, m_clip});
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning(
            fmt::format("AudioSource.Play on '{}': the source is disabled or its object inactive", Name()));
        return;
    }
    StartClip();
}

void AudioSource::PlayScheduled(double dspTime) {
    m_commands.push_back({CommandKind::PlayScheduled, m_clip, 1.0f, dspTime});
    // Kept even when the source is disabled and the start is refused.
    m_scheduledStart = dspTime;
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning(fmt::format(
            "AudioSource.PlayScheduled on '{}': the source is disabled or its object inactive", Name()));
        return;
    }
    StartClip();
}

void AudioSource::Pause() {
    m_commands.push_back({CommandKind::Pause, m_clip});
    // An idle source isn't marked as paused; otherwise a one-shot added later would never run
    // down, as PlayOneShot doesn't clear the flag.
    if (m_playing || !m_oneShotsLeft.empty()) m_paused = true;
}

void AudioSource::UnPause() {
    m_commands.push_back({CommandKind::UnPause, m_clip});
    m_paused = false;
}

void AudioSource::Stop() {
    m_commands.push_back({CommandKind::Stop, m_clip});
    StopAll();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    // A call with a null clip is recorded too, but plays nothing.
    m_commands.push_back({CommandKind::PlayOneShot, clip, volumeScale});
    if (!clip) return;
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning(fmt::format(
            "AudioSource.PlayOneShot on '{}': the source is disabled or its object inactive", Name()));
        return;
    }
    m_oneShotsLeft.push_back(clip->Length());
}

// Starts the clip directly, so an automatic start adds no entry to Commands(). OnDisable has
// cleared the state by the time a source is enabled again.
void AudioSource::OnEnable() {
    if (m_playOnAwake) StartClip();
}

void AudioSource::OnDisable() {
    StopAll();
}

void AudioSource::Update() {
    // The listener's pause leaves m_paused alone, so IsPlaying() can stay true while the position
    // stands still.
    if (m_paused || AudioListener::Pause()) return;
    // engine::Time: Time() is the playback position here.
    const float dt = engine::Time::DeltaTime();
    if (m_playing) {
        const float length = m_clip ? m_clip->Length() : 0.0f;
        m_time += dt;
        if (m_time >= length) {
            // A 1 second clip at 0.9 with a 0.2 step reaches 1.1: looping, it goes on from 0.1,
            // else it stops at 0. fmod also covers a step longer than the whole clip. The length
            // test keeps an empty clip from giving NaN.
            if (m_loop && length > 0.0f) {
                m_time = std::fmod(m_time, length);
            } else {
                m_playing = false;
                m_time = 0.0f;
            }
        }
    }
    // One-shots run down whether or not the clip plays, and the loop setting doesn't apply to
    // them.
    for (float& left : m_oneShotsLeft)
        left -= dt;
    std::erase_if(m_oneShotsLeft, [](float left) { return left <= 0.0f; });
}

// ---- AudioListener

float AudioListener::Volume() {
    return g_listenerVolume;
}

void AudioListener::SetVolume(float volume) {
    g_listenerVolume = Clamp01(volume);
}

bool AudioListener::Pause() {
    return g_listenerPaused;
}

void AudioListener::SetPause(bool paused) {
    g_listenerPaused = paused;
}

}  // namespace engine

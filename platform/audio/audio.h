#pragma once
// Audio as state: clips, sources and listeners.
//
// Sound as state: nothing is heard. Clips carry their shape (name, length, channels, frequency);
// an AudioSource keeps what game code set and asked (Play, Pause, ...), so tests can read it, and
// plays in game time: a clip that doesn't loop stops once its length has passed. Clips may hold
// their samples as float PCM (interleaved by channel), which game code reads and writes.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/object.h"

namespace engine {

class AudioClip : public Object {
public:
    // lengthSamples per channel (>= 0), channels >= 1, frequency > 0 (samples a second), else
    // std::invalid_argument.
    AudioClip(std::string name, int lengthSamples, int channels, int frequency);
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);

    float Length() const;  // seconds
    int Samples() const { return m_samples; }
    int Channels() const { return m_channels; }
    int Frequency() const { return m_frequency; }

    // Interleaved samples from sample frame offsetSamples on, as many as data holds (up to the
    // clip's end); false (nothing copied) for an offset outside the clip. A clip whose samples
    // were never set reads as silence.
    bool GetData(std::span<float> data, int offsetSamples) const;
    // Writes interleaved samples from sample frame offsetSamples on, clamped to -1..1; what would
    // pass the clip's end is dropped. False for an offset outside the clip.
    bool SetData(std::span<const float> data, int offsetSamples);
    // A new clip of the same shape, name and samples (Instantiate).
    std::shared_ptr<AudioClip> Copy() const;

private:
    int m_samples;
    int m_channels;
    int m_frequency;
    std::vector<float> m_data;  // empty until SetData: silence
};

// The audio clock: seconds of the running player's unscaled time (0 without a player).
struct AudioSettings {
    AudioSettings() = delete;
    static double dspTime();
};

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

class AudioSource : public MonoBehaviour {
public:
    enum class CommandKind { Play, Pause, UnPause, Stop, PlayOneShot, PlayScheduled };
    // One call of game code, as made.
    struct Command {
        CommandKind kind;
        std::shared_ptr<AudioClip> clip;  // the one played (PlayOneShot: the one given)
        float volumeScale = 1.0f;         // PlayOneShot
        double dspTime = 0.0;             // PlayScheduled: the audio-clock start asked for
    };

    AudioSource() = default;
    // A copy has the settings, plays nothing and has recorded nothing.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    // A new clip stops what was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return m_volume; }
    void SetVolume(float volume);  // clamped to 0..1
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch) { m_pitch = pitch; }
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool Mute() const { return m_mute; }
    void SetMute(bool mute) { m_mute = mute; }
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { m_playOnAwake = playOnAwake; }
    // 0 is fully 2D, 1 fully 3D.
    float SpatialBlend() const { return m_spatialBlend; }
    void SetSpatialBlend(float blend);  // clamped to 0..1

    // 0 is the highest, 256 the lowest; 128 at first (clamped to 0..256).
    int Priority() const { return m_priority; }
    void SetPriority(int priority);
    // Distances of the 3D roll-off, in world units: full volume within min, the roll-off ends at
    // max. Negative values are taken as 0.
    float MinDistance() const { return m_minDistance; }
    void SetMinDistance(float distance);
    float MaxDistance() const { return m_maxDistance; }
    void SetMaxDistance(float distance);
    AudioRolloffMode RolloffMode() const { return m_rolloff; }
    void SetRolloffMode(AudioRolloffMode mode) { m_rolloff = mode; }
    // -1 full left .. 1 full right (clamped).
    float PanStereo() const { return m_panStereo; }
    void SetPanStereo(float pan);
    // Share sent to reverb zones, 0..1.1 (clamped); 1 at first.
    float ReverbZoneMix() const { return m_reverbZoneMix; }
    void SetReverbZoneMix(float mix);
    // The audio-clock time the last PlayScheduled asked for; 0 before one.
    double ScheduledStart() const { return m_scheduledStart; }

    // Position in the clip, seconds.
    float Time() const { return m_time; }
    void SetTime(float seconds);  // clamped to the clip's length
    // Playing the clip or a one-shot, and not paused.
    bool IsPlaying() const;

    // Plays the clip from Time() (set beforehand; 0 after Stop or the clip's end), from the start
    // when it was already playing; resumes when paused. Refused (logged) while the source is
    // disabled or its object inactive; nothing happens without a clip.
    void Play();
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot; the position goes back to 0.
    void Stop();
    // Play, recorded with the audio-clock time it should start at. Nothing is heard here, so the
    // clip starts at once; the asked time stays readable (ScheduledStart).
    void PlayScheduled(double dspTime);
    // Plays clip once over whatever plays, without changing Clip().
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    const std::vector<Command>& Commands() const { return m_commands; }
    void ClearCommands() { m_commands.clear(); }

    void OnEnable() override;
    void OnDisable() override;
    // Advances by the frame's game time, unless the listener is paused.
    void Update() override;

private:
    void StartClip();
    void StopAll();

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    float m_spatialBlend = 0.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = true;
    int m_priority = 128;
    float m_minDistance = 1.0f;
    float m_maxDistance = 500.0f;
    AudioRolloffMode m_rolloff = AudioRolloffMode::Logarithmic;
    float m_panStereo = 0.0f;
    float m_reverbZoneMix = 1.0f;
    double m_scheduledStart = 0.0;

    float m_time = 0.0f;
    bool m_playing = false;  // the clip (not the one-shots)
    bool m_paused = false;
    std::vector<float> m_oneShotsLeft;  // seconds each running one-shot still plays
    std::vector<Command> m_commands;
};

// The ears of the scene. Its volume and pause are global, as the engine's are; a pause holds
// every source where it is.
class AudioListener : public Behaviour {
public:
    static float Volume();
    static void SetVolume(float volume);  // clamped to 0..1
    static bool Pause();
    static void SetPause(bool paused);
};

}  // namespace engine

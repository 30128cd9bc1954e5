/*
 * Turns MP3 bytes into a one-channel audio clip. FromMp3Data decodes them to 16-bit PCM under a
 * length limit, AudioMemStream wraps that as a WAV in memory, and ClipFromWav parses the WAV and
 * builds the clip. A failed decode or parse is logged under the clip's name and gives a null clip,
 * so a caller must test the result.
 */
#include <cstring>
#include <limits>

#include "audio/audio_clip_resource_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/settings.h"
#include "util/p.h"

std::vector<std::uint8_t> MelvoPlayer::AudioMemStream(const engine::Pcm16& waveStream) {
    RW_PATCH_STATIC(MelvoPlayer, AudioMemStream, waveStream);
    return engine::WriteWav(waveStream);
}

std::shared_ptr<engine::AudioClip> MelvoPlayer::ClipFromWav(std::span<const std::uint8_t> wav,
                                                            const std::string& name) {
    RW_PATCH_STATIC(MelvoPlayer, ClipFromWav, wav, name);
    std::string error;
    const std::optional<engine::WavLayout> layout = engine::ParseWavLayout(wav, &error);
    if (!layout) {
        P::LogError("MelvoPlayer: " + name + ": " + error);
        return nullptr;
    }
    // Samples: the remaining bytes / 2, halved again for two channels; the clip keeps the left one.
    const int channels = layout->channels;
    std::size_t count = layout->dataBytes / 2;
    if (channels == 2) count /= 2;
    // The clip takes its length as an int, so a larger count is refused before the cast below
    // could overflow.
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        P::LogError("MelvoPlayer: " + name + ": too many samples");
        return nullptr;
    }
    const std::size_t stride = channels == 2 ? 2 : 1;
    std::vector<float> left(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Every sample is two bytes, low byte first. In a stereo file i = 3 reads at dataOffset +
        // 12, stepping over the right samples; bytes 00 80 give -32768 and so -1.0.
        const std::size_t at = layout->dataOffset + 2 * i * stride;
        const auto sample = static_cast<std::int16_t>(wav[at] | (wav[at + 1] << 8));
        left[i] = static_cast<float>(sample) / 32768.0f;
    }
    // The rate counts samples per channel, so dropping the right one leaves the length unchanged.
    auto clip = engine::AudioClip::Create(name, static_cast<int>(count), 1, layout->frequency);
    clip->SetData(left, 0);
    return clip;
}

std::shared_ptr<engine::AudioClip> MelvoPlayer::FromMp3Data(std::span<const std::uint8_t> data,
                                                            const std::string& name) {
    RW_PATCH_STATIC(MelvoPlayer, FromMp3Data, data, name);
    const double maxSeconds =
        engine::PositiveNumberSetting<double>(kMaxClipSecondsSetting, kDefaultMaxClipSeconds);
    std::string error;
    const std::optional<engine::Pcm16> pcm = engine::DecodeMp3(data, maxSeconds, &error);
    if (!pcm) {
        P::LogError("MelvoPlayer: " + name + ": " + error);
        return nullptr;
    }
    const std::vector<std::uint8_t> wav = AudioMemStream(*pcm);
    return ClipFromWav(wav, name);
}

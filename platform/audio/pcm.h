#pragma once
// 16-bit PCM in memory, and the WAV file form of it: the reader walks the RIFF chunks with every
// size checked against the bytes it has, the writer makes a plain 44-byte-header file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Pcm16 {
    int channels = 0;
    int frequency = 0;                  // samples a second
    std::vector<std::int16_t> samples;  // interleaved by channel

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// Where a WAV file's samples are: channel count (byte 22), rate (int32 at byte 24) and the body
// of the first "data" chunk, found by walking the chunks from byte 12.
struct WavLayout {
    int channels = 0;
    int frequency = 0;
    std::size_t dataOffset = 0;  // first sample byte
    std::size_t dataBytes = 0;   // bytes of samples (a chunk cut short counts what is there)
};

// None, with the reason in *error, for a file shorter than its header, without "RIFF"/"WAVE", with
// 0 channels or rate, a chunk whose size passes the end of the bytes, or no "data" chunk.
std::optional<WavLayout> ParseWavLayout(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
// The 16-bit samples of a WAV file (the format must say 16 bits); none as ParseWavLayout.
std::optional<Pcm16> ReadWav(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
// A RIFF/WAVE file of the samples: "fmt " (PCM, 16 bits) then "data".
std::vector<std::uint8_t> WriteWav(const Pcm16& pcm);

// MP3 frames to 16-bit PCM through libmpg123 (gapless, as the mpg123 tool decodes). None, with the
// reason, for bytes without a decodable frame, a format change inside the stream, or a decode
// longer than maxSeconds (refused before the samples past the limit are taken in).
std::optional<Pcm16> DecodeMp3(std::span<const std::uint8_t> bytes, double maxSeconds,
                               std::string* error = nullptr);

}  // namespace engine

/*
 * Turns WAV bytes into 16-bit samples and back. ReadWav lets ParseWavLayout check the file and
 * locate the samples, then checks the sample width and copies whole frames. Format fields are read
 * at fixed offsets, and the chunk walk serves to find "data". Numbers are read and written byte by
 * byte, low byte first, so the host's byte order does not matter. The small read helpers do no
 * bounds checks, so callers must make sure the bytes are there.
 */
#include <cstring>
#include <string_view>

#include "platform/audio/pcm.h"

namespace engine {
namespace {

// Bytes 44 AC 00 00 (hex) give 44100. Each byte is widened to unsigned before its shift, since a
// plain uint8_t would become a signed int and the shift by 24 could reach the sign bit.
std::uint32_t WavU32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t WavU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Compares exactly four bytes, so the tag must have four characters; "fmt " needs its space.
bool WavTag(std::span<const std::uint8_t> b, std::size_t at, std::string_view tag) {
    return std::memcmp(b.data() + at, tag.data(), 4) == 0;
}

// Returns nullopt itself, which converts to either optional type used by the callers.
std::nullopt_t WavFail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return std::nullopt;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

}  // namespace

std::optional<WavLayout> ParseWavLayout(std::span<const std::uint8_t> bytes, std::string* error) {
    // 44 bytes cover every fixed offset used here and the sample width that ReadWav takes from
    // byte 34.
    if (bytes.size() < 44)
        return WavFail(error, "wav: " + std::to_string(bytes.size()) + " bytes, less than a header");
    if (!WavTag(bytes, 0, "RIFF") || !WavTag(bytes, 8, "WAVE"))
        return WavFail(error, "wav: no RIFF/WAVE header");
    WavLayout layout;
    layout.channels = WavU16(bytes, 22);
    // A rate of 2^31 or more turns negative as an int and is refused below.
    layout.frequency = static_cast<int>(WavU32(bytes, 24));
    if (layout.channels <= 0) return WavFail(error, "wav: 0 channels");
    if (layout.frequency <= 0) return WavFail(error, "wav: sample rate " + std::to_string(layout.frequency));
    // Byte 12 follows "RIFF", the file size and "WAVE". In a plain file the 16-byte format chunk
    // there leads to 12 + 8 + 16 = 36, where "data" stands, with its samples at 44.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::size_t size = WavU32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (WavTag(bytes, at, "data")) {
            layout.dataOffset = body;
            // A data chunk is often left open at the end of a stream: take what is there.
            layout.dataBytes = std::min(size, bytes.size() - body);
            return layout;
        }
        // The loop condition keeps body within the bytes, so the subtraction cannot wrap, as
        // adding a huge size to body might.
        if (size > bytes.size() - body)
            return WavFail(error, "wav: chunk at byte " + std::to_string(at) + " of " + std::to_string(size) +
                                      " bytes passes the end (" + std::to_string(bytes.size()) + ")");
        at = body + size + (size & 1);  // bodies are padded to even sizes
    }
    return WavFail(error, "wav: no \"data\" chunk");
}

std::optional<Pcm16> ReadWav(std::span<const std::uint8_t> bytes, std::string* error) {
    const std::optional<WavLayout> layout = ParseWavLayout(bytes, error);
    if (!layout) return std::nullopt;
    if (WavU16(bytes, 34) != 16)
        return WavFail(error, "wav: " + std::to_string(WavU16(bytes, 34)) + " bits a sample, not 16");
    Pcm16 pcm;
    pcm.channels = layout->channels;
    pcm.frequency = layout->frequency;
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(pcm.channels);
    // The division drops a frame cut short: 10 bytes of stereo at 4 a frame give 2 frames, so 4
    // samples.
    const std::size_t count = layout->dataBytes / frameBytes * static_cast<std::size_t>(pcm.channels);
    pcm.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        pcm.samples[i] = static_cast<std::int16_t>(WavU16(bytes, layout->dataOffset + 2 * i));
    return pcm;
}

std::vector<std::uint8_t> WriteWav(const Pcm16& pcm) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    const std::uint16_t channels = static_cast<std::uint16_t>(pcm.channels);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: 4 for "WAVE", 24 for the format chunk and 8 for the data
    // chunk's header.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, channels);
    PutU32(out, static_cast<std::uint32_t>(pcm.frequency));
    // Bytes a second, then bytes a frame: 44100 Hz stereo gives 176400 and 4.
    PutU32(out, static_cast<std::uint32_t>(pcm.frequency) * channels * 2);
    PutU16(out, static_cast<std::uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    // Two bytes a sample keep the body even, so no padding byte is needed.
    for (std::int16_t s : pcm.samples)
        PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace engine

/*
 * Decodes a whole MP3 held in memory to interleaved 16-bit samples with libmpg123. All input is
 * fed once, then a loop reads until the decoder asks for more or reports the end. The stream's
 * format has to be known before samples are stored, because the length limit is worked out from
 * it. Failures return nullopt, with a text if the caller gave a place for it.
 */
#include <mpg123.h>

#include <mutex>

#include "platform/audio/pcm.h"

namespace engine {
namespace {

// Returns nullopt so that a caller can set the text and leave in one statement; error may be null.
std::nullopt_t Mp3Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return std::nullopt;
}

// Frees the decoder on every way out of DecodeMp3, the early failures included.
struct Mp3Handle {
    mpg123_handle* h = nullptr;
    ~Mp3Handle() {
        if (h) {
            mpg123_close(h);
            mpg123_delete(h);
        }
    }
};

}  // namespace

std::optional<Pcm16> DecodeMp3(std::span<const std::uint8_t> bytes, double maxSeconds, std::string* error) {
    static std::once_flag initOnce;
    std::call_once(initOnce, [] { mpg123_init(); });
    int err = MPG123_OK;
    Mp3Handle handle;
    handle.h = mpg123_new(nullptr, &err);
    if (!handle.h) return Mp3Fail(error, std::string("mp3: ") + mpg123_plain_strerror(err));
    mpg123_param(handle.h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Every rate and channel count the stream has, always as signed 16-bit.
    mpg123_format_none(handle.h);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(handle.h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(handle.h) != MPG123_OK)
        return Mp3Fail(error, std::string("mp3: ") + mpg123_strerror(handle.h));
    if (!bytes.empty() && mpg123_feed(handle.h, bytes.data(), bytes.size()) != MPG123_OK)
        return Mp3Fail(error, std::string("mp3: ") + mpg123_strerror(handle.h));

    Pcm16 pcm;
    std::size_t limit = 0;  // samples (all channels) the limit allows
    std::vector<unsigned char> buffer(16384);
    for (;;) {
        size_t done = 0;
        const int r = mpg123_read(handle.h, buffer.data(), buffer.size(), &done);
        if (r == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(handle.h, &rate, &channels, &encoding);
            // The same format reported again is fine; a different one would mix two layouts in one
            // buffer.
            if (pcm.channels != 0 && (pcm.channels != channels || pcm.frequency != rate))
                return Mp3Fail(error, "mp3: the format changes inside the stream");
            pcm.channels = channels;
            pcm.frequency = static_cast<int>(rate);
            // 2 seconds of 44100 Hz stereo allow 176400 samples. A limit of zero or less allows
            // none, so the first samples decoded fail.
            const double allowed = maxSeconds * static_cast<double>(rate) * channels;
            limit = allowed > 0.0 ? static_cast<std::size_t>(allowed) : 0;
        }
        // Samples are taken before r is tested for the end, since a read can deliver data together
        // with its final status.
        if (done > 0) {
            if (pcm.channels == 0) return Mp3Fail(error, "mp3: samples before a format");
            const std::size_t count = done / 2;
            // A stream that is too long is refused as a whole, not cut at the limit.
            if (pcm.samples.size() + count > limit)
                return Mp3Fail(error, "mp3: longer than " + std::to_string(maxSeconds) + " seconds");
            const std::size_t at = pcm.samples.size();
            pcm.samples.resize(at + count);
            // Each sample is put together low byte first: 0x34, 0x12 gives 0x1234.
            for (std::size_t i = 0; i < count; ++i)
                pcm.samples[at + i] = static_cast<std::int16_t>(buffer[2 * i] | (buffer[2 * i + 1] << 8));
        }
        // Nothing more will be fed, so a request for more input means the end.
        if (r == MPG123_NEED_MORE || r == MPG123_DONE) break;
        if (r != MPG123_OK && r != MPG123_NEW_FORMAT) {
            if (r == MPG123_ERR && pcm.samples.empty())
                return Mp3Fail(error, std::string("mp3: ") + mpg123_strerror(handle.h));
            break;  // a broken tail: keep what decoded
        }
    }
    // Empty input ends up here, as the first read only asks for more.
    if (pcm.channels == 0 || pcm.samples.empty()) return Mp3Fail(error, "mp3: no decodable frame");
    return pcm;
}

}  // namespace engine

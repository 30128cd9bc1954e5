/*
 * Checks decoding against an independent decoder and the WAV reader against files built byte by
 * byte. The MP3 tests make tones with sox and lame and compare each decoded sample with what
 * mpg123 writes, so those tools and soxi must be installed. The WAV tests start from one valid
 * file with an extra chunk and damage a single field per case, expecting a null clip and a logged
 * reason.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/audio_clip_resource_manager.h"
#include "audio/tests/audio_tools.h"
#include "platform/audio/pcm.h"
#include "platform/base/settings.h"
#include "platform/testing/scratch_dir.h"

namespace {

using audiotest::Output;
using audiotest::Quoted;

struct Shape {
    int rate;
    int channels;
};

TEST(MelvoPlayerTest, DecodesAsTheMpg123ToolDoesKeepingTheLeftChannel) {
    engine::test::ScratchDir dir;
    for (const Shape s : {Shape{44100, 1}, Shape{44100, 2}, Shape{22050, 1}, Shape{22050, 2}}) {
        const std::string name = "tone" + std::to_string(s.rate) + "_" + std::to_string(s.channels);
        const auto mp3 = audiotest::MakeMp3(dir.Path(), name, s.rate, s.channels, 1.3);
        const auto ref = dir / (name + ".ref.wav");
        audiotest::Run("mpg123 -q -w " + Quoted(ref) + " " + Quoted(mp3));
        // soxi -s counts samples per channel, so a stereo reference gives the same number as the
        // one-channel clip.
        const long samples = std::stol(Output("soxi -s " + Quoted(ref)));
        const int rate = std::stoi(Output("soxi -r " + Quoted(ref)));

        auto clip = MelvoPlayer::FromMp3Data(audiotest::ReadAll(mp3), name + ".mp3");
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->Samples(), samples) << name;
        EXPECT_EQ(clip->Frequency(), rate) << name;
        EXPECT_EQ(clip->Channels(), 1) << name;
        EXPECT_EQ(clip->Name(), name + ".mp3");

        const std::vector<std::uint8_t> refBytes = audiotest::ReadAll(ref);
        const auto pcm = engine::ReadWav(refBytes);
        ASSERT_TRUE(pcm) << name;
        ASSERT_EQ(pcm->channels, s.channels);
        std::vector<float> got(static_cast<std::size_t>(clip->Samples()));
        ASSERT_TRUE(clip->GetData(got, 0));
        // Mismatches are counted and checked once, since a check per sample could print tens of
        // thousands of failures.
        std::size_t differ = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Samples are interleaved, so the left one of frame i is at i * channels: frame 3 of a
            // stereo file is at index 6. Dividing a 16-bit value by 32768 is exact in a float,
            // which lets the comparison below use plain inequality.
            const float want =
                static_cast<float>(pcm->samples[i * static_cast<std::size_t>(s.channels)]) / 32768.0f;
            differ += got[i] != want;
        }
        EXPECT_EQ(differ, 0u) << name;
    }
}

TEST(MelvoPlayerTest, RefusesADecodeLongerThanTheSetting) {
    engine::test::ScratchDir dir;
    const auto mp3 = audiotest::MakeMp3(dir.Path(), "long", 22050, 1, 2.0);
    // The tone lasts 2.0 s, so it passes this 1.5 s limit.
    engine::ScopedSetting cap(MelvoPlayer::kMaxClipSecondsSetting, "1.5");
    audiotest::LogLines log;
    EXPECT_EQ(MelvoPlayer::FromMp3Data(audiotest::ReadAll(mp3), "long.mp3"), nullptr);
    EXPECT_TRUE(log.Has("longer than"));
}

TEST(MelvoPlayerTest, BytesThatAreNoMp3GiveNoClip) {
    // An MP3 frame starts with eleven set bits, and a run of 0x5a never holds them.
    const std::vector<std::uint8_t> noise(4096, 0x5a);
    EXPECT_EQ(MelvoPlayer::FromMp3Data(noise, "noise.mp3"), nullptr);
    EXPECT_EQ(MelvoPlayer::FromMp3Data({}, "empty.mp3"), nullptr);
}

// A WAV file of four stereo frames with a "LIST" chunk before its samples.
std::vector<std::uint8_t> WavWithList() {
    engine::Pcm16 pcm;
    pcm.channels = 2;
    pcm.frequency = 8000;
    pcm.samples = {100, -100, 16384, -16384, 32767, -32768, 0, 1};
    std::vector<std::uint8_t> wav = engine::WriteWav(pcm);
    // The size 5 is odd, so a pad byte that the size does not count follows the 'x'. A reader that
    // ignores the padding would look for the next chunk one byte early.
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 5, 0, 0, 0, 'I', 'N', 'F', 'O', 'x', 0};
    // Offset 36 is the 12-byte RIFF header plus the 24-byte "fmt " chunk. The 14 bytes put in here
    // move the "data" chunk to offset 50.
    wav.insert(wav.begin() + 36, list.begin(), list.end());
    return wav;
}

// Writes the low byte first, as WAV stores numbers: 0x7fffffff becomes ff ff ff 7f.
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(WavTest, WalksPastOtherChunksToTheSamples) {
    const std::vector<std::uint8_t> wav = WavWithList();
    auto clip = MelvoPlayer::ClipFromWav(wav, "w");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), 4);
    EXPECT_EQ(clip->Frequency(), 8000);
    std::vector<float> left(4);
    clip->GetData(left, 0);
    EXPECT_EQ(left, (std::vector<float>{100 / 32768.0f, 0.5f, 32767 / 32768.0f, 0.0f}));
}

TEST(WavTest, BrokenFilesGiveNoClipAndSayWhy) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> cut;
        const char* reason;
    };
    // Offsets follow WavWithList's layout: 22 is the channel count, whose low byte alone holds the
    // 2, 24 the sample rate, 40 the size of "LIST" and 50 the id of "data". Cutting to 30 bytes
    // ends the file inside "fmt ". A change to that layout means changing these numbers too.
    const Case cases[] = {
        {"a chunk size past the end", [](auto& b) { PutU32(b, 40, 0x7fffffff); }, "passes the end"},
        {"no data chunk", [](auto& b) { std::memcpy(b.data() + 50, "dat_", 4); }, "no \"data\""},
        {"0 channels", [](auto& b) { b[22] = 0; }, "0 channels"},
        {"0 rate", [](auto& b) { PutU32(b, 24, 0); }, "sample rate 0"},
        {"a cut header", [](auto& b) { b.resize(30); }, "less than a header"},
        {"not RIFF", [](auto& b) { b[0] = 'X'; }, "no RIFF"},
    };
    for (const Case& c : cases) {
        // A fresh file per case keeps one case's damage out of the next.
        std::vector<std::uint8_t> wav = WavWithList();
        c.cut(wav);
        audiotest::LogLines log;
        EXPECT_EQ(MelvoPlayer::ClipFromWav(wav, "w"), nullptr) << c.what;
        EXPECT_TRUE(log.Has(c.reason)) << c.what;
    }
}

TEST(WavTest, WriterAndReaderAgree) {
    engine::Pcm16 pcm;
    pcm.channels = 1;
    pcm.frequency = 22050;
    pcm.samples = {1, -2, 3, -4, 5};
    const auto back = engine::ReadWav(engine::WriteWav(pcm));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples, pcm.samples);
    EXPECT_EQ(back->frequency, 22050);
}

}  // namespace

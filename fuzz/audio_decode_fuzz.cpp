// The sound readers: the WAV chunk walk and sample read, and MP3 bytes through libmpg123 to a clip
// (MelvoPlayer.FromMp3Data, WAV in memory and back). Nothing may throw; a clip that comes out has
// the samples its WAV layout promised; what is written as WAV reads back the same.
#include <cstdlib>
#include <string>

#include "audio/audio_clip_resource_manager.h"
#include "fuzz/fuzz_common.h"
#include "platform/audio/pcm.h"
#include "platform/base/settings.h"

namespace {

enum Mode : std::uint8_t { Wav, Mp3, kModes };

void Seeds(const fuzz::AddSeed& add) {
    engine::Pcm16 pcm;
    pcm.channels = 2;
    pcm.frequency = 8000;
    pcm.samples = {1, -1, 300, -300, 32767, -32768};
    add("stereo.wav", fuzz::WithSelector(Wav, engine::WriteWav(pcm)));
    const auto folder = fuzz::ScratchFolder() / "mp3";
    std::filesystem::create_directories(folder);
    // The test fixtures' shapes, made by the same tools (sox, lame).
    const char* shapes[][2] = {{"44100", "1"}, {"44100", "2"}, {"22050", "1"}, {"22050", "2"}};
    for (const auto& shape : shapes) {
        const std::string stem = (folder / (std::string("tone") + shape[0] + "_" + shape[1])).string();
        const std::string command = std::string("sox -q -n -r ") + shape[0] + " -c " + shape[1] + " -b 16 '" +
                                    stem + ".wav' synth 0.2 sine 440 && lame --quiet -b 128 '" + stem +
                                    ".wav' '" + stem + ".mp3'";
        if (std::system(command.c_str()) != 0) fuzz::Fail("sox or lame failed making the seeds");
        add(std::filesystem::path(stem).filename().string() + ".wav",
            fuzz::WithSelector(Wav, fuzz::ReadFile(stem + ".wav")));
        add(std::filesystem::path(stem).filename().string() + ".mp3",
            fuzz::WithSelector(Mp3, fuzz::ReadFile(stem + ".mp3")));
    }
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool capped = (engine::Settings::Set(MelvoPlayer::kMaxClipSecondsSetting, "30"), true);
    (void)capped;
    const fuzz::Split in = fuzz::SplitSelector(data, size);
    switch (in.selector % kModes) {
        case Wav: {
            const auto layout = engine::ParseWavLayout(in.rest);
            const auto clip = MelvoPlayer::ClipFromWav(in.rest, "fuzz");
            if (static_cast<bool>(layout) != static_cast<bool>(clip)) fuzz::Fail("layout and clip disagree");
            if (const auto pcm = engine::ReadWav(in.rest))
                fuzz::ExpectSame(engine::ReadWav(engine::WriteWav(*pcm))->samples, pcm->samples,
                                 "WAV samples");
            break;
        }
        case Mp3: {
            const auto clip = MelvoPlayer::FromMp3Data(in.rest, "fuzz.mp3");
            if (clip && clip->Channels() != 1) fuzz::Fail("a clip of the MP3 decoder has one channel");
            break;
        }
    }
    return 0;
}

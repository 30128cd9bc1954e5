// The audio's hot paths: a 3-minute 128 kbps MP3 through MelvoPlayer.FromMp3Data (decode, WAV in
// memory, read back, left channel) against the plain libmpg123 decode under it; and Play of rows
// whose clips are cached, against a map lookup plus a source play.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/audio_center.h"
#include "audio/audio_clip_resource_manager.h"
#include "config/data_manager.h"
#include "config/generated/records/musicControl.h"
#include "platform/audio/pcm.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "util/game_utility_ui_links.h"

namespace {

// Made once by sox and lame in the temporary folder.
const std::vector<std::uint8_t>& ThreeMinuteMp3() {
    // The static is filled on the first call. Both decode benchmarks make that call before their
    // timed loop, so neither encoding nor file reading is measured, and both decode the same
    // buffer.
    static const std::vector<std::uint8_t> bytes = [] {
        const auto dir = std::filesystem::temp_directory_path() / "rw-bench-audio";
        std::filesystem::create_directories(dir);
        const auto wav = dir / "three.wav", mp3 = dir / "three.mp3";
        // The MP3 stays in the folder between runs, so sox and lame are needed only when it is
        // absent.
        if (!std::filesystem::exists(mp3)) {
            // The && runs lame only if sox succeeded, and the quotes keep paths with spaces whole.
            // Three minutes at 128 kbps come to about 2.9 MB.
            const std::string make = "sox -q -n -r 44100 -c 2 -b 16 '" + wav.string() +
                                     "' synth 180 sine 440 sine 554 gain -6 && lame --quiet -b 128 '" +
                                     wav.string() + "' '" + mp3.string() + "'";
            // Nothing here catches this, so a missing tool ends the program instead of timing an
            // empty input.
            if (std::system(make.c_str()) != 0) throw std::runtime_error("sox or lame failed");
            std::filesystem::remove(wav);
        }
        std::ifstream in(mp3, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>());
    }();
    return bytes;
}

void BM_MelvoFromMp3Data(benchmark::State& state) {
    const auto& mp3 = ThreeMinuteMp3();
    for (auto _ : state)
        benchmark::DoNotOptimize(MelvoPlayer::FromMp3Data(mp3, "three.mp3"));
}
BENCHMARK(BM_MelvoFromMp3Data)->Unit(benchmark::kMillisecond);

// The gap between this time and the one above is what the MelvoPlayer path adds to the bare
// decode.
void BM_PlainMpg123Decode(benchmark::State& state) {
    const auto& mp3 = ThreeMinuteMp3();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::DecodeMp3(mp3, 900.0));
}
BENCHMARK(BM_PlainMpg123Decode)->Unit(benchmark::kMillisecond);

// Answers inside the Load call with one shared clip, whatever name or policy is asked for. The
// callback gets a plain pointer; the loader's shared_ptr keeps the clip alive, so the loader must
// outlive its use.
class NullLoader : public IResourceLoader {
public:
    void Load(std::string_view, std::function<void(engine::Object*)> onLoaded, eResCachePolicy) override {
        onLoaded(clip.get());
    }
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Create("shot", 1000, 1, 1000);
};

constexpr int kPlays = 100000;
constexpr int kRows = 64;

void BM_PlayCachedRows(benchmark::State& state) {
    engine::Player player;
    GameUtilityUILinks::SetResourceLoader(std::make_shared<NullLoader>());
    auto rows = std::make_shared<DataIndex::RowList<musicControl>>();
    for (int i = 0; i < kRows; ++i) {
        auto row = std::make_unique<musicControl>();
        // Ids run from 1000 to 1063, the same range the play loops compute with 1000 + i % kRows.
        // Change one and the other must follow.
        row->Id = 1000 + i;
        row->Type = 1;
        row->Switch = 1;
        row->MusicAdd = "shot" + std::to_string(i);
        rows->push_back(std::move(row));
    }
    // The rows and the loader are both in place before the centre plays anything.
    DataManager::Instance().musicControls = rows;
    auto* centre = engine::GameObject::Create("AudioCenter")->AddComponent<AudioCenter>();
    for (int i = 0; i < kRows; ++i)
        centre->Play(1000 + i, 0.65f);  // fills the cache
    engine::AudioSource* main = centre->GetAudioSource(1)->MainAudioSource();
    for (auto _ : state) {
        // 100,000 plays over 64 rows make 1562 full rounds and 32 plays more, so rows change on
        // each play instead of one being repeated.
        for (int i = 0; i < kPlays; ++i)
            centre->Play(1000 + i % kRows, 0.65f);
        main->ClearCommands();  // the recorded commands would otherwise grow with every batch
    }
    state.SetItemsProcessed(state.iterations() * kPlays);
    // The table and the loader are process-wide and would outlast this function, so they are
    // cleared before the next benchmark runs.
    DataManager::Instance().musicControls = nullptr;
    GameUtilityUILinks::SetResourceLoader(nullptr);
}
BENCHMARK(BM_PlayCachedRows)->Unit(benchmark::kMillisecond);

void BM_MapLookupPlusSourcePlay(benchmark::State& state) {
    engine::Player player;
    auto* source = engine::GameObject::Create("s")->AddComponent<engine::AudioSource>();
    std::unordered_map<int, std::shared_ptr<engine::AudioClip>> clips;
    for (int i = 0; i < kRows; ++i)
        clips[1000 + i] = engine::AudioClip::Create("shot", 1000, 1, 1000);
    for (auto _ : state)
        for (int i = 0; i < kPlays; ++i) {
            source->Stop();
            // The find needs no end check, because the keys were filled from the same kRows range.
            source->SetClip(clips.find(1000 + i % kRows)->second);
            source->Play();
            // Cleared after each play here but once per batch in the benchmark above, so this
            // clearing is a larger part of the time per play.
            source->ClearCommands();
        }
    state.SetItemsProcessed(state.iterations() * kPlays);
}
BENCHMARK(BM_MapLookupPlusSourcePlay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

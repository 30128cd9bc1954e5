// Replay files of an unthinned 3-minute recording (500 objects, 60 ticks a second, a position,
// rotation and scale key of each object every tick, a few events): writing and reading the
// serializer stream alone and with gzip, beside zlib level 6 on the same bytes and a memcpy. All
// figures are MB/s of raw stream.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "replay/replay_file.h"

namespace {

using Rw::Reflection::Value;
using Rw::Reflection::ValueList;

constexpr int kObjects = 500;
constexpr int kTicks = 3 * 60 * 60;

const ReplayData& Recording() {
    static const ReplayData data = [] {
        ReplayData d("v3", "1.0.0", "bench", 1, "2026-12-27 10:00:00", "Map11");
        d.frames.reserve(kTicks);
        for (int t = 0; t < kTicks; ++t) {
            ReplayFrame f = d.NewFrame();
            for (int o = 0; o < kObjects; ++o) {
                const auto idx = static_cast<std::uint16_t>(30001 + o);
                f.AddPostion(idx, static_cast<std::int16_t>(o * 13 + t), static_cast<std::int16_t>(t % 50),
                             static_cast<std::int16_t>(o * 7 - t));
                f.AddRotation(idx, 0, static_cast<std::uint8_t>(t), 0, 125);
                f.AddScale(idx, 25, 25, 25);
            }
            if (t % 30 == 0) {
                f.AddEvent(
                    ReplayEvent::Create(ReplayEventKind::PlaySound,
                                        ValueList{Value::From(std::string("hit")), Value::From(0.5f)}));
                f.AddEvent(ReplayObjectEventByte::Create(30001, ReplayObjectEventKind::AnimatorPlay, 7));
            }
            d.frames.push_back(std::move(f));
            d.time += 1.0f / 60.0f;
        }
        return d;
    }();
    return data;
}

const std::vector<std::uint8_t>& Raw() {
    static const std::vector<std::uint8_t> raw = ReplayFile::WriteRaw(Recording());
    return raw;
}

const std::vector<std::uint8_t>& Gzip() {
    static const std::vector<std::uint8_t> gz = ReplayFile::WriteGzip(Recording());
    return gz;
}

void Count(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Raw().size()));
    state.counters["raw_MB"] = static_cast<double>(Raw().size()) / 1e6;
}

void BM_WriteRaw(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ReplayFile::WriteRaw(Recording()));
    Count(state);
}

void BM_WriteGzip(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ReplayFile::WriteGzip(Recording()));
    Count(state);
    state.counters["gzip_MB"] = static_cast<double>(Gzip().size()) / 1e6;
}

void BM_ReadRaw(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ReplayFile::ReadRaw(Raw(), ReplayFile::kDefaultMaxBytes));
    Count(state);
}

void BM_ReadGzip(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ReplayFile::ReadGzip(Gzip(), ReplayFile::kDefaultMaxBytes));
    Count(state);
}

void BM_ZlibCompress6(benchmark::State& state) {
    const auto& raw = Raw();
    std::vector<std::uint8_t> out(compressBound(static_cast<uLong>(raw.size())));
    for (auto _ : state) {
        uLongf n = static_cast<uLongf>(out.size());
        compress2(out.data(), &n, raw.data(), static_cast<uLong>(raw.size()), 6);
        benchmark::DoNotOptimize(n);
    }
    Count(state);
}

void BM_ZlibDecompress(benchmark::State& state) {
    const auto& raw = Raw();
    std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(raw.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
    std::vector<std::uint8_t> out(raw.size());
    for (auto _ : state) {
        uLongf n = static_cast<uLongf>(out.size());
        uncompress(out.data(), &n, packed.data(), packedSize);
        benchmark::DoNotOptimize(n);
    }
    Count(state);
}

void BM_Memcpy(benchmark::State& state) {
    const auto& raw = Raw();
    std::vector<std::uint8_t> out(raw.size());
    for (auto _ : state) {
        std::memcpy(out.data(), raw.data(), raw.size());
        benchmark::ClobberMemory();
    }
    Count(state);
}

}  // namespace

BENCHMARK(BM_WriteRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteGzip)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ZlibCompress6)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadGzip)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ZlibDecompress)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();

// Replay files of an unthinned 3-minute recording (500 objects, 60 ticks a second, a position,
// rotation and scale key of each object every tick, a few events): writing and reading the
// serializer stream alone and with gzip, beside zlib level 6 on the same bytes and a memcpy. All
// figures are MB/s of raw stream.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "bench/three_minute_recording.h"
#include "replay/replay_file.h"

namespace {

const ReplayData& Recording() {
    return bench_recording::ThreeMinuteRecording();
}

// Built by the first call and kept for the rest of the process, so a benchmark that calls it
// before its loop keeps that work out of its timing.
const std::vector<std::uint8_t>& Raw() {
    static const std::vector<std::uint8_t> raw = ReplayFile::WriteRaw(Recording());
    return raw;
}

const std::vector<std::uint8_t>& Gzip() {
    static const std::vector<std::uint8_t> gz = ReplayFile::WriteGzip(Recording());
    return gz;
}

// Call it after the timing loop, when iterations() holds the passes made. Packed formats are rated
// by the raw size too, which makes their figures comparable: 3 passes over a 100 MB stream count
// as 300 MB, however small the gzip is.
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
    // The size comes from the cached copy, fetched after the loop, so a first build here is not
    // timed.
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
    // compressBound is the worst case for this input, so one buffer allocated ahead serves every
    // pass.
    std::vector<std::uint8_t> out(compressBound(static_cast<uLong>(raw.size())));
    for (auto _ : state) {
        // compress2 reads n as the room available and overwrites it with the packed length, so it
        // must be set again on each pass; otherwise the next one would be offered only the last
        // packed size.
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
    // Packing happens once, untimed, and cuts packedSize from the bound to the real length, which
    // uncompress needs below.
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
    // A zlib stream does not store its unpacked length, so the buffer is sized from the raw bytes.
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
        // Nothing reads the copy, so this keeps the compiler from treating the writes as dead.
        benchmark::ClobberMemory();
    }
    Count(state);
}

}  // namespace

// A fixed iteration count replaces the library's own search for one.
BENCHMARK(BM_WriteRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteGzip)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ZlibCompress6)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadGzip)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ZlibDecompress)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();

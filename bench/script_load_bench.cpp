// Reading 3000 cached scripts (30 MB) from the persistent script cache with the SHA-256 check
// against plain reads of the same files; "ratio" is checked time over plain time in one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "script/lua_persistent.h"
#include "util/crypto_primitives.h"

namespace {

// Measures what the digest check adds to reading cached scripts. A shared Cache writes the files
// through one LuaPersistent, saves its list, and opens a second instance on the same folder to
// read them back. CheckedPass loads through that instance with the expected digests, PlainPass
// reads the files directly, and the benchmarks time the passes separately and then side by side.
constexpr int kScripts = 3000;
constexpr std::size_t kScriptBytes = 10 * 1000;  // 3000 x 10 kB = 30 MB

struct Cache {
    std::filesystem::path folder;
    std::vector<std::string> paths;
    std::vector<std::string> digests;
    std::unique_ptr<LuaPersistent> cache;

    Cache() {
        // The process id keeps runs going on at the same time out of each other's folder, which
        // the destructor deletes whole.
        folder = std::filesystem::temp_directory_path() /
                 ("bench_script_load_" + std::to_string(static_cast<long>(::getpid())));
        LuaPersistent writer(folder, "1.0");
        std::string text;
        for (int i = 0; i < kScripts; ++i) {
            const std::string path =
                "Assets/Art/Lua/Bench/m" + std::to_string(i % 30) + "/s" + std::to_string(i) + ".lua.txt";
            text.assign(kScriptBytes, ' ');
            // Script 0 starts "aho" (0, 7, 14), script 1 "bip". As 7 and 26 share no factor, all
            // 26 letters appear before the pattern repeats, and script 26 has the same text as
            // script 0.
            for (std::size_t b = 0; b < text.size(); ++b)
                text[b] = static_cast<char>('a' + (b * 7 + static_cast<std::size_t>(i)) % 26);
            writer.Save(path, text);
            paths.push_back(path);
            digests.push_back(Rw::Crypto::ToHex(Rw::Crypto::Sha256(Rw::Crypto::BytesOf(text)), false));
        }
        // Must follow the last Save and come before LoadList below, which reads the list in a
        // fresh instance.
        writer.SaveList();
        cache = std::make_unique<LuaPersistent>(folder, "1.0");
        cache->LoadList(kScripts);
    }
    ~Cache() {
        // The error_code overload reports failure without throwing a filesystem_error out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Cache& Shared() {
    static Cache cache;
    return cache;
}

std::size_t CheckedPass(const Cache& c) {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < c.paths.size(); ++i) {
        auto script = c.cache->Load(c.paths[i], c.digests[i]);
        // A failed load ends the program, so a pass cannot look fast by skipping scripts.
        if (!script) std::abort();
        bytes += script->size();
        benchmark::DoNotOptimize(script->data());
    }
    return bytes;
}

std::size_t PlainPass(const Cache& c) {
    std::size_t bytes = 0;
    for (const auto& path : c.paths) {
        // Relies on the cache keeping each script under its own path inside the folder. A file
        // that fails to open gives an empty string and aborts below.
        std::ifstream in(c.folder / path, std::ios::binary);
        std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (script.empty()) std::abort();
        bytes += script.size();
        benchmark::DoNotOptimize(script.data());
    }
    return bytes;
}

void BM_CachedScriptsChecked(benchmark::State& state) {
    const Cache& c = Shared();
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes += CheckedPass(c);
    // The sum already covers all iterations, so it is not multiplied by their number.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_CachedScriptsChecked)->Unit(benchmark::kMillisecond);

void BM_CachedScriptsPlainRead(benchmark::State& state) {
    const Cache& c = Shared();
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes += PlainPass(c);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_CachedScriptsPlainRead)->Unit(benchmark::kMillisecond);

// Both passes in each iteration, alternating, so the ratio sees the same cache state.
void BM_CheckedOverPlain(benchmark::State& state) {
    const Cache& c = Shared();
    using Clock = std::chrono::steady_clock;
    Clock::duration checked{}, plain{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        PlainPass(c);
        auto t1 = Clock::now();
        CheckedPass(c);
        auto t2 = Clock::now();
        plain += t1 - t0;
        checked += t2 - t1;
    }
    // Ratio of the summed times, not a mean of ratios: 60 ms checked over 40 ms plain gives 1.5.
    state.counters["ratio"] =
        std::chrono::duration<double>(checked).count() / std::chrono::duration<double>(plain).count();
}
BENCHMARK(BM_CheckedOverPlain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

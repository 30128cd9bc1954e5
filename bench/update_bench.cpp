// The update's heavy paths against the standard tools on the same bytes: a 100 MB pack of 20,000
// files through the zip tool's extraction against `unzip -o`; 256 MB from the demo server through
// the resumable download request against `curl -o`; a 50 MB gzipped version list through
// UnpackVersion against `gzip -d`; the URL cache's index of 100,000 lines read back (linear in its
// lines: a pack could once plant a long one). Each iteration does the whole job once (real time).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_paths.h"
#include "boot/update/procedure_update_zip.h"
#include "boot/update/resource_cache.h"
#include "boot/update/rw_zip.h"
#include "net/http/download_request.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/testing/server_process.h"

namespace {

namespace fs = std::filesystem;

// The benchmarks come in pairs, one running the program's own code and one a command-line tool on
// the same input, plus a parse of the cache index that stands alone. Inputs are generated from
// fixed seeds on first use, kept in function-local statics and shared by both halves of a pair, so
// building them stays outside the timed loops. Everything lives in one temporary folder, which
// main removes after the benchmarks have run.
const fs::path& UpdateBenchDir() {
    static const fs::path dir = [] {
        // The process id in the name keeps two runs at the same time from writing into each
        // other's files.
        fs::path d = fs::temp_directory_path() / ("rw-bench-update-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// Text-like bytes that deflate about 3:1, as resources do.
std::string UpdateBenchBytes(std::size_t n, std::uint32_t seed) {
    static const char* words[] = {"alpha ", "bravo ", "charlie ", "delta ",
                                  "echo ",  "fox ",   "golf ",    "hotel "};
    // The generator is seeded by the caller, so the same size and seed give the same bytes in each
    // run.
    std::mt19937 draw(seed);
    std::string s;
    s.reserve(n + 16);
    while (s.size() < n) {
        s += words[draw() % 8];
        // About one word in four is followed by a random number of up to ten digits, which keeps
        // the text from compressing as well as bare repeated words would.
        if (draw() % 4 == 0) s += std::to_string(draw());
    }
    // The loop stops after passing n, usually in the middle of a word or number; the cut brings
    // the text to exactly n bytes.
    s.resize(n);
    return s;
}

const fs::path& UpdateBenchPack() {
    static const fs::path pack = [] {
        const fs::path src = UpdateBenchDir() / "src";
        // Spreads the files over 100 folders of 200 each; file 12345 becomes d45/f12345.txt. The
        // index is also the seed, so the files differ in content.
        for (int i = 0; i < 20000; ++i) {
            const fs::path file = src / ("d" + std::to_string(i % 100)) / ("f" + std::to_string(i) + ".txt");
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << UpdateBenchBytes(5000, static_cast<std::uint32_t>(i));
        }
        const fs::path zip = UpdateBenchDir() / "pack.zip";
        // The shell changes into the source folder first so that the archive holds relative names.
        // The Python text sits inside double quotes for the shell, so its own strings use single
        // quotes. Sorting makes the order of entries repeatable.
        const std::string cmd = "cd '" + src.string() +
                                "' && python3 -c \"import os, zipfile\n"
                                "z = zipfile.ZipFile('" +
                                zip.string() +
                                "', 'w', zipfile.ZIP_DEFLATED)\n"
                                "for d, _, fs in sorted(os.walk('.')):\n"
                                "    for f in sorted(fs): z.write(os.path.join(d, f))\n"
                                "z.close()\"";
        if (std::system(cmd.c_str()) != 0) throw std::runtime_error("cannot build the bench pack");
        // The loose files are no longer needed once the pack exists; both benchmarks read just the
        // zip.
        fs::remove_all(src);
        return zip;
    }();
    return pack;
}

void BM_ExtractData(benchmark::State& state) {
    // The pack is read into memory before timing, so the loop measures inflating and writing;
    // unzip, by contrast, reads the archive from disk itself.
    std::ifstream in(UpdateBenchPack(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    for (auto _ : state) {
        const fs::path out = UpdateBenchDir() / "out";
        // Extraction starts without an output folder in each iteration. Deleting the 20,000 files
        // of the previous pass is inside the timed part, here and in BM_UnzipTool alike.
        fs::remove_all(out);
        std::vector<Rw::Tool::RwZip::FileData> list;
        // The result is an error text, and an empty one means success.
        const std::string error = Rw::Tool::RwZip::ExtractThread(bytes, "", out.string(), "", list, {}, {});
        if (!error.empty()) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(list.size());
    }
    // Counts unpacked bytes, 20000 * 5000 = 100,000,000 per iteration, not the size of the zip.
    // The product starts from the 64-bit iteration count, so it does not overflow an int.
    state.SetBytesProcessed(state.iterations() * 20000 * 5000);
}

void BM_UnzipTool(benchmark::State& state) {
    const fs::path pack = UpdateBenchPack();
    for (auto _ : state) {
        const fs::path out = UpdateBenchDir() / "out";
        fs::remove_all(out);
        // The time includes starting a shell and the tool; -o makes unzip overwrite without
        // asking, so it cannot stop at a prompt.
        if (std::system(("unzip -o -q '" + pack.string() + "' -d '" + out.string() + "'").c_str()) != 0)
            state.SkipWithError("unzip failed");
    }
    state.SetBytesProcessed(state.iterations() * 20000 * 5000);
}

// 256 << 20 is 268,435,456 bytes; the shift is done in std::size_t.
constexpr std::size_t kDownloadBytes = std::size_t{256} << 20;

struct UpdateBenchServer {
    UpdateBenchServer() {
        const fs::path served = UpdateBenchDir() / "served";
        fs::create_directories(served);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before the server starts.
        std::ofstream(served / "big.zip", std::ios::binary) << UpdateBenchBytes(kDownloadBytes, 1);
        process = std::make_unique<engine::test::ServerProcess>(
            std::vector<std::string>{
                "python3", std::string(bench::DemoContentDir()) + "/../tools/demo_server/demo_server.py",
                "--update", served.string()},
            true);
        const std::string& line = process->FirstLine();
        const auto at = line.find("http=");
        // The server's first line carries "http=" followed by host and port. The address starts 5
        // characters after the match and runs to the next space or newline: in "http=HOST:PORT x"
        // it is "HOST:PORT". If nothing follows it, the search gives npos and substr takes the
        // rest of the line.
        url = "http://" + line.substr(at + 5, line.find_first_of(" \n", at) - at - 5) + "/update/big.zip";
    }
    std::unique_ptr<engine::test::ServerProcess> process;
    std::string url;
};

// Both download benchmarks share this one server. It starts on the first call, which they make
// before their timed loops.
UpdateBenchServer& UpdateServer() {
    static UpdateBenchServer server;
    return server;
}

// An empty component that exists to run the download's coroutine.
struct UpdateBenchHost : engine::MonoBehaviour {};

void BM_DownloadRequest(benchmark::State& state) {
    const std::string url = UpdateServer().url;
    engine::Player::Settings settings;
    // The frames here wait on a real network transfer, so the player runs in real time.
    settings.mode = engine::Player::Mode::RealTime;
    engine::Player player(settings);
    auto* host = engine::GameObject::Create("host")->AddComponent<UpdateBenchHost>();
    for (auto _ : state) {
        const fs::path save = UpdateBenchDir() / "big.zip";
        // The request can resume a partial file, so a file left from the previous iteration must
        // go or there might be little or nothing left to download.
        fs::remove(save);
        bool done = false, ok = false;
        // The callback writes to done and ok by reference. Both are locals of this iteration, and
        // they stay alive long enough because the loop below does not end before the callback has
        // run.
        host->StartCoroutine(
            Rw::Tool::DownloadRequest::Request([url] { return engine::WebRequest::Get(url); }, save.string(),
                                               [&](const std::string&, bool success) {
                                                   done = true;
                                                   ok = success;
                                               },
                                               {}, false, 1, 0));
        // The coroutine advances with the player's frames, so nothing would be downloaded without
        // this loop.
        while (!done)
            player.RunFrame();
        // The size on disk is checked as well as the reported success, so a short file does not
        // pass as a fast download.
        if (!ok || fs::file_size(save) != kDownloadBytes) state.SkipWithError("the download failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kDownloadBytes));
}

void BM_CurlTool(benchmark::State& state) {
    const std::string url = UpdateServer().url;
    for (auto _ : state) {
        // No removal is needed here: curl without a resume option writes the file from the start.
        const fs::path save = UpdateBenchDir() / "big.zip";
        if (std::system(("curl -s -o '" + save.string() + "' '" + url + "'").c_str()) != 0)
            state.SkipWithError("curl failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kDownloadBytes));
}

constexpr std::size_t kVersionBytes = std::size_t{50} << 20;

const fs::path& UpdateBenchGzip() {
    static const fs::path gz = [] {
        const fs::path plain = UpdateBenchDir() / "version.dat";
        // gzip replaces version.dat with version.dat.gz, which is the path returned below; -f lets
        // it overwrite an existing one.
        std::ofstream(plain, std::ios::binary) << UpdateBenchBytes(kVersionBytes, 2);
        if (std::system(("gzip -f '" + plain.string() + "'").c_str()) != 0)
            throw std::runtime_error("gzip failed");
        return fs::path(plain.string() + ".gz");
    }();
    return gz;
}

void BM_UnpackVersion(benchmark::State& state) {
    const fs::path gz = UpdateBenchGzip();
    for (auto _ : state) {
        // The unpacker is given a single path, so each iteration hands it a fresh gzipped copy.
        // The copy is made with the clock stopped, so just the unpacking counts.
        state.PauseTiming();
        const fs::path file = UpdateBenchDir() / "GafrexVersionZip.dat";
        fs::copy_file(gz, file, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        if (!Vornis::ProcedureUpdateZip::UnpackVersionAt(file)) state.SkipWithError("did not decompress");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kVersionBytes));
}

void BM_GzipTool(benchmark::State& state) {
    const fs::path gz = UpdateBenchGzip();
    for (auto _ : state) {
        const fs::path out = UpdateBenchDir() / "gunzipped.dat";
        // Writing to standard output with -c leaves the gzipped input in place for the next
        // iteration; the shell's redirection creates the output file.
        if (std::system(("gzip -dc '" + gz.string() + "' > '" + out.string() + "'").c_str()) != 0)
            state.SkipWithError("gzip failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kVersionBytes));
}

void BM_ParseCacheIndex(benchmark::State& state) {
    std::vector<ResourceCache::IndexEntry> entries;
    for (int i = 0; i < 100000; ++i) {
        ResourceCache::IndexEntry e;
        e.url = "http://cdn.example/images/" + std::to_string(i) + ".png";
        // The hash is derived from the URL just set, so that each entry is consistent in itself.
        e.hash = ResourceCache::UrlHash(e.url);
        entries.push_back(std::move(e));
    }
    // The text comes from the cache's own writer, so the parser gets the format it expects.
    // Writing is done before the loop and is not measured.
    const std::string text = ResourceCache::WriteIndex(entries);
    for (auto _ : state)
        benchmark::DoNotOptimize(ResourceCache::ParseIndex(text));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(entries.size()));
}

// The iteration counts are fixed because each iteration is a whole large job, and the library
// would otherwise repeat runs to find a count. Real time is used because work in child processes,
// such as unzip or curl, does not show in this process's CPU time.
BENCHMARK(BM_ExtractData)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_UnzipTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DownloadRequest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_CurlTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_UnpackVersion)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_GzipTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ParseCacheIndex)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

// A main of its own is needed in place of the library's macro, so that the temporary folder can be
// removed after the last benchmark.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, so leftover files do not
    // turn a finished run into a crash. If no benchmark used the folder, this call creates it and
    // then removes it.
    fs::remove_all(UpdateBenchDir(), ec);
    return 0;
}

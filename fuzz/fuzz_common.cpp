/*
 * Sets up a fuzz run and gives the harnesses their file, seed and failure helpers. A static
 * SeedRegistration in a harness stores its writer before main. libFuzzer then calls
 * LLVMFuzzerInitialize once, ahead of the first input: it silences the log, points persistent data
 * at the scratch folder and, when asked for seeds, runs the writer and exits without fuzzing.
 */
#include "fuzz/fuzz_common.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

#include "platform/base/application.h"
#include "platform/base/debug_log.h"

namespace fuzz {
namespace {

// A function-local static, so it is ready even when a registration in another source file runs
// before this one's globals are set up. It holds one writer: a second registration replaces the
// first.
SeedWriter& RegisteredWriter() {
    static SeedWriter writer = nullptr;
    return writer;
}

struct Scratch {
    std::filesystem::path path;
    Scratch() {
        // In memory where the machine has it: the file readers run thousands of times a second.
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const auto root = ::access(shm.c_str(), W_OK) == 0 && std::filesystem::is_directory(shm, ec)
                              ? shm
                              : std::filesystem::temp_directory_path();
        // The process id keeps parallel runs apart: process 4711 gets rw-fuzz-4711.
        path = root / ("rw-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~Scratch() {
        // The error code overload keeps a failed removal from throwing out of a destructor, which
        // would terminate.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void WriteSeeds(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    int written = 0;
    if (SeedWriter writer = RegisteredWriter()) {
        writer([&](std::string_view name, std::span<const std::uint8_t> bytes) {
            WriteFile(folder / name, bytes);
            ++written;
        });
    }
    std::cout << "seeds: " << written << " in " << folder.string() << "\n";
}

}  // namespace

SeedRegistration::SeedRegistration(SeedWriter writer) {
    RegisteredWriter() = writer;
}

void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz finding: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

const std::filesystem::path& ScratchFolder() {
    static Scratch scratch;
    return scratch.path;
}

void WriteFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so a reader can open the file as
    // soon as this returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives empty bytes, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Bytes WithSelector(std::uint8_t selector, std::span<const std::uint8_t> rest) {
    // Braces make one byte holding the selector; parentheses would make that many zero bytes.
    Bytes out{selector};
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Readers log every refusal: the console would cost more than the reading.
    engine::LogSink::Write(engine::LogLevel::Debug, "fuzz", "start");
    if (std::getenv("RW_FUZZ_LOG") == nullptr) spdlog::set_level(spdlog::level::off);  // on to replay a crash
    engine::Application::SetPersistentDataPath((fuzz::ScratchFolder() / "persistent").string());
    if (const char* folder = std::getenv("RW_FUZZ_WRITE_SEEDS")) {
        fuzz::WriteSeeds(folder);
        // exit runs static destructors, so the scratch folder is removed on this path too.
        std::exit(0);
    }
    return 0;
}

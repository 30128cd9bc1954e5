#pragma once
// What the harnesses share. Each harness is one file with LLVMFuzzerTestOneInput and, through
// RW_FUZZ_SEEDS, the writer of its seeds: run with RW_FUZZ_WRITE_SEEDS=<folder>, the binary asks
// the project's own writers for its seed inputs, writes them there and exits (the build does this).
//
// A harness lets through only the exceptions its reader documents; any other one escapes and
// libFuzzer reports it as a crash. Fail() reports a wrong result (a round trip that differs).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The checkout's root folder and the build folder, absolute.
const char* SourceDir();
const char* BinaryDir();

using Bytes = std::vector<std::uint8_t>;
using AddSeed = std::function<void(std::string_view name, std::span<const std::uint8_t> bytes)>;
using SeedWriter = void (*)(const AddSeed& add);

struct SeedRegistration {
    explicit SeedRegistration(SeedWriter writer);
};

// Aborts the run naming what went wrong; libFuzzer keeps the input as a crash file.
[[noreturn]] void Fail(std::string_view what);

// A folder of this process for files the reader under test opens, in /dev/shm when there is one
// (removed at exit).
const std::filesystem::path& ScratchFolder();
void WriteFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
Bytes ReadFile(const std::filesystem::path& file);

// Fails the run unless a value read back from what was written equals the first one.
template <class T>
void ExpectSame(const T& first, const T& again, std::string_view what) {
    if (!(first == again)) Fail(std::string(what) + " does not read back the same");
}

inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The first byte of an input picks what the rest is fed to.
struct Split {
    std::uint8_t selector = 0;
    std::span<const std::uint8_t> rest;
};
inline Split SplitSelector(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return {};
    return {data[0], {data + 1, size - 1}};
}
// A seed for a selector-led harness.
Bytes WithSelector(std::uint8_t selector, std::span<const std::uint8_t> rest);

}  // namespace fuzz

#define RW_FUZZ_SEEDS(writer)                                          \
    static const ::fuzz::SeedRegistration rw_fuzz_seed_registration_ { \
        writer                                                         \
    }

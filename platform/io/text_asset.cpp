/*
 * Resolves asset paths under one process-wide content root and reads the files whole into memory.
 * The root sits behind a mutex and is either set explicitly or worked out on the first read. A
 * load checks the path's text before touching the disk, then looks for a regular file, then reads
 * it; each of these failures throws an AssetError carrying the path as the caller gave it.
 */
#include "platform/io/text_asset.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <system_error>

namespace engine {
namespace {

struct RootState {
    std::mutex mutex;
    // Empty until it is set or first read, and again after a reset.
    std::optional<std::filesystem::path> root;
};

RootState& ContentRootState() {
    static RootState state;
    return state;
}

// Lexical check only: empty, absolute, NUL or any ".." part (either slash) is refused.
bool StaysInsideRoot(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    if (path.front() == '/' || path.front() == '\\') return false;
    std::size_t start = 0;
    // Compares whole parts: "a/../x" splits into "a", ".." and "x" and is refused, while
    // "v1..2.txt" is a single part and passes.
    while (start <= path.size()) {
        const auto end = path.find_first_of("/\\", start);
        const auto part =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::filesystem::path ContentRoot::Path() {
    auto& state = ContentRootState();
    std::lock_guard lock(state.mutex);
    if (!state.root) {
        std::filesystem::path root = "demo";
        if (const char* env = std::getenv("RW_CONTENT"); env != nullptr && *env != '\0') root = env;
        std::error_code ec;
        state.root = std::filesystem::absolute(root, ec).lexically_normal();
    }
    // Returned by value while the lock is held, so a later SetPath or Reset cannot change what the
    // caller has.
    return *state.root;
}

void ContentRoot::SetPath(const std::filesystem::path& root) {
    auto& state = ContentRootState();
    std::lock_guard lock(state.mutex);
    std::error_code ec;
    state.root = std::filesystem::absolute(root, ec).lexically_normal();
}

void ContentRoot::Reset() {
    auto& state = ContentRootState();
    std::lock_guard lock(state.mutex);
    state.root.reset();
}

TextAsset LoadTextAsset(std::string_view path) {
    const std::string name(path);
    if (!StaysInsideRoot(path)) throw AssetError("asset path outside the content root: " + name, name);
    const std::filesystem::path file = ContentRoot::Path() / std::filesystem::path(name);
    std::error_code ec;
    // With an error code the check returns false instead of throwing, so a failed lookup also ends
    // as "not found".
    if (!std::filesystem::is_regular_file(file, ec)) throw AssetError("asset not found: " + name, name);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError("cannot read asset: " + name, name);
    // Stream buffer iterators copy every character, whitespace included.
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw AssetError("cannot read asset: " + name, name);
    return TextAsset(file.stem().string(), std::move(bytes));
}

}  // namespace engine

#pragma once
// A folder of assets on disk standing in for the engine's asset store. "Assets/..." paths are read
// below a root folder, off the main thread, and every completion is handed to the main thread
// (MainThread::Post), so callers see it during a frame. Each load ends exactly once: with the
// asset, or with a failure that names the path.
//
// The root is the setting "assets.root" when it is set, otherwise the default the program passes
// (the build's demo folder). Paths come from tables and scripts, so they must stay inside the root:
// empty, absolute and ".." paths fail like a missing file.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/deferred.h"
#include "platform/io/text_asset.h"

namespace engine {

enum class AssetLoadStatus { Ok, NotExist, OutsideRoot, ReadError };

// Lexical check of a path relative to a root: false for an empty or absolute path, a drive
// letter, a NUL or any ".." part (either slash).
bool AssetPathStaysInside(std::string_view path);

// "Ok", "NotExist", "OutsideRoot", "ReadError".
std::string_view AssetLoadStatusName(AssetLoadStatus status);

struct AssetLoadResult {
    std::string path;  // as requested
    AssetLoadStatus status = AssetLoadStatus::Ok;
    std::shared_ptr<const TextAsset> asset;  // null unless status is Ok
    std::string error;                       // names the path; empty on success

    bool Succeeded() const { return asset != nullptr; }
};

class AssetFolder {
public:
    // Where files are read: on the engine's worker threads, or at once on the calling thread (the
    // completion is still posted, so it arrives at the next drain: deterministic runs and tests).
    enum class ReadOn { Workers, Caller };
    // Handed with its owner (engine::Owned) and skipped once the owner is gone.
    using Callback = Deferred<void(AssetLoadResult result)>;

    static constexpr std::string_view kRootSetting = "assets.root";

    explicit AssetFolder(const std::filesystem::path& defaultRoot, ReadOn readOn = ReadOn::Workers);

    // The setting "assets.root" when set, otherwise defaultRoot; made absolute.
    static std::filesystem::path ConfiguredRoot(const std::filesystem::path& defaultRoot);

    const std::filesystem::path& Root() const { return m_root; }
    ReadOn Reads() const { return m_readOn; }

    // Starts reading `path` and returns; `callback` runs once on the main thread. An empty callback
    // is allowed (the read still happens and its result is dropped).
    void Load(std::string_view path, Callback callback) const;

    // The blocking read behind Load, for tools and benchmarks.
    AssetLoadResult Read(std::string_view path) const;
    // The same below any root (the resource component reads its loose files with it).
    static AssetLoadResult ReadAt(const std::filesystem::path& root, std::string_view path);

private:
    static AssetLoadResult ReadFile(const std::filesystem::path& root, std::string path);

    std::filesystem::path m_root;
    ReadOn m_readOn;
};

}  // namespace engine

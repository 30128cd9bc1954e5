#pragma once
// The zip pack tool: extracts an archive held in memory into a folder on a worker thread of its
// own while the main thread polls its progress every 0.1 s; builds a zip of a folder's files; reads
// back the list of extracted entries ("flist").
//
// An archive is checked whole before anything is written: every entry name (as stored and as
// mapped) must stay inside the target folder (no absolute path, no "..", no drive, no backslash),
// each entry's declared size must fit `maxEntryBytes` and all of them together `maxBytes`; what
// an entry inflates to is held to the same limits as it is written. Each entry is read through its
// CRC. Any error ends the extraction and is handed to `complete` with the entries begun so far;
// callers that must not apply half an archive extract into a folder of their own first. A routine
// stopped while its worker runs asks the worker to stop and waits for it, so nothing is written
// once the routine is gone.

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/coroutine.h"

namespace Rw::Tool {

class RwZip {
public:
    RwZip() = delete;

    static constexpr std::size_t kCopyBufferBytes = 4096;
    static constexpr float kPollSeconds = 0.1f;

    struct FileData {
        explicit FileData(std::string name) : entry(std::move(name)) {}
        std::string entry;  // the entry's name as stored in the archive
    };

    // (entries extracted or begun, the error: empty when the whole archive was extracted).
    using Complete = std::function<void(const std::vector<FileData>& list, const std::string& error)>;
    using Progress = std::function<void(std::int32_t index, std::int32_t total)>;
    // The name an entry is written under; none keeps the stored one.
    using NameFunc = std::function<std::optional<std::string>(const std::string& name)>;

    static constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

    // Start it with StartCoroutine. `progress` runs on the main thread, at most every 0.1 s of game
    // time and once more when the worker has ended; then `complete`. A worker that can't be started
    // completes with that error.
    static engine::Coroutine ExtractData(std::shared_ptr<const std::vector<std::uint8_t>> data,
                                         std::string password, std::string dir, std::string file_list,
                                         Complete complete, Progress progress = {}, NameFunc name_func = {},
                                         std::uint64_t maxBytes = kNoLimit,
                                         std::uint64_t maxEntryBytes = kNoLimit);
    // The worker's body (any thread): fills `list`, reports through `progress`; the error, or empty.
    // It ends early ("stopped") once `*stop` is set.
    static std::string ExtractThread(const std::vector<std::uint8_t>& data, const std::string& password,
                                     std::string path_dir, const std::string& file_list,
                                     std::vector<FileData>& list, const Progress& progress,
                                     const NameFunc& name_func, std::uint64_t maxBytes = kNoLimit,
                                     std::uint64_t maxEntryBytes = kNoLimit,
                                     const std::atomic<bool>* stop = nullptr);
    // One FileData a line of <persistent data>/<path_dir>/flist; throws std::runtime_error when it
    // can't be read.
    static std::vector<FileData> GetFileDatas(const std::string& path_dir);
    // A zip at `target` of the files directly in folder `soruce` (by name), at deflate level 0
    // (stored) to 9, AES-256 encrypted with a non-empty password. Throws std::runtime_error.
    static void Archieve(const std::string& target, const std::string& soruce, const std::string& password,
                         int level);

    // A stored or mapped entry name that stays inside the folder it is joined to ("/" separated,
    // a trailing "/" for folders).
    static bool SafeEntryName(std::string_view name);
};

}  // namespace Rw::Tool

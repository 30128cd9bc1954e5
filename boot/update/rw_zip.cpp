/*
 * Unpacks a zip held in memory on a worker thread, packs a folder's files into a zip, and reads
 * back an entry list. ExtractData fills a shared block, starts the worker on it, and polls its
 * counters until the end flag is up. The worker runs ExtractThread, which plans and checks all
 * entries first and writes them in a second pass. The list and the error belong to the worker
 * until it raises the end flag, which must stay its last store. Archieve runs wholly on the
 * calling thread and reports by throwing, where ExtractThread returns its error as text.
 */
#include "boot/update/rw_zip.h"

#include <zip.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "net/http/path_vexa.h"

namespace Rw::Tool {

namespace fs = std::filesystem;

// What one extraction shares between its worker and the main thread: outside the anonymous
// namespace, since the extracting routine's frame holds it (a frame's field may not have internal
// linkage in a jumbo unit).
namespace rw_zip_detail {
struct RwZipShared {
    // The inputs down to maxEntryBytes are set before the thread starts and not changed
    // afterwards, so the worker reads them without a lock.
    std::shared_ptr<const std::vector<std::uint8_t>> data;
    std::string password, dir, fileList;
    RwZip::NameFunc nameFunc;
    std::uint64_t maxBytes = 0;
    std::uint64_t maxEntryBytes = 0;
    std::atomic<bool> stop{false};      // the routine is gone: the worker ends at its next step
    std::vector<RwZip::FileData> list;  // the worker's until `end`
    std::string error;                  // likewise
    std::atomic<std::int32_t> index{0};
    std::atomic<std::int32_t> total{0};
    std::atomic<bool> end{false};
};
// The worker of one extraction, owned by its routine's frame: a frame destroyed before the worker
// ended (the routine stopped, its host destroyed) stops it and waits, so no thread outlives it.
class RwZipWorker {
public:
    // The thread holds its own reference to the shared block. When std::thread can't start, its
    // exception leaves through this constructor and ExtractData turns it into an error text.
    explicit RwZipWorker(std::shared_ptr<RwZipShared> shared) : m_shared(std::move(shared)) {
        m_thread = std::thread([shared = m_shared] {
            const Rw::Tool::RwZip::Progress store = [&shared](std::int32_t index, std::int32_t total) {
                shared->index = index;
                shared->total = total;
            };
            shared->error = Rw::Tool::RwZip::ExtractThread(
                *shared->data, shared->password, shared->dir, shared->fileList, shared->list, store,
                shared->nameFunc, shared->maxBytes, shared->maxEntryBytes, &shared->stop);
            // Last on purpose: this store publishes `list` and `error`, which the main thread
            // reads only after seeing it. Raised any earlier, both could be read while still being
            // written.
            shared->end = true;
        });
    }
    ~RwZipWorker() {
        // The flag goes up before the join, otherwise the join would last for the whole
        // extraction. ExtractThread looks at it before an entry and before a block is read, so the
        // wait can include the step in hand. After a normal end the join returns almost at once.
        m_shared->stop = true;
        if (m_thread.joinable()) m_thread.join();
    }
    RwZipWorker(const RwZipWorker&) = delete;
    RwZipWorker& operator=(const RwZipWorker&) = delete;

private:
    std::shared_ptr<RwZipShared> m_shared;
    std::thread m_thread;
};

}  // namespace rw_zip_detail
using rw_zip_detail::RwZipShared;
using rw_zip_detail::RwZipWorker;

namespace {

struct RwZipArchiveCloser {
    // Discarding drops pending changes without writing them, so an exception in Archieve before
    // zip_close leaves no half-built zip at the target.
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct RwZipEntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
struct RwZipFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Copies the text, since libzip's string belongs to the archive and goes with it when the caller
// returns.
std::string RwZipError(zip_t* archive) {
    return zip_strerror(archive);
}

}  // namespace

// Goes through the name part by part. "a/b/" loses its last slash and passes as "a" and "b";
// "a//b" fails on the empty part, "a/../b" on the "..".
bool RwZip::SafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.back() == '/') name.remove_suffix(1);
    if (name.empty()) return false;
    // The explicit length 3 makes the NUL one of the characters looked for; without it the view
    // would end before the NUL.
    if (name.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
    for (std::size_t from = 0;;) {
        const std::size_t slash = name.find('/', from);
        const std::string_view part =
            name.substr(from, slash == std::string_view::npos ? name.npos : slash - from);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        from = slash + 1;
    }
}

// The parameters are taken by value because the coroutine frame outlives the call that made it.
engine::Coroutine RwZip::ExtractData(std::shared_ptr<const std::vector<std::uint8_t>> data,
                                     std::string password, std::string dir, std::string file_list,
                                     Complete complete, Progress progress, NameFunc name_func,
                                     std::uint64_t maxBytes, std::uint64_t maxEntryBytes) {
    auto shared = std::make_shared<RwZipShared>();
    // Null data becomes an empty buffer, because the worker dereferences the pointer unchecked.
    shared->data = data ? std::move(data) : std::make_shared<const std::vector<std::uint8_t>>();
    shared->password = std::move(password);
    shared->dir = std::move(dir);
    shared->fileList = std::move(file_list);
    shared->nameFunc = std::move(name_func);
    shared->maxBytes = maxBytes;
    shared->maxEntryBytes = maxEntryBytes;
    std::unique_ptr<RwZipWorker> worker;
    try {
        worker = std::make_unique<RwZipWorker>(shared);
    } catch (const std::exception& e) {
        // This completion comes without a wait and without any call of `progress`.
        if (complete) complete({}, std::string("cannot start the extraction: ") + e.what());
        co_return;
    }
    for (;;) {
        auto wait = engine::WaitForSeconds(kPollSeconds);
        co_await wait;
        // The end is read before the counts: once it is set they are final, so the last report
        // always has them (the worker may end between a report and the next look at the end).
        const bool ended = shared->end.load();
        // Until the worker has counted the entries this reports 0 of 0, so a callback that divides
        // by the total must expect 0.
        if (progress) progress(shared->index.load(), shared->total.load());
        if (ended) {
            // The list is passed by reference into the shared block. The error is never "stopped"
            // here, as only the worker's destructor sets the flag.
            if (complete) complete(shared->list, shared->error);
            co_return;
        }
    }
}

// The first pass builds the plan and the second writes from it; a return in the first leaves at
// most the empty target folder behind. `name_func` and `progress` run on the calling thread, which
// under ExtractData is the worker.
std::string RwZip::ExtractThread(const std::vector<std::uint8_t>& data, const std::string& password,
                                 std::string path_dir, const std::string& file_list,
                                 std::vector<FileData>& list, const Progress& progress,
                                 const NameFunc& name_func, std::uint64_t maxBytes,
                                 std::uint64_t maxEntryBytes, const std::atomic<bool>* stop) {
    // Relaxed order is enough, since no other data is read on the strength of this flag.
    const auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
    try {
        if (!path_dir.empty() && path_dir.back() == '/') path_dir.pop_back();
        std::error_code ec;
        fs::create_directories(path_dir, ec);
        std::vector<char> buffer(kCopyBufferBytes);

        zip_error_t openError;
        zip_error_init(&openError);
        // The 0 means libzip neither copies nor frees the bytes, so `data` must stay alive and
        // unchanged while the archive is open.
        zip_source_t* source = zip_source_buffer_create(data.data(), data.size(), 0, &openError);
        if (!source) {
            const std::string why = zip_error_strerror(&openError);
            zip_error_fini(&openError);
            return "cannot read the archive: " + why;
        }
        std::unique_ptr<zip_t, RwZipArchiveCloser> archive(
            zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &openError));
        if (!archive) {
            // The archive takes over the source only when the open succeeds; after a failure it is
            // still ours to free.
            zip_source_free(source);
            const std::string why = zip_error_strerror(&openError);
            zip_error_fini(&openError);
            return "not a readable zip archive: " + why;
        }
        zip_error_fini(&openError);
        const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
        // The count has to fit the 32-bit numbers that `progress` takes.
        if (count < 0 || count > std::numeric_limits<std::int32_t>::max())
            return "the archive's entry count is out of range";
        if (progress) progress(0, static_cast<std::int32_t>(count));
        // Must come before zip_fopen_index, which decrypts with this default password.
        if (!password.empty()) zip_set_default_password(archive.get(), password.c_str());

        // The whole archive is checked before the first byte is written.
        struct Planned {
            std::string stored, target;
            bool folder = false;
        };
        std::vector<Planned> plan;
        plan.reserve(static_cast<std::size_t>(count));
        std::uint64_t declared = 0;
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
                !(st.valid & ZIP_STAT_NAME))
                return "entry " + std::to_string(i) + " can't be read: " + RwZipError(archive.get());
            Planned p;
            p.stored = st.name;
            std::string name = p.stored;
            // An empty optional keeps the stored name. Both names are checked below, as the mapped
            // one decides where the file lands.
            if (name_func)
                if (auto mapped = name_func(p.stored)) name = std::move(*mapped);
            if (!SafeEntryName(p.stored) || !SafeEntryName(name))
                return "entry " + std::to_string(i) + " \"" + p.stored + "\" leaves the target folder";
            // The stored name alone decides whether an entry is a folder, whatever it is mapped
            // to.
            p.folder = p.stored.back() == '/';
            p.target = path_dir + "/" + name;
            if (!p.folder && (st.valid & ZIP_STAT_SIZE)) {
                if (st.size > maxEntryBytes)
                    return "entry \"" + p.stored + "\" inflates to " + std::to_string(st.size) +
                           " bytes, more than the " + std::to_string(maxEntryBytes) + " bytes an entry may";
                // Compared by subtraction because a sum could wrap. `declared` never exceeds
                // `maxBytes`, so the difference can't go below zero: with a limit of 100 and 70
                // declared, an entry of 40 fails against the remaining 30.
                if (st.size > maxBytes - declared)
                    return "the archive inflates to more than " + std::to_string(maxBytes) + " bytes";
                declared += st.size;
            }
            plan.push_back(std::move(p));
        }

        std::uint64_t written = 0;
        for (zip_int64_t i = 0; i < count; ++i) {
            const Planned& p = plan[static_cast<std::size_t>(i)];
            if (stopped()) return "stopped";
            // Counts entries begun, not finished: with three entries, 3 of 3 is reported before
            // the third is written. Only the end flag tells that the work is done.
            if (progress) progress(static_cast<std::int32_t>(i + 1), static_cast<std::int32_t>(count));
            if (p.folder) {
                fs::create_directories(p.target, ec);
                if (ec) return "cannot make the folder " + p.target + ": " + ec.message();
                continue;
            }
            std::unique_ptr<zip_file_t, RwZipEntryCloser> in(
                zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
            if (!in) return "entry \"" + p.stored + "\" can't be opened: " + RwZipError(archive.get());
            // Added before the output is created, so an entry that fails midway is in the list
            // too. Folders are not listed, and the name is the stored one even when the file is
            // written under a mapped one.
            list.emplace_back(p.stored);
            const fs::path target(p.target);
            fs::create_directories(target.parent_path(), ec);
            // Removing first replaces a link at this path instead of writing through it. A failed
            // removal is left for fopen to report.
            fs::remove(target, ec);
            std::unique_ptr<std::FILE, RwZipFileCloser> out(std::fopen(p.target.c_str(), "wb"));
            if (!out) return "cannot create " + p.target;
            std::uint64_t entryWritten = 0;
            for (;;) {
                if (stopped()) return "stopped";
                const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
                // A CRC mismatch also arrives here, found only at the end of the data, when the
                // earlier blocks are already written. That is why the loop reads on until 0 and
                // doesn't stop at the declared size.
                if (n < 0) return "entry \"" + p.stored + "\": " + zip_file_strerror(in.get());
                if (n == 0) break;
                written += static_cast<std::uint64_t>(n);
                entryWritten += static_cast<std::uint64_t>(n);
                // Counts real bytes, since a declared size may be absent or wrong, and does so
                // before the write. With a limit of 5000 and full blocks, 4096 bytes are written
                // and the second block, making 8192, is refused; the partial file stays.
                if (entryWritten > maxEntryBytes)
                    return "entry \"" + p.stored + "\" inflates to more than the " +
                           std::to_string(maxEntryBytes) + " bytes an entry may";
                if (written > maxBytes)
                    return "the archive inflates to more than " + std::to_string(maxBytes) + " bytes";
                if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(n), out.get()) !=
                    static_cast<std::size_t>(n))
                    return "cannot write " + p.target;
            }
            // Buffered bytes may reach the disk only now, so the result counts as a write error.
            // The release keeps the closer from closing the file twice.
            if (std::fclose(out.release()) != 0) return "cannot write " + p.target;
        }

        // Reached only when all entries were written, so a failed extraction writes no list.
        if (!file_list.empty()) {
            std::ofstream lines(file_list, std::ios::binary | std::ios::trunc);
            for (const FileData& f : list)
                lines << f.entry << '\n';
            // The stream keeps an earlier failure, so this one test covers all the lines.
            if (!lines.flush()) return "cannot write the entry list " + file_list;
        }
        return {};
    } catch (const std::exception& e) {
        // An exception leaving a thread's function would end the process, so those from the
        // callbacks become error texts too.
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

std::vector<RwZip::FileData> RwZip::GetFileDatas(const std::string& path_dir) {
    const std::string file = PathVexa::cached_persistent() + "/" + path_dir + "/flist";
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the entry list " + file);
    std::vector<FileData> list;
    for (std::string line; std::getline(in, line);) {
        // Lets a list with CRLF line ends be read. An empty line still yields an item with an
        // empty name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        list.emplace_back(std::move(line));
    }
    return list;
}

void RwZip::Archieve(const std::string& target, const std::string& soruce, const std::string& password,
                     int level) {
    if (level < 0 || level > 9)
        throw std::runtime_error("compression level " + std::to_string(level) + " is not 0 to 9");
    std::error_code ec;
    const fs::path file(target);
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // Done before the folder is listed, so an old zip lying in the source folder isn't packed into
    // the new one.
    fs::remove(file, ec);
    int error = 0;
    std::unique_ptr<zip_t, RwZipArchiveCloser> archive(
        zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive) throw std::runtime_error("cannot create " + target);
    std::vector<fs::path> files;
    // Subfolders are not entered. With no files found, libzip writes no empty archive, so the call
    // returns without a file at `target`.
    if (fs::is_directory(soruce, ec))
        for (const auto& entry : fs::directory_iterator(soruce, ec))
            if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified; sorting gives the same entry order on each run.
    std::sort(files.begin(), files.end());
    const std::time_t now = std::time(nullptr);
    for (const fs::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (in.bad()) throw std::runtime_error("cannot read " + path.string());
        // libzip frees the copy with the archive.
        void* copy = std::malloc(bytes.empty() ? 1 : bytes.size());
        if (!copy) throw std::bad_alloc();
        std::copy(bytes.begin(), bytes.end(), static_cast<char*>(copy));
        // The 1 hands the copy to the source, which is read only in zip_close, so all contents
        // stay in memory until then. Ownership moves in steps: the copy is ours until the source
        // exists, the source is ours until zip_file_add succeeds, then the archive has both.
        zip_source_t* source = zip_source_buffer(archive.get(), copy, bytes.size(), 1);
        if (!source) {
            std::free(copy);
            throw std::runtime_error("cannot add " + path.string() + ": " + RwZipError(archive.get()));
        }
        const std::string name = path.filename().string();
        const zip_int64_t index =
            zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            throw std::runtime_error("cannot add " + name + ": " + RwZipError(archive.get()));
        }
        const auto at = static_cast<zip_uint64_t>(index);
        // Level 0 needs the store method, because libzip takes 0 with deflate as its default
        // level. Level 6 gives deflate at 6.
        if (zip_set_file_compression(archive.get(), at, level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     static_cast<zip_uint32_t>(level)) != 0 ||
            zip_file_set_mtime(archive.get(), at, now, 0) != 0 ||
            (!password.empty() &&
             zip_file_set_encryption(archive.get(), at, ZIP_EM_AES_256, password.c_str()) != 0))
            throw std::runtime_error("cannot set up " + name + ": " + RwZipError(archive.get()));
    }
    // Compression, encryption and writing happen here. On failure the archive stays open and the
    // closer discards it.
    if (zip_close(archive.get()) != 0)
        throw std::runtime_error("cannot write " + target + ": " + RwZipError(archive.get()));
    // A successful zip_close has already freed the archive, so the pointer is dropped without
    // running the closer.
    archive.release();
}

}  // namespace Rw::Tool

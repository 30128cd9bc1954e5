#include "platform/io/asset_folder.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/base/main_thread.h"
#include "platform/base/settings.h"
#include "platform/base/thread_pool.h"

namespace engine {

bool AssetPathStaysInside(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    if (path.front() == '/' || path.front() == '\\') return false;
    if (path.size() > 1 && path[1] == ':') return false;  // a drive letter
    std::size_t start = 0;
    for (;;) {
        const auto end = path.find_first_of("/\\", start);
        const auto part =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

namespace {

AssetLoadResult Failure(std::string path, AssetLoadStatus status, std::string_view what) {
    AssetLoadResult r;
    r.status = status;
    r.error = std::string(what) + ": " + path;
    r.path = std::move(path);
    return r;
}

void Complete(const AssetFolder::Callback& callback, AssetLoadResult result) {
    if (!callback) return;
    MainThread::Post(
        Unowned([callback, result = std::move(result)]() mutable { callback(std::move(result)); }));
}

}  // namespace

std::string_view AssetLoadStatusName(AssetLoadStatus status) {
    switch (status) {
        case AssetLoadStatus::Ok:
            return "Ok";
        case AssetLoadStatus::NotExist:
            return "NotExist";
        case AssetLoadStatus::OutsideRoot:
            return "OutsideRoot";
        case AssetLoadStatus::ReadError:
            return "ReadError";
    }
    return "ReadError";
}

AssetFolder::AssetFolder(const std::filesystem::path& defaultRoot, ReadOn readOn)
    : m_root(ConfiguredRoot(defaultRoot)), m_readOn(readOn) {}

std::filesystem::path AssetFolder::ConfiguredRoot(const std::filesystem::path& defaultRoot) {
    std::filesystem::path root = defaultRoot;
    if (auto set = Settings::Find(kRootSetting); set && !set->empty()) root = *set;
    std::error_code ec;
    auto absolute = std::filesystem::absolute(root, ec);
    return (ec ? root : absolute).lexically_normal();
}

AssetLoadResult AssetFolder::ReadFile(const std::filesystem::path& root, std::string path) {
    if (!AssetPathStaysInside(path))
        return Failure(std::move(path), AssetLoadStatus::OutsideRoot, "asset path outside the asset root");
    const std::filesystem::path file = root / std::filesystem::path(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return Failure(std::move(path), AssetLoadStatus::NotExist, "asset not found");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Failure(std::move(path), AssetLoadStatus::ReadError, "cannot read asset");
    // In blocks, the first as large as the file was (plus one byte, to meet its end); a file that
    // grew meanwhile is read to its end all the same.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::vector<std::uint8_t> bytes(ec ? std::size_t{4096} : static_cast<std::size_t>(size) + 1);
    std::size_t got = 0;
    while (in) {
        if (got == bytes.size()) bytes.resize(bytes.size() * 2);
        in.read(reinterpret_cast<char*>(bytes.data() + got),
                static_cast<std::streamsize>(bytes.size() - got));
        got += static_cast<std::size_t>(in.gcount());
    }
    if (in.bad()) return Failure(std::move(path), AssetLoadStatus::ReadError, "cannot read asset");
    bytes.resize(got);
    AssetLoadResult r;
    r.asset = std::make_shared<const TextAsset>(file.stem().string(), std::move(bytes));
    r.path = std::move(path);
    return r;
}

AssetLoadResult AssetFolder::ReadAt(const std::filesystem::path& root, std::string_view path) {
    try {
        return ReadFile(root, std::string(path));
    } catch (const std::exception& e) {  // out of memory for a huge file, a failing stream
        return Failure(std::string(path), AssetLoadStatus::ReadError,
                       std::string("cannot read asset (") + e.what() + ")");
    }
}

AssetLoadResult AssetFolder::Read(std::string_view path) const {
    return ReadAt(m_root, path);
}

void AssetFolder::Load(std::string_view path, Callback callback) const {
    if (m_readOn == ReadOn::Caller) {
        Complete(callback, Read(path));
        return;
    }
    // The work owns everything it needs: the folder object may be gone when it runs.
    auto result = std::make_shared<AssetLoadResult>();
    auto work = [root = m_root, path = std::string(path), result] { *result = ReadAt(root, path); };
    auto done = [callback, result, path = std::string(path)](std::exception_ptr error) mutable {
        if (error) {
            std::string what = "unknown error";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            *result =
                Failure(std::move(path), AssetLoadStatus::ReadError, "cannot read asset (" + what + ")");
        }
        if (callback) callback(std::move(*result));
    };
    try {
        ThreadPool::Shared().Run(std::move(work),
                                 Deferred<void(std::exception_ptr)>(Unowned(std::move(done))));
    } catch (const std::exception&) {
        // The pool is gone (the process is ending): read here so the load still ends once.
        Complete(callback, Read(path));
    }
}

}  // namespace engine

/*
 * Checks the text of a path, creates the folders it needs and replaces files through a temporary
 * one. The forms taking a whole path run CheckParts; those taking a folder go through PathIn,
 * which adds the test for a relative path. Only then do CreateFolderOf and WriteReplacing touch
 * the disk. The one piece of shared state is an atomic counter for temporary names.
 */
#include "foundation/base/file_ex.h"

#include <atomic>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

#include <unistd.h>

#include "foundation/base/argument_exception.h"

namespace Rw::Tool {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void Refuse(std::string_view path, const char* why) {
    throw Rw::ArgumentException("Path \"" + std::string(path) + "\" refused: " + why, "path");
}

// Both separators count: a name written on another system must not smuggle a ".." through.
bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

void CheckParts(std::string_view path) {
    // Must come first: back() below, and front() in CheckRelative, need a non-empty path.
    if (path.empty()) Refuse(path, "empty path");
    // System calls stop at a NUL, so the file opened would differ from the name checked.
    if (path.find('\0') != std::string_view::npos) Refuse(path, "contains a NUL character");
    if (IsSeparator(path.back())) Refuse(path, "empty file name");
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        const std::string_view part = path.substr(start, end - start);
        // Only a whole part counts: "a/../b" is refused, "a..b" passes.
        if (part == "..") Refuse(path, "contains '..'");
        start = end + 1;
    }
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // the last part.
    const std::string_view last = path.substr(path.find_last_of("/\\") + 1);
    if (last == ".") Refuse(path, "empty file name");
}

void CheckRelative(std::string_view path) {
    CheckParts(path);
    // Joining an absolute path with operator/ would discard the folder. The separator test also
    // catches a leading backslash, which POSIX paths treat as an ordinary character.
    if (IsSeparator(path.front()) || fs::path(path).has_root_name() || fs::path(path).is_absolute())
        Refuse(path, "absolute path where a relative one is expected");
}

void CreateFolderOf(const fs::path& file) {
    const fs::path folder = file.parent_path();
    // A bare name such as "a.txt" has no folder part to create.
    if (folder.empty()) return;
    std::error_code error;
    fs::create_directories(folder, error);
    // Another thread may have made it meanwhile; only a folder that still is not there is a failure.
    if (error && !fs::is_directory(folder))
        throw fs::filesystem_error("cannot create the folder", folder, error);
}

fs::path TemporaryBeside(const fs::path& file) {
    static std::atomic<unsigned long> counter{0};
    const auto thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
    std::string name = file.filename().string();
    // The process id separates processes and the counter separates calls within one, even if two
    // thread hashes coincide.
    name += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(thread) + "." +
            std::to_string(counter.fetch_add(1));
    // Staying in the target's folder keeps the rename from crossing file systems, where it would
    // fail.
    return file.parent_path() / name;
}

void WriteReplacing(const fs::path& file, std::string_view text) {
    CreateFolderOf(file);
    const fs::path temporary = TemporaryBeside(file);
    try {
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            if (!out)
                throw fs::filesystem_error("cannot open the file for writing", temporary,
                                           std::make_error_code(std::errc::io_error));
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            // write may only fill the buffer; flushing brings a full disk to light before the
            // check, and the block's end closes the file before the rename.
            out.flush();
            if (!out)
                throw fs::filesystem_error("cannot write the file", temporary,
                                           std::make_error_code(std::errc::io_error));
        }
        fs::rename(temporary, file);
    } catch (...) {
        // The error_code overload keeps a failed cleanup from replacing the original exception,
        // which is rethrown.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
}

}  // namespace

void FileEX::DirCheckAndCreate(std::string_view filePath) {
    // The last part is taken as a file name: "a/b/c" creates a/b, not c.
    CheckParts(filePath);
    CreateFolderOf(fs::path(filePath));
}

void FileEX::WriteAllText(std::string_view filePath, std::string_view text) {
    CheckParts(filePath);
    WriteReplacing(fs::path(filePath), text);
}

fs::path FileEX::PathIn(const fs::path& folder, std::string_view relativePath) {
    CheckRelative(relativePath);
    return folder / fs::path(relativePath);
}

void FileEX::DirCheckAndCreate(const fs::path& folder, std::string_view relativePath) {
    CreateFolderOf(PathIn(folder, relativePath));
}

void FileEX::WriteAllText(const fs::path& folder, std::string_view relativePath, std::string_view text) {
    WriteReplacing(PathIn(folder, relativePath), text);
}

}  // namespace Rw::Tool

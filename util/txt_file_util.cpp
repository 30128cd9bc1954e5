/*
 * Reads, appends to and lists text files whose paths come from the caller, with POSIX calls for
 * the contents and std::filesystem for the paths. The path first goes through Confine, which
 * resolves it and throws when it lies outside the two permitted folders; only then is the file or
 * folder it names opened or changed. Reading runs from ReadAll through AsText, writing ends in
 * Append, and WriteTextLine goes by way of WriteText. No state is kept between calls, and error
 * messages show the path as the caller wrote it.
 */
#include "util/txt_file_util.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "foundation/base/argument_exception.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "util/p.h"
#include "util/unicode_text.h"

namespace fs = std::filesystem;

namespace {

// Compares whole path elements, not characters, so "/x/data2" is not inside "/x/data". The root
// counts as inside itself. Both paths must be resolved beforehand, as ".." is an ordinary element
// here.
bool IsInside(const fs::path& path, const fs::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // a trailing separator of the root
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

// The file the scripts' path names, once it is known to lie in one of the two folders.
fs::path Confine(std::string_view path) {
    // Checked first because an empty path is relative and would otherwise resolve to the
    // persistent folder itself.
    if (path.empty()) throw Rw::ArgumentException("The path is empty.", "path");
    // The roots are resolved like the path: if one is reached through a symbolic link, its
    // unresolved form would never match. Doing it on each call lets changed application paths take
    // effect.
    const fs::path persistent = fs::weakly_canonical(engine::Application::PersistentDataPath());
    const fs::path data = fs::weakly_canonical(engine::Application::DataPath());
    fs::path given(path);
    if (given.is_relative()) given = persistent / given;
    // Resolves "..", "." and the symbolic links of the part that exists.
    const fs::path resolved = fs::weakly_canonical(given);
    // Callers get the resolved path and must work with that one, since it is the one that was
    // checked.
    if (IsInside(resolved, persistent) || IsInside(resolved, data)) return resolved;
    throw Rw::ArgumentException(
        "The path \"" + std::string(path) + "\" is outside the application's data and persistent folders.",
        "path");
}

// The error number comes in as a value because building the message or closing the file could
// change errno.
[[noreturn]] void ThrowFileError(int error, const char* what, std::string_view path) {
    throw std::system_error(error, std::generic_category(), std::string(what) + " " + std::string(path));
}

void Append(const fs::path& file, std::string_view txt, std::string_view shownPath) {
    // O_APPEND puts each write at the current end of the file, O_CREAT makes a missing file even
    // for empty text, and O_CLOEXEC keeps the descriptor out of programs started later.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) ThrowFileError(errno, "cannot open", shownPath);
    // One write may take fewer bytes than offered: if 4 of 10 go through, the next round offers
    // the remaining 6 from offset 4.
    for (std::size_t done = 0; done < txt.size();) {
        const ssize_t n = ::write(fd, txt.data() + done, txt.size() - done);
        if (n < 0) {
            // Interrupted by a signal before anything was written, so the same bytes are offered
            // again.
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            ThrowFileError(error, "cannot write", shownPath);
        }
        done += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only on close, so this result counts as well.
    if (::close(fd) != 0) ThrowFileError(errno, "cannot write", shownPath);
}

// The file's bytes; none when it does not exist.
std::optional<std::string> ReadAll(const fs::path& file, std::string_view shownPath) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a file that does not exist gives no value; a lack of permission, for example,
        // throws.
        if (errno == ENOENT) return std::nullopt;
        ThrowFileError(errno, "cannot open", shownPath);
    }
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            ThrowFileError(error, "cannot read", shownPath);
        }
        // Zero bytes mean the end of the file, not an error.
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::string AsText(std::string bytes) {
    // Removed before the text is checked, since the mark is valid UTF-8 and would otherwise stay
    // in front of the first line.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    return UnicodeText::ToValidUtf8(bytes);
}

}  // namespace

void TxtFileUtil::WriteText(std::string_view path, std::string_view txt, bool isReset) {
    RW_PATCH_STATIC(TxtFileUtil, WriteText, path, txt, isReset);
    const fs::path file = Confine(path);
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    if (isReset) {
        std::error_code ec;
        // Removing a missing file does not set ec, so only a real failure to delete throws, and
        // nothing is appended then.
        fs::remove(file, ec);
        if (ec) ThrowFileError(ec.value(), "cannot delete", path);
    }
    Append(file, txt, path);
}

void TxtFileUtil::WriteTextLine(std::string_view path, std::string_view txt, bool isReset) {
    RW_PATCH_STATIC(TxtFileUtil, WriteTextLine, path, txt, isReset);
    // Path check, folder creation and patching of WriteText all apply here too. The line end comes
    // first, so a new file starts with an empty line.
    WriteText(path, "\r\n" + std::string(txt), false);
}

std::string TxtFileUtil::ReadText(std::string_view path) {
    RW_PATCH_STATIC(TxtFileUtil, ReadText, path);
    std::optional<std::string> bytes = ReadAll(Confine(path), path);
    // A missing file and an empty one look the same to the caller; ReadTextAllLines logs the
    // missing one.
    return bytes ? AsText(std::move(*bytes)) : std::string();
}

std::vector<std::string> TxtFileUtil::ReadTextAllLines(std::string_view path) {
    RW_PATCH_STATIC(TxtFileUtil, ReadTextAllLines, path);
    std::optional<std::string> bytes = ReadAll(Confine(path), path);
    if (!bytes) {
        P::LogError("load error path:" + std::string(path));
        return {};
    }
    const std::string text = AsText(std::move(*bytes));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // Skips two characters for CR LF and one otherwise: in "a\r\nb" end is 1 and the next line
        // starts at 3. For "x\n" start becomes the text size, which ends the loop without an extra
        // empty line.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

void TxtFileUtil::TryGetFiles(std::string_view directoryPath, std::vector<std::string>& files) {
    RW_PATCH_STATIC(TxtFileUtil, TryGetFiles, directoryPath, files);
    const fs::path folder = Confine(directoryPath);
    std::error_code ec;
    // A regular file under this path also ends here, without an error.
    if (!fs::is_directory(folder, ec)) return;
    std::vector<std::string> below;
    // Links to folders are not followed: they could lead outside.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // Kept relative to the resolved folder so that the caller's own spelling can be put in
        // front later: for "res" the result reads "res/a/b.txt".
        below.push_back(it->path().lexically_relative(folder).generic_string());
    }
    // Thrown before the caller's list is touched, so a failed listing leaves it as it was.
    if (ec) throw std::system_error(ec, "cannot list " + std::string(directoryPath));
    // Directory order is unspecified. Only the new entries are sorted; what the list held before
    // stays in front.
    std::sort(below.begin(), below.end());
    std::string prefix(directoryPath);
    if (!prefix.ends_with('/')) prefix += '/';
    for (const std::string& relative : below) {
        std::string path = prefix + relative;
        // The filter sees the whole path with its prefix, so a folder whose own path contains
        // "ver_log" yields nothing.
        if (path.ends_with(".meta") || path.ends_with(".git") || path.find("ver_log") != std::string::npos)
            continue;
        files.push_back(std::move(path));
    }
}

#pragma once
// File helpers of the update and zip extraction code. They keep no state and may be called from
// any thread. A text is written to a temporary file beside the target and then renamed over it,
// so a reader (or a crash) never sees half a file and concurrent writers of one file do not mix.
//
// Paths are checked before anything touches the disk: an empty path, an empty file name and any
// ".." part are refused; the forms taking a folder also refuse an absolute relative part, so a
// name from a zip entry or a download list stays inside the folder it belongs in. A refused path
// throws Rw::ArgumentException naming the path; file system failures throw
// std::filesystem::filesystem_error.

#include <filesystem>
#include <string_view>

namespace Rw::Tool {

class FileEX {
public:
    // Creates the folder part of the file path, with every missing parent.
    static void DirCheckAndCreate(std::string_view filePath);
    // Writes the text (UTF-8, no byte-order mark) to the file, replacing it; creates its folders.
    static void WriteAllText(std::string_view filePath, std::string_view text);

    // The same inside `folder`: `relativePath` must be relative and stay inside it.
    static void DirCheckAndCreate(const std::filesystem::path& folder, std::string_view relativePath);
    static void WriteAllText(const std::filesystem::path& folder, std::string_view relativePath,
                             std::string_view text);
    // folder / relativePath once the relative part has passed the checks.
    static std::filesystem::path PathIn(const std::filesystem::path& folder, std::string_view relativePath);
};

}  // namespace Rw::Tool

#pragma once
// Plain text files for the game layer and the scripts (the map battles write their logs here).
// Runs on the calling thread without a lock: two writers of one file at once are not supported.
//
// The scripts hand in the paths, so every path is confined to the application's data and
// persistent folders (engine::Application): a relative path is taken below the persistent folder;
// an empty path, or one that leads outside both folders (through "..", an absolute path or a
// symbolic link), throws Rw::ArgumentException naming it. Write and read errors throw
// std::system_error after the file is closed.

#include <string>
#include <string_view>
#include <vector>

class TxtFileUtil {
public:
    TxtFileUtil() = delete;

    // Creates the folder when missing; with isReset deletes the file first; then appends txt
    // (creating the file when there is none). UTF-8 without byte-order mark, no line end added.
    static void WriteText(std::string_view path, std::string_view txt, bool isReset);
    // WriteText(path, CR LF + txt, false): isReset has no effect.
    static void WriteTextLine(std::string_view path, std::string_view txt, bool isReset);
    // The whole file as UTF-8 (a leading byte-order mark dropped); empty when there is no file.
    static std::string ReadText(std::string_view path);
    // The lines, split at CR LF, LF or CR, without their line ends. No file: logs
    // "load error path:" + path through P and gives no lines.
    static std::vector<std::string> ReadTextAllLines(std::string_view path);
    // Appends the files of the folder and all its sub-folders, as the folder path given followed
    // by the path below it, sorted; skips paths ending in ".meta" or ".git" or containing
    // "ver_log". Nothing for a missing folder.
    static void TryGetFiles(std::string_view directoryPath, std::vector<std::string>& files);
};

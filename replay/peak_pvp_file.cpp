/*
 * Maps battle and replay names to paths under one folder and writes their content there. Each
 * writer first asks PathOf for the path, and PathOf checks the name before any folder or file is
 * touched. Content already in memory goes out in one piece through WriteFile, while WriteStream
 * copies its source in chunks. An existing file of the same name is replaced.
 */
#include "replay/peak_pvp_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/byte_stream.h"
#include "platform/base/application.h"
#include "replay/replay_data.h"
#include "replay/replay_exception.h"
#include "replay/replay_file.h"

namespace fs = std::filesystem;

// Separators are not in the allowed set, so an accepted name stays inside its folder: "12_a.b"
// passes, while ".a", "a/b" and "a..b" fail.
bool PeakPVPFile::SafeName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return name.find("..") == std::string_view::npos;
}

namespace {

// A folder that already exists is no error for create_directories, so this can run on each call of
// dir().
void EnsureDir(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw ReplayException("cannot make the folder " + dir.string() + ": " + ec.message());
}

void WriteFile(const std::string& path, const void* data, std::size_t size) {
    std::ofstream out;
    out.open(path, std::ios::binary | std::ios::trunc);
    if (!out) throw ReplayException("cannot write " + path + ": " + std::strerror(errno));
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    // The stream buffers, so a full disk may show only when close flushes; the state is therefore
    // tested after closing.
    if (!out) throw ReplayException("cannot write " + path + ": " + std::strerror(errno));
}

}  // namespace

std::string PeakPVPFile::dir() {
    RW_PATCH_STATIC(PeakPVPFile, dir);
    const std::string d = engine::Application::DataPath() + "/../Replays";
    EnsureDir(d);
    EnsureDir(d + "/Temp");
    return d;
}

std::string PeakPVPFile::PathOf(const std::string& file, const std::string& extension) {
    RW_PATCH_STATIC(PeakPVPFile, PathOf, file, extension);
    std::string_view name = file;
    std::string folder;
    // At most one prefix is taken off. "Temp/a" with ".rep" becomes "/Temp/a.rep" under dir(), but
    // "Temp/Temp/a" leaves "Temp/a", whose slash SafeName refuses.
    for (std::string_view prefix : {std::string_view("/Temp/"), std::string_view("Temp/")}) {
        if (name.substr(0, prefix.size()) == prefix) {
            name.remove_prefix(prefix.size());
            folder = "/Temp";
            break;
        }
    }
    if (!SafeName(name)) throw ReplayException("refused peak PVP file name '" + file + "'");
    return dir() + folder + "/" + std::string(name) + extension;
}

void PeakPVPFile::WriteBattle(const std::string& file, const std::string& json) {
    RW_PATCH_STATIC(PeakPVPFile, WriteBattle, file, json);
    const std::string path = PathOf(file, ".json");
    WriteFile(path, json.data(), json.size());
}

void PeakPVPFile::WriteRep(const std::string& file, const ReplayData& data) {
    RW_PATCH_STATIC_OVERLOAD(PeakPVPFile, WriteRep, 0, file, data);
    const std::string path = PathOf(file, ".rep");  // refuse before any work
    const std::vector<std::uint8_t> bytes = ReplayFile::WriteGzip(data);
    WriteRep(file, std::span<const std::uint8_t>(bytes));
}

void PeakPVPFile::WriteRep(const std::string& file, std::span<const std::uint8_t> bytes) {
    RW_PATCH_STATIC_OVERLOAD(PeakPVPFile, WriteRep, 1, file, bytes);
    const std::string path = PathOf(file, ".rep");
    WriteFile(path, bytes.data(), bytes.size());
}

void PeakPVPFile::WriteRepTxt(const std::string& file, const ReplayData& data) {
    RW_PATCH_STATIC(PeakPVPFile, WriteRepTxt, file, data);
    const std::string path = PathOf(file, ".rep.txt");
    std::ostringstream text;
    data.WriteText(text);
    // The whole dump is built in memory first, so an exception from WriteText leaves an existing
    // file as it was.
    const std::string s = text.str();
    WriteFile(path, s.data(), s.size());
}

void PeakPVPFile::WriteStream(const std::string& name, Rw::Serialize::InputStream& stream) {
    RW_PATCH_STATIC(PeakPVPFile, WriteStream, name, stream);
    // The prefix is added here, so `name` must come without one; "Temp/a" would be refused.
    const std::string path = PathOf("Temp/" + name, ".rep");
    std::error_code ec;
    // The error code is ignored because a missing old file is the normal case.
    fs::remove(path, ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw ReplayException("cannot write " + path + ": " + std::strerror(errno));
    std::vector<std::uint8_t> buffer(64 * 1024);
    try {
        for (;;) {
            const std::size_t got = stream.Read(buffer.data(), buffer.size());
            if (got == 0) break;
            out.write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(got));
            if (!out) throw ReplayException("cannot write " + path + ": " + std::strerror(errno));
        }
    } catch (...) {
        // Reached by a failed read as well as a failed write; both ends are closed before the
        // exception goes on to the caller.
        out.close();
        stream.Close();
        throw;
    }
    out.close();
    stream.Close();
    // Tested only after both closes, so a failed last flush is reported with the source already
    // closed.
    if (!out) throw ReplayException("cannot write " + path + ": " + std::strerror(errno));
}

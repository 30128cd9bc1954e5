#pragma once
// The files of server-ordered peak PVP battles, in a folder "Replays" beside the application's
// data folder: the battle task text, the replay of each round, and a temporary copy with its text
// dump under "Temp". Names come from server ids: only letters, digits, '_', '-' and '.' (not
// first), behind an optional "Temp/" or "/Temp/"; any other name is refused and nothing is
// written. File errors reach the caller as ReplayException, the streams closed first.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Rw::Serialize {
class InputStream;
}
class ReplayData;

class PeakPVPFile {
public:
    // The application's data path + "/../Replays"; it and its "Temp" are made on first use.
    static std::string dir();

    static void WriteBattle(const std::string& file, const std::string& json);
    static void WriteRep(const std::string& file, const ReplayData& data);
    static void WriteRep(const std::string& file, std::span<const std::uint8_t> bytes);
    static void WriteRepTxt(const std::string& file, const ReplayData& data);
    static void WriteStream(const std::string& name, Rw::Serialize::InputStream& stream);

    // A name the files may take: letters, digits, '_', '-' and '.' (not first, never "..").
    static bool SafeName(std::string_view name);
    // The path of dir() + "/" + file + extension, or a ReplayException for a refused name.
    static std::string PathOf(const std::string& file, const std::string& extension);
};

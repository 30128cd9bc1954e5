/*
 * Reads a replay file whole, parses it into a ReplayData and prints a summary of it. From that
 * same parsed object it can then print the text dump and write a new gzip file, so both show what
 * was understood and not the raw input. Failures end in one line on `err` and the answer 1.
 */
#include "app/gameclient/replay_info.h"

#include <fmt/format.h>

#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

#include "replay/replay_file.h"
#include "replay/replay_text.h"

namespace gameclient {

namespace {

// Gathers the totals in a single walk over the frames, then prints them. The maps are ordered, so
// the event lines come in ascending kind number, and a kind that did not occur gets no line.
std::string Summary(const ReplayData& d) {
    std::string s;
    s += fmt::format(
        "version: {}\nversion2: {}\ngame_Id: {}\nround: {}\nat: {}\nscene: {}\ncount: {}\ntime: {}\n",
        d.version, d.version2, d.game_Id, d.round, d.at, d.scene, d.count, ReplayText::Num(d.time));
    std::size_t p = 0, r = 0, sc = 0;
    // The two families of events have separate enums, so they are counted apart; in one map, kinds
    // with the same number would be added together.
    std::map<std::int32_t, std::size_t> global, object;
    for (const ReplayFrame& f : d.frames) {
        p += f.postions.size();
        r += f.rotations.size();
        sc += f.scales.size();
        for (const auto& e : f.events)
            ++global[static_cast<std::int32_t>(e->evt)];
        for (const auto& e : f.events_single)
            ++global[static_cast<std::int32_t>(e->evt)];
        // The parameter is generic, so one lambda serves all six lists whatever their element
        // type.
        auto count = [&object](const auto& list) {
            for (const auto& e : list)
                ++object[static_cast<std::int32_t>(e->GetEvent())];
        };
        count(f.object_events);
        count(f.object_events_single);
        count(f.object_events_byte);
        count(f.object_events_fillamount);
        count(f.object_events_slidervalue);
        count(f.object_events_setparent);
    }
    s += fmt::format("frames: {}\nkeys: postions {}, rotations {}, scales {}\n", d.frames.size(), p, r, sc);
    for (const auto& [kind, n] : global)
        s += fmt::format("event {}: {}\n", ReplayEventKindName(static_cast<ReplayEventKind>(kind)), n);
    for (const auto& [kind, n] : object)
        s += fmt::format("object event {}: {}\n",
                         ReplayObjectEventKindName(static_cast<ReplayObjectEventKind>(kind)), n);
    return s;
}

}  // namespace

int RunReplayInfo(const std::string& file, bool dump, const std::string& writeOut, std::FILE* out,
                  std::FILE* err) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fmt::print(err, "replay-info: {}: cannot open the file\n", file);
        return 1;
    }
    // Stream buffer iterators take the bytes as they are, without skipping whitespace. An empty
    // file gives an empty vector, which is left to Read to judge.
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    try {
        const ReplayData d = ReplayFile::Read(bytes, ReplayFile::MaxBytes());
        fmt::print(out, "{}", Summary(d));
        if (dump) {
            std::ostringstream text;
            d.WriteText(text);
            // The dump is passed as an argument and not as the format string, so braces in it are
            // printed as they stand.
            fmt::print(out, "{}", text.str());
        }
        if (!writeOut.empty()) {
            // Compressed before the output is opened: opening truncates, so an exception here
            // leaves an existing file as it was.
            const std::vector<std::uint8_t> gz = ReplayFile::WriteGzip(d);
            std::ofstream o(writeOut, std::ios::binary | std::ios::trunc);
            o.write(reinterpret_cast<const char*>(gz.data()), static_cast<std::streamsize>(gz.size()));
            o.close();
            // Checked after close, because buffered bytes may reach the disk only then and a
            // failure shows in the stream state.
            if (!o) {
                fmt::print(err, "replay-info: cannot write {}\n", writeOut);
                return 1;
            }
        }
    } catch (const std::exception& e) {
        fmt::print(err, "replay-info: {}: {}\n", file, e.what());
        return 1;
    }
    std::fflush(out);
    return 0;
}

}  // namespace gameclient

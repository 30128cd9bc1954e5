#pragma once
// What a battle showed, as a recording sees it and as its playback shows it again: the script
// messages of the recorded kinds with their arguments, the packed pose of each recorded object at
// each kept key, and, at the end, the recorded units still shown under the own and the enemy spawn
// roots. Two traces of one battle (live and played back) compare entry by entry; the first entry
// that differs names the frame. Entries of one frame sort messages first (in order), then poses by
// object and kind, then the end.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ReplayTrace {
public:
    enum class Kind : std::uint8_t { Message = 0, Pose = 1, End = 2 };
    struct Entry {
        std::int32_t frame = 0;
        Kind kind = Kind::Message;
        std::uint16_t index = 0;  // the object of a pose
        char part = 0;            // a pose's 'p'osition, 'r'otation or 's'cale
        std::string text;         // what follows "<frame> " on the entry's line
    };
    struct Difference {
        std::size_t entry = 0;  // position in the sorted entries
        std::int32_t frame = 0;
        std::string live, played;  // "(none)" past the end of one side
    };

    // "message <name>(<type>:<value>,...)", the arguments as the scripts saw them.
    void AddMessage(std::int32_t frame, std::string_view name, std::string_view typedArgs);
    // "pose <index> <part> <a>,<b>,<c>[,<d>]" (packed units; "none" when the object is missing).
    void AddPose(std::int32_t frame, std::uint16_t index, char part, const std::vector<std::int32_t>& packed);
    void AddMissingPose(std::int32_t frame, std::uint16_t index, char part);
    // Keeps the messages `keep` accepts, asked in comparison order; poses and the end stay.
    void KeepMessages(const std::function<bool(const Entry&)>& keep);
    // "end own <a> enemy <b>".
    void AddEnd(std::int32_t frame, std::int32_t own, std::int32_t enemy);

    // The entries in comparison order (a stable sort by frame, then kind; poses by object, part).
    const std::vector<Entry>& Entries() const;
    std::size_t Messages() const;
    std::size_t Poses() const;
    // The end entry's counts (0 and 0 without one).
    std::int32_t Own() const;
    std::int32_t Enemy() const;
    // win: no enemy unit shown and an own one; fail: no own unit; else open.
    std::string Result() const;
    // BattleDigest of the entries' lines, in order.
    std::uint64_t Digest() const;
    // "trace: result <r>, own <a>, enemy <b>, messages <m>, poses <p>, digest <16 hex digits>".
    std::string Summary() const;

    // One entry a line: "<frame> <text>".
    std::string Text() const;
    // Reads Text(); a malformed line gives nothing and names the line in `error`.
    static std::optional<ReplayTrace> Parse(std::string_view text, std::string* error = nullptr);
    void Write(const std::string& path) const;
    static std::optional<ReplayTrace> Read(const std::string& path, std::string* error = nullptr);

    static std::optional<Difference> FirstDifference(const ReplayTrace& live, const ReplayTrace& played);
    // "traces differ at frame <f>, entry <n>: live <a>, replay <b>".
    static std::string DifferenceLine(const Difference& d);

private:
    void Add(Entry e);
    mutable std::vector<Entry> m_entries;
    mutable bool m_sorted = true;
};

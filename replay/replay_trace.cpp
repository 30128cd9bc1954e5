/*
 * Keeps the messages, poses and end result of a battle as lines of text, so that a live run and
 * its replay can be compared. Entries may be added out of order: Add notes it, and Entries sorts
 * when the list is next needed in order. The text of an entry is also its data: Own and Enemy take
 * their numbers out of the end line, and Parse rebuilds a trace from what Text printed. A change
 * to a line's format must therefore be made in all of them.
 */
#include "replay/replay_trace.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "battle/units/battle_digest.h"

namespace {

// Orders by frame, then kind, and poses also by index and part. Entries that tie compare false
// both ways, so only a stable sort keeps them as they were added.
bool Before(const ReplayTrace::Entry& a, const ReplayTrace::Entry& b) {
    if (a.frame != b.frame) return a.frame < b.frame;
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.kind != ReplayTrace::Kind::Pose) return false;  // messages keep their order
    if (a.index != b.index) return a.index < b.index;
    return a.part < b.part;
}

std::string Joined(const std::vector<std::int32_t>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(values[i]);
    }
    return out;
}

// The whole text must be a number that fits T: "12x", an empty text, or 70000 for a 16-bit index
// fails.
template <class T>
bool ToNumber(std::string_view s, T& out) {
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// The words of a line split at single spaces.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    // With <= a trailing space still yields a last, empty word, and an empty line yields one empty
    // word.
    while (at <= s.size()) {
        const std::size_t space = s.find(' ', at);
        const std::size_t end = space == std::string_view::npos ? s.size() : space;
        words.push_back(s.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

}  // namespace

void ReplayTrace::Add(Entry e) {
    // Comparing with the last entry is enough while the list is sorted; once cleared, the flag
    // stays so until Entries sorts.
    if (!m_entries.empty() && Before(e, m_entries.back())) m_sorted = false;
    m_entries.push_back(std::move(e));
}

void ReplayTrace::AddMessage(std::int32_t frame, std::string_view name, std::string_view typedArgs) {
    Add({frame, Kind::Message, 0, 0, fmt::format("message {}({})", name, typedArgs)});
}

void ReplayTrace::AddPose(std::int32_t frame, std::uint16_t index, char part,
                          const std::vector<std::int32_t>& packed) {
    // The commas keep the numbers one word, as in "pose 7 p 1,2", because Parse expects exactly
    // five words with the frame.
    Add({frame, Kind::Pose, index, part, fmt::format("pose {} {} {}", index, part, Joined(packed))});
}

void ReplayTrace::AddMissingPose(std::int32_t frame, std::uint16_t index, char part) {
    // The word "none" takes the place of the numbers, so the word count stays the same.
    Add({frame, Kind::Pose, index, part, fmt::format("pose {} {} none", index, part)});
}

void ReplayTrace::AddEnd(std::int32_t frame, std::int32_t own, std::int32_t enemy) {
    // Own and Enemy find their numbers by position: in "end own 3 enemy 0" they are words 2 and 4,
    // counted from 0.
    Add({frame, Kind::End, 0, 0, fmt::format("end own {} enemy {}", own, enemy)});
}

void ReplayTrace::KeepMessages(const std::function<bool(const Entry&)>& keep) {
    // Sorts first, so that `keep` meets the messages in frame order. Dropping entries cannot
    // disturb that order, so the flag stays valid.
    Entries();
    std::vector<Entry> kept;
    kept.reserve(m_entries.size());
    for (Entry& e : m_entries)  // in order: `keep` may count what it has seen
        if (e.kind != Kind::Message || keep(e)) kept.push_back(std::move(e));
    m_entries = std::move(kept);
}

const std::vector<ReplayTrace::Entry>& ReplayTrace::Entries() const {
    // Sorting waits until a reader needs it, even through a const trace. A later Add or
    // KeepMessages can invalidate the returned reference.
    if (!m_sorted) {
        std::stable_sort(m_entries.begin(), m_entries.end(), Before);
        m_sorted = true;
    }
    return m_entries;
}

std::size_t ReplayTrace::Messages() const {
    // A count does not depend on order, so no sort is needed.
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                  [](const Entry& e) { return e.kind == Kind::Message; }));
}

std::size_t ReplayTrace::Poses() const {
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                  [](const Entry& e) { return e.kind == Kind::Pose; }));
}

std::int32_t ReplayTrace::Own() const {
    // The first end entry decides; without one, or with a word that is no number, the result is 0.
    for (const Entry& e : Entries())
        if (e.kind == Kind::End) {
            const auto w = Words(e.text);
            std::int32_t n = 0;
            return w.size() == 5 && ToNumber(w[2], n) ? n : 0;
        }
    return 0;
}

std::int32_t ReplayTrace::Enemy() const {
    for (const Entry& e : Entries())
        if (e.kind == Kind::End) {
            const auto w = Words(e.text);
            std::int32_t n = 0;
            return w.size() == 5 && ToNumber(w[4], n) ? n : 0;
        }
    return 0;
}

std::string ReplayTrace::Result() const {
    const std::int32_t own = Own();
    const std::int32_t enemy = Enemy();
    // With 2 own and 0 enemy this is "win", with 2 and 1 "open". Own 0 is "fail" even if enemy is
    // 0 too, which is also what a trace without an end entry gives.
    if (own > 0 && enemy == 0) return "win";
    if (own == 0) return "fail";
    return "open";
}

std::uint64_t ReplayTrace::Digest() const {
    BattleDigest digest;
    // The frame is hashed along with the text, so the same message one frame later is a different
    // event.
    for (const Entry& e : Entries())
        digest.AddEvent(std::to_string(e.frame) + " " + e.text);
    return digest.Value();
}

std::string ReplayTrace::Summary() const {
    return fmt::format("trace: result {}, own {}, enemy {}, messages {}, poses {}, digest {:016x}", Result(),
                       Own(), Enemy(), Messages(), Poses(), Digest());
}

std::string ReplayTrace::Text() const {
    std::string out;
    for (const Entry& e : Entries()) {
        out += std::to_string(e.frame);
        out += ' ';
        out += e.text;
        out += '\n';
    }
    return out;
}

std::optional<ReplayTrace> ReplayTrace::Parse(std::string_view text, std::string* error) {
    ReplayTrace trace;
    std::size_t at = 0;
    std::size_t lineNo = 0;
    const auto fail = [&](const std::string& why) -> std::optional<ReplayTrace> {
        if (error) *error = fmt::format("line {}: {}", lineNo, why);
        return std::nullopt;
    };
    // A final line break adds no extra line, but an empty line in the middle fails with "no
    // frame".
    while (at < text.size()) {
        ++lineNo;
        const std::size_t nl = text.find('\n', at);
        const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        const auto w = Words(line);
        Entry e;
        if (w.size() < 2 || !ToNumber(w[0], e.frame)) return fail("no frame");
        // Skips the frame and one space: "12 end own 3 enemy 0" leaves "end own 3 enemy 0", the
        // same text AddEnd makes.
        e.text = std::string(line.substr(w[0].size() + 1));
        if (w[1] == "message" && w.size() >= 3) {
            e.kind = Kind::Message;
        } else if (w[1] == "pose" && w.size() == 5 && ToNumber(w[2], e.index) && w[3].size() == 1) {
            e.kind = Kind::Pose;
            e.part = w[3][0];
        } else if (w[1] == "end" && w.size() == 6) {
            e.kind = Kind::End;
        } else {
            return fail("not an entry");
        }
        // Going through Add means lines out of order are noticed and sorted later.
        trace.Add(std::move(e));
    }
    return trace;
}

void ReplayTrace::Write(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    out << Text();
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::optional<ReplayTrace> ReplayTrace::Read(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string why;
    auto trace = Parse(text, &why);
    if (!trace && error) *error = path + ": " + why;
    return trace;
}

std::optional<ReplayTrace::Difference> ReplayTrace::FirstDifference(const ReplayTrace& live,
                                                                    const ReplayTrace& played) {
    const auto& a = live.Entries();
    const auto& b = played.Entries();
    // Running to the longer length makes a surplus entry on either side count as a difference.
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Entry* x = i < a.size() ? &a[i] : nullptr;
        const Entry* y = i < b.size() ? &b[i] : nullptr;
        // Comparing frame and text is enough, as the text already spells out the kind, index and
        // part.
        if (x && y && x->frame == y->frame && x->text == y->text) continue;
        Difference d;
        d.entry = i;
        // Uses the earlier frame when both entries exist, else the frame of the one that does.
        // With 3 live entries that all match and 4 played, the result is entry 3, at the played
        // frame, with live "(none)".
        d.frame = x && y ? std::min(x->frame, y->frame) : x ? x->frame : y->frame;
        d.live = x ? std::to_string(x->frame) + " " + x->text : "(none)";
        d.played = y ? std::to_string(y->frame) + " " + y->text : "(none)";
        return d;
    }
    return std::nullopt;
}

std::string ReplayTrace::DifferenceLine(const Difference& d) {
    return fmt::format("traces differ at frame {}, entry {}: live {}, replay {}", d.frame, d.entry, d.live,
                       d.played);
}

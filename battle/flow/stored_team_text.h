#pragma once
// The stored form of the saved team ("teamData"), written directly: the same bytes as
// GameUtility::ListToJson of the slot list (an object whose "target" is the array of slots, each
// slot's fields in declaration order, compact), without building its JSON tree first. A team is
// written after every slot a placement changes, so this runs many times a battle: the text gets
// room for its longest form once, and each slot is written in a small buffer and appended whole.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/fight_team_data.h"

// The most one slot's object takes (every field at its longest number).
inline constexpr std::size_t kStoredSlotMaxSize = 256;

// Writes one slot's object at out, which has room for kStoredSlotMaxSize bytes; returns its end.
char* WriteStoredSlot(char* out, const FightTeamSlotData& slot);

template <class Slot>
std::string StoredTeamText(const std::vector<Slot>& team) {
    std::string out;
    out.reserve(13 + team.size() * (kStoredSlotMaxSize + 1));
    out += "{\"target\":[";
    char slot[kStoredSlotMaxSize + 1];
    for (std::size_t i = 0; i < team.size(); ++i) {
        char* begin = slot;
        if (i > 0) *begin++ = ',';
        const char* end = WriteStoredSlot(begin, team[i]);
        out.append(slot, static_cast<std::size_t>(end - slot));
    }
    out += "]}";
    return out;
}

// Reads one slot's object as WriteStoredSlot writes it, from at up to end, into slot's fields;
// returns where it ends, or null where the text is not exactly that form.
const char* ReadStoredSlot(const char* at, const char* end, FightTeamSlotData& slot);

// The slots of a text exactly as StoredTeamText writes it, each a Slot made new and given every
// field; false for any other text (which a JSON reader then reads), with team unchanged.
template <class Slot>
bool ReadStoredTeamText(std::string_view text, std::vector<Slot>& team) {
    constexpr std::string_view kHead = "{\"target\":[";
    constexpr std::string_view kTail = "]}";
    if (text.size() < kHead.size() + kTail.size() || !text.starts_with(kHead) || !text.ends_with(kTail))
        return false;
    const char* at = text.data() + kHead.size();
    const char* end = text.data() + text.size() - kTail.size();
    std::vector<Slot> read;
    read.reserve(static_cast<std::size_t>(end - at) / 128);
    while (at != end) {
        if (!read.empty() && *at++ != ',') return false;
        Slot slot;
        at = ReadStoredSlot(at, end, slot);
        if (!at) return false;
        read.push_back(slot);
    }
    team = std::move(read);
    return true;
}

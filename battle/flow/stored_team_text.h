#pragma once
// The stored form of the saved team ("teamData"), written directly: the same bytes as
// GameUtility::ListToJson of the slot list (an object whose "target" is the array of slots, each
// slot's fields in declaration order, compact), without building its JSON tree first. A team is
// written after every slot a placement changes, so this runs many times a battle: the text gets
// room for its longest form once, and each slot is written in place and added in one piece.

#include <cstddef>
#include <string>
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

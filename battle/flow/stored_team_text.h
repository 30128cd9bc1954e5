#pragma once
// The stored form of the saved team ("teamData"), written directly: the same bytes as
// GameUtility::ListToJson of the slot list (an object whose "target" is the array of slots, each
// slot's fields in declaration order, compact), without building its JSON tree first. A team is
// written after every slot a placement changes, so this runs many times a battle: the text is
// written into room made once for its longest form, then cut to what was written.

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "util/fight_team_data.h"

// The most one slot's object takes (every field at its longest number).
inline constexpr std::size_t kStoredSlotMaxSize = 256;

// Writes one slot's object at out, which has room for kStoredSlotMaxSize bytes; returns its end.
char* WriteStoredSlot(char* out, const FightTeamSlotData& slot);

template <class Slot>
std::string StoredTeamText(const std::vector<Slot>& team) {
    constexpr char kHead[] = "{\"target\":[";
    constexpr std::size_t kHeadSize = sizeof kHead - 1;
    std::string out(kHeadSize + team.size() * (kStoredSlotMaxSize + 1) + 2, '\0');
    char* end = out.data();
    std::memcpy(end, kHead, kHeadSize);
    end += kHeadSize;
    for (std::size_t i = 0; i < team.size(); ++i) {
        if (i > 0) *end++ = ',';
        end = WriteStoredSlot(end, team[i]);
    }
    *end++ = ']';
    *end++ = '}';
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

#pragma once
// The stored form of the saved team ("teamData"), written directly: the same bytes as
// GameUtility::ListToJson of the slot list (an object whose "target" is the array of slots, each
// slot's fields in declaration order, compact), without building its JSON tree first. A team is
// written after every slot a placement changes, so this runs many times a battle.

#include <string>
#include <vector>

#include "util/fight_team_data.h"

template <class Slot>
std::string StoredTeamText(const std::vector<Slot>& team);

// One slot's object, appended to out.
void AppendStoredSlot(std::string& out, const FightTeamSlotData& slot);

template <class Slot>
std::string StoredTeamText(const std::vector<Slot>& team) {
    std::string out;
    out.reserve(16 + team.size() * 160);
    out += "{\"target\":[";
    for (std::size_t i = 0; i < team.size(); ++i) {
        if (i > 0) out += ',';
        AppendStoredSlot(out, team[i]);
    }
    out += "]}";
    return out;
}

#pragma once
// The team skills of one side as the scripts hand them over: each team skill with its bond and
// the hero ids of the bond's generals. The battle team and the team-skill caster hold the same
// tables (clearing one through the team clears the caster's).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <tsl/ordered_map.h>

struct CanReleaseTeamSkillData {
    std::int32_t teamskillId = 0;
    std::vector<std::int32_t> heroids;
    std::int32_t bondid = 0;
};

// By team skill id, in the order the skills were set.
using TeamSkillTable = tsl::ordered_map<std::int32_t, CanReleaseTeamSkillData>;
using TeamSkillTableRef = std::shared_ptr<TeamSkillTable>;

// Bond factors by "<attacker hero id>_<target hero id>".
using TeamSkillBondTable = std::unordered_map<std::string, float>;

// Both sides' bond tables (own, enemy).
struct TeamSkillBondPair {
    TeamSkillBondTable own;
    TeamSkillBondTable enemy;
};

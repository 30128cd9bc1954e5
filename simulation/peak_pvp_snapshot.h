#pragma once
// A match snapshot of the peak PVP mid-service, read and checked whole before anything is kept:
// the code and data rules, a game id safe as a file name, both sides with every expected key, a
// battle object and a 32-bit user id on each, and both line-ups readable. The sixteen script
// messages are made here in the order they are fired.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "simulation/line_up_records.h"

struct PeakPVPSnapshot {
    std::string gameId;
    nlohmann::ordered_json userA;  // side 1 as received
    nlohmann::ordered_json userB;  // side 2
    std::int32_t team_1_count = 0;
    std::int32_t team_2_count = 0;
    CampPvpBattleListData atk;  // side 1's line-up, soldiers removed
    CampPvpBattleListData def;
    // (message, its one text argument): side 1's eight, then side 2's.
    std::vector<std::pair<std::string, std::string>> messages;
};

// Keys each side must hold (their values may be empty or null).
inline constexpr const char* kPeakPVPSideKeys[] = {"userId",        "battle", "equipage",     "userHero",
                                                   "fetters",       "skills", "godSkillList", "userArtifacts",
                                                   "nameFrameInfo", "skins"};

// The snapshot, or none with the reason it was refused.
std::optional<PeakPVPSnapshot> ReadPeakPVPSnapshot(std::string_view text, std::string& reason);

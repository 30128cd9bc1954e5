#pragma once
// Settling the round that just ended: the winner, the streak, the next teams, the round record and
// what to upload. The executor ends the recording first and hands over the recorded time.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "simulation/peak_pvp_result.h"

struct PeakPVPSettlement {
    // False: the round is not uploaded and the match is over; reason says why.
    bool upload = false;
    std::string reason;
    bool over = false;              // no next round
    std::int32_t round = 0;         // the settled round's 1-based number (round_count after it)
    nlohmann::ordered_json record;  // ToSettlement plus "win_last" and "win_buff"
    std::int32_t winner_id = 0;
    std::int32_t duration = 0;
    std::int32_t final_winner_id = 0;  // on the last round; 0 when none
    std::int64_t final_time = 0;       // on the last round: all rounds' durations summed
};

// A round may last this long and still be uploaded, in ms.
inline constexpr std::int32_t kPeakPVPMaxRoundMs = 300000;

// val 1: side 2 has no fighter left; 0: side 1 has none; other: the time ran out. side1 and side2
// are the fighters under the two spawn nodes (null when a node is missing). Appends the next
// round when the match goes on.
PeakPVPSettlement SettlePeakPVPRound(PeakPVPResult& result, std::int32_t& round_count, std::int32_t val,
                                     std::int32_t recordedMs, const std::vector<PeakPVPFighter>* side1,
                                     const std::vector<PeakPVPFighter>* side2);

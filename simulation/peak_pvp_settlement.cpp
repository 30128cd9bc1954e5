// The round settlement of a peak PVP match.

#include "simulation/peak_pvp_settlement.h"

// Settles a round in a fixed order: the time, the alive check that val calls for, the winner, the
// next team indexes, the streak, then the record. From there it leaves by one of three ways:
// refused for its length, on to a new round, or the end of the match with its totals. The output
// is filled from curr and prev before NewRound changes result.
PeakPVPSettlement SettlePeakPVPRound(PeakPVPResult& result, std::int32_t& round_count, std::int32_t val,
                                     std::int32_t recordedMs, const std::vector<PeakPVPFighter>* side1,
                                     const std::vector<PeakPVPFighter>* side2) {
    PeakPVPSettlement out;
    PeakPVPResult::Round& curr = result.GetCurrRound();
    const PeakPVPResult::Round* prev = result.GetPrevRound();
    curr.SetTime(recordedMs);

    // These values stand when time runs out with no slot set on either side: 0 against 0 goes on
    // to 1 against 1.
    std::int32_t next1 = curr.team_1 + 1;
    std::int32_t next2 = curr.team_2 + 1;
    // The winner's team stays while its slot is set, and the loser's moves on: from 0 against 0, a
    // win for side 1 gives 0 against 1.
    auto nextByWinner = [&] {
        if (curr.winner == 1) {
            next1 = curr.slot_1 ? curr.team_1 : curr.team_1 + 1;
            next2 = curr.team_2 + 1;
        } else {
            next1 = curr.team_1 + 1;
            next2 = curr.slot_2 ? curr.team_2 : curr.team_2 + 1;
        }
    };
    if (val == 1) {
        curr.CheckAliveSlot(1, side1);
        curr.SetWinner(1);
        nextByWinner();
    } else if (val == 0) {
        curr.CheckAliveSlot(2, side2);
        curr.SetWinner(2);
        nextByWinner();
    } else {
        curr.CheckAliveSlot(1, side1);
        curr.CheckAliveSlot(2, side2);
        if (curr.slot_1 || curr.slot_2) {
            curr.SetWinnerWithSlot();
            nextByWinner();
        } else {
            const float p1 = PeakPVPResult::Round::CheckAliveProgress(side1);
            const float p2 = PeakPVPResult::Round::CheckAliveProgress(side2);
            curr.SetWinner(p1 > p2 ? 1 : 0);
        }
    }
    out.winner_id = result.GetID(curr.winner);

    if (prev && prev->winner == curr.winner)
        curr.winner_streak = prev->winner_streak + 1;
    else
        curr.winner_streak = 1;
    // Has to follow the count above, which it overrides; a next round with the same winner then
    // starts again from 0 + 1.
    if (!curr.slot_1 && !curr.slot_2) curr.winner_streak = 0;

    out.record = curr.ToSettlement();
    out.record["win_last"] = prev ? prev->winner : 0;
    out.record["win_buff"] = prev ? prev->winner_streak : 0;
    out.duration = curr.duration;

    // Exactly 300000 ms still passes. A refused round leaves round_count as it was and appends no
    // round.
    if (curr.duration > kPeakPVPMaxRoundMs) {
        out.over = true;
        out.reason = "the round took " + std::to_string(curr.duration) + " ms, over " +
                     std::to_string(kPeakPVPMaxRoundMs);
        return out;
    }
    out.upload = true;
    out.round = ++round_count;
    if (next1 <= result.team_1_count - 1 && next2 <= result.team_2_count - 1) {
        result.NewRound(next1, next2);
        return out;
    }
    out.over = true;
    for (const PeakPVPResult::Round& r : result.rounds)
        out.final_time += r.duration;
    const std::int32_t side = next1 == next2 ? curr.winner : (next1 < next2 ? 1 : 2);
    out.final_winner_id = result.GetID(side);
    return out;
}

// Settling peak PVP rounds: winners, streaks, next teams, the record, the final fields, the
// carry-over of HP and the streak buffs.
#include <gtest/gtest.h>

#include <vector>

#include "simulation/peak_pvp_result.h"
#include "simulation/peak_pvp_settlement.h"

namespace {

// Leaves every field but slot, HP and max HP at its default, so a fighter is neither a summon nor
// a god unless a test sets that. With max HP at 100, hp reads as a percentage: 50 gives the ratio
// 0.5.
PeakPVPFighter SeatFighter(int slot, float hp, float maxHp = 100) {
    PeakPVPFighter f;
    f.slotId = slot;
    f.hp = hp;
    f.maxHp = maxHp;
    return f;
}

// Fourteen ids whose last three digits are the streak length: w = 1 gives 501001, 502001 and so on
// up to 514001.
std::vector<std::int32_t> BuffIds(int w) {
    std::vector<std::int32_t> ids;
    for (int j = 1; j <= 14; ++j)
        ids.push_back((500 + j) * 1000 + w);
    return ids;
}

// Side 1 wins each round with fighters left on seats, so it stays on team 0 while side 2 goes
// through teams 0, 1 and 2. The third loss uses up side 2's last team, which ends the match.
TEST(PeakPVPSettlement, ThreeStreakWinsEndAThreeByThreeMatch) {
    PeakPVPResult result("g1", 11, 22, 3, 3);
    std::int32_t round_count = 0;
    const std::vector<PeakPVPFighter> side1 = {SeatFighter(2, 50), SeatFighter(8, 100)};
    const int durations[] = {1000, 2000, 3500};
    for (int r = 0; r < 3; ++r) {
        // Checked before this round is settled, so these values are what the previous settlement
        // left behind.
        EXPECT_EQ(result.GetCurrRound().team_1, 0);
        EXPECT_EQ(result.GetCurrRound().team_2, r);
        EXPECT_EQ(result.GetWinnerCount(1), r);
        // After one win, slots 2 and 8 carry over 50/100 and 100/100. Slot 7 had no survivor on
        // side 1 and answers -1, while the same slot on side 2 answers 1.0, because the loser
        // brings a new team at full HP.
        if (r == 1) {
            ASSERT_NE(result.GetWinnerBuff(1), nullptr);
            EXPECT_EQ(*result.GetWinnerBuff(1), BuffIds(1));
            EXPECT_EQ(result.GetWinnerBuff(2), nullptr);
            EXPECT_FLOAT_EQ(result.GetHpPercent(1, 2), 0.5f);
            EXPECT_FLOAT_EQ(result.GetHpPercent(1, 8), 1.0f);
            EXPECT_FLOAT_EQ(result.GetHpPercent(1, 7), -1.0f);
            EXPECT_FLOAT_EQ(result.GetHpPercent(2, 7), 1.0f);
        }
        const PeakPVPSettlement s = SettlePeakPVPRound(result, round_count, 1, durations[r], &side1, nullptr);
        EXPECT_TRUE(s.upload);
        EXPECT_EQ(s.round, r + 1);
        EXPECT_EQ(s.winner_id, 11);
        EXPECT_EQ(s.record["winner_streak"], r + 1);
        // win_last and win_buff describe the state on entering the round, whereas winner_streak
        // already counts the round being settled. Round 3 therefore holds win_last 1, win_buff 2
        // and winner_streak 3.
        EXPECT_EQ(s.record["win_last"], r == 0 ? 0 : 1);
        EXPECT_EQ(s.record["win_buff"], r);
        EXPECT_EQ(s.over, r == 2);
        if (r < 2) {
            EXPECT_EQ(s.final_winner_id, 0);
        } else {
            EXPECT_EQ(s.final_winner_id, 11);
            // The final time is the sum of all rounds: 1000 + 2000 + 3500.
            EXPECT_EQ(s.final_time, 6500);
        }
    }
    // Settling adds the next round to the list while the match goes on. The deciding round adds
    // none, so the size stays at 3.
    EXPECT_EQ(result.rounds.size(), 3u);
    EXPECT_EQ(round_count, 3);
}

TEST(PeakPVPSettlement, TheRecordKeepsItsKeysInOrder) {
    PeakPVPResult result("g", 1, 2, 2, 2);
    std::int32_t round_count = 0;
    const std::vector<PeakPVPFighter> side1 = {SeatFighter(3, 30), SeatFighter(2, 10)};
    const PeakPVPSettlement s = SettlePeakPVPRound(result, round_count, 1, 1234, &side1, nullptr);
    // Compared as text because key order matters: slot_1 follows the order of the survivor list (3
    // before 2), and a side passed as nullptr is written as null. The ratios must print as 0.3 and
    // 0.1; a float widened to double would print 0.30000001192092896.
    EXPECT_EQ(
        s.record.dump(),
        R"({"winner":1,"winner_streak":1,"team_1":0,"team_2":0,"slot_1":{"3":0.3,"2":0.1},"slot_2":null,)"
        R"("duration":1234,"win_last":0,"win_buff":0})");
}

TEST(PeakPVPSettlement, RoundsDecidedByTheirEndAndSurvivors) {
    // val is how the round ended: 1 for a side 1 win, 0 for a side 2 win, 2 for a time-out. next1
    // and next2 are the zero-based teams of the following round, so 0 means that the side keeps
    // its team.
    struct Case {
        const char* name;
        int val;
        std::vector<PeakPVPFighter> side1, side2;
        int winner, next1, next2, streak;
        bool draw;
    };
    PeakPVPFighter summon = SeatFighter(4, 100);
    summon.isSummon = true;
    PeakPVPFighter god = SeatFighter(0, 100);
    god.isGod = true;
    // A winner with seat survivors keeps its team and starts a streak; without them both sides
    // move on and the streak is 0. On a time-out the number of seats counts first, so two fighters
    // at 10 HP beat one at 100, then the HP sum, and a full tie goes to side 2. With no seats on
    // either side total strength decides: the god makes it 200 against 100. Equal strength gives
    // no winner. is_draw marks time-outs that were decided on seats.
    const Case cases[] = {
        {"win on non-seat slots only", 1, {SeatFighter(1, 90), SeatFighter(5, 90)}, {}, 1, 1, 1, 0, false},
        {"side 2 wins keeping seats", 0, {}, {SeatFighter(19, 10)}, 2, 1, 0, 1, false},
        {"time-out, two seats against one",
         2,
         {SeatFighter(2, 10), SeatFighter(3, 10)},
         {SeatFighter(4, 100)},
         1,
         0,
         1,
         1,
         true},
        {"time-out, equal counts and sums", 2, {SeatFighter(2, 50)}, {SeatFighter(2, 50)}, 2, 1, 0, 1, true},
        {"time-out, higher sum wins", 2, {SeatFighter(2, 60)}, {SeatFighter(2, 50)}, 1, 0, 1, 1, true},
        {"time-out, only side 2 on seats", 2, {SeatFighter(1, 100)}, {SeatFighter(9, 1)}, 2, 1, 0, 1, true},
        {"time-out, no seats, side 1 stronger",
         2,
         {SeatFighter(1, 100), god},
         {SeatFighter(5, 100)},
         1,
         1,
         1,
         0,
         false},
        {"time-out, no seats, equal strength",
         2,
         {SeatFighter(1, 100)},
         {SeatFighter(5, 100)},
         0,
         1,
         1,
         0,
         false},
        {"time-out, summons are no strength", 2, {summon}, {}, 0, 1, 1, 0, false},
        {"a seat fighter without max HP", 1, {SeatFighter(2, 10, 0)}, {}, 1, 0, 1, 1, false},
    };
    for (const Case& c : cases) {
        // Five teams a side keep one round from ending the match, so a following round exists in
        // every case.
        PeakPVPResult result("g", 1, 2, 5, 5);
        std::int32_t round_count = 0;
        const PeakPVPSettlement s = SettlePeakPVPRound(result, round_count, c.val, 100, &c.side1, &c.side2);
        // Taken after settling, since settling adds to the rounds and the settled one is then at
        // the front.
        const PeakPVPResult::Round& r = result.rounds.front();
        EXPECT_EQ(r.winner, c.winner) << c.name;
        EXPECT_EQ(r.winner_streak, c.streak) << c.name;
        EXPECT_EQ(r.is_draw, c.draw) << c.name;
        ASSERT_EQ(result.rounds.size(), 2u) << c.name;
        EXPECT_EQ(result.rounds.back().team_1, c.next1) << c.name;
        EXPECT_EQ(result.rounds.back().team_2, c.next2) << c.name;
        // The player ids are 1 and 2, the same as the side numbers, so the winning side can be
        // compared directly with the winner's id.
        EXPECT_EQ(s.winner_id, c.winner == 0 ? 0 : c.winner) << c.name;
    }
}

TEST(PeakPVPSettlement, ASideWhoseOwnSurvivorsAreNotLookedAtCountsNone) {
    // val 1 looks at side 1 only: side 2's seat survivors (there should be none) are not read.
    PeakPVPResult result("g", 1, 2, 3, 3);
    std::int32_t round_count = 0;
    const std::vector<PeakPVPFighter> side2 = {SeatFighter(2, 100)};
    SettlePeakPVPRound(result, round_count, 1, 10, nullptr, &side2);
    EXPECT_FALSE(result.rounds.front().slot_2.has_value());
    // Side 1 is looked at here, but its list is nullptr, which leaves the slot map absent.
    EXPECT_FALSE(result.rounds.front().slot_1.has_value());
}

// With nobody left, each time-out costs both sides a team. Both run out of their three teams in
// the same round, so neither has used fewer and the final winner stays 0.
TEST(PeakPVPSettlement, ThreeTimeOutsWithoutSurvivorsEndWithoutAFinalWinner) {
    PeakPVPResult result("g", 1, 2, 3, 3);
    std::int32_t round_count = 0;
    const std::vector<PeakPVPFighter> none;
    PeakPVPSettlement s;
    for (int r = 0; r < 3; ++r) {
        s = SettlePeakPVPRound(result, round_count, 2, 300000, &none, &none);
        EXPECT_TRUE(s.upload);
        EXPECT_EQ(s.winner_id, 0);
        EXPECT_EQ(s.record["winner_streak"], 0);
    }
    EXPECT_TRUE(s.over);
    EXPECT_EQ(s.final_winner_id, 0);
    EXPECT_EQ(s.final_time, 900000);
}

TEST(PeakPVPSettlement, ARoundOverFiveMinutesIsNotUploadedAndEndsTheMatch) {
    // The limit is inclusive: 300000 ms still counts as a normal round, one millisecond more does
    // not. The refused round leaves round_count at 0 and gives a reason.
    for (const int ms : {300000, 300001}) {
        PeakPVPResult result("g", 1, 2, 3, 3);
        std::int32_t round_count = 0;
        const std::vector<PeakPVPFighter> side1 = {SeatFighter(2, 10)};
        const PeakPVPSettlement s = SettlePeakPVPRound(result, round_count, 1, ms, &side1, nullptr);
        EXPECT_EQ(s.upload, ms == 300000) << ms;
        EXPECT_EQ(s.over, ms != 300000) << ms;
        EXPECT_EQ(round_count, ms == 300000 ? 1 : 0) << ms;
        EXPECT_EQ(s.reason.empty(), ms == 300000) << ms;
    }
}

TEST(PeakPVPSettlement, TheSideThatUsedFewerTeamsWinsTheMatch) {
    // Side 2 wins round 1 without seat survivors, then round 2 ends the 2-team side 1.
    PeakPVPResult result("g", 7, 8, 2, 4);
    std::int32_t round_count = 0;
    const std::vector<PeakPVPFighter> side2 = {SeatFighter(3, 10)};
    PeakPVPSettlement s = SettlePeakPVPRound(result, round_count, 0, 10, nullptr, &side2);
    EXPECT_FALSE(s.over);
    s = SettlePeakPVPRound(result, round_count, 0, 20, nullptr, &side2);
    EXPECT_TRUE(s.over);
    EXPECT_EQ(s.final_winner_id, 8);
    EXPECT_EQ(s.final_time, 30);
    // A streak of 2 needs the same team in both rounds; the fighter on slot 3 with 10 HP is what
    // keeps side 2 on it.
    EXPECT_EQ(s.record["winner_streak"], 2);
}

TEST(PeakPVPResults, StreakBuffsAndTheAnswersOfTheFirstRound) {
    for (int w = 1; w <= 4; ++w) {
        ASSERT_NE(PeakPVPResult::WinnerBuffs(w), nullptr);
        EXPECT_EQ(*PeakPVPResult::WinnerBuffs(w), BuffIds(w));
    }
    // Buffs exist for streaks of 1 to 4; anything outside that range must give nullptr, not the
    // nearest entry.
    for (int w : {0, -1, 5, 6, 100})
        EXPECT_EQ(PeakPVPResult::WinnerBuffs(w), nullptr) << w;
    // Before any round is settled there is no previous round to carry from, so HP is full, the
    // count is 0 and there are no buffs.
    const PeakPVPResult result("g", 1, 2, 3, 3);
    EXPECT_EQ(result.GetPrevRound(), nullptr);
    EXPECT_FLOAT_EQ(result.GetHpPercent(1, 2), 1.0f);
    EXPECT_EQ(result.GetWinnerCount(1), 0);
    EXPECT_EQ(result.GetWinnerBuff(1), nullptr);
    EXPECT_EQ(result.GetID(1), 1);
    EXPECT_EQ(result.GetID(2), 2);
    // Side numbers other than 1 and 2 answer id 0, the same value that stands for no winner.
    EXPECT_EQ(result.GetID(0), 0);
    EXPECT_EQ(result.GetID(3), 0);
}

TEST(PeakPVPResults, AFiveRoundStreakGivesCountFourThenNoBuffs) {
    // Side 2 has nine teams, so five losses in a row do not end the match.
    PeakPVPResult result("g", 1, 2, 1, 9);
    std::int32_t round_count = 0;
    const std::vector<PeakPVPFighter> side1 = {SeatFighter(2, 10)};
    for (int r = 0; r < 5; ++r) {
        // Four wins are behind side 1 at this point. The last buff id is 514004, and its remainder
        // by 1000 is the streak length.
        if (r == 4) {
            ASSERT_NE(result.GetWinnerBuff(1), nullptr);
            EXPECT_EQ(result.GetWinnerBuff(1)->back() % 1000, 4);
        }
        SettlePeakPVPRound(result, round_count, 1, 10, &side1, nullptr);
    }
    EXPECT_EQ(result.GetWinnerCount(1), 5);
    // The count itself is not capped: it reaches 5, and the buffs stop because no entry exists for
    // that length.
    EXPECT_EQ(result.GetWinnerBuff(1), nullptr);
}

}  // namespace

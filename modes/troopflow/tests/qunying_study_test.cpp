// The hero hall's study-period counting: experience per ring turn by frequency, the ring standing
// still at the level limit while the time estimate reaches the end, a period whose end lies past
// 2^31 ms, and a level without a usable row.
#include <gtest/gtest.h>

#include <cstdint>

#include "config/generated/records/heroTable.h"
#include "modes/troopflow/qunying_study.h"

namespace {

::heroTable StudyRow(std::int32_t frequency, std::int32_t exp) {
    ::heroTable row;
    row.level = 1;
    row.frequency = frequency;
    row.exp = exp;
    return row;
}

// Runs whole seconds of 0.25 s frames; gives the experience of the ring turns.
std::int32_t StudyRun(QunyingStudy& s, int seconds, bool* completed = nullptr) {
    std::int32_t gained = 0;
    for (int i = 0; i < seconds * 4; ++i) {
        const QunyingStudy::Step step = s.Update(0.25f);
        gained += step.gain;
        if (completed && step.completed) *completed = true;
    }
    return gained;
}

TEST(QunyingStudyTest, ARingTurnGainsLimitTimeOverFrequency) {
    struct Case {
        std::int32_t frequency, perTurn;
    };
    for (const Case c : {Case{1000, 10}, Case{3000, 3}, Case{7, 1428}}) {
        SCOPED_TRACE(c.frequency);
        QunyingStudy s;
        s.maxLimitLv = 10;
        const ::heroTable row = StudyRow(c.frequency, 100000);
        s.InitExp(0, 0, &row);
        EXPECT_FLOAT_EQ(s.limitTime, 10.0f);
        EXPECT_EQ(StudyRun(s, 9), 0);
        const std::int32_t turn = StudyRun(s, 2);
        EXPECT_EQ(turn, c.perTurn);
        EXPECT_EQ(s.curCirExp, c.perTurn);
    }
}

TEST(QunyingStudyTest, AtTheLevelLimitTheRingStandsStillButThePeriodCompletes) {
    QunyingStudy s;
    s.lv = s.maxLimitLv = 5;
    const ::heroTable row = StudyRow(1000, 30);
    s.InitExp(1'000'000, 25, &row);  // 5 points left: ends 5 s later
    EXPECT_EQ(s.endTime, 1'005'000);
    bool completed = false;
    EXPECT_EQ(StudyRun(s, 4, &completed), 0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(StudyRun(s, 2, &completed), 0) << "no ring turn at the limit";
    EXPECT_TRUE(completed);
    EXPECT_TRUE(s.Complete());
    EXPECT_FLOAT_EQ(s.unitTime, 0.0f);
}

TEST(QunyingStudyTest, APeriodEndingPast2To31MillisecondsIsExact) {
    QunyingStudy s;
    const ::heroTable row = StudyRow(3'600'000, 1000);  // an hour a point
    const std::int64_t start = 1'767'000'000'000;       // a server time in 2026
    s.InitExp(start, 1, &row);
    EXPECT_EQ(s.endTime, start + std::int64_t{3'600'000} * 999) << "the product is above 2^31";
    s.SetCircular(start + 5, 0, 1000, 0);
    EXPECT_EQ(s.endTime, start + 5 + std::int64_t{3'600'000} * 1000);
    EXPECT_FLOAT_EQ(QunyingStudy::Fill(1, 4), 0.25f);
    EXPECT_FLOAT_EQ(QunyingStudy::Fill(1, 0), 0.0f);
}

TEST(QunyingStudyTest, ALevelWithoutAUsableRowShowsNoProgress) {
    const ::heroTable zero = StudyRow(0, 50);
    for (const ::heroTable* row : {static_cast<const ::heroTable*>(nullptr), &zero}) {
        QunyingStudy s;
        s.maxLimitLv = 10;
        s.InitExp(0, 0, row);
        EXPECT_FALSE(s.RingRuns());
        EXPECT_EQ(StudyRun(s, 30), 0) << "no division by a zero frequency";
        EXPECT_EQ(s.curCirExp, 0);
    }
}

}  // namespace

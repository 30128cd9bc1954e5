// The demo battle's battle item: its injected touches drop it once, during the fight, and the
// battle still comes to its result.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/gameclient/battle_run.h"
#include "app/gameclient/tests/demo_content.h"

namespace {

TEST(StageBattleItem, TheInjectedTouchesDropTheItemOnce) {
    gameclient::BattleRunOptions options;
    options.seed = 3;
    const gameclient::BattleOutcome outcome =
        gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
    const auto& trace = outcome.trace;
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "UpdateFightItemStatus"), 1);
    const auto fight = std::find(trace.begin(), trace.end(), "StartFightMove");
    const auto item = std::find(trace.begin(), trace.end(), "UpdateFightItemStatus");
    EXPECT_LT(fight, item) << "dropped in the fight";
    EXPECT_TRUE(outcome.resultSent);
}

}  // namespace

// A room's digest: what ran counts, not how the network split a frame's state changes between
// the frame's run and its late run.

#include <gtest/gtest.h>

#include <vector>

#include "worldmap/battle/map_battle_digest.h"
#include "worldmap/battle/map_battle_records.h"

namespace {

StateSync DigestPower(std::int32_t index, std::int32_t power) {
    StateSync s;
    s.fightRoomId = 9002;
    s.syncType = SyncType::PowerChange;
    s.powerChange = PowerChangeResponse{index, power};
    return s;
}

StateSync DigestSpeed(std::int32_t index, float speed) {
    StateSync s;
    s.fightRoomId = 9002;
    s.syncType = SyncType::SpeedChange;
    s.speedChange = SpeedChangeResponse{index, speed};
    return s;
}

TEST(MapBattleDigestTest, AFrameSplitIntoItsRunAndItsLateRunDigestsAsOneRun) {
    const std::vector<StateSync> frame{DigestPower(1, 7), DigestSpeed(1, 0.5f)};
    MapBattleDigest whole;
    whole.AddFrame(80, frame.data(), frame.size());
    MapBattleDigest split;  // the second change came after the frame ran
    split.AddFrame(80, frame.data(), 1);
    split.AddFrame(81, nullptr, 0);
    split.AddFrame(80, frame.data() + 1, 1);
    MapBattleDigest empty;
    empty.AddFrame(81, nullptr, 0);
    whole.AddFrame(81, nullptr, 0);
    EXPECT_EQ(split.Value(), whole.Value());
    EXPECT_EQ(whole.Changes(), 2u);
    EXPECT_EQ(empty.Value(), MapBattleDigest().Value()) << "a frame without changes adds nothing";

    MapBattleDigest twice = whole;  // a duplicate counts again
    twice.AddFrame(80, frame.data(), 1);
    EXPECT_NE(twice.Value(), whole.Value());
    MapBattleDigest otherFrame;  // the same change in another frame is another execution
    otherFrame.AddFrame(79, frame.data(), frame.size());
    EXPECT_NE(otherFrame.Value(), whole.Value());
    MapBattleDigest otherValue;
    const std::vector<StateSync> changed{DigestPower(1, 8), DigestSpeed(1, 0.5f)};
    otherValue.AddFrame(80, changed.data(), changed.size());
    EXPECT_NE(otherValue.Value(), whole.Value());
}

}  // namespace

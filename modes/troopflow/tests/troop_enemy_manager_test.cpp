// The lane manager: the geometry of its lanes, the troop constants (bad texts keep the initial
// values, reported by key), the queue walks, a full lane, the frame load and Clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "modes/troopflow/tests/troop_fixture.h"
#include "platform/base/debug_log.h"
#include "platform/io/text_asset.h"
#include "platform/render/texture.h"
#include "platform/resource/resources.h"
#include "platform/testing/scratch_dir.h"

namespace {

using troop_test::Consts;
using troop_test::TroopFixture;

// Checks the lane manager through its public calls and fields, with enemies that the fixture binds
// to a cell and queues. The manager is a singleton that reads the troop constants when it is made,
// and the fixture resets it, so the first tm() of a test decides which constants apply. Derived
// fixtures pass altered constants to see which texts are refused and what value remains. The frame
// tests swap the source of the pictures, a scratch content folder in one and a recording loader in
// the other, and put it back at the end.
class TroopManagerTest : public TroopFixture {};

TEST_F(TroopManagerTest, LaneGeometryFollowsTheWallSides) {
    struct Case {
        std::int32_t lane;
        std::int32_t direction;
    };
    // The cases sit on both sides of each boundary: 9 and 10, 25 and 26, then 79 and 80, where 80
    // is already off the map and answers 0.
    for (const Case& c : {Case{9, -1}, Case{10, 0}, Case{25, 0}, Case{26, 1}, Case{79, 1}, Case{80, 0}}) {
        EXPECT_EQ(tm().getWallDirection(c.lane), c.direction) << c.lane;
    }
    const MapSlot* cell = tm().GetMapSlot(3, 4);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->line, 4);
    EXPECT_FLOAT_EQ(cell->targetZ, 36.0f);
    // x follows the cell's index in the whole map: -22 + 2 * (3 * 200 + 4) = 1186.
    EXPECT_FLOAT_EQ(cell->targetX, 1186.0f);
    EXPECT_FLOAT_EQ(tm().GetMapSlot(12, 0)->targetZ, 1.0f);
    EXPECT_EQ(tm().getAttackPos(12), 14);
    EXPECT_EQ(tm().getAttackPos(30), 26);
    // Lanes run from 0 to 79 and lines from 0 to 199, so both lookups are one past the end and
    // answer null.
    EXPECT_EQ(tm().GetMapSlot(80, 0), nullptr);
    EXPECT_EQ(tm().GetMapSlot(3, 200), nullptr);
    ASSERT_TRUE(tm().addSpeedPos.has_value());
    EXPECT_EQ(*tm().addSpeedPos, (std::vector<float>{110, 80, 50, 20, 0}));
}

TEST_F(TroopManagerTest, QueuesAnswerEmptyLanesAndTheLeastCrowdedLane) {
    EXPECT_EQ(tm().removeFrontQueueEnemy(5), nullptr);
    // Asking an empty lane for its front enemy still leaves an entry for that lane in the map.
    EXPECT_EQ(tm().m_slotFrontEnemys.count(5), 1u);
    EXPECT_EQ(tm().GetMinEnemySlotIdx(), -1);
    Enemy(0, 0, 100);
    EXPECT_EQ(tm().GetMinEnemySlotIdx(), -1) << "lane 0 is never examined";
    // Lanes 3 and 7 end up with two enemies each, and the tie goes to the lower lane. Empty lanes
    // are passed over, otherwise one of them would win with zero.
    for (std::int32_t lane : {7, 3, 7, 3})
        Enemy(lane, 0, 100);
    EXPECT_EQ(tm().GetMinEnemySlotIdx(), 3);
    Enemy(60, 0, 100);
    EXPECT_EQ(tm().GetMinEnemySlotIdx(), 60);
    // Births take lines 0, 1, 2 ... of their lane.
    EXPECT_EQ(tm().getFrontEnemyQueue(7)[1]->mapSlot->line, 1);
    engine::LogCapture log;
    // The enemy is queued in lane 7, so removing it from lane 9 fails with false and a log line.
    EXPECT_FALSE(tm().removeFrontQueueEnemyItem(9, tm().getFrontEnemyQueue(7)[0]));
    EXPECT_TRUE(log.Contains("removeFrontQueueEnemyItem null"));
}

TEST_F(TroopManagerTest, QueueWalksMoveCellsAndMarkBehindTheEnemy) {
    std::vector<TroopEnemySprite*> q;
    for (int i = 0; i < 4; ++i)
        q.push_back(Enemy(30, 0, 100.0f + i));
    // The cells are noted before any move, because the walks reassign the mapSlot pointers of the
    // enemies.
    std::vector<MapSlot*> cells;
    for (auto* e : q)
        cells.push_back(e->mapSlot);
    tm().moveDownStep(30, q[3]);  // the last: nobody behind
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(q[i]->mapSlot, cells[i]) << i;
    // The front keeps its own cell, so q[0] and q[1] both point at cells[0] afterwards, q[2] at
    // cells[1] and q[3] at cells[2].
    tm().moveDownStep(30, q[0]);  // the front: everyone moves up one cell
    EXPECT_EQ(q[0]->mapSlot, cells[0]);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(q[i]->mapSlot, cells[i - 1]) << i;

    tm().defSpeed(30, q[0], true);
    EXPECT_FALSE(q[0]->isPause) << "the front entry is never marked";
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(q[i]->isPause) << i;
    // The walk includes the enemy it starts from: q[2] and q[3] are cleared, while q[1], ahead of
    // them, keeps its mark.
    tm().defSpeed(30, q[2], false);
    EXPECT_TRUE(q[1]->isPause);
    EXPECT_FALSE(q[2]->isPause);
    EXPECT_FALSE(q[3]->isPause);

    // With q[1] itself at 1, a 2 further back in the lane makes the answer false, and lowering
    // that to 1 makes it true.
    q[3]->delayDieFrame = 2;
    q[1]->delayDieFrame = 1;
    EXPECT_FALSE(tm().CanDelPause(30, q[1]));
    q[3]->delayDieFrame = 1;
    EXPECT_TRUE(tm().CanDelPause(30, q[1]));
}

TEST_F(TroopManagerTest, ClearEmptiesQueuesFlagsAndTheLiveCountButKeepsTheMap) {
    Enemy(4, 0, 100);
    Enemy(4, 0, 105);
    // Sets the pause flag of lane 4, so that Clear has a flag to reset as well as a queue and a
    // damage total.
    tm().UpdateEnemyState(4, true);
    tm().damageCnt = 12.0f;
    // A copy, not the pointer, so the comparison after Clear is against the old values even if the
    // cell were rewritten.
    const MapSlot before = *tm().GetMapSlot(4, 1);
    ASSERT_EQ(TroopEnemyManager::enemySpriteNum, 2);
    tm().Clear();
    for (std::int32_t lane = 0; lane < 80; ++lane)
        EXPECT_FALSE(tm().pauseEnemy(lane)) << lane;
    EXPECT_EQ(tm().getFrontEnemyQueueLen(4), 0);
    EXPECT_EQ(tm().damageCnt, 0.0f);
    EXPECT_EQ(TroopEnemyManager::enemySpriteNum, 0)
        << "sprites left at exit must not count in the next battle";
    const MapSlot after = *tm().GetMapSlot(4, 1);
    EXPECT_EQ(after.line, before.line);
    EXPECT_EQ(after.targetZ, before.targetZ);
    EXPECT_EQ(after.targetX, before.targetX);
}

TEST_F(TroopManagerTest, SpriteNamesSortByNumberThenName) {
    std::vector<std::string> names{"run_10(Clone)", "b_2", "run_2(Clone)", "a_2", "run_1(Clone)", "x"};
    TroopEnemyManager::SortSpriteNames(names);
    // A name without a number comes first, equal numbers fall back to the name (a_2 before b_2),
    // and 10 follows 2 because the numbers are not compared as text. The "(Clone)" ending does not
    // hide the number.
    EXPECT_EQ(names,
              (std::vector<std::string>{"x", "run_1(Clone)", "a_2", "b_2", "run_2(Clone)", "run_10(Clone)"}));
}

// The frames from the built-in atlases: one array per animation name in name order, each in the
// order of the numbers its sprite names end in; a missing atlas keeps its place, empty.
TEST_F(TroopManagerTest, AtlasFramesComeInNameOrderSortedByTheirNumbers) {
    engine::test::ScratchDir dir;
    engine::ContentRoot::SetPath(dir.Path());
    // Drops built-in assets that are already loaded, so the atlases are read from the scratch
    // folder.
    engine::Resources::UnloadBuiltIn();
    // Six by two pixels hold three sprites of 2 x 2, at x 0, 2 and 4, which is what the atlas text
    // below lays out.
    engine::Texture2D sheet(6, 2);
    const auto png = sheet.EncodeToPNG();
    dir.Write("Resources/Troop/sheet.png", std::string(png.begin(), png.end()));
    const auto atlas = [](const std::vector<std::string>& names) {
        std::string sprites;
        for (std::size_t i = 0; i < names.size(); ++i)
            sprites += (i ? "," : "") + std::string(R"({"name": ")") + names[i] + "\", \"rect\": [" +
                       std::to_string(i * 2) + ", 0, 2, 2]}";
        return R"({"texture": "Troop/sheet.png", "sprites": [)" + sprites + "]}";
    };
    dir.Write(
        "Resources/Troop/sprites_gui_run1_atlas.spriteatlas",
        atlas({"sprites_gui_run1_10(Clone)", "sprites_gui_run1_2(Clone)", "sprites_gui_run1_1(Clone)"}));
    dir.Write("Resources/Troop/sprites_gui_die_atlas.spriteatlas", atlas({"die_3", "die_1"}));
    tm().loadSprites();
    // Only two atlases were written, yet there are seven arrays: an animation keeps its index
    // whether or not its atlas exists, so die stays at 3.
    ASSERT_EQ(tm().sprites_anims.size(), 7u);
    EXPECT_EQ(tm().sprites_anims[0],
              (TroopEnemyManager::SpriteArray{"sprites_gui_run1_1(Clone)", "sprites_gui_run1_2(Clone)",
                                              "sprites_gui_run1_10(Clone)"}));
    EXPECT_TRUE(tm().sprites_anims[1].empty()) << "no atlas for run2";
    EXPECT_EQ(tm().sprites_anims[3], (TroopEnemyManager::SpriteArray{"die_1", "die_3"}));
    // The manager, the loaded assets and the content root outlast this test, so each is put back
    // before the scratch folder goes away.
    tm().Clear();
    engine::Resources::UnloadBuiltIn();
    engine::ContentRoot::Reset();
}

// Loads that answer when the test says so.
struct TroopFrameRecorder {
    std::vector<std::pair<std::string, std::function<void(bool)>>> asked;
};

TEST_F(TroopManagerTest, FramesLoadFromTheirPathsAndAFailedOneStillCompletesOnce) {
    TroopFrameRecorder rec;
    // The loader only notes the path and the completion, so the test decides when each frame
    // answers and whether it succeeded.
    TroopEnemyManager::SetFrameLoader([&rec](const std::string& path, std::function<void(bool)> done) {
        rec.asked.emplace_back(path, std::move(done));
    });
    int called = 0;
    EXPECT_TRUE(tm().GetAnimSprites([&called] { ++called; }).empty());
    ASSERT_EQ(rec.asked.size(), 66u);
    EXPECT_EQ(tm().count, 66);
    // The file number is a literal 0 followed by the frame number, not padding to a width: frame 1
    // is "01" and frame 10 is "010".
    EXPECT_EQ(rec.asked[9].first, "Assets/Art/Anim/Troop01/sprites_gui_run1/010.png");
    EXPECT_EQ(rec.asked[0].first, "Assets/Art/Anim/Troop01/sprites_gui_run1/01.png");
    tm().GetAnimSprites([&called] { ++called; });  // while loading: no second load
    EXPECT_EQ(rec.asked.size(), 66u);
    engine::LogCapture log;
    // Request 20 fails. Run1 takes requests 0 to 12, so 20 - 13 = 7 is slot 7 of the second
    // animation, the one found empty below.
    for (std::size_t i = 0; i < rec.asked.size(); ++i)
        rec.asked[i].second(i != 20);
    EXPECT_TRUE(log.Contains(rec.asked[20].first)) << "the failed frame is reported with its path";
    // Two callers were waiting, but just one callback runs for the whole load, failed frame
    // included.
    EXPECT_EQ(called, 1);
    ASSERT_EQ(tm().sprites_anims.size(), 7u);
    EXPECT_EQ(tm().sprites_anims[0].size(), 13u);
    EXPECT_EQ(tm().sprites_anims[0][9], rec.asked[9].first) << "frame 10 of run1 lands in slot 9";
    EXPECT_TRUE(tm().sprites_anims[1][7].empty()) << "the frame that failed stays empty";
    tm().GetAnimSprites([&called] { ++called; });  // loaded: the callback at once
    EXPECT_EQ(called, 2);
    // The loader holds a reference to the local recorder, so it must be removed before that goes
    // out of scope.
    TroopEnemyManager::SetFrameLoader(nullptr);
}

class TroopBadConstsTest : public TroopFixture {
protected:
    // Mixes texts that are refused (no number, a speed count of 7, three thresholds instead of
    // five) with two good ones, 3 and 12, to show that a bad constant does not stop the others
    // from being read.
    static Consts Bad() {
        Consts c = troop_test::StandardConsts();
        for (auto& [k, v] : c) {
            if (k == "lineWidth") v = "wide";
            if (k == "speedCnt") v = "7";
            if (k == "addSpeedPos") v = "110,80,50";
            if (k == "maxMapLine") v = "3";
            if (k == "originLRPos") v = "12";
        }
        return c;
    }
    // Bad() is static because it runs to build the base class argument, before this object exists.
    TroopBadConstsTest() : TroopFixture(Bad()) {}
};

TEST_F(TroopBadConstsTest, ABadConstantIsReportedByKeyAndKeepsItsInitialValue) {
    engine::LogCapture log;
    // The log capture has to be in place first, since the reports are written while this call
    // makes the manager.
    TroopEnemyManager& m = tm();  // made now, reading the constants
    EXPECT_EQ(m.lineWidth, 5.0f);
    EXPECT_TRUE(log.Contains("lineWidth"));
    EXPECT_EQ(m.speedCnt, 5);
    EXPECT_TRUE(log.Contains("speedCnt"));
    // A list of the wrong length is dropped whole, so the field stays without a value rather than
    // partly filled.
    EXPECT_FALSE(m.addSpeedPos.has_value());
    EXPECT_TRUE(log.Contains("addSpeedPos"));
    EXPECT_EQ(m.maxMapLine, 3);
    EXPECT_EQ(m.originLRPos, 12.0f);
    EXPECT_EQ(m.GetIntConst("maxEnemyCnt"), 1200);
}

TEST_F(TroopBadConstsTest, AFullLaneHasNoFreeCell) {
    // maxMapLine is 3 here, so three enemies take every cell of the lane.
    for (int i = 0; i < 3; ++i)
        Enemy(30, 0, 100);
    EXPECT_EQ(tm().getTargetPos(30), nullptr);
    engine::LogCapture log;
    // The fourth enemy is still created; it just has no cell, so code that reads mapSlot must
    // allow for null.
    TroopEnemySprite* extra = Enemy(30, 0, 100);
    EXPECT_TRUE(log.Contains("FindEmptySlot null"));
    EXPECT_EQ(extra->mapSlot, nullptr);
}

}  // namespace

namespace {

// Constants that would size the lane map beyond any siege (or below one lane), and distances that
// are no number: each is reported and keeps its initial value.
class TroopHugeConstsTest : public TroopFixture {
protected:
    // "inf" and "nan" are texts that standard float parsing accepts, so a check for a failed parse
    // alone would let them through.
    static Consts Huge() {
        Consts c = troop_test::StandardConsts();
        for (auto& [k, v] : c) {
            if (k == "maxMapLine") v = "2000000000";
            if (k == "maxMapSlotIdx") v = "-4";
            if (k == "lineWidth") v = "inf";
            if (k == "originMidPos") v = "nan";
            if (k == "maxEnemyCnt") v = "-1";
        }
        return c;
    }
    TroopHugeConstsTest() : TroopFixture(Huge()) {}
};

TEST_F(TroopHugeConstsTest, ConstantsOutsideTheirRangeKeepTheirInitialValues) {
    engine::LogCapture log;
    TroopEnemyManager& m = tm();
    EXPECT_EQ(m.maxMapLine, 200);
    EXPECT_EQ(m.maxMapSlotIdx, 80);
    EXPECT_EQ(m.lineWidth, 5.0f);
    EXPECT_EQ(m.originMidPos, 1.0f);
    EXPECT_EQ(m.maxEnemyCount, 1200);
    for (const char* key : {"maxMapLine", "maxMapSlotIdx", "lineWidth", "originMidPos", "maxEnemyCnt"})
        EXPECT_TRUE(log.Contains(key)) << key;
    // The map must be sized from the values that were kept: 80 lanes of 200 cells.
    ASSERT_EQ(m.m_slots.size(), 80u);
    EXPECT_EQ(m.m_slots[79].size(), 200u);
    // The last cell has index 79 * 200 + 199 = 15999, so its x is -22 + 31998 = 31976.
    EXPECT_EQ(m.GetMapSlot(79, 199)->targetX, -22.0f + 2.0f * (79.0f * 200.0f + 199.0f));
}

}  // namespace

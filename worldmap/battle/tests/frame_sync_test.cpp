// The frame sync of one room: where the client's frame starts, late frames, catch-up, the stop
// for missing frames, the boss heartbeat, delayed hurts, lock-step ticks and what a reused room
// keeps of its last fight.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "util/report_links.h"
#include "worldmap/battle/tests/room_fixture.h"

namespace {

using room_test::Army;
using room_test::Sync;

class FrameSyncTest : public room_test::RoomFixture {
protected:
    // Keeps the room's newest frame 10 ahead, then one frame of the map.
    std::int32_t Ticks(BattleLogic& room, int frames, float dt) {
        // Counts ticks by how far frameIndex moves, since a played tick advances it by one. Being
        // fed 10 frames ahead, the room neither stops for missing frames nor falls far enough
        // behind to start catching up.
        const std::int32_t before = room.logicNet().frameIndex;
        for (int i = 0; i < frames; ++i) {
            Controller().ReceiveSyncFrameIndex({room.fightRoomId(), room.logicNet().frameIndex + 10});
            room.logicLockstep.UpdateLogic(dt);
        }
        return room.logicNet().frameIndex - before;
    }
};

TEST_F(FrameSyncTest, FirstFramePlaysTenBehindAndALateFrameRunsFirstNextTick) {
    BattleLogic* room = Join(11);
    ASSERT_NE(room, nullptr);
    BattleNetWar& net = room->logicNet();
    Controller().ReceiveStateSync(Sync(11, 500));
    EXPECT_TRUE(net.IsSync);
    // The first frame received sets the start: 500 - 10 = 490. The six updates below then bring
    // the room to 496.
    EXPECT_EQ(net.frameIndex, 490);
    for (int i = 0; i < 6; ++i)
        room->FrameUpdate();
    EXPECT_EQ(net.frameIndex, 496);
    // Frame 495 has already been passed when it arrives, so it goes to the remedy list and not to
    // the frames ahead. The speed change it carries proves later that it was really played.
    StateSync late = Sync(11, 495);
    late.speedChange = SpeedChangeResponse{2, 7.0f};
    Controller().ReceiveStateSync(late);
    EXPECT_EQ(net.remedyIdxs, std::vector<std::int32_t>{495});
    room->FrameUpdate();
    EXPECT_TRUE(net.remedyIdxs.empty());
    EXPECT_EQ(room->remedyFrames, 1);
    EXPECT_EQ(room->ControlMgr().GetControlById(2)->Model()->Speed, 7.0f);
    // Playing the late frame does not use up the tick: 495 is made good and 496 still runs in the
    // same update.
    EXPECT_EQ(net.frameIndex, 497);
}

TEST_F(FrameSyncTest, LateFramesAreKeptAscendingWithoutDuplicates) {
    BattleLogic* room = Join(11);
    Controller().ReceiveStateSync(Sync(11, 500));
    // The room stands at 490, so all four frames are late, 489 by a single frame. The second 480
    // must not be listed again, or that frame would be due twice.
    for (const std::int32_t frame : {480, 470, 480, 489})
        Controller().ReceiveStateSync(Sync(11, frame));
    EXPECT_EQ(room->logicNet().remedyIdxs, (std::vector<std::int32_t>{470, 480, 489}));
}

TEST_F(FrameSyncTest, CatchUpCountHoldsUntilTheRoomIsCloseAgain) {
    BattleLogic* room = Join(11);
    BattleNetWar& net = room->logicNet();
    MBattleData::IsNewQuickenPlay = false;
    net.frameIndex = 100;
    struct Step {
        std::int32_t rec;
        std::int32_t count;
        bool quicken;
    };
    // 61 behind starts 2 a tick; 200 behind keeps 2; 4 behind still runs it; 3 behind ends it.
    for (const Step s : {Step{160, 1, false}, Step{161, 2, true}, Step{300, 2, true}, Step{104, 2, true},
                         Step{103, 1, false}, Step{300, 6, true}}) {
        net.frameRecIndex = s.rec;
        // Starts as true so that the check below proves the call itself writes false.
        bool error = true;
        std::int32_t count = 0;
        EXPECT_FALSE(net.TryStopSync(false, error, count));
        EXPECT_FALSE(error);
        EXPECT_EQ(count, s.count) << s.rec;
        EXPECT_EQ(net.IsQuickenPlay, s.quicken) << s.rec;
    }
    // Ends the catch-up left running by the last step; otherwise its held count would be returned.
    // With the other mode on, 61 behind starts at 4 a tick instead of 2.
    net.IsQuickenPlay = false;
    MBattleData::IsNewQuickenPlay = true;
    net.frameRecIndex = 161;
    bool error = false;
    std::int32_t count = 0;
    net.TryStopSync(false, error, count);
    EXPECT_EQ(count, 4);
    EXPECT_FALSE(room->IsPlayRender());  // no attack animations while catching up
}

TEST_F(FrameSyncTest, MissingFramesStopTheRoomPastTheAllowance) {
    BattleLogic* room = Join(11);
    BattleNetWar& net = room->logicNet();
    net.frameRecIndex = 100;
    bool error = false;
    std::int32_t count = 0;
    // The room may run 40 frames past the newest one received: 140 against 100 still plays one
    // tick, and 141 stops it with a count of 0 and marks the battle for a reset.
    net.frameIndex = 140;
    EXPECT_FALSE(net.TryStopSync(false, error, count));
    EXPECT_EQ(count, 1);
    net.frameIndex = 141;
    EXPECT_TRUE(net.TryStopSync(false, error, count));
    EXPECT_TRUE(error);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(room->IsResetBattle());
    // An ended room runs out its last frames whatever was received.
    EXPECT_FALSE(net.TryStopSync(true, error, count));
    EXPECT_EQ(mgr->Count("ReqSyncFrameIndex"), 0u);  // ordinary rooms stop silently
}

TEST_F(FrameSyncTest, BossRoomHeartbeatAtMostOnceAHundredFrames) {
    BattleLogic* room = Join(12, 5);
    ASSERT_NE(dynamic_cast<BossBattleLogic*>(room), nullptr);
    BattleNetWar& net = room->logicNet();
    // The received frame stays at 100 for the whole loop, so the room only gets further ahead, as
    // if the server had gone silent.
    net.frameRecIndex = 100;
    std::vector<std::int32_t> sentAt;
    for (std::int32_t f = 170; f <= 290; ++f) {
        net.frameIndex = f;
        const std::size_t before = mgr->Count("ReqSyncFrameIndex 12");
        bool error = false;
        std::int32_t count = 0;
        net.TryStopSync(false, error, count);
        if (mgr->Count("ReqSyncFrameIndex 12") != before) sentAt.push_back(f);
    }
    // The first request goes out 81 frames past the received one. At 281 exactly 100 frames have
    // gone by since then, which is not yet enough, so the second follows at 282.
    EXPECT_EQ(sentAt, (std::vector<std::int32_t>{181, 282}));
}

TEST_F(FrameSyncTest, SkillDelayHurtsLaterAndDiesWithItsRoom) {
    auto skills = std::make_shared<DataIndex::RowList<::map_skill>>();
    auto row = std::make_unique<::map_skill>();
    row->Id = 9;
    // The delay is in milliseconds, matching the 0.3 seconds measured below.
    row->SkillDelay = 300;
    skills->push_back(std::move(row));
    DataManager::Instance().map_Skills = skills;
    const auto attack = [](std::int64_t room, std::int32_t frame) {
        StateSync s = Sync(room, frame, SyncType::Attack);
        AttackResponse a;
        a.attacker = 1;
        a.heroSkill = 9;
        a.targets = {Target{2, 500, AttackType::Hit, 500, 1000}};
        s.attackResponse = std::vector<AttackResponse>{a};
        return s;
    };
    BattleLogic* room = Join(11);
    Controller().ReceiveStateSync(attack(11, 10));  // plays from frame 0
    // Eleven updates, since the room starts at frame 0 and the attack sits in frame 10, which has
    // to be played too. The hit is then queued but the hp is untouched.
    for (int i = 0; i <= 10; ++i)
        room->FrameUpdate();
    UnitControl* target = room->ControlMgr().GetControlById(2);
    EXPECT_EQ(target->Model()->hp, 1000);
    EXPECT_EQ(room->logicNet().PendingHurtCount(), 1u);
    const float start = engine::Time::GetTime();
    // The limit of one second ends the loop if the hurt never arrives, so the test fails on the hp
    // check and does not hang.
    while (target->Model()->hp == 1000 && engine::Time::GetTime() - start < 1.0f)
        player.RunFrame();
    EXPECT_EQ(target->Model()->hp, 500);
    EXPECT_NEAR(engine::Time::GetTime() - start, 0.3f, 0.07f);

    // The room is left before the delay ends: the pooled room's next fight sees no hurt.
    Controller().ReceiveStateSync(attack(11, room->logicNet().frameIndex));
    room->FrameUpdate();
    EXPECT_EQ(room->logicNet().PendingHurtCount(), 1u);
    Controller().NotifyLeaveGround(11);
    BattleLogic* again = Join(13);
    // Getting the same object back is what gives the hp check below its meaning: a hurt left over
    // from the first fight would land on the new fight's unit 2.
    EXPECT_EQ(again, room);  // the same pooled object
    for (int i = 0; i < 10; ++i)
        player.RunFrame();
    EXPECT_EQ(again->ControlMgr().GetControlById(2)->Model()->hp, 1000);
    // The rows hang on a singleton that outlives this test, so they are taken out again.
    DataManager::Instance().map_Skills = nullptr;
}

// Frame indices no server reaches would overflow the room's frame sums: they are dropped with a log.
TEST_F(FrameSyncTest, FrameIndicesOutsideTheRoomsRangeAreDropped) {
    BattleLogic* room = Join(11);
    BattleNetWar& net = room->logicNet();
    engine::LogCapture log;
    // The values next to both bounds are tried along with the extremes. Starting ten frames behind
    // INT32_MIN + 9 would already overflow, as the subtraction lands one below the smallest value.
    for (const std::int32_t f : {INT32_MIN + 9, -1, BattleNetWar::kLastFrame + 1, INT32_MAX}) {
        SCOPED_TRACE(f);
        Controller().ReceiveStateSync(Sync(11, f));
        Controller().ReceiveSyncFrameIndex({11, f});
        EXPECT_EQ(net.PendingFrameCount(), 0u);
        EXPECT_FALSE(net.IsReceiveSync);
        EXPECT_EQ(net.frameRecIndex, 0);
        EXPECT_TRUE(log.Contains("帧号超出范围 fightRoomId:11 数据帧：" + std::to_string(f)));
    }
    FightingEndResponse end;
    end.fightRoomId = 11;
    // An end frame outside the range is not taken over either; the room's current frame is used in
    // its place.
    end.frameIndex = INT32_MAX;
    Controller().ReceiveFightingEnd(end);
    EXPECT_EQ(room->endframeIndex, 0);  // where the room stood
    // The upper bound is inclusive: the last frame itself is still accepted, while one more was
    // dropped above.
    Controller().ReceiveStateSync(Sync(11, BattleNetWar::kLastFrame));
    EXPECT_EQ(net.PendingFrameCount(), 1u);
}

TEST_F(FrameSyncTest, AReusedRoomMeetsNoFrameOfItsLastFight) {
    BattleLogic* room = Join(11);
    for (std::int32_t f = 600; f <= 610; ++f)
        Controller().ReceiveStateSync(Sync(11, f));
    Controller().ReceiveStateSync(Sync(11, 300));
    // Eleven frames from 600 to 610 plus the late 300, which counts as pending as well as being
    // due for remedy.
    EXPECT_EQ(room->logicNet().PendingFrameCount(), 12u);
    Controller().NotifyLeaveGround(11);
    BattleLogic* again = Join(13);
    // The checks that follow prove something only if the pool returns the very room that held
    // those frames.
    ASSERT_EQ(again, room);
    BattleNetWar& net = again->logicNet();
    EXPECT_EQ(net.PendingFrameCount(), 0u);
    EXPECT_TRUE(net.remedyIdxs.empty());
    EXPECT_EQ(net.frameRecIndex, 0);
    EXPECT_EQ(net.heartFrameIndex, 0);
    EXPECT_FALSE(net.IsSync);
}

TEST_F(FrameSyncTest, LockStepRunsOneTickPerFiftyMilliseconds) {
    BattleLogic* room = Join(11);
    // Catch-up would run several ticks in one frame and spoil the counts, so it is switched off.
    BattleNetWar::IsNeedQuickenPlay = false;
    Controller().ReceiveSyncFrameIndex({11, 100});
    LockStepLogic& lock = room->logicLockstep;
    Ticks(*room, 60, 1.0f / 60.0f);  // settles the first tick at 0 ms
    // Sixty frames of a sixtieth of a second make 1000 ms, or 20 ticks of 50 ms. The warm-up
    // before it keeps the tick due at 0 ms out of the count.
    EXPECT_EQ(Ticks(*room, 60, 1.0f / 60.0f), 20);
    EXPECT_EQ(Ticks(*room, 100, 0.0f), 0);  // time scale 0
    // One second is worth 20 ticks but only one is played. The other 19 stay owed and are worked
    // off at one per frame even with no time passing, after which the zero frames run nothing.
    EXPECT_EQ(Ticks(*room, 1, 1.0f), 1);    // a long frame runs one tick, not twenty
    EXPECT_EQ(Ticks(*room, 19, 0.0f), 19);  // the backlog: one tick a frame
    EXPECT_EQ(Ticks(*room, 5, 0.0f), 0);
    // Ten hours on, the clocks still resolve a sixtieth of a second.
    lock.m_fAccumilatedTime = 10.0 * 3600.0 * 1000.0;
    // Both clocks are moved together. Moving only the accumulated time would leave ten hours of
    // ticks owed, and each frame would then run one. A 32-bit float near 36,000,000 moves in steps
    // of 4 ms and would round each 16.67 ms frame to 16.
    lock.m_fNextGameTime = lock.m_fAccumilatedTime;
    Ticks(*room, 60, 1.0f / 60.0f);
    EXPECT_EQ(Ticks(*room, 60, 1.0f / 60.0f), 20);
    EXPECT_EQ(Ticks(*room, 600, 1.0f / 60.0f), 200);
}

TEST_F(FrameSyncTest, RoomInformationReplacesTheUnitsAndAnAddSyncOnlyAdds) {
    BattleLogic* room = Join(11, 3, 0, {Army(1), Army(2), Army(3)});
    EXPECT_EQ(room->logicNet().UnitCount, 3);
    StateSync add = Sync(11, 10, SyncType::AddORRemoveObject);
    // Unit 4 joins through frame 10, so it appears only after the updates below have played frames
    // 0 to 10.
    add.addOrRemoveObject = AddOrRemoveObjectsResponse{10, true, {Army(4)}};
    Controller().ReceiveStateSync(add);
    for (int i = 0; i <= 10; ++i)
        room->FrameUpdate();
    EXPECT_EQ(room->ControlMgr().Count(), 4u);
    FightRoomInfoResponse info;
    info.fightRoomId = 11;
    info.frameIndex = 50;
    info.objects = {Army(1), Army(4)};
    Controller().ReceiveJoInRoom(&info);
    // Units 2 and 3 are missing from the new information and must go, and unit 4, already present,
    // must not be doubled.
    EXPECT_EQ(room->ControlMgr().Count(), 2u);
    EXPECT_EQ(room->logicNet().UnitCount, 2);
    // The room takes this frame as it is, without the ten frames of distance used for a first
    // sync.
    EXPECT_EQ(room->logicNet().frameIndex, 50);
    EXPECT_EQ(room->rejoins, 1);
}

class CountingReporter : public IErrorReporter {
public:
    void PostException(std::string_view data, std::string_view type, std::string_view subtype,
                       std::string_view content) override {
        // Joins the four parts in call order, so a single comparison checks all of them and an
        // empty content shows as a trailing bar.
        posts.push_back(std::string(data) + "|" + std::string(type) + "|" + std::string(subtype) + "|" +
                        std::string(content));
    }
    std::vector<std::string> posts;
};

TEST_F(FrameSyncTest, AnObjectWithoutArmyDataIsReportedAndNotAdded) {
    auto reporter = std::make_shared<CountingReporter>();
    // Has to be set before the join, because the report is made while the room's objects are being
    // added.
    ReportLinks::SetErrorReporter(reporter);
    AddObjectResponse empty;
    empty.index = 5;
    empty.roleId = 77;
    AddObjectResponse boss;
    boss.index = 6;
    boss.bossId = 7001;
    BattleLogic* room = Join(11, 3, 0, {Army(1), empty, boss});
    // The boss carries no army data either, yet it is added: its boss id is enough. Only the
    // object with neither is left out and reported.
    EXPECT_EQ(room->ControlMgr().Count(), 2u);
    EXPECT_EQ(room->logicNet().UnitCount, 2);
    ASSERT_EQ(reporter->posts.size(), 1u);
    EXPECT_EQ(reporter->posts[0],
              "战斗对象 index：5 fightRoomId:11 roleId:77 没有部队数据！！！！|exception|luaexception|");
    // The link is global, so the test's reporter is detached before later tests run.
    ReportLinks::SetErrorReporter(nullptr);
}

}  // namespace

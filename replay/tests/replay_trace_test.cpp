#include "replay/replay_trace.h"

#include <gtest/gtest.h>

#include "platform/testing/scratch_dir.h"
#include "replay/replay_data.h"
#include "replay/replay_event.h"
#include "replay/replay_trace_capture.h"

namespace {

ReplayTrace Sample() {
    ReplayTrace t;
    t.AddPose(3, 30002, 'p', {10, 0, -5});
    t.AddMessage(3, "UpdateHeroHp", "integer:1001,float:40.5,float:100.0");
    t.AddPose(3, 7, 'r', {0, 125, 0, 0});
    t.AddMessage(3, "UpdateMorale", "integer:7,integer:50");
    t.AddMissingPose(5, 9, 's');
    t.AddEnd(9, 2, 0);
    return t;
}

// Entries of a frame: messages in order, then poses by object and part, then the end.
TEST(ReplayTrace, EntriesSortWithinTheirFrameAndReadBack) {
    const ReplayTrace t = Sample();
    EXPECT_EQ(t.Text(),
              "3 message UpdateHeroHp(integer:1001,float:40.5,float:100.0)\n"
              "3 message UpdateMorale(integer:7,integer:50)\n"
              "3 pose 7 r 0,125,0,0\n"
              "3 pose 30002 p 10,0,-5\n"
              "5 pose 9 s none\n"
              "9 end own 2 enemy 0\n");
    EXPECT_EQ(t.Summary().substr(0, 62), "trace: result win, own 2, enemy 0, messages 2, poses 3, digest");
    engine::test::ScratchDir dir;
    const std::string path = (dir / "t.trace").string();
    t.Write(path);
    const auto back = ReplayTrace::Read(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Text(), t.Text());
    EXPECT_EQ(back->Summary(), t.Summary());
    EXPECT_FALSE(ReplayTrace::FirstDifference(t, *back));
}

TEST(ReplayTrace, ResultFollowsTheShownUnits) {
    struct Case {
        std::int32_t own, enemy;
        const char* result;
    };
    for (const Case c : {Case{3, 0, "win"}, Case{0, 2, "fail"}, Case{0, 0, "fail"}, Case{1, 1, "open"}}) {
        ReplayTrace t;
        t.AddEnd(1, c.own, c.enemy);
        EXPECT_EQ(t.Result(), c.result) << c.own << "/" << c.enemy;
    }
}

TEST(ReplayTrace, TheFirstDifferenceNamesFrameEntryAndBothSides) {
    const ReplayTrace live = Sample();
    ReplayTrace played = Sample();
    played.AddPose(9, 4, 'p', {1, 1, 1});
    auto d = ReplayTrace::FirstDifference(live, played);
    ASSERT_TRUE(d);
    EXPECT_EQ(ReplayTrace::DifferenceLine(*d),
              "traces differ at frame 9, entry 5: live 9 end own 2 enemy 0, replay 9 pose 4 p 1,1,1");
    ReplayTrace shorter;
    shorter.AddMessage(3, "UpdateHeroHp", "integer:1001,float:40.5,float:100.0");
    d = ReplayTrace::FirstDifference(live, shorter);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->entry, 1u);
    EXPECT_EQ(d->played, "(none)");
    EXPECT_NE(live.Digest(), played.Digest());
}

TEST(ReplayTrace, AMalformedLineIsRefusedByNumber) {
    std::string error;
    for (const char* text : {"3 message A()\nx pose 1 p 1,2,3\n", "3 message A()\n4 pose 1 pp 1\n",
                             "3 message A()\n4 nothing at all\n"}) {
        EXPECT_FALSE(ReplayTrace::Parse(text, &error)) << text;
        EXPECT_EQ(error.substr(0, 7), "line 2:") << text;
    }
    EXPECT_FALSE(ReplayTrace::Read("/nonexistent/dir/x.trace", &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

// A live trace keeps, in each frame, as many of each message as the recording holds events of
// the kinds that send it, the first ones heard; a message the battle never records is not
// compared, as its playback never sends it.
TEST(ReplayTrace, ALiveTraceKeepsTheMessagesItsRecordingHolds) {
    using K = ReplayEventKind;
    ReplayData data;
    ReplayFrame& third = data.frames.emplace_back(3, 0.1f);
    third.AddEvent(ReplayEventSingle::Create(K::UpdateAliveSoldiers));
    third.AddEvent(ReplayEvent::Create(K::UpdateMorale, {Rw::Reflection::Value::From(std::int32_t{7}),
                                                         Rw::Reflection::Value::From(std::int32_t{50})}));
    ReplayFrame& fourth = data.frames.emplace_back(4, 0.2f);
    fourth.AddEvent(ReplayEvent::Create(
        K::FightGodUpdateActiveEnergy,
        {Rw::Reflection::Value::From(true), Rw::Reflection::Value::From(std::int32_t{5})}));
    ReplayTrace t;
    t.AddMessage(3, "UpdateAliveSoldiers", "");
    t.AddMessage(3, "ResetStopDJS", "");
    t.AddMessage(3, "UpdateMorale", "integer:7,integer:50");
    t.AddMessage(3, "UpdateAliveSoldiers", "");
    t.AddPose(3, 2, 's', {25, 25, 25});
    t.AddMessage(4, "UpdateMorale", "integer:7,integer:60");
    t.AddMessage(4, "FightSummonGodEnergy", "boolean:true,integer:5");
    t.AddEnd(4, 1, 0);
    ReplayTraceCapture::KeepRecordedMessages(t, data);
    EXPECT_EQ(t.Text(),
              "3 message UpdateAliveSoldiers()\n"
              "3 message UpdateMorale(integer:7,integer:50)\n"
              "3 pose 2 s 25,25,25\n"
              "4 message FightSummonGodEnergy(boolean:true,integer:5)\n"
              "4 end own 1 enemy 0\n");
}

// The kept keys as the playback holds them: positions and scales as packed; a rotation as the
// unit rotation of what it reads back (the recorder truncates each component, so a packed w of 124
// is held, and compared, as 125).
TEST(ReplayTrace, ALiveTraceTakesTheKeptKeysAsThePlaybackHoldsThem) {
    ReplayData data;
    ReplayFrame& f = data.frames.emplace_back(6, 0.1f);
    f.AddPostion(30001, -1643, 3, 10164);
    f.AddRotation(30001, 0, 0, 0, 124);
    f.AddRotation(30002, 0, 235, 0, 123);  // y -21
    f.AddScale(30001, 24, 25, 24);
    ReplayTrace t;
    ReplayTraceCapture::AddKeptKeys(t, data);
    EXPECT_EQ(t.Text(),
              "6 pose 30001 p -1643,3,10164\n"
              "6 pose 30001 r 0,0,0,125\n"
              "6 pose 30001 s 24,25,24\n"
              "6 pose 30002 r 0,-21,0,123\n");
}

}  // namespace

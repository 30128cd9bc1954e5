/*
 * Checks how a frame files events of several classes in separate lists and still gives them back
 * in the order they came. AddEvent fills the lists and notes runs in tags and tags_type,
 * CombineEvent rebuilds combine_events from those, and ProcesAlloc turns the result into timed
 * load tasks, so the tests combine before they ask for tasks. Transform keys take their own way,
 * through AddPostion or AddScale to a table per object index.
 */
#include <gtest/gtest.h>

#include "replay/replay_exception.h"
#include "replay/replay_frame.h"

using Rw::Reflection::Value;
using Rw::Reflection::ValueList;

namespace {
class Foreign : public ReplayEventSingle {};
}  // namespace

TEST(ReplayFrame, TagsKeepTheOrderOfRuns) {
    ReplayFrame f(1, 0);
    auto a = ReplayEventSingle::Create(ReplayEventKind::FightStart);
    auto b = ReplayEventSingle::Create(ReplayEventKind::End);
    auto c = ReplayObjectEventByte::Create(3, ReplayObjectEventKind::AnimatorPlay, 1);
    auto d = ReplayEventSingle::Create(ReplayEventKind::InitOver);
    for (const std::shared_ptr<ReplayDataBase>& e : std::vector<std::shared_ptr<ReplayDataBase>>{a, b, c, d})
        f.AddEvent(e);
    // A run is a stretch of events of one class: tags holds the position where it starts,
    // tags_type its class. Here a and b form a run of type 2 from 0, c one of type 4 from 2, and d
    // opens type 2 again at 3.
    EXPECT_EQ(f.tags, (std::vector<std::uint16_t>{0, 2, 3}));
    EXPECT_EQ(f.tags_type, (std::vector<std::uint8_t>{2, 4, 2}));
    EXPECT_EQ(f.GetTotalCount(), 4);
    f.CombineEvent(0);
    ASSERT_EQ(f.combine_events.size(), 4u);
    EXPECT_EQ(f.combine_events[0], a);
    EXPECT_EQ(f.combine_events[1], b);
    EXPECT_EQ(f.combine_events[2], c);
    EXPECT_EQ(f.combine_events[3], d);
}

TEST(ReplayFrame, EmptinessAndRefusals) {
    ReplayFrame f(1, 0);
    f.CombineEvent(1);
    EXPECT_TRUE(f.combine_events.empty());
    f.AddPostion(1, 0, 0, 0);
    f.AddRotation(1, 0, 0, 0, 125);
    // Transform keys are not events, so a frame that holds only keys still counts as empty.
    EXPECT_TRUE(f.IsEmpty());

    // A subclass does not go into its base's list.
    try {
        f.AddEvent(std::make_shared<Foreign>());
        ADD_FAILURE();
    } catch (const ReplayException& e) {
        EXPECT_STREQ(e.what(), "Not Find EventList");
    }
    // The refused event must leave no run behind, or the order rebuilt later would point at an
    // event that no list holds.
    EXPECT_TRUE(f.tags.empty());
    EXPECT_TRUE(f.IsEmpty());

    // The 65536th event is refused; nothing changes.
    ReplayFrame full(2, 0);
    auto one = ReplayObjectEventSingle::Create(1, ReplayObjectEventKind::Enable);
    // The lists are set by hand to agree: one run of type 5 from 0, with record_type equal to the
    // last run's type. 65535 is the largest std::uint16_t, the type of the positions in tags.
    full.object_events_single.assign(65535, one);
    full.tags = {0};
    full.tags_type = {5};
    full.record_type = 5;
    EXPECT_THROW(full.AddEvent(ReplayObjectEventSingle::Create(2, ReplayObjectEventKind::Enable)),
                 ReplayException);
    EXPECT_EQ(full.object_events_single.size(), 65535u);
    EXPECT_EQ(full.GetTotalCount(), 65535);
}

TEST(ReplayFrame, PreloadTasksAndTimedKeys) {
    ReplayFrame f(4, 2.5f);
    auto alloc =
        ReplayEvent::Create(ReplayEventKind::AllocObject, ValueList{Value::From(std::uint16_t{30001})});
    auto load = ReplayEvent::Create(ReplayEventKind::LoadObject, {});
    f.AddEvent(alloc);
    f.AddEvent(ReplayEventSingle::Create(ReplayEventKind::InitOver));  // a single InitOver sets no flag
    f.AddEvent(load);
    f.AddEvent(ReplayEvent::Create(ReplayEventKind::InitOver, {}));
    f.AddEvent(ReplayEvent::Create(ReplayEventKind::AllocObject, {}));
    f.AddPostion(7, 200, 10, -200);
    f.AddPostion(7, 400, 20, -400);
    f.AddScale(8, 25, 25, 25);
    f.CombineEvent(1);
    std::vector<ReplayManager::AllocTask> tasks;
    f.ProcesAlloc(tasks);
    // Five events give three tasks, as neither InitOver makes one. The time is the frame's less
    // one second, 2.5 - 1 = 1.5. Tasks before the InitOver with a parameter list are Init, the one
    // after it is Running.
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_EQ(tasks[0].evt, alloc);
    EXPECT_FLOAT_EQ(tasks[0].time, 1.5f);
    EXPECT_EQ(tasks[0].type, ReplayManager::AllocTask::Type::Init);
    EXPECT_EQ(tasks[1].evt, load);
    EXPECT_EQ(tasks[1].type, ReplayManager::AllocTask::Type::Init);
    EXPECT_EQ(tasks[2].type, ReplayManager::AllocTask::Type::Running);

    ReplayPostionTable positions;
    f.ProcesPostions(positions);
    ASSERT_EQ(positions[7].size(), 2u);
    // Keys carry the frame's time and are stored as scaled integers: x 200 reads as 2.0, y 20 also
    // as 2.0, and a scale of 25 as 1.0.
    EXPECT_FLOAT_EQ(positions[7][1].time, 2.5f);
    EXPECT_FLOAT_EQ(positions[7][1].postion.x, 2.0f);
    EXPECT_FLOAT_EQ(positions[7][1].postion.y, 2.0f);
    ReplayScaleTable scales;
    f.ProcesScale(scales);
    EXPECT_FLOAT_EQ(scales[8][0].scale.z, 1.0f);
}

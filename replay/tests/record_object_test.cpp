/*
 * Checks which index a record component gets and what it writes into the frame being recorded.
 * Indexes come from two rings, 1 to 30000 for cached objects and 30001 to 60000 for allocated
 * ones, and 0 means no index. A case that records calls Start() first, then drives RecordObject or
 * RecordManager and counts what landed in the open frame or in the stored ones. Ring counters,
 * bindings and the open frame are static state, so the cases rely on the fixture's reset and on
 * the order of their own calls.
 */
#include <gtest/gtest.h>

#include "replay/record_manager.h"
#include "replay/tests/recorder_fixture.h"

using replay_test::RecorderTest;

namespace {

using RecordObjectTest = RecorderTest;

std::size_t Count(const ReplayFrame& f, ReplayEventKind kind) {
    std::size_t n = 0;
    for (const auto& e : f.events)
        n += e->evt == kind;
    return n;
}

// The type of the kind picks the list that is searched. Here it is object_events_single alone, so
// a kind stored elsewhere, such as UpdateObject in object_events_byte, would count as 0.
std::size_t Count(const ReplayFrame& f, ReplayObjectEventKind kind) {
    std::size_t n = 0;
    for (const auto& e : f.object_events_single)
        n += e->evt == kind;
    return n;
}

}  // namespace

TEST_F(RecordObjectTest, RingsComeRoundAndSkipBoundIndices) {
    // The counter holds the index handed out last: from 59999 the next call gives 60000, and the
    // one after wraps to 30001.
    RecordObject::Index_Alloc = 59999;
    EXPECT_EQ(RecordObject::AllocIndex(), 60000);
    EXPECT_EQ(RecordObject::AllocIndex(), 30001);
    // The cache ring wraps from 30000 to 1 and not to 0, because 0 is the answer for "no index".
    RecordObject::Index_Cache = 29999;
    EXPECT_EQ(RecordObject::CacheIndex(), 30000);
    EXPECT_EQ(RecordObject::CacheIndex(), 1);

    // 30001 is still bound when the ring comes round to it: it is skipped.
    Start();
    // Puts the counters back, so that the next allocated index is 30001 again, the first of its
    // ring.
    RecordObject::ClearIndex();
    engine::GameObject* held = Make("held");
    ASSERT_EQ(RecordObject::Alloc(held, RecordObject::AllocIndex())->index, 30001);
    RecordObject::Index_Alloc = 59999;
    EXPECT_EQ(RecordObject::AllocIndex(), 60000);
    EXPECT_EQ(RecordObject::AllocIndex(), 30002);
    EXPECT_FALSE(RecordManager::Overflowed());
}

TEST_F(RecordObjectTest, AFullRingHandsOutNoIndexAndFailsTheRecording) {
    Start();
    engine::GameObject* g = Make("one");
    // A single record is enough to fill the ring: the loop binds it to each cache index, so the
    // search for a free one finds none.
    RecordObject* record = RecordObject::Alloc(g, 1);
    for (std::uint16_t i = RecordObject::kCacheFirst; i <= RecordObject::kCacheLast; ++i)
        RecordManager::BindObject(i, record);
    EXPECT_EQ(RecordObject::CacheIndex(), 0);
    // With no index to give, Cache returns null, so callers must be ready for a null record while
    // recording.
    EXPECT_EQ(RecordObject::Cache(Make("two")), nullptr);
    EXPECT_TRUE(RecordManager::Overflowed());
    Mark();
    // An overflow makes EndRecord return false, yet the file is still written, named from the game
    // and round that Start() uses by default.
    EXPECT_FALSE(RecordManager::EndRecord({}));
    EXPECT_TRUE(std::filesystem::exists(RepPath("t_1")));
}

TEST_F(RecordObjectTest, AllocKeepsTheActiveComponent) {
    engine::GameObject* g = Make("unit");
    RecordObject* first = RecordObject::Alloc(g, 35000);
    // The second call returns the component already there and ignores the new index, so the object
    // stays at 35000.
    EXPECT_EQ(RecordObject::Alloc(g, 40000), first);
    EXPECT_EQ(first->index, 35000);
    EXPECT_EQ(RecordObject::GetIndex(static_cast<engine::GameObject*>(nullptr)), 0);
    // An ended component leaves room for a new one on the same object.
    first->CallDestroy();
    // No frame runs in this case, so the ended component is not freed yet and can still be asked
    // for its index.
    EXPECT_EQ(first->GetIndex(), 0);
    RecordObject* second = RecordObject::Alloc(g, 40000);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->index, 40000);
}

TEST_F(RecordObjectTest, CacheObjectEventsForNewComponentsOrEarlierFrames) {
    Start();
    Mark();
    engine::GameObject* g = Make("bar");
    RecordObject* record = RecordObject::Cache(g);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->index, 1);
    EXPECT_EQ(Count(*RecordManager::curr_frame(), ReplayEventKind::CacheObject), 1u);
    // Naming the object again in the same frame returns the same record and adds no event.
    EXPECT_EQ(RecordObject::Cache(g), record);
    EXPECT_EQ(Count(*RecordManager::curr_frame(), ReplayEventKind::CacheObject), 1u);
    // An allocated component never records one.
    engine::GameObject* a = Make("loaded");
    RecordObject::Alloc(a, 30005);
    EXPECT_EQ(RecordObject::GetIndex(a), 30005);
    EXPECT_EQ(Count(*RecordManager::curr_frame(), ReplayEventKind::CacheObject), 1u);
    // While an earlier frame is written, the cache object is named again there.
    player->RunFrames(1);
    Mark();
    // Frame numbers start at 1, so this selects frames[0]. SetLastFrame below must follow, or
    // later events would go on landing in that earlier frame.
    RecordManager::SetCurrentFrame(1);
    RecordObject::Cache(g);
    RecordManager::SetLastFrame();
    EXPECT_EQ(Count(RecordManager::data().frames[0], ReplayEventKind::CacheObject), 2u);
}

TEST_F(RecordObjectTest, ParentChainRecordedTopDownBeforeTheChild) {
    Start();
    engine::GameObject* top = Make("Top");
    engine::GameObject* mid = Make("Mid", top);
    engine::GameObject* leaf = Make("Leaf", mid);
    RecordManager::UpdateObject(leaf, true);
    // The reference stays good to the end of the case because no frame is run, so the checks below
    // see later events arrive in the same lists.
    const ReplayFrame& f = *RecordManager::curr_frame();
    // CacheObject of the leaf (new), then of Mid and Top as the chain is walked upwards.
    ASSERT_EQ(f.events.size(), 3u);
    const std::uint16_t leafIndex = RecordObject::GetActiveRecord(leaf)->index;
    const std::uint16_t midIndex = RecordObject::GetActiveRecord(mid)->index;
    const std::uint16_t topIndex = RecordObject::GetActiveRecord(top)->index;
    EXPECT_EQ(f.events[0]->ps[0].Get<std::uint16_t>(), leafIndex);
    // Top has no parent and gets no event. Mid's link comes before Leaf's, so on replay each
    // parent is in place before a child is hung under it.
    ASSERT_EQ(f.object_events_setparent.size(), 2u);
    EXPECT_EQ(f.object_events_setparent[0]->index, midIndex);
    EXPECT_EQ(f.object_events_setparent[0]->parent, topIndex);
    EXPECT_EQ(f.object_events_setparent[1]->index, leafIndex);
    EXPECT_EQ(f.object_events_setparent[1]->parent, midIndex);
    ASSERT_EQ(f.object_events_byte.size(), 1u);
    EXPECT_EQ(f.object_events_byte[0]->evt, ReplayObjectEventKind::UpdateObject);
    EXPECT_EQ(f.object_events_byte[0]->value, 1);
    // A new component's first position key is skipped; rotation and scale record at once.
    EXPECT_TRUE(f.postions.empty());
    EXPECT_EQ(f.rotations.size(), 1u);
    EXPECT_EQ(f.scales.size(), 1u);

    // The parent removed: SetParent with parent 0.
    leaf->GetTransform()->SetParent(nullptr);
    RecordManager::UpdateParent(leaf);
    ASSERT_EQ(f.object_events_setparent.size(), 3u);
    EXPECT_EQ(f.object_events_setparent[2]->parent, 0);
    // No parent, no change: nothing more.
    RecordManager::UpdateParent(leaf);
    EXPECT_EQ(f.object_events_setparent.size(), 3u);
    // The position skip applies once per component: this second update writes the position key
    // that the first one left out.
    RecordManager::UpdateObject(leaf, false);
    EXPECT_EQ(f.postions.size(), 1u);
}

TEST_F(RecordObjectTest, DestroyEventOnlyWhenTheEngineEndsALiveComponent) {
    Start();
    Mark();
    engine::GameObject* ended = Make("ended");
    RecordObject* a = RecordObject::Alloc(ended, RecordObject::AllocIndex());
    // Ended by hand first, so the engine's later destruction of the object must not add a Destroy
    // event.
    a->CallDestroy();
    engine::Destroy(ended);
    engine::GameObject* killed = Make("killed");
    RecordObject* b = RecordObject::Alloc(killed, RecordObject::AllocIndex());
    // Copied now, because the component is gone once the frame below has run.
    const std::uint16_t index = b->index;
    engine::Destroy(killed);
    player->RunFrames(1);
    // The engine frees them at the end of the frame, after the tick opened the next frame.
    std::size_t destroys = Count(*RecordManager::last_frame(), ReplayObjectEventKind::Destroy);
    for (const ReplayFrame& f : RecordManager::data().frames)
        destroys += Count(f, ReplayObjectEventKind::Destroy);
    ASSERT_EQ(destroys, 1u);
    EXPECT_EQ(RecordManager::last_frame()->object_events_single.back()->index, index);
    EXPECT_EQ(RecordManager::BoundObject(index), nullptr);
}

TEST_F(RecordObjectTest, PerTickTransformWhenSwitchedOn) {
    Start();
    engine::GameObject* g = Make("mover");
    RecordManager::SetRecord(g, true);
    for (int i = 0; i < 3; ++i) {
        // Each frame needs an event to be stored; without one its keys would be missing from the
        // sums below.
        Mark();
        g->GetTransform()->SetPosition({static_cast<float>(i), 0, 0});
        player->RunFrames(1);
    }
    Mark();
    // Moves the open frame into data().frames, so that the loop below covers it too.
    RecordManager::AppendFrame();
    std::size_t postions = 0, rotations = 0;
    for (const ReplayFrame& f : RecordManager::data().frames) {
        postions += f.postions.size();
        rotations += f.rotations.size();
    }
    // One key of each kind per tick but the first position.
    EXPECT_EQ(rotations, 3u);
    EXPECT_EQ(postions, 2u);
}

TEST_F(RecordObjectTest, AnEndedComponentRecordsNothingMore) {
    Start();
    engine::GameObject* g = Make("gone");
    RecordObject* record = RecordObject::Alloc(g, RecordObject::AllocIndex());
    record->SetRecord(true);
    record->CallDestroy();
    record->SetRecord(false);
    EXPECT_TRUE(record->is_record_transform);  // unchanged once ended
    record->UpdateObject();
    record->UpdateParent();
    record->UpdateTransform();
    record->UpdateRotation();
    record->UpdateScale();
    // Mark() is left out of this case on purpose, since its event would make the frame non-empty.
    const ReplayFrame& f = *RecordManager::curr_frame();
    EXPECT_TRUE(f.IsEmpty());
    EXPECT_TRUE(f.rotations.empty());
    EXPECT_TRUE(f.scales.empty());
    // Recyle of an object whose component has ended does nothing.
    RecordManager::Recyle(g);
    EXPECT_TRUE(f.IsEmpty());
}

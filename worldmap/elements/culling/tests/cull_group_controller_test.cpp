/*
 * Runs cull groups, the static show queue and a camera together and compares the ordered log of
 * what happened to the objects. A test makes recording elements, initialises a group with them and
 * runs a frame so that visibility changes reach the group. Elements of priority 0 show and hide at
 * once, while higher ones also need ElementsShowQueue::FixedUpdate. Take() hands over the events
 * since its last call, so each expected list covers just the steps in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "worldmap/elements/culling/tests/culling_test_support.h"

namespace Game::SceneCull::testing {
namespace {

// Owns the elements for the whole test. Groups are locals of the test bodies, so they go first,
// while the objects they point to still exist.
class CullGroupControllerTest : public CullingTest {
protected:
    // The queue lets go of the objects before they go.
    ~CullGroupControllerTest() override { ResetQueue(); }
    // Objects along x at z = 0: in view while |x - cameraX| < 100.
    RecordingElement* Make(const std::string& name, float x, int priority = 0, int layer = 8) {
        // Held by unique_ptr so that an element keeps its address when the vector grows; groups
        // and queue store plain pointers to it.
        elements.push_back(
            std::make_unique<RecordingElement>(name, &log, engine::Vector3{x, 0.0f, 0.0f}, priority, layer));
        return elements.back().get();
    }
    std::vector<ISceneObject*> Row(int count, float spacing, int priority = 0) {
        std::vector<ISceneObject*> row;
        for (int i = 0; i < count; ++i)
            row.push_back(Make("e" + std::to_string(i), i * spacing, priority));
        return row;
    }
    std::vector<std::unique_ptr<RecordingElement>> elements;
};

// The capacity doubles when an object no longer fits: the 9th, 17th and 33rd adds take it from 8
// to 16, 32 and 64. A list added in one call must fit as a whole.
TEST_F(CullGroupControllerTest, GrowsEightSixteenThirtyTwoSixtyFourAndALongListUntilItFits) {
    WorldElementCullGroupController group;
    group.Init(0, {}, camera, nullptr);
    EXPECT_EQ(group.cullGroupMaxCount(), 8);
    std::vector<std::pair<int, int>> lengths;  // (objects held, length) at each growth
    int last = group.cullGroupMaxCount();
    for (int i = 0; i < 40; ++i) {
        group.Add(Make("g" + std::to_string(i), 5000.0f + i));
        if (group.cullGroupMaxCount() != last) lengths.emplace_back(i + 1, last = group.cullGroupMaxCount());
    }
    EXPECT_EQ(lengths, (std::vector<std::pair<int, int>>{{9, 16}, {17, 32}, {33, 64}}));
    // The engine group is given the number of slots in use, 40, and not the capacity of 64.
    EXPECT_EQ(group.cullingGroup()->BoundingSphereCount(), 40);

    std::vector<ISceneObject*> many;
    for (int i = 0; i < 3000; ++i)
        many.push_back(Make("m" + std::to_string(i), 9000.0f));
    group.Add(many);
    EXPECT_EQ(group.curCount(), 3040);
    EXPECT_GE(group.cullGroupMaxCount(), 3040);
    std::set<int> slots;
    for (auto& e : elements)
        slots.insert(e->index);
    // 3040 different slots with 3039 as the highest mean that slots 0 to 3039 are each used once,
    // without gaps.
    EXPECT_EQ(slots.size(), 3040u);
    EXPECT_EQ(*slots.rbegin(), 3039);
    EXPECT_EQ(group.SlotObject(3039), many.back());
}

// Follows visibility from the camera through the group into the queue. At camera x = 0 the
// elements at 0 and 60 are in view, and the one at 120 is not.
TEST_F(CullGroupControllerTest, TheCameraPansAndTheQueueFollows) {
    WorldMapCullGroupController group;
    std::vector<ISceneObject*> row = Row(6, 60.0f, 2);  // x = 0, 60, ..., 300
    group.Init(row, camera, nullptr);
    EXPECT_EQ(group.cullGroupMaxCount(), 20000);
    ASSERT_NE(group.RootNode(), nullptr);
    EXPECT_EQ(group.RootNode()->GetGameObject()->Name(), "WorldMapController");
    player.RunFrame();
    EXPECT_TRUE(Take().empty());  // priority 2 waits for the step
    ElementsShowQueue::FixedUpdate();
    EXPECT_EQ(Take(), (std::vector<std::string>{"show e0", "show e1"}));
    EXPECT_EQ(elements[0]->parent, group.RootNode());

    PanTo(240.0f);
    player.RunFrame();
    ElementsShowQueue::FixedUpdate();
    // From x = 240 the elements at 180, 240 and 300 are in view, while e2 at 120 is still 120 away
    // and never shows. The hides come first because FixedUpdate drains them before the shows, and
    // three shows fit in ShowMax.
    EXPECT_EQ(Take(), (std::vector<std::string>{"hide e0", "hide e1", "show e3", "show e4", "show e5"}));
    EXPECT_TRUE(group.IsShowIndex(5));
    EXPECT_FALSE(group.IsShowIndex(0));
}

// A removed object's slot becomes free for use only after the engine has reported its parked
// sphere invisible. Until then an add takes a new slot at the end.
TEST_F(CullGroupControllerTest, AFreedSlotStillInViewIsNotReused) {
    WorldElementCullGroupController group;
    std::vector<ISceneObject*> row = Row(5, 10.0f);
    group.Init(0, row, camera, nullptr);
    player.RunFrame();
    EXPECT_EQ(Take().size(), 5u);
    group.Remove(row[4]);
    EXPECT_EQ(Take(), (std::vector<std::string>{"hide e4"}));  // priority 0: at once
    EXPECT_EQ(elements[4]->index, -1);
    EXPECT_EQ(group.SlotSphere(4).position, CullGroupControllerBase::DefaultPos);
    EXPECT_TRUE(group.IsShowIndex(4));

    RecordingElement* first = Make("first", 20.0f);
    group.Add(first);
    // Slot 4 is still marked visible, so the object goes to slot 5 and curCount rises to 6.
    EXPECT_EQ(first->index, 5);
    player.RunFrame();  // the parked sphere reports invisible
    EXPECT_FALSE(group.IsShowIndex(4));
    RecordingElement* second = Make("second", 30.0f);
    group.Add(second);
    EXPECT_EQ(second->index, 4);
    // Reusing slot 4 leaves the count at 6, because it counts slots ever taken, not objects held.
    EXPECT_EQ(group.curCount(), 6);

    // Not held: removing, moving and resizing do nothing; adding twice keeps one slot.
    RecordingElement* stranger = Make("stranger", 0.0f);
    group.Remove(stranger);
    group.ResetPos(stranger);
    group.ResetSize(stranger);
    group.Add(first);
    EXPECT_EQ(group.curCount(), 6);
    // Position and radius both change here, but ResetPos copies just the position: the slot's
    // radius stays 1 until ResetSize makes it 7.
    first->bound = CullBound(7.0f, {500.0f, 0.0f, 3.0f});
    group.ResetPos(first);
    EXPECT_EQ(group.SlotSphere(5).position, (engine::Vector3{500.0f, 0.0f, 3.0f}));
    EXPECT_EQ(group.SlotSphere(5).radius, 1.0f);
    group.ResetSize(first);
    EXPECT_EQ(group.SlotSphere(5).radius, 7.0f);
}

// The repeated object leaves a gap in the slots instead of moving later ones up: a is in slot 0,
// slot 1 is empty and b is in slot 2. The count of 3 includes the gap.
TEST_F(CullGroupControllerTest, TheSameObjectTwiceInTheFirstListIsLoggedAndLeftOut) {
    std::vector<std::string> errors;
    const auto listener = engine::LogSink::AddListener(engine::Unowned([&](const engine::LogMessage& m) {
        if (m.level == engine::LogLevel::Error) errors.emplace_back(m.text);
    }));
    WorldElementCullGroupController group;
    RecordingElement* a = Make("a", 0.0f);
    RecordingElement* b = Make("b", 10.0f);
    group.Init(0, {a, a, b}, camera, nullptr);
    // The listener writes to the local errors list by reference, so it must be removed before that
    // list goes out of scope.
    engine::LogSink::RemoveListener(listener);
    EXPECT_EQ(errors, (std::vector<std::string>{"存在相同对象"}));
    EXPECT_EQ(group.SlotObject(1), nullptr);
    EXPECT_EQ(group.SlotObject(2), b);
    EXPECT_EQ(group.curCount(), 3);
    // Objects of the first list leave by their slot like any other.
    group.Remove(b);
    EXPECT_EQ(b->index, -1);
    EXPECT_EQ(group.Dels(), (std::vector<int>{2}));
}

// Without the slot index an object's slot is where the group holds it, whatever its CullIndex says.
TEST_F(CullGroupControllerTest, WithoutTheSlotIndexObjectsAreFoundInTheList) {
    CullGroupControllerBase::IsOpenCullIndex = false;
    WorldElementCullGroupController group;
    std::vector<ISceneObject*> row = Row(3, 1000.0f);  // out of view
    group.Init(0, row, camera, nullptr);
    // If this index were used, removing e1 would free slot 0 and drop e0 from the group.
    elements[1]->index = 0;  // a stale index
    elements[2]->index = 7;
    group.Remove(row[1]);
    EXPECT_EQ(group.SlotObject(1), nullptr);
    EXPECT_EQ(group.SlotObject(0), row[0]) << "not the slot its index named";
    EXPECT_EQ(group.Dels(), (std::vector<int>{1}));
    elements[2]->bound = CullBound(4.0f, {2500.0f, 0.0f, 9.0f});
    group.ResetPos(row[2]);
    group.ResetSize(row[2]);
    EXPECT_EQ(group.SlotSphere(2).position, (engine::Vector3{2500.0f, 0.0f, 9.0f}));
    EXPECT_EQ(group.SlotSphere(2).radius, 4.0f);
    // The flag is static and outlives this group, so it is set back for the tests that follow.
    CullGroupControllerBase::IsOpenCullIndex = true;
}

// Two zoom levels decide whether an object shows: the group's own, set by SetCullMask, and the
// queue's CurZoomType. An object must pass both.
TEST_F(CullGroupControllerTest, CullMaskHidesLayersBelowTheZoomAndShowsThemAgain) {
    WorldElementCullGroupController group;
    RecordingElement* layer3 = Make("layer3", 0.0f, 0, 3);
    RecordingElement* layer8 = Make("layer8", 10.0f, 0, 8);
    group.Init(0, {layer3, layer8}, camera, nullptr);
    player.RunFrame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"show layer3", "show layer8"}));
    // Layer 3 fails 3 >= 4 and hides, while layer 8 passes and stays. At zoom 3 the test 3 >= 3
    // passes again, and no new frame is needed for either change.
    group.SetCullMask(4);
    EXPECT_EQ(Take(), (std::vector<std::string>{"hide layer3"}));
    EXPECT_EQ(group.zoomVal(), 4);
    group.SetCullMask(3);
    EXPECT_EQ(Take(), (std::vector<std::string>{"show layer3"}));
    // The queue's own zoom keeps a newly visible object of a low layer out.
    ElementsShowQueue::CurZoomType = 4;
    RecordingElement* late = Make("late", 20.0f, 0, 3);
    group.Add(late);
    player.RunFrame();
    EXPECT_TRUE(Take().empty());
    // The group records the sphere as visible even though the queue refused the show, so the slot
    // can be shown by a later mask change.
    EXPECT_TRUE(group.IsShowIndex(late->index));
}

// Visibility is remembered while the group is off, so enabling can show the objects again without
// waiting for a frame.
TEST_F(CullGroupControllerTest, DisablingHidesAndEnablingReShowsWhatWasInView) {
    WorldElementCullGroupController group;
    std::vector<ISceneObject*> row = Row(3, 10.0f);
    group.Init(0, row, camera, nullptr);
    player.RunFrame();
    Take();
    group.SetEnable(false, 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"hide e0", "hide e1", "hide e2"}));
    EXPECT_FALSE(group.cullingGroup()->Enabled());
    PanTo(15.0f);  // still in view; the disabled group reports nothing
    player.RunFrame();
    EXPECT_TRUE(Take().empty());
    group.SetEnable(true, 0);
    // No frame has run since enabling, so these shows come from the remembered slots.
    EXPECT_EQ(Take(), (std::vector<std::string>{"show e0", "show e1", "show e2"}));
    // Enabling at a zoom above their layer keeps them hidden.
    group.SetEnable(false, 0);
    Take();
    for (auto& e : elements)
        e->layer = 2;
    // Layer 2 fails 2 >= 5, so the remembered slots are passed over.
    group.SetEnable(true, 5);
    EXPECT_TRUE(Take().empty());
}

// The objects are destroyed while their shows still wait at priority 2, so the queue must drop its
// pointers to them as well.
TEST_F(CullGroupControllerTest, DestroyDestroysEveryHeldObjectAndTheQueueForgetsThem) {
    WorldElementCullGroupController group;
    std::vector<ISceneObject*> row = Row(3, 10.0f, 2);
    group.Init(0, row, camera, nullptr);
    player.RunFrame();
    EXPECT_EQ(ElementsShowQueue::ShowQueueCount(2), 3u);
    group.Destroy();
    // There are no hide events, because none of the three had been shown yet.
    EXPECT_EQ(Take(), (std::vector<std::string>{"destroy e0", "destroy e1", "destroy e2"}));
    EXPECT_EQ(ElementsShowQueue::ShowQueueCount(2), 0u);
    EXPECT_EQ(group.cullingGroup(), nullptr);
    // Frees the elements for real; an entry left in the queue would make the next FixedUpdate call
    // into freed memory.
    elements.clear();
    ElementsShowQueue::FixedUpdate();
    EXPECT_TRUE(Take().empty());
    group.Add(Make("after", 0.0f));  // a destroyed group takes nothing
    EXPECT_EQ(elements.back()->index, -1);
}

// The root is shared by the element groups, not made per group. The boss layer is hidden by moving
// its static root away to clearPos and shown by putting it back at the origin, without using the
// queue.
TEST_F(CullGroupControllerTest, ElementGroupsShareOneRootAndTheBossLayerMoves) {
    WorldElementCullGroupController first;
    WorldElementCullGroupController second;
    first.Init(0, {}, camera, nullptr);
    second.Init(0, {}, camera, nullptr);
    ASSERT_NE(first.RootNode(), nullptr);
    EXPECT_EQ(first.RootNode(), second.RootNode());
    EXPECT_EQ(first.RootNode()->GetGameObject()->Name(), "WorldElementController");
    // Stops the test here if the root is missing, since the next checks dereference it.
    ASSERT_TRUE(WorldElementCullGroupController::clearRoot);
    WorldElementCullGroupController::HideBossLayer();
    EXPECT_EQ(WorldElementCullGroupController::clearRoot->Position(),
              WorldElementCullGroupController::clearPos);
    WorldElementCullGroupController::ShowBossLayer();
    EXPECT_EQ(WorldElementCullGroupController::clearRoot->Position(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
}

// The bound stores its point in two dimensions, with the world z in pos.y and the height dropped.
// Setting (1, 9, 2) therefore gives pos.x = 1 and pos.y = 2, and Pos() returns height 0.
TEST(CullBoundTest, KeepsTheGroundPlaneOfItsPoint) {
    CullBound bound(2.5f, {3.0f, 7.0f, -4.0f});
    EXPECT_EQ(bound.Pos(), (engine::Vector3{3.0f, 0.0f, -4.0f}));
    bound.SetPos({1.0f, 9.0f, 2.0f});
    EXPECT_EQ(bound.pos.x, 1.0f);
    EXPECT_EQ(bound.pos.y, 2.0f);
    EXPECT_EQ(bound.Radius, 2.5f);
    RecordingElement a("a", nullptr, {});
    CullGroupControllerBase::sceneKey key{1, 2, &a};
    EXPECT_TRUE(key == (CullGroupControllerBase::sceneKey{1, 2, &a}));
    // Two keys are equal when Id, Index and object all match, so a different Index is enough to
    // tell them apart. Against an object, the pointer alone decides.
    EXPECT_FALSE(key == (CullGroupControllerBase::sceneKey{1, 3, &a}));
    EXPECT_TRUE(key == static_cast<const ISceneObject*>(&a));
}

}  // namespace
}  // namespace Game::SceneCull::testing

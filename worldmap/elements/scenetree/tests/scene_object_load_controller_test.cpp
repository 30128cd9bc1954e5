// The scene object loader on the fixed-delta player (0.25 s frames: a refresh needs five frames
// of movement after the last one, a trim twenty-one), driven by a host component as a scene
// would: immediate and queued shows and hides, the waiting queue and its trim, weights, forced
// refreshes, removal, destruction, and the mended cases.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/testing/lifecycle_tracer.h"
#include "worldmap/elements/scenetree/linear_scene_tree.h"
#include "worldmap/elements/scenetree/scene_object_load_controller.h"
#include "worldmap/elements/scenetree/scene_transform_detector.h"
#include "worldmap/elements/scenetree/tests/scene_tree_test_support.h"

namespace WorldMapFrameWork {
namespace {

using test::TestTarget;
using test::Trace;

// The host: hands its detector to the loader every frame.
class LoaderHost : public engine::MonoBehaviour {
public:
    void Update() override {
        if (controller && detector) controller->RefreshDetector(detector);
    }
    SceneObjectLoadController* controller = nullptr;
    IDetector* detector = nullptr;
};

class LoaderTest : public ::testing::Test {
protected:
    LoaderTest() {
        loaderObject = engine::GameObject::Create("Loader");
        loader = loaderObject->AddComponent<SceneObjectLoadController>();
        host = loaderObject->AddComponent<LoaderHost>();
        detectorObject = engine::GameObject::Create("Detector");
        detector = detectorObject->AddComponent<SceneTransformDetector>();
        detector->detectorSize = {50, 100, 50};
        host->controller = loader;
        host->detector = detector;
    }

    TestTarget* Target(const std::string& name, float x, float z, bool waits = false) {
        targets.push_back(std::make_unique<TestTarget>(
            &trace, name, engine::Bounds::FromCenterSize({x, 0, z}, {2, 2, 2}), waits));
        return targets.back().get();
    }
    void Add(TestTarget* t) { loader->AddSceneBlockObject(t); }
    void DetectorAt(float x, float z) { detectorObject->GetTransform()->SetPosition({x, 0, z}); }
    // Runs the frames and hands back what they showed and hid.
    Trace Frames(int count) {
        player.RunFrames(count);
        Trace out;
        out.swap(trace);
        return out;
    }

    const engine::Vector3 centre{500, 0, 500};
    const engine::Vector3 size{1000, 100, 1000};
    Trace trace;  // before the player: its teardown may still write here
    engine::Player player{engine::testing::FixedSettings(0.25, 0.25)};
    std::vector<std::unique_ptr<TestTarget>> targets;
    engine::GameObject* loaderObject = nullptr;
    SceneObjectLoadController* loader = nullptr;
    LoaderHost* host = nullptr;
    engine::GameObject* detectorObject = nullptr;
    SceneTransformDetector* detector = nullptr;
};

TEST_F(LoaderTest, ImmediateModeWithoutAWaitingQueueHidesAtTheNextRefresh) {
    loader->Init(centre, size, false, 25, 0, TreeType::LinearQuadTree);
    TestTarget* a = Target("a", 100, 100);
    Add(a);
    EXPECT_EQ(a->shows, 0);  // no detector known yet
    DetectorAt(100, 100);
    EXPECT_EQ(Frames(1), (Trace{"show a"}));
    EXPECT_EQ(a->shownUnder, loaderObject->GetTransform());
    DetectorAt(600, 600);
    EXPECT_EQ(Frames(4), Trace{});  // 1.0 s of movement: not yet past the interval
    EXPECT_EQ(Frames(1), (Trace{"hide a"}));
    EXPECT_EQ(loader->LoadedCount(), 0u);
    EXPECT_EQ(loader->PreDestroyCount(), 0);
}

TEST_F(LoaderTest, DefaultsKeepTwentyFourWaitingAndTrimTwentyFiveToFifteenHeaviestFirst) {
    loader->Init(centre, size, false, TreeType::LinearQuadTree);  // 25, 15, 1 s, 5 s, depth 4
    // Object i at x = 10 (i + 1); the range starts at left and reaches far to the right.
    std::vector<TestTarget*> objects;
    for (int i = 0; i < 25; ++i) {
        objects.push_back(Target(std::to_string(i), 10.0f * (i + 1), 500));
        Add(objects.back());
    }
    detector->detectorSize = {2000, 100, 2000};
    auto rangeFrom = [&](float left) { DetectorAt(left + 1000, 500); };
    rangeFrom(0);
    EXPECT_EQ(Frames(1).size(), 25u);  // all shown by the first refresh
    // Refresh k leaves object k - 2 behind: object i was reported again i times (its weight).
    for (int k = 2; k <= 25; ++k) {
        rangeFrom(10.0f * (k - 1) + 5);
        EXPECT_EQ(Frames(5), Trace{}) << "refresh " << k;
    }
    EXPECT_EQ(loader->PreDestroyCount(), 24);
    EXPECT_FLOAT_EQ(loader->FindSceneObject(objects[7])->Weight(), 7.0f);
    // Twenty-four waiting, the detector moving: nothing is hidden however long it goes on.
    for (int f = 0; f < 40; ++f) {
        rangeFrom(245.0f + 0.01f * static_cast<float>(f + 1));
        EXPECT_EQ(Frames(1), Trace{});
    }
    rangeFrom(255);  // object 24 leaves too: twenty-five wait
    EXPECT_EQ(Frames(5), Trace{});
    EXPECT_EQ(loader->PreDestroyCount(), 25);
    // 0.25 s of the trim's 5 s went in that frame; more than 5 s after twenty more.
    for (int f = 0; f < 19; ++f) {
        rangeFrom(255.0f + 0.01f * static_cast<float>(f + 1));
        EXPECT_EQ(Frames(1), Trace{}) << f;
    }
    EXPECT_EQ(Frames(1), (Trace{"hide 24", "hide 23", "hide 22", "hide 21", "hide 20", "hide 19", "hide 18",
                                "hide 17", "hide 16", "hide 15"}));
    EXPECT_EQ(loader->PreDestroyCount(), 15);
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(objects[static_cast<std::size_t>(i)]->Shown()) << i;
    EXPECT_FLOAT_EQ(loader->FindSceneObject(objects[20])->Weight(), 0.0f);  // hiding resets it
}

TEST_F(LoaderTest, AnObjectBackBeforeTheTrimKeepsItsWeightAndIsNeitherHiddenNorShownAgain) {
    loader->Init(centre, size, false, 2, 1, TreeType::QuadTree);
    TestTarget* a = Target("a", 100, 100);
    Add(a);
    detector->detectorSize = {500, 100, 100};
    DetectorAt(200, 100);  // x -50..450
    EXPECT_EQ(Frames(1), (Trace{"show a"}));
    for (float x : {201.0f, 200.0f, 201.0f}) {  // three more refreshes with a in range
        DetectorAt(x, 100);
        Frames(5);
    }
    const SceneObject* wa = loader->FindSceneObject(a);
    EXPECT_FLOAT_EQ(wa->Weight(), 3.0f);
    DetectorAt(500, 100);  // x 250..750: a leaves
    EXPECT_EQ(Frames(5), Trace{});
    EXPECT_EQ(wa->Flag, CreateFlag::OutofBounds);
    EXPECT_EQ(loader->PreDestroyCount(), 1);
    DetectorAt(200, 100);  // back
    EXPECT_EQ(Frames(5), Trace{});
    EXPECT_EQ(wa->Flag, CreateFlag::Old);
    EXPECT_FLOAT_EQ(wa->Weight(), 3.0f);
    EXPECT_EQ(a->shows, 1);

    // b, light, leaves: with a's stale entry two wait, the trim's count. The trim pops the
    // heavier, a's, finds it back in range and drops it; b stays shown.
    TestTarget* b = Target("b", 300, 100);
    Add(b);
    EXPECT_EQ(trace, (Trace{"show b"}));
    trace.clear();
    for (float x : {-100.0f, -101.0f}) {  // x -350..150: only a; b is marked, then leaves
        DetectorAt(x, 100);
        Frames(5);
    }
    EXPECT_EQ(loader->PreDestroyCount(), 2);
    EXPECT_EQ(loader->FindSceneObject(b)->Flag, CreateFlag::OutofBounds);
    EXPECT_EQ(Frames(30), Trace{});
    EXPECT_EQ(loader->PreDestroyCount(), 1);
    EXPECT_TRUE(a->Shown());
    EXPECT_TRUE(b->Shown());
    EXPECT_EQ(loader->FindSceneObject(b)->Flag, CreateFlag::OutofBounds);
}

TEST_F(LoaderTest, AnObjectReportedByTwoLeavesCountsOnceARefresh) {
    loader->Init(centre, size, false, TreeType::LinearQuadTree);  // depth 4: cells of 62.5
    TestTarget* a = Target("a", 62.5f, 510);                      // over the line x = 62.5
    Add(a);
    const auto* tree = dynamic_cast<const LinearSceneTree<SceneObject>*>(loader->Tree());
    ASSERT_NE(tree, nullptr);
    int leaves = 0;
    for (const auto& [key, leaf] : tree->Leaves())
        leaves += leaf.Contains(loader->FindSceneObject(a)) ? 1 : 0;
    EXPECT_EQ(leaves, 2);
    DetectorAt(60, 510);
    EXPECT_EQ(Frames(1), (Trace{"show a"}));
    for (int refresh = 1; refresh <= 3; ++refresh) {
        DetectorAt(refresh % 2 ? 61.0f : 60.0f, 510);
        Frames(5);
        EXPECT_FLOAT_EQ(loader->FindSceneObject(a)->Weight(), static_cast<float>(refresh));
    }
}

TEST_F(LoaderTest, QueuedModeCancelsAShowStillQueuedAndRunsAtOnceWhenIdle) {
    // One leaf: a walk reports the newest first, so b (added first) is queued last.
    loader->Init(centre, size, true, 25, 0, 1.0f, 5.0f, TreeType::LinearQuadTree, 0);
    TestTarget* b = Target("b", 900, 900, true);
    Add(b);
    std::vector<TestTarget*> slow;
    for (int i = 0; i < 12; ++i) {
        slow.push_back(Target("a" + std::to_string(i), 100.0f + i, 100, true));
        Add(slow.back());
    }
    detector->detectorSize = {1000, 100, 1000};
    DetectorAt(500, 500);
    // The first show runs inside the refresh, the next at the end of the frame; one a frame on.
    EXPECT_EQ(Frames(1), (Trace{"show a11", "show a10"}));
    EXPECT_TRUE(loader->IsTaskRunning());
    detector->detectorSize = {300, 100, 300};  // b leaves; its show is still queued
    DetectorAt(150, 150);
    EXPECT_EQ(Frames(5).size(), 5u);
    EXPECT_EQ(loader->FindSceneObject(b)->Flag, CreateFlag::None);
    Frames(20);
    EXPECT_EQ(b->shows, 0);
    EXPECT_EQ(b->hides, 0);
    for (TestTarget* a : slow)
        EXPECT_EQ(a->shows, 1) << a->name;
    EXPECT_FALSE(loader->IsTaskRunning());
    EXPECT_EQ(loader->QueuedTaskCount(), 0u);

    // Idle: a show that asks no wait runs inside the call that queued it, and the task ends.
    TestTarget* c = Target("c", 120, 120, false);
    Add(c);
    EXPECT_EQ(c->shows, 1);
    EXPECT_FALSE(loader->IsTaskRunning());
    EXPECT_EQ(c->shownUnder, loaderObject->GetTransform());
}

TEST_F(LoaderTest, AnObjectAddedAfterTheFirstRefreshIsShownAtOnceWhenInRange) {
    loader->Init(centre, size, false, TreeType::OcTree);
    DetectorAt(400, 400);
    Frames(1);  // the first refresh: nothing to show, the detector is known
    TestTarget* near = Target("near", 410, 390);
    TestTarget* far = Target("far", 800, 800);
    Add(near);
    Add(far);
    EXPECT_EQ(trace, (Trace{"show near"}));
    trace.clear();
    EXPECT_EQ(Frames(10), Trace{});  // still: no refresh shows far or shows near again
    EXPECT_EQ(near->shows, 1);

    // Before any refresh an added object waits for the first one.
    engine::GameObject* other = engine::GameObject::Create("Other loader");
    auto* second = other->AddComponent<SceneObjectLoadController>();
    second->Init(centre, size, false, TreeType::LinearOcTree);
    TestTarget* waiting = Target("waiting", 405, 405);
    second->AddSceneBlockObject(waiting);
    EXPECT_EQ(waiting->shows, 0);
    other->AddComponent<LoaderHost>()->controller = second;
    other->GetComponent<LoaderHost>()->detector = detector;
    EXPECT_EQ(Frames(2), (Trace{"show waiting"}));
}

TEST_F(LoaderTest, ARemovedShownObjectLeavesByTheOutOfRangePath) {
    loader->Init(centre, size, false, 25, 0, TreeType::LinearQuadTree);
    TestTarget* a = Target("a", 100, 100);
    Add(a);
    DetectorAt(100, 100);
    EXPECT_EQ(Frames(1), (Trace{"show a"}));
    loader->RemoveSceneBlockObject(a);
    EXPECT_EQ(loader->FindSceneObject(a), nullptr);
    EXPECT_EQ(a->hides, 0);             // not at the call
    loader->RemoveSceneBlockObject(a);  // twice: nothing more
    // The removal forces a refresh though the detector stands still.
    EXPECT_EQ(Frames(4), Trace{});
    EXPECT_EQ(Frames(1), (Trace{"hide a"}));
    EXPECT_EQ(Frames(10), Trace{});
}

TEST_F(LoaderTest, AStillDetectorAtTheOriginWalksNothingUntilForced) {
    loader->Init({0, 0, 0}, {200, 100, 200}, false, TreeType::LinearQuadTree);
    test::CountingDetector counted(*detector);
    host->detector = &counted;
    DetectorAt(0, 0);
    TestTarget* a = Target("a", 10, 10);
    Add(a);  // forces the first refresh
    EXPECT_EQ(Frames(1), (Trace{"show a"}));
    counted.codeCalls = counted.detectedCalls = 0;
    EXPECT_EQ(Frames(30), Trace{});
    EXPECT_EQ(counted.Calls(), 0);

    loader->IsRefreshDetector(true);
    Frames(4);
    EXPECT_EQ(counted.Calls(), 0);
    Frames(1);
    EXPECT_GT(counted.codeCalls, 0);
    counted.codeCalls = counted.detectedCalls = 0;
    Frames(30);
    EXPECT_EQ(counted.Calls(), 0);

    TestTarget* b = Target("b", -10, -10);
    Add(b);  // shown at once (the last detector covers it); the add forces a refresh too
    Frames(5);
    EXPECT_GT(counted.codeCalls, 0);
    EXPECT_EQ(b->shows, 1);
}

TEST_F(LoaderTest, ADestroyedControllerHidesNothing) {
    loader->Init(centre, size, true, TreeType::QuadTree);
    TestTarget* a = Target("a", 100, 100);
    TestTarget* slow = Target("slow", 101, 100, true);
    TestTarget* queued = Target("queued", 102, 100, true);
    for (TestTarget* t : {a, slow, queued})
        Add(t);
    DetectorAt(100, 100);
    Frames(1);
    EXPECT_TRUE(loader->IsTaskRunning());
    engine::Destroy(loaderObject);
    Frames(3);
    for (TestTarget* t : {a, slow, queued})
        EXPECT_EQ(t->hides, 0) << t->name;
    EXPECT_EQ(a->shows + slow->shows + queued->shows, 2);  // the task stopped with it
}

// ---- the mended cases

TEST_F(LoaderTest, AddingARegisteredObjectAgainStoresItAnewAndKeepsItsState) {
    loader->Init(centre, size, false, 25, 0, TreeType::QuadTree);
    TestTarget* a = Target("a", 100, 100);
    Add(a);
    DetectorAt(100, 100);
    EXPECT_EQ(Frames(1), (Trace{"show a"}));
    const SceneObject* wrapper = loader->FindSceneObject(a);
    a->box = engine::Bounds::FromCenterSize({700, 0, 700}, {2, 2, 2});  // moved away
    Add(a);
    EXPECT_EQ(loader->FindSceneObject(a), wrapper);
    EXPECT_EQ(a->shows, 1);
    // One entry, at its new place: the next refresh finds it out of range and hides it once.
    EXPECT_EQ(Frames(5), (Trace{"hide a"}));
    DetectorAt(700, 700);
    EXPECT_EQ(Frames(5), (Trace{"show a"}));
    loader->RemoveSceneBlockObject(a);
    DetectorAt(100, 100);
    EXPECT_EQ(Frames(5), (Trace{"hide a"}));
    DetectorAt(700, 700);
    EXPECT_EQ(Frames(10), Trace{});  // nothing left behind in the tree
}

TEST_F(LoaderTest, TheQueueTaskStartsAgainAfterItsObjectWasDeactivated) {
    loader->Init(centre, size, true, 25, 0, TreeType::LinearQuadTree);
    std::vector<TestTarget*> slow;
    for (int i = 0; i < 6; ++i) {
        slow.push_back(Target("s" + std::to_string(i), 100.0f + i, 100, true));
        Add(slow.back());
    }
    DetectorAt(100, 100);
    Frames(1);
    EXPECT_TRUE(loader->IsTaskRunning());
    loaderObject->SetActive(false);  // stops the task mid-queue
    EXPECT_FALSE(loader->IsTaskRunning());
    Frames(2);
    loaderObject->SetActive(true);
    Add(Target("late", 103, 103, true));  // a new queued step starts the task again
    Frames(10);
    for (const auto& t : targets)
        EXPECT_EQ(t->shows, 1) << t->name;
    EXPECT_FALSE(loader->IsTaskRunning());
}

TEST_F(LoaderTest, AShowThatThrowsIsLoggedAndTheQueueGoesOn) {
    engine::LogCapture log;
    loader->Init(centre, size, true, 25, 0, TreeType::LinearQuadTree);
    TestTarget* bad = Target("bad", 100, 100);
    bad->throws = true;
    TestTarget* good = Target("good", 101, 100);
    Add(good);
    Add(bad);  // walked first
    DetectorAt(100, 100);
    EXPECT_EQ(Frames(1), (Trace{"show bad", "show good"}));
    EXPECT_TRUE(log.Contains("show of bad failed"));
    EXPECT_FALSE(loader->IsTaskRunning());
}

TEST_F(LoaderTest, ADestroyedDetectorIsNotAskedByALaterAdd) {
    loader->Init(centre, size, false, TreeType::LinearQuadTree);
    DetectorAt(100, 100);
    Frames(1);
    host->detector = nullptr;
    engine::Destroy(detectorObject);
    Frames(1);
    TestTarget* a = Target("a", 100, 100);
    Add(a);
    EXPECT_EQ(a->shows, 0);
}

TEST_F(LoaderTest, InitRunsOnceAndARefusedDepthLeavesTheLoaderInert) {
    EXPECT_THROW(loader->Init(centre, size, false, 25, 15, 1.0f, 5.0f, TreeType::LinearOcTree, 11),
                 SceneTreeException);
    EXPECT_FALSE(loader->IsInitialized());
    TestTarget* early = Target("early", 100, 100);
    Add(early);  // before Init: ignored
    loader->RefreshDetector(detector);
    loader->Init(centre, size, false, 25, 15, 1.0f, 5.0f, TreeType::LinearOcTree, 10);
    loader->Init(centre, size, false, TreeType::QuadTree);  // again: nothing
    EXPECT_TRUE(loader->IsInitialized());
    EXPECT_EQ(loader->Tree()->MaxDepth(), 10);
    EXPECT_EQ(loader->FindSceneObject(early), nullptr);
    loader->AddSceneBlockObject(nullptr);
    loader->RemoveSceneBlockObject(nullptr);
    loader->RefreshDetector(nullptr);
    // A tree type outside the four makes a linear quadtree.
    engine::GameObject* other = engine::GameObject::Create("Other");
    auto* second = other->AddComponent<SceneObjectLoadController>();
    second->Init(centre, size, false, static_cast<TreeType>(9));
    EXPECT_NE(dynamic_cast<const LinearSceneTree<SceneObject>*>(second->Tree()), nullptr);
}

}  // namespace
}  // namespace WorldMapFrameWork

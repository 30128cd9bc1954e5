// Linear trees: where objects are stored, what walks report, removal through the objects' own
// node records (also after Clear), and the cases of a single leaf and of boxes off the tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "platform/testing/lifecycle_tracer.h"
#include "worldmap/elements/scenetree/linear_scene_oc_tree.h"
#include "worldmap/elements/scenetree/linear_scene_quad_tree.h"
#include "worldmap/elements/scenetree/morton.h"
#include "worldmap/elements/scenetree/scene_camera_detector.h"
#include "worldmap/elements/scenetree/scene_transform_detector.h"
#include "worldmap/elements/scenetree/tests/scene_tree_test_support.h"

namespace WorldMapFrameWork {
namespace {

using test::BoxMinMax;
using test::TestSceneBox;

// Looks the box up in the leaves themselves rather than through its own node records, so a test
// can compare the two sides. The set drops the order in which the leaves are visited.
std::set<uint32_t> KeysHolding(const LinearSceneTree<TestSceneBox>& tree, const TestSceneBox* box) {
    std::set<uint32_t> keys;
    for (const auto& [key, leaf] : tree.Leaves())
        if (leaf.Contains(box)) keys.insert(key);
    return keys;
}

class LinearSceneTreeTest : public engine::testing::PlayerTest {
protected:
    // The region is centred on the object, and `size` is its full extent: centre x 250 with size
    // 40 covers 230 to 270. No frame is run here; the region walks work straight after this call.
    SceneTransformDetector* BoxDetector(engine::Vector3 centre, engine::Vector3 size) {
        engine::GameObject* go = engine::GameObject::Create("BoxDetector");
        go->GetTransform()->SetPosition(centre);
        auto* detector = go->AddComponent<SceneTransformDetector>();
        detector->detectorSize = size;
        return detector;
    }
    // Looks straight down on the point from the height; started by one frame.
    SceneCameraDetector* DownCamera(engine::Vector3 ground, float height) {
        engine::GameObject* go = engine::GameObject::Create("CameraDetector");
        go->GetTransform()->SetPositionAndRotation(ground + engine::Vector3{0, height, 0},
                                                   engine::Quaternion::Euler(90, 0, 0));
        auto* camera = go->AddComponent<engine::Camera>();
        // With a square aspect the view is as wide as it is high, so on the ground it reaches
        // height * tan(30°) to each side: about 173 from a height of 300, 17 from 30.
        camera->SetAspect(1.0f);
        camera->SetFieldOfView(60.0f);
        auto* detector = go->AddComponent<SceneCameraDetector>();
        player.RunFrame();
        return detector;
    }
    // Keeps the order of the reports and their repeats, since both are part of what the tests
    // check. A box reported from two leaves is in the result twice.
    std::vector<TestSceneBox*> Walk(ISeparateTree<TestSceneBox>& tree, IDetector* detector) {
        std::vector<TestSceneBox*> reported;
        tree.Trigger(detector, [&](TestSceneBox* box) { reported.push_back(box); });
        return reported;
    }
};

TEST_F(LinearSceneTreeTest, ABoxOverASplitLineIsStoredInBothCellsAndReportedOnceForEach) {
    LinearSceneQuadTree<TestSceneBox> tree({500, 0, 500}, {1000, 100, 1000}, 2);  // cells of 250
    // x 240..260 crosses the line at 250 while z 10..20 stays in the first row, so the box lies in
    // cells (0, 0) and (1, 0). x takes the even bits of the key, which makes these keys 0 and 1.
    TestSceneBox box("straddler", BoxMinMax({240, 0, 10}, {260, 10, 20}));
    tree.Add(&box);
    EXPECT_EQ(KeysHolding(tree, &box), (std::set<uint32_t>{0, 1}));
    // Leaves exist only where something was stored: two here, not the sixteen cells of the grid.
    EXPECT_EQ(tree.Leaves().size(), 2u);
    ASSERT_NE(box.GetNodes(), nullptr);
    // One record for each leaf that holds the box; removal depends on these.
    EXPECT_EQ(box.GetNodes()->size(), 2u);

    // A box walk that reaches cells (0, 0) and (1, 0), and a camera looking down on the split.
    auto* region = BoxDetector({250, 0, 15}, {40, 200, 20});
    EXPECT_EQ(Walk(tree, region), (std::vector<TestSceneBox*>{&box, &box}));
    auto* camera = DownCamera({250, 0, 100}, 300);
    EXPECT_EQ(Walk(tree, camera), (std::vector<TestSceneBox*>{&box, &box}));

    // A walk that reaches only cell (1, 0) reports it once.
    auto* right = BoxDetector({255, 0, 15}, {6, 200, 6});
    // The region now covers x 255..261. It still overlaps the box, which ends at 260, but lies
    // wholly right of the line at 250, so the leaf of cell (0, 0) is not reached.
    right->GetTransform()->SetPosition({258, 0, 15});
    EXPECT_EQ(Walk(tree, right), (std::vector<TestSceneBox*>{&box}));
}

TEST_F(LinearSceneTreeTest, NewObjectsAreReportedFirstAndStoredOnceALeaf) {
    // Depth 1 gives cells of 50, and both boxes lie in the cell from -50 to 0 on each axis. They
    // share one leaf, so the order of the reports is the order inside that leaf.
    LinearSceneQuadTree<TestSceneBox> tree({0, 0, 0}, {100, 10, 100}, 1);
    TestSceneBox a("a", BoxMinMax({-40, 0, -40}, {-30, 1, -30}));
    TestSceneBox b("b", BoxMinMax({-20, 0, -20}, {-10, 1, -10}));
    tree.Add(&a);
    tree.Add(&b);
    tree.Add(&a);  // again: one entry still, or a removal would leave one behind
    auto* detector = BoxDetector({-25, 0, -25}, {50, 50, 50});
    // b was stored last and comes first. Adding a again neither made a second entry nor moved a to
    // the front, which would have given a, b.
    EXPECT_EQ(Walk(tree, detector), (std::vector<TestSceneBox*>{&b, &a}));
    tree.Remove(&a);
    EXPECT_FALSE(tree.Contains(&a));
    EXPECT_EQ(Walk(tree, detector), (std::vector<TestSceneBox*>{&b}));
}

TEST_F(LinearSceneTreeTest, DepthZeroKeepsEverythingInOneLeafThatTheCameraWalkTestsWhole) {
    LinearSceneQuadTree<TestSceneBox> tree({0, 0, 0}, {100, 10, 100}, 0);
    TestSceneBox inside("inside", BoxMinMax({10, 0, 10}, {12, 1, 12}));
    // Only the corner x 45..50, z -50..-40 lies on the tree, which ends at 50 and -50. That
    // overlap is enough to be stored.
    TestSceneBox overEdge("over the edge", BoxMinMax({45, 0, -60}, {70, 1, -40}));
    TestSceneBox outside("outside", BoxMinMax({60, 0, 60}, {70, 1, 70}));
    for (TestSceneBox* b : {&inside, &overEdge, &outside})
        tree.Add(b);
    EXPECT_EQ(KeysHolding(tree, &inside), (std::set<uint32_t>{0}));
    EXPECT_EQ(KeysHolding(tree, &overEdge), (std::set<uint32_t>{0}));
    EXPECT_FALSE(tree.Contains(&outside));

    auto* away = DownCamera({5000, 0, 5000}, 50);
    // The wrapper counts the questions the walk puts to the camera, so the test sees how much work
    // was done and not just that nothing came back.
    test::CountingDetector counted(*away);
    EXPECT_TRUE(Walk(tree, &counted).empty());
    EXPECT_EQ(counted.codeCalls, 8);  // the box's eight corners, nothing more
    // With all eight corners out of view the walk ends before it asks about a stored box.
    EXPECT_EQ(counted.detectedCalls, 0);
    auto* above = DownCamera({10, 0, 10}, 30);
    // From a height of 30 the view covers about x -7..27 at the ground. Both boxes are in the one
    // visible leaf, yet the box starting at x 45 is left out, so stored boxes are tested one by
    // one.
    EXPECT_EQ(Walk(tree, above), (std::vector<TestSceneBox*>{&inside}));
    auto* region = BoxDetector({50, 0, -50}, {20, 20, 20});
    EXPECT_EQ(Walk(tree, region), (std::vector<TestSceneBox*>{&overEdge}));
}

TEST_F(LinearSceneTreeTest, BoxesOffTheTreeAreNotStoredAndBoxesOverItsEdgeLandInTheBorderCells) {
    LinearSceneQuadTree<TestSceneBox> tree({500, 0, 500}, {1000, 100, 1000}, 2);
    TestSceneBox off("off", BoxMinMax({1200, 0, 10}, {1300, 10, 20}));
    // Inside the tree on x and z but below it: the tree spans y -50..50. Height counts for whether
    // a box is stored, although the quadtree's keys are made from x and z alone.
    TestSceneBox under("under", BoxMinMax({10, -300, 10}, {20, -200, 20}));
    // The part on the tree is x 0..20 and z 900..1000, which is column 0 and row 3 (750..1000).
    // The parts beyond the edge add no further cells.
    TestSceneBox edge("over the edge", BoxMinMax({-50, 0, 900}, {20, 10, 1100}));
    tree.Add(&off);
    tree.Add(&under);
    tree.Add(&edge);
    tree.Add(nullptr);
    EXPECT_FALSE(tree.Contains(&off));
    EXPECT_FALSE(tree.Contains(&under));
    // A box that was never stored has no record list at all, unlike a removed one, whose list is
    // there but empty.
    EXPECT_EQ(off.GetNodes(), nullptr);
    EXPECT_EQ(KeysHolding(tree, &edge), (std::set<uint32_t>{Morton2(0, 3)}));
}

TEST_F(LinearSceneTreeTest, RemovalGoesThroughTheNodeRecordsAndChangesNothingTheSecondTime) {
    LinearSceneQuadTree<TestSceneBox> tree({500, 0, 500}, {1000, 100, 1000}, 2);
    // x and z 100..400 cross the line at 250 on both axes, so the box is in the four cells with
    // keys 0 to 3. The next box covers the same four.
    TestSceneBox kept("kept", BoxMinMax({100, 0, 100}, {400, 10, 400}));
    TestSceneBox gone("gone", BoxMinMax({200, 0, 200}, {300, 10, 300}));
    TestSceneBox never("never added", BoxMinMax({200, 0, 200}, {300, 10, 300}));
    tree.Add(&kept);
    tree.Add(&gone);
    // Has the same bounds as a stored box but no records. Removal must not go by position, or this
    // call could disturb entries it does not own.
    tree.Remove(&never);
    tree.Remove(&gone);
    EXPECT_FALSE(tree.Contains(&gone));
    ASSERT_NE(gone.GetNodes(), nullptr);
    EXPECT_TRUE(gone.GetNodes()->empty());
    tree.Remove(&gone);
    EXPECT_EQ(KeysHolding(tree, &kept), (std::set<uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(tree.Leaves().size(), 4u);  // emptied leaves stay
    // Now the four leaves hold nothing, and they still stay in the tree.
    tree.Remove(&kept);
    EXPECT_EQ(tree.Leaves().size(), 4u);
    for (const auto& [key, leaf] : tree.Leaves())
        EXPECT_TRUE(leaf.Datas().Empty()) << key;
}

TEST_F(LinearSceneTreeTest, AfterClearOldNodeRecordsFindNothingAndTouchNoNewEntry) {
    LinearSceneQuadTree<TestSceneBox> tree({500, 0, 500}, {1000, 100, 1000}, 2);
    TestSceneBox old("old", BoxMinMax({240, 0, 10}, {260, 10, 20}));
    TestSceneBox fresh("fresh", BoxMinMax({240, 0, 10}, {260, 10, 20}));
    tree.Add(&old);
    // Clear drops the leaves without visiting the objects, so the box keeps two records that lead
    // nowhere.
    tree.Clear();
    EXPECT_FALSE(tree.Contains(&old));
    auto* detector = BoxDetector({250, 0, 15}, {40, 200, 20});
    EXPECT_TRUE(Walk(tree, detector).empty());
    ASSERT_NE(old.GetNodes(), nullptr);
    EXPECT_EQ(old.GetNodes()->size(), 2u);  // the records stay, their nodes are gone

    tree.Add(&fresh);  // new leaves under the same keys
    // The old records name cells 0 and 1, where the new leaves now are. They must not be matched
    // to those leaves by key alone; the call just empties the old object's list.
    tree.Remove(&old);
    EXPECT_TRUE(old.GetNodes()->empty());
    EXPECT_EQ(KeysHolding(tree, &fresh), (std::set<uint32_t>{0, 1}));
    EXPECT_EQ(Walk(tree, detector), (std::vector<TestSceneBox*>{&fresh, &fresh}));
}

TEST_F(LinearSceneTreeTest, OctreeStoresByAllThreeAxesAndWalksBoth) {
    LinearSceneOcTree<TestSceneBox> tree({0, 0, 0}, {80, 80, 80}, 2);  // cells of 20
    TestSceneBox low("low", BoxMinMax({-35, -35, -35}, {-25, -25, -25}));
    TestSceneBox high("high", BoxMinMax({25, 25, 25}, {35, 35, 35}));
    // x -35..-25 is cell 0, z 5..15 is cell 2 (0..20), and y -38..38 runs through cells 0 to 3,
    // which gives four keys that differ in y alone.
    TestSceneBox column("column", BoxMinMax({-35, -38, 5}, {-25, 38, 15}));
    for (TestSceneBox* b : {&low, &high, &column})
        tree.Add(b);
    EXPECT_EQ(KeysHolding(tree, &low), (std::set<uint32_t>{0}));
    EXPECT_EQ(KeysHolding(tree, &high), (std::set<uint32_t>{Morton3(3, 3, 3)}));
    EXPECT_EQ(KeysHolding(tree, &column),
              (std::set<uint32_t>{Morton3(0, 0, 2), Morton3(0, 1, 2), Morton3(0, 2, 2), Morton3(0, 3, 2)}));

    // A thin region at the top reaches the column's top cell and the high box.
    auto* top = BoxDetector({0, 33, 0}, {80, 6, 80});
    EXPECT_EQ(Walk(tree, top), (std::vector<TestSceneBox*>{&column, &high}));
    // A camera below the tree looking up sees the column and the low box, the high one too.
    engine::GameObject* go = engine::GameObject::Create("Up");
    go->GetTransform()->SetPositionAndRotation({-30, -200, -30}, engine::Quaternion::Euler(-90, 0, 0));
    // The half angle is 5 degrees, so the view is narrow: about 14 to each side at the low box,
    // 165 units away.
    go->AddComponent<engine::Camera>()->SetFieldOfView(10.0f);
    auto* camera = go->AddComponent<SceneCameraDetector>();
    player.RunFrame();
    std::vector<TestSceneBox*> seen = Walk(tree, camera);
    EXPECT_NE(std::find(seen.begin(), seen.end(), &low), seen.end());
    // Some 235 units up the view reaches only about 21 from its axis at z -30, to z -9. The high
    // box starts at z 25.
    EXPECT_EQ(std::find(seen.begin(), seen.end(), &high), seen.end());
}

TEST_F(LinearSceneTreeTest, ATreeReadsAsTrue) {
    // Nothing is added to either tree, so the conversion to bool does not depend on the contents.
    LinearSceneQuadTree<TestSceneBox> quad({0, 0, 0}, {1, 1, 1}, 0);
    LinearSceneOcTree<TestSceneBox> oc({0, 0, 0}, {1, 1, 1}, 0);
    EXPECT_TRUE(static_cast<bool>(quad));
    EXPECT_TRUE(static_cast<bool>(oc));
    EXPECT_EQ(quad.MaxDepth(), 0);
    EXPECT_EQ(oc.Bounds(), engine::Bounds::FromCenterSize({0, 0, 0}, {1, 1, 1}));
}

}  // namespace
}  // namespace WorldMapFrameWork

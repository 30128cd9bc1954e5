// Node trees: the node an object lands in, objects over a split staying high, a single level,
// adding twice, removal walking on through the siblings, Clear keeping the nodes, the two walks'
// report orders, and a box detector apart from the tree.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "platform/testing/lifecycle_tracer.h"
#include "worldmap/elements/scenetree/scene_camera_detector.h"
#include "worldmap/elements/scenetree/scene_transform_detector.h"
#include "worldmap/elements/scenetree/scene_tree.h"
#include "worldmap/elements/scenetree/tests/scene_tree_test_support.h"

namespace WorldMapFrameWork {
namespace {

using test::BoxMinMax;
using test::TestSceneBox;
using Node = SceneTreeNode<TestSceneBox>;

// The node whose list holds the object, or null.
const Node* Holder(const Node& node, const TestSceneBox* obj) {
    // The search is depth first and asks a node's own list before its children, so it stops at the
    // first node holding the object. An object stored nowhere gives null after the whole tree was
    // visited.
    if (node.ObjectList().Contains(obj)) return &node;
    // Nodes are made on demand, so a slot can be null and is tested before the descent.
    for (int i = 0; i < node.ChildCount(); ++i)
        if (const Node* child = node.Child(i))
            if (const Node* found = Holder(*child, obj)) return found;
    return nullptr;
}

// Counts the node itself plus the nodes made below it. Empty slots add nothing, so a tree that
// never had to split gives 1.
int NodeCount(const Node& node) {
    int count = 1;
    for (int i = 0; i < node.ChildCount(); ++i)
        if (const Node* child = node.Child(i)) count += NodeCount(*child);
    return count;
}

class SceneTreeTest : public engine::testing::PlayerTest {
protected:
    // The detector takes its place from the object's transform and its extent from detectorSize,
    // so both must be set before the walk.
    SceneTransformDetector* BoxDetector(engine::Vector3 centre, engine::Vector3 size) {
        engine::GameObject* go = engine::GameObject::Create("BoxDetector");
        go->GetTransform()->SetPosition(centre);
        auto* detector = go->AddComponent<SceneTransformDetector>();
        detector->detectorSize = size;
        return detector;
    }
    // Names are kept in callback order with repeats left in, so comparing the vector checks the
    // report order and double reports at once.
    std::vector<std::string> Walk(SceneTree<TestSceneBox>& tree, IDetector* detector) {
        std::vector<std::string> reported;
        tree.Trigger(detector, [&](TestSceneBox* box) { reported.push_back(box->name); });
        return reported;
    }

    // Spans -50..50 on x and z and -5..5 on y. A node is 50 wide at depth 1, 25 at depth 2 and
    // 12.5 at depth 3; y is never split here, so each node keeps the full height.
    SceneTree<TestSceneBox> quad{{0, 0, 0}, {100, 10, 100}, 3, false};
};

// The box spans 10..20 on x and z. It fits 0..50 at depth 1 and 0..25 at depth 2, but the next
// split lies at 12.5 and cuts it, so it stops at depth 2 although the tree allows 3.
TEST_F(SceneTreeTest, AnObjectLandsInTheDeepestNodeThatHoldsItWhole) {
    TestSceneBox box("box", BoxMinMax({10, -1, 10}, {20, 1, 20}));
    quad.Add(&box);
    const Node* holder = Holder(quad.Root(), &box);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->CurrentDepth(), 2);
    EXPECT_EQ(holder->Bounds(), BoxMinMax({0, -5, 0}, {25, 5, 25}));
    // Quad slots count the x side twice and the z side once: slot 3 is +x +z and slot 0 is -x -z
    // within its parent.
    EXPECT_EQ(holder, quad.Root().Child(3)->Child(0));
    // Only the nodes on the way down were made.
    EXPECT_EQ(NodeCount(quad.Root()), 3);
    EXPECT_TRUE(quad.Contains(&box));
}

// Four reasons to stay high: a box cut by x = 0, one cut by z = 0, one whose y range -8..8 exceeds
// the -5..5 that each node has, and one outside the tree, which is still stored and not refused.
TEST_F(SceneTreeTest, ObjectsOverASplitOrOutsideStayAtTheRoot) {
    TestSceneBox acrossX("across x = 0", BoxMinMax({-5, 0, 10}, {5, 1, 20}));
    TestSceneBox acrossZ("across z = 0", BoxMinMax({10, 0, -1}, {20, 1, 1}));
    TestSceneBox tall("taller than the tree", BoxMinMax({10, -8, 10}, {20, 8, 20}));
    TestSceneBox away("far away", BoxMinMax({500, 0, 500}, {510, 1, 510}));
    for (TestSceneBox* b : {&acrossX, &acrossZ, &tall, &away}) {
        quad.Add(b);
        EXPECT_EQ(Holder(quad.Root(), b), &quad.Root()) << b->name;
    }
    // The count of 1 shows that trying the children of the root does not leave a node behind when
    // the object fits none of them.
    EXPECT_EQ(NodeCount(quad.Root()), 1);
}

// The box would fit one octant whole, as its sides run 10..11, 0..1 and 10..11, so it is the depth
// limit alone that keeps it at the root.
TEST_F(SceneTreeTest, DepthZeroStoresEverythingAtTheRoot) {
    SceneTree<TestSceneBox> flat({0, 0, 0}, {100, 10, 100}, 0, true);
    TestSceneBox small("small", BoxMinMax({10, 0, 10}, {11, 1, 11}));
    flat.Add(&small);
    EXPECT_EQ(Holder(flat.Root(), &small), &flat.Root());
    EXPECT_EQ(NodeCount(flat.Root()), 1);
    EXPECT_EQ(flat.MaxDepth(), 0);
}

TEST_F(SceneTreeTest, AddingTwiceKeepsOneEntry) {
    TestSceneBox box("box", BoxMinMax({10, -1, 10}, {20, 1, 20}));
    quad.Add(&box);
    quad.Add(&box);
    EXPECT_EQ(Holder(quad.Root(), &box)->ObjectList().Count(), 1u);
    // This range is larger than the tree, so the walk would also show a second entry kept in some
    // other node, which the count of the holder's list cannot.
    auto* everywhere = BoxDetector({0, 0, 0}, {200, 20, 200});
    EXPECT_EQ(Walk(quad, everywhere), (std::vector<std::string>{"box"}));
}

// Each of the three boxes ends at depth 2 under a different slot, since the splits at 37.5 or
// -37.5 cut them. That makes two nodes per box plus the root, 7 in all.
TEST_F(SceneTreeTest, RemovalWalksOnThroughTheSiblings) {
    TestSceneBox a("a", BoxMinMax({-40, 0, -40}, {-30, 1, -30}));  // under slot 0
    TestSceneBox b("b", BoxMinMax({30, 0, 30}, {40, 1, 40}));      // under slot 3
    TestSceneBox c("c", BoxMinMax({-40, 0, 30}, {-30, 1, 40}));    // under slot 1
    for (TestSceneBox* box : {&a, &b, &c})
        quad.Add(box);
    const int nodes = NodeCount(quad.Root());

    TestSceneBox never("never added", BoxMinMax({1, 0, 1}, {2, 1, 2}));
    quad.Remove(&never);
    // Removal asks the object for its list node once per tree node, so the lookup counter tells
    // how many nodes were visited. It is read here before anything else can ask this object.
    EXPECT_EQ(never.nodeLookups, nodes);  // every node asked, nothing changed
    EXPECT_TRUE(quad.Contains(&a) && quad.Contains(&b) && quad.Contains(&c));

    // a is found under the first slot; the walk still visits the other slots' nodes, but not
    // below the node it left.
    const Node* holder = Holder(quad.Root(), &a);
    // Resetting the counter leaves out lookups made before the removal.
    a.nodeLookups = 0;
    quad.Remove(&a);
    // The node that held the object is counted, the nodes below it are not. Here it has no
    // children, so the expected value is 7 - 0 = 7.
    EXPECT_EQ(a.nodeLookups, nodes - (NodeCount(*holder) - 1));
    EXPECT_FALSE(quad.Contains(&a));
    // The map stays allocated once the object was added; removal takes out the entry. Before a
    // first add GetNodes would return null and this could not be dereferenced.
    EXPECT_TRUE(a.GetNodes()->empty());
    EXPECT_TRUE(quad.Contains(&b) && quad.Contains(&c));
}

TEST_F(SceneTreeTest, ClearKeepsTheNodesForTheNextAdd) {
    TestSceneBox box("box", BoxMinMax({10, -1, 10}, {20, 1, 20}));
    quad.Add(&box);
    // Taken before Clear so that the last checks can compare addresses: the next add must land in
    // the same node, not in an equal one made anew.
    const Node* holder = Holder(quad.Root(), &box);
    quad.Clear();
    EXPECT_FALSE(quad.Contains(&box));
    EXPECT_EQ(NodeCount(quad.Root()), 3);
    auto* everywhere = BoxDetector({0, 0, 0}, {200, 20, 200});
    EXPECT_TRUE(Walk(quad, everywhere).empty());
    quad.Remove(&box);  // its record points at a node that left: nothing happens
    quad.Add(&box);
    EXPECT_EQ(Holder(quad.Root(), &box), holder);
    EXPECT_EQ(NodeCount(quad.Root()), 3);
}

TEST_F(SceneTreeTest, RegionWalksReportChildrenFirstAndCameraWalksTheNodesOwnFirst) {
    TestSceneBox high("at the root", BoxMinMax({-5, 0, -5}, {5, 1, 5}));
    TestSceneBox mid("level 1", BoxMinMax({5, 0, 5}, {30, 1, 30}));
    TestSceneBox deep("level 3", BoxMinMax({1, 0, 1}, {2, 1, 2}));
    for (TestSceneBox* b : {&high, &mid, &deep})
        quad.Add(b);
    auto* region = BoxDetector({0, 0, 0}, {100, 20, 100});
    EXPECT_EQ(Walk(quad, region), (std::vector<std::string>{"level 3", "level 1", "at the root"}));

    engine::GameObject* go = engine::GameObject::Create("Camera");
    // A pitch of 90 degrees turns the camera straight down, so from y = 200 it looks at the middle
    // of the tree, where all three boxes are.
    go->GetTransform()->SetPositionAndRotation({0, 200, 0}, engine::Quaternion::Euler(90, 0, 0));
    go->AddComponent<engine::Camera>();
    auto* camera = go->AddComponent<SceneCameraDetector>();
    player.RunFrame();
    EXPECT_EQ(Walk(quad, camera), (std::vector<std::string>{"at the root", "level 1", "level 3"}));
}

TEST_F(SceneTreeTest, ABoxDetectorApartFromTheTreeReportsNothingAndDoesNotDescend) {
    TestSceneBox box("box", BoxMinMax({10, -1, 10}, {20, 1, 20}));
    quad.Add(&box);
    auto* apart = BoxDetector({500, 0, 500}, {100, 100, 100});
    // The wrapper passes each question on unchanged, so the walk behaves as with the plain
    // detector while the calls are counted.
    test::CountingDetector counted(*apart);
    EXPECT_TRUE(Walk(quad, &counted).empty());
    EXPECT_EQ(counted.detectedCalls, 1);  // the tree box only
    EXPECT_EQ(counted.codeCalls, 0);
}

TEST_F(SceneTreeTest, AnOctreeSplitsHeightToo) {
    SceneTree<TestSceneBox> oc({0, 0, 0}, {100, 100, 100}, 2, true);
    TestSceneBox upper("upper", BoxMinMax({-40, 30, 30}, {-30, 40, 40}));  // slot 3 (-x, +y, +z)
    oc.Add(&upper);
    const Node* holder = Holder(oc.Root(), &upper);
    EXPECT_EQ(holder, oc.Root().Child(3)->Child(3));
    EXPECT_EQ(holder->Bounds(), BoxMinMax({-50, 25, 25}, {-25, 50, 50}));
    EXPECT_TRUE(static_cast<bool>(oc));
    EXPECT_EQ(oc.Bounds(), BoxMinMax({-50, -50, -50}, {50, 50, 50}));
}

}  // namespace
}  // namespace WorldMapFrameWork

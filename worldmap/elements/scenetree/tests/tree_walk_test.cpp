// Every tree kind against a scan of all boxes: a box walk reports exactly the boxes the detector
// reaches, and a camera walk reports only boxes in view and every box well inside the view;
// node trees report each box once a walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "platform/testing/lifecycle_tracer.h"
#include "worldmap/elements/scenetree/bounds_ex.h"
#include "worldmap/elements/scenetree/linear_scene_oc_tree.h"
#include "worldmap/elements/scenetree/linear_scene_quad_tree.h"
#include "worldmap/elements/scenetree/scene_camera_detector.h"
#include "worldmap/elements/scenetree/scene_transform_detector.h"
#include "worldmap/elements/scenetree/scene_tree.h"
#include "worldmap/elements/scenetree/tests/scene_tree_test_support.h"

namespace WorldMapFrameWork {
namespace {

using test::TestSceneBox;

// One tree under test. The factory takes centre and size and fixes the depth itself, so the tests
// need not know the concrete class.
struct TreeKind {
    const char* name;
    // True where an object sits in a single node. The linear trees may report a box more than once
    // in a walk, so the once-per-walk checks skip them.
    bool storesOnce;
    std::function<std::unique_ptr<ISeparateTree<TestSceneBox>>(engine::Vector3, engine::Vector3)> make;
};

// The depths differ per kind, while all four get the same boxes and volume.
const TreeKind kTreeKinds[] = {
    {"LinearQuadTree", false,
     [](engine::Vector3 c, engine::Vector3 s) {
         return std::make_unique<LinearSceneQuadTree<TestSceneBox>>(c, s, 4);
     }},
    {"LinearOcTree", false,
     [](engine::Vector3 c, engine::Vector3 s) {
         return std::make_unique<LinearSceneOcTree<TestSceneBox>>(c, s, 3);
     }},
    {"QuadTree", true,
     [](engine::Vector3 c, engine::Vector3 s) {
         return std::make_unique<SceneTree<TestSceneBox>>(c, s, 5, false);
     }},
    {"OcTree", true,
     [](engine::Vector3 c, engine::Vector3 s) {
         return std::make_unique<SceneTree<TestSceneBox>>(c, s, 4, true);
     }},
};

// GoogleTest finds this by argument-dependent lookup and prints the kind's name for a failing
// parameter; without it the raw bytes would be printed.
void PrintTo(const TreeKind& kind, std::ostream* out) {
    *out << kind.name;
}

class TreeWalkTest : public engine::testing::PlayerTest, public ::testing::WithParamInterface<TreeKind> {
protected:
    void SetUp() override {
        // 600 boxes of 1 to 40 on a side inside x, z 0..1000, y 0..200.
        std::mt19937 draw(20241229);
        // Centres stay 20 from the sides, and the largest half size is 20, so no box leaves the
        // volume on x or z.
        std::uniform_real_distribution<float> pos(20.0f, 980.0f), height(5.0f, 195.0f), half(0.5f, 20.0f);
        for (int i = 0; i < 600; ++i) {
            // Braces evaluate their elements from left to right, so the draws go to x, y and z in
            // a fixed order.
            const engine::Vector3 c{pos(draw), height(draw), pos(draw)};
            // The half height is capped at 5 to match the height range 5..195: a centre at 5
            // reaches down to 0 at most.
            const engine::Vector3 e{half(draw), std::min(half(draw), 5.0f), half(draw)};
            boxes.push_back(std::make_unique<TestSceneBox>("box" + std::to_string(i), engine::Bounds{c, e}));
        }
        // The tree covers exactly the volume the boxes are drawn in, 0..1000 by 0..200 by 0..1000.
        tree = GetParam().make({500, 100, 500}, {1000, 200, 1000});
        for (const auto& b : boxes)
            tree->Add(b.get());
    }

    // Counts the reports per box, so a repeat shows up as a value above 1.
    std::map<TestSceneBox*, int> Walk(IDetector* detector) {
        std::map<TestSceneBox*, int> reported;
        tree->Trigger(detector, [&](TestSceneBox* b) { ++reported[b]; });
        return reported;
    }

    // Declared before the tree, which holds plain pointers to these boxes: members are destroyed
    // in reverse order, so the tree goes first.
    std::vector<std::unique_ptr<TestSceneBox>> boxes;
    std::unique_ptr<ISeparateTree<TestSceneBox>> tree;
};

// The expected set asks the detector about each box directly, without a tree. Any difference
// therefore comes from the nodes a walk skips or the objects it reports, not from the detector's
// own arithmetic.
TEST_P(TreeWalkTest, ABoxWalkReportsExactlyTheBoxesItReaches) {
    engine::GameObject* go = engine::GameObject::Create("BoxDetector");
    auto* detector = go->AddComponent<SceneTransformDetector>();
    struct Range {
        engine::Vector3 centre, size;
    };
    // The ranges are a column in the middle, a flat one reaching past the x = 0 edge, one near a
    // corner, and one larger than the whole tree.
    for (const Range r :
         {Range{{500, 100, 500}, {200, 400, 200}}, Range{{120, 50, 870}, {300, 60, 90}},
          Range{{950, 100, 60}, {100, 400, 100}}, Range{{500, 100, 500}, {2000, 400, 2000}}}) {
        go->GetTransform()->SetPosition(r.centre);
        detector->detectorSize = r.size;
        std::set<TestSceneBox*> expected;
        for (const auto& b : boxes)
            if (detector->IsDetected(b->box)) expected.insert(b.get());
        const auto reported = Walk(detector);
        std::set<TestSceneBox*> got;
        for (const auto& [box, times] : reported) {
            got.insert(box);
            if (GetParam().storesOnce) {
                EXPECT_EQ(times, 1) << box->name;
            }
        }
        EXPECT_EQ(got, expected) << "range at " << r.centre.x << ", " << r.centre.z;
        // Without this, a range touching no box would pass with two empty sets.
        EXPECT_FALSE(expected.empty());
    }
}

// Two one-sided checks with a gap between them: a reported box must be in view, and a box whose
// centre is well inside must be reported. A box in view near an edge may go either way.
TEST_P(TreeWalkTest, ACameraWalkReportsBoxesInViewOnlyAndEveryBoxWellInside) {
    engine::GameObject* go = engine::GameObject::Create("CameraDetector");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetAspect(1.5f);
    camera->SetFieldOfView(40.0f);
    camera->SetFarClipPlane(1500.0f);
    auto* detector = go->AddComponent<SceneCameraDetector>();
    player.RunFrame();
    struct Pose {
        engine::Vector3 position, euler;
    };
    for (const Pose p : {Pose{{500, 600, 200}, {55, 0, 0}}, Pose{{100, 300, 100}, {40, 45, 0}},
                         Pose{{900, 150, 600}, {20, -100, 10}}, Pose{{500, 1200, 500}, {90, 0, 0}}}) {
        go->GetTransform()->SetPositionAndRotation(p.position, engine::Quaternion::Euler(p.euler));
        // Read after the pose is set, since the matrix depends on where the camera stands.
        const engine::Matrix4x4 m = camera->CullingMatrix();
        const auto reported = Walk(detector);
        int wellInside = 0;
        for (const auto& b : boxes) {
            const bool inView = BoundsEx::IsBoundsInCamera(b->box, *camera);
            const bool seen = reported.count(b.get()) > 0;
            // Reads as "seen implies in view"; a box in view that was not reported passes here.
            EXPECT_TRUE(!seen || inView) << b->name;
            // The centre well inside the view volume (w is the distance): the walk must find it.
            const engine::Vector3 c = b->box.center;
            const engine::Vector4 clip = m * engine::Vector4{c.x, c.y, c.z, 1.0f};
            // The margins keep clear of the planes: w ends at 1300 against a far plane at 1500,
            // and x and y stay within 0.9 of w. At w = 100 a centre with clip x 85 must be found,
            // one with 95 is not demanded.
            if (clip.w > 1.0f && clip.w < 1300.0f && std::abs(clip.x) < 0.9f * clip.w &&
                std::abs(clip.y) < 0.9f * clip.w) {
                ++wellInside;
                EXPECT_TRUE(seen) << b->name << " at " << c.x << ", " << c.y << ", " << c.z;
            }
        }
        for (const auto& [box, times] : reported)
            EXPECT_TRUE(!GetParam().storesOnce || times == 1) << box->name << " " << times << " times";
        // Makes sure that each pose put at least one box to the stricter check.
        EXPECT_GT(wellInside, 0);
    }
}

// The kind's name becomes the test name's suffix, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, TreeWalkTest, ::testing::ValuesIn(kTreeKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace WorldMapFrameWork

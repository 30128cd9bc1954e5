/*
 * Checks the frustum planes of a camera and the culling group that tests spheres against its view.
 * The test hands the group a shared array of spheres, a count and a camera; each player frame then
 * runs a pass that compares every counted sphere with its last state and calls onStateChanged for
 * those that changed. Nothing is reported until a camera is set, and nothing after the group is
 * disabled or disposed. Tests edit the shared array in place between frames and clear the
 * collected events before the next pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/geometry_utility.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "platform/render/culling_group.h"
#include "platform/testing/lifecycle_tracer.h"

namespace engine {
namespace {

using testing::PlayerTest;

class CullingGroupTest : public PlayerTest {
protected:
    Camera* MakeCamera(Vector3 position) {
        GameObject* go = GameObject::Create("Camera");
        go->GetComponent<Transform>()->SetPosition(position);
        Camera* camera = go->AddComponent<Camera>();
        // With aspect 1 and 90 degrees the half width and half height of the view equal the
        // distance, which keeps the expected results easy to work out. The fixed aspect also makes
        // them independent of the screen size.
        camera->SetAspect(1.0f);
        camera->SetFieldOfView(90.0f);
        camera->SetNearClipPlane(1.0f);
        camera->SetFarClipPlane(100.0f);
        return camera;
    }
};

TEST_F(CullingGroupTest, FrustumPlanesOfAPerspectiveCameraFaceInward) {
    Camera* camera = MakeCamera({0.0f, 0.0f, 0.0f});  // looks along +z, 90 degrees, aspect 1
    const auto planes = GeometryUtility::CalculateFrustumPlanes(camera->CullingMatrix());
    struct Case {
        Vector3 point;
        bool inside;
    };
    // At z = 10 the view reaches 10 to each side, so 9 is inside and 11 outside. The others fall
    // before the near plane at 1, past the far plane at 100, behind the camera, or just within the
    // upper edge.
    const Case cases[] = {
        {{0.0f, 0.0f, 10.0f}, true},    {{9.0f, 0.0f, 10.0f}, true},  {{11.0f, 0.0f, 10.0f}, false},
        {{0.0f, -11.0f, 10.0f}, false}, {{0.0f, 0.0f, 0.5f}, false},  {{0.0f, 0.0f, 101.0f}, false},
        {{0.0f, 0.0f, -10.0f}, false},  {{0.0f, 99.0f, 99.5f}, true},
    };
    for (const Case& c : cases) {
        // Normals point into the view, so a point is inside when its distance to each of the
        // planes is not negative.
        bool inside = true;
        for (const Plane& plane : planes)
            inside = inside && plane.GetDistanceToPoint(c.point) >= 0.0f;
        EXPECT_EQ(inside, c.inside) << c.point.x << "," << c.point.y << "," << c.point.z;
    }
    // Left, right, bottom, top, near, far.
    EXPECT_NEAR(planes[4].normal.z, 1.0f, 1e-5f);
    // The distance to the near plane is z - 1, zero at z = 1. For the far plane it is 100 - z,
    // hence the turned normal and +100.
    EXPECT_NEAR(planes[4].distance, -1.0f, 1e-4f);
    EXPECT_NEAR(planes[5].normal.z, -1.0f, 1e-5f);
    EXPECT_NEAR(planes[5].distance, 100.0f, 1e-3f);
    EXPECT_GT(planes[0].normal.x, 0.0f);
    EXPECT_LT(planes[1].normal.x, 0.0f);
}

TEST_F(CullingGroupTest, TheFrameStepReportsTransitionsOnceAsTheCameraPans) {
    Camera* camera = MakeCamera({0.0f, 0.0f, 0.0f});
    // At z = 50 the view reaches 50 to each side: the first sphere is in the middle, the second at
    // 60 is outside, and the third lies past the far plane at 100.
    auto spheres = std::make_shared<std::vector<BoundingSphere>>(std::vector<BoundingSphere>{
        {{0.0f, 0.0f, 50.0f}, 1.0f}, {{60.0f, 0.0f, 50.0f}, 1.0f}, {{0.0f, 0.0f, 500.0f}, 1.0f}});
    CullingGroup group;
    group.SetBoundingSpheres(spheres);
    group.SetBoundingSphereCount(3);
    group.SetTargetCamera(camera);
    std::vector<CullingGroupEvent> events;
    group.onStateChanged = [&](const CullingGroupEvent& e) { events.push_back(e); };

    player.RunFrame();
    // Spheres start out as not visible, so the two that remain so are no transition and give no
    // event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].index, 0);
    EXPECT_TRUE(events[0].hasBecomeVisible());
    EXPECT_TRUE(group.IsVisible(0));
    EXPECT_FALSE(group.IsVisible(1));
    player.RunFrame();
    EXPECT_EQ(events.size(), 1u);  // nothing changed

    // From x = 60 the view at z = 50 spans 10 to 110. The sphere at 0 drops out and the one at 60
    // is now in the middle.
    camera->GetComponent<Transform>()->SetPosition({60.0f, 0.0f, 0.0f});
    events.clear();
    player.RunFrame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].index, 0);
    EXPECT_TRUE(events[0].hasBecomeInvisible());
    EXPECT_EQ(events[1].index, 1);
    EXPECT_TRUE(events[1].hasBecomeVisible());

    // A sphere touching the frustum from outside by less than its radius counts as visible.
    (*spheres)[0] = {{60.0f - 50.0f - 1.5f, 0.0f, 50.0f}, 2.0f};
    // The centre is at x = 8.5, 1.5 short of the edge at 10. Measured at right angles to the
    // slanted plane that is about 1.06, less than the radius of 2.
    events.clear();
    player.RunFrame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].hasBecomeVisible());

    // Disabled: no pass. Disposed: never again.
    group.SetEnabled(false);
    (*spheres)[0].position = {-9999.0f, 0.0f, 0.0f};
    // The sphere was last seen as visible and is now far away, so a pass that still ran would
    // report it.
    events.clear();
    player.RunFrame();
    EXPECT_TRUE(events.empty());
    group.SetEnabled(true);
    group.Dispose();
    player.RunFrame();
    EXPECT_TRUE(events.empty());
}

TEST_F(CullingGroupTest, CountBandsAndAMissingCamera) {
    Camera* camera = MakeCamera({0.0f, 0.0f, 0.0f});
    auto spheres = std::make_shared<std::vector<BoundingSphere>>(
        std::vector<BoundingSphere>{{{0.0f, 0.0f, 10.0f}, 1.0f}, {{0.0f, 0.0f, 40.0f}, 1.0f}});
    CullingGroup group;
    group.SetBoundingSpheres(spheres);
    group.SetBoundingSphereCount(5);  // more than the array: only the array is tested
    // The limits split distance into bands: 10 is below 20 and gives band 0, 40 lies between 20
    // and 60 and gives band 1.
    group.SetBoundingDistances({20.0f, 60.0f});
    std::vector<CullingGroupEvent> events;
    group.onStateChanged = [&](const CullingGroupEvent& e) { events.push_back(e); };
    player.RunFrame();
    EXPECT_TRUE(events.empty());  // no camera yet
    group.SetTargetCamera(camera);
    player.RunFrame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(group.GetDistance(0), 0);
    EXPECT_EQ(group.GetDistance(1), 1);
    // An index beyond the spheres answers false rather than reading past the array.
    EXPECT_FALSE(group.IsVisible(7));
    // The second sphere is no longer counted, so moving it behind the camera raises no event.
    group.SetBoundingSphereCount(1);
    (*spheres)[1].position = {0.0f, 0.0f, -40.0f};
    events.clear();
    player.RunFrame();
    EXPECT_TRUE(events.empty());
}

TEST_F(CullingGroupTest, ACallbackDisposingItsGroupEndsThePass) {
    Camera* camera = MakeCamera({0.0f, 0.0f, 0.0f});
    auto spheres = std::make_shared<std::vector<BoundingSphere>>(
        std::vector<BoundingSphere>{{{0.0f, 0.0f, 10.0f}, 1.0f}, {{0.0f, 0.0f, 20.0f}, 1.0f}});
    auto group = std::make_unique<CullingGroup>();
    group->SetBoundingSpheres(spheres);
    group->SetBoundingSphereCount(2);
    group->SetTargetCamera(camera);
    int calls = 0;
    // Both spheres become visible in the same pass, so a second call would follow if the pass did
    // not notice the disposal after the first callback. The group object itself stays alive until
    // the test ends.
    group->onStateChanged = [&](const CullingGroupEvent&) {
        ++calls;
        group->Dispose();
    };
    player.RunFrame();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine

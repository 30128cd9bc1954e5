// Camera projections: hand-computed points, round trips through the viewport and the screen for
// perspective and orthographic cameras in several poses, rays, and the main camera lookup.
#include <gtest/gtest.h>

#include "platform/testing/expect_near.h"

#include <cmath>

#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/testing/lifecycle_tracer.h"

namespace engine::testing {
namespace {

// Positions come back from trigonometry and division in float, so vectors are compared within a
// thousandth instead of for equality.
constexpr float kTol = 1e-3f;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    engine::test::ExpectVectorNear(actual, expected, kTol, what);
}

class CameraTest : public PlayerTest {
protected:
    // The expected pixels below and the aspect of 2 follow from this size. Screen is static state,
    // so TearDown resets it; otherwise 1000 x 500 would carry over into later tests.
    void SetUp() override { Screen::SetResolution(1000, 500); }
    void TearDown() override { Screen::Reset(); }

    // Euler angles are in degrees. Field of view and orthographic size stay at their defaults, so
    // a test whose numbers depend on them sets them itself.
    Camera* MakeCamera(Vector3 position, Vector3 euler, bool orthographic) {
        GameObject* go = GameObject::Create("Camera");
        go->GetTransform()->SetPositionAndRotation(position, Quaternion::Euler(euler));
        Camera* cam = go->AddComponent<Camera>();
        cam->SetOrthographic(orthographic);
        return cam;
    }
};

TEST_F(CameraTest, PerspectiveProjectsByFieldOfViewAndAspect) {
    Camera* cam = MakeCamera({}, {}, false);
    cam->SetFieldOfView(90.0f);  // half height = distance
    EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
    // At distance 4 the view is 8 high and 16 wide.
    ExpectNear(cam->WorldToViewportPoint({0, 0, 4}), {0.5f, 0.5f, 4}, "centre");
    ExpectNear(cam->WorldToViewportPoint({8, 4, 4}), {1, 1, 4}, "upper right corner");
    ExpectNear(cam->WorldToViewportPoint({-8, -4, 4}), {0, 0, 4}, "lower left corner");
    // At distance 4 the half extents are 8 and 4, so (4, 2) lies halfway to the right and top
    // edges: viewport 0.75, 0.75, which is 750 of 1000 and 375 of 500 pixels. z stays the distance
    // in world units.
    ExpectNear(cam->WorldToScreenPoint({4, 2, 4}), {750, 375, 4}, "screen pixels");
}

TEST_F(CameraTest, OrthographicIgnoresDistance) {
    Camera* cam = MakeCamera({}, {}, true);
    // The size is half the height; the width follows from the aspect, 10 * 2 = 20.
    cam->SetOrthographicSize(5.0f);  // 10 high, 20 wide
    ExpectNear(cam->WorldToViewportPoint({10, 5, 1}), {1, 1, 1}, "near");
    ExpectNear(cam->WorldToViewportPoint({10, 5, 50}), {1, 1, 50}, "far");
    // x = -5 on a half width of 10 is viewport 0.25, hence pixel 250 of 1000; y = 0 is the middle,
    // pixel 250 of 500.
    ExpectNear(cam->WorldToScreenPoint({-5, 0, 3}), {250, 250, 3}, "screen pixels");
}

TEST_F(CameraTest, LooksAlongItsOwnForwardAxis) {
    // Left-handed: +90 about Y turns the view from +Z to +X, and its right side to -Z.
    Camera* cam = MakeCamera({1, 2, 3}, {0, 90, 0}, false);
    // The camera stands at x = 1, so the point at x = 11 is 10 ahead, not 11: depth is measured
    // from the camera.
    ExpectNear(cam->WorldToViewportPoint({11, 2, 3}), {0.5f, 0.5f, 10}, "ahead");
    // Relative to the camera this is 10 ahead and 4 towards -Z, the turned right side. The field
    // of view is left at its default, so just the direction of the offset is checked.
    const Vector3 right = cam->WorldToViewportPoint({11, 2, -1});
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, kTol);
}

TEST_F(CameraTest, UsesItsPartOfTheScreen) {
    Camera* cam = MakeCamera({}, {}, true);
    // The rect is in fractions of the screen: x and width 0.5 * 1000 = 500, height 1.0 * 500 =
    // 500. The aspect is taken from these pixels, so it drops from 2 to 1.
    cam->SetRect(Rect{0.5f, 0.0f, 0.5f, 1.0f});  // right half: 500 x 500
    EXPECT_EQ(cam->PixelRect(), (Rect{500, 0, 500, 500}));
    EXPECT_EQ(cam->PixelWidth(), 500);
    EXPECT_FLOAT_EQ(cam->Aspect(), 1.0f);
    // The origin is the middle of the view, so its pixel is the rect's left edge plus half its
    // width: 500 + 0.5 * 500 = 750.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 1}), {750, 250, 1}, "centre of its half");
    // Viewport coordinates count from the camera's own rect, so pixel x = 500 is 0. Screen y grows
    // upwards, which makes y = 500 the top, 1.
    ExpectNear(cam->ScreenToViewportPoint({500, 500, 2}), {0, 1, 2}, "its upper left corner");

    // An aspect set by hand wins over the one derived from the rect until ResetAspect goes back to
    // the derived value.
    cam->SetAspect(3.0f);
    EXPECT_FLOAT_EQ(cam->Aspect(), 3.0f);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->Aspect(), 1.0f);
}

// One pose and one point for the round trip. The point must lie in front of the camera: in the
// camera plane a perspective projection gives zero and cannot be undone, and the ray check wants a
// positive distance.
struct RoundTripCase {
    const char* name;
    bool orthographic;
    Vector3 position, euler;
    Vector3 world;
};

// The case off the view projects outside 0..1 and must still come back, so projection may not
// clamp to the visible area.
const RoundTripCase kRoundTrips[] = {
    {"perspective at origin", false, {}, {}, {3, -2, 10}},
    {"perspective moved", false, {5, 10, -20}, {}, {4, 12, 7}},
    {"perspective pitched down", false, {0, 30, -30}, {45, 0, 0}, {2, 1, 5}},
    {"perspective yawed and rolled", false, {-4, 2, 1}, {10, -135, 20}, {-12, 5, -7}},
    {"perspective off the view", false, {}, {}, {40, -30, 5}},
    {"orthographic at origin", true, {}, {}, {3, -2, 10}},
    {"orthographic map view", true, {0, 50, 0}, {90, 0, 0}, {7, 0, -3}},
    {"orthographic yawed", true, {2, 3, 4}, {0, 30, 0}, {6, 1, 9}},
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(CameraRoundTrip, WorldToScreenAndBack) {
    const RoundTripCase& c = GetParam();
    Camera* cam = MakeCamera(c.position, c.euler, c.orthographic);
    // Both settings are applied whatever the projection, so one test body serves both kinds of
    // camera.
    cam->SetFieldOfView(50.0f);
    cam->SetOrthographicSize(8.0f);

    // The z of the screen point carries the depth; without it the way back could give a ray but
    // not a single point.
    const Vector3 screen = cam->WorldToScreenPoint(c.world);
    ExpectNear(cam->ScreenToWorldPoint(screen), c.world, "through the screen");
    const Vector3 viewport = cam->WorldToViewportPoint(c.world);
    ExpectNear(cam->ViewportToWorldPoint(viewport), c.world, "through the viewport");
    ExpectNear(cam->ViewportToScreenPoint(viewport), screen, "viewport to screen");

    // The ray through the screen point passes through the world point.
    const Ray ray = cam->ScreenPointToRay(screen);
    // With a unit direction, the dot product is the distance along the ray to the spot nearest the
    // world point. GetPoint of that distance equals the world point only if the ray really passes
    // through it.
    const float along = Vector3::Dot(c.world - ray.Origin(), ray.Direction());
    ExpectNear(ray.GetPoint(along), c.world, "on the ray");
    // A positive distance puts the point ahead of the ray's origin; a ray pointing backwards would
    // pass the check above as well.
    EXPECT_GT(along, 0.0f);
}

// Parameterised test names may hold only letters, digits and underscores, so "perspective moved"
// becomes "perspective_moved". The cast to unsigned char is needed because isalnum is undefined
// for negative values.
INSTANTIATE_TEST_SUITE_P(Poses, CameraRoundTrip, ::testing::ValuesIn(kRoundTrips), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST_F(CameraTest, RaysStartOnTheNearPlane) {
    Camera* persp = MakeCamera({0, 0, -10}, {}, false);
    persp->SetNearClipPlane(1.0f);
    // The pixel is the middle of the 1000 x 500 screen. The origin lies one near distance ahead of
    // the camera, -10 + 1 = -9, although the screen point has z = 0.
    const Ray centre = persp->ScreenPointToRay({500, 250, 0});
    ExpectNear(centre.Origin(), {0, 0, -9}, "perspective origin");
    ExpectNear(centre.Direction(), {0, 0, 1}, "perspective direction");

    Camera* ortho = MakeCamera({0, 0, -10}, {}, true);
    ortho->SetOrthographicSize(5.0f);
    ortho->SetNearClipPlane(1.0f);
    // The upper right pixel is half the view away from the middle: 5 up and 5 * 2 = 10 right. The
    // offset goes into the origin and leaves the direction straight ahead, unlike a perspective
    // ray.
    const Ray corner = ortho->ScreenPointToRay({1000, 500, 0});
    ExpectNear(corner.Origin(), {10, 5, -9}, "orthographic origin");
    ExpectNear(corner.Direction(), {0, 0, 1}, "orthographic rays are parallel");
}

TEST_F(CameraTest, PointsBehindOrInThePlaneOfAPerspectiveCamera) {
    Camera* cam = MakeCamera({}, {}, false);
    // Only the sign of z is pinned down; x and y of a point behind the camera are left open.
    const Vector3 behind = cam->WorldToViewportPoint({1, 1, -5});
    EXPECT_LT(behind.z, 0.0f);  // callers test z to tell
    // At depth 0 the perspective division has no result, so the zero vector is returned in place
    // of infinities.
    ExpectNear(cam->WorldToViewportPoint({3, 1, 0}), Vector3::Zero(), "no projection in the camera plane");
    ExpectNear(cam->WorldToScreenPoint({3, 1, 0}), Vector3::Zero(), "nor on the screen");
}

TEST_F(CameraTest, FieldOfViewIsKeptInRange) {
    Camera* cam = MakeCamera({}, {}, false);
    // A flat angle of 180 degrees has no finite view height, so large values stop at 179. For the
    // lower end the test asks just for something positive.
    cam->SetFieldOfView(200.0f);
    EXPECT_FLOAT_EQ(cam->FieldOfView(), 179.0f);
    cam->SetFieldOfView(-3.0f);
    EXPECT_GT(cam->FieldOfView(), 0.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::Main(), nullptr);
    // The three cameras that must not answer are made before the one that should, each failing a
    // single condition: no tag, not enabled, object not active. A lookup that skipped one of these
    // checks would find a wrong camera.
    Camera* untagged = MakeCamera({}, {}, false);
    Camera* disabled = MakeCamera({}, {}, false);
    disabled->GetGameObject()->SetTag("MainCamera");
    disabled->SetEnabled(false);
    Camera* inactive = MakeCamera({}, {}, false);
    inactive->GetGameObject()->SetTag("MainCamera");
    inactive->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);

    Camera* main = MakeCamera({}, {}, false);
    main->GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), main);
    (void)untagged;
}

// The only camera that can answer is found wherever it sits: at a root, under a parent, moved
// to another root and back, under a parent made and destroyed; the answer is the first tagged,
// enabled camera in hierarchy order that a walk of the roots finds.
TEST_F(CameraTest, TheOnlyMainCameraIsFoundWhereverItsObjectHangs) {
    Camera* main = MakeCamera({}, {}, false);
    main->GetGameObject()->SetTag("MainCamera");
    Transform* t = main->GetTransform();
    GameObject* rig = GameObject::Create("rig");
    GameObject* stand = GameObject::Create("stand");
    // A second, plain search through the scene's roots, used to compare with Camera::Main. It also
    // passes over cameras already marked for destruction.
    const auto walk = [] {
        for (GameObject* root : Player::Current()->GetScene().RootObjects())
            for (Camera* camera : root->GetComponentsInChildren<Camera>())
                if (camera->Enabled() && camera->CompareTag("MainCamera") && !camera->IsMarkedForDestroy())
                    return camera;
        return static_cast<Camera*>(nullptr);
    };
    EXPECT_EQ(Camera::Main(), main);
    t->SetParent(rig->GetTransform());
    EXPECT_EQ(Camera::Main(), main) << "under a parent";
    rig->GetTransform()->SetParent(stand->GetTransform());
    EXPECT_EQ(Camera::Main(), main) << "two levels down";
    t->SetParent(nullptr);
    EXPECT_EQ(Camera::Main(), main) << "a root again";
    // The camera leaves rig before rig is destroyed; still hanging below it, it would be freed as
    // well.
    t->SetParent(stand->GetTransform());
    Object::Destroy(rig);
    // Running a frame lets the requested destruction be carried out, so the lookup is tested after
    // the sibling is gone.
    player.RunFrames(1);
    EXPECT_EQ(Camera::Main(), main) << "beside a freed sibling";
    EXPECT_EQ(Camera::Main(), walk());
    // The camera's own object is not switched off here; an inactive ancestor is enough to take it
    // out of the lookup.
    stand->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr) << "under an inactive root";
    stand->SetActive(true);
    // Destroying the parent takes the camera along. After the next frame main and t point to freed
    // objects and must not be dereferenced.
    Object::Destroy(stand);
    player.RunFrames(1);
    EXPECT_EQ(Camera::Main(), nullptr) << "freed with its root";
    EXPECT_EQ(walk(), nullptr);
}

// This test has no fixture to clean up after it, so it resets the static Screen at both ends.
TEST(ScreenTest, RefusesSizesThatAreNotPositive) {
    Screen::Reset();
    Screen::SetResolution(720, 1280);
    Screen::SetResolution(0, 100);
    // One bad side refuses the whole pair: the width stays 720 and does not become 100.
    Screen::SetResolution(100, -1);
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 1280);
    Screen::SetDpi(-1.0f);
    EXPECT_GT(Screen::Dpi(), 0.0f);
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    Screen::Reset();
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
}

}  // namespace
}  // namespace engine::testing

// Canvases and the screen-to-rectangle conversions: the scaler's factor, the driven root
// rectangle of overlay and camera canvases, and screen points as local points in UI rectangles.
#include <gtest/gtest.h>

#include "platform/testing/expect_near.h"

#include <cmath>

#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace engine::testing {
namespace {

// An absolute tolerance, in the units of whatever is compared: canvas units, pixels or world
// units.
constexpr float kCanvasTol = 1e-2f;

void ExpectCanvasNear(Vector2 actual, Vector2 expected, const char* what) {
    engine::test::ExpectVectorNear(actual, expected, kCanvasTol, what);
}

void ExpectCanvasNear(Vector3 actual, Vector3 expected, const char* what) {
    engine::test::ExpectVectorNear(actual, expected, kCanvasTol, what);
}

// The screen size is static state shared by the whole process, so each test starts at 1080 x 1920
// and puts it back at the end. The expected numbers below are worked out from that size.
class CanvasTest : public PlayerTest {
protected:
    void SetUp() override { Screen::SetResolution(1080, 1920); }
    void TearDown() override { Screen::Reset(); }

    // A root canvas scaled to a 720 x 1280 reference: factor 1.5 on this screen.
    Canvas* MakeCanvas(RenderMode mode, Camera* cam = nullptr) {
        GameObject* go = GameObject::Create("Canvas");
        // Each call overwrites rootRect, so MakeChild and the checks that use it refer to the
        // canvas made last.
        rootRect = RectTransform::GetOrAdd(go);
        CanvasScaler* scaler = go->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // 1080 / 720 and 1920 / 1280 are both 1.5, so the factor comes out the same however width
        // and height are weighted.
        scaler->SetReferenceResolution({720, 1280});
        Canvas* canvas = go->AddComponent<Canvas>();
        canvas->SetRenderMode(mode);
        canvas->SetWorldCamera(cam);
        return canvas;
    }
    // Needs MakeCanvas to have run, since it parents to rootRect. The anchored position is in
    // canvas units, so on the 1.5 overlay canvas an offset of 100 is 150 pixels on the screen.
    RectTransform* MakeChild(Vector2 anchoredPosition) {
        GameObject* go = GameObject::Create("Child");
        go->GetTransform()->SetParent(rootRect->GetTransform(), false);
        RectTransform* rect = RectTransform::GetOrAdd(go);
        rect->SetAnchoredPosition(anchoredPosition);
        return rect;
    }
    Camera* MakeCamera() {
        GameObject* go = GameObject::Create("UICamera");
        // The camera stands at z = -10 and, unrotated, looks along +z; the depths expected in the
        // tests count from here.
        go->GetTransform()->SetPosition({0, 0, -10});
        return go->AddComponent<Camera>();
    }
    // Pass a null camera for overlay canvases. A failed conversion marks the test failed but does
    // not stop it, so the returned point is then compared as well.
    Vector2 Local(const RectTransform* rect, Vector2 screen, const Camera* cam) {
        Vector2 local;
        EXPECT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, cam, local));
        return local;
    }

    RectTransform* rootRect = nullptr;
};

// One row of scaler settings with the canvas factor they must give. matchWidthOrHeight runs from 0
// (width alone) to 1 (height alone) and is set in every row, though the expand and shrink rows
// expect plain width and height factors.
struct ScalerCase {
    const char* name;
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchWidthOrHeight;
    float expected;
};

// 1080 x 1920 against 800 x 600: 1.35 by width, 3.2 by height.
const ScalerCase kScalers[] = {
    {"constant", CanvasScaler::ScaleMode::ConstantPixelSize,
     CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 2.0f},
    {"match width", CanvasScaler::ScaleMode::ScaleWithScreenSize,
     CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1.35f},
    {"match height", CanvasScaler::ScaleMode::ScaleWithScreenSize,
     CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 3.2f},
    {"halfway on a log scale", CanvasScaler::ScaleMode::ScaleWithScreenSize,
     CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1.35f * 3.2f)},
    {"expand", CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Expand, 0, 1.35f},
    {"shrink", CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Shrink, 0, 3.2f},
};

// The halfway row expects the geometric mean of the two factors, sqrt(1.35 * 3.2), about 2.08; a
// plain average would give 2.275. Expand takes the smaller factor, shrink the larger.
TEST_F(CanvasTest, ScalerFactors) {
    for (const ScalerCase& c : kScalers) {
        SCOPED_TRACE(c.name);
        Canvas* canvas = MakeCanvas(RenderMode::ScreenSpaceOverlay);
        CanvasScaler* scaler = canvas->GetComponent<CanvasScaler>();
        scaler->SetUiScaleMode(c.mode);
        // Set for every row, but only the constant row may show it: a 2.0 in another row would
        // mean the fixed factor leaked into the screen-size modes.
        scaler->SetScaleFactor(2.0f);
        scaler->SetReferenceResolution({800, 600});
        scaler->SetScreenMatchMode(c.match);
        scaler->SetMatchWidthOrHeight(c.matchWidthOrHeight);
        EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-4f);
        // The root's width times the factor must give back the screen's width: 1080 / 1.35 = 800
        // units when matching width, 1080 / 3.2 = 337.5 when matching height.
        EXPECT_NEAR(rootRect->GetRect().width, 1080.0f / c.expected, 1e-2f);
    }
}

TEST_F(CanvasTest, ScalerRefusesBadSettingsAndClampsTheMatch) {
    Canvas* canvas = MakeCanvas(RenderMode::ScreenSpaceOverlay);
    CanvasScaler* scaler = canvas->GetComponent<CanvasScaler>();
    // A zero width would mean dividing by zero when the factor is worked out. Refused settings
    // leave the earlier values standing: the 720 x 1280 from MakeCanvas and the scaler's factor of
    // 1.
    scaler->SetReferenceResolution({0, 600});
    scaler->SetScaleFactor(-1.0f);
    EXPECT_EQ(scaler->ReferenceResolution(), (Vector2{720, 1280}));
    EXPECT_FLOAT_EQ(scaler->ScaleFactor(), 1.0f);
    // Unlike the two settings above, an out-of-range match is not refused but brought to the
    // nearest end, here 1.
    scaler->SetMatchWidthOrHeight(3.0f);
    EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 1.0f);
    scaler->SetEnabled(false);
    canvas->SetScaleFactor(0.5f);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);  // without an enabled scaler, the canvas's own
}

// For an overlay canvas one world unit is one pixel, so the root sits at half the screen size,
// (540, 960), and its 720 x 1280 units are scaled by 1.5 to cover it.
TEST_F(CanvasTest, OverlayRootCoversTheScreenInPixels) {
    Canvas* canvas = MakeCanvas(RenderMode::ScreenSpaceOverlay);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);
    ExpectCanvasNear(rootRect->GetRect().Size(), {720, 1280}, "reference-sized rectangle");
    ExpectCanvasNear(rootRect->GetTransform()->Position(), {540, 960, 0}, "centred on the screen");
    ExpectCanvasNear(rootRect->GetTransform()->LossyScale(), {1.5f, 1.5f, 1.5f}, "scaled to the screen");
    EXPECT_EQ(canvas->EventCamera(), nullptr);
    EXPECT_TRUE(canvas->IsRootCanvas());
}

// The child's pivot lies at the screen centre plus its scaled offset: 540 + 100 * 1.5 = 690 and
// 960 + 50 * 1.5 = 1035. Going back, the screen centre is 150 and 75 pixels before that pivot,
// which is (-100, -50) in canvas units.
TEST_F(CanvasTest, OverlayScreenPointsAsLocalPoints) {
    MakeCanvas(RenderMode::ScreenSpaceOverlay);
    RectTransform* child = MakeChild({100, 50});
    ExpectCanvasNear(Local(rootRect, {540, 960}, nullptr), {0, 0}, "screen centre in the root");
    ExpectCanvasNear(Local(rootRect, {0, 0}, nullptr), {-360, -640}, "lower left screen corner in the root");
    ExpectCanvasNear(Local(child, {690, 1035}, nullptr), {0, 0}, "the child's pivot on the screen");
    ExpectCanvasNear(Local(child, {540, 960}, nullptr), {-100, -50}, "screen centre in the child");
    ExpectCanvasNear(RectTransformUtility::WorldToScreenPoint(nullptr, child->GetTransform()->Position()),
                     {690, 1035}, "the child's screen point");
}

// No frame runs and no refresh is called after the resolution changes, so the conversion itself
// has to work from the new layout. With the old factor of 1.5 the lower left corner would not come
// out at (-360, -640).
TEST_F(CanvasTest, OverlayFollowsAScreenChangeWhenAsked) {
    MakeCanvas(RenderMode::ScreenSpaceOverlay);
    Screen::SetResolution(720, 1280);  // factor 1 now
    ExpectCanvasNear(Local(rootRect, {0, 0}, nullptr), {-360, -640}, "lower left corner");
    ExpectCanvasNear(Local(rootRect, {720, 1280}, nullptr), {360, 640}, "upper right corner");
    ExpectCanvasNear(rootRect->GetTransform()->Position(), {360, 640, 0}, "re-centred");
}

// The plane distance of 100 counts from the camera's z of -10, which puts the root at z = 90.
TEST_F(CanvasTest, CameraCanvasFillsTheViewAtItsPlaneDistance) {
    Camera* cam = MakeCamera();
    Canvas* canvas = MakeCanvas(RenderMode::ScreenSpaceCamera, cam);
    EXPECT_EQ(canvas->EventCamera(), cam);
    ExpectCanvasNear(rootRect->GetTransform()->Position(), {0, 0, 90}, "100 in front of the camera");
    // The rectangle's 1280 units span the view's height at that distance.
    const float viewHeight = 2.0f * 100.0f * std::tan(30.0f * Mathf::Deg2Rad);
    // The view height is 2 * 100 * tan(30 degrees), about 115.5 world units, for a vertical field
    // of view of 60 degrees. Spread over 1280 canvas units that is a scale of about 0.09.
    EXPECT_NEAR(rootRect->GetTransform()->LossyScale().y * 1280.0f, viewHeight, 1e-3f);

    ExpectCanvasNear(Local(rootRect, {540, 960}, cam), {0, 0}, "screen centre");
    ExpectCanvasNear(Local(rootRect, {1080, 1920}, cam), {360, 640}, "upper right screen corner");
    ExpectCanvasNear(Local(rootRect, {0, 960}, cam), {-360, 0}, "left edge");
}

TEST_F(CanvasTest, CameraCanvasRoundTripThroughTheScreen) {
    Camera* cam = MakeCamera();
    // Turning the camera tilts the canvas plane away from the world axes, so a conversion that
    // ignored rotation would fail here while passing the straight-on test.
    cam->GetTransform()->SetRotation(Quaternion::Euler(10, 20, 0));
    MakeCanvas(RenderMode::ScreenSpaceCamera, cam);
    // The points lie within the root's half size of 360 x 640, so each is on the screen. The same
    // screen point is read in two spaces: the child's, where its pivot is the origin, and the
    // root's, where it is the anchored position.
    for (Vector2 anchored : {Vector2{100, 50}, Vector2{-300, 600}, Vector2{0, 0}}) {
        RectTransform* child = MakeChild(anchored);
        const Vector2 screen =
            RectTransformUtility::WorldToScreenPoint(cam, child->GetTransform()->Position());
        ExpectCanvasNear(Local(child, screen, cam), {0, 0}, "back onto the child's pivot");
        ExpectCanvasNear(Local(rootRect, screen, cam), anchored, "the anchored position in the root");
    }
}

// With no camera to place the plane in front of, the root takes the overlay's pixel position
// instead of staying where it was.
TEST_F(CanvasTest, CameraCanvasWithoutACameraActsAsAnOverlay) {
    Canvas* canvas = MakeCanvas(RenderMode::ScreenSpaceCamera, nullptr);
    EXPECT_EQ(canvas->EventCamera(), nullptr);
    ExpectCanvasNear(rootRect->GetTransform()->Position(), {540, 960, 0}, "over the screen");
}

TEST_F(CanvasTest, WorldSpaceCanvasIsNotDriven) {
    Canvas* canvas = MakeCanvas(RenderMode::WorldSpace);
    rootRect->SetSizeDelta({10, 20});
    rootRect->GetTransform()->SetPosition({1, 2, 3});
    // The refresh comes after the size and place are set by hand; a driven root would be resized
    // and moved by it.
    canvas->Refresh();
    ExpectCanvasNear(rootRect->GetRect().Size(), {10, 20}, "its own size");
    ExpectCanvasNear(rootRect->GetTransform()->Position(), {1, 2, 3}, "its own place");
    EXPECT_EQ(canvas->EventCamera(), nullptr);  // no main camera in the scene
    Camera* main = MakeCamera();
    // The main camera is looked up by its tag when EventCamera is called: the same canvas, given
    // no camera of its own, finds it without a refresh.
    main->GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(canvas->EventCamera(), main);
}

// Only a root canvas is fitted to the screen. If the nested one were driven too, its refresh would
// turn the 50 x 50 rectangle into the root's 720 x 1280.
TEST_F(CanvasTest, NestedCanvasTakesTheRootsFactorAndIsNotDriven) {
    MakeCanvas(RenderMode::ScreenSpaceOverlay);
    RectTransform* child = MakeChild({10, 10});
    child->SetSizeDelta({50, 50});
    Canvas* nested = child->GetGameObject()->AddComponent<Canvas>();
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_FLOAT_EQ(nested->ScaleFactor(), 1.5f);
    nested->Refresh();
    ExpectCanvasNear(child->GetRect().Size(), {50, 50}, "its own size");
}

TEST_F(CanvasTest, NoPointWhereTheViewMissesThePlane) {
    Camera* cam = MakeCamera();
    Canvas* canvas = MakeCanvas(RenderMode::WorldSpace);
    (void)canvas;
    // Both outputs start at non-zero values so that the zero checks prove a failed conversion
    // writes zero rather than leaving the caller's value.
    Vector2 local{1, 1};
    Vector3 world{1, 1, 1};
    // Edge-on: the plane holds the view direction.
    rootRect->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rootRect, {540, 960}, cam, local));
    EXPECT_EQ(local, Vector2::Zero());
    // Behind the camera.
    rootRect->GetTransform()->SetRotation(Quaternion::Identity());
    // With the rotation undone the plane faces the camera again, but z = -50 is behind the camera
    // at z = -10, so the ray through the pixel never reaches it.
    rootRect->GetTransform()->SetPosition({0, 0, -50});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(rootRect, {540, 960}, cam, world));
    EXPECT_EQ(world, Vector3::Zero());
    // A null rectangle is answered with false, not dereferenced.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(nullptr, {1, 1}, cam, local));
}

TEST_F(CanvasTest, ForceUpdateCanvasesLaysOutEveryRoot) {
    MakeCanvas(RenderMode::ScreenSpaceOverlay);
    // 2160 / 720 = 3, and half the new screen is (1080, 1920). The layout is asked for explicitly,
    // with no frame run.
    Screen::SetResolution(2160, 3840);  // factor 3
    Canvas::ForceUpdateCanvases();
    ExpectCanvasNear(rootRect->GetTransform()->Position(), {1080, 1920, 0}, "re-centred");
    ExpectCanvasNear(rootRect->GetTransform()->LossyScale(), {3, 3, 3}, "re-scaled");
}

TEST_F(CanvasTest, LaidOutAgainEachFrame) {
    MakeCanvas(RenderMode::ScreenSpaceOverlay);
    Screen::SetResolution(2160, 3840);
    // The frame alone must bring the new layout; nothing else here asks for one.
    player.RunFrame();
    ExpectCanvasNear(rootRect->GetTransform()->Position(), {1080, 1920, 0}, "after a frame");
}

// A graphic's canvas is the first enabled one on the nearest object up its hierarchy that has one:
// a disabled canvas is passed over for a later one on the same object, or for an ancestor's.
TEST_F(CanvasTest, AGraphicsCanvasIsTheNearestEnabledOneUpItsHierarchy) {
    // The image sits two levels below the root, with Middle between them holding no canvas at
    // first. Canvases are then added and disabled one at a time, so each check differs from the
    // one before by a single step.
    Canvas* root = MakeCanvas(RenderMode::ScreenSpaceOverlay);
    GameObject* middle = GameObject::Create("Middle");
    middle->GetTransform()->SetParent(root->GetTransform(), false);
    GameObject* leaf = GameObject::Create("Leaf");
    leaf->GetTransform()->SetParent(middle->GetTransform(), false);
    Image* image = leaf->AddComponent<Image>();
    EXPECT_EQ(image->GetCanvas(), root) << "no canvas below the root";

    // Two canvases share one object; while both are enabled the one added first is the answer.
    Canvas* first = middle->AddComponent<Canvas>();
    Canvas* second = middle->AddComponent<Canvas>();
    EXPECT_EQ(image->GetCanvas(), first);
    first->SetEnabled(false);
    EXPECT_EQ(image->GetCanvas(), second) << "the next canvas on the same object";
    second->SetEnabled(false);
    EXPECT_EQ(image->GetCanvas(), root) << "every canvas of the object disabled";
    // With no enabled canvas left on the way up the result is null, not the last disabled one, so
    // users of GetCanvas must allow for null.
    root->SetEnabled(false);
    EXPECT_EQ(image->GetCanvas(), nullptr);
}

}  // namespace
}  // namespace engine::testing

// GameUtility's screen helpers: screen shapes, notch decisions, containment, and positions
// carried between the world, the screen and the root canvas.
#include <gtest/gtest.h>

#include "platform/testing/expect_near.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/application.h"
#include "platform/base/screen.h"
#include "platform/base/system_info.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "util/game_utility.h"
#include "util/game_utility_ui_links.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Positions pass through float projections and scaling, so exact comparison would be fragile. A
// hundredth of a unit is small beside the tens and hundreds of units expected here.
constexpr float kTol = 1e-2f;

// The expected value is usually a braced list without a type of its own, so the type of the actual
// value picks between the two overloads.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    engine::test::ExpectVectorNear(actual, expected, kTol, what);
}

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    engine::test::ExpectVectorNear(actual, expected, kTol, what);
}

// Restores the screen, the device and the notch decision between tests.
class ScreenStateTest : public ::testing::Test {
protected:
    // All of this state is process-wide and would leak into the next test. gtest calls TearDown
    // even after a failed assertion, so one failing test does not upset the ones after it.
    void TearDown() override {
        engine::Screen::Reset();
        engine::SystemInfo::Reset();
        engine::Application::Reset();
        engine::Input::Reset();
        GameUtilityUILinks::Reset();
        // 99 means that no decision has been taken yet, while 0 and 1 are stored answers. Without
        // this line an answer from one test would stay in force, and the tests that expect to
        // start at 99 would fail.
        GameUtility::g_HasNotchByDevice = 99;
        GameUtility::g_NotchDeviceList.reset();
    }
};

// The expected answers depend on width divided by height: a pad starts at 0.7 inclusive, a wide
// screen lies strictly above 0.6. A shape can therefore be wide without being a pad, as 1000 x
// 1500 is.
struct ShapeCase {
    int width, height;
    bool pad, wide;
};

// The rows at exactly 0.7 and 0.6 pin down which side each limit belongs to. The landscape row
// gives about 1.78, so a ratio above 1 is still judged as width over height and not turned round
// first.
const ShapeCase kShapes[] = {
    {750, 1000, true, true},     // 3:4 pad, 0.75
    {1080, 1920, false, false},  // 9:16 phone, 0.5625
    {1000, 1500, false, true},   // 2:3, 0.667
    {700, 1000, true, true},     // exactly 0.7 counts as a pad
    {600, 1000, false, false},   // exactly 0.6 is not wide
    {1080, 2340, false, false},  // tall phone
    {1920, 1080, true, true},    // landscape
};

using GameUtilityScreenShape = ScreenStateTest;

TEST_F(GameUtilityScreenShape, PadAndWideScreenByAspectRatio) {
    for (const ShapeCase& c : kShapes) {
        // Names the row in a failure message, since all rows share the same two assertions.
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetResolution(c.width, c.height);
        EXPECT_EQ(GameUtility::isPad(), c.pad);
        EXPECT_EQ(GameUtility::isWideScreen(), c.wide);
    }
}

// The two flags are independent answers about one model string. No row sets both, and a model may
// have neither.
struct ModelCase {
    const char* model;
    bool xOrMore, plus;
};

// The last two rows differ from a matching model by one letter's case and by a trailing space.
// Both must fail, so the lookup may neither fold case nor trim.
const ModelCase kModels[] = {
    {"iPhone10,3", true, false},   {"iPhone11,8", true, false},  {"iPhone10,5", false, true},
    {"iPhone7,1", false, true},    {"iPhone10,1", false, false}, {"iphone10,3", false, false},
    {"iPhone10,3 ", false, false},
};

TEST_F(GameUtilityScreenShape, IphoneModelsAreMatchedExactly) {
    for (const ModelCase& c : kModels) {
        SCOPED_TRACE(c.model);
        engine::SystemInfo::SetDeviceModel(c.model);
        EXPECT_EQ(GameUtility::IsIphoneXOrMore(), c.xOrMore);
        EXPECT_EQ(GameUtility::IsPlus(), c.plus);
    }
}

// The platform is part of the case because the same model string gives different answers on
// different platforms.
struct NotchModelCase {
    engine::RuntimePlatform platform;
    const char* model;
    bool notch;
};

// The limit is a text comparison plus a length condition. "iPhone9,1" sorts after "iPhone10,3"
// because '9' is greater than '1', but it has 9 characters instead of 10 and must be refused.
// "iPad13,1" already sorts before it, because 'a' comes before 'h'.
const NotchModelCase kNotchModels[] = {
    {engine::RuntimePlatform::IPhonePlayer, "iPhone10,3", true},
    {engine::RuntimePlatform::IPhonePlayer, "iPhone12,1", true},
    {engine::RuntimePlatform::IPhonePlayer, "iPhone10,2", false},  // before the first notched model
    {engine::RuntimePlatform::IPhonePlayer, "iPhone9,1", false},   // after it by characters, but shorter
    {engine::RuntimePlatform::IPhonePlayer, "iPad13,1", false},
    {engine::RuntimePlatform::Android, "iPhone10,3", false},  // the model test is for iPhones only
};

TEST_F(GameUtilityScreenShape, NotchByIphoneModel) {
    for (const NotchModelCase& c : kNotchModels) {
        SCOPED_TRACE(c.model);
        engine::Application::SetPlatform(c.platform);
        engine::SystemInfo::SetDeviceModel(c.model);
        EXPECT_EQ(GameUtility::HasNotch(), c.notch);
        // The loop depends on this: if a row stored its answer, the later rows would read that
        // answer instead of testing their own model.
        EXPECT_EQ(GameUtility::g_HasNotchByDevice, 99);  // no list: still open
    }
}

class NotchBridge : public INotchBridge {
public:
    bool HasNotch() const override { return notch; }
    bool notch = true;
};

TEST_F(GameUtilityScreenShape, NotchReportedByTheHostBridge) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::SystemInfo::SetDeviceModel("SM-G9910");
    // The first call must give no without storing it. Otherwise the bridge set on the next line
    // would come too late to change the answer.
    EXPECT_FALSE(GameUtility::HasNotch());
    GameUtilityUILinks::SetNotchBridge(std::make_shared<NotchBridge>());
    EXPECT_TRUE(GameUtility::HasNotch());
}

// "SM-G9910" is lowered to "sm-g9910" and then equals the second entry, so the search has to go
// past the first one. With a list present the answer is stored, here as 1.
TEST_F(GameUtilityScreenShape, NotchDeviceListComparesTheLowerCaseModel) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::SystemInfo::SetDeviceModel("SM-G9910");
    GameUtility::SetNotchDeviceList(std::vector<std::string>{"pixel 4", "sm-g9910"});
    EXPECT_TRUE(GameUtility::HasNotch());
    EXPECT_EQ(GameUtility::g_HasNotchByDevice, 1);
}

// Lowering applies to the device model and not to the list. The model here is lower case already,
// so the capitals in the entry are the sole difference, and the stored answer becomes 0. Lists
// must therefore be written in lower case.
TEST_F(GameUtilityScreenShape, NotchDeviceListEntriesWithCapitalsNeverMatch) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::SystemInfo::SetDeviceModel("sm-g9910");
    GameUtility::SetNotchDeviceList(std::vector<std::string>{"SM-G9910"});
    EXPECT_FALSE(GameUtility::HasNotch());
    EXPECT_EQ(GameUtility::g_HasNotchByDevice, 0);
}

// Walks through the life of the decision: open while there is no list, fixed by the first query
// that has one, and unchanged by later lists. The last list does contain the lowered model, so a
// fresh decision would have given true.
TEST_F(GameUtilityScreenShape, NotchDecisionIsTakenOnce) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::SystemInfo::SetDeviceModel("Pixel 4");
    EXPECT_FALSE(GameUtility::HasNotch());  // no list yet: open
    EXPECT_EQ(GameUtility::g_HasNotchByDevice, 99);
    GameUtility::SetNotchDeviceList(std::vector<std::string>{"sm-g9910"});
    EXPECT_FALSE(GameUtility::HasNotch());
    EXPECT_EQ(GameUtility::g_HasNotchByDevice, 0);
    // A new list does not reopen it.
    GameUtility::SetNotchDeviceList(std::vector<std::string>{"pixel 4"});
    EXPECT_FALSE(GameUtility::HasNotch());
    // An empty optional takes the list away altogether, which is a different state from a list
    // without entries.
    GameUtility::SetNotchDeviceList(std::nullopt);
    EXPECT_FALSE(GameUtility::g_NotchDeviceList.has_value());
}

TEST_F(GameUtilityScreenShape, IsContainsIncludesTheMinimumEdgesOnly) {
    // The values are x, y, width and height, so the far edges lie at 10 + 100 = 110 and 20 + 50 =
    // 70. A point on either far edge is outside, which lets adjoining rectangles share an edge
    // without both claiming a point on it.
    const engine::Rect r{10, 20, 100, 50};
    EXPECT_TRUE(GameUtility::IsContains(r, {10, 20}));
    EXPECT_TRUE(GameUtility::IsContains(r, {109.9f, 69.9f}));
    EXPECT_FALSE(GameUtility::IsContains(r, {110, 30}));
    EXPECT_FALSE(GameUtility::IsContains(r, {50, 70}));
    EXPECT_FALSE(GameUtility::IsContains(r, {9.9f, 30}));
}

// A root canvas of the boot entry, its cameras, and the scene they look at.
class GameUtilityScreenPositions : public ScreenStateTest {
protected:
    // Boot entry whose parts are public, so a test can fill in or clear them at any time. The
    // getters read the fields on each call and return null for a part that was not set.
    class Entry : public IGameEntryUI {
    public:
        engine::Canvas* Canvas() const override { return canvas.Get(); }
        engine::Camera* MainCamera() const override { return mainCamera.Get(); }
        engine::Camera* UICamera() const override { return uiCamera.Get(); }
        engine::Ref<engine::Canvas> canvas;
        engine::Ref<engine::Camera> mainCamera, uiCamera;
    };

    // Registers an entry that is still empty. A test has to call MakeCanvas or MakeCameraCanvas
    // itself, which leaves room to check the behaviour without a canvas.
    void SetUp() override {
        engine::Screen::SetResolution(1080, 1920);
        entry = std::make_shared<Entry>();
        GameUtilityUILinks::SetGameEntry(entry);
    }

    // The field of view is in degrees. At 90 degrees the half height of the view equals the
    // distance, since tan 45 is 1, which keeps the expected numbers simple.
    engine::Camera* MakeCamera(const char* name, Vector3 position, float fov = 60.0f) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        engine::Camera* cam = go->AddComponent<engine::Camera>();
        cam->SetFieldOfView(fov);
        return cam;
    }
    // The root canvas at a 720 x 1280 reference (factor 1.5), seen by the UI camera.
    void MakeCameraCanvas() {
        // The camera goes into the entry first, because the next line reads it back from there.
        // Both axes give the same factor, 1080 / 720 = 1920 / 1280 = 1.5, so the canvas spans
        // -360..360 by -640..640 whatever the width or height match is.
        entry->uiCamera = MakeCamera("UICamera", {0, 0, -1000});
        MakeCanvas(engine::RenderMode::ScreenSpaceCamera, entry->uiCamera.Get());
    }
    // Builds the canvas and leaves its rectangle, scaler and canvas in the fixture and the entry
    // for the other helpers. The entry must exist by then, so SetUp has to run first. The camera
    // is null for an overlay canvas.
    void MakeCanvas(engine::RenderMode mode, engine::Camera* cam) {
        engine::GameObject* go = engine::GameObject::Create("Canvas");
        canvasRect = engine::RectTransform::GetOrAdd(go);
        scaler = go->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({720, 1280});
        engine::Canvas* canvas = go->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(mode);
        canvas->SetWorldCamera(cam);
        entry->canvas = canvas;
    }
    // Without a parent the node goes below the root canvas, so MakeCanvas must have run or
    // canvasRect is still null. The anchored position is set after parenting because it is
    // measured against the parent.
    engine::RectTransform* MakeUI(const char* name, Vector2 anchored, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(parent ? parent : canvasRect->GetTransform(), false);
        engine::RectTransform* rect = engine::RectTransform::GetOrAdd(go);
        rect->SetAnchoredPosition(anchored);
        return rect;
    }
    // Images start at the canvas centre, so a result of (0, 0) on an axis can also mean that
    // nothing moved it.
    engine::Image* MakeImage(const char* name) {
        engine::RectTransform* rect = MakeUI(name, {0, 0});
        return rect->GetGameObject()->AddComponent<engine::Image>();
    }
    // The position is a world position and is set after parenting. In the opposite order SetParent
    // with false would keep it as a local value, and the parent's placement would be added to it.
    engine::Transform* MakeNode(const char* name, Vector3 position, engine::Transform* parent = nullptr) {
        engine::Transform* t = engine::GameObject::Create(name)->GetTransform();
        if (parent) t->SetParent(parent, false);
        t->SetPosition(position);
        return t;
    }

    std::shared_ptr<Entry> entry;
    engine::RectTransform* canvasRect = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    // The player is built with the fixture, before SetUp creates the first game object, and
    // outlives TearDown. The lambda runs at once and is there to set the mode inside a member
    // initialiser.
    engine::Player player{[] {
        engine::Player::Settings s;
        s.mode = engine::Player::Mode::FixedDelta;
        return s;
    }()};
};

// The centre pixel (540, 960) is canvas point (0, 0), which the panel at (100, 50) sees as (-100,
// -50). The corner lies 540 and 960 pixels from the centre, and dividing by 1.5 gives (360, 640).
TEST_F(GameUtilityScreenPositions, MousePositionInAUIRectangle) {
    MakeCameraCanvas();
    engine::RectTransform* panel = MakeUI("Panel", {100, 50});
    engine::Input::SetMousePosition({540, 960, 0});
    ExpectNear(GameUtility::GetMouseUIPos(panel->GetTransform()), {-100, -50}, "screen centre in the panel");
    engine::Input::SetMousePosition({1080, 1920, 0});
    ExpectNear(GameUtility::GetMouseUIPos(canvasRect->GetTransform()), {360, 640}, "upper right corner");
    ExpectNear(GameUtility::GetMouseUIPos(MakeNode("Plain", {}, nullptr)), {0, 0}, "not a UI rectangle");
    ExpectNear(GameUtility::GetMouseUIPos(nullptr), {0, 0}, "absent");
}

TEST_F(GameUtilityScreenPositions, WorldPositionsThroughTheMainCameraOntoTheCanvas) {
    MakeCameraCanvas();
    entry->mainCamera = MakeCamera("Main", {0, 0, 0}, 90.0f);
    // Half the view's height up at distance 10 is the top edge of the screen.
    engine::Transform* ahead = MakeNode("Ahead", {0, 0, 10});
    // The view is 10 units high above its axis at distance 10, so this node lands on pixel row
    // 1920, and (1920 - 960) / 1.5 = 640.
    engine::Transform* top = MakeNode("Top", {0, 10, 10});
    ExpectNear(GameUtility::WorldToUIPoint(ahead), {0, 0}, "centre");
    ExpectNear(GameUtility::WorldToUIPoint(top), {0, 640}, "top edge of the canvas");
    ExpectNear(GameUtility::WorldToUIPoint(nullptr), {0, 0}, "absent node");
    entry->mainCamera = nullptr;
    // Uses the node that gave 640 above, since the centred one would give zero with or without a
    // camera.
    ExpectNear(GameUtility::WorldToUIPoint(top), {0, 0}, "no main camera");
}

TEST_F(GameUtilityScreenPositions, WorldToScreenPointThroughTheUICamera) {
    MakeCameraCanvas();
    engine::RectTransform* panel = MakeUI("Panel", {-360, 640});  // the upper left corner
    // From the centre pixel, x is 540 - 360 * 1.5 = 0 and y is 960 + 640 * 1.5 = 1920. The third
    // value is the depth in front of the UI camera, which is the canvas's plane distance; the test
    // leaves that at its default.
    ExpectNear(GameUtility::WorldToScreenPoint(panel->GetTransform()), {0, 1920, 100},
               "corner on the screen, at the plane distance");
    ExpectNear(GameUtility::WorldToScreenPoint(nullptr), {0, 0, 0}, "absent node");
}

TEST_F(GameUtilityScreenPositions, RectConversionsNeedTheirCameras) {
    MakeCameraCanvas();
    engine::Camera* see = MakeCamera("See", {0, 0, 0}, 90.0f);
    engine::RectTransform* panel = MakeUI("Panel", {100, 50});
    // Two steps with two cameras: the seeing camera puts the point at pixel (540, 1920), then the
    // UI camera brings that to canvas point (0, 640). Less the panel's own (100, 50) this is
    // (-100, 590).
    ExpectNear(GameUtility::WorldToRectUIPoint(panel, {0, 10, 10}, see, entry->uiCamera), {-100, 590},
               "top edge in the panel");
    ExpectNear(GameUtility::ScreenPosToUIPos(panel, {540, 960}, entry->uiCamera), {-100, -50},
               "screen centre");
    // The same call with a camera gave (-100, -50), so zero here shows that the conversion was
    // skipped.
    ExpectNear(GameUtility::ScreenPosToUIPos(panel, {540, 960}, nullptr), {0, 0}, "no camera: no conversion");
    ExpectNear(GameUtility::WorldToRectUIPoint(panel, {0, 10, 10}, nullptr, entry->uiCamera), {0, 0},
               "no seeing camera");
    ExpectNear(GameUtility::WorldToRectUIPoint(nullptr, {0, 10, 10}, see, entry->uiCamera), {0, 0},
               "no rectangle");
}

TEST_F(GameUtilityScreenPositions, CanvasLocalAndWorldPositionsOfANode) {
    MakeCameraCanvas();
    engine::RectTransform* panel = MakeUI("Panel", {100, 50});
    ExpectNear(GameUtility::TransformToCanvasLocalPosition(panel->GetTransform()), {100, 50}, "local");
    // The panel already lies on the canvas plane, so going to the screen and back must return its
    // own world position.
    ExpectNear(GameUtility::TransformToCanvasWorldPosition(panel->GetTransform()),
               panel->GetTransform()->Position(), "on the canvas plane");
    ExpectNear(GameUtility::TransformToCanvasLocalPosition(nullptr), {0, 0}, "absent");
}

TEST_F(GameUtilityScreenPositions, OverlayCanvasPositionsOfANode) {
    MakeCanvas(engine::RenderMode::ScreenSpaceOverlay, nullptr);
    engine::RectTransform* panel = MakeUI("Panel", {-200, 300});
    ExpectNear(GameUtility::TransformToCanvasLocalPosition(panel->GetTransform()), {-200, 300}, "local");
    // On an overlay canvas world units are screen pixels: 540 - 200 * 1.5 = 240 and 960 + 300 *
    // 1.5 = 1410, at depth 0.
    ExpectNear(GameUtility::TransformToCanvasWorldPosition(panel->GetTransform()), {240, 1410, 0},
               "world pixels");
}

TEST_F(GameUtilityScreenPositions, WorldPointToLocalPointMovesTheTarget) {
    MakeCameraCanvas();
    engine::Camera* main = MakeCamera("Main", {0, 0, 0}, 90.0f);
    // Starts away from both targets, so a call that does nothing cannot pass as a move.
    engine::RectTransform* marker = MakeUI("Marker", {5, 5});
    GameUtility::WorldPointToLocalPoint({0, 10, 10}, canvasRect, main, entry->uiCamera, marker);
    ExpectNear(marker->AnchoredPosition(), {0, 640}, "over the world point");
    // This point would project to the centre and give (0, 0). The marker keeping (0, 640) proves
    // that a null camera leaves it alone instead of resetting it.
    GameUtility::WorldPointToLocalPoint({0, 0, 10}, canvasRect, nullptr, entry->uiCamera, marker);
    ExpectNear(marker->AnchoredPosition(), {0, 640}, "untouched without a camera");
}

TEST_F(GameUtilityScreenPositions, ScaleFactorAndAspectAgainstTheReference) {
    // The entry is registered but has no canvas, so both functions fall back to a neutral 1.
    EXPECT_FLOAT_EQ(GameUtility::GetScaleFactor(), 1.0f);  // no canvas
    EXPECT_FLOAT_EQ(GameUtility::ScaleScreenHeightToRef(), 1.0f);
    MakeCanvas(engine::RenderMode::ScreenSpaceOverlay, nullptr);
    EXPECT_FLOAT_EQ(GameUtility::GetScaleFactor(), 1.5f);
    EXPECT_NEAR(GameUtility::ScaleScreenHeightToRef(), 1.0f, 1e-6f);  // same shape as the reference
    engine::Screen::SetResolution(1080, 2340);
    // The result is the screen's aspect divided by the reference aspect 720 / 1280, here about
    // 0.82. It drops below 1 when the screen is taller in shape than the reference.
    EXPECT_NEAR(GameUtility::ScaleScreenHeightToRef(), (1080.0f / 2340.0f) * (1280.0f / 720.0f), 1e-6f);
}

// 2:3 is wide by the limit of 0.6 and gets a match of 0.5, while 9:16 is not and gets 0. The
// second call must write the 0 explicitly, or the 0.5 of the first would remain.
TEST_F(GameUtilityScreenPositions, ScaleMatchFollowsTheScreenShape) {
    MakeCanvas(engine::RenderMode::ScreenSpaceOverlay, nullptr);
    engine::Screen::SetResolution(1000, 1500);  // 2:3
    GameUtility::SetScaleMatch();
    EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 0.5f);
    engine::Screen::SetResolution(1080, 1920);  // 9:16
    GameUtility::SetScaleMatch();
    EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 0.0f);
}

TEST_F(GameUtilityScreenPositions, AnchorsContainShiftsByThePivot) {
    MakeCanvas(engine::RenderMode::ScreenSpaceOverlay, nullptr);
    engine::RectTransform* rect = MakeUI("Box", {0, 0});
    rect->SetSizeDelta({100, 50});
    rect->SetPivot({0, 0});  // local rect (0, 0) to (100, 50); points shift by (-50, -25)
    // After the shift the point is (10, 5), inside the local rectangle. The next one, (10, 10),
    // becomes (-40, -15) and falls outside, although it would be inside without the shift.
    EXPECT_TRUE(GameUtility::IsAnchorsContains(rect, {60, 30}));
    EXPECT_FALSE(GameUtility::IsAnchorsContains(rect, {10, 10}));
    rect->SetPivot({0.5f, 0.5f});  // no shift: (-50, -25) to (50, 25)
    // The minimum corner counts as inside and the far edge at x = 50 does not, the same edge rule
    // as IsContains.
    EXPECT_TRUE(GameUtility::IsAnchorsContains(rect, {-50, -25}));
    EXPECT_FALSE(GameUtility::IsAnchorsContains(rect, {50, 0}));
    EXPECT_FALSE(GameUtility::IsAnchorsContains(nullptr, {0, 0}));
}

// The idle-battle scene: its manager node with the cameras and the anchors below them.
class GameUtilityHangUp : public GameUtilityScreenPositions {
protected:
    // The scene gives out its manager node alone, so cameras and anchors have to be reached by
    // going down from it.
    class HangUp : public IHangUpScene {
    public:
        engine::Transform* ManagerNode() const override { return node.Get(); }
        engine::Ref<engine::Transform> node;
    };

    // The base SetUp must come first, because it creates the entry into which MakeCanvas stores
    // the canvas.
    void SetUp() override {
        GameUtilityScreenPositions::SetUp();
        // A 1000 x 1000 screen and an overlay canvas of factor 1: canvas units are pixels from the
        // centre. The cameras see 90 degrees: at distance 10 the view spans -10..10.
        engine::Screen::SetResolution(1000, 1000);
        MakeCanvas(engine::RenderMode::ScreenSpaceOverlay, nullptr);
        // Replaces the mode set by MakeCanvas. Scaling against 720 x 1280 would give a factor
        // between about 0.78 and 1.39 on this square screen, and canvas units would no longer be
        // pixels.
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ConstantPixelSize);
        hangUp = std::make_shared<HangUp>();
        engine::Transform* manager = MakeNode("HangUpManager", {0, 0, 0});
        hangUp->node = manager;
        // Parenting with false keeps the local placement, and the manager stands at the origin, so
        // the camera stays at the origin too.
        MakeCamera("HangUpCamera", {0, 0, 0}, 90.0f)->GetTransform()->SetParent(manager, false);
        camera = MakeCamera("Camera", {0, 0, 0}, 90.0f)->GetTransform();
        camera->SetParent(manager, false);
        plane = MakeNode("Plane", {0, 0, 0}, camera);
        // Registered last, when the manager node and everything set up below it are in place.
        GameUtilityUILinks::SetHangUpScene(hangUp);
    }

    std::shared_ptr<HangUp> hangUp;
    // This is the transform of the node named "Camera", not the camera component; a test that
    // needs the component fetches it from the game object.
    engine::Transform* camera = nullptr;
    engine::Transform* plane = nullptr;
};

TEST_F(GameUtilityHangUp, WorldReferToUIThroughAGivenOrTheSceneCamera) {
    engine::Image* image = MakeImage("Icon");
    engine::Transform* obj = MakeNode("Obj", {5, -2, 10});  // viewport (0.75, 0.4): 250, -100 from the centre
    engine::Camera* cam = camera->GetGameObject()->GetComponent<engine::Camera>();
    ExpectNear(GameUtility::WorldReferToUI(image, obj, cam), {250, -100, 0}, "given camera");
    // Both cameras stand at the origin with the same view, so the expected position equals the one
    // for the given camera.
    ExpectNear(GameUtility::WorldReferToUI(image, obj), {250, -100, 0}, "HangUpCamera");
    ExpectNear(GameUtility::WorldReferToUI(nullptr, obj, cam), {0, 0, 0}, "absent image");
    // Without a scene there is no camera to fall back on, so the call that leaves the camera out
    // now gives zero.
    GameUtilityUILinks::SetHangUpScene(nullptr);
    ExpectNear(GameUtility::WorldReferToUI(image, obj), {0, 0, 0}, "no idle-battle scene");
}

// With this view a position is x / z * 500 and y / z * 500 pixels from the centre. The troop
// anchor at distance 20 shows the division by depth: -5 / 20 * 500 = -125. The nodes returned by
// MakeNode are dropped, so their names are what ties them to the UI parts.
TEST_F(GameUtilityHangUp, BindsTheUIToTheSceneAnchors) {
    MakeNode("anchor3D", {4, 5, 10}, plane);        // 200, 250
    MakeNode("anchor3D2", {2, -3, 10}, plane);      // 100, -150
    MakeNode("anchor3D3", {-2, -3, 10}, plane);     // -100, -150
    MakeNode("anchorPvp3D", {0, 0, 10}, plane);     // 0, 0
    MakeNode("anchorBoss3D", {10, 10, 10}, plane);  // 500, 500
    MakeNode("anchorTroop3D", {-5, 0, 20}, plane);  // -125, 0

    engine::Image* left = MakeImage("LeftAnchor");
    engine::Image* right = MakeImage("RightAnchor");
    // The two corner parts start off zero, so that reading (0, 0) later proves they were moved.
    engine::RectTransform* topLeft = MakeUI("TopLeft", {30, 30});
    engine::RectTransform* topRight = MakeUI("TopRight", {-30, 30});
    engine::Image* leftEye = MakeImage("LeftEye");
    engine::Image* rightEye = MakeImage("RightEye");
    engine::Image* pvp = MakeImage("Pvp");
    engine::Image* boss = MakeImage("Boss");
    engine::Image* troop = MakeImage("Troop");
    auto anchored = [](engine::Component* c) {
        return c->GetGameObject()->GetComponent<engine::RectTransform>()->AnchoredPosition();
    };

    GameUtility::SetTargetBind3DPotion(left, topLeft, right, topRight, leftEye, rightEye, pvp, boss, troop);
    // "anchor3D" projects to (200, 250). Both columns take the 250 from it and keep their own x of
    // 0.
    ExpectNear(anchored(left), {0, 250}, "left column: projected height only");
    ExpectNear(anchored(right), {0, 250}, "right column");
    // The corner parts become children of the columns, so their zero positions below are relative
    // to the column and no longer to the canvas.
    EXPECT_EQ(topLeft->GetTransform()->Parent(), left->GetTransform());
    EXPECT_EQ(topRight->GetTransform()->Parent(), right->GetTransform());
    ExpectNear(topLeft->AnchoredPosition(), {0, 0}, "top left pinned");
    ExpectNear(topRight->AnchoredPosition(), {0, 0}, "top right pinned");
    ExpectNear(anchored(leftEye), {100, -150}, "left eye");
    ExpectNear(anchored(rightEye), {-100, -150}, "right eye");
    ExpectNear(anchored(pvp), {0, 0}, "pvp group");
    ExpectNear(anchored(boss), {500, 500}, "gold boss group");
    ExpectNear(anchored(troop), {-125, 0}, "troop group");
}

// Covers two kinds of absence at once: null arguments, and an image whose scene anchor does not
// exist. Neither may stop the call, because the left eye comes after four nulls and must still be
// placed.
TEST_F(GameUtilityHangUp, BindSkipsWhatIsMissing) {
    MakeNode("anchor3D2", {2, -3, 10}, plane);
    engine::Image* leftEye = MakeImage("LeftEye");
    engine::Image* pvp = MakeImage("Pvp");  // its anchor is missing
    GameUtility::SetTargetBind3DPotion(nullptr, nullptr, nullptr, nullptr, leftEye, nullptr, pvp, nullptr,
                                       nullptr);
    ExpectNear(leftEye->GetGameObject()->GetComponent<engine::RectTransform>()->AnchoredPosition(),
               {100, -150}, "left eye still placed");
    // MakeImage put it at (0, 0), so this is its starting position.
    ExpectNear(pvp->GetGameObject()->GetComponent<engine::RectTransform>()->AnchoredPosition(), {0, 0},
               "pvp untouched");
}

}  // namespace

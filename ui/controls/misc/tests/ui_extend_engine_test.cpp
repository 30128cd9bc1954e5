/*
 * Runs the anchor presets, coordinate and pivot conversions, world-to-UI projection and canvas
 * clamping on real engine objects and compares the numbers that come back. The projection and
 * clamping tests call UIControls::Startup first, because they also go through the GameUtility
 * side, and end that phase with UIControls::Reset. The two small vector helpers turn engine
 * vectors into float lists, so gtest can compare and print them whole.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "ui/controls/misc/ui_extend_engine.h"
#include "ui/controls/screens/ui_controls_startup.h"
#include "util/game_utility.h"
#include "util/game_utility_ui_links.h"

namespace {

// Comparison of these lists is exact, without tolerance, which works for the presets and pivots
// because 0, 0.5 and 1 have exact float forms.
std::vector<float> ExtendXY(engine::Vector2 v) {
    return {v.x, v.y};
}
std::vector<float> ExtendXYZ(engine::Vector3 v) {
    return {v.x, v.y, v.z};
}

TEST(UIExtendEngineTest, AnchorPresetsResetTheElementAndKeepOrClearItsSize) {
    engine::Player player;
    struct Case {
        void (*preset)(engine::RectTransform*);
        // The size column tells the two kinds of preset apart: the stretching one must zero the
        // size delta, while the three corner and edge presets must leave the 30 x 20 set below.
        std::vector<float> min, max, pivot, size;
    } cases[] = {
        {&UIExtendEngine::IdentityStreech, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}},
        {&UIExtendEngine::LeftDownStreech, {0, 0}, {0, 0}, {0, 0}, {30, 20}},
        {&UIExtendEngine::MidDownStreech, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {30, 20}},
        {&UIExtendEngine::RightDownStreech, {1, 0}, {1, 0}, {1, 0}, {30, 20}},
    };
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::RectTransform::GetOrAdd(parent)->SetSizeDelta(engine::Vector2{200.0f, 100.0f});
    for (const Case& c : cases) {
        engine::GameObject* go = engine::GameObject::Create("E");
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        auto* rect = engine::RectTransform::GetOrAdd(go);
        // Size, position and scale start away from the values a reset gives, so a preset that
        // skipped one of those steps would fail the checks instead of passing on defaults.
        rect->SetSizeDelta(engine::Vector2{30.0f, 20.0f});
        rect->SetAnchoredPosition(engine::Vector2{7.0f, 9.0f});
        go->GetTransform()->SetLocalScale(engine::Vector3{2.0f, 2.0f, 2.0f});
        c.preset(rect);
        EXPECT_EQ(ExtendXY(rect->AnchorMin()), c.min);
        EXPECT_EQ(ExtendXY(rect->AnchorMax()), c.max);
        EXPECT_EQ(ExtendXY(rect->Pivot()), c.pivot);
        EXPECT_EQ(ExtendXY(rect->SizeDelta()), c.size);
        EXPECT_EQ(ExtendXY(rect->AnchoredPosition()), (std::vector<float>{0, 0}));
        EXPECT_EQ(ExtendXYZ(go->GetTransform()->LocalScale()), (std::vector<float>{1, 1, 1}));
    }
}

// Table cases pass float lists and so reach the float overload. The second value lands in z and
// the third in y: {4, 5, 6} becomes (4, 6, 5), while {4, 5} has no third value and keeps y at 0.
TEST(UIExtendEngineTest, CoordinatesReadAsXZYAndTextAnchorsGiveTheirPivots) {
    struct Case {
        std::vector<float> src;
        std::vector<float> expected;
    } cases[] = {{{}, {0, 0, 0}},
                 {{4}, {4, 0, 0}},
                 {{4, 5}, {4, 0, 5}},
                 {{4, 5, 6}, {4, 6, 5}},
                 {{4, 5, 6, 7}, {4, 6, 5}}};
    for (const Case& c : cases)
        EXPECT_EQ(ExtendXYZ(UIExtendEngine::ToCoordinate(c.src)), c.expected);
    // The spelled-out element type picks the integer overload, which has to reorder in the same
    // way: {1, 2, 3} gives (1, 3, 2).
    EXPECT_EQ(ExtendXYZ(UIExtendEngine::ToCoordinate(std::vector<std::int32_t>{1, 2, 3})),
              (std::vector<float>{1, 3, 2}));
    // The two opposite corners and the centre pin down both axes: x grows from left to right, and
    // y falls from 1 at the top row to 0 at the bottom.
    EXPECT_EQ(ExtendXY(UIExtendEngine::GetTextAnchorPivot(TextAnchor::UpperLeft)),
              (std::vector<float>{0, 1}));
    EXPECT_EQ(ExtendXY(UIExtendEngine::GetTextAnchorPivot(TextAnchor::MiddleCenter)),
              (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(ExtendXY(UIExtendEngine::GetTextAnchorPivot(TextAnchor::LowerRight)),
              (std::vector<float>{1, 0}));
}

TEST(UIExtendEngineTest, WorldReferToUIGoesThroughTheWorldCameraIntoTheParentsSpace) {
    engine::Player player;
    UIControls::Startup();
    engine::GameObject* cameraObject = engine::GameObject::Create("WorldCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The camera stands back on z while the unit sits at z 0 and off the axis at (1, 2), so its
    // projection misses the centre of the screen.
    cameraObject->GetTransform()->SetPosition(engine::Vector3{0.0f, 0.0f, -10.0f});
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* canvasRect = engine::RectTransform::GetOrAdd(canvasObject);
    engine::GameObject* mark = engine::GameObject::Create("Mark");
    mark->GetTransform()->SetParent(canvasObject->GetTransform(), false);
    engine::RectTransform::GetOrAdd(mark);
    engine::Graphic* graphic = mark->AddComponent<engine::Image>();
    engine::GameObject* unit = engine::GameObject::Create("Unit");
    unit->GetTransform()->SetPosition(engine::Vector3{1.0f, 2.0f, 0.0f});
    // What the engine gives for the same road, step by step.
    const engine::Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(camera, unit->GetTransform()->Position());
    engine::Vector2 expected{};
    // The null UI camera stands for a canvas without an event camera. The overload under test
    // takes its camera from the graphic's canvas, so the results agree as long as that canvas
    // yields none or an equivalent one.
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, screen, nullptr, expected);
    const engine::Vector2 got = UIExtendEngine::WorldReferToUI(unit->GetTransform(), camera, graphic);
    EXPECT_EQ(ExtendXY(got), ExtendXY(expected));
    // Zero is also what WorldReferToUI returns when an input is missing, so without this check two
    // failed conversions could still compare as equal.
    EXPECT_NE(ExtendXY(got), (std::vector<float>{0, 0})) << "off the camera's centre";
    EXPECT_EQ(ExtendXY(GameUtilityUILinks::UIExtendEngine()->WorldReferToUI(*unit->GetTransform(), *camera,
                                                                            *graphic)),
              ExtendXY(got))
        << "the utilities' seam answers through it";
    // Detaching the mark leaves ParentRect without a rectangle to convert into, and the call must
    // fall back to the zero vector.
    mark->GetTransform()->SetParent(nullptr, false);
    EXPECT_EQ(ExtendXY(UIExtendEngine::WorldReferToUI(unit->GetTransform(), camera, graphic)),
              (std::vector<float>{0, 0}))
        << "no parent rectangle";
    UIControls::Reset();
}

// Worked case: at x = 380 the element spans 330 to 430 around the canvas centre, or 730 to 830
// from the left edge. That is 30 past 800, so x becomes 350. At y = 310 it spans 560 to 660 from
// the bottom, 60 past 600, so y becomes 250.
TEST(UIExtendEngineTest, FixedPositionInCanvasPullsAnElementBackInsideTheCanvas) {
    engine::Player player;
    UIControls::Startup();
    const struct {
        engine::Vector2 at;    // anchored position of a 100 x 100 element in an 800 x 600 canvas
        engine::Vector2 ends;  // after the fix
    } cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},              // inside: unmoved
        {{380.0f, 0.0f}, {350.0f, 0.0f}},          // 30 over the right edge: 30 left
        {{-390.0f, -280.0f}, {-350.0f, -250.0f}},  // over the left and bottom edges
        {{0.0f, 310.0f}, {0.0f, 250.0f}},          // over the top
    };
    // Each case builds its own canvas and element, so a shift applied in one case cannot carry
    // over into the next.
    for (const auto& c : cases) {
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        auto* canvas = engine::RectTransform::GetOrAdd(canvasObject);
        canvas->SetSizeDelta({800.0f, 600.0f});
        engine::GameObject* tip = engine::GameObject::Create("Tip");
        tip->GetTransform()->SetParent(canvasObject->GetTransform(), false);
        auto* rect = engine::RectTransform::GetOrAdd(tip);
        rect->SetSizeDelta({100.0f, 100.0f});
        rect->SetAnchoredPosition(c.at);
        GameUtility::FixedPositionInCanvas(rect, canvas);
        EXPECT_EQ(ExtendXY(rect->AnchoredPosition()), ExtendXY(c.ends)) << c.at.x << "," << c.at.y;
    }
    // Reset has to come before the last part, which checks that GameUtility::FixedPositionInCanvas
    // leaves the position alone once the UI controls are gone. An x of 5000 is far enough out that
    // any clamping would show.
    UIControls::Reset();
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    auto* canvas = engine::RectTransform::GetOrAdd(canvasObject);
    auto* rect = engine::RectTransform::GetOrAdd(engine::GameObject::Create("Loose"));
    rect->SetAnchoredPosition({5000.0f, 0.0f});
    GameUtility::FixedPositionInCanvas(rect, canvas);
    EXPECT_EQ(rect->AnchoredPosition().x, 5000.0f) << "without the UI controls nothing moves";
}

}  // namespace

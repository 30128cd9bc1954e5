// The drawn guide mask and the guide window panel: the hole meshes vertex for vertex, the ring and
// rectangle click filters through the UI hit test, the panel's guide rectangle and its taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guide/framework/default_guide_perform.h"
#include "guide/framework/tests/guide_ui_fixture.h"
#include "guide/guide_mask_panel.h"
#include "guide/yindao_mask_component.h"
#include "platform/base/debug_log.h"

namespace {

using guide_testing::kButton;
using Lines = std::vector<std::string>;

// The mask covers the whole 1080 by 1920 canvas, and the button it points at is 200 by 100 around
// (-150, 0) in the mask's own coordinates; the expected numbers in the tests follow from these.
class GuideMasksTest : public ::testing::Test {
protected:
    GuideMasksTest() {
        engine::GameObject* go = ui.Element("Yindao", ui.canvas, {0.0f, 0.0f}, {1080.0f, 1920.0f});
        // The Image that Element put on the object is destroyed at once, so it is gone before the
        // mask component is added in its place.
        engine::DestroyImmediate(go->GetComponent<engine::Image>());
        mask = go->AddComponent<YindaoMaskComponent>();
        target = ui.button->GetComponent<engine::RectTransform>();
    }
    std::vector<engine::Vector3> Positions() {
        std::vector<engine::Vector3> out;
        for (const engine::UIVertex& v : mask->Mesh().Vertices())
            out.push_back(v.position);
        return out;
    }

    guide_testing::GuideCanvas<VexaLib::Guide::DefaultGuidePerform> ui;
    YindaoMaskComponent* mask = nullptr;
    engine::RectTransform* target = nullptr;
};

TEST_F(GuideMasksTest, TheRectangularHoleGrowsAndShiftsByTheOffsets) {
    mask->SetTarget(target, 1, "10|5", "3|4");
    // The first four vertices are the mask's corners, clockwise from the top left, and the next
    // four are the hole's in the same order. The left edge is -250 - 10 + 3 = -257 and the right
    // -50 + 10 + 3 = -37; a positive y shift moves the hole down, so the top is 50 + 5 - 4 = 51.
    const std::vector<engine::Vector3> expected = {
        {-540.0f, 960.0f, 0.0f}, {540.0f, 960.0f, 0.0f}, {540.0f, -960.0f, 0.0f}, {-540.0f, -960.0f, 0.0f},
        {-257.0f, 51.0f, 0.0f},  {-37.0f, 51.0f, 0.0f},  {-37.0f, -59.0f, 0.0f},  {-257.0f, -59.0f, 0.0f},
    };
    EXPECT_EQ(Positions(), expected);
    // Two triangles fill each side between outer and inner corners, such as 4, 0, 1 and 4, 1, 5
    // along the top. None joins inner corners alone, which leaves the hole open.
    EXPECT_EQ(mask->Mesh().Indices(),
              (std::vector<int>{4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6, 6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4}));
    // The offsets do not widen the clickable area: the button's own rectangle passes.
    ui.Tap(kButton);
    EXPECT_EQ(ui.clicks, Lines{"Button"});
    ui.clicks.clear();
    // The button ends 100 right of its centre and the drawn hole 113, so 105 lies between them.
    ui.Tap({kButton.x + 105.0f, kButton.y});  // inside the drawn hole, outside the button
    EXPECT_EQ(ui.clicks, Lines{});
}

TEST_F(GuideMasksTest, TheCircularHoleHasTwoRingsAndPassesClicksOnlyInsideTheInnerOne) {
    mask->SetTarget(target, 2, "0|0", "0|0");
    // Without a count set, the circle has 40 segments: two vertices each make 80, and two
    // triangles each make 240 indices.
    EXPECT_EQ(mask->Mesh().CurrentVertCount(), 80);
    EXPECT_EQ(mask->Mesh().CurrentIndexCount(), 240) << "80 triangles";
    ASSERT_EQ(mask->innerVertices.size(), 40u);
    EXPECT_FLOAT_EQ(mask->innerVertices[0].x, -50.0f) << "radius 100 around the button's centre";
    EXPECT_FLOAT_EQ(mask->verticesList[10].y, 960.0f) << "the outer ring clamped to the rectangle";
    const std::vector<int>& idx = mask->Mesh().Indices();
    // The last segment closes the ring: vertices 78 and 79 connect back to 0 and 1.
    EXPECT_EQ(std::vector<int>(idx.end() - 6, idx.end()), (std::vector<int>{79, 78, 1, 78, 0, 1}));

    ui.Tap(kButton);
    EXPECT_EQ(ui.clicks, Lines{"Button"});
    ui.clicks.clear();
    ui.Tap({kButton.x + 150.0f, kButton.y});  // between the rings: the mask takes it
    EXPECT_EQ(ui.clicks, Lines{});
}

// The scripts write segements: a count past a circle's worth is drawn with the most segments,
// never with as many vertices as it asks.
TEST_F(GuideMasksTest, ASegmentCountFromTheScriptsIsHeldToACirclesWorth) {
    for (const std::int32_t asked : {YindaoMaskComponent::kMaxSegements + 1, 100000, -5}) {
        SCOPED_TRACE(asked);
        // The count is written before SetTarget, which builds the mesh from it. A negative count
        // draws nothing.
        mask->segements = asked;
        mask->SetTarget(target, 2, "0|0", "0|0");
        const int drawn = asked < 0 ? 0 : YindaoMaskComponent::kMaxSegements;
        EXPECT_EQ(mask->Mesh().CurrentVertCount(), 2 * drawn);
        EXPECT_EQ(mask->innerVertices.size(), static_cast<std::size_t>(drawn));
        mask->RemoveTarget();
    }
}

TEST_F(GuideMasksTest, TypeSevenDrawsACircleButTakesEveryClick) {
    mask->SetTarget(target, 7, "0|0", "0|0");
    EXPECT_EQ(mask->Mesh().CurrentVertCount(), 80);
    ui.Tap(kButton);
    EXPECT_EQ(ui.clicks, Lines{});
}

TEST_F(GuideMasksTest, BadOffsetsAreLoggedAndLeaveTheMaskAsItWas) {
    mask->SetTarget(target, 2, "0|0", "0|0");
    engine::LogCapture log;
    // The growth text lacks its second number. The null target and type 1 both differ from what is
    // set, so a call that stored them before checking the texts would show.
    mask->SetTarget(nullptr, 1, "5", "1|2");
    EXPECT_TRUE(log.Contains("need two numbers each"));
    EXPECT_EQ(mask->_target.Get(), target);
    EXPECT_EQ(mask->maskType, 2);
    mask->SetTarget(nullptr, 1, "1|2", "x|2");
    EXPECT_EQ(mask->maskType, 2);
}

TEST_F(GuideMasksTest, ResetKeepsTheShiftAndRemovingTheTargetLeavesNoMeshButPassesNothing) {
    mask->SetTarget(target, 2, "4|4", "7|8");
    // ResetTarget returns to the rectangle type and drops the growth of 4, yet offset_x still
    // holds the earlier 7.
    mask->ResetTarget(target);
    EXPECT_EQ(mask->maskType, 1);
    EXPECT_EQ(mask->offset_w, 0);
    EXPECT_EQ(mask->offset_x, 7);
    mask->RemoveTarget();
    EXPECT_EQ(mask->Mesh().CurrentVertCount(), 0);
    ui.Tap(kButton);
    EXPECT_EQ(ui.clicks, Lines{}) << "no target: the mask takes every click";
}

TEST_F(GuideMasksTest, ThePanelsGuideRectangleReachesThirtyTwoUnitsAboveItsImage) {
    // The mask covers the canvas and takes every click without a target, so it would keep the taps
    // below from the button.
    mask->GetGameObject()->SetActive(false);
    engine::GameObject* go = ui.Element("Panel", ui.canvas, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    auto* panel = go->AddComponent<GuideMaskPanel>();
    auto* img1 = ui.button->GetComponent<engine::Image>();
    panel->SetGuideEventRect(img1, nullptr, 3);
    // SetMaskRect serves here as a question: whether a screen point is in the rectangle. The
    // button's top is at 1010, so 1040 lies within 32 units of it and 1043, 33 above, does not; x
    // = 690 is past the right edge at 490.
    EXPECT_TRUE(panel->SetMaskRect({390.0f, 1040.0f}, nullptr)) << "30 above the top";
    EXPECT_FALSE(panel->SetMaskRect({390.0f, 1043.0f}, nullptr));
    EXPECT_FALSE(panel->SetMaskRect({690.0f, 960.0f}, nullptr));
    panel->SetGuideEventRect(img1, ui.icon->GetComponent<engine::Image>(), 3);
    EXPECT_TRUE(panel->SetMaskRect({690.0f, 960.0f}, nullptr)) << "x max four times as far";

    ui.Tap(kButton);
    EXPECT_EQ(ui.clicks, Lines{"Button"}) << "inside the rectangle the click passes";
    ui.clicks.clear();
    panel->ClearGuideEventRect();
    ui.Tap(kButton);
    EXPECT_EQ(ui.clicks, Lines{});
    EXPECT_FALSE(panel->SetMaskRect(kButton, nullptr));
}

TEST_F(GuideMasksTest, APanelTapWithoutTheGuideWindowOnTopIsNotReported) {
    engine::GameObject* go = ui.Element("Panel", ui.canvas, {0.0f, 0.0f}, {10.0f, 10.0f});
    auto* panel = go->AddComponent<GuideMaskPanel>();
    EXPECT_EQ(GuideMaskPanel::instance.Get(), panel);
    // With clicks allowed, the missing guide window is what holds the report back, and the
    // permission is not used up by the tap.
    panel->SetCanPassClick(true);
    ui.Tap(kButton);
    EXPECT_FALSE(panel->isClickDown);
    EXPECT_FALSE(panel->clicked);
    EXPECT_TRUE(panel->canPassClick);
}

}  // namespace

// UI rectangles: anchored positions and sizes against hand-computed layouts, offsets, and the
// children keeping their anchored positions when their parent changes shape.
#include <gtest/gtest.h>

#include "platform/testing/expect_near.h"

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/ui/rect_transform.h"

namespace engine::testing {
namespace {

// At coordinates near 600, the largest used here, neighbouring floats lie about 6e-5 apart, so
// this tolerance leaves room for little more than one rounding step.
constexpr float kTol = 1e-4f;

// The type of the first argument picks between this overload and the Vector3 one, which lets
// callers write the expected value as a bare braced list.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    engine::test::ExpectVectorNear(actual, expected, kTol, what);
}

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    engine::test::ExpectVectorNear(actual, expected, kTol, what);
}

class RectTransformTest : public PlayerTest {
protected:
    // The object goes under its parent before it gets its rectangle, so the rectangle comes into
    // being with the parent area already there. Without a parent the object stays a root.
    RectTransform* MakeRect(const char* name, RectTransform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
        return RectTransform::GetOrAdd(go);
    }
    // A 400 x 200 parent whose pivot is its lower-left corner: its rect is (0, 0, 400, 200).
    RectTransform* MakeParent() {
        RectTransform* p = MakeRect("Parent");
        p->SetPivot({0, 0});
        // A root has no parent area to add to its size delta, so these numbers are the size
        // itself.
        p->SetSizeDelta({400, 200});
        return p;
    }
};

// One row holds the inputs and then the two expected results. The size is the anchor span times
// the parent's size, plus sizeDelta. The local position is the point at the pivot's fraction
// between the anchors, plus anchoredPosition.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vector2 localPosition;  // in the parent's space, whose rect is (0, 0, 400, 200)
    Vector2 size;
};

// The rows are filled by position, so their order must follow the fields of LayoutCase. For
// "stretched", the size is 400 - 20 by 200 - 10, which is 380 x 190, and the pivot sits halfway
// between the anchors at (200, 100).
const LayoutCase kLayouts[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {210, 120}, {100, 50}},
    {"lower left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20}, {100, 50}},
    {"upper right corner, pivot at the top right",
     {1, 1},
     {1, 1},
     {1, 1},
     {100, 50},
     {-5, -5},
     {395, 195},
     {100, 50}},
    {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {200, 100}, {380, 190}},
    {"stretched across, pivot left", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {0, 30}, {0, 0}, {0, 100}, {400, 30}},
    {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, 0}, {200, 200}, {400, 40}},
};

class RectTransformLayout : public RectTransformTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectTransformLayout, PlacesThePivotAtTheAnchoredPosition) {
    const LayoutCase& c = GetParam();
    RectTransform* child = MakeRect("Child", MakeParent());
    child->SetAnchorMin(c.anchorMin);
    child->SetAnchorMax(c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetSizeDelta(c.sizeDelta);
    // The position goes in last, once anchors, pivot and size are final, and the same value must
    // read back at the end of the test.
    child->SetAnchoredPosition(c.anchoredPosition);

    const Vector3 local = child->GetTransform()->LocalPosition();
    ExpectNear(Vector2{local.x, local.y}, c.localPosition, "local position");
    ExpectNear(child->GetRect().Size(), c.size, "size");
    // A rect is given in its own space with the pivot at the origin, so its minimum is minus pivot
    // times size: (-50, -25) for the centred 100 x 50 row.
    ExpectNear(child->GetRect().Position(), Vector2{-c.pivot.x * c.size.x, -c.pivot.y * c.size.y},
               "rect min");
    ExpectNear(child->AnchoredPosition(), c.anchoredPosition, "anchored position read back");
}

// GoogleTest takes only letters, digits and underscores in a parameterized test name, so spaces
// and commas are replaced. Row names must still differ from one another after that.
INSTANTIATE_TEST_SUITE_P(Anchors, RectTransformLayout, ::testing::ValuesIn(kLayouts), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST_F(RectTransformTest, AnchoredPositionFollowsTheTransform) {
    RectTransform* child = MakeRect("Child", MakeParent());
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({0, 0});
    // Both anchors sit on the parent's lower-left corner, which is also its origin, so the
    // anchored position and the local position are the same numbers here.
    child->GetTransform()->SetLocalPosition({30, 40, 7});
    ExpectNear(child->AnchoredPosition(), {30, 40}, "read off the transform");
    ExpectNear(child->AnchoredPosition3D(), {30, 40, 7}, "with its z");
    child->SetAnchoredPosition3D({1, 2, 3});
    ExpectNear(child->GetTransform()->LocalPosition(), {1, 2, 3}, "set through the rectangle");
}

TEST_F(RectTransformTest, ARootOrAChildOfAPlainTransformMeasuresFromItsOrigin) {
    RectTransform* root = MakeRect("Root");
    root->SetAnchorMin({0, 0});
    // Anchors this far apart would add the parent's size if there were one. With none, the size
    // stays at the size delta of 50 x 60.
    root->SetAnchorMax({1, 1});
    root->SetSizeDelta({50, 60});
    ExpectNear(root->GetRect().Size(), {50, 60}, "no parent area to stretch over");
    root->SetAnchoredPosition({5, 6});
    ExpectNear(root->GetTransform()->LocalPosition(), {5, 6, 0}, "from the origin");
    EXPECT_EQ(root->ParentRect(), nullptr);
}

// offsetMin is the lower-left corner measured from the lower anchor, offsetMax the upper-right
// corner from the upper anchor. Their difference is the size delta: (-30 - 10, -40 - 20) = (-40,
// -60), which leaves 360 x 140 of the 400 x 200 parent.
TEST_F(RectTransformTest, OffsetsMoveOneCornerOnly) {
    RectTransform* child = MakeRect("Child", MakeParent());
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    child->SetSizeDelta({0, 0});
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    ExpectNear(child->OffsetMin(), {10, 20}, "offsetMin");
    ExpectNear(child->OffsetMax(), {-30, -40}, "offsetMax");
    ExpectNear(child->SizeDelta(), {-40, -60}, "sizeDelta");
    ExpectNear(child->GetRect().Size(), {360, 140}, "size");
    // Its corners in the parent's space: (10, 20) to (370, 160).
    const auto corners = child->GetWorldCorners();
    ExpectNear(corners[0], {10, 20, 0}, "bottom left");
    ExpectNear(corners[1], {10, 160, 0}, "top left");
    ExpectNear(corners[2], {370, 160, 0}, "top right");
    ExpectNear(corners[3], {370, 20, 0}, "bottom right");
}

TEST_F(RectTransformTest, SizeWithCurrentAnchors) {
    RectTransform* child = MakeRect("Child", MakeParent());
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({0.5f, 1});
    // The anchors span 200 x 200 of the parent, and the setter stores only what is missing from or
    // beyond that: 150 - 200 = -50 across and 250 - 200 = 50 up.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 250);
    ExpectNear(child->GetRect().Size(), {150, 250}, "size");
    ExpectNear(child->SizeDelta(), {-50, 50}, "sizeDelta");
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPositionsWhenTheParentChangesShape) {
    RectTransform* parent = MakeParent();
    RectTransform* corner = MakeRect("Corner", parent);
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetAnchoredPosition({-10, -10});
    RectTransform* band = MakeRect("Band", parent);
    band->SetAnchorMin({0, 0});
    band->SetAnchorMax({1, 0});
    band->SetSizeDelta({0, 20});
    band->SetAnchoredPosition({0, 0});
    // A second level below the parent: its place depends on the band's width, which in turn
    // depends on the parent's, so a change must travel through both.
    RectTransform* inBand = MakeRect("InBand", band);
    inBand->SetAnchorMin({1, 0.5f});
    inBand->SetAnchorMax({1, 0.5f});
    inBand->SetAnchoredPosition({-4, 0});

    // The upper-right anchor moves from (400, 200) to (600, 300), and the corner keeps its (-10,
    // -10) from it, ending at (590, 290).
    parent->SetSizeDelta({600, 300});
    ExpectNear(corner->AnchoredPosition(), {-10, -10}, "corner anchored");
    ExpectNear(corner->GetTransform()->LocalPosition(), {590, 290, 0}, "corner moved with the corner");
    ExpectNear(band->GetRect().Size(), {600, 20}, "band stretched");
    ExpectNear(inBand->AnchoredPosition(), {-4, 0}, "grandchild anchored");
    ExpectNear(inBand->GetTransform()->Position(), {596, 0, 0}, "grandchild at the band's right end");

    // The parent's upper-right corner is now (300, 150) in its own space, so the same anchored
    // position gives (290, 140).
    parent->SetPivot({0.5f, 0.5f});  // the parent's rect now spans -300..300
    ExpectNear(corner->GetTransform()->LocalPosition(), {290, 140, 0}, "corner after the pivot moved");
    ExpectNear(parent->AnchoredPosition(), {0, 0}, "the parent keeps its own anchored position");
}

TEST_F(RectTransformTest, GetOrAddKeepsOneRectangle) {
    GameObject* go = GameObject::Create("UI");
    RectTransform* first = RectTransform::GetOrAdd(go);
    // A second call has to return the existing component, and a null object gives null back
    // instead of failing.
    EXPECT_EQ(RectTransform::GetOrAdd(go), first);
    EXPECT_EQ(go->GetComponents<RectTransform>().size(), 1u);
    EXPECT_EQ(RectTransform::GetOrAdd(nullptr), nullptr);
}

TEST_F(RectTransformTest, WorldCornersFollowTheTransform) {
    RectTransform* rect = MakeRect("Rect");
    rect->SetSizeDelta({2, 4});
    // Scale applies first, then rotation, then this position. The top-right corner goes from (1,
    // 2) to (3, 6), then to (-6, 3), and ends at (4, 3, 5).
    rect->GetTransform()->SetPosition({10, 0, 5});
    rect->GetTransform()->SetLocalScale({3, 3, 3});
    rect->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 90));
    const auto corners = rect->GetWorldCorners();
    // Local (-1, -2) scaled to (-3, -6), turned +90 about Z to (6, -3).
    ExpectNear(corners[0], {16, -3, 5}, "bottom left");
    ExpectNear(corners[2], {4, 3, 5}, "top right");
}

}  // namespace
}  // namespace engine::testing

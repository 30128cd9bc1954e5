// Layout groups: where the children of a horizontal, vertical and grid group land, and rebuilds
// asked for ahead of the next pass.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

namespace engine::testing {
namespace {

// Lower-left corner and size of a child in its parent's space, the parent's pivot at its centre.
struct Placed {
    float x, y, w, h;
    // Compares floats exactly. The layouts below use whole and half units, which a float holds
    // without rounding.
    bool operator==(const Placed&) const = default;
};

// Lets a failed comparison print the rectangles in readable form.
std::ostream& operator<<(std::ostream& os, const Placed& p) {
    return os << "(" << p.x << ", " << p.y << ", " << p.w << ", " << p.h << ")";
}

class LayoutGroupTest : public PlayerTest {
protected:
    // Without a parent the rectangle becomes a root. The size is set after parenting, and it is
    // the size a group sees when it does not control its children.
    RectTransform* MakeRect(const char* name, Vector2 size, RectTransform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
        RectTransform* rect = RectTransform::GetOrAdd(go);
        rect->SetSizeDelta(size);
        return rect;
    }
    static Placed Where(const RectTransform* child) {
        // The rectangle is measured from the child's own pivot, so adding the local position moves
        // it into the parent's space. A centred 30 x 20 child at (-75, 36) has its corner at (-75
        // - 15, 36 - 10) = (-90, 26).
        const Rect r = child->GetRect();
        const Vector3 at = child->GetTransform()->LocalPosition();
        return Placed{at.x + r.x, at.y + r.y, r.width, r.height};
    }
    // The vector follows the order of creation, which is also the sibling order, so an index here
    // is a place in the group.
    std::vector<RectTransform*> Children(RectTransform* parent, int count, Vector2 size) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < count; ++i)
            out.push_back(MakeRect("Cell", size, parent));
        return out;
    }
};

TEST_F(LayoutGroupTest, AHorizontalGroupLinesUpItsChildrenByPaddingSpacingAndAlignment) {
    // A 200 x 100 row; children keep their own 30 x 20 sizes.
    struct Case {
        TextAnchor alignment;
        // One entry per child, in sibling order.
        std::vector<Placed> expected;
    } cases[] = {
        // Content 30 + 5 + 30 = 65 wide; inner area x from -100 + 10 to 100 - 20, y from 50 - 4 to -50 + 6.
        {TextAnchor::UpperLeft, {{-90, 26, 30, 20}, {-55, 26, 30, 20}}},
        {TextAnchor::MiddleCenter, {{-37.5f, -9, 30, 20}, {-2.5f, -9, 30, 20}}},
        {TextAnchor::LowerRight, {{15, -44, 30, 20}, {50, -44, 30, 20}}},
    };
    for (const Case& c : cases) {
        // A new row for each case, so no setting or position carries over from the one before.
        RectTransform* row = MakeRect("Row", Vector2{200, 100});
        auto* group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        // In the order left, right, top, bottom. MiddleCenter centres within the padded area,
        // whose middle is (-5, 1): 65 units of content start at -5 - 32.5 = -37.5, and a height of
        // 20 starts at 1 - 10 = -9.
        group->padding = RectOffset{10, 20, 4, 6};
        group->spacing = 5;
        group->childAlignment = c.alignment;
        // With control and expansion both off, the group only moves the children and leaves their
        // sizes alone.
        group->childControlWidth = group->childControlHeight = false;
        group->childForceExpandWidth = group->childForceExpandHeight = false;
        const auto cells = Children(row, 2, Vector2{30, 20});
        LayoutRebuilder::ForceRebuildLayoutImmediate(row);
        for (std::size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(Where(cells[i]), c.expected[i]) << static_cast<int>(c.alignment) << " cell " << i;
        EXPECT_EQ(group->PreferredWidth(), 95.0f) << "padding 30 plus the content";
        // Across the row's direction heights do not add up: the tallest child, 20, plus the
        // padding of 4 + 6.
        EXPECT_EQ(group->PreferredHeight(), 30.0f);
    }
}

TEST_F(LayoutGroupTest, ControlledSizesShareTheSpaceByPreferenceAndFlexibility) {
    RectTransform* row = MakeRect("Row", Vector2{200, 40});
    auto* group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    // With expansion in width off, only a cell's own flexible width claims spare room, which
    // leaves the first cell at 50.
    group->childForceExpandWidth = false;
    // The 5 x 5 sizes do not survive: the group controls both axes here and writes its own values.
    const auto cells = Children(row, 2, Vector2{5, 5});
    auto* fixed = cells[0]->GetGameObject()->AddComponent<LayoutElement>();
    fixed->SetPreferredWidth(50);
    auto* grow = cells[1]->GetGameObject()->AddComponent<LayoutElement>();
    grow->SetPreferredWidth(40);
    grow->SetFlexibleWidth(1);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_EQ(Where(cells[0]), (Placed{-100, -20, 50, 40})) << "forced height fills the row";
    // Preferred widths and spacing take 50 + 10 + 40 = 100 of the 200. The second cell gets the
    // other 100 on top of its 40 and starts at -100 + 50 + 10 = -40.
    EXPECT_EQ(Where(cells[1]), (Placed{-40, -20, 140, 40})) << "the surplus 100 goes to the flexible one";
}

TEST_F(LayoutGroupTest, AVerticalGroupStacksFromTheTopAndSkipsInactiveChildren) {
    RectTransform* column = MakeRect("Column", Vector2{100, 200});
    auto* group = column->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    // The third value is the top padding, so stacking starts at 100 - 10 = 90 and the first cell's
    // lower edge is at 60.
    group->padding = RectOffset{0, 0, 10, 0};
    group->spacing = 4;
    group->childAlignment = TextAnchor::UpperCenter;
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    const auto cells = Children(column, 3, Vector2{20, 30});
    // Switched off before the rebuild. The third cell then follows the first directly, at 60 - 4 -
    // 30 = 26, with one gap and not two.
    cells[1]->GetGameObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_EQ(Where(cells[0]), (Placed{-10, 60, 20, 30}));
    EXPECT_EQ(Where(cells[2]), (Placed{-10, 26, 20, 30})) << "the inactive one takes no place";
    // Top padding 10, two cells of 30 and one gap of 4; the inactive cell adds neither height nor
    // spacing.
    EXPECT_EQ(group->PreferredHeight(), 74.0f);
}

TEST_F(LayoutGroupTest, AGridFillsRowsOfCellsAndCentresThem) {
    struct Case {
        GridLayoutGroup::Constraint constraint;
        int count;
        TextAnchor alignment;
        std::vector<Placed> expected;
    } cases[] = {
        // 230 wide, cells 50 + 10: four a row fit exactly (4 x 50 + 3 x 10).
        {GridLayoutGroup::Constraint::Flexible,
         5,
         TextAnchor::UpperLeft,
         {{-115, 50, 50, 50}, {-55, 50, 50, 50}, {5, 50, 50, 50}, {65, 50, 50, 50}, {-115, -10, 50, 50}}},
        {GridLayoutGroup::Constraint::FixedColumnCount,
         3,
         TextAnchor::MiddleCenter,
         {{-55, 5, 50, 50}, {5, 5, 50, 50}, {-55, -55, 50, 50}}},
    };
    for (const Case& c : cases) {
        RectTransform* grid = MakeRect("Grid", Vector2{230, 200});
        auto* group = grid->GetGameObject()->AddComponent<GridLayoutGroup>();
        group->cellSize = Vector2{50, 50};
        group->spacing = Vector2{10, 10};
        group->constraint = c.constraint;
        // Set in both cases, but only the fixed column count obeys it; the flexible grid still
        // places four in a row.
        group->constraintCount = 2;
        group->childAlignment = c.alignment;
        // The 1 x 1 size is replaced by the group's cellSize.
        const auto cells = Children(grid, c.count, Vector2{1, 1});
        LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
        // With two fixed columns the content is 110 x 110 and is centred as one block, from -55 to
        // 55. The third cell begins the second row at its left edge and is not centred by itself.
        for (std::size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(Where(cells[i]), c.expected[i]) << "cell " << i;
    }
}

TEST_F(LayoutGroupTest, AMarkedRebuildWaitsForTheNextPassAndStartsAtTheTopGroup) {
    RectTransform* outer = MakeRect("Outer", Vector2{200, 100});
    auto* outerGroup = outer->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    outerGroup->childControlWidth = outerGroup->childControlHeight = false;
    outerGroup->childForceExpandWidth = outerGroup->childForceExpandHeight = false;
    RectTransform* row = MakeRect("Row", Vector2{200, 40}, outer);
    auto* rowGroup = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    rowGroup->childControlWidth = rowGroup->childControlHeight = false;
    rowGroup->childForceExpandWidth = rowGroup->childForceExpandHeight = false;
    RectTransform* cell = MakeRect("Cell", Vector2{30, 20}, row);
    // The mark is made on the innermost element, yet the rebuild has to climb through the row's
    // group to the outer one.
    LayoutRebuilder::MarkLayoutForRebuild(cell);
    EXPECT_EQ(Where(row), (Placed{-100, -20, 200, 40})) << "nothing moves before the pass";
    player.RunFrame();
    // A rebuild begun at the row would leave it at -20. Only the outer group lifts it, to 50 - 40
    // = 10.
    EXPECT_EQ(Where(row), (Placed{-100, 10, 200, 40})) << "the outer group ran: the row sits at the top";
    // Measured inside the row, whose top is at 20, so a cell 20 high starts at 0.
    EXPECT_EQ(Where(cell), (Placed{-100, 0, 30, 20}));

    // A plain element outside any layout asks for nothing; a destroyed root is skipped.
    RectTransform* loose = MakeRect("Loose", Vector2{10, 10});
    LayoutRebuilder::MarkLayoutForRebuild(loose);
    LayoutRebuilder::MarkLayoutForRebuild(nullptr);
    row->SetSizeDelta(Vector2{200, 60});
    // The rebuild is queued first and its root destroyed after, so the frame meets a queued root
    // that is gone. The test passes if that frame completes.
    LayoutRebuilder::MarkLayoutForRebuild(cell);
    Destroy(outer->GetGameObject());
    player.RunFrame();
}

}  // namespace
}  // namespace engine::testing

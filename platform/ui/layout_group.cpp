/*
 * Turns the sizes children ask for into positions and sizes, one axis at a time. The horizontal
 * input step collects m_rectChildren, and the later steps of the rebuild read that list, so it
 * must run first. Each input step stores totals per axis, which a parent group reads through the
 * getters and which the row and column groups read again when sharing out their own space. Axis 0
 * is horizontal and axis 1 vertical throughout. The grid differs: it derives its row count from
 * the width already set, and places both axes during the vertical step.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/ui/layout_utility.h"

namespace engine {
namespace {

float LayoutGroupMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutUtility::GetMinWidth(rect) : LayoutUtility::GetMinHeight(rect);
}

float LayoutGroupPreferredSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutUtility::GetPreferredWidth(rect) : LayoutUtility::GetPreferredHeight(rect);
}

float LayoutGroupFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutUtility::GetFlexibleWidth(rect) : LayoutUtility::GetFlexibleHeight(rect);
}

float LayoutGroupPadding(const RectOffset& padding, int axis) {
    return static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
}

// How many cells of `step` fit in `space` (at least 1; a step of 0 or less fits without limit).
int LayoutGroupCellsThatFit(float space, float step) {
    // 2^30 is exact as a float and fits in an int, so capping here keeps the cast below in range.
    constexpr float kMany = 1 << 30;
    // Cells that take up no room never fill the space. Callers clamp this to the child count or
    // divide by it, so everything lands in one row.
    if (step <= 0.0f) return INT_MAX;
    // The small tolerance keeps an exact fit from losing a cell to rounding: 330 / 110 must give 3
    // even if the space comes out a hair under 330.
    const float n = std::floor((space + 0.001f) / step);
    // Written as a negated test so that NaN gives 1 as well. Callers divide by the result, so it
    // must not be 0.
    if (!(n >= 1.0f)) return 1;
    return n >= kMany ? static_cast<int>(kMany) : static_cast<int>(n);
}

}  // namespace

// ---- LayoutGroup

RectTransform* LayoutGroup::OwnRect() const {
    // Callers use the result without a null check, so the object of a group must have a
    // RectTransform.
    return GetGameObject()->GetComponent<RectTransform>();
}

// Derived groups call this before measuring. The list holds plain pointers, so it is rebuilt from
// the current children instead of being trusted across rebuilds.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_rectChildren.clear();
    Transform* t = GetTransform();
    for (int i = 0, n = t->ChildCount(); i < n; ++i) {
        GameObject* child = t->GetChild(i)->GetGameObject();
        // Inactive children take no space and leave no gap, since they never enter the list that
        // spacing is counted from.
        if (!child->ActiveInHierarchy()) continue;
        if (RectTransform* rect = child->GetComponent<RectTransform>()) m_rectChildren.push_back(rect);
    }
}

// Reads the anchor as a 3 by 3 table in row order: the remainder is the column, the quotient the
// row. Value 5 is column 2, row 1, giving 1.0 horizontally and 0.5 vertically. The numeric order
// of TextAnchor therefore matters here.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Shares the space left over according to the alignment. With width 300, padding 10 left and 20
// right, and content 170, the surplus is 100; centred content starts at 10 + 50 = 60. Content too
// large makes the surplus negative, so centred or end-aligned content starts before the padding
// edge.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float requiredSpace = requiredSpaceWithoutPadding + LayoutGroupPadding(padding, axis);
    const engine::Rect rect = OwnRect()->GetRect();
    const float availableSpace = axis == 0 ? rect.width : rect.height;
    const float surplusSpace = availableSpace - requiredSpace;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) +
           surplusSpace * GetAlignmentOnAxis(axis);
}

// The stored totals include the padding, and this is what the MinWidth to FlexibleHeight getters
// report to whoever lays out this object.
void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_totalMin[axis] = totalMin;
    m_totalPreferred[axis] = totalPreferred;
    m_totalFlexible[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
    if (!rect) return;
    rect->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
    if (!rect) return;
    // SizeDelta is also what GetChildSizes reports for a child whose size is not controlled, so
    // measuring and placing work from the same number.
    SetChildAlongAxis(rect, axis, pos, rect->SizeDelta()[axis]);
}

// ---- HorizontalOrVerticalLayoutGroup

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool childForceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // An uncontrolled child can neither shrink nor grow, so its minimum equals its preferred size
    // and any interpolation between them returns it unchanged.
    if (!controlSize) {
        min = child->SizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutGroupMinSize(child, axis);
        preferred = LayoutGroupPreferredSize(child, axis);
        flexible = LayoutGroupFlexibleSize(child, axis);
    }
    // Forced expansion raises the flexible share to 1 but leaves a larger one alone, so a child
    // asking for 3 still gets three times the share of one asking for 0. It applies to
    // uncontrolled children too: their cell grows, not the child.
    if (childForceExpand) flexible = std::max(flexible, 1.0f);
}

// Adds up what the children need on one axis and stores it for SetChildrenAlongAxis and for the
// parent.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = LayoutGroupPadding(padding, axis);
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool childForceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when this axis runs across the line of children: the vertical axis of a row, or the
    // horizontal axis of a column.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : m_rectChildren) {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        GetChildSizes(child, axis, controlSize, childForceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            // Across the line the children lie side by side, so the largest one decides instead of
            // the sum.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            // Every child adds a gap here and the surplus one is taken off after the loop.
            // Children of 50 and 70 with spacing 10 and padding 20 give 20 + 60 + 80 - 10 = 150.
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // An empty group added no gap, so taking one off would push its total below the padding.
    if (!alongOtherAxis && !m_rectChildren.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // SetChildrenAlongAxis interpolates from minimum to preferred and divides by their difference,
    // which must not be negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Gives each child its place on one axis. CalcAlongAxis must have run for the same axis in this
// rebuild, because the branch along the line uses its totals; the branch across it asks the
// children again.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const engine::Rect own = OwnRect()->GetRect();
    const float size = axis == 0 ? own.width : own.height;
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool childForceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    if (alongOtherAxis) {
        const float innerSize = size - LayoutGroupPadding(padding, axis);
        for (RectTransform* child : m_rectChildren) {
            float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
            GetChildSizes(child, axis, controlSize, childForceExpand, min, preferred, flexible);
            // A flexible child may fill the whole inner size; another stops at its preferred size.
            // With size 200 and padding 20, a child preferring 100 gets 180 if flexible and 100 if
            // not, and never less than its minimum.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            const float startOffset = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, startOffset, required);
            } else {
                // The child keeps its size and is aligned within the cell reserved for it: a 40
                // wide child in a 100 wide cell, centred, moves in by 30.
                const float offsetInCell = (required - child->SizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, startOffset + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0.0f;
    const float surplusSpace = size - m_totalPreferred[axis];
    if (surplusSpace > 0.0f) {
        // With nobody to take the surplus, the line is aligned as one block. The stored total
        // already has the padding in it and GetStartOffset adds it again, so it is taken off
        // first.
        if (m_totalFlexible[axis] == 0.0f)
            pos = GetStartOffset(axis, m_totalPreferred[axis] - LayoutGroupPadding(padding, axis));
        else if (m_totalFlexible[axis] > 0.0f)
            itemFlexibleMultiplier = surplusSpace / m_totalFlexible[axis];
    }
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero; the factor then stays 0, where minimum and preferred
    // agree anyway. With minimum 100, preferred 200 and size 150 the factor is 0.5. Below the
    // minimum it clamps to 0, so children keep their minimum sizes and run past the edge.
    if (m_totalMin[axis] != m_totalPreferred[axis])
        minMaxLerp = Mathf::Clamp01((size - m_totalMin[axis]) / (m_totalPreferred[axis] - m_totalMin[axis]));
    for (RectTransform* child : m_rectChildren) {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        GetChildSizes(child, axis, controlSize, childForceExpand, min, preferred, flexible);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        // Surplus is handed out per flexible unit: 150 spare over a total of 3 units is 50 each,
        // so a child with 2 units grows by 100. The multiplier is 0 when there is no surplus.
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the cell size, not the child's own, so an uncontrolled child in a stretched
        // cell still leaves the next cell where it belongs.
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must come first: it fills the child list that CalcAlongAxis walks.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    // Reuses the list from the horizontal step. Widths are already set by now, so children whose
    // height depends on their width can report the right one.
    CalcAlongAxis(1, false);
}

void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}

void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}

void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}

void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

// ---- GridLayoutGroup

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(m_rectChildren.size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = ConstraintCount();
    } else if (constraint == Constraint::FixedRowCount) {
        // Enough columns to hold all the children in the fixed number of rows: 7 in 3 rows is
        // 2.33, rounded up to 3. The small subtraction stops a quotient that rounds just above a
        // whole number from adding a column.
        minColumns = preferredColumns = static_cast<int>(
            std::ceil(static_cast<float>(count) / static_cast<float>(ConstraintCount()) - 0.001f));
    } else {
        // A free grid can shrink to one column but prefers a shape close to square: 10 children
        // ask for 4 columns, as the root is about 3.16.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float h = static_cast<float>(padding.Horizontal());
    // One gap fewer than columns: 3 columns of 100 with spacing 10 need 3 * 110 - 10 = 320 plus
    // padding. The flexible value of -1 asks for nothing, leaving it to other elements of the
    // object.
    SetLayoutInputForAxis(h + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          h + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x,
                          -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(m_rectChildren.size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(
            std::ceil(static_cast<float>(count) / static_cast<float>(ConstraintCount()) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = ConstraintCount();
    } else {
        // Reads the width set by the horizontal placing step, which is why this cannot be worked
        // out earlier. Adding one spacing to the space makes up for the last cell having no gap:
        // width 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
        const float width = OwnRect()->GetRect().width;
        const int cellCountX = LayoutGroupCellsThatFit(
            width - static_cast<float>(padding.Horizontal()) + spacing.x, cellSize.x + spacing.x);
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
    }
    const float minSpace = static_cast<float>(padding.Vertical()) +
                           (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    // Rows cannot be traded away once the columns are settled, so the minimum and preferred
    // heights are the same.
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    // Both axes are placed together once the vertical pass comes (the widths are known then).
    if (axis == 0) return;
    const int count = static_cast<int>(m_rectChildren.size());
    // The clamps below need an upper bound of at least 1, which a non-empty list guarantees.
    if (count == 0) return;
    const engine::Rect own = OwnRect()->GetRect();
    int cellCountX = 1;
    int cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = ConstraintCount();
        // Whole-number rounding up: 7 children in 3 columns make 2 full rows and one more.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = ConstraintCount();
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        cellCountX = LayoutGroupCellsThatFit(own.width - static_cast<float>(padding.Horizontal()) + spacing.x,
                                             cellSize.x + spacing.x);
        cellCountY = LayoutGroupCellsThatFit(own.height - static_cast<float>(padding.Vertical()) + spacing.y,
                                             cellSize.y + spacing.y);
    }
    const int cellsPerRow = cellCountX;
    // Counts the columns and rows really occupied, so that alignment moves the visible block and
    // not empty cells. Two children in a row with room for five are centred as a block two cells
    // wide.
    const int actualX = std::clamp(cellCountX, 1, count);
    const int actualY =
        std::clamp(cellCountY, 1,
                   static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellsPerRow))));
    const Vector2 required{
        static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
        static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        // Rows fill left to right whatever the constraint: with 3 per row, child 7 lands in column
        // 1 of row 2, counted from 0.
        const int column = i % cellsPerRow;
        const int row = i / cellsPerRow;
        RectTransform* child = m_rectChildren[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(column),
                          cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(row), cellSize.y);
    }
}

}  // namespace engine

#pragma once
// Layout groups: controllers that size and place the active UI children of their object inside
// its rectangle less the padding, aligned by childAlignment, and ask their own object for the
// space the children need. A horizontal group lines the children up left to right, a vertical one
// top to bottom, `spacing` apart; a grid places cells of cellSize in rows from the upper left.
// LayoutRebuilder runs them (inputs children first, then the placing parents first).

#include <vector>

#include "platform/math/rect_offset.h"
#include "platform/math/vector2.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_anchor.h"

namespace engine {

// Not a scene component: the base of the layout groups.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding{};
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return m_totalMin.x; }
    float PreferredWidth() const override { return m_totalPreferred.x; }
    float FlexibleWidth() const override { return m_totalFlexible.x; }
    float MinHeight() const override { return m_totalMin.y; }
    float PreferredHeight() const override { return m_totalPreferred.y; }
    float FlexibleHeight() const override { return m_totalFlexible.y; }
    int LayoutPriority() const override { return 0; }

protected:
    LayoutGroup() = default;
    // A copy lays out its own children (found again at its first rebuild).
    LayoutGroup(const LayoutGroup& other)
        : UIBehaviour(other), padding(other.padding), childAlignment(other.childAlignment) {}

    RectTransform* OwnRect() const;
    // 0 (start) to 1 (end) along the axis (0 horizontal, 1 vertical: from the top).
    float GetAlignmentOnAxis(int axis) const;
    // Where content of that size starts along the axis, measured from the left or top edge.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Puts the child `pos` in from the left (axis 0) or top (axis 1) edge with that size.
    static void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);
    // The same keeping the child's own size.
    static void SetChildAlongAxis(RectTransform* rect, int axis, float pos);

    Vector2 m_totalMin{};
    Vector2 m_totalPreferred{};
    Vector2 m_totalFlexible{};
    // The children laid out (active, with a rectangle, in sibling order), found again at the
    // start of every rebuild and read only during it.
    std::vector<RectTransform*> m_rectChildren;
};

// Not a scene component: the base of the row and column groups.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    // Extra space goes to the children (each asks for at least 1 flexible unit).
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    // The group sets the children's sizes from their layout elements; otherwise it keeps their
    // sizes and only places them.
    bool childControlWidth = true;
    bool childControlHeight = true;

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool childForceExpand, float& min,
                       float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() = default;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() = default;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

// Cells in rows from the upper left, as many a row as fit (Flexible) or a fixed number of
// columns or rows.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{};
    Constraint constraint = Constraint::Flexible;
    // At least 1.
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    int ConstraintCount() const { return constraintCount < 1 ? 1 : constraintCount; }
    void SetCellsAlongAxis(int axis);
};

}  // namespace engine

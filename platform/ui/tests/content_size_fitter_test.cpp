// The content size fitter on a layout group's object and the size-change notice of rectangles.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

namespace engine::testing {
namespace {

// Logs the rectangle's size as read inside the notice, so a notice sent before the new size is in
// place would log the old one. Its object must have a RectTransform, since the lookup is used
// unchecked.
class SizeWatcher : public UIBehaviour {
public:
    void OnRectTransformDimensionsChange() override {
        const Rect r = GetComponent<RectTransform>()->GetRect();
        sizes.push_back(Vector2{r.width, r.height});
    }
    std::vector<Vector2> sizes;
};

class ContentSizeFitterTest : public PlayerTest {
protected:
    // While a rectangle's anchors meet in one point, its size delta is its size. Once the anchors
    // are spread, the delta is added to the span between them instead.
    RectTransform* MakeRect(const char* name, Vector2 size, RectTransform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
        RectTransform* rect = RectTransform::GetOrAdd(go);
        rect->SetSizeDelta(size);
        return rect;
    }
};

TEST_F(ContentSizeFitterTest, AVerticalGroupsContentGrowsToItsChildrenAndKeepsItsTopInPlace) {
    // A content anchored at its parent's top-left corner, as a scroll view's content is.
    RectTransform* view = MakeRect("View", Vector2{300.0f, 400.0f});
    // Starts with no height, so the height checked later can only come from the fitter. With the
    // pivot's y at 1, growth goes downwards and the anchored y can stay 0.
    RectTransform* content = MakeRect("Content", Vector2{300.0f, 0.0f}, view);
    content->SetAnchorMin(Vector2{0.0f, 1.0f});
    content->SetAnchorMax(Vector2{0.0f, 1.0f});
    content->SetPivot(Vector2{0.0f, 1.0f});
    content->SetAnchoredPosition(Vector2{0.0f, 0.0f});
    auto* group = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10.0f;
    group->padding.top = 5;
    group->padding.bottom = 7;
    // The group neither sets the cells' heights nor shares out spare room, so the cells keep their
    // 50, 80 and 20 and the sums below hold.
    group->childControlHeight = false;
    group->childForceExpandHeight = false;
    auto* fitter = content->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    for (float h : {50.0f, 80.0f, 20.0f})
        cells.push_back(MakeRect("Cell", Vector2{300.0f, h}, content));

    LayoutRebuilder::ForceRebuildLayoutImmediate(content);

    // 5 + 50 + 10 + 80 + 10 + 20 + 7.
    EXPECT_FLOAT_EQ(content->GetRect().height, 182.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(content->GetRect().width, 300.0f);  // the unconstrained axis keeps its size
    // Each top is the one before, less that cell's height and the spacing: -5, then -5 - 50 - 10 =
    // -65, then -65 - 80 - 10 = -155.
    const std::vector<float> tops{-5.0f, -65.0f, -155.0f};
    for (size_t i = 0; i < cells.size(); ++i) {
        const Rect r = cells[i]->GetRect();
        // Each cell's top edge below the content's top edge, in the content's own space.
        const Rect top = content->GetRect();
        // r.y is measured from the cell's own pivot, so adding the local position gives its top
        // edge in the content's space whatever pivot the cell has.
        EXPECT_FLOAT_EQ(cells[i]->GetTransform()->LocalPosition().y + r.y + r.height - (top.y + top.height),
                        tops[i])
            << i;
    }

    // An inactive cell gives up its spacing as well as its height: 5 + 50 + 10 + 20 + 7 = 92,
    // where dropping the height alone would leave 102.
    cells[1]->GetGameObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_FLOAT_EQ(content->GetRect().height, 92.0f);
}

TEST_F(ContentSizeFitterTest, MinSizeFitsTheMinimumAndAnEmptyGroupShrinksToItsPadding) {
    RectTransform* content = MakeRect("Content", Vector2{100.0f, 100.0f});
    auto* group = content->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->padding.left = 3;
    group->padding.right = 4;
    auto* fitter = content->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::MinSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // Without children only the padding is left, 3 + 4 = 7. The height keeps its 100 because only
    // the horizontal fit is set.
    EXPECT_FLOAT_EQ(content->GetRect().width, 7.0f);
    EXPECT_FLOAT_EQ(content->GetRect().height, 100.0f);

    RectTransform* cell = MakeRect("Cell", Vector2{10.0f, 10.0f}, content);
    auto* element = cell->GetGameObject()->AddComponent<LayoutElement>();
    element->SetMinWidth(30.0f);
    element->SetPreferredWidth(60.0f);
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // 3 + 30 + 4: the minimum width counts, not the preferred 60 (which would give 67) nor the
    // cell's own 10.
    EXPECT_FLOAT_EQ(content->GetRect().width, 37.0f);
}

TEST_F(ContentSizeFitterTest, ARectangleTellsItsComponentsAndStretchedChildrenOfEachSizeChangeOnly) {
    RectTransform* parent = MakeRect("Parent", Vector2{100.0f, 100.0f});
    auto* parentWatch = parent->GetGameObject()->AddComponent<SizeWatcher>();
    RectTransform* stretched = MakeRect("Stretched", Vector2{0.0f, 0.0f}, parent);
    // Anchors spread over the whole parent with a zero size delta make this rectangle as large as
    // its parent, so it has to follow the parent's size changes.
    stretched->SetAnchorMin(Vector2{0.0f, 0.0f});
    stretched->SetAnchorMax(Vector2{1.0f, 1.0f});
    RectTransform* fixed = MakeRect("Fixed", Vector2{20.0f, 20.0f}, parent);
    auto* stretchedWatch = stretched->GetGameObject()->AddComponent<SizeWatcher>();
    auto* fixedWatch = fixed->GetGameObject()->AddComponent<SizeWatcher>();
    // Building the hierarchy may already have raised notices; clearing the logs makes the counts
    // below cover the three calls that follow and nothing earlier.
    stretchedWatch->sizes.clear();
    parentWatch->sizes.clear();

    parent->SetSizeDelta(Vector2{150.0f, 100.0f});
    parent->SetAnchoredPosition(Vector2{30.0f, 40.0f});  // a move is no size change
    parent->SetSizeDelta(Vector2{150.0f, 100.0f});       // nor is the same size again

    // An assertion that ends the test, because the next line reads the first entry and must not do
    // so on an empty log.
    ASSERT_EQ(parentWatch->sizes.size(), 1u);
    EXPECT_FLOAT_EQ(parentWatch->sizes[0].x, 150.0f);
    ASSERT_EQ(stretchedWatch->sizes.size(), 1u);
    EXPECT_FLOAT_EQ(stretchedWatch->sizes[0].x, 150.0f);
    EXPECT_TRUE(fixedWatch->sizes.empty());

    // An inactive object hears nothing.
    parent->GetGameObject()->SetActive(false);
    // The size really changes here, so an unchanged count shows that the notice is held back by
    // the inactive object.
    parent->SetSizeDelta(Vector2{10.0f, 10.0f});
    EXPECT_EQ(parentWatch->sizes.size(), 1u);
}

}  // namespace
}  // namespace engine::testing

// The grid list: its measures, the visible cells and the first visible index, the cells made a few
// a frame (also across a disable), updates on show, the empty grid, Clear, the view size and the
// pass flag let go after a callback's error; the horizontal grid and the auto-expanded one.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/toggle.h"
#include "ui/controls/lists/quix_multiple_list_view.h"

namespace {

// Runs a QuixMultipleListView on a real object tree and compares its cells and content size with
// numbers worked out by hand. MakeGrid builds the view, its content and one cell template, and
// gives the list three callbacks that read or write the fixture. Show makes the first pass, player
// frames carry on with the missing cells, and Shown then reads the indices back for comparison
// with Range. The callbacks look at count and cell when the list calls them, so a test may change
// either after MakeGrid, as long as it does so before Show.
class QuixMultipleListViewTest : public ::testing::Test {
protected:
    // A vertical grid list on a view of the given size; cells 100 x 100.
    QuixMultipleListView* MakeGrid(engine::Vector2 viewSize, bool active = true) {
        // Each call points view, scroll, content and cell at the new objects and destroys nothing.
        // After a second call in one test these members speak of the newest grid alone.
        view = engine::GameObject::Create("Grid");
        view->SetActive(active);
        engine::RectTransform::GetOrAdd(view)->SetSizeDelta(viewSize);
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        // With unrestricted movement the content stays where a test puts it while frames run, even
        // beyond its bounds.
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        engine::GameObject* inside = engine::GameObject::Create("Content");
        inside->GetTransform()->SetParent(view->GetTransform(), false);
        content = engine::RectTransform::GetOrAdd(inside);
        scroll->content = content;
        cell = engine::GameObject::Create("Cell");
        engine::RectTransform::GetOrAdd(cell)->SetSizeDelta(engine::Vector2{100.0f, 100.0f});
        auto* grid = view->AddComponent<QuixMultipleListView>();
        // The lambda captures the fixture, not the number, so the list sees the value count has at
        // the moment it asks.
        grid->onItemCount =
            QuixListViewBase::ItemCountFunc::FromCallable([this](QuixListViewBase*) { return count; });
        grid->onGetTemplate =
            QuixListViewBase::GetTemplateFunc::FromCallable([this](std::int32_t) { return cell; });
        grid->onUpdateItem = QuixListViewBase::UpdateItemAction::FromCallable(
            [this](QuixListViewItem* item, std::int32_t index) {
                // Indices are appended in call order and repeats are kept. A test that cares about
                // later updates alone clears the vector first.
                updates.push_back(index);
                item->UserData = index;
            });
        return grid;
    }
    // Keeps the order of ShowItems, so a comparison with Range also catches gaps, repeats and
    // cells out of order.
    std::vector<std::int32_t> Shown(const QuixMultipleListView* grid) const {
        std::vector<std::int32_t> out;
        for (const auto& ref : grid->ShowItems())
            out.push_back(ref->Index());
        return out;
    }
    // Both ends are included: Range(0, 4) holds five indices. When to is below from the result is
    // empty.
    static std::vector<std::int32_t> Range(std::int32_t from, std::int32_t to) {
        std::vector<std::int32_t> out;
        for (std::int32_t i = from; i <= to; ++i)
            out.push_back(i);
        return out;
    }

    engine::Player player;
    engine::GameObject* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    engine::GameObject* cell = nullptr;
    // With five columns the default gives 100 / 5 = 20 rows, the figure behind the 2000 high
    // content in several tests.
    std::int32_t count = 100;
    std::vector<std::int32_t> updates;
};

TEST_F(QuixMultipleListViewTest, FiveColumnsFourRowsPlusOneAndTheFirstVisibleIndexAfterAScroll) {
    QuixMultipleListView* grid = MakeGrid(engine::Vector2{500.0f, 350.0f});
    grid->Show(true);
    EXPECT_EQ(grid->MaxNumX(), 5);
    EXPECT_EQ(grid->MaxNumY(), 5);            // ceiling(3.5) rows in view plus one
    EXPECT_EQ(grid->ShowItems().size(), 5u);  // five new cells a frame
    // 5 x 5 cells at five a pass need Show and four frames; six leave some slack.
    player.RunFrames(6);
    EXPECT_EQ(Shown(grid), Range(0, 24));
    // Cell 7: row 1, column 2.
    const engine::Vector2 at = grid->ShowItems()[7]->RectTrans()->AnchoredPosition();
    EXPECT_FLOAT_EQ(at.x, 200.0f);
    EXPECT_FLOAT_EQ(at.y, -100.0f);
    // 20 rows of 100.
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 2000.0f);
    // Across the scroll direction the content has the view's size. The horizontal test shows it
    // better: its height is 350 although three rows fill only 300.
    EXPECT_FLOAT_EQ(content->SizeDelta().x, 500.0f);

    // A positive y moves the content up. 250 / 100 leaves two whole rows above the view, so row 2
    // leads with cell 2 * 5 = 10, and 25 cells from there end at 34.
    content->SetAnchoredPosition(engine::Vector2{0.0f, 250.0f});
    player.RunFrames(6);
    EXPECT_EQ(grid->FirstVisibleIndex(), 10);
    EXPECT_EQ(Shown(grid), Range(10, 34));
}

// 60 / 100 rounds down to no column at all, so the count is raised to one. One column of five rows
// makes cells 0 to 4.
TEST_F(QuixMultipleListViewTest, AViewNarrowerThanACellStillHasOneColumn) {
    QuixMultipleListView* grid = MakeGrid(engine::Vector2{60.0f, 350.0f});
    grid->Show(true);
    EXPECT_EQ(grid->MaxNumX(), 1);
    player.RunFrames(2);
    EXPECT_EQ(Shown(grid), Range(0, 4));
}

// A stretched template (size 0) without spacing, or an edge wider than the view, gives no usable
// count: the grid keeps one cell a line instead of dividing by zero or going negative.
TEST_F(QuixMultipleListViewTest, AZeroCellStepOrAnEdgeWiderThanTheViewKeepsOneCellALine) {
    // The last two numbers are the expected MaxNumX and MaxNumY. A zero step counts as one line,
    // and the scroll direction still adds its spare one, hence 1 x 2 and 2 x 1. In the third case
    // only the height is zero, so the width still gives 500 / 100 = 5 columns. In the last, the
    // edge of 1000 exceeds the view's 500 and leaves one column, while the rows stay at 4 + 1.
    const struct {
        engine::Vector2 cellSize;
        QuixMultipleListView::Arrangement arrangement;
        float edge;
        std::int32_t x, y;
    } cases[] = {
        {{0, 0}, QuixMultipleListView::Arrangement::Vertical, 0, 1, 2},
        {{0, 0}, QuixMultipleListView::Arrangement::Horizontal, 0, 2, 1},
        {{100, 0}, QuixMultipleListView::Arrangement::Vertical, 0, 5, 2},
        {{100, 100}, QuixMultipleListView::Arrangement::Vertical, 1000, 1, 5},
    };
    for (const auto& c : cases) {
        QuixMultipleListView* grid = MakeGrid(engine::Vector2{500.0f, 350.0f});
        engine::RectTransform::GetOrAdd(cell)->SetSizeDelta(c.cellSize);
        grid->arrangement = c.arrangement;
        grid->spacingEdge = engine::Vector2{c.edge, c.edge};
        grid->Show(true);
        EXPECT_EQ(grid->MaxNumX(), c.x) << c.cellSize.x << " " << c.edge;
        EXPECT_EQ(grid->MaxNumY(), c.y) << c.cellSize.x << " " << c.edge;
        // The offset scrolls far right and far down at once, so it strikes either arrangement.
        // 1e30 over a step of 100 is 1e28, far more than an int32 index can hold, and the index
        // must still not come out negative. The content goes back to zero before frames run,
        // because the cells are expected from 0.
        content->SetAnchoredPosition(engine::Vector2{-1e30f, 1e30f});
        EXPECT_GE(grid->FirstVisibleIndex(), 0);
        content->SetAnchoredPosition(engine::Vector2{});
        player.RunFrames(3);
        EXPECT_EQ(Shown(grid), Range(0, c.x * c.y - 1));
        // The template is not a child of the view, so both are destroyed, and at once, before the
        // next case runs frames. The members dangle until MakeGrid sets them again.
        engine::Object::DestroyImmediate(view);
        engine::Object::DestroyImmediate(cell);
    }
}

// Indices run down a column first and then to the right, so the column is index / 3 and the row is
// index % 3. Here the columns get the spare line and the rows are rounded down.
TEST_F(QuixMultipleListViewTest, AHorizontalGridFillsColumnsTopToBottomAndScrollsRight) {
    QuixMultipleListView* grid = MakeGrid(engine::Vector2{500.0f, 350.0f});
    scroll->horizontal = true;
    scroll->vertical = false;
    grid->arrangement = QuixMultipleListView::Arrangement::Horizontal;
    grid->Show(true);
    EXPECT_EQ(grid->MaxNumX(), 6);  // five columns in view plus one
    EXPECT_EQ(grid->MaxNumY(), 3);  // floor(3.5) rows
    player.RunFrames(6);
    EXPECT_EQ(Shown(grid), Range(0, 17));
    // Cell 7: column 2, row 1.
    const engine::Vector2 at = grid->ShowItems()[7]->RectTrans()->AnchoredPosition();
    EXPECT_FLOAT_EQ(at.x, 200.0f);
    EXPECT_FLOAT_EQ(at.y, -100.0f);
    // Cell 99 starts column 33: 34 columns of 100.
    EXPECT_FLOAT_EQ(content->SizeDelta().x, 3400.0f);
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 350.0f);

    // A negative x moves the content left. 250 / 100 leaves two whole columns outside, so the
    // first cell is 2 * 3 = 6, and 6 x 3 cells end at 23.
    content->SetAnchoredPosition(engine::Vector2{-250.0f, 0.0f});
    player.RunFrames(6);
    EXPECT_EQ(grid->FirstVisibleIndex(), 6);
    EXPECT_EQ(Shown(grid), Range(6, 23));
}

// Auto-expanded, every entry is in view and the list view itself takes the content's size.
TEST_F(QuixMultipleListViewTest, AnAutoExpandedGridShowsEveryCellAndTakesTheContentsSize) {
    // No spare line is added here. 23 entries in 5 columns need 5 rows, 500 x 500; 10 entries in 3
    // rows need 4 columns, 400 wide, and the height stays the view's 350.
    const struct {
        QuixMultipleListView::Arrangement arrangement;
        std::int32_t count, x, y;
        engine::Vector2 size;
    } cases[] = {
        {QuixMultipleListView::Arrangement::Vertical, 23, 5, 5, {500.0f, 500.0f}},
        {QuixMultipleListView::Arrangement::Horizontal, 10, 4, 3, {400.0f, 350.0f}},
    };
    for (const auto& c : cases) {
        count = c.count;
        QuixMultipleListView* grid = MakeGrid(engine::Vector2{500.0f, 350.0f});
        grid->arrangement = c.arrangement;
        grid->IsAutoExpandViewContentSize = true;
        grid->Show(true);
        // Read before the frames run, so the checks below would notice if resizing the list view
        // also resized its content.
        const engine::Vector2 contentSize = content->SizeDelta();
        player.RunFrames(6);
        EXPECT_EQ(grid->MaxNumX(), c.x);
        EXPECT_EQ(grid->MaxNumY(), c.y);
        EXPECT_EQ(Shown(grid), Range(0, c.count - 1));
        const engine::Vector2 own = engine::RectTransform::GetOrAdd(view)->SizeDelta();
        EXPECT_FLOAT_EQ(own.x, c.size.x);
        EXPECT_FLOAT_EQ(own.y, c.size.y);
        EXPECT_FLOAT_EQ(content->SizeDelta().x, contentSize.x) << "the content keeps its own size";
        EXPECT_FLOAT_EQ(content->SizeDelta().y, contentSize.y);
        engine::Object::DestroyImmediate(view);
        engine::Object::DestroyImmediate(cell);
    }
}

TEST_F(QuixMultipleListViewTest, TwentyNewCellsTakeFourFramesAndAnInactiveListFinishesOnEnable) {
    count = 20;
    QuixMultipleListView* grid = MakeGrid(engine::Vector2{500.0f, 350.0f});
    grid->Show(true);
    std::vector<std::size_t> perFrame{grid->ShowItems().size()};
    // Show makes five and the next three frames five each. The fourth frame adds none, which shows
    // that the growth stops at count.
    for (int i = 0; i < 4; ++i) {
        player.RunFrame();
        perFrame.push_back(grid->ShowItems().size());
    }
    EXPECT_EQ(perFrame, (std::vector<std::size_t>{5, 10, 15, 20, 20}));

    // The same list inactive: the first five now, the rest once it is enabled.
    grid->Clear();
    // An inactive list still makes its first five cells inside Show, but frames do not carry it
    // on, so the refresh stays pending.
    view->SetActive(false);
    grid->Show(true);
    EXPECT_EQ(grid->ShowItems().size(), 5u);
    EXPECT_TRUE(grid->IsRefreshPending());
    player.RunFrames(3);
    EXPECT_EQ(grid->ShowItems().size(), 5u);
    // Enabling clears the pending state by itself, before any frame. The fifteen missing cells
    // then fit into the four frames at five each.
    view->SetActive(true);
    EXPECT_FALSE(grid->IsRefreshPending());
    player.RunFrames(4);
    EXPECT_EQ(grid->ShowItems().size(), 20u);
}

TEST_F(QuixMultipleListViewTest, ShowFalseUpdatesTheShownCellsShowTrueJumpsBackAndKeepsTheirContents) {
    count = 10;
    QuixMultipleListView* grid = MakeGrid(engine::Vector2{500.0f, 350.0f});
    grid->Show(true);
    player.RunFrames(2);
    ASSERT_EQ(Shown(grid), Range(0, 9));
    // Drops the updates recorded while the cells were made, so that what follows comes from
    // Show(false) alone.
    updates.clear();
    grid->Show(false);
    EXPECT_EQ(updates, Range(0, 9));

    content->SetAnchoredPosition(engine::Vector2{0.0f, 150.0f});
    updates.clear();
    // Show(true) resets the position but does not run onUpdateItem on cells already shown. A
    // caller whose data changed needs Show(false) to have them filled again.
    grid->Show(true);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
    EXPECT_TRUE(updates.empty());
}

// C++ division truncates toward zero: -1 / 5 is 0 with remainder -1, but -1 / 1 is -1. That is why
// the two grids end up with different heights.
TEST_F(QuixMultipleListViewTest, AnEmptyGridSizesItsContentFromIndexMinusOne) {
    count = 0;
    QuixMultipleListView* grid = MakeGrid(engine::Vector2{500.0f, 350.0f});
    grid->Show(true);
    EXPECT_TRUE(grid->ShowItems().empty());
    // Row 0, column -1: the content is one cell high.
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 100.0f);

    // content now belongs to this second grid, so the last check reads the single column.
    QuixMultipleListView* single = MakeGrid(engine::Vector2{60.0f, 350.0f});
    single->Show(true);
    // One column: index -1 lies in row -1, so the content is 100 - 100 = 0 high.
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 0.0f);
}

TEST_F(QuixMultipleListViewTest, ClearKeepsTheCountAndASelectionOfZeroAndTurnsTheTogglesOff) {
    count = 10;
    QuixMultipleListView* grid = MakeGrid(engine::Vector2{500.0f, 350.0f});
    auto* toggles = content->GetGameObject()->AddComponent<engine::ToggleGroup>();
    engine::GameObject* toggleObject = engine::GameObject::Create("Toggle");
    auto* toggle = toggleObject->AddComponent<engine::Toggle>();
    // The toggle is tied to the content through its group alone; it is not a child of the content.
    toggle->SetGroup(toggles);
    toggle->SetIsOn(true);
    grid->Show(true);
    player.RunFrames(2);
    grid->SelectAtIndex(0);
    grid->Clear();
    EXPECT_EQ(grid->SelectedIndex, 0);
    EXPECT_EQ(grid->DataCount(), 10);
    EXPECT_TRUE(grid->ShowItems().empty());
    EXPECT_FALSE(toggle->isOn());

    // Clear emptied the grid, so it is shown again before the second selection. Unlike the 0
    // above, a selection of 3 is reset to -1.
    grid->Show(true);
    player.RunFrames(2);
    grid->SelectAtIndex(3);
    grid->Clear();
    EXPECT_EQ(grid->SelectedIndex, -1);
}

TEST_F(QuixMultipleListViewTest, SetViewContentSizeMeasuresAgainAndRefreshes) {
    QuixMultipleListView* grid = MakeGrid(engine::Vector2{500.0f, 350.0f});
    grid->Show(true);
    player.RunFrames(6);
    // The grid goes from 25 cells to 3 x 3 = 9, so the surplus cells must leave ShowItems as well.
    grid->SetViewContentSize(engine::Vector2{300.0f, 150.0f});
    EXPECT_FLOAT_EQ(grid->GetViewContentSize().x, 300.0f);
    EXPECT_EQ(grid->MaxNumX(), 3);
    EXPECT_EQ(grid->MaxNumY(), 3);  // ceiling(1.5) plus one
    EXPECT_FLOAT_EQ(grid->OriContentSize.y, 150.0f);
    player.RunFrames(3);
    EXPECT_EQ(Shown(grid), Range(0, 8));
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 3400.0f);  // 34 rows of 3
}

TEST_F(QuixMultipleListViewTest, APassLetsGoOfItsFlagWhenAnUpdateThrowsAndTheListRefreshesAgain) {
    QuixMultipleListView* grid = MakeGrid(engine::Vector2{500.0f, 350.0f});
    // The callback holds fail by reference, so setting it to false later mends the same callback
    // without installing another.
    bool fail = true;
    grid->onUpdateItem =
        QuixListViewBase::UpdateItemAction::FromCallable([&](QuixListViewItem*, std::int32_t index) {
            if (fail && index == 3) throw std::runtime_error("bad cell");
            updates.push_back(index);
        });
    EXPECT_THROW(grid->Show(true), std::runtime_error);
    EXPECT_FALSE(grid->IsRefreshing());
    // Cell 3 is already in ShowItems when its update throws, so four cells remain, not three.
    EXPECT_EQ(Shown(grid), Range(0, 3));  // the views made so far stay
    fail = false;
    grid->RefreshContent();
    player.RunFrames(6);
    EXPECT_EQ(Shown(grid), Range(0, 24));
}

// The scroll range is 2000 - 350 = 1650, and the position is percent * 1650 - 1, with the percent
// held between 0.000001 and 0.99999.
TEST_F(QuixMultipleListViewTest, SetViewPositionClampsThePercentAndRefreshesAtOnce) {
    QuixMultipleListView* grid = MakeGrid(engine::Vector2{500.0f, 350.0f});
    grid->Show(true);
    grid->SetViewPosition(0.0f, false);
    // 0.000001 of 1650 less one is below 0: the start is 0.01.
    EXPECT_NEAR(content->AnchoredPosition().y, 0.01f, 1e-4f);
    grid->SetViewPosition(1.0f, false);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.99999f * 1650.0f - 1.0f, 1e-3f);
    // About 1649 / 100 puts row 16 first, and 16 * 5 = 80. No frame has run since the call.
    EXPECT_EQ(grid->ShowItems().front()->Index(), 80);  // refreshed at once
    // The index counts as a share of the entries: 50 of 100 is 0.5, which gives 824.
    grid->SetViewIndex(50);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.5f * 1650.0f - 1.0f, 1e-3f);
    grid->SetViewPosition(0.2f, true);
    player.RunFrames(30);  // half a second at the default 60 frames a second, and more
    EXPECT_NEAR(content->AnchoredPosition().y, 0.2f * 1650.0f - 1.0f, 0.01f);
}

}  // namespace

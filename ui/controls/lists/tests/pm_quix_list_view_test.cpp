// The variable-size list: placement and content size from the size table, the first visible index,
// the nudge, the clamps of the view position, Clear's selection, Insert and Remove keeping the
// count, a second Init, the enabling line, and the pass flag let go after a callback's error; a
// horizontal list and an auto-expanded one.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "ui/controls/lists/pm_quix_list_view.h"

namespace {

// Counts the refreshes that scroll reports cause.
class CountingQuixListView : public PmQuix::QuixListView {
public:
    int scrollRefreshes = 0;

protected:
    // The base handler runs first, so a report is counted only once its refresh has finished
    // without an error.
    void OnScrollValueChanged(engine::Vector2 value) override {
        PmQuix::QuixListView::OnScrollValueChanged(value);
        ++scrollRefreshes;
    }
};

// Each test fills heights, builds the list with MakeList, calls Show and then checks three things:
// the shown indexes, the content's size and position, and the recorded updates. The list's
// callbacks read the fixture's members when they are called, so a test can change the data or arm
// a failure after the list exists.
class PmQuixListViewTest : public ::testing::Test {
protected:
    // A 300 x 400 vertical list, set up before it wakes.
    template <class List = PmQuix::QuixListView, class Setup>
    List* MakeList(Setup setup) {
        view = engine::GameObject::Create("List");
        // The object stays inactive while the components are added, so the list wakes only at
        // SetActive(true) below, with its callbacks, scroll settings and the test's own setup in
        // place.
        view->SetActive(false);
        engine::RectTransform::GetOrAdd(view)->SetSizeDelta(engine::Vector2{300.0f, 400.0f});
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        // Without this the scroll view could pull the content back from positions outside its
        // range, and tests place it as far out as 5000.
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        // With inertia the content could keep drifting after a move, and the exact position checks
        // would fail.
        scroll->inertia = false;
        engine::GameObject* inside = engine::GameObject::Create("Content");
        inside->GetTransform()->SetParent(view->GetTransform(), false);
        content = engine::RectTransform::GetOrAdd(inside);
        scroll->content = content;
        cell = engine::GameObject::Create("Cell");
        engine::RectTransform::GetOrAdd(cell)->SetSizeDelta(engine::Vector2{300.0f, 100.0f});
        auto* list = view->AddComponent<List>();
        // The count is read from heights at each call, so a test resizes the list by assigning
        // heights and showing it again. Insert and Remove leave heights alone, which is why the
        // count survives them.
        list->onItemCount = QuixListViewBase::ItemCountFunc::FromCallable(
            [this](QuixListViewBase*) { return static_cast<std::int32_t>(heights.size()); });
        list->onGetTemplate =
            QuixListViewBase::GetTemplateFunc::FromCallable([this](std::int32_t) { return cell; });
        list->onUpdateItem = QuixListViewBase::UpdateItemAction::FromCallable([this](QuixListViewItem* item,
                                                                                     std::int32_t index) {
            // The throw comes before the index is recorded and before the view is sized, so a
            // failed entry is missing from updates and keeps the size its view already had.
            if (failAt == index) throw std::runtime_error("bad entry");
            updates.push_back(index);
            engine::RectTransform* rect = item->RectTrans();
            // There is no bounds check: the list may only ask for indexes below heights.size(),
            // which is what the count callback reports.
            const float length = heights[static_cast<std::size_t>(index)];
            rect->SetSizeDelta(across ? engine::Vector2{length, 400.0f} : engine::Vector2{300.0f, length});
        });
        // Setup runs after the defaults, so it can override any of them, and it may use scroll,
        // content and cell because they are already assigned.
        setup(*list);
        view->SetActive(true);
        return list;
    }
    // Indexes are returned in the order of ShowItems, unsorted, so comparisons check the order of
    // the views too.
    std::vector<std::int32_t> Shown(const QuixListViewReuseBase* list) const {
        std::vector<std::int32_t> out;
        for (const auto& ref : list->ShowItems())
            out.push_back(ref->Index());
        return out;
    }

    // RunFrame drives the late step at which the scroll view reports a moved content.
    engine::Player player;
    engine::GameObject* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    engine::GameObject* cell = nullptr;
    std::vector<float> heights;  // each entry's length along the axis
    bool across = false;         // a horizontal list: the lengths are widths
    std::vector<std::int32_t> updates;
    // -1 matches no entry, so nothing fails until a test sets an index.
    std::int32_t failAt = -1;
};

TEST_F(PmQuixListViewTest, TheSpacingExamplePlacesEntryTwoAndSizesTheContent) {
    heights = {100.0f, 50.0f, 80.0f};
    auto* list = MakeList([](PmQuix::QuixListView& l) {
        l.spacingEdge = engine::Vector2{10.0f, 20.0f};
        l.spacingSize = engine::Vector2{0.0f, 5.0f};
    });
    list->Show(true);
    ASSERT_EQ(Shown(list), (std::vector<std::int32_t>{0, 1, 2}));
    const engine::Vector2 at = list->ShowItems()[2]->RectTrans()->AnchoredPosition();
    EXPECT_FLOAT_EQ(at.x, 10.0f);
    // 20 + (100 + 5) + (50 + 5) = 180, negative because y grows upwards and the entries run down.
    EXPECT_FLOAT_EQ(at.y, -180.0f);
    // The edge counts at both ends and the gap only between entries: 20 + 230 + 2 x 5 + 20 = 280.
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 280.0f);
    // The table holds the bare measured lengths, without gaps or edges.
    EXPECT_EQ(*list->ReadSizeList(), (std::vector<float>{100.0f, 50.0f, 80.0f}));
}

TEST_F(PmQuixListViewTest, UnshownEntriesCountAtTheDefaultSizeAndTheNudgeAlternates) {
    heights = std::vector<float>(50, 100.0f);
    auto* list = MakeList([](PmQuix::QuixListView&) {});
    list->Show(true);
    // Entries 0..3 shown (100 each; entry 3 ends at the view's end), the 46 others at 150.
    EXPECT_EQ(Shown(list), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 400.0f + 46.0f * 150.0f);
    // Clear nudged by -0.01, Show went back to the start and nudged by +0.01.
    EXPECT_NEAR(content->AnchoredPosition().y, 0.01f, 1e-4f);
    list->UpdateItems();
    // The tolerance is a hundredth of the nudge, so the positions 0 and 0.01 cannot be mistaken
    // for each other.
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-4f);
    list->UpdateItems();
    EXPECT_NEAR(content->AnchoredPosition().y, 0.01f, 1e-4f);
    // The nudge is reported: the scroll view refreshes the list at its late step.
    content->SetAnchoredPosition(engine::Vector2{0.0f, 1000.0f});
    player.RunFrame();
    // 4 x 100 + 3 x 150 = 850: entry 7 reaches 1000 by the table, so the pass starts there; once
    // shown it measures 100 and entry 8 is now the first whose end reaches the offset.
    EXPECT_EQ(Shown(list).front(), 7);
    // With entry 7 measured, its end drops from 850 + 150 = 1000 to 850 + 100 = 950, short of the
    // offset.
    EXPECT_EQ(list->FirstVisibleIndex(), 8);
}

TEST_F(PmQuixListViewTest, AHorizontalListPlacesEntriesLeftToRightAndFindsTheFirstVisibleOne) {
    heights = {100.0f, 50.0f, 80.0f};
    // The update callback reads this when it sizes a view, so it must be set before Show.
    across = true;
    auto* list = MakeList([this](PmQuix::QuixListView& l) {
        scroll->horizontal = true;
        scroll->vertical = false;
        l.arrangement = PmQuix::QuixListView::Arrangement::Horizontal;
        l.spacingEdge = engine::Vector2{10.0f, 20.0f};
        l.spacingSize = engine::Vector2{5.0f, 0.0f};
    });
    list->Show(true);
    ASSERT_EQ(Shown(list), (std::vector<std::int32_t>{0, 1, 2}));
    const engine::Vector2 at = list->ShowItems()[2]->RectTrans()->AnchoredPosition();
    EXPECT_FLOAT_EQ(at.x, 170.0f);  // 10 + (100 + 5) + (50 + 5)
    EXPECT_FLOAT_EQ(at.y, -20.0f);
    // Edges of 10 at both ends, 230 of entries and two gaps of 5 give 260; the other axis keeps
    // the view's 400.
    EXPECT_FLOAT_EQ(content->SizeDelta().x, 260.0f);
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 400.0f);
    // Scrolled 120 to the right: entry 0 ends (with its gap) at 115, entry 1 at 170.
    content->SetAnchoredPosition(engine::Vector2{-120.0f, 0.0f});
    EXPECT_EQ(list->FirstVisibleIndex(), 1);
}

// Auto-expanded, every entry gets its view at once and the list view takes the content's size.
TEST_F(PmQuixListViewTest, AnAutoExpandedListShowsEveryEntryAndTakesTheContentsSize) {
    const struct {
        PmQuix::QuixListView::Arrangement arrangement;
        engine::Vector2 size;
    } cases[] = {
        {PmQuix::QuixListView::Arrangement::Vertical, {300.0f, 2000.0f}},
        {PmQuix::QuixListView::Arrangement::Horizontal, {2000.0f, 400.0f}},
    };
    for (const auto& c : cases) {
        // 20 x 100 = 2000 with no gaps or edges, five times the 400 along the vertical axis that
        // would otherwise limit the views made.
        heights = std::vector<float>(20, 100.0f);
        across = c.arrangement == PmQuix::QuixListView::Arrangement::Horizontal;
        auto* list = MakeList([&c](PmQuix::QuixListView& l) {
            l.arrangement = c.arrangement;
            l.IsAutoExpandViewContentSize = true;
        });
        list->Show(true);
        EXPECT_EQ(Shown(list).size(), 20u);
        const engine::Vector2 own = engine::RectTransform::GetOrAdd(view)->SizeDelta();
        EXPECT_FLOAT_EQ(own.x, c.size.x);
        EXPECT_FLOAT_EQ(own.y, c.size.y);
        EXPECT_FLOAT_EQ(content->SizeDelta().x, c.size.x);
        EXPECT_FLOAT_EQ(content->SizeDelta().y, c.size.y);
        // MakeList builds new objects for the next case and overwrites these pointers. The content
        // goes with the view as its child; the cell has no parent here and is destroyed on its
        // own.
        engine::Object::DestroyImmediate(view);
        engine::Object::DestroyImmediate(cell);
    }
}

TEST_F(PmQuixListViewTest, ACountOfZeroAndAnEmptyTable) {
    auto* list = MakeList([](PmQuix::QuixListView& l) { l.spacingEdge = engine::Vector2{0.0f, 20.0f}; });
    list->Show(true);
    EXPECT_TRUE(list->ShowItems().empty());
    EXPECT_FLOAT_EQ(content->SizeDelta().x, 300.0f);
    // With no entries the height is a single edge of 20.
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 20.0f);
    content->SetAnchoredPosition(engine::Vector2{0.0f, 50.0f});
    EXPECT_EQ(list->FirstVisibleIndex(), -1);
    // Scrolled beyond the last entry of a filled table: the last entry.
    heights = std::vector<float>(3, 100.0f);
    list->Show(false);
    content->SetAnchoredPosition(engine::Vector2{0.0f, 5000.0f});
    EXPECT_EQ(list->FirstVisibleIndex(), 2);
}

TEST_F(PmQuixListViewTest, SetViewPositionClampsAndAShortContentGoesTo001) {
    heights = std::vector<float>(2, 100.0f);
    auto* list = MakeList([](PmQuix::QuixListView&) {});
    list->Show(true);
    list->SetViewPosition(1.0f, false);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.01f, 1e-4f);  // content 200 in a view of 400
    heights = std::vector<float>(20, 100.0f);
    list->Show(true);
    // Taken from the content, since entries not yet shown count at the default size and 20 x 100
    // would be wrong.
    const float L = content->SizeDelta().y - 400.0f;
    list->SetViewPosition(1.0f, false);
    // The position is clamped to 0.99999 before scaling: with L = 2400 the target is 2399.976 - 1
    // = 2398.976.
    EXPECT_NEAR(content->AnchoredPosition().y, 0.99999f * L - 1.0f, 1e-2f);
    list->SetViewPosition(-3.0f, false);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.01f, 1e-4f);  // 0.000001 x L - 1 is below 0
    // An empty list ignores SetViewIndex.
    heights.clear();
    list->Show(false);
    // Read after Show, which can move the content itself.
    const float y = content->AnchoredPosition().y;
    list->SetViewIndex(3);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, y);
}

TEST_F(PmQuixListViewTest, ClearKeepsASelectionOfZeroInsertAndRemoveKeepTheCount) {
    heights = std::vector<float>(3, 100.0f);
    auto* list = MakeList([](PmQuix::QuixListView&) {});
    list->Show(true);
    list->SelectAtIndex(0);
    list->Clear();
    EXPECT_EQ(list->SelectedIndex, 0);
    list->Show(true);
    list->SelectAtIndex(2);
    list->Clear();
    EXPECT_EQ(list->SelectedIndex, -1);

    list->Show(true);
    // Drops the updates made by Show, so that only those caused by Remove are compared.
    updates.clear();
    list->Remove(1);
    EXPECT_EQ(updates, (std::vector<std::int32_t>{1}));  // rebuilt by the refresh
    EXPECT_EQ(list->DataCount(), 3);
    updates.clear();
    list->Insert(2);
    EXPECT_EQ(updates, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(Shown(list), (std::vector<std::int32_t>{0, 1, 2}));
}

TEST_F(PmQuixListViewTest, ASecondInitRefreshesTwicePerScroll) {
    heights = std::vector<float>(20, 100.0f);
    auto* list = MakeList<CountingQuixListView>([](PmQuix::QuixListView&) {});
    list->Show(true);
    // Lets the move made by Show be reported before the counter is reset.
    player.RunFrame();
    list->scrollRefreshes = 0;
    content->SetAnchoredPosition(engine::Vector2{0.0f, 120.0f});
    player.RunFrame();
    EXPECT_EQ(list->scrollRefreshes, 1);
    // Init hooks the handler up again beside the first time, so one move now runs it twice.
    list->Init();
    list->scrollRefreshes = 0;
    content->SetAnchoredPosition(engine::Vector2{0.0f, 240.0f});
    player.RunFrame();
    EXPECT_EQ(list->scrollRefreshes, 2);
}

TEST_F(PmQuixListViewTest, EnablingWithTheFlagLogsItsLineAndRefreshes) {
    heights = std::vector<float>(3, 100.0f);
    auto* list = MakeList([](PmQuix::QuixListView& l) { l.isEnableRefreshContent = true; });
    list->Show(true);
    // The capture starts after the list first woke with the flag set, so only the second enabling
    // is counted.
    engine::LogCapture log;
    // Enabling an object that is already active triggers nothing, so it has to be switched off
    // first.
    view->SetActive(false);
    view->SetActive(true);
    EXPECT_EQ(log.CountContaining(
                  engine::LogLevel::Info,
                  "<color=red>这里的PmQuixListViewBase会因为任务面板原因会刷新两次，有待优化</color>"),
              1u);
}

TEST_F(PmQuixListViewTest, AThrowingUpdateLeavesTheViewsMadeSoFarAndLaterRefreshesRun) {
    heights = std::vector<float>(10, 100.0f);
    auto* list = MakeList([](PmQuix::QuixListView&) {});
    failAt = 2;
    EXPECT_THROW(list->Show(true), std::runtime_error);
    EXPECT_FALSE(list->IsRefreshing());
    // Entry 2 is among the shown views although its callback threw, so a view joins the shown list
    // before it is updated.
    EXPECT_EQ(Shown(list), (std::vector<std::int32_t>{0, 1, 2}));
    failAt = -1;
    // The pass can run again because the flag was released, and it adds entry 3, which completes
    // the 400 of the view.
    list->RefreshContent();
    EXPECT_EQ(Shown(list), (std::vector<std::int32_t>{0, 1, 2, 3}));
}

}  // namespace

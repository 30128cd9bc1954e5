// The layout list on a real vertical layout group: the first show, the trims and additions of the
// passes, the head correction, the data changes and their texts, the travel and the start state, the
// jumps to either end, the selection without a refresh, and a horizontal list.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/base/debug_log.h"
#include "platform/base/screen.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event_data.h"
#include "ui/controls/lists/tests/list_fixture.h"

namespace lists_test {
namespace {

// Entry i's top edge lies 5 + 110 i below the content's start (padding 5, height 100, spacing 10).
float EntryTop(int i) {
    return 5.0f + 110.0f * static_cast<float>(i);
}

class QuixListViewLayoutTest : public VerticalListFixture {
protected:
    void SetUp() override {
        VerticalListFixture::SetUp();
        list = MakeLayoutList();
    }
    void Settle() { player.RunFrames(4); }
    // Scrolls as a drag would: the content moves and the scroll view reports at its late step.
    void ScrollBy(float dy) {
        const engine::Vector2 at = content->AnchoredPosition();
        content->SetAnchoredPosition(engine::Vector2{at.x, at.y + dy});
        scrolled += dy;
        Settle();
    }
    // Every shown item view sits where entry Index lies on the screen for the distance scrolled.
    void ExpectInPlace() {
        for (const auto& ref : list->ShowItems())
            EXPECT_FLOAT_EQ(TopInView(ref.Get()), -(EntryTop(ref->Index()) - scrolled))
                << "entry " << ref->Index();
    }

    QuixListViewLayout* list = nullptr;
    float scrolled = 0.0f;
};

TEST_F(QuixListViewLayoutTest, InitFindsTheScrollViewAndAddsTheContentControl) {
    EXPECT_TRUE(list->isInit);
    EXPECT_EQ(list->scrollView.Get(), scroll);
    EXPECT_EQ(list->DragAxis(), 1);
    auto* ctrl = content->GetGameObject()->GetComponent<QuixListViewLayoutContentCtrl>();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_FLOAT_EQ(ctrl->spacing().y, 10.0f);
    EXPECT_EQ(ctrl->padding().top, 5);
}

TEST_F(QuixListViewLayoutTest, TheFirstShowFillsUpToItsPassLimitThenTheViewKeepsWhatItNeeds) {
    heights = Heights(50);
    list->Show(true);
    // Before the first layout every item view sits at the content's start: 20 passes, 20 entries.
    EXPECT_EQ(list->ShowItems().size(), 20u);
    Settle();
    // View 400: entries up to the one starting within 100 + 2 gaps of the view's end stay.
    EXPECT_EQ(ShownIndexes(list), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    ExpectInPlace();
    EXPECT_FLOAT_EQ(content->GetRect().height, EntryTop(5) - 10.0f);
}

TEST_F(QuixListViewLayoutTest, AShortListShowsEveryEntryAndShowFalseKeepsTheViews) {
    heights = Heights(3);
    list->Show(true);
    Settle();
    ASSERT_EQ(ShownIndexes(list), (std::vector<std::int32_t>{0, 1, 2}));
    std::vector<QuixListViewItem*> before;
    for (const auto& ref : list->ShowItems())
        before.push_back(ref.Get());
    heights = Heights(4);
    updates.clear();
    list->Show(false);
    ASSERT_EQ(ShownIndexes(list), (std::vector<std::int32_t>{0, 1, 2, 3}));
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(list->ShowItems()[i].Get(), before[i]);
    ASSERT_EQ(updates.size(), 1u);  // only the new entry
    EXPECT_EQ(updates[0].index, 3);
}

TEST_F(QuixListViewLayoutTest, MainShowLastStartsWithTheLastEntryAndAddsBeforeIt) {
    heights = Heights(30);
    list->MainShowLast = true;
    list->Show(true);
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(updates[0].index, 29);
    EXPECT_EQ(ShownIndexes(list).back(), 29);
    EXPECT_LT(ShownIndexes(list).front(), 29);
}

TEST_F(QuixListViewLayoutTest, RemovedHeadViewsLeaveTheVisibleOnesInPlace) {
    heights = Heights(60);
    list->Show(true);
    Settle();
    for (int step = 0; step < 12; ++step) {
        ScrollBy(150.0f);
        ExpectInPlace();
    }
    // The head was trimmed on the way: the first shown entry lies within 100 + gaps before the view.
    const std::vector<std::int32_t> shown = ShownIndexes(list);
    ASSERT_FALSE(shown.empty());
    EXPECT_GT(shown.front(), 10);
    EXPECT_LE(EntryTop(shown.front()) + 100.0f, scrolled + 5.0f + 10.0f + 100.0f + 110.0f);
    EXPECT_GE(EntryTop(shown.back()), scrolled + 400.0f - 50.0f - 110.0f);
    // And back up: views come back at the head, the visible ones still in place.
    for (int step = 0; step < 6; ++step) {
        ScrollBy(-150.0f);
        ExpectInPlace();
    }
    EXPECT_LT(ShownIndexes(list).front(), shown.front());
}

TEST_F(QuixListViewLayoutTest, InsertInsideTheShownRangeMakesTheViewAtOncePastItNothing) {
    heights = Heights(20);
    list->Show(true);
    Settle();
    ASSERT_EQ(ShownIndexes(list), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    QuixListViewItem* oldTwo = list->ShowItems()[2].Get();
    updates.clear();
    heights.insert(heights.begin() + 2, 100.0f);
    list->Insert(2);
    EXPECT_EQ(ShownIndexes(list), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(list->ShowItems()[3].Get(), oldTwo);  // shifted, contents kept
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].index, 2);
    EXPECT_EQ(list->DataCount(), 21);

    updates.clear();
    list->Insert(15);
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(list->DataCount(), 22);
    EXPECT_EQ(ShownIndexes(list), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(QuixListViewLayoutTest, InsertOutsideTheCountWarnsAndClamps) {
    heights = Heights(3);
    list->Show(true);
    engine::LogCapture log;
    list->Insert(-2);
    EXPECT_EQ(
        log.CountContaining(engine::LogLevel::Warning, "PmQuixListViewLayout Insert: -2, m_dataCount: 3"),
        1u);
    EXPECT_EQ(ShownIndexes(list), (std::vector<std::int32_t>{0, 1, 2, 3}));  // taken as 0: a new view at 0
    list->Insert(9);
    EXPECT_EQ(
        log.CountContaining(engine::LogLevel::Warning, "PmQuixListViewLayout Insert: 9, m_dataCount: 4"), 1u);
    EXPECT_EQ(list->DataCount(), 5);
}

TEST_F(QuixListViewLayoutTest, RemoveReleasesAShownEntryAndRefusesIndexesOutsideTheCount) {
    heights = Heights(20);
    list->Show(true);
    Settle();
    QuixListViewItem* oldThree = list->ShowItems()[3].Get();
    list->Remove(1);
    EXPECT_EQ(ShownIndexes(list), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(list->ShowItems()[2].Get(), oldThree);
    EXPECT_EQ(list->DataCount(), 19);

    engine::LogCapture log;
    list->Remove(-1);
    list->Remove(19);
    EXPECT_EQ(
        log.CountContaining(engine::LogLevel::Error, "PmQuixListViewLayout Remove: -1, m_dataCount: 19"), 1u);
    EXPECT_EQ(
        log.CountContaining(engine::LogLevel::Error, "PmQuixListViewLayout Remove: 19, m_dataCount: 19"), 1u);
    EXPECT_EQ(list->DataCount(), 19);
    EXPECT_EQ(ShownIndexes(list), (std::vector<std::int32_t>{0, 1, 2, 3}));
}

TEST_F(QuixListViewLayoutTest, ClearReleasesEveryViewAndShowWithoutCountLogsItsText) {
    heights = Heights(20);
    list->Show(true);
    list->Clear();
    EXPECT_TRUE(list->ShowItems().empty());
    EXPECT_EQ(list->DataCount(), 0);
    list->onItemCount = {};
    engine::LogCapture log;
    list->Show(false);
    EXPECT_EQ(
        log.CountContaining(engine::LogLevel::Error,
                            "ListView Show onItemCount == null\n需要设置onItemCount 实时获取最大item个数"),
        1u);
}

TEST_F(QuixListViewLayoutTest, SetViewIndexPastTheCountTravelsToTheLastEntry) {
    heights = Heights(40);
    list->Show(true);
    Settle();
    list->SetViewIndex(45);
    EXPECT_EQ(list->MoveTargetIndex(), 39);
    for (int frame = 0; frame < 200 && list->MoveTargetIndex() >= 0; ++frame)
        player.RunFrame();
    Settle();
    EXPECT_EQ(list->MoveTargetIndex(), -1);
    ASSERT_EQ(ShownIndexes(list).back(), 39);
    // Entry 39 lies in the view.
    QuixListViewItem* last = list->ShowItems().back().Get();
    EXPECT_LE(TopInView(last), 0.0f + 0.01f);
    EXPECT_GE(TopInView(last) - 100.0f, -400.0f - 0.01f);
}

TEST_F(QuixListViewLayoutTest, SetViewIndexOfTheCountStopsOnceTheLastEntryIsShown) {
    heights = Heights(40);
    list->Show(true);
    Settle();
    list->SetViewIndex(40);
    EXPECT_EQ(list->MoveTargetIndex(), 40);
    int frames = 0;
    for (; frames < 200 && list->MoveTargetIndex() >= 0; ++frames)
        player.RunFrame();
    EXPECT_LT(frames, 200);
    Settle();
    EXPECT_EQ(ShownIndexes(list).back(), 39);
}

TEST_F(QuixListViewLayoutTest, ADragStopsTheTravelAndAPressCallsTheClickCallback) {
    heights = Heights(40);
    list->Show(true);
    Settle();
    int clicks = 0;
    list->SetClickCallBack(QuixListViewLayout::ClickAction::FromCallable([&clicks] { ++clicks; }));
    list->SetViewIndex(30);
    player.RunFrame();
    ASSERT_EQ(list->MoveTargetIndex(), 30);
    engine::PointerEventData press;
    list->OnPointerDown(press);
    EXPECT_EQ(clicks, 1);
    list->OnBeginDrag(press);
    EXPECT_EQ(list->MoveTargetIndex(), -1);
    player.RunFrames(10);
    EXPECT_EQ(list->MoveTargetIndex(), -1);
    EXPECT_LT(ShownIndexes(list).back(), 30);  // the travel went no further
}

TEST_F(QuixListViewLayoutTest, TheStartStateAllowsTwoPassesUntilTheOffsetPasses2000) {
    heights = Heights(50);
    list->SetStartState(true);
    list->Show(true);
    EXPECT_EQ(ShownIndexes(list), (std::vector<std::int32_t>{0, 1}));
    EXPECT_TRUE(list->IsStartState());
    list->RefreshContent();
    EXPECT_EQ(list->ShowItems().size(), 4u);
    EXPECT_TRUE(list->IsStartState());

    content->SetAnchoredPosition(engine::Vector2{0.0f, 2100.0f});
    const std::size_t before = list->ShowItems().size();
    list->RefreshContent();
    EXPECT_FALSE(list->IsStartState());
    // Past two passes once the state is cleared: the refresh went on up to its own limit.
    EXPECT_GT(list->ShowItems().size() + 0u, before);
}

TEST_F(QuixListViewLayoutTest, SetContentPositionMovesAlongTheScrollingAxisOnlyAndIsNotReported) {
    int reports = 0;
    scroll->onValueChanged.AddListener(engine::Unowned([&reports](engine::Vector2) { ++reports; }));
    content->SetSizeDelta(engine::Vector2{300.0f, 2000.0f});
    player.RunFrames(2);
    reports = 0;
    scroll->SetContentPosition(engine::Vector2{50.0f, 120.0f});
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.0f);  // the view does not scroll across
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 120.0f);
    player.RunFrames(2);
    EXPECT_EQ(reports, 0);
    // A move of the content by anything else is reported once, at the late step.
    content->SetAnchoredPosition(engine::Vector2{0.0f, 130.0f});
    player.RunFrames(2);
    EXPECT_EQ(reports, 1);
}

TEST_F(QuixListViewLayoutTest, ADestroyedListHearsNoMoreReportsOfItsScrollViewAndContent) {
    heights = Heights(20);
    list->Show(true);
    Settle();
    int reports = 0;
    scroll->onValueChanged.AddListener(engine::Unowned([&reports](engine::Vector2) { ++reports; }));
    engine::Destroy(list);
    player.RunFrame();
    list = nullptr;
    content->SetAnchoredPosition(engine::Vector2{0.0f, 300.0f});
    content->SetSizeDelta(engine::Vector2{300.0f, 900.0f});
    player.RunFrames(2);
    EXPECT_EQ(reports, 1);  // the scroll view goes on; nobody else is called
}

TEST_F(QuixListViewLayoutTest, MoveToStartAndMoveToEndJumpAndRefreshUnlessAlreadyThere) {
    heights = Heights(40);
    // Shown 0-4 fill a content 545 high in a 400 view: its end lies at 145. Scrolled four times
    // 150 down, the head is trimmed, so a jump back to the start adds entries there.
    const struct {
        const char* name;
        int scrolls;
        std::optional<float> from;
        bool toEnd;
        float to;
        bool refreshes;
    } cases[] = {
        {"to the end", 0, 0.0f, true, 145.0f, true},
        {"already past the end", 0, 900.0f, true, 900.0f, false},
        {"to the start", 4, std::nullopt, false, 0.0f, true},
        {"already before the start", 4, -30.0f, false, -30.0f, false},
    };
    for (const auto& c : cases) {
        content->SetAnchoredPosition(engine::Vector2{0.0f, 0.0f});
        scrolled = 0.0f;
        list->Clear();
        Settle();
        list->Show(true);
        Settle();
        for (int i = 0; i < c.scrolls; ++i)
            ScrollBy(150.0f);
        if (c.from) content->SetAnchoredPosition(engine::Vector2{0.0f, *c.from});
        const std::vector<std::int32_t> before = ShownIndexes(list);
        if (c.toEnd)
            list->MoveToEnd();
        else
            list->MoveToStart();
        EXPECT_FLOAT_EQ(content->AnchoredPosition().y, c.to) << c.name;
        EXPECT_EQ(ShownIndexes(list) != before, c.refreshes) << c.name;
    }
}

TEST_F(QuixListViewLayoutTest, ClearTopShowKeepsTheLastTenShownViews) {
    heights = Heights(50);
    list->Show(true);  // 20 views before the first layout
    ASSERT_EQ(list->ShowItems().size(), 20u);
    list->ClearTopShow();
    EXPECT_EQ(ShownIndexes(list), (std::vector<std::int32_t>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    list->ClearTopShow();
    EXPECT_EQ(list->ShowItems().size(), 10u);
}

TEST_F(QuixListViewLayoutTest, SetViewAndSelectMovesTheSelectionWithoutUpdatingTheViews) {
    heights = Heights(40);
    list->Show(true);
    Settle();
    updates.clear();
    list->SetViewAndSelect(2);
    EXPECT_EQ(list->SelectedIndex, 2);
    EXPECT_EQ(list->MoveTargetIndex(), 2);
    list->SetViewAndSelect(3);
    EXPECT_FALSE(list->ShowItems()[2]->IsSelected());
    EXPECT_TRUE(list->ShowItems()[3]->IsSelected());
    EXPECT_TRUE(updates.empty()) << "the selection refreshes no view";
}

// A horizontal list: the scroll offset is minus the content's x, entries laid out left to right.
TEST_F(QuixListViewLayoutTest, AHorizontalListShowsWhatTheViewNeedsAndKeepsItInPlaceWhileScrolling) {
    engine::GameObject* row = engine::GameObject::Create("Row");
    row->GetTransform()->SetParent(view->GetTransform()->Parent(), false);
    engine::RectTransform::GetOrAdd(row)->SetSizeDelta(engine::Vector2{400.0f, 300.0f});
    auto* rowScroll = row->AddComponent<QuixScrollRect>();
    rowScroll->vertical = false;
    rowScroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    rowScroll->inertia = false;
    engine::GameObject* inside = engine::GameObject::Create("Content");
    inside->GetTransform()->SetParent(row->GetTransform(), false);
    engine::RectTransform* rowContent = engine::RectTransform::GetOrAdd(inside);
    rowContent->SetAnchorMin(engine::Vector2{0.0f, 1.0f});
    rowContent->SetAnchorMax(engine::Vector2{0.0f, 1.0f});
    rowContent->SetPivot(engine::Vector2{0.0f, 1.0f});
    rowContent->SetSizeDelta(engine::Vector2{0.0f, 300.0f});
    auto* rowGroup = inside->AddComponent<engine::HorizontalLayoutGroup>();
    rowGroup->spacing = 10.0f;
    rowGroup->padding.left = 5;
    rowGroup->childControlWidth = false;
    rowGroup->childForceExpandWidth = false;
    inside->AddComponent<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    rowScroll->content = rowContent;
    auto* rowList = row->AddComponent<QuixListViewLayout>();
    engine::GameObject* cell = MakeTemplate("Cell", 100.0f);
    engine::RectTransform::GetOrAdd(cell)->SetSizeDelta(engine::Vector2{100.0f, 300.0f});
    rowList->onItemCount =
        QuixListViewBase::ItemCountFunc::FromCallable([](QuixListViewBase*) { return std::int32_t{40}; });
    rowList->onGetTemplate =
        QuixListViewBase::GetTemplateFunc::FromCallable([cell](std::int32_t) { return cell; });
    rowList->onUpdateItem =
        QuixListViewBase::UpdateItemAction::FromCallable([](QuixListViewItem*, std::int32_t) {});
    ASSERT_EQ(rowList->DragAxis(), 0);
    rowList->Show(true);
    Settle();
    EXPECT_EQ(ShownIndexes(rowList), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    float offset = 0.0f;
    for (int step = 0; step < 10; ++step) {
        const engine::Vector2 at = rowContent->AnchoredPosition();
        rowContent->SetAnchoredPosition(engine::Vector2{at.x - 150.0f, at.y});
        offset += 150.0f;
        Settle();
        // Each shown view's left edge lies where its entry lies for the distance scrolled.
        for (const auto& ref : rowList->ShowItems())
            EXPECT_FLOAT_EQ(ref->RectTrans()->AnchoredPosition().x + rowContent->AnchoredPosition().x,
                            EntryTop(ref->Index()) - offset)
                << "entry " << ref->Index();
    }
    const std::vector<std::int32_t> shown = ShownIndexes(rowList);
    EXPECT_GT(shown.front(), 5) << "the head was trimmed";
    EXPECT_GE(EntryTop(shown.back()) + 100.0f, offset + 400.0f) << "the view is covered";
}

// A finger on the screen, through the event system: the scroll view and the list on its object
// both hear the drag.
class QuixListViewLayoutTouchTest : public QuixListViewLayoutTest {
protected:
    void SetUp() override {
        engine::Screen::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        QuixListViewLayoutTest::SetUp();
        view->AddComponent<engine::Image>();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::EventSystem::Reset();
    }
    // How far the list stands scrolled, read off its first shown view.
    float VisualScroll() {
        QuixListViewItem* first = list->ShowItems().front().Get();
        return EntryTop(first->Index()) + TopInView(first);
    }
    void Touch(engine::Vector2 at, engine::TouchPhase phase) {
        engine::Input::QueueTouches({{0, at, {}, phase}});
        player.RunFrame();
    }
};

TEST_F(QuixListViewLayoutTouchTest, AFingerDragScrollsTheListAndEndsItsTravel) {
    heights = Heights(40);
    list->Show(true);
    Settle();
    list->SetViewIndex(30);
    ASSERT_EQ(list->MoveTargetIndex(), 30);
    const engine::Vector2 centre{540.0f, 960.0f};
    Touch(centre, engine::TouchPhase::Began);
    Touch(engine::Vector2{centre.x, centre.y + 20.0f}, engine::TouchPhase::Moved);  // the drag begins
    EXPECT_EQ(list->MoveTargetIndex(), -1);
    const float before = VisualScroll();
    Touch(engine::Vector2{centre.x, centre.y + 320.0f}, engine::TouchPhase::Moved);
    Touch(engine::Vector2{centre.x, centre.y + 320.0f}, engine::TouchPhase::Ended);
    Settle();
    // The entries moved up with the finger (head corrections of the content included), every shown
    // view agreeing on where the list stands, and the view is covered.
    scrolled = VisualScroll();
    EXPECT_NEAR(scrolled - before, 300.0f, 1.0f);
    ExpectInPlace();
    const std::vector<std::int32_t> shown = ShownIndexes(list);
    EXPECT_LE(EntryTop(shown.front()), scrolled);
    EXPECT_GE(EntryTop(shown.back()) + 100.0f, scrolled + 400.0f);
}

}  // namespace
}  // namespace lists_test

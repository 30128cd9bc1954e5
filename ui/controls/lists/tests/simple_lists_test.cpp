// The lists without recycling and the pull detectors: the simple list's show and selection, the
// limited list's sizes, the drag-over report with its pending and cooling states, and the pull past
// the bottom of UScrollRect.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/mono/timer_manager.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "ui/controls/lists/quix_list_view_simple.h"
#include "ui/controls/lists/quix_scroll_helpers.h"

namespace {

// Drives the lists that do not recycle their views and the two pull detectors through direct C++
// calls, with no script between. Each test builds a small view and content with the Rect helper,
// hooks callbacks that write into local variables, then compares those variables with the
// component's own state. Frames pass only where a test runs them through the player, which is how
// the pending and cooling periods are stepped. The timer manager is reached through a shared
// instance, so the fixture initialises it before a test body and stops the remaining timers
// afterwards.
class SimpleListsTest : public ::testing::Test {
protected:
    SimpleListsTest() { TimerManager::GetInstance()->Init(); }
    ~SimpleListsTest() override {
        // Both lists are walked because a timer can sit in either one, and a timer left there
        // could still be in the shared manager when the next test starts.
        for (const auto& t : TimerManager::TimerList())
            TimerManager::StopTimer(t.get());
        for (const auto& t : TimerManager::AddList())
            TimerManager::StopTimer(t.get());
    }
    // With a null parent the object stays at the root. The parent is set before the size and
    // without keeping the world position, so the given size is the last thing written to the rect.
    engine::GameObject* Rect(const char* name, engine::Vector2 size, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
        engine::RectTransform::GetOrAdd(go)->SetSizeDelta(size);
        return go;
    }

    engine::Player player;
};

TEST_F(SimpleListsTest, TheSimpleListMakesAViewPerEntryAndSelectsOnlyWithinTheCount) {
    engine::GameObject* viewObject = Rect("Simple", engine::Vector2{300.0f, 400.0f});
    auto* scroll = viewObject->AddComponent<engine::ScrollRect>();
    scroll->content =
        engine::RectTransform::GetOrAdd(Rect("Content", engine::Vector2{300.0f, 0.0f}, viewObject));
    auto* list = viewObject->AddComponent<QuixListViewSimple>();
    list->scrollView = scroll;
    engine::GameObject* templateObject = Rect("Cell", engine::Vector2{300.0f, 50.0f});
    // Captured by reference in the count callback, so raising it to 3 later changes what the next
    // Show builds without hooking the callback again.
    std::int32_t count = 0;
    std::vector<std::pair<std::int32_t, bool>> told;
    list->onItemCount =
        QuixListViewBase::ItemCountFunc::FromCallable([&count](QuixListViewBase*) { return count; });
    list->onGetTemplate =
        QuixListViewBase::GetTemplateFunc::FromCallable([=](std::int32_t) { return templateObject; });
    list->onUpdateItem =
        QuixListViewBase::UpdateItemAction::FromCallable([&told](QuixListViewItem* item, int) {
            // The handler is installed while the item is being updated, so each item built by Show
            // can report its selection with its own index.
            item->OnSelectedEvent = QuixListViewItem::SelectedAction::FromCallable(
                [&told, item](bool on) { told.emplace_back(item->Index(), on); });
        });
    // A count of zero is a valid list: it gives no items and leaves the selection at -1.
    list->Show(true);
    EXPECT_TRUE(list->GetAllItems().empty());
    EXPECT_EQ(list->SelectedIndex, -1);

    count = 3;
    list->Show(true);
    ASSERT_EQ(list->GetAllItems().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->GetAllItems()[static_cast<std::size_t>(i)]->Index(), i);
        EXPECT_TRUE(list->GetAllItems()[static_cast<std::size_t>(i)]->GetGameObject()->ActiveSelf());
    }
    // An index past the three entries is still stored in SelectedIndex, but no item exists to be
    // told, so the log stays empty.
    list->SelectAtIndex(5);
    EXPECT_EQ(list->SelectedIndex, 5);
    EXPECT_TRUE(told.empty());
    list->SelectAtIndex(1);
    // Only the newly selected item reports. The previous index 5 had no item behind it, so no (5,
    // false) entry comes first.
    EXPECT_EQ(told, (std::vector<std::pair<std::int32_t, bool>>{{1, true}}));
    // The fraction as the anchored y, as it was.
    list->SetViewIndex(3);
    // Index 3 of 3 entries is the fraction 3 / 3 = 1, and the content ends up at y = 1, not three
    // cell heights (150) down.
    EXPECT_FLOAT_EQ(scroll->content->AnchoredPosition().y, 1.0f);
    // Every Show destroys the old views.
    std::vector<engine::Ref<engine::GameObject>> old;
    // The references are taken before the next Show, because GetAllItems describes the new views
    // afterwards.
    for (QuixListViewItem* item : list->GetAllItems())
        old.emplace_back(item->GetGameObject());
    list->Show(true);
    // Either outcome counts as destroyed: the reference already reads as null, or the object still
    // exists and is marked to go.
    for (const auto& go : old)
        EXPECT_TRUE(!go || go->IsMarkedForDestroy());
}

// The content takes the widest row and the sum of all heights: 300 wide and 40 + 50 + 60 + 70 + 80
// = 300 high. The view takes the same from rows 0 and 1 only: max(250, 280) = 280 wide and 40 + 50
// = 90 high.
TEST_F(SimpleListsTest, TheLimitedListSizesItsContentToAllAndItsViewToTheFirstTwo) {
    engine::GameObject* viewObject = Rect("Limite", engine::Vector2{10.0f, 10.0f});
    auto* scroll = viewObject->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::GameObject* inside = Rect("Content", engine::Vector2{0.0f, 0.0f}, viewObject);
    scroll->content = engine::RectTransform::GetOrAdd(inside);
    engine::GameObject* templateObject = Rect("Row", engine::Vector2{100.0f, 10.0f}, inside);
    auto* list = viewObject->AddComponent<QuixListViewLimite>();
    list->scrollRect = scroll;
    const std::vector<engine::Vector2> sizes{
        {250.0f, 40.0f}, {280.0f, 50.0f}, {300.0f, 60.0f}, {200.0f, 70.0f}, {100.0f, 80.0f}};
    list->onGetTemplate =
        QuixListViewLimite::GetTemplateFunc::FromCallable([=](std::int32_t) { return templateObject; });
    list->onItemCount =
        QuixListViewLimite::ItemCountFunc::FromCallable([](QuixListViewLimite*) { return 5; });
    list->onUpdateItem =
        QuixListViewLimite::UpdateItemAction::FromCallable([&](engine::GameObject* go, std::int32_t i) {
            // Rows get their real size only here, so the list has to measure a row after its
            // update callback, not from the 100 x 10 template.
            go->GetComponent<engine::RectTransform>()->SetSizeDelta(sizes[static_cast<std::size_t>(i)]);
        });
    list->Show();
    EXPECT_FLOAT_EQ(scroll->content->SizeDelta().x, 300.0f);
    EXPECT_FLOAT_EQ(scroll->content->SizeDelta().y, 300.0f);
    // The view started at 10 x 10, so these values show that Show overwrote its own size as well
    // as the content's.
    const engine::Vector2 own = viewObject->GetComponent<engine::RectTransform>()->SizeDelta();
    EXPECT_FLOAT_EQ(own.x, 280.0f);
    EXPECT_FLOAT_EQ(own.y, 90.0f);
    ASSERT_EQ(list->mCacheItems.size(), 5u);
    // The template itself serves as row 0, so five rows need only four further objects.
    EXPECT_EQ(list->mCacheItems[0].Get(), templateObject);
    list->Show();  // reused by position
    EXPECT_EQ(list->mCacheItems.size(), 5u);
    list->Hidden();
    for (const auto& go : list->mCacheItems)
        EXPECT_FALSE(go->ActiveSelf());
}

// The detector goes through three states: ready, pending after a report until ScrollReset or the
// timeout, and cooling after the reset. Only the ready state reports.
TEST_F(SimpleListsTest, APullPastTheTopReportsOnceAndNothingWhilePendingOrCooling) {
    engine::GameObject* viewObject = Rect("Drag", engine::Vector2{300.0f, 400.0f});
    auto* scroll = viewObject->AddComponent<QuixScrollRect>();
    scroll->horizontal = false;
    // Without inertia and with unrestricted movement the scroll rect does not pull the content
    // back, so each position set below stays until the test changes it.
    scroll->inertia = false;
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    engine::RectTransform* content =
        engine::RectTransform::GetOrAdd(Rect("Content", engine::Vector2{300.0f, 1000.0f}, viewObject));
    scroll->content = content;
    auto* dragover = viewObject->AddComponent<QuixScorllDragover>();
    dragover->ScrollView = scroll;
    std::vector<QuixScorllDragover::OverBordType> reports;
    const auto action = QuixScorllDragover::DragOverAction::FromCallable(
        [&reports](QuixScorllDragover::OverBordType type) { reports.push_back(type); });
    dragover->AddOnDragOver(action);
    dragover->AddOnDragOver(action);  // not twice
    player.RunFrame();

    content->SetAnchoredPosition(engine::Vector2{0.0f, -31.0f});
    player.RunFrame();
    EXPECT_EQ(reports,
              (std::vector<QuixScorllDragover::OverBordType>{QuixScorllDragover::OverBordType::Top}));
    EXPECT_TRUE(dragover->IsOverWaiting());
    // The elasticity is 100 while the report is pending and 0.3 once ScrollReset has run, so both
    // values follow the detector's state.
    EXPECT_FLOAT_EQ(scroll->elasticity, 100.0f);
    content->SetAnchoredPosition(engine::Vector2{0.0f, -40.0f});
    player.RunFrame();
    EXPECT_EQ(reports.size(), 1u);  // pending

    dragover->ScrollReset();
    EXPECT_TRUE(dragover->IsCooling());
    EXPECT_FLOAT_EQ(scroll->elasticity, 0.3f);
    content->SetAnchoredPosition(engine::Vector2{0.0f, -35.0f});
    player.RunFrame();
    EXPECT_EQ(reports.size(), 1u);  // cooling
    // Forty frames must add up to more than the half second of cooling. A shorter run would leave
    // the detector silent for the next pull.
    player.RunFrames(40);           // past half a second
    EXPECT_FALSE(dragover->IsCooling());
    content->SetAnchoredPosition(engine::Vector2{0.0f, -50.0f});
    player.RunFrame();
    EXPECT_EQ(reports.size(), 2u);
    // Past the timeout the pull ends by itself.
    player.RunFrames(200);
    // ScrollReset was not called after the second report, so the waiting state can only have ended
    // through the timeout.
    EXPECT_FALSE(dragover->IsOverWaiting());
}

// The handler turns the normalized y into units with the content height: -0.031 * 1000 = -31, the
// number in the log line. It reacts only between OnBeginDrag and OnEndDrag.
TEST_F(SimpleListsTest, UScrollRectTellsAPullPastTheBottomAndItsRelease) {
    engine::GameObject* viewObject = Rect("Pull", engine::Vector2{300.0f, 400.0f});
    auto* scroll = viewObject->AddComponent<UScrollRect>();
    scroll->horizontal = false;
    engine::GameObject* inside = Rect("Content", engine::Vector2{300.0f, 1000.0f}, viewObject);
    inside->AddComponent<engine::ContentSizeFitter>();
    scroll->content = engine::RectTransform::GetOrAdd(inside);
    std::vector<bool> pulls;
    int released = 0;
    scroll->callback1 = UScrollRect::PullAction::FromCallable([&pulls](bool past) { pulls.push_back(past); });
    scroll->callback2 = UScrollRect::ReleaseAction::FromCallable([&released] { ++released; });
    scroll->onValueChanged.Invoke(engine::Vector2{0.0f, -0.031f});  // outside a drag: nothing
    EXPECT_TRUE(pulls.empty());

    engine::PointerEventData drag;
    // A scroll rect starts a drag for the left button only, so the button is set explicitly.
    drag.button = engine::PointerEventData::InputButton::Left;
    scroll->OnBeginDrag(drag);
    // The capture has to exist before the value change, or the line logged there would be missed.
    engine::LogCapture log;
    scroll->onValueChanged.Invoke(engine::Vector2{0.0f, -0.031f});  // 31 units past the bottom
    EXPECT_EQ(pulls, (std::vector<bool>{true}));
    EXPECT_TRUE(log.Contains("^^^重新刷新列表-31"));
    scroll->OnEndDrag(drag);
    // Ending the drag sends false through the same callback that reported the pull, and calls the
    // release callback once.
    EXPECT_EQ(pulls, (std::vector<bool>{true, false}));
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(scroll->isDrag);
    EXPECT_FALSE(scroll->isRef);
}

}  // namespace

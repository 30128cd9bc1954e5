// The reusing list core through the layout list: pools per template, stale contents of reused
// item views, selection of shown and unshown entries, recorded sizes and the missing template.
#include <gtest/gtest.h>

#include <any>
#include <set>
#include <string>

#include "platform/base/debug_log.h"
#include "ui/controls/lists/tests/list_fixture.h"

namespace lists_test {
namespace {

class QuixListViewBaseTest : public VerticalListFixture {
protected:
    void SetUp() override {
        VerticalListFixture::SetUp();
        list = MakeLayoutList();
    }
    void Settle() { player.RunFrames(4); }

    QuixListViewLayout* list = nullptr;
};

TEST_F(QuixListViewBaseTest, AnItemViewReleasedFromOneTemplateIsNeverReusedForAnother) {
    // Even entries from template A, odd ones from template B.
    pickB = [](std::int32_t index) { return index % 2 == 1; };
    heights = Heights(6);
    list->Show(true);
    Settle();
    ASSERT_EQ(ShownIndexes(list), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    QuixListViewItem* a = templateA->GetComponent<QuixListViewItem>();
    QuixListViewItem* b = templateB->GetComponent<QuixListViewItem>();
    ASSERT_NE(a, nullptr);  // a plain item component was added to each template
    ASSERT_NE(b, nullptr);
    std::set<QuixListViewItem*> fromA;
    std::set<QuixListViewItem*> fromB;
    for (const auto& ref : list->ShowItems()) {
        EXPECT_EQ(ref->TemplateObj(), ref->Index() % 2 == 1 ? b : a);
        EXPECT_EQ(ref->listView.Get(), list);
        (ref->Index() % 2 == 1 ? fromB : fromA).insert(ref.Get());
    }

    // Entry 1 (B) goes; the count shrinks and the entries after it move up one.
    const std::size_t pooledB = list->UnusedCount(b);
    const std::size_t pooledA = list->UnusedCount(a);
    list->Remove(1);
    EXPECT_EQ(list->UnusedCount(b), pooledB + 1);
    EXPECT_EQ(list->UnusedCount(a), pooledA);
    // Template A is asked for next: a new clone, the pooled B view stays pooled.
    pickB = [](std::int32_t) { return false; };
    updates.clear();
    list->Insert(0);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].item->TemplateObj(), a);
    EXPECT_EQ(fromB.count(updates[0].item), 0u);
    EXPECT_EQ(list->UnusedCount(b), pooledB + 1);
    // Every item view stays under the content, the pooled ones inactive and last.
    const int children = content->GetTransform()->ChildCount();
    engine::Transform* lastChild = content->GetTransform()->GetChild(children - 1);
    EXPECT_FALSE(lastChild->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(fromB.count(lastChild->GetGameObject()->GetComponent<QuixListViewItem>()));
}

TEST_F(QuixListViewBaseTest, AReusedItemViewKeepsItsOldContentsUntilItsUpdate) {
    heights = Heights(6);
    list->onUpdateItem =
        QuixListViewBase::UpdateItemAction::FromCallable([this](QuixListViewItem* item, int index) {
            // What the view showed before this update.
            updates.push_back(
                UpdateCall{item, item->UserData.has_value() ? std::any_cast<int>(item->UserData) : -1});
            item->UserData = index * 10;
        });
    list->Show(true);
    ASSERT_FALSE(list->ShowItems().empty());
    QuixListViewItem* first = list->ShowItems().front().Get();
    list->Remove(0);
    EXPECT_EQ(std::any_cast<int>(first->UserData), 0);  // released, untouched
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    updates.clear();
    list->Insert(0);  // entry 0 is shown again (the shown entry 0 moved to 1): the pooled view comes back
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].item, first);
    EXPECT_EQ(updates[0].index, 0);  // it still showed entry 0's contents when the update came
}

TEST_F(QuixListViewBaseTest, SelectionTellsOnlyShownItemViewsAndLaterOnesReadIt) {
    heights = Heights(20);
    list->Show(true);
    Settle();
    ASSERT_EQ(ShownIndexes(list), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    std::vector<std::pair<std::int32_t, bool>> told;
    bool seenSelected = false;
    list->onUpdateItem =
        QuixListViewBase::UpdateItemAction::FromCallable([&](QuixListViewItem* item, int index) {
            item->SetIndex(index);
            if (index == 8 && item->IsSelected()) seenSelected = true;
            if (!item->OnSelectedEvent)
                item->OnSelectedEvent = QuixListViewItem::SelectedAction::FromCallable(
                    [&told, item](bool selected) { told.emplace_back(item->Index(), selected); });
        });
    list->UpdateItems();

    list->SelectAtIndex(8);  // not shown: nobody is told
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(list->SelectedIndex, 8);
    list->Insert(5);  // count 21; nothing shown at 5
    scroll->content->SetAnchoredPosition(engine::Vector2{0.0f, 600.0f});
    Settle();
    EXPECT_TRUE(seenSelected);  // entry 8 was shown later and its update saw the selection

    // Selecting a shown entry tells it; clearing tells it again.
    told.clear();
    list->SelectAtIndex(7);
    list->SelectAtIndex(-1);
    EXPECT_EQ(told, (std::vector<std::pair<std::int32_t, bool>>{{8, false}, {7, true}, {7, false}}));

    // Setting IsSelected false on an item view that is not the selected one changes nothing.
    list->SelectAtIndex(7);
    told.clear();
    QuixListViewItem* other = nullptr;
    for (const auto& ref : list->ShowItems())
        if (ref->Index() == 9) other = ref.Get();
    ASSERT_NE(other, nullptr);
    other->SetIsSelected(false);
    EXPECT_EQ(list->SelectedIndex, 7);
    EXPECT_TRUE(told.empty());
    other->SetIsSelected(true);
    EXPECT_EQ(list->SelectedIndex, 9);
    EXPECT_TRUE(other->IsSelected());
}

TEST_F(QuixListViewBaseTest, GetAllItemValSumsTheRecordsFromTheStartIndexOn) {
    list->allItemsV2[1] = {10.0f, 1.0f};
    list->allItemsV2[3] = {20.0f, 2.0f};
    list->allItemsV2[5] = {40.0f, 4.0f};
    EXPECT_FLOAT_EQ(list->GetAllItemVal(1, 3), 60.0f);
    EXPECT_FLOAT_EQ(list->GetAllItemVal(0, 3), 6.0f);
    EXPECT_FLOAT_EQ(list->GetAllItemVal(1, 0), 70.0f);
    EXPECT_FLOAT_EQ(list->GetAllItemVal(1, 6), 0.0f);
}

TEST_F(QuixListViewBaseTest, WithoutATemplateCallbackTheCreationFailsWithItsError) {
    heights = Heights(3);
    list->onGetTemplate = {};
    engine::LogCapture log;
    EXPECT_THROW(list->Show(true), QuixListViewError);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "CreateReuseItem onGetTemplate == null"), 1u);
    EXPECT_TRUE(list->ShowItems().empty());
}

TEST_F(QuixListViewBaseTest, AnUpdateCallbackErrorReachesTheCallerAndKeepsTheViewsMadeSoFar) {
    heights = Heights(10);
    list->onUpdateItem = QuixListViewBase::UpdateItemAction::FromCallable([](QuixListViewItem*, int index) {
        if (index == 2) throw std::runtime_error("bad entry");
    });
    EXPECT_THROW(list->Show(true), std::runtime_error);
    EXPECT_EQ(ShownIndexes(list), (std::vector<std::int32_t>{0, 1, 2}));
}

}  // namespace
}  // namespace lists_test

// The recycling loop list: only the items in view hold cells, cells leave and come back as the
// content moves, refills from the start and from the end, refresh, clear, the timed scroll to a
// cell, and the multi-template form's own heights.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/loop_scroll_rect.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

// Makes cells of a given height per item, parks returned ones and reuses them; records the calls.
class LoopTestSource : public MonoBehaviour, public LoopScrollPrefabSource, public LoopScrollDataSource {
public:
    // Reuses the cell parked last before it makes a new one, so the number of objects grows only
    // when nothing is parked. The index is just recorded; the item's name and height come later,
    // in ProvideData.
    GameObject* GetObject(int index) override {
        made.push_back(index);
        GameObject* go = nullptr;
        if (!parked.empty()) {
            go = parked.back();
            parked.pop_back();
            // ReturnObject switched the cell off, and Held expects an active one.
            go->SetActive(true);
        } else {
            go = GameObject::Create("cell");
            RectTransform::GetOrAdd(go)->SetSizeDelta(Vector2{400.0f, 100.0f});
            go->AddComponent<LayoutElement>();
        }
        return go;
    }
    // Switches the cell off and moves it under the source's own object, so it is no longer a child
    // of the content and the next GetObject can hand it out.
    void ReturnObject(Transform* trans) override {
        returned.push_back(trans);
        trans->GetGameObject()->SetActive(false);
        trans->SetParent(GetTransform(), false);
        parked.push_back(trans->GetGameObject());
    }
    // Writes the item's index into the cell's name, which Held later compares with the index the
    // list reports. A cell that was recycled but not filled again would keep its old name and fail
    // there.
    void ProvideData(Transform* transform, int idx) override {
        filled.push_back(idx);
        transform->GetGameObject()->SetName("item " + std::to_string(idx));
        auto* element = transform->GetGameObject()->GetComponent<LayoutElement>();
        const auto height = heights.find(idx);
        // Set on each fill, also when the item has no entry: a reused cell could otherwise keep
        // the height of the item it showed before. With -1 the cell stays 100 tall, as item 0 does
        // in the multi-template test.
        element->SetPreferredHeight(height == heights.end() ? -1.0f : height->second);
    }

    std::vector<int> made;
    std::vector<int> filled;
    std::vector<Transform*> returned;
    std::vector<GameObject*> parked;
    std::map<int, float> heights;  // items of another height (multi-template tests)
};

// A 400 x 400 view, cells of 100 with spacing 10 (a step of 110): four items show at the start.
template <class List>
class LoopScrollRectFixture : public ::testing::Test {
protected:
    // Screen, Input and EventSystem hold static state shared by all tests, so they are reset
    // before anything is built.
    void SetUp() override {
        Screen::Reset();
        Input::Reset();
        EventSystem::Reset();
        GameObject* canvas = GameObject::Create("Canvas");
        RectTransform::GetOrAdd(canvas);
        canvas->AddComponent<Canvas>();
        GameObject* view = GameObject::Create("View");
        view->GetTransform()->SetParent(canvas->GetTransform(), false);
        RectTransform::GetOrAdd(view)->SetSizeDelta(Vector2{400.0f, 400.0f});
        view->AddComponent<Image>();
        list = view->AddComponent<List>();
        list->horizontal = false;
        list->vertical = true;
        list->movementType = ScrollRect::MovementType::Clamped;
        list->spacing = 10.0f;
        GameObject* inside = GameObject::Create("Content");
        inside->GetTransform()->SetParent(view->GetTransform(), false);
        content = RectTransform::GetOrAdd(inside);
        // Anchors and pivot sit on the view's top edge, so the content's anchored y equals the
        // scroll offset: 0 shows the start, and 215 means the content has moved up by 215.
        content->SetAnchorMin(Vector2{0.0f, 1.0f});
        content->SetAnchorMax(Vector2{1.0f, 1.0f});
        content->SetPivot(Vector2{0.5f, 1.0f});
        content->SetSizeDelta(Vector2{0.0f, 0.0f});
        list->content = content;
        source = view->AddComponent<LoopTestSource>();
        // One component fills all three roles, so destroying it takes every source away at once.
        list->SetSources(source, source, source);
        player.RunFrame();
    }
    void TearDown() override {
        Input::Reset();
        EventSystem::Reset();
    }

    // The items of the held cells, checked against the cells' names and places.
    std::vector<int> Held() {
        // Both ends of the range are included, and an empty list has to report an end below its
        // start so that the loop doesn't run. A missing cell is reported and skipped, because
        // gtest's ASSERT macros can't be used in a function that returns a value.
        std::vector<int> items;
        for (int i = list->ItemTypeStart(); i <= list->ItemTypeEnd(); ++i) {
            Transform* cell = list->CellAt(i);
            if (!cell) {
                ADD_FAILURE() << "no cell for " << i;
                continue;
            }
            EXPECT_EQ(cell->GetGameObject()->Name(), "item " + std::to_string(i));
            EXPECT_TRUE(cell->GetGameObject()->ActiveSelf());
            EXPECT_EQ(cell->Parent(), content->GetTransform());
            // Offsets grow downwards while anchored y grows upwards, hence the minus: item 3 has
            // offset 330 and sits at y = -330.
            EXPECT_FLOAT_EQ(
                cell->GetGameObject()->template GetComponent<RectTransform>()->AnchoredPosition().y,
                -list->ItemOffset(i));
            items.push_back(i);
        }
        return items;
    }
    float Height() const { return content->GetRect().height; }
    // Moves the content directly, as a drag would; the list only clamps the position and swaps
    // cells in the frame that follows.
    void ScrollTo(float y) {
        content->SetAnchoredPosition(Vector2{0.0f, y});
        player.RunFrame();
    }

    Player player;
    List* list = nullptr;
    RectTransform* content = nullptr;
    LoopTestSource* source = nullptr;
};

using LoopScrollRectTest = LoopScrollRectFixture<LoopScrollRect>;
using LoopMultiTest = LoopScrollRectFixture<LoopVerticalScrollRectMulti>;

TEST_F(LoopScrollRectTest, OnlyTheItemsInViewHoldCellsAndCellsComeBackAsTheContentMoves) {
    list->totalCount = 20;
    list->RefillCells();
    EXPECT_EQ(Held(), (std::vector<int>{0, 1, 2, 3})) << "0..400 shows items 0-3 (3 starts at 330)";
    // Twenty steps of 110 less the spacing after the last item give 2190, so the furthest offset
    // in a 400 view is 1790.
    EXPECT_FLOAT_EQ(Height(), 20 * 110.0f - 10.0f);
    EXPECT_EQ(source->filled, (std::vector<int>{0, 1, 2, 3}));

    ScrollTo(215.0f);  // 215..615: items 1 (110..210 is gone: 1 ends at 210) ... 5 (550)
    // Item 1 still counts although its body ends at 210: its step, spacing included, runs to 220.
    // Item 6 starts at 660, below the view's end at 615.
    EXPECT_EQ(Held(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(source->returned.size(), 1u) << "item 0 went back";
    EXPECT_EQ(source->parked.size(), 0u) << "and was taken again for item 4 or 5";

    ScrollTo(1790.0f);  // the end: 1790..2190
    EXPECT_EQ(Held(), (std::vector<int>{16, 17, 18, 19}));
    ScrollTo(5000.0f);  // clamped by the scroll view
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 1790.0f);
    EXPECT_EQ(Held(), (std::vector<int>{16, 17, 18, 19}));
    // A cell is either parked or held, so the sum counts every object made. At most five items
    // were in view at once, and the limit leaves room for one more.
    const size_t objects = source->parked.size() + Held().size();
    EXPECT_LE(objects, 6u) << "cells are recycled, not made per item";
}

TEST_F(LoopScrollRectTest, RefillsFromAnItemFromTheEndAndOnEmptyLists) {
    struct Case {
        int count;
        int start;  // -1: from the end
        float offset;
        std::vector<int> held;
    };
    // Start 5 gives 5 * 110 = 550, and 550..950 reaches item 8 at 880. Start 18 would give 1980,
    // past the furthest offset of 1790. Three items are 320 long, less than the view, so the
    // offset stays 0.
    const Case cases[] = {
        {20, 5, 550.0f, {5, 6, 7, 8}},
        {20, 18, 1790.0f, {16, 17, 18, 19}},  // clamped: the end meets the view's end
        {20, -1, 1790.0f, {16, 17, 18, 19}},
        {3, -1, 0.0f, {0, 1, 2}},  // shorter than the view: the list's start
        {3, 7, 0.0f, {0, 1, 2}},   // past the count
        {0, 0, 0.0f, {}},
        {0, -1, 0.0f, {}},
    };
    // The list isn't cleared between cases, so each refill also has to replace the cells the case
    // before it left.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " from " << c.start);
        list->totalCount = c.count;
        if (c.start < 0)
            list->RefillCellsFromEnd();
        else
            list->RefillCells(c.start);
        EXPECT_FLOAT_EQ(list->ScrollOffset(), c.offset);
        EXPECT_EQ(Held(), c.held);
        player.RunFrame();
        EXPECT_EQ(Held(), c.held) << "a frame later";
    }
}

TEST_F(LoopScrollRectTest, RefreshFillsTheHeldCellsAgainAndClearGivesThemAllBack) {
    list->totalCount = 10;
    list->RefillCells(2);
    source->filled.clear();
    list->RefreshCells();
    EXPECT_EQ(source->filled, (std::vector<int>{2, 3, 4, 5}));
    // Emptied here so that the count below covers only what ClearCells gives back.
    source->returned.clear();
    list->ClearCells();
    EXPECT_EQ(source->returned.size(), 4u);
    // ClearCells sets the count to 0 itself, so it must be set again before another refill.
    EXPECT_EQ(list->totalCount, 0);
    EXPECT_TRUE(Held().empty());
    EXPECT_FLOAT_EQ(Height(), 0.0f);
    player.RunFrame();
    EXPECT_TRUE(Held().empty());
}

TEST_F(LoopScrollRectTest, ScrollToCellMovesOverItsTimeAndANegativeIndexDoesNothing) {
    list->totalCount = 30;
    list->RefillCells();
    list->ScrollToCell(-1, 0.5f);
    player.RunFrames(3);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0.0f);

    // With no duration the offset changes inside the call, before any frame: 10 * 110 = 1100.
    list->ScrollToCell(10, 0.0f);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 1100.0f) << "at once";
    EXPECT_EQ(Held().front(), 10);

    list->ScrollToCell(0, 1.0f);  // 1 s at the player's 1/30 s frames
    player.RunFrames(15);
    EXPECT_NEAR(list->ScrollOffset(), 550.0f, 1.0f) << "half way";
    // One frame more than the second needs, so rounding in the summed frame times can't leave the
    // scroll just short of its end.
    player.RunFrames(16);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0.0f);
    EXPECT_EQ(Held(), (std::vector<int>{0, 1, 2, 3}));

    list->ScrollToCell(99, 0.0f);  // past the count: the last item, clamped to the end
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 30 * 110.0f - 10.0f - 400.0f);
}

TEST_F(LoopScrollRectTest, WithoutSourcesOrAfterTheSourceIsGoneNothingIsAsked) {
    list->SetSources(nullptr, nullptr, nullptr);
    list->totalCount = 5;
    list->RefillCells();
    EXPECT_TRUE(source->made.empty());
    list->SetSources(source, source, source);
    list->RefillCells();
    ASSERT_EQ(Held().size(), 4u);
    // The Ref turns false once its object is destroyed, which lets the test ask about the cell
    // after it is gone; a plain pointer would dangle.
    const Ref<Transform> cell(list->CellAt(0));
    Destroy(source);
    player.RunFrames(2);  // the source goes at the end of the first frame
    EXPECT_TRUE(Held().empty());
    EXPECT_FALSE(cell) << "cells nobody can take back are destroyed";
}

TEST_F(LoopMultiTest, ItemsKeepTheirOwnHeights) {
    source->heights = {{1, 300.0f}, {4, 50.0f}};
    list->totalCount = 8;
    list->RefillCells();
    // 0: 0..100, 1: 110..410, 2: 420.. -> the view (0..400) holds 0 and 1.
    EXPECT_EQ(Held(), (std::vector<int>{0, 1}));
    // Item 2 holds no cell yet, but its offset already includes the 300 of item 1, which has been
    // filled: 110 + 300 + 10 = 420.
    EXPECT_FLOAT_EQ(list->ItemOffset(2), 420.0f);
    ScrollTo(400.0f);  // 400..800: 1 (ends 410), 2 (420), 3 (530), 4 (640..690), 5 (700)
    EXPECT_EQ(Held(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(list->ItemOffset(5), 700.0f);
    // Items 5 to 7 take 110 each and the last spacing is dropped, which makes 1020; the refill
    // from the end then starts at 620.
    EXPECT_FLOAT_EQ(Height(), 700.0f + 3 * 110.0f - 10.0f);

    list->RefillCellsFromEnd();
    EXPECT_FLOAT_EQ(list->ScrollOffset(), Height() - 400.0f);
    EXPECT_EQ(Held().back(), 7);
}

}  // namespace
}  // namespace engine

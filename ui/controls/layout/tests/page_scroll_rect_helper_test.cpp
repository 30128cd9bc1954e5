// The pager over a scroll view, driven by the drag handlers and the page buttons: the page values,
// the page chosen at the end of a drag, the glide toward it, the buttons at the ends, and a list
// shorter than one page.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/math/mathf.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/scroll_rect.h"
#include "ui/controls/layout/page_scroll_rect_helper.h"

namespace {

// Step and longest frame are both 0.02 s, so the expected glide positions can be worked out by
// hand: with a smoothing of 10, a frame covers 0.02 x 10 = 0.2 of the remaining way.
engine::Player::Settings PagerFrames() {
    engine::Player::Settings settings;
    settings.fixedDeltaTime = 0.02;
    settings.maximumDeltaTime = 0.02;
    return settings;
}

class PageScrollRectHelperTest : public ::testing::Test {
protected:
    PageScrollRectHelperTest() : player(PagerFrames()) {}

    // Builds a scroll view with `items` children under its content and a pager showing `perPage`
    // of them. The two buttons are separate root objects, so they outlive the pager's object when
    // a test destroys it.
    PageScrollRectHelper* Pager(int items, int perPage) {
        engine::GameObject* go = engine::GameObject::Create("Scroll");
        // Kept inactive until the fields are filled, so that the pager wakes with its list, page
        // size and buttons in place and can work out its pages from them.
        go->SetActive(false);
        view = go->AddComponent<engine::ScrollRect>();
        engine::GameObject* content = engine::GameObject::Create("Content");
        content->GetTransform()->SetParent(go->GetTransform(), false);
        for (int i = 0; i < items; ++i)
            engine::GameObject::Create("Item")->GetTransform()->SetParent(content->GetTransform(), false);
        next = engine::GameObject::Create("Next")->AddComponent<engine::Button>();
        previous = engine::GameObject::Create("Pre")->AddComponent<engine::Button>();
        auto* pager = go->AddComponent<PageScrollRectHelper>();
        pager->listItem = content->GetTransform();
        pager->pageCount = perPage;
        pager->nextPage = next;
        pager->prePage = previous;
        go->SetActive(true);
        return pager;
    }
    // Moves the view horizontally and hands the current y back unchanged, so a test can tell
    // whether the pager itself touched the vertical position.
    void MoveTo(float x) { view->SetNormalizedPosition(engine::Vector2{x, view->normalizedPosition().y}); }
    // A drag from `from` to `to`, its handlers called as the event system calls them.
    void Drag(PageScrollRectHelper* pager, float from, float to) {
        // The event data stays at its defaults: the outcome depends on where the view stands when
        // each handler runs, which is why the view is moved between the two calls.
        engine::PointerEventData data;
        MoveTo(from);
        pager->OnBeginDrag(data);
        EXPECT_TRUE(pager->isDrag);
        MoveTo(to);
        pager->OnEndDrag(data);
    }

    engine::Player player;
    engine::ScrollRect* view = nullptr;
    engine::Button* next = nullptr;
    engine::Button* previous = nullptr;
};

TEST_F(PageScrollRectHelperTest, TwelveItemsThreeAPageMakeFourPages) {
    PageScrollRectHelper* pager = Pager(12, 3);
    EXPECT_EQ(pager->sRect.Get(), view);
    // The index of the last page, not the number of pages: 12 / 3 - 1 = 3. The page values are
    // then i / 3 for i from 0 to 3.
    EXPECT_EQ(pager->pageIndex, 3.0f);
    const std::vector<float> pages = {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    EXPECT_EQ(pager->listPageValue, pages);
    EXPECT_EQ(pager->smooting, 10.0f);
}

TEST_F(PageScrollRectHelperTest, ADragEndsOnThePageNearestToWhereItEndedNudgedInItsDirection) {
    // `aim` is the end position moved by 0.15 in the direction of the drag, and `page` is the page
    // value nearest to it. The second row needs the nudge: 0.60 alone is nearest to 2/3 (page 2),
    // while 0.45 is nearest to 1/3 (page 1). Aims outside 0 to 1 fall to the first or last page.
    const struct {
        float from;
        float to;
        float aim;
        std::int32_t page;
    } drags[] = {
        {0.10f, 0.30f, 0.45f, 1},                             // grew: + 0.15
        {0.70f, 0.60f, 0.45f, 1},                             // shrank: - 0.15
        {0.90f, 0.95f, 1.10f, 3}, {0.05f, 0.05f, -0.10f, 0},  // did not grow: - 0.15
        {0.40f, 0.55f, 0.70f, 2},
    };
    PageScrollRectHelper* pager = Pager(12, 3);
    std::vector<std::int32_t> reported;
    pager->RegisterCb(PageScrollRectHelper::EndDragCallback::FromCallable(
        [&](std::int32_t page) { reported.push_back(page); }));
    for (const auto& d : drags) {
        Drag(pager, d.from, d.to);
        EXPECT_FALSE(pager->isDrag);
        EXPECT_FLOAT_EQ(pager->endDragPos, d.aim) << d.from << " -> " << d.to;
        EXPECT_EQ(pager->nowindex, static_cast<float>(d.page)) << d.from << " -> " << d.to;
        EXPECT_EQ(pager->m_targetPos, pager->listPageValue[static_cast<std::size_t>(d.page)]);
    }
    // One report for each drag, including the second, which ended on the page already chosen.
    EXPECT_EQ(reported, (std::vector<std::int32_t>{1, 1, 3, 0, 2}));
}

TEST_F(PageScrollRectHelperTest, TheViewGlidesToThePageOnlyWhileNoDragIsInProgress) {
    PageScrollRectHelper* pager = Pager(12, 3);
    Drag(pager, 0.10f, 0.30f);
    // One frame covers a fifth of the way from 0.30 to 1/3, which puts the view at about 0.3067.
    player.RunFrame();
    // Lerp(0.30, 1/3, 0.02 x 10).
    EXPECT_FLOAT_EQ(view->normalizedPosition().x, 0.30f + (1.0f / 3.0f - 0.30f) * 0.2f);
    engine::PointerEventData data;
    pager->OnBeginDrag(data);
    MoveTo(0.5f);
    player.RunFrames(3);
    EXPECT_EQ(view->normalizedPosition().x, 0.5f) << "held by the drag";
    pager->OnEndDrag(data);  // grew from 0.3067: 0.65, page 2
    EXPECT_EQ(pager->nowindex, 2.0f);
    // The gap shrinks to 0.8 of itself in each frame, so the view approaches the page without
    // landing exactly on it; after 200 frames the rest is far below the tolerance.
    player.RunFrames(200);
    EXPECT_NEAR(view->normalizedPosition().x, 2.0f / 3.0f, 1e-4f);
    EXPECT_EQ(view->normalizedPosition().y, 1.0f) << "the vertical position is left alone";
}

TEST_F(PageScrollRectHelperTest, TheButtonsStepOnePageWithinThePagesWithoutTheCallback) {
    PageScrollRectHelper* pager = Pager(12, 3);
    int calls = 0;
    pager->RegisterCb(PageScrollRectHelper::EndDragCallback::FromCallable([&](std::int32_t) { ++calls; }));
    // The aim is 1.0 + 0.15 = 1.15, which picks the last page and makes the one call counted at
    // the end.
    Drag(pager, 0.9f, 1.0f);
    ASSERT_EQ(pager->nowindex, 3.0f);
    next->onClick.Invoke();
    EXPECT_EQ(pager->nowindex, 3.0f) << "next on the last page keeps the last page";
    EXPECT_EQ(pager->m_targetPos, 1.0f);
    previous->onClick.Invoke();
    EXPECT_EQ(pager->nowindex, 2.0f);
    EXPECT_FLOAT_EQ(pager->m_targetPos, 2.0f / 3.0f);
    // More clicks than pages remain: 2, 1, 0, and then the index has to stay at 0.
    for (int i = 0; i < 4; ++i)
        previous->onClick.Invoke();
    EXPECT_EQ(pager->nowindex, 0.0f);
    EXPECT_EQ(pager->m_targetPos, 0.0f);
    EXPECT_EQ(calls, 1) << "only the drag reported";
}

TEST_F(PageScrollRectHelperTest, ACopyWorksOutItsOwnPages) {
    PageScrollRectHelper* pager = Pager(12, 3);
    // Puts the original on page 1, so a copy that took over the current page would show it; the
    // copy has to start at page 0.
    Drag(pager, 0.1f, 0.3f);
    engine::GameObject* copy = engine::Instantiate(pager->GetGameObject());
    auto* copied = copy->GetComponent<PageScrollRectHelper>();
    EXPECT_EQ(copied->listPageValue, pager->listPageValue);
    EXPECT_EQ(copied->nowindex, 0.0f);
    // The copy must drive its own scroll view; a reference kept to the original's view would move
    // the wrong list.
    EXPECT_EQ(copied->sRect.Get(), copy->GetComponent<engine::ScrollRect>());
}

TEST_F(PageScrollRectHelperTest, AListShorterThanAPageHasOnlyPageZero) {
    PageScrollRectHelper* pager = Pager(2, 3);
    // The whole-number quotient 2 / 3 is 0, less one gives -1. The page values still hold the
    // single entry 0, and the button must not follow the index down to -1.
    EXPECT_EQ(pager->pageIndex, -1.0f);
    EXPECT_EQ(pager->listPageValue, std::vector<float>{0.0f});
    next->onClick.Invoke();
    EXPECT_EQ(pager->nowindex, 0.0f);
    EXPECT_EQ(pager->m_targetPos, 0.0f);
    // Without a registered callback the drag still picks its page.
    Drag(pager, 0.0f, 0.5f);
    EXPECT_EQ(pager->nowindex, 0.0f);
    // The buttons let go of the pager when it is destroyed.
    engine::Object::DestroyImmediate(pager->GetGameObject());
    // No expectation follows because the click is the check: a listener left on the button would
    // run on a destroyed pager.
    next->onClick.Invoke();
}

}  // namespace

// The banner strip: the length test, the automatic advance and its correction, refused moves, the
// index rule after wrapping, and the page chosen at the end of short and long drags.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "ui/controls/lists/banner_scroll_view.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// A view 600 x 200 with its pivot on its left edge; cells 300 wide with their pivot on theirs.
class BannerScrollViewTest : public ::testing::Test {
protected:
    BannerScrollViewTest() {
        engine::Player::Settings settings;
        // One frame is 0.02 s, so 50 frames make a second; the frame counts in the tests rest on
        // this.
        settings.fixedDeltaTime = 0.02;
        settings.fixedTimestep = 0.02;
        player = std::make_unique<engine::Player>(settings);
    }
    void Build(int cells, float spacing, float endDrag = 0.0f) {
        GameObject* viewObject = GameObject::Create("Banner");
        RectTransform* view = RectTransform::GetOrAdd(viewObject);
        view->SetPivot(Vector2{0.0f, 0.5f});
        view->SetSizeDelta(Vector2{600.0f, 200.0f});
        for (int i = 0; i < cells; ++i) {
            GameObject* cell = GameObject::Create("Cell" + std::to_string(i));
            RectTransform* rect = RectTransform::GetOrAdd(cell);
            rect->SetPivot(Vector2{0.0f, 0.5f});
            cell->GetTransform()->SetParent(viewObject->GetTransform(), false);
            cellRects.push_back(rect);
        }
        banner = viewObject->AddComponent<BannerScrollView>();
        banner->mCellSize = Vector2{300.0f, 200.0f};
        banner->mSpacing = Vector2{spacing, 0.0f};
        banner->mDrag = true;
        // Zero keeps the banner's own distance, which a test below finds to be 600, the width of
        // the view.
        if (endDrag != 0.0f) banner->endDragDistance = endDrag;
        banner->resizeChildren();
        banner->RegisterIndexCb([this](int n) { callbacks.push_back(n); });
    }
    // With both pivots on the left edge, 0 means the cell starts exactly at the view's left edge;
    // with a spacing of 20 the next cell starts at 320.
    float X(int cell) const {
        return cellRects[static_cast<size_t>(cell)]->GetTransform()->LocalPosition().x;
    }
    // The whole drag happens within one frame; the 160 frames (3.2 s) after it let the correction
    // finish before positions are checked.
    void DragBy(float dx) {
        engine::PointerEventData e;
        e.position = Vector2{300.0f, 0.0f};
        banner->OnBeginDrag(e);
        e.position = Vector2{300.0f + dx, 0.0f};
        banner->OnDrag(e);
        banner->OnEndDrag(e);
        player->RunFrames(160);
    }

    std::unique_ptr<engine::Player> player;
    BannerScrollView* banner = nullptr;
    std::vector<RectTransform*> cellRects;
    std::vector<int> callbacks;
};

TEST_F(BannerScrollViewTest, TheStripRunsOnlyWhenItsCellsAreLongerThanTheView) {
    struct Case {
        int cells;
        float spacing;
        bool runs;
    };
    // Length is cells times 300 plus the gaps between them: 3 * 300 + 2 * 20 = 940. The last case
    // equals the view's 600, which does not count as longer.
    const Case cases[] = {{3, 20.0f, true}, {2, 20.0f, true}, {2, 0.0f, false}};  // 940, 620, 600
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cells << " spacing " << c.spacing);
        // Build appends to this list, so without the clear X(0) would read a cell of the first
        // case.
        cellRects.clear();
        Build(c.cells, c.spacing);
        EXPECT_EQ(banner->ContentIsLongerThanRect(), c.runs);
        banner->mAutoLoop = true;
        player->RunFrames(60);
        EXPECT_EQ(banner->IsNormalizing(), c.runs) << "the advance after more than 1 s";
        if (!c.runs) {
            EXPECT_FLOAT_EQ(X(0), 0.0f);
            EXPECT_FLOAT_EQ(X(1), 300.0f);
        }
    }
}

TEST_F(BannerScrollViewTest, TheAutomaticAdvanceSettlesOverItsStepFramesAndMovesAreRefusedMeanwhile) {
    Build(3, 20.0f);
    banner->mAutoLoop = true;
    // 45 frames stop short of the 1 s advance; the 10 after them reach 1.1 s, when its correction
    // is still running.
    player->RunFrames(45);
    EXPECT_FALSE(banner->IsNormalizing()) << "0.9 s";
    player->RunFrames(10);
    ASSERT_TRUE(banner->IsNormalizing());
    // The callback counts from 1 and CurrentIndex from 0: this 2 is the page that CurrentIndex
    // gives as 1 below.
    EXPECT_EQ(callbacks, (std::vector<int>{2}));
    banner->MoveToIndex(2);  // during a correction
    EXPECT_EQ(callbacks.size(), 1u);
    // Switched off so that the 3 s of settling bring no second advance.
    banner->mAutoLoop = false;
    player->RunFrames(150);
    EXPECT_FALSE(banner->IsNormalizing());
    // The strip moved by one cell and its spacing, 300 + 20, taking cell 1 from 320 to 0.
    EXPECT_NEAR(X(1), 0.0f, 0.01f) << "cell 1 now starts the view";
    EXPECT_EQ(banner->CurrentIndex(), 1);
    banner->MoveToIndex(1);  // the current index
    EXPECT_FALSE(banner->IsNormalizing());
    EXPECT_EQ(callbacks.size(), 1u);
}

TEST_F(BannerScrollViewTest, TheIndexCountsFromTheEndWhenTheHeaderIsAhead) {
    Build(5, 20.0f);
    banner->TweenToCorrect(Vector2{640.0f, 0.0f});  // the header at +2 s
    player->RunFrame();
    EXPECT_FLOAT_EQ(banner->Header()->GetTransform()->LocalPosition().x, 640.0f);
    // 640 is two steps of 320 ahead, and counted back from five cells that gives 5 - 2 = 3.
    EXPECT_EQ(banner->CurrentIndex(), 3);
}

// A cell of length 1 without spacing gives no index step: the index stays, no division by zero.
TEST_F(BannerScrollViewTest, ACellAndSpacingOfOneLeaveTheIndexAlone) {
    Build(5, 0.0f);
    banner->mCellSize = Vector2{1.0f, 200.0f};
    banner->TweenToCorrect(Vector2{640.0f, 0.0f});
    player->RunFrames(2);
    EXPECT_EQ(banner->CurrentIndex(), 0);
    // An index that does not change raises no callback here.
    EXPECT_TRUE(callbacks.empty());
}

TEST_F(BannerScrollViewTest, AShortDragReturnsAndALongOneTurnsThePage) {
    Build(3, 20.0f, 200.0f);
    // 150 is below the distance of 200, so the strip returns; the 250 that follows is above it and
    // turns one page.
    DragBy(-150.0f);
    EXPECT_NEAR(X(0), 0.0f, 0.01f);
    DragBy(-250.0f);
    EXPECT_NEAR(X(1), 0.0f, 0.01f);
    // The short drag reports too: 1 for the page it returned to, then 2 for the page turned.
    EXPECT_EQ(callbacks, (std::vector<int>{1, 2}));
}

TEST_F(BannerScrollViewTest, WithoutAnEndDragDistanceOnlyAFullWidthTurnsThePage) {
    Build(3, 20.0f);
    EXPECT_FLOAT_EQ(banner->endDragDistance, 600.0f);
    // 550 is more than a cell's step of 320 but less than 600, so the page stays.
    DragBy(-550.0f);
    EXPECT_NEAR(X(0), 0.0f, 0.01f);
    DragBy(-610.0f);
    EXPECT_NEAR(X(1), 0.0f, 0.01f) << "the next page";
    // The 610 drag turns a single page although it is nearly two steps long: the cells now stand
    // in the order 1, 2, 0 at 0, 320 and 640.
    EXPECT_NEAR(X(0), 640.0f, 0.01f) << "cell 0 wrapped to the end";
}

}  // namespace

// The zoom carousel: its layout, the glide to the closest cell after a release, moves by cells,
// the scale curve, the pull past the start, the refusals, and a second InitList.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "ui/controls/lists/zoom_scroll_view.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// A view 600 x 300, cells 200 x 100, gridSpace 20.
class ZoomScrollViewTest : public ::testing::Test {
protected:
    // Builds the one arrangement InitList accepts: a horizontal scroll rect whose content has its
    // pivot on the left. The refusal test later breaks these two conditions one at a time.
    void SetUp() override {
        // The callback captures the fixture, so TearDown has to remove it by this id before the
        // fixture is gone.
        logId = engine::LogSink::AddListener(engine::Unowned([this](const engine::LogMessage& m) {
            if (m.level == engine::LogLevel::Error) errors.emplace_back(m.text);
        }));
        GameObject* viewObject = GameObject::Create("View");
        RectTransform::GetOrAdd(viewObject)->SetSizeDelta(Vector2{600.0f, 300.0f});
        scroll = viewObject->AddComponent<engine::ScrollRect>();
        scroll->vertical = false;
        // Unrestricted movement lets a test place the content past either end without the scroll
        // rect pulling it back, so any return is the zoom view's work.
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        GameObject* inside = GameObject::Create("Content");
        inside->GetTransform()->SetParent(viewObject->GetTransform(), false);
        content = RectTransform::GetOrAdd(inside);
        content->SetAnchorMin(Vector2{0.0f, 1.0f});
        content->SetAnchorMax(Vector2{0.0f, 1.0f});
        content->SetPivot(Vector2{0.0f, 1.0f});
        content->SetSizeDelta(Vector2{600.0f, 300.0f});
        scroll->content = content;
        GameObject* cell = GameObject::Create("Cell");
        // No field hands this cell to the zoom view, so it has to be under the content before
        // InitList runs.
        cell->GetTransform()->SetParent(inside->GetTransform(), false);
        RectTransform::GetOrAdd(cell)->SetSizeDelta(Vector2{200.0f, 100.0f});
        zoom = viewObject->AddComponent<ZoomScrollView>();
        zoom->isSnap = true;
    }
    void TearDown() override { engine::LogSink::RemoveListener(logId); }

    // The cell callback does nothing. Each selection is appended to selections, so a test can
    // check the order and that no index is reported twice.
    void Build(int count, int select = 0) {
        zoom->InitList(
            count, [](RectTransform*, int) {},
            [this](RectTransform*, int index) { selections.push_back(index); }, select, false);
    }
    float X() const { return content->AnchoredPosition().x; }
    // Imitates a drag by moving the content between begin and end. The 120 frames give the glide
    // time to settle before anything is checked.
    void Release(float x) {
        engine::PointerEventData e;
        zoom->OnBeginDrag(e);
        content->SetAnchoredPosition(Vector2{x, content->AnchoredPosition().y});
        zoom->OnEndDrag(e);
        player.RunFrames(120);
    }

    engine::Player player;
    std::uint64_t logId = 0;
    std::vector<std::string> errors;
    engine::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    ZoomScrollView* zoom = nullptr;
    std::vector<int> selections;
};

// Neighbouring centres are 200 + 20 = 220 apart, and (600 - 200) / 2 = 200 is left free at each
// end. The width is 200 + 5 * 200 + 4 * 20 + 200 = 1480, and the last centre is 300 + 4 * 220 =
// 1180.
TEST_F(ZoomScrollViewTest, LaysTheCellsOutSoThatEachEndCanBeCentred) {
    Build(5);
    ASSERT_EQ(zoom->GridList().size(), 5u);
    EXPECT_FLOAT_EQ(content->GetRect().width, 1480.0f);
    EXPECT_FLOAT_EQ(zoom->GridList()[0]->AnchoredPosition().x, 200.0f);
    EXPECT_FLOAT_EQ(zoom->GridCenterList()[0].x, 300.0f);
    EXPECT_FLOAT_EQ(zoom->GridCenterList()[4].x, 1180.0f);
    // The starting cell is reported during InitList itself, as no frame has run yet.
    EXPECT_EQ(selections, (std::vector<int>{0}));
}

TEST_F(ZoomScrollViewTest, AReleaseGlidesToTheClosestCellAndPastTheStartBackToZero) {
    Build(5);
    Release(-420.0f);  // the view's centre at 720: nearer cell 2 (740) than cell 1 (520)
    // The content rests where the cell's centre meets the middle of the view: 300 - 740 = -440.
    EXPECT_FLOAT_EQ(X(), -440.0f);
    EXPECT_EQ(zoom->CurSelectIndex(), 2);
    EXPECT_EQ(zoom->State(), ZoomScrollView::SnapState::None);
    Release(80.0f);  // pulled right past the start
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_EQ(zoom->CurSelectIndex(), 0);
    // The first 0 comes from Build, the others from the two releases. Cell 1 is never reported,
    // though it lies between them.
    EXPECT_EQ(selections, (std::vector<int>{0, 2, 0}));
}

TEST_F(ZoomScrollViewTest, MovesClampToTheCells) {
    Build(5);
    zoom->SetCurrentIndex(9, false);
    player.RunFrames(60);
    EXPECT_EQ(zoom->CurSelectIndex(), 4);
    // Index 9 is clamped to 4, whose centre is at 1180, so x is 300 - 1180 = -880.
    EXPECT_FLOAT_EQ(X(), -880.0f);
    const float before = X();
    zoom->SnapMove(1, false);  // on the last cell: nothing
    EXPECT_FLOAT_EQ(X(), before);
    zoom->SetCurrentIndex(-3, true);  // tweened over 0.5 s, then the snap
    player.RunFrames(90);
    EXPECT_EQ(zoom->CurSelectIndex(), 0);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(ZoomScrollViewTest, CellsScaleByTheirDistanceFromTheCentre) {
    // Set before Build, because the cells are already scaled when InitList returns.
    zoom->isScale = true;
    Build(5);
    EXPECT_FLOAT_EQ(zoom->GridList()[0]->GetTransform()->LocalScale().x, 1.0f) << "centred";
    content->SetAnchoredPosition(Vector2{-220.0f, 0.0f});  // the centre at 520: cell 1
    // Called directly, so the result depends on the content position alone and no frame has to
    // run.
    zoom->ScalePass();
    EXPECT_FLOAT_EQ(zoom->GridList()[1]->GetTransform()->LocalScale().x, 1.0f);
    // The curve's input is the distance over half the view's width: cell 0 at 300 is 220 from the
    // centre at 520, giving 220 / 300.
    EXPECT_FLOAT_EQ(zoom->GridList()[0]->GetTransform()->LocalScale().x,
                    zoom->scaleCurve.Evaluate(220.0f / 300.0f));
    EXPECT_EQ(zoom->CurSelectIndex(), 1);
    content->SetAnchoredPosition(Vector2{-300.0f, 0.0f});  // cell 0 half a view width away
    zoom->ScalePass();
    EXPECT_FLOAT_EQ(zoom->GridList()[0]->GetTransform()->LocalScale().x, 0.5f);
    // Scaling alone would shift the centre, so the pass also moves the cell from x = 200 to 250.
    // Half of its scaled width of 100 then brings the centre back to 300.
    EXPECT_FLOAT_EQ(zoom->GridList()[0]->AnchoredPosition().x + 200.0f * 0.5f / 2.0f, 300.0f)
        << "the centre stays";
    const engine::Vector3 far = zoom->GridList()[4]->GetTransform()->LocalScale();
    EXPECT_FLOAT_EQ(far.x, 1.0f) << "cell 4 (580 away) is beyond reach and left as it is";
}

// The frame's pass runs only in frames after the content moved: a cell changed by someone else
// keeps its change while the content rests, and the next move lays it out again.
TEST_F(ZoomScrollViewTest, TheFramePassRunsOnlyAfterTheContentMoved) {
    zoom->isScale = true;
    Build(5);
    // Laying out the list moves the content, so a few frames are run first to let the list handle
    // that change and clear the flag.
    player.RunFrames(3);
    engine::Transform* cell0 = zoom->GridList()[0]->GetTransform();
    cell0->SetLocalScale(engine::Vector3{0.3f, 0.3f, 1.0f});
    player.RunFrames(3);
    EXPECT_FLOAT_EQ(cell0->LocalScale().x, 0.3f) << "the content rested: no pass";
    EXPECT_FALSE(content->GetTransform()->HasChanged());
    // One unit is enough to set the flag, while cell 0 stays 1 / 300 of the range from the centre,
    // so its scale comes out close to 1.
    content->SetAnchoredPosition(content->AnchoredPosition() + Vector2{1.0f, 0.0f});
    EXPECT_TRUE(content->GetTransform()->HasChanged());
    player.RunFrame();
    EXPECT_NEAR(cell0->LocalScale().x, 1.0f, 1e-3f) << "moved: the pass ran";
    EXPECT_FALSE(content->GetTransform()->HasChanged()) << "the list cleared the flag it read";
}

TEST_F(ZoomScrollViewTest, ASecondInitListReplacesTheFirstOnesCells) {
    Build(5);
    Build(3);
    // Destroyed objects may remain until a frame ends, so one frame passes before the children are
    // counted.
    player.RunFrame();
    EXPECT_EQ(zoom->GridList().size(), 3u);
    EXPECT_FLOAT_EQ(content->GetRect().width, 600.0f + 2 * 220.0f);
    int children = 0;
    // Only active children count, so an inactive object kept under the content does not disturb
    // the total.
    for (int i = 0; i < content->GetTransform()->ChildCount(); ++i)
        if (content->GetTransform()->GetChild(i)->GetGameObject()->ActiveSelf()) ++children;
    EXPECT_EQ(children, 3);
}

TEST_F(ZoomScrollViewTest, OnlyAHorizontalListWithALeftPivotIsLaidOut) {
    scroll->horizontal = false;
    Build(3);
    EXPECT_FALSE(zoom->IsInited());
    // The pivot is now wrong and the direction right, so this second refusal comes from the other
    // condition. Both log the same text, once per call.
    content->SetPivot(Vector2{0.5f, 1.0f});
    scroll->horizontal = true;
    Build(3);
    EXPECT_FALSE(zoom->IsInited());
    EXPECT_EQ(errors, (std::vector<std::string>{"目前只支持横向从左往右列表", "目前只支持横向从左往右列表"}));
}

}  // namespace

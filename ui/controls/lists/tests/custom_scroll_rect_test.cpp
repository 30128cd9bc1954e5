// The cell-builder scroll view: cells built a few a frame, parked and reused last-parked-first,
// refills, the height mode and its window, and the logged failures.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "ui/controls/lists/ui_custom_scroll_rect.h"
#include "util/ui_widget.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

// Checks how a UICustomScrollRect builds, reuses, refills and hides its cells. Init and ResetCount
// park the cells built so far and start a new list; the following frames fill it, with parked
// cells first and then with copies of the template, up to the render count a frame. The fixture's
// Recorder notes each filled widget with its index, which counts from 1, while Panels counts from
// 0. Failures are read from the log, and the height mode is checked by moving the content and
// running a frame.
class CustomScrollRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        logId = engine::LogSink::AddListener(engine::Unowned([this](const engine::LogMessage& m) {
            // Warnings are kept along with errors, since the checks compare the texts and not the
            // level.
            if (m.level == engine::LogLevel::Error || m.level == engine::LogLevel::Warning)
                logs.emplace_back(m.text);
        }));
        GameObject* viewObject = GameObject::Create("View");
        RectTransform::GetOrAdd(viewObject)->SetSizeDelta(engine::Vector2{400.0f, 570.0f});
        GameObject* inside = GameObject::Create("Content");
        inside->GetTransform()->SetParent(viewObject->GetTransform(), false);
        content = RectTransform::GetOrAdd(inside);
        cellTemplate = GameObject::Create("Cell");
        RectTransform::GetOrAdd(cellTemplate)->SetSizeDelta(engine::Vector2{400.0f, 100.0f});
        cellTemplate->AddComponent<UIWidget>();
        rect = viewObject->AddComponent<UICustomScrollRect>();
        rect->content = content;
        // Keeps the content at the offset a test gives it, such as the 500 of the height mode.
        rect->movementType = engine::ScrollRect::MovementType::Unrestricted;
        rect->m_CellGameObject = cellTemplate;
    }
    void TearDown() override { engine::LogSink::RemoveListener(logId); }

    // Both lists grow together, so entry n of one belongs to entry n of the other. The callback
    // refers to the fixture and must not outlive it.
    UICustomScrollRect::CellCallback Recorder() {
        return [this](UIWidget* cell, int index) {
            fills.push_back(index);
            cells.push_back(cell);
        };
    }

    engine::Player player;
    std::uint64_t logId = 0;
    std::vector<std::string> logs;
    RectTransform* content = nullptr;
    GameObject* cellTemplate = nullptr;
    UICustomScrollRect* rect = nullptr;
    std::vector<int> fills;
    std::vector<UIWidget*> cells;
};

TEST_F(CustomScrollRectTest, BuildsTheRenderCountAFrame) {
    struct Case {
        int count;
        // A count of 0 means no limit: all ten cells are built in the first frame.
        int renderCount;
        // Entry n is the size after frame n + 1. The repeated last value shows that building stops
        // at the count.
        std::vector<size_t> builtAfterFrame;
    };
    const Case cases[] = {
        {10, 0, {10, 10}},
        {10, 3, {3, 6, 9, 10, 10}},
        {0, 3, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " by " << c.renderCount);
        // The cases share one view. Cells of the case before are parked, which is why the second
        // one starts at 3 and not at 13.
        rect->Init(c.count, Recorder(), c.renderCount, false);
        for (size_t frame = 0; frame < c.builtAfterFrame.size(); ++frame) {
            player.RunFrame();
            EXPECT_EQ(rect->Panels().size(), c.builtAfterFrame[frame]) << "frame " << frame + 1;
        }
        EXPECT_FALSE(rect->IsDrawing());
    }
    EXPECT_FALSE(cellTemplate->ActiveSelf());
    // The second case took the ten parked cells back instead of copying more, so ten is also the
    // number ever made.
    EXPECT_EQ(rect->ParkedCount(), 10) << "the empty list parked the ten cells";
}

TEST_F(CustomScrollRectTest, AShorterListReusesTheLastParkedFirstAndLeavesTheRestParked) {
    rect->Init(4, Recorder(), 0, false);
    player.RunFrame();
    ASSERT_EQ(cells.size(), 4u);
    // A copy, because the recorder's list is cleared and filled again by the shorter list.
    const std::vector<UIWidget*> first = cells;
    EXPECT_EQ(first[2]->GetGameObject()->Name(), "2");
    EXPECT_EQ(first[2]->GetTransform()->Parent(), content->GetTransform());
    cells.clear();
    fills.clear();
    // Keeps the callback given to Init, so the recorder sees these fills as well.
    rect->ResetCount(2);
    player.RunFrame();
    EXPECT_EQ(fills, (std::vector<int>{1, 2}));
    // Parking ran from cell 0 to cell 3, so cell 3 comes back first and takes index 1, then cell 2
    // takes index 2.
    EXPECT_EQ(cells, (std::vector<UIWidget*>{first[3], first[2]})) << "last parked first";
    EXPECT_EQ(first[3]->GetGameObject()->Name(), "3") << "a reused cell keeps its name";
    EXPECT_FALSE(first[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(first[1]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(rect->ParkedCount(), 2);

    fills.clear();
    // Refills at once, without a frame, and with the same index that counts from 1.
    rect->RefurbishDataByIndex(2);
    rect->RefurbishDataByIndex(3);  // beyond the built cells: nothing
    EXPECT_EQ(fills, (std::vector<int>{2}));
}

TEST_F(CustomScrollRectTest, FailuresAreLoggedAndBuildingGoesOn) {
    rect->Init(
        3,
        [this](UIWidget*, int index) {
            fills.push_back(index);
            // The index is recorded before the throw, and index 3 still follows, so one failed
            // fill does not end the frame's work.
            if (index == 2) throw std::runtime_error("boom");
        },
        0, false);
    player.RunFrame();
    EXPECT_EQ(fills, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(logs, (std::vector<std::string>{"Lua回调出错boom"}));

    logs.clear();
    GameObject* destroyed = rect->Panels()[0]->GetGameObject();
    engine::Object::DestroyImmediate(destroyed);
    // Without a template a new cell can come only from the parked ones.
    rect->m_CellGameObject = nullptr;
    rect->ResetCount(1);
    // No frame has run: the destroyed cell is noticed while ResetCount parks the old ones, and the
    // other two are parked normally.
    EXPECT_EQ(logs, (std::vector<std::string>{"cell已销毁"}));
    rect->Revive();  // the two live cells were parked; take them out of the way
    logs.clear();
    rect->Init(4, Recorder(), 0, false);
    player.RunFrame();
    EXPECT_EQ(rect->Panels().size(), 2u) << "the two parked cells, then no template";
    // Cells 3 and 4 both fail and log two messages each, so the first failure does not stop the
    // build.
    EXPECT_EQ(logs, (std::vector<std::string>{"未检测Cell对象，请设置Cell", "未设置Cell",
                                              "未检测Cell对象，请设置Cell", "未设置Cell"}));
}

TEST_F(CustomScrollRectTest, TheHeightModeSizesCellsAndShowsThoseInTheWindow) {
    rect->Init(3, Recorder(), 0, false);
    player.RunFrame();
    // This list was started with the height mode off, so the height is ignored.
    rect->SetIndexItemHight(1, 300);
    EXPECT_TRUE(rect->ItemHeights().empty()) << "off: nothing stored";

    rect->Init(8, Recorder(), 0, true);
    player.RunFrame();
    // Heights are given by an index from 1, after a frame has built the cells they apply to.
    for (int i = 1; i <= 8; ++i)
        rect->SetIndexItemHight(i, 200);
    // The cell is made 10 lower than the height stored for it, which leaves a gap before the next
    // offset.
    EXPECT_FLOAT_EQ(rect->Panels()[0]->GetComponent<RectTransform>()->GetRect().height, 190.0f);
    // Offsets 0, 200, ..., 1400; heights 190. At y = 500 the window is 500..1070.
    content->SetAnchoredPosition(engine::Vector2{0.0f, 500.0f});
    player.RunFrame();
    std::vector<bool> active;
    for (const auto& cell : rect->Panels())
        active.push_back(cell->GetGameObject()->ActiveSelf());
    // Cell 1 ends at 390 and cell 6 starts at 1200, both outside. Cell 2 (400..590) and cell 5
    // (1000..1190) are cut by the window's ends and still stay active.
    EXPECT_EQ(active, (std::vector<bool>{false, false, true, true, true, true, false, false}));
}

// Overlaps is static and works on numbers alone, so no fixture is needed.
TEST(CustomScrollRectWindow, TheThreeWaysToOverlap) {
    struct Case {
        float s, h, y;
        bool overlaps;
    };
    // Touching is not overlapping: a start of 569 counts and 570 does not, and a cell from -50 to
    // 0 is out while one from -40 to 10 is in.
    const Case cases[] = {
        {100.0f, 50.0f, 0.0f, true},     // starts inside
        {569.0f, 50.0f, 0.0f, true},     // starts just inside
        {570.0f, 50.0f, 0.0f, false},    // starts at the window's end
        {-40.0f, 50.0f, 0.0f, true},     // ends inside
        {-50.0f, 50.0f, 0.0f, false},    // ends at the window's start
        {-10.0f, 600.0f, 0.0f, true},    // covers it
        {100.0f, 470.0f, 100.0f, true},  // starts at y and ends at y + 570
        {-100.0f, 90.0f, 0.0f, false},   // before
    };
    for (const Case& c : cases)
        EXPECT_EQ(UICustomScrollRect::Overlaps(c.s, c.h, c.y), c.overlaps) << c.s << " " << c.h << " " << c.y;
}

}  // namespace

// The circular scroll view: grid layout and recycling, kept cells of a new show, the visibility
// edges, moves, the reveal, snapping and the line index, the start and end callbacks, a throwing
// fill, and the drag sounds on the audio seam.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/units/battle_links.h"
#include "battle/units/i_audio_links.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "ui/controls/lists/ui_circular_scroll_view.h"
#include "util/ui_widget.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using View = UICircularScrollView;

// Drives a UICircularScrollView through real player frames and checks which cells it places,
// fills, parks and moves. The fixture builds a view, a content and a cell template; Prepare sets
// the axis, calls Init with a recording callback and runs one frame; ShowList then places cells,
// and MoveContent shifts the content and runs a frame so that the list recycles. Results are read
// back from CellInfos, the recorded fills, the error log and this recorder of played sounds. Axis
// and templates are set before Init, spacing before the show. Fill indexes start at 1, CellInfos
// indexes at 0.
class CircularAudio : public IAudioLinks {
public:
    void Play(std::int32_t soundId, float volume, engine::Transform* transform) override {
        // The transform is stored as a bare pointer for a comparison with null; it is not
        // dereferenced.
        plays.push_back({soundId, volume, transform});
    }
    struct Played {
        std::int32_t id;
        float volume;
        engine::Transform* transform;
    };
    std::vector<Played> plays;
};

// A 400 x 400 view (pivot top-left) with a content and a 100 x 50 cell template carrying a
// widget; spacing 10.
class CircularScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::Settings settings;
        // Frames of 0.02 s let the tests turn delays into frame counts: 15 frames are 0.3 s,
        // enough for a 0.2 s tween.
        settings.fixedDeltaTime = 0.02;
        settings.fixedTimestep = 0.02;
        player = std::make_unique<engine::Player>(settings);
        audio = std::make_shared<CircularAudio>();
        // The audio links are set through a static call, so the recorder stays installed beyond
        // this fixture unless TearDown clears it.
        BattleLinks::SetAudio(audio);
        // The listener captures this, so it has to be removed before the fixture is destroyed; the
        // id is kept for that.
        logId = engine::LogSink::AddListener(engine::Unowned([this](const engine::LogMessage& m) {
            if (m.level == engine::LogLevel::Error) errors.emplace_back(m.text);
        }));
        GameObject* canvas = GameObject::Create("Canvas");
        RectTransform::GetOrAdd(canvas);
        canvas->AddComponent<engine::Canvas>();
        viewObject = GameObject::Create("View");
        viewObject->GetTransform()->SetParent(canvas->GetTransform(), false);
        RectTransform* viewRect = RectTransform::GetOrAdd(viewObject);
        viewRect->SetPivot(Vector2{0.0f, 1.0f});
        viewRect->SetSizeDelta(Vector2{400.0f, 400.0f});
        scroll = viewObject->AddComponent<engine::ScrollRect>();
        GameObject* inside = GameObject::Create("Content");
        inside->GetTransform()->SetParent(viewObject->GetTransform(), false);
        content = RectTransform::GetOrAdd(inside);
        // With both anchors on one point the size delta is the size itself, so the content starts
        // exactly as large as the view.
        content->SetAnchorMin(Vector2{0.0f, 1.0f});
        content->SetAnchorMax(Vector2{0.0f, 1.0f});
        content->SetSizeDelta(Vector2{400.0f, 400.0f});
        scroll->content = content;
        // Without limits the scroll rect does not pull the content back, so positions beyond its
        // ends, such as the -350 of a move below, stay where they were put.
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        cellTemplate = GameObject::Create("Cell");
        cellTemplate->GetTransform()->SetParent(inside->GetTransform(), false);
        RectTransform* cellRect = RectTransform::GetOrAdd(cellTemplate);
        cellRect->SetAnchorMin(Vector2{0.0f, 1.0f});
        cellRect->SetAnchorMax(Vector2{0.0f, 1.0f});
        cellRect->SetSizeDelta(Vector2{100.0f, 50.0f});
        // The reveal callbacks receive a cell's UIWidget, so the template carries one for its
        // copies to have.
        cellTemplate->AddComponent<UIWidget>();
        view = viewObject->AddComponent<View>();
        view->m_Spacing = 10.0f;
    }
    // Undoes the two registrations that live outside the fixture, so that the next test starts
    // without this listener and recorder.
    void TearDown() override {
        engine::LogSink::RemoveListener(logId);
        BattleLinks::SetAudio(nullptr);
    }

    // Sets the axis before Init because Init chooses the default anchors by it. Tests that need
    // other callbacks call Init themselves.
    void Prepare(View::e_Direction direction, int row) {
        view->m_Direction = direction;
        view->m_Row = row;
        view->Init([this](GameObject* cell, int index) {
            fills.push_back(index);
            // Fill indexes count from 1 and names from 0: the cell named "3" is filled with index
            // 4. The check runs on every fill made through this callback.
            EXPECT_EQ(cell->Name(), std::to_string(index - 1));
        });
        player->RunFrame();  // the scroll view takes its content
    }
    // Takes an index from 0 and throws past the table. An unplaced cell gives (-1, -1), which no
    // placed cell can have, since their x starts at 0.
    Vector2 CellAt(int index) const {
        GameObject* cell = view->CellInfos().at(static_cast<size_t>(index)).obj.Get();
        if (!cell) return Vector2{-1.0f, -1.0f};
        return cell->GetComponent<RectTransform>()->AnchoredPosition();
    }
    // Collects the indexes whose entry holds an object, in rising order, so front and back are the
    // first and last placed cell.
    std::vector<int> Placed() const {
        std::vector<int> placed;
        for (size_t i = 0; i < view->CellInfos().size(); ++i)
            if (view->CellInfos()[i].obj) placed.push_back(static_cast<int>(i));
        return placed;
    }
    // Moves the content directly, without a drag, so recycling is tested apart from snapping and
    // drag sounds.
    void MoveContent(Vector2 at) {
        content->SetAnchoredPosition(at);
        player->RunFrame();  // the scroll view reports the change in its late update
    }
    // Fills in the movement alone; the other event fields keep their defaults.
    static engine::PointerEventData Drag(Vector2 delta) {
        engine::PointerEventData e;
        e.delta = delta;
        return e;
    }

    std::unique_ptr<engine::Player> player;
    std::shared_ptr<CircularAudio> audio;
    std::uint64_t logId = 0;
    std::vector<std::string> errors;
    GameObject* viewObject = nullptr;
    engine::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    GameObject* cellTemplate = nullptr;
    View* view = nullptr;
    std::vector<int> fills;
};

TEST_F(CircularScrollViewTest, AGridOfThreeACellPerSlotAndOnlyTheLinesInView) {
    Prepare(View::e_Direction::Vertical, 3);
    view->ShowList(7, false);
    EXPECT_FALSE(cellTemplate->ActiveSelf()) << "the template is hidden";
    ASSERT_EQ(view->CellInfos().size(), 7u);
    EXPECT_FLOAT_EQ(content->GetRect().height, 400.0f) << "3 lines of 60 are shorter than the view";
    const Vector2 fourth = CellAt(4);
    EXPECT_FLOAT_EQ(fourth.x, 110.0f);
    EXPECT_FLOAT_EQ(fourth.y, -60.0f);
    EXPECT_EQ(fills, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

    fills.clear();
    view->ShowList(30, false);  // 10 lines of 60: lines 0..6 meet 0..400 (line 6 starts at -360)
    // The gap after the last line counts too: 10 x 60 = 600, not 590.
    EXPECT_FLOAT_EQ(content->GetRect().height, 600.0f);
    EXPECT_EQ(view->MinIndex(), 0);
    EXPECT_EQ(view->MaxIndex(), 20);
    EXPECT_EQ(Placed().size(), 21u);
    // Seven lines are in view again, so the 21 cells made before are enough and none is left over.
    MoveContent(Vector2{0.0f, 200.0f});  // 200..600: lines 3 (180..230) .. 9
    EXPECT_EQ(Placed().front(), 9) << "line 2 ends at 170, above the view";
    EXPECT_EQ(Placed().back(), 29);
    EXPECT_EQ(view->FreeCellCount(), 0) << "the cells of lines 0-2 came back for lines 7-9";
}

TEST_F(CircularScrollViewTest, AnEmptyShowParksEverythingAndSizesTheContentToTheView) {
    Prepare(View::e_Direction::Vertical, 1);
    view->ShowList(5, false);
    ASSERT_EQ(Placed().size(), 5u);
    view->ShowList(0, false);
    EXPECT_TRUE(view->CellInfos().empty());
    // The cells are parked for a later show, not destroyed, so the free count equals the five that
    // were placed.
    EXPECT_EQ(view->FreeCellCount(), 5);
    EXPECT_FLOAT_EQ(content->GetRect().height, 400.0f);
    // With no cell in view the lowest index is -1, which keeps it apart from the valid index 0.
    EXPECT_EQ(view->MinIndex(), -1);
}

TEST_F(CircularScrollViewTest, ANewShowKeepsTheSharedCellsAndTheSameCountKeepsThePosition) {
    Prepare(View::e_Direction::Vertical, 1);
    view->ShowList(20, false);  // 20 lines of 60 = 1200
    // The object's address is kept, so the later checks prove that the same object stayed, not
    // merely one with the same content.
    const GameObject* second = view->CellInfos()[1].obj.Get();
    // At 30 cell 0 (0..50) and cell 1 (60..110) are still in view, so index 1 is placed both
    // before and after the next show.
    MoveContent(Vector2{0.0f, 30.0f});
    view->ShowList(20, false);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 30.0f) << "the same count keeps the place";
    EXPECT_EQ(view->CellInfos()[1].obj.Get(), second) << "a shared index keeps its object";
    view->ShowList(25, false);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f) << "another count starts again";
    EXPECT_EQ(view->CellInfos()[1].obj.Get(), second);
    // Read just before the list shrinks: the cells of the 25 that lie past index 1 must raise this
    // number.
    const int freeBefore = view->FreeCellCount();
    view->ShowList(2, false);  // shrinking parks the cells past the new count
    EXPECT_EQ(Placed(), (std::vector<int>{0, 1}));
    EXPECT_EQ(view->CellInfos()[1].obj.Get(), second);
    EXPECT_GT(view->FreeCellCount(), freeBefore);
}

TEST_F(CircularScrollViewTest, CellsWhoseEdgesTouchTheViewsEdgesAreInView) {
    Prepare(View::e_Direction::Vertical, 1);
    // The show reads the spacing, so it can still change after Init. Without a gap the edges of
    // neighbouring cells coincide, which the exact comparisons need.
    view->m_Spacing = 0.0f;
    view->ShowList(20, false);          // cells of 50 at 0, 50, ...
    MoveContent(Vector2{0.0f, 50.0f});  // cell 0's bottom on the view's top
    EXPECT_EQ(Placed().front(), 0);
    EXPECT_EQ(Placed().back(), 9) << "cell 9's top (450 - 50 = 400) on the view's bottom";
    // Half a unit further the view spans 50.5..450.5: cell 0 ends at 50 and drops out, while cell
    // 10 starts at 500 and is not yet in.
    MoveContent(Vector2{0.0f, 50.5f});
    EXPECT_EQ(Placed().front(), 1);
    EXPECT_EQ(Placed().back(), 9);
}

TEST_F(CircularScrollViewTest, MovesToAnIndex) {
    Prepare(View::e_Direction::Vertical, 1);
    view->ShowList(20, false);  // content 1200, view 400, cells 60 apart
    // The cases run one after another on the same view, so each move starts from where the last
    // one ended and its target must not depend on that.
    struct Case {
        // Counts from 1, so index 5 lies 4 x 60 = 240 down.
        int index;
        // 0 lines the cell up with the view's top, 2 with its bottom, which subtracts 400 - 50 =
        // 350 from the offset.
        int top;
        float y;
    };
    const Case cases[] = {
        {5, 0, 240.0f},                    // 4 lines down
        {0, 0, 0.0f},                      // below 1: the first cell
        {-3, 0, 0.0f},   {20, 0, 800.0f},  // the end clamp: 1200 - 400
        {99, 0, 800.0f},                   // i = the count, then the end clamp
        {1, 2, -350.0f},                   // top 2: the cell ends at the view's bottom, past the start
        {10, 2, 190.0f},                   // 540 - 350
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " top " << c.top);
        view->MoveToIndex(c.index, c.top);
        EXPECT_FLOAT_EQ(content->AnchoredPosition().y, c.y);
    }
    // No frame runs before the next check, so the move itself must place the cells. At 240 cell 3
    // (180..230) is already above the view.
    view->MoveToIndex(5, 0);
    EXPECT_EQ(Placed().front(), 4) << "the cells in view are placed at once";
}

TEST_F(CircularScrollViewTest, TweenedMoves) {
    Prepare(View::e_Direction::Horizontal, 1);
    view->ShowList(3, false);  // 3 cells of 110 fit the 400 view
    // Three cells take 3 x 110 = 330, less than the view. The end limit of 400 - 330 = 70 then
    // wins over the 0 at which cell 1 would sit on the left edge.
    view->MoveFlittToIndex(1, 0.2f);
    player->RunFrames(15);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 400.0f - 330.0f)
        << "the content's end meets the view's right edge";
}

TEST_F(CircularScrollViewTest, VerticalTweenedMoveBringsTheCellToTheTopWithinTheContent) {
    Prepare(View::e_Direction::Vertical, 1);
    view->ShowList(20, false);  // 1200 of content
    // The target is (6 - 1) x 60 = 300, below the limit of 1200 - 400 = 800, so it is reached
    // unchanged.
    view->MoveFlittToIndex(6, 0.2f);
    player->RunFrames(15);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300.0f);
    // Cell 19 asks for 18 x 60 = 1080, which the limit cuts to 800. The cells passed on the way
    // are recycled while the tween runs, so the last one is placed at its end.
    view->MoveFlittToIndex(19, 0.2f);
    player->RunFrames(15);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 800.0f) << "the content's end stays at the view's bottom";
    EXPECT_EQ(Placed().back(), 19);
}

TEST_F(CircularScrollViewTest, IrregularListsLayOutByTemplateAndIgnoreIndexesPastTheTable) {
    GameObject* tall = GameObject::Create("Tall");
    RectTransform::GetOrAdd(tall)->SetSizeDelta(Vector2{400.0f, 200.0f});
    tall->SetActive(false);
    // A template's place in this list is the number the type table refers to: 0 is the normal
    // cell, 1 the tall one.
    view->m_IrregulerCell = {engine::Ref<GameObject>(cellTemplate), engine::Ref<GameObject>(tall)};
    Prepare(View::e_Direction::Vertical, 1);
    // Maps a cell index, from 1, to a template. Cells 1, 4 and 5 have no entry and take template
    // 0.
    const View::TypeTable types{{2, 1}, {3, 1}};
    // The table must exist before the irregular show. The fourth cell starts at 60 + 210 + 210 =
    // 480, and the whole comes to 480 + 60 + 60 = 600.
    view->SetIrregularCellInfoList(5, &types);  // 50, 200, 200, 50, 50 with 10 after each
    ASSERT_EQ(view->CellInfos().size(), 5u);
    EXPECT_FLOAT_EQ(view->CellInfos()[3].pos.y, -480.0f);
    EXPECT_FLOAT_EQ(view->CellInfos()[3].localPos, 480.0f);
    EXPECT_FLOAT_EQ(content->GetRect().height, 600.0f);
    view->ShowIrregularList(5, false);
    // The third cell spans 270..470 and still meets the view's end at 400; the fourth starts at
    // 480.
    EXPECT_EQ(Placed(), (std::vector<int>{0, 1, 2}));
    view->MoveToIrregulerIndex(6);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f) << "past the table: nothing";
    // This move has no end limit: 600 - 400 would be 200, yet the content goes to 480 and leaves
    // the space below the last cell empty.
    view->MoveToIrregulerIndex(4);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 480.0f);
    EXPECT_EQ(Placed(), (std::vector<int>{3, 4}));
    // The table was laid out for five cells, so a show of six is refused instead of reading past
    // it.
    EXPECT_THROW(view->ShowIrregularList(6, false), std::out_of_range);
    // An entry for cell 6 in a list of five throws as well, even though its template number is
    // valid.
    const View::TypeTable bad{{6, 0}};
    EXPECT_THROW(view->SetIrregularCellInfoList(5, &bad), std::out_of_range);
}

TEST_F(CircularScrollViewTest, TheRevealShowsOneCellAFrameAndEndsAtTheFirstMissingIndex) {
    Prepare(View::e_Direction::Vertical, 1);
    // The second argument leaves the placed cells inactive, so that SetShowFunc can bring them in
    // one by one.
    view->ShowList(3, true);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(view->CellInfos()[static_cast<size_t>(i)].obj->ActiveSelf()) << "left for the reveal";
    std::vector<std::string> shown;
    int hidden = 0;
    // The second callback runs inside this call, once for each of the three cells, before any
    // frame. The first one runs later, as the frames go by.
    view->SetShowFunc([&shown](UIWidget* w) { shown.emplace_back(w->GetGameObject()->Name()); },
                      [&hidden](UIWidget*) { ++hidden; }, nullptr);
    EXPECT_EQ(hidden, 3);
    player->RunFrames(1);  // 0.02 s >= 0.015 s: one a frame
    EXPECT_EQ(shown, (std::vector<std::string>{"0"}));
    // Two frames show the remaining cells; the others prove that nothing is shown after the index
    // past the last cell.
    player->RunFrames(5);
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "1", "2"}));
    view->SetShowFunc([&shown](UIWidget*) { shown.emplace_back("again"); }, nullptr, nullptr);
    player->RunFrames(5);
    EXPECT_EQ(shown.size(), 3u) << "a finished reveal waits for the next show";

    // A show that did not place cell 1 reveals nothing.
    view->ShowList(30, false);
    // At 300 the cells 0 to 4 (the last ends at 290) are out of view and parked, so a reveal
    // counting up from the start finds no cell at once.
    MoveContent(Vector2{0.0f, 300.0f});
    view->ShowList(30, false);  // same count: the place stays, cell 1 is out of view
    shown.clear();
    view->SetShowFunc([&shown](UIWidget*) { shown.emplace_back("x"); }, nullptr, nullptr);
    player->RunFrames(5);
    EXPECT_TRUE(shown.empty());
}

TEST_F(CircularScrollViewTest, ADragSnapsToTheNearerLineAndReportsANewLineOnly) {
    Prepare(View::e_Direction::Vertical, 1);
    // With this set, the end of a drag tweens the content to a line.
    view->isAdsorb = true;
    view->ShowList(40, false);  // lines of 60
    std::vector<int> lines;
    view->SetIndexChangeFun([&lines](int line) { lines.push_back(line); });
    struct Case {
        float from;
        float to;
        float snapped;
    };
    const Case cases[] = {
        {0.0f, 150.0f, 120.0f},    // 2.5 lines: exactly half stays on line 2
        {0.0f, 151.0f, 180.0f},    // past half: line 3
        {180.0f, 200.0f, 180.0f},  // the line the drag started on: no report
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // The starting offset has to be in place before OnBeginDrag, because a line is reported
        // only if it differs from the one the drag began on.
        content->SetAnchoredPosition(Vector2{0.0f, c.from});
        engine::PointerEventData e = Drag(Vector2{0.0f, 5.0f});
        view->OnBeginDrag(e);
        content->SetAnchoredPosition(Vector2{0.0f, c.to});
        view->OnEndDrag(e);
        // 60 frames are 1.2 s, long enough for the snap to finish before the exact comparison.
        player->RunFrames(60);
        EXPECT_FLOAT_EQ(content->AnchoredPosition().y, c.snapped);
    }
    EXPECT_EQ(lines, (std::vector<int>{2, 3}));
}

TEST_F(CircularScrollViewTest, AShortListIsAtItsEndOnly) {
    int tops = 0;
    int bottoms = 0;
    view->m_Direction = View::e_Direction::Vertical;
    // Init takes the start callback before the end callback; the flag they pass is not looked at
    // here.
    view->Init([](GameObject*, int) {}, [&tops](bool) { ++tops; }, [&bottoms](bool) { ++bottoms; },
               View::e_CellAnimType::Null);
    player->RunFrame();
    view->ShowList(3, false);
    // Three lines take 180 of the 400, so start and end are in view together, and the end callback
    // wins. A small shift is enough to make the scroll view report a change.
    MoveContent(Vector2{0.0f, 0.5f});
    EXPECT_EQ(tops, 0);
    EXPECT_GE(bottoms, 1);
    view->ShowList(40, false);
    // Cleared after the show so that the exact counts below cover the next scroll alone.
    tops = bottoms = 0;
    MoveContent(Vector2{0.0f, 0.7f});
    EXPECT_EQ(tops, 1) << "a long list at its start";
    EXPECT_EQ(bottoms, 0);
}

TEST_F(CircularScrollViewTest, AThrowingFillIsLoggedAndTheNextCellIsFilled) {
    view->m_Direction = View::e_Direction::Vertical;
    std::vector<int> filled;
    view->Init([&filled](GameObject*, int index) {
        filled.push_back(index);
        // Thrown after the index is recorded, so the second cell appears in the list although its
        // fill failed.
        if (index == 2) throw std::runtime_error("bad cell");
    });
    view->ShowList(4, false);
    EXPECT_EQ(filled, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(errors.size(), 1u);
    // The message is a fixed prefix followed by the exception's own text.
    EXPECT_EQ(errors[0], "回调Lua方法报错：bad cell");
}

TEST_F(CircularScrollViewTest, DragSoundsGoToTheAudioSeam) {
    Prepare(View::e_Direction::Vertical, 1);
    view->m_dragMuisc = 7;
    view->m_dragMuiscEnd = 9;
    // The end sound depends on the last movement of the drag: 4 is long enough, the 1 used further
    // down is not.
    view->m_MuiscMinDistance = 3.0f;
    view->ShowList(40, false);
    content->SetAnchoredPosition(Vector2{0.0f, 100.0f});
    engine::PointerEventData e = Drag(Vector2{0.0f, 4.0f});
    view->OnBeginDrag(e);
    MoveContent(Vector2{0.0f, 200.0f});  // new cells come into view while dragging: ticks
    // Stops here on an empty list, for which the loop below would pass without checking anything.
    ASSERT_FALSE(audio->plays.empty());
    for (const auto& played : audio->plays) {
        EXPECT_EQ(played.id, 7);
        EXPECT_FLOAT_EQ(played.volume, 0.65f);
        EXPECT_EQ(played.transform, nullptr);
    }
    // The ticks are dropped so that the exact count below covers the end sound alone.
    audio->plays.clear();
    view->OnEndDrag(e);
    ASSERT_EQ(audio->plays.size(), 1u);
    EXPECT_EQ(audio->plays[0].id, 9);
    audio->plays.clear();
    // The content stays still during this drag, so no new cell comes into view and no tick can
    // play either.
    engine::PointerEventData slow = Drag(Vector2{0.0f, 1.0f});
    view->OnBeginDrag(slow);
    view->OnEndDrag(slow);
    EXPECT_TRUE(audio->plays.empty()) << "a last movement shorter than the minimum";
}

// Cell i of a show enters after i x 0.05 s, growing over 0.1 s, or after i x 0.08 s, fading in
// over 0.3 s; a fade without a group on the cell does nothing.
struct EntryCase {
    View::e_CellAnimType type;
    // Whether the template gets a canvas group, the part that a fade changes.
    bool group;
    int waitFrames;  // at 0.02 s: just before cell 2's delay ends
    int doneFrames;  // after its animation ended
};

class CircularEntryAnimationTest : public CircularScrollViewTest,
                                   public ::testing::WithParamInterface<EntryCase> {};

TEST_P(CircularEntryAnimationTest, EachCellEntersAfterItsDelay) {
    const EntryCase& c = GetParam();
    // The group goes on the template before the show, so the cells copied from it carry one.
    if (c.group) cellTemplate->AddComponent<engine::CanvasGroup>();
    view->Init([](GameObject*, int) {}, nullptr, nullptr, c.type);
    player->RunFrame();
    view->ShowList(5, false);
    GameObject* cell = view->CellInfos()[2].obj.Get();
    ASSERT_NE(cell, nullptr);
    auto* group = cell->GetComponent<engine::CanvasGroup>();
    // Reads the value the animation drives: the x scale or the group's alpha. A cell without a
    // group counts as fully shown.
    const auto shown = [&] {
        return c.type == View::e_CellAnimType::Scale ? cell->GetTransform()->LocalScale().x
                                                     : (group ? group->Alpha() : 1.0f);
    };
    // The condition groups as (group or scale) ? 0 : 1, so only a fade without a group starts out
    // visible.
    EXPECT_EQ(shown(), c.group || c.type == View::e_CellAnimType::Scale ? 0.0f : 1.0f);
    player->RunFrames(c.waitFrames);
    // The fade without a group waits 0 frames, because it is visible from the start and this check
    // would fail.
    if (c.waitFrames > 0) {
        EXPECT_EQ(shown(), 0.0f) << "still waiting";
    }
    // Both frame counts run from the show, so the frames already spent waiting are taken off.
    player->RunFrames(c.doneFrames - c.waitFrames);
    EXPECT_FLOAT_EQ(shown(), 1.0f);
}

// Cell 2 scales from 0.10 s to 0.20 s: 4 frames are 0.08 s and 13 are 0.26 s. It fades from 0.16 s
// to 0.46 s: 7 frames are 0.14 s and 25 are 0.50 s.
INSTANTIATE_TEST_SUITE_P(Kinds, CircularEntryAnimationTest,
                         ::testing::Values(EntryCase{View::e_CellAnimType::Scale, false, 4, 13},
                                           EntryCase{View::e_CellAnimType::Fade, true, 7, 25},
                                           EntryCase{View::e_CellAnimType::Fade, false, 0, 25}));

// The first arrow shows at the far end (n <= 0.1), the end arrow at the start (n >= 0.9): after a
// show and on every scroll.
TEST_F(CircularScrollViewTest, TheArrowsFollowTheNormalizedPosition) {
    GameObject* first = GameObject::Create("First");
    GameObject* end = GameObject::Create("End");
    view->m_PointingFirstArrow = first;
    view->m_PointingEndArrow = end;
    Prepare(View::e_Direction::Vertical, 1);
    // Hidden by hand, so finding it active afterwards proves that the show itself updated the
    // arrows.
    end->SetActive(false);
    view->ShowList(20, false);  // 1200 of content in a 400 view
    EXPECT_TRUE(end->ActiveSelf());
    EXPECT_FALSE(first->ActiveSelf());
    // The content can travel 1200 - 400 = 800 and the position falls from 1 to 0 over it: 400
    // gives 0.5, between both limits, and 800 gives 0.
    MoveContent(Vector2{0.0f, 400.0f});
    EXPECT_FALSE(end->ActiveSelf());
    EXPECT_FALSE(first->ActiveSelf());
    MoveContent(Vector2{0.0f, 800.0f});
    EXPECT_FALSE(end->ActiveSelf());
    EXPECT_TRUE(first->ActiveSelf());
}

TEST_F(CircularScrollViewTest, UpdateListAndUpdateCellFillOnlyPlacedCellsInView) {
    Prepare(View::e_Direction::Vertical, 1);
    view->ShowList(20, false);
    fills.clear();
    view->UpdateList();
    // Seven of the twenty cells are in view: the seventh starts at 360, the eighth at 420.
    EXPECT_EQ(fills, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    fills.clear();
    view->UpdateCell(3);
    // Index 15 is within the list but has no object, so it is skipped quietly; indexes outside
    // 1..20 throw instead.
    view->UpdateCell(15);  // not placed
    EXPECT_EQ(fills, (std::vector<int>{3}));
    EXPECT_THROW(view->UpdateCell(0), std::out_of_range);
    EXPECT_THROW(view->UpdateCell(21), std::out_of_range);
}

TEST_F(CircularScrollViewTest, ASecondInitOnlyExchangesTheCallbacksAndAClearingShowParksEveryCell) {
    Prepare(View::e_Direction::Vertical, 1);
    view->ShowList(5, false);
    std::vector<int> second;
    // Only later fills reach the new callback; the cells already placed are neither rebuilt nor
    // refilled by this call.
    view->Init([&second](GameObject*, int index) { second.push_back(index); });
    fills.clear();
    view->UpdateList();
    EXPECT_TRUE(fills.empty());
    EXPECT_EQ(second, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(view->CellInfos().size(), 5u) << "the list stays";

    GameObject* before = view->CellInfos()[0].obj.Get();
    view->ShowList(5, false);
    EXPECT_EQ(view->CellInfos()[0].obj.Get(), before) << "a shared index keeps its cell";
    // With this set the next show parks all cells first, even those whose index it shares with the
    // last show.
    view->m_IsClearList = true;
    view->ShowList(5, false);
    EXPECT_NE(view->CellInfos()[0].obj.Get(), before) << "every cell went back and was taken again";
    EXPECT_EQ(Placed(), (std::vector<int>{0, 1, 2, 3, 4}));
}

// The first drag movement before the reveal ends force-shows every cell of the show, once.
TEST_F(CircularScrollViewTest, AnEarlyDragForceShowsTheCellsOfTheShowOnce) {
    Prepare(View::e_Direction::Vertical, 1);
    view->ShowList(3, true);
    int shown = 0;
    std::vector<std::string> forced;
    view->SetShowFunc([&shown](UIWidget*) { ++shown; }, nullptr,
                      [&forced](UIWidget* w) { forced.emplace_back(w->GetGameObject()->Name()); });
    // One frame reveals the first cell, so the drag arrives with two cells still waiting.
    player->RunFrames(1);
    engine::PointerEventData e = Drag(Vector2{0.0f, 5.0f});
    view->OnBeginDrag(e);
    // The cell already revealed is forced too, so all three names appear, in index order.
    view->OnDrag(e);
    EXPECT_EQ(forced, (std::vector<std::string>{"0", "1", "2"}));
    view->OnDrag(e);
    // Enough frames for the two waiting cells, had the reveal still been running.
    player->RunFrames(5);
    EXPECT_EQ(forced.size(), 3u) << "once";
    EXPECT_EQ(shown, 1) << "the reveal stopped";
}

// A vertical focus moves only while the content is scrolled past its start.
TEST_F(CircularScrollViewTest, AFocusMoveTweensToItsLineOnlyPastTheStart) {
    Prepare(View::e_Direction::Vertical, 1);
    view->ShowList(20, false);
    view->curFocusMove(2);
    player->RunFrames(60);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f) << "at the start: no move";
    // Any offset above 0 lets the focus move run. Its argument counts lines from 0, so 2 leads to
    // 2 x 60 = 120, where MoveToIndex would need a 3.
    MoveContent(Vector2{0.0f, 10.0f});
    view->curFocusMove(2);
    player->RunFrames(60);
    EXPECT_NEAR(content->AnchoredPosition().y, 120.0f, 1e-3f);
}

// Init keeps the anchors a list accepts and gives every other pair the axis's default, on the
// template and the content.
TEST_F(CircularScrollViewTest, InitNormalisesTheAnchorsOfTheTemplateAndTheContent) {
    // Vertical lists accept a top-left point or a stretched top edge and default to the stretched
    // edge; the horizontal rows end at the stretched left edge.
    const struct {
        View::e_Direction direction;
        Vector2 min, max;  // given
        Vector2 wantMin, wantMax;
    } cases[] = {
        {View::e_Direction::Vertical, {0, 1}, {0, 1}, {0, 1}, {0, 1}},
        {View::e_Direction::Vertical, {0, 1}, {1, 1}, {0, 1}, {1, 1}},
        {View::e_Direction::Vertical, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {1, 1}},
        {View::e_Direction::Horizontal, {0, 0}, {0, 1}, {0, 0}, {0, 1}},
        {View::e_Direction::Horizontal, {0, 1}, {1, 1}, {0, 0}, {0, 1}},
    };
    for (const auto& c : cases) {
        // A fresh view is built for each case, because a second Init on the same one would only
        // exchange the callbacks.
        GameObject* other = GameObject::Create("Other");
        RectTransform* viewRect = RectTransform::GetOrAdd(other);
        viewRect->SetPivot(Vector2{0.0f, 1.0f});
        viewRect->SetSizeDelta(Vector2{400.0f, 400.0f});
        auto* otherScroll = other->AddComponent<engine::ScrollRect>();
        GameObject* inside = GameObject::Create("Content");
        inside->GetTransform()->SetParent(other->GetTransform(), false);
        RectTransform* insideRect = RectTransform::GetOrAdd(inside);
        otherScroll->content = insideRect;
        GameObject* cell = GameObject::Create("Cell");
        cell->GetTransform()->SetParent(inside->GetTransform(), false);
        RectTransform* cellRect = RectTransform::GetOrAdd(cell);
        // The content and the template get the same anchors, so one pair of expected values serves
        // for both.
        for (RectTransform* r : {insideRect, cellRect}) {
            r->SetAnchorMin(c.min);
            r->SetAnchorMax(c.max);
        }
        auto* list = other->AddComponent<View>();
        list->m_Direction = c.direction;
        list->Init([](GameObject*, int) {});
        for (RectTransform* r : {insideRect, cellRect}) {
            EXPECT_EQ(r->AnchorMin(), c.wantMin) << c.min.x << "," << c.min.y;
            EXPECT_EQ(r->AnchorMax(), c.wantMax) << c.max.x << "," << c.max.y;
            // The top-left pivot is expected in every case, whichever anchors were given.
            EXPECT_EQ(r->Pivot(), (Vector2{0.0f, 1.0f}));
        }
        // Content and template are children of this object and go with it, so the cases do not
        // pile up.
        engine::Object::DestroyImmediate(other);
    }
}

}  // namespace

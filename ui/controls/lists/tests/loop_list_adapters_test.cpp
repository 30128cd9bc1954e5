// The loop-list adapters driven from a real Lua VM: tables made once per clone and kept when a
// parked cell is taken again, the 0-based indexes, the per-template pools, the first and last
// shown tables, the refused scroll, and unique ids that python3's uuid module reads back.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/messages.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/loop_scroll_rect.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "ui/controls/lists/ui_loop_list_adapters.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Python's uuid.UUID accepts several spellings but prints the lower-case hyphenated form. An id
// that comes back unchanged is therefore already in that form, not merely readable. Error output
// is merged into the result, so a failed run shows its message in the comparison.
std::string LoopPythonUuid(const std::string& id) {
    const std::string command =
        "python3 -c \"import uuid,sys; print(uuid.UUID(sys.argv[1]))\" " + id + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "popen failed";
    std::array<char, 128> buffer{};
    std::string out;
    // Each fgets takes at most 127 characters, one less than the buffer, so longer output is
    // joined piece by piece.
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        out += buffer.data();
    pclose(pipe);
    // print ends its line with a newline, which would make the comparison with the id fail.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

// A 400 x 400 view over a vertical loop list of the given form, and cell templates of a height.
template <class List>
class LoopAdapterFixture : public ::testing::Test {
protected:
    // The seed puts the shared random stream in the same state for each test. The members are
    // already constructed when this body runs, so the VM and the player can be used here.
    LoopAdapterFixture() {
        engine::Random::InitState(7);
        ScriptBinder& b = env.Binder();
        // Object is bound with its name before GameObject, which refers to it as its base.
        b.Class<engine::Object>().Property("name", [](engine::Object& o) { return std::string(o.Name()); });
        b.Class<engine::GameObject>().Base<engine::Object>();
        BindLoopListScripts(b);
        view = GameObject::Create("View");
        RectTransform::GetOrAdd(view)->SetSizeDelta(Vector2{400.0f, 400.0f});
        list = view->AddComponent<List>();
        list->horizontal = false;
        list->vertical = true;
        list->movementType = engine::ScrollRect::MovementType::Clamped;
        GameObject* inside = GameObject::Create("Content");
        inside->GetTransform()->SetParent(view->GetTransform(), false);
        content = RectTransform::GetOrAdd(inside);
        // The content is stretched across the view's width at its top edge, so a width delta of 0
        // means the full 400. With the pivot at the top, a positive y moves the content up, and
        // that y is the distance scrolled.
        content->SetAnchorMin(Vector2{0.0f, 1.0f});
        content->SetAnchorMax(Vector2{1.0f, 1.0f});
        content->SetPivot(Vector2{0.5f, 1.0f});
        content->SetSizeDelta(Vector2{0.0f, 0.0f});
        list->content = content;
        // One frame passes with no entries, so the view and the list are past their first frame
        // before a test fills them.
        player.RunFrame();
    }
    // The height is set on the rect and as the preferred height, so both agree. The UILoopListItem
    // is what lets a returned clone be parked, and the template itself is left inactive.
    GameObject* Template(const std::string& name, float height) {
        GameObject* go = GameObject::Create(name);
        RectTransform::GetOrAdd(go)->SetSizeDelta(Vector2{400.0f, height});
        go->AddComponent<engine::LayoutElement>()->SetPreferredHeight(height);
        go->AddComponent<UILoopListItem>();
        go->SetActive(false);
        return go;
    }
    // Moves the content directly, without a drag, and then runs the frame in which the list takes
    // back and fills cells for the new position.
    void ScrollTo(float y) {
        content->SetAnchoredPosition(Vector2{0.0f, y});
        player.RunFrame();
    }
    std::vector<std::string> Strings(const char* global) {
        std::vector<std::string> out;
        for (const lua::LuaRef& v : env.Global(global).Values())
            out.push_back(v.As<std::string>());
        return out;
    }

    // Members are destroyed in reverse order, so the VM goes before the player.
    engine::Player player;
    lua::LuaEnv env;
    GameObject* view = nullptr;
    List* list = nullptr;
    RectTransform* content = nullptr;
};

// Hears the message a cell gets when the list gives it back.
class ReturnHearer : public engine::MonoBehaviour, public engine::IMessageReceiver {
public:
    // Accepts any message but counts just the one sent on return, so other messages don't disturb
    // the total.
    bool OnMessage(std::string_view name) override {
        if (name == "ScrollCellReturn") ++returns;
        return true;
    }
    // Static, so that the count covers all clones and outlives those that are destroyed. It also
    // carries over between tests, so a test has to reset it first.
    static inline int returns = 0;
};

using SingleAdapterTest = LoopAdapterFixture<engine::LoopScrollRect>;
using MultiAdapterTest = LoopAdapterFixture<engine::LoopVerticalScrollRectMulti>;

TEST_F(SingleAdapterTest, TablesAreMadeOncePerCloneAndTravelWithIt) {
    auto* source = view->AddComponent<UILoopListSingleItemDataSource>();
    source->item = Template("Row", 100.0f);
    env.SetGlobal("src", source);
    // Each new table gets the next number as n, and each update is logged as table:index. "1:4"
    // therefore means that the first table made now shows entry 4.
    env.DoString(R"lua(
        made, updates = 0, {}
        src:Init(function() return 20 end,
                 function(go) made = made + 1; return {n = made} end,
                 function(t, i) updates[#updates + 1] = t.n .. ":" .. i end)
        src:Show(false)
    )lua",
                 "single");
    EXPECT_EQ(Strings("updates"), (std::vector<std::string>{"1:0", "2:1", "3:2", "4:3"}));
    ScrollTo(250.0f);  // 250..650 at a step of 100: items 2..6
    const std::vector<std::string> updates = Strings("updates");
    // Five items are needed for 250..650. Items 2 and 3 stay, 4 to 6 are new, and the two parked
    // cells cover two of those, so one more table is made: 4 + 1 = 5.
    EXPECT_EQ(env.Global("made").As<int>(), 5) << "items 4..6 reuse items 0 and 1 and make one";
    // The first four updates belong to the initial fill and are skipped. Which parked cell is
    // taken first is left open, so the check below accepts either table on either entry.
    std::set<std::string> reused(updates.begin() + 4, updates.end());
    EXPECT_TRUE(reused.count("1:4") || reused.count("2:4") || reused.count("1:5") || reused.count("2:5"));
    env.DoString("src:Clear()", "clear");
    EXPECT_EQ(list->totalCount, 0);
}

TEST_F(MultiAdapterTest, CellsComeFromTheirTemplatesPoolsWithNewNamesAndIds) {
    // Cell ids draw from no seeded stream: a list scrolled beside a battle leaves its draws alone,
    // and ids do not repeat across runs of one seed.
    const engine::RandomState battle = engine::Random::State();
    // Both random states are saved before the first cell exists and compared after the scroll, so
    // making cells and taking them again both lie between the two readings.
    const engine::RandomState ui = engine::UiRandom::State();
    auto* source = view->AddComponent<UILoopListDataSource>();
    env.SetGlobal("src", source);
    env.SetGlobal("short", Template("Short", 100.0f));
    env.SetGlobal("tall", Template("Tall", 200.0f));
    // Every third entry is tall, namely 2, 5, 8 and 11. GetFirstItem is called before Show to see
    // what it answers while nothing is filled.
    env.DoString(R"lua(
        made, updates = 0, {}
        src:Init(function() return 12 end,
                 function(go) made = made + 1; return {n = made} end,
                 function(i) if i % 3 == 2 then return tall end return short end,
                 function(t, i) updates[#updates + 1] = t.n .. ":" .. i end)
        first = src:GetFirstItem()
        src:Show(false)
    )lua",
                 "multi");
    EXPECT_TRUE(env.Global("first").IsNil()) << "no filled cells yet";
    // 0: 0..100, 1: 100..200, 2 (tall): 200..400 -> items 0..2 in view (item 3 was filled while
    // item 2 still counted as short, and went back once it was measured).
    const std::vector<std::string> first = Strings("updates");
    // There may be more than three updates because of the short-lived item 3, so only the first
    // three are compared exactly.
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 3),
              (std::vector<std::string>{"1:0", "2:1", "3:2"}));
    EXPECT_EQ(source->ShowItems().size(), 3u);
    EXPECT_EQ(source->GetFirstItem().Get("n").As<int>(), 1);
    EXPECT_EQ(source->GetLastItem().Get("n").As<int>(), 3);
    // The cell's address is kept to recognize it after the scroll. This works because a returned
    // item cell is parked, not destroyed.
    engine::Transform* cell0 = list->CellAt(0);
    ASSERT_NE(cell0, nullptr);
    auto* item0 = cell0->GetGameObject()->GetComponent<UILoopListItem>();
    EXPECT_EQ(cell0->GetGameObject()->Name(), "Short_0");
    const std::string id0 = item0->GetUniqueID();
    ASSERT_EQ(id0.size(), 36u);
    EXPECT_EQ(LoopPythonUuid(id0), id0) << "the standard form";

    ScrollTo(150.0f);  // 150..550: items 1 (100..200) .. 4 (500..600); item 0 goes back
    EXPECT_EQ(source->ShowItems().count(0), 0u);
    EXPECT_EQ(list->ItemTypeStart(), 1);
    const std::vector<std::string> updates = Strings("updates");
    const int made = env.Global("made").As<int>();
    // If a table were made for each fill, the two numbers would be equal.
    EXPECT_LT(made, static_cast<int>(updates.size())) << "parked cells were taken again";
    // A parked cell taken again: a new index in its name, a new id, its old table.
    bool found = false;
    // Of the items in view, 3 and 4 are the short ones that entered, and either may have received
    // the old cell of item 0. The loop searches by address and does not fix the index.
    for (int i = list->ItemTypeStart(); i <= list->ItemTypeEnd(); ++i) {
        engine::Transform* cell = list->CellAt(i);
        if (cell != cell0) continue;
        found = true;
        EXPECT_EQ(cell->GetGameObject()->Name(), "Short_" + std::to_string(i));
        EXPECT_NE(item0->GetUniqueID(), id0);
        EXPECT_EQ(item0->GetLuaTable().Get("n").As<int>(), 1);
    }
    EXPECT_TRUE(found) << "the first Short cell came back";
    EXPECT_EQ(engine::Random::State(), battle);
    EXPECT_EQ(engine::UiRandom::State(), ui);

    const float before = list->ScrollOffset();
    // A negative index is refused: the offset must be the same after 15 frames, long enough for a
    // started scroll to show.
    env.DoString("src:ScrollToCell(-1, 0.3)", "scroll");
    player.RunFrames(15);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), before);
    EXPECT_FALSE(source->IsHaveMore());
}

TEST_F(MultiAdapterTest, AnItemUpdatesOneFrameLaterWithItsTableAndKeepsOrResetsItsHeight) {
    GameObject* go = GameObject::Create("Cell");
    auto* element = go->AddComponent<engine::LayoutElement>();
    element->SetPreferredHeight(80.0f);
    // The item is used on its own here, with no list or adapter around it, so its table and update
    // function are given by hand.
    env.SetGlobal("item", go->AddComponent<UILoopListItem>());
    env.DoString(R"lua(
        item:SetLuaTable({n = 9})
        item:SetLuaUpdateFunc(function(t, i) got = t.n .. ":" .. i end)
        item:UpdateItem(3)
        item:ResetLayoutElement(0)
    )lua",
                 "item");
    EXPECT_TRUE(env.Global("got").IsNil()) << "not in the same frame";
    EXPECT_EQ(element->PreferredHeight(), 80.0f) << "0 keeps the current height";
    // Until these frames run, the update is only pending. It must then be called with the table
    // and index it was given, which reads "9:3".
    player.RunFrame();
    player.RunFrame();
    EXPECT_EQ(env.Global("got").As<std::string>(), "9:3");
    env.DoString("item:ResetLayoutElement(120)", "height");
    EXPECT_EQ(element->PreferredHeight(), 120.0f);
}

// Every returned cell hears "ScrollCellReturn"; one without an item component is destroyed, one
// with it is parked under the adapter.
TEST_F(MultiAdapterTest, ReturnedCellsHearTheirReturnAndOnlyItemCellsAreParked) {
    ReturnHearer::returns = 0;
    auto* source = view->AddComponent<UILoopListDataSource>();
    // Built by hand and not through Template, because it must lack the UILoopListItem. The hearer
    // is added to both templates before Show, so their clones carry it too.
    GameObject* plain = GameObject::Create("Plain");
    RectTransform::GetOrAdd(plain)->SetSizeDelta(Vector2{400.0f, 100.0f});
    plain->AddComponent<engine::LayoutElement>()->SetPreferredHeight(100.0f);
    plain->AddComponent<ReturnHearer>();
    plain->SetActive(false);
    GameObject* row = Template("Row", 100.0f);
    row->AddComponent<ReturnHearer>();
    env.SetGlobal("src", source);
    env.SetGlobal("plain", plain);
    env.SetGlobal("row", row);
    // Entries 0 and 1 are rows and the rest are plain, so the first four cells are two of each
    // kind. The update function is nil, which Init and Show have to accept.
    env.DoString(R"lua(
        src:Init(function() return 12 end, function() return {} end,
                 function(i) if i < 2 then return row end return plain end, nil)
        src:Show(false)
    )lua",
                 "returns");
    // The Ref reads as null once its object is destroyed, so it can be checked afterwards, when a
    // plain pointer would dangle.
    engine::Ref<GameObject> plainCell(list->CellAt(2)->GetGameObject());
    ScrollTo(800.0f);  // items 8..11 (Plain) in view: the four cells of items 0..3 went back
    // One more frame lets the destruction of returned cells take effect before it is checked.
    player.RunFrame();
    EXPECT_EQ(ReturnHearer::returns, 4);
    EXPECT_EQ(plainCell.Get(), nullptr) << "destroyed, not parked";
    int parked = 0;
    // Parked cells are children of the view, which holds the adapter. The Row template was never
    // given a parent, so it isn't counted, and the prefix is compared because clone names end in
    // an index.
    for (int i = 0; i < view->GetTransform()->ChildCount(); ++i) {
        const GameObject* child = view->GetTransform()->GetChild(i)->GetGameObject();
        if (child->Name().starts_with("Row") && !child->ActiveSelf()) ++parked;
    }
    EXPECT_EQ(parked, 2);
}

TEST_F(MultiAdapterTest, UpdateItemsShowsBeforeAShowRefreshesAfterItAndScrollToCellReachesItsItem) {
    auto* source = view->AddComponent<UILoopListDataSource>();
    env.SetGlobal("src", source);
    env.SetGlobal("row", Template("Row", 100.0f));
    // Only the number of updates is recorded. Four cells of 100 fill the 400 view, so a show adds
    // 4 and a refresh adds another 4.
    env.DoString(R"lua(
        updates = 0
        src:Init(function() return 12 end, function() return {} end, function() return row end,
                 function() updates = updates + 1 end)
        src:UpdateItems()
        shown = updates
        src:UpdateItems()
    )lua",
                 "update");
    EXPECT_EQ(env.Global("shown").As<int>(), 4) << "the first call shows the list";
    EXPECT_EQ(env.Global("updates").As<int>(), 8) << "the second refreshes the four cells in view";
    // Item 5 starts at 500, below the furthest offset of 1200 - 400 = 800, so it can reach the
    // view's top edge exactly.
    env.DoString("src:ScrollToCell(5, 0.3)", "scroll");
    player.RunFrames(30);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), list->ItemOffset(5));
    EXPECT_EQ(source->ShowItems().count(5), 1u);
}

}  // namespace

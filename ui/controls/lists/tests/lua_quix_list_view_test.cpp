// The script lists on a real Lua VM: the order of the four script functions, a table per item view
// for life, AddList, the one-shot content protection, recorded sizes, OnShow(true) destroying the
// content, and the grid's script list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "ui/controls/lists/list_scripts.h"
#include "ui/controls/lists/lua_quix_list_view.h"
#include "ui/controls/lists/tests/list_fixture.h"

namespace lists_test {
namespace {

// Each function except count logs its call with its arguments, and object numbers its tables from
// 1 in the order they are made. The globals n and tpl are read at each call, so a test can change
// the data or the template without calling Init again.
constexpr const char* kScreen = R"lua(
calls = {}
n = 20
made = 0
function count() return n end
function object(go) made = made + 1 calls[#calls + 1] = "object" return {id = made} end
function template(i) calls[#calls + 1] = "template " .. i return tpl end
function update(t, i) calls[#calls + 1] = "update " .. t.id .. " " .. i end
list:Init(count, object, template, update)
)lua";

class LuaQuixListViewTest : public VerticalListFixture {
protected:
    // The base set-up comes first because it creates the view and the templates. The binding and
    // the globals must be in place before the script runs, since its last line calls Init on list.
    // Only templateA gets a LuaListItem; templateB stays without one.
    void SetUp() override {
        VerticalListFixture::SetUp();
        BindListControlScripts(env.Binder());
        templateA->AddComponent<LuaListItem>();
        list = view->AddComponent<LuaQuixListView>();
        env.SetGlobal("list", list);
        env.SetGlobal("tpl", templateA);
        env.DoString(kScreen, "screen");
    }
    // Gives the layout and the list a few frames to come to rest, so that later checks see a
    // steady set of shown entries.
    void Settle() { player.RunFrames(4); }
    void Run(const std::string& code) { env.DoString(code, "test"); }
    // Reads the log and then empties it, so the next call returns only what happened in between.
    // The script functions look up calls by name and go on writing into the new table. Lua arrays
    // start at 1, hence the loop bounds.
    std::vector<std::string> TakeCalls() {
        std::vector<std::string> out;
        const int n = env.DoString("return #calls", "n")[0].As<int>();
        for (int i = 1; i <= n; ++i)
            out.push_back(
                env.DoString("return calls[" + std::to_string(i) + "]", "call")[0].As<std::string>());
        Run("calls = {}");
        return out;
    }
    // The cast is unchecked, so this may only be used on clones of a template that has a
    // LuaListItem.
    int TableId(const QuixListViewItem* item) const {
        return static_cast<const LuaListItem*>(item)->table().Get("id").As<int>();
    }

    lua::LuaEnv env;
    LuaQuixListView* list = nullptr;
};

TEST_F(LuaQuixListViewTest, TheScriptFunctionsComeInTheirOrderAndOnShowUpdatesAgain) {
    Run("n = 2 list:OnShow(true)");
    // Each entry is completed before the next: its template, its table, its update. The last two
    // updates come from OnShow, which refreshes the entries that are already built.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"template 0", "object", "update 1 0", "template 1",
                                                     "object", "update 2 1", "update 1 0", "update 2 1"}));
    EXPECT_EQ(list->OldCount(), 2);
    // Two entries need 5 + 100 + 10 + 100 = 215 of the 400 in view, so the list is at its top and
    // at its end at once.
    EXPECT_TRUE(env.DoString("return list:IsEnd()", "end")[0].As<bool>());
    EXPECT_TRUE(env.DoString("return list:IsTop()", "top")[0].As<bool>());
    EXPECT_EQ(env.DoString("return list:GetBottomIdx()", "bottom")[0].As<int>(), 1);
}

TEST_F(LuaQuixListViewTest, AListHandedOutAsAComponentIsSeenAsItsOwnClass) {
    // The script receives the object through a pointer to its base class, so Init and OnShow are
    // found only if the binding goes by the object's actual class.
    env.SetGlobal("asComponent", static_cast<engine::Component*>(list));
    Run("asComponent:Init(count, object, template, update) n = 1 asComponent:OnShow(true)");
    EXPECT_EQ(ShownIndexes(list), (std::vector<std::int32_t>{0}));
}

TEST_F(LuaQuixListViewTest, ACountOfZeroShowsNothingAndIsTheEnd) {
    Run("n = 0 list:OnShow(true)");
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_TRUE(list->ShowItems().empty());
    // An empty list answers the two questions differently: it is at its end but not at its top.
    EXPECT_TRUE(env.DoString("return list:IsEnd()", "end")[0].As<bool>());
    EXPECT_FALSE(env.DoString("return list:IsTop()", "top")[0].As<bool>());
    // No view to name: the script sees the error.
    EXPECT_THROW(env.DoString("return list:GetBottomIdx()", "bottom"), std::exception);
}

TEST_F(LuaQuixListViewTest, AddListMovesTheShownEntriesUnderTheirNewIndexesOnceEach) {
    Run("list:OnShow(true)");
    Settle();
    // Entry i starts at 5 + 110 * i. Entry 3 covers 335..435 and crosses the view's bottom at 400,
    // while entry 4 starts at 445, so the shown set reaches one entry past the view.
    ASSERT_EQ(ShownIndexes(list), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    std::vector<int> ids;
    // The table numbers are noted before the change, to prove afterwards that the same item views
    // moved and none were made anew.
    for (const auto& ref : list->ShowItems())
        ids.push_back(TableId(ref.Get()));
    const float y = content->AnchoredPosition().y;
    TakeCalls();
    // The count grows from 20 to 30, so the entries on show move up by the difference: the old
    // entry 0 is now entry 10.
    Run("n = 30 list:AddList()");
    std::vector<std::string> expected;
    // Updates alone are expected. A template or object call in the log would mean that a view was
    // fetched or built again.
    for (int i = 0; i < 5; ++i)
        expected.push_back("update " + std::to_string(ids[static_cast<std::size_t>(i)]) + " " +
                           std::to_string(10 + i));
    EXPECT_EQ(TakeCalls(), expected);
    EXPECT_EQ(ShownIndexes(list), (std::vector<std::int32_t>{10, 11, 12, 13, 14}));
    // The content stays where it was, so the same views remain in the same place under their new
    // indexes.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, y);
    EXPECT_EQ(list->DataCount(), 30);
}

TEST_F(LuaQuixListViewTest, APooledItemViewKeepsItsTableForAnotherEntry) {
    Run("list:OnShow(true)");
    Settle();
    const int releasedId = TableId(list->ShowItems()[4].Get());
    Run("list.ListView:Remove(4)");
    // Drops whatever the show and the removal logged, so the check sees only the calls made by
    // Insert.
    TakeCalls();
    Run("list.ListView:Insert(3)");
    // No "object" stands between the two calls: the view released by Remove(4) is taken again with
    // its old table and now shows entry 3.
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"template 3", "update " + std::to_string(releasedId) + " 3"}));
}

TEST_F(LuaQuixListViewTest, TheContentIsProtectedForOneClearOnly) {
    Run("list:OnShow(true)");
    Settle();
    const int children = content->GetTransform()->ChildCount();
    ASSERT_GT(children, 0);
    // The flag holds for a single Clear, which sets it back to true. The second Clear further down
    // therefore destroys the content without any further setting.
    Run("list.IsClearScrollViewContent = false list:Clear()");
    EXPECT_TRUE(env.DoString("return list.IsClearScrollViewContent", "flag")[0].As<bool>());
    // Destroyed objects may stay among the children until the frame ends, so a frame has to pass
    // before the count proves anything.
    player.RunFrame();
    EXPECT_EQ(content->GetTransform()->ChildCount(), children);
    // The pools stay usable: showing again makes no new table.
    const int madeBefore = env.DoString("return made", "made")[0].As<int>();
    Run("list:OnShow(false)");
    EXPECT_EQ(env.DoString("return made", "made")[0].As<int>(), madeBefore);
    Run("list:Clear()");
    player.RunFrame();
    EXPECT_EQ(content->GetTransform()->ChildCount(), 0);
}

TEST_F(LuaQuixListViewTest, OnShowTrueDestroysTheContentBeforeRebuilding) {
    Run("list:OnShow(true)");
    Settle();
    // Refs are taken to the old children so that they can still be asked about after the second
    // OnShow.
    std::vector<engine::Ref<engine::GameObject>> old;
    for (int i = 0; i < content->GetTransform()->ChildCount(); ++i)
        old.emplace_back(content->GetTransform()->GetChild(i)->GetGameObject());
    const int madeBefore = env.DoString("return made", "made")[0].As<int>();
    Run("list:OnShow(true)");
    // Either state is accepted: already gone, or marked and waiting for the end of the frame.
    for (const auto& go : old)
        EXPECT_TRUE(!go || go->IsMarkedForDestroy());
    // The old tables went with their views, so the rebuild must make new ones. This contrasts with
    // OnShow(false) after a protected Clear, which makes none.
    EXPECT_GT(env.DoString("return made", "made")[0].As<int>(), madeBefore);
    Settle();
    EXPECT_EQ(ShownIndexes(list), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(LuaQuixListViewTest, RecordedSizesOfShownEntriesAreForgottenByClear) {
    Run("list:OnShow(true)");
    Settle();
    // Entry 40 is outside the 20 entries and not on show, so it records nothing, which leaves one
    // record for the two calls.
    Run("list:SetShowItemHVByIdx(2) list:SetShowItemHVByIdx(40)");
    ASSERT_EQ(list->allItemsV2.size(), 1u);
    // The first argument picks the axis: 1 gives the height of 100 and 0 the width of 300.
    EXPECT_FLOAT_EQ(list->GetAllItemVal(1, 0), 100.0f);
    EXPECT_FLOAT_EQ(list->GetAllItemVal(0, 0), 300.0f);
    Run("list:Clear()");
    EXPECT_TRUE(list->allItemsV2.empty());
}

TEST_F(LuaQuixListViewTest, ScrollReportsReachTheScriptListenerAndTheElasticityIsSet) {
    Run("reports = 0 list:SetLuaRectValueChanged(function(v) reports = reports + 1 end) "
        "list:SetElasSticity(0.3)");
    EXPECT_FLOAT_EQ(scroll->elasticity, 0.3f);
    Run("list:OnShow(true)");
    Settle();
    // Showing the list may itself send reports, so the count is read once the list has settled.
    // One move followed by one frame must then add exactly one.
    const int before = env.DoString("return reports", "reports")[0].As<int>();
    content->SetAnchoredPosition(engine::Vector2{0.0f, 120.0f});
    player.RunFrame();
    EXPECT_EQ(env.DoString("return reports", "reports")[0].As<int>(), before + 1);
}

TEST_F(LuaQuixListViewTest, AnItemWithoutALuaListItemFailsItsUpdate) {
    Run("tpl = otherTpl");
    // The template function reads tpl when it is called, so replacing the global is enough to hand
    // out a template with no LuaListItem. The error has to travel through the script call and come
    // out as an exception.
    env.SetGlobal("tpl", templateB);
    EXPECT_THROW(Run("list:OnShow(true)"), std::exception);
}

TEST_F(LuaQuixListViewTest, TheGridScriptListCountsShowsAndAnswersIsEnd) {
    engine::GameObject* gridObject = engine::GameObject::Create("Grid");
    engine::RectTransform::GetOrAdd(gridObject)->SetSizeDelta(engine::Vector2{300.0f, 400.0f});
    auto* gridScroll = gridObject->AddComponent<engine::ScrollRect>();
    engine::GameObject* inside = engine::GameObject::Create("GridContent");
    inside->GetTransform()->SetParent(gridObject->GetTransform(), false);
    gridScroll->content = engine::RectTransform::GetOrAdd(inside);
    auto* grid = gridObject->AddComponent<LuaQuixMultipleListView>();
    env.SetGlobal("grid", grid);
    // Asked before Init, the grid has no list to answer for it, so the call has to raise an error.
    EXPECT_THROW(env.DoString("return grid:IsEnd()", "none"), std::exception);
    Run("n = 4 grid:Init(count, object, template, update) grid:OnShow(false)");
    // Three columns of 100: four cells, each made, filled, and filled again by OnShow.
    EXPECT_EQ(grid->ShowItems().size(), 4u);
    EXPECT_EQ(grid->OldCount(), 4);
    EXPECT_TRUE(env.DoString("return grid:IsEnd()", "end")[0].As<bool>());
    const std::vector<std::string> calls = TakeCalls();
    // The template of entry 0 for the measures, then per cell template, object, update; then the
    // updates of OnShow.
    ASSERT_EQ(calls.size(), 1u + 4u * 3u + 4u);
    EXPECT_EQ(calls.front(), "template 0");
    // Tables count from 1 and entries from 0, so the last of four cells reads "update 4 3".
    EXPECT_EQ(calls.back(), "update 4 3");
}

TEST_F(LuaQuixListViewTest, TheBaseSurfaceTakesScriptCallbacksOnAnyList) {
    auto* plain = engine::GameObject::Create("Other");
    engine::RectTransform::GetOrAdd(plain)->SetSizeDelta(engine::Vector2{300.0f, 400.0f});
    auto* plainScroll = plain->AddComponent<QuixScrollRect>();
    engine::GameObject* inside = engine::GameObject::Create("OtherContent");
    inside->GetTransform()->SetParent(plain->GetTransform(), false);
    plainScroll->content = engine::RectTransform::GetOrAdd(inside);
    inside->AddComponent<engine::VerticalLayoutGroup>();
    auto* layout = plain->AddComponent<QuixListViewLayout>();
    // Passed as the base type, so the script can use this list even though it is no Lua list and
    // was never given the four functions through Init.
    env.SetGlobal("layout", static_cast<QuixListViewBase*>(layout));
    // Entry 1 is selected before the list is shown, so its very first fill already sees IsSelected
    // as true. Remove(-1) must neither refill nor drop an entry.
    Run(R"lua(
        filled = {}
        layout.onItemCount = function(l) return 3 end
        layout.onGetTemplate = function(i) return tpl end
        layout.onUpdateItem = function(item, i) filled[#filled + 1] = i .. ":" .. tostring(item.IsSelected) end
        layout:SelectAtIndex(1)
        layout:Show(true)
        layout:Remove(-1)
    )lua");
    EXPECT_TRUE(env.DoString("return layout.isInit", "init")[0].As<bool>());
    EXPECT_EQ(env.DoString("return layout.SelectedIndex", "selected")[0].As<int>(), 1);
    // Three fills in index order, one per entry: the show fills each once and the refused removal
    // adds none.
    EXPECT_EQ(env.DoString("return table.concat(filled, ' ')", "filled")[0].As<std::string>(),
              "0:false 1:true 2:false");
    EXPECT_EQ(ShownIndexes(layout), (std::vector<std::int32_t>{0, 1, 2}));
}

}  // namespace
}  // namespace lists_test

// The widget's list setters from a real Lua VM: every list control hands the cell's own UIWidget
// and its index to the script's function (1-based for the zoom view), and the button setters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "ui/controls/input/buttons.h"
#include "ui/controls/input/long_press_button.h"
#include "ui/controls/lists/lists_scripts.h"
#include "ui/controls/lists/ui_circular_scroll_view.h"
#include "ui/controls/lists/ui_custom_scroll_rect.h"
#include "ui/controls/lists/ui_shrink_list.h"
#include "ui/controls/lists/zoom_scroll_view.h"
#include "ui/framework/animation/ui_tweener_style.h"
#include "util/ui_widget.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Runs the widget's setters from Lua and checks what reaches the script and what changes in the
// C++ controls. The constructor registers the types with the binder and publishes a host widget as
// the global w. Control then builds a view and binds it to that host, and the order of binding
// gives the number a script passes as its first argument. The Lua function item records each cell
// it is handed in the table seen, which Seen reads back as strings. A setter can therefore be
// called only after its control has been bound.
class WidgetListSettersTest : public ::testing::Test {
protected:
    WidgetListSettersTest() {
        ScriptBinder& b = env.Binder();
        b.Class<engine::Object>().Property("name", [](engine::Object& o) { return std::string(o.Name()); });
        b.Class<engine::GameObject>().Base<engine::Object>();
        UIWidget::BindScript(b);
        BindListScripts(b);
        // What the test reads of a cell: its object's name.
        b.Class<UIWidget>().Property("cellName",
                                     [](UIWidget& w) { return std::string(w.GetGameObject()->Name()); });
        host = GameObject::Create("Window")->AddComponent<UIWidget>();
        env.SetGlobal("w", host);
        // Both names are Lua globals, so later chunks can pass item to a setter or replace seen
        // with an empty table. Entries look like 0@1: the cell's object name, then the index the
        // script received.
        env.DoString(R"lua(
            seen = {}
            function item(cell, i) seen[#seen + 1] = cell.cellName .. "@" .. i end
        )lua",
                     "setup");
    }

    // A view of a size with a top-left content and a cell template carrying a widget.
    template <class C>
    C* Control(Vector2 view, Vector2 cell, bool templateInContent = true) {
        GameObject* go = GameObject::Create("View");
        RectTransform* rect = RectTransform::GetOrAdd(go);
        rect->SetPivot(Vector2{0.0f, 1.0f});
        rect->SetSizeDelta(view);
        engine::ScrollRect* scroll = nullptr;
        // A control that is itself a scroll rect must not get a second one. For the others the
        // scroll rect is added first, so it is already on the object when the control arrives.
        if constexpr (!std::is_base_of_v<engine::ScrollRect, C>)
            scroll = go->AddComponent<engine::ScrollRect>();
        C* control = go->AddComponent<C>();
        if constexpr (std::is_base_of_v<engine::ScrollRect, C>) scroll = control;
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        GameObject* inside = GameObject::Create("Content");
        inside->GetTransform()->SetParent(go->GetTransform(), false);
        RectTransform* content = RectTransform::GetOrAdd(inside);
        content->SetAnchorMin(Vector2{0.0f, 1.0f});
        content->SetAnchorMax(Vector2{0.0f, 1.0f});
        content->SetPivot(Vector2{0.0f, 1.0f});
        content->SetSizeDelta(view);
        scroll->content = content;
        // Each call overwrites this member, so a test that needs the template has to use it before
        // building the next control.
        templateObject = GameObject::Create("Cell");
        RectTransform* cellRect = RectTransform::GetOrAdd(templateObject);
        cellRect->SetAnchorMin(Vector2{0.0f, 1.0f});
        cellRect->SetAnchorMax(Vector2{0.0f, 1.0f});
        cellRect->SetSizeDelta(cell);
        templateObject->AddComponent<UIWidget>();
        // Controls that take their cell from under the content need it parented there. Those given
        // the cell through a field are built with false, and the template stays at the root.
        if (templateInContent) templateObject->GetTransform()->SetParent(inside->GetTransform(), false);
        // Binding appends to the host's list: the first control is reached as 0 from Lua, the
        // second as 1, and so on.
        host->Bind(control);
        return control;
    }
    std::vector<std::string> Seen() {
        std::vector<std::string> out;
        // The table is looked up by name on each call, because a chunk may have assigned a new one
        // since the last read.
        for (const lua::LuaRef& v : env.Global("seen").Values())
            out.push_back(v.As<std::string>());
        return out;
    }

    // Members are destroyed in reverse order, so the Lua environment goes before the player.
    engine::Player player;
    lua::LuaEnv env;
    UIWidget* host = nullptr;
    GameObject* templateObject = nullptr;
};

TEST_F(WidgetListSettersTest, EveryListHandsTheCellsWidgetAndIndexToTheScript) {
    auto* circular = Control<UICircularScrollView>(Vector2{400.0f, 400.0f}, Vector2{100.0f, 100.0f});
    circular->m_Direction = UICircularScrollView::e_Direction::Vertical;
    // The arguments start with the bound index 0 and the cell count 2. The cell named 0 arrives as
    // 1, so the script side is one ahead of the name.
    env.DoString("w:SetScrollRect(0, 2, item, nil, nil, false, 0)", "circular");
    EXPECT_EQ(Seen(), (std::vector<std::string>{"0@1", "1@2"}))
        << "cells named by index, 1-based for the script";

    auto* custom = Control<UICustomScrollRect>(Vector2{400.0f, 400.0f}, Vector2{100.0f, 100.0f}, false);
    custom->m_CellGameObject = templateObject;
    // Emptying seen first keeps the previous control's entries out of the comparison.
    env.DoString("seen = {}; w:SetCustomScrollRect(1, 2, item, 0, false)", "custom");
    player.RunFrame();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"0@1", "1@2"}));

    Control<ZoomScrollView>(Vector2{600.0f, 300.0f}, Vector2{200.0f, 100.0f});
    env.DoString("seen = {}; w:SetZoomScrollRect(2, 3, item, nil, 0, false)", "zoom");
    // Clones keep the template's name here, so only the number after the @ tells the cells apart.
    EXPECT_EQ(Seen(), (std::vector<std::string>{"Cell(Clone)@1", "Cell(Clone)@2", "Cell(Clone)@3"}));
    // Script index 5 lies past the three cells and ends on the last one, which is 2 when counted
    // from zero.
    env.DoString("w:SetZSRSelectIndex(2, 5, false)", "select");
    player.RunFrames(3);
    EXPECT_EQ(host->TryFindComponent<ZoomScrollView>(2, "ZoomScrollView")->CurSelectIndex(), 2)
        << "clamped to 3 cells";

    auto* shrink = Control<UIShrinkList>(Vector2{400.0f, 300.0f}, Vector2{400.0f, 100.0f}, false);
    // One object serves as both the group and the sub-cell template, which is enough because only
    // the flat count is compared.
    shrink->GameObjectTmpls = {engine::Ref<GameObject>(templateObject),
                               engine::Ref<GameObject>(templateObject)};
    // The sign gives the starting state: 1 is an open group with one sub-cell, -1 a closed group
    // with one. The flat list is therefore 2 + 1 = 3 cells.
    env.DoString("seen = {}; w:SetShrinkList(3, {[1] = 1, [2] = -1}, item)", "shrink");
    ASSERT_EQ(shrink->FlatCells().size(), 3u);
    env.DoString("w:SetShrinkSubListOpen(3, 0)", "open");
    EXPECT_EQ(shrink->FlatCells().size(), 2u) << "the inverted flag: Open closes group 0";
    env.DoString("w:SetShrinkSubListClose(3, 0)", "close");
    EXPECT_EQ(shrink->FlatCells().size(), 3u);
}

// Covers the shift in both directions: script index 5 becomes 4 in the control, and the selection
// callback gives the script 5 again.
TEST_F(WidgetListSettersTest, TheZoomViewCountsFromOneOnTheScriptSide) {
    Control<ZoomScrollView>(Vector2{600.0f, 300.0f}, Vector2{200.0f, 100.0f});
    env.DoString(R"lua(
        picked = {}
        w:SetZoomScrollRect(0, 6, nil, function(cell, i) picked[#picked + 1] = i end, 1, false)
    )lua",
                 "zoom");
    auto* zoom = host->TryFindComponent<ZoomScrollView>(0, "ZoomScrollView");
    EXPECT_EQ(zoom->CurSelectIndex(), 0) << "initIndex 1 (and 0) start at the first cell";
    env.DoString("w:SetZSRSelectIndex(0, 5, false)", "select");
    player.RunFrames(3);
    EXPECT_EQ(zoom->CurSelectIndex(), 4);
    std::vector<int> picked;
    for (const lua::LuaRef& v : env.Global("picked").Values())
        picked.push_back(v.As<int>());
    // The 1 comes from the initial selection and the 5 from the move. Cells 2 to 4 in between are
    // not reported.
    EXPECT_EQ(picked, (std::vector<int>{1, 5}));
}

// The two setters treat a second listener differently: on the no-drag button b replaces a, while
// on the long-press button 2 is added after 1. The hold and rate times are those of the last call.
TEST_F(WidgetListSettersTest, ButtonSetters) {
    auto* noDrag = GameObject::Create("NoDrag")->AddComponent<NoDragButton>();
    host->Bind(noDrag);
    auto* longPress = GameObject::Create("Long")->AddComponent<LongPressButton>();
    host->Bind(longPress);
    // The string must exist before a click, because joining nil with a string is an error in Lua.
    env.DoString(R"lua(
        clicks = ""
        w:AddNoDragClickListener(0, function() clicks = clicks .. "a" end, true)
        w:AddNoDragClickListener(0, function() clicks = clicks .. "b" end, false)
        w:AddLongPressClickListener(1, function() clicks = clicks .. "1" end, true, 1, 0.1)
        w:AddLongPressClickListener(1, function() clicks = clicks .. "2" end, false, 2, 0.3)
    )lua",
                 "buttons");
    engine::PointerEventData e;
    noDrag->OnPointerClick(e);
    longPress->onClick.Invoke();
    EXPECT_EQ(env.Global("clicks").As<std::string>(), "b12");
    EXPECT_FLOAT_EQ(longPress->HoldTime(), 2.0f);
    EXPECT_FLOAT_EQ(longPress->RateTime(), 0.3f);
    // Number 0 is bound to a button, not a scroll view, and the setter throws for the wrong type
    // instead of ignoring the call.
    EXPECT_THROW(host->SetScrollRect(0, 1, nullptr, nullptr, nullptr, false, 0), UIWidgetException);
}

TEST_F(WidgetListSettersTest, TweenStyle5PlaysByTypeAndIgnoresOtherTypes) {
    auto* style = GameObject::Create("Styled")->AddComponent<UITweenerStyle5>();
    GameObject* inside = GameObject::Create("Inside");
    inside->GetTransform()->SetParent(style->GetTransform(), false);
    // Starting at 50 separates the outcomes: an ignored type leaves x at 50, while a finished
    // slide ends at 0.
    inside->GetTransform()->SetLocalPosition(engine::Vector3{50.0f, 0.0f, 0.0f});
    style->content = inside->GetTransform();
    host->Bind(style);
    env.DoString("w:SetTweenAnimStyle5(0, 4)", "none");
    player.RunFrames(20);
    EXPECT_FLOAT_EQ(inside->GetTransform()->LocalPosition().x, 50.0f) << "type 4 does nothing";
    env.DoString("w:SetTweenAnimStyle5(0, 3)", "left");
    // One frame is enough to start the slide but not to finish it, so the content is still left of
    // its resting place.
    player.RunFrame();
    EXPECT_LT(inside->GetTransform()->LocalPosition().x, 0.0f) << "slides in from the left";
    player.RunFrames(20);
    EXPECT_FLOAT_EQ(inside->GetTransform()->LocalPosition().x, 0.0f);
}

}  // namespace

// The scroll views' own script surface from a real Lua VM: the circular view set up and shown by
// the script (its fields, Init, the table of templates), the other views' building operations
// and fields, and the widget's setters that take script functions for scroll events and world
// buttons.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "ui/controls/lists/banner_scroll_view.h"
#include "ui/controls/lists/lists_scripts.h"
#include "ui/controls/lists/ui_circular_scroll_view.h"
#include "ui/controls/lists/ui_shrink_list.h"
#include "ui/controls/lists/zoom_scroll_view.h"
#include "ui/framework/ui_links.h"
#include "util/ui_widget.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// A world button as the test's seam knows it.
class ScriptsTestWorldButton : public engine::MonoBehaviour {
public:
    // Empty while no script listens; the last test checks that through its conversion to bool.
    std::function<void()> handler;
};

class ScriptsTestClickSeam : public IScene3DUIClick {
public:
    // Refuses a component that is not a world button and leaves it untouched. An empty handler is
    // stored like any other, which is how a removal becomes visible.
    bool SetClickEventHandler(engine::Component* element, std::function<void()> handler) override {
        auto* button = dynamic_cast<ScriptsTestWorldButton*>(element);
        if (!button) return false;
        button->handler = std::move(handler);
        return true;
    }
};

// Gives each test its own Lua VM with the engine types, the widget and the list controls bound.
// Scripts reach the C++ side through three globals: w is the host widget, while view and
// cellTemplate are set by View. Results come back as Lua globals, which the tests read through
// env.
class ScrollViewScriptsTest : public ::testing::Test {
protected:
    ScrollViewScriptsTest() {
        ScriptBinder& b = env.Binder();
        // Only a few engine members are bound, among them the name and the vector's x and y that
        // the scripts below read. A script that uses another one needs it bound here.
        b.Class<engine::Object>().Property("name", [](engine::Object& o) { return std::string(o.Name()); });
        b.Class<engine::GameObject>().Base<engine::Object>();
        b.Class<engine::Component>().Property("gameObject",
                                              [](engine::Component& c) { return c.GetGameObject(); });
        b.Class<engine::RectTransform>().Base<engine::Component>();
        b.Class<engine::Vector2>().Field("x", &engine::Vector2::x).Field("y", &engine::Vector2::y);
        UIWidget::BindScript(b);
        BindListScripts(b);
        host = GameObject::Create("Window")->AddComponent<UIWidget>();
        env.SetGlobal("w", host);
    }
    // The seam is set through a static call and would outlive the test. Left in place, it would
    // upset the check that a click listener fails without a world map.
    ~ScrollViewScriptsTest() override { UILinks::SetScene3DUIClick(nullptr); }

    // A view with a top-left content and, inside it, a cell template of the given size.
    template <class C>
    C* View(Vector2 view, Vector2 cell) {
        GameObject* go = GameObject::Create("View");
        RectTransform* rect = RectTransform::GetOrAdd(go);
        // View, content and cell hang from the top left, so x grows to the right and y runs
        // negative downwards in the expected positions.
        rect->SetPivot(Vector2{0.0f, 1.0f});
        rect->SetSizeDelta(view);
        auto* scroll = go->AddComponent<engine::ScrollRect>();
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        GameObject* inside = GameObject::Create("Content");
        inside->GetTransform()->SetParent(go->GetTransform(), false);
        content = RectTransform::GetOrAdd(inside);
        content->SetAnchorMin(Vector2{0.0f, 1.0f});
        // Both anchors lie on one point, so the content's rect is exactly as large as its size
        // delta, and the width and height checks can read it directly.
        content->SetAnchorMax(Vector2{0.0f, 1.0f});
        content->SetPivot(Vector2{0.0f, 1.0f});
        content->SetSizeDelta(view);
        scroll->content = content;
        cellTemplate = GameObject::Create("Cell");
        RectTransform* cellRect = RectTransform::GetOrAdd(cellTemplate);
        cellRect->SetAnchorMin(Vector2{0.0f, 1.0f});
        cellRect->SetAnchorMax(Vector2{0.0f, 1.0f});
        cellRect->SetSizeDelta(cell);
        cellTemplate->GetTransform()->SetParent(inside->GetTransform(), false);
        C* control = go->AddComponent<C>();
        // A later call in the same test replaces these globals, so the next script speaks to the
        // newest control.
        env.SetGlobal("view", control);
        env.SetGlobal("cellTemplate", cellTemplate);
        return control;
    }
    // Reads a Lua list whose entries are strings; the scripts put numbers through tostring before
    // storing them.
    std::vector<std::string> Strings(const char* global) {
        std::vector<std::string> out;
        for (const lua::LuaRef& v : env.Global(global).Values())
            out.push_back(v.As<std::string>());
        return out;
    }

    // Declared before env and therefore destroyed after it: the VM goes first, while the player
    // still exists.
    engine::Player player;
    lua::LuaEnv env;
    UIWidget* host = nullptr;
    RectTransform* content = nullptr;
    GameObject* cellTemplate = nullptr;
};

// The script sets the grid up field by field and fills it: m_Row 3, 7 cells 100 x 50 with
// spacing 10 put cell 4 (index 3, 0-based) at the start of the second line.
TEST_F(ScrollViewScriptsTest, TheScriptSetsUpAndFillsACircularGrid) {
    auto* grid = View<UICircularScrollView>(Vector2{330.0f, 300.0f}, Vector2{100.0f, 50.0f});
    env.DoString(R"lua(
        view.m_Direction = CS.UICircularScrollView.e_Direction.Vertical
        view.m_Row = 3
        view.m_Spacing = 10
        view.m_CellGameObject = cellTemplate
        filled, ends = {}, {}
        view:Init(function(cell, i) filled[#filled + 1] = cell.name .. "@" .. i end,
                  function(top) ends[#ends + 1] = "top" end,
                  function(bottom) ends[#ends + 1] = "bottom" end,
                  CS.UICircularScrollView.e_CellAnimType.Null)
        view:ShowList(7, false)
        row, cellName, direction = view.m_Row, view.m_CellGameObject.name, view.m_Direction
    )lua",
                 "grid");
    // The cell objects are named from 0 but the script's index starts at 1, hence pairs such as
    // 0@1.
    EXPECT_EQ(Strings("filled"), (std::vector<std::string>{"0@1", "1@2", "2@3", "3@4", "4@5", "5@6", "6@7"}));
    EXPECT_EQ(env.Global("row").As<int>(), 3);
    EXPECT_EQ(env.Global("cellName").As<std::string>(), "Cell");
    // The enum value reaches Lua as a plain integer.
    EXPECT_EQ(env.Global("direction").As<int>(), 1);
    ASSERT_EQ(grid->CellInfos().size(), 7u);
    EXPECT_FLOAT_EQ(grid->CellInfos()[4].pos.x, 110.0f);
    EXPECT_FLOAT_EQ(grid->CellInfos()[4].pos.y, -60.0f);
    // Writing an unknown field raises an error instead of quietly adding it to the object, so a
    // misspelt name in a script shows up.
    EXPECT_THROW(env.DoString("view.m_NoSuchField = 1", "unknown"), std::exception);
}

TEST_F(ScrollViewScriptsTest, TheScriptBuildsTheZoomViewAndTheShrinkList) {
    auto* zoom = View<ZoomScrollView>(Vector2{600.0f, 300.0f}, Vector2{200.0f, 100.0f});
    zoom->GetGameObject()->GetComponent<engine::ScrollRect>()->vertical = false;
    env.DoString(R"lua(
        view.isSnap = true
        view.gridSpace = 20
        starts, picks = 0, {}
        view.OnScrollStartDrag = function() starts = starts + 1 end
        view:InitList(5, function(cell, i) end, function(cell, i) picks[#picks + 1] = tostring(i) end, 0, false)
        view:SnapMove(1, false)
    )lua",
                 "zoom");
    player.RunFrames(60);
    // Five cells of 200 and four gaps of 20 make 1080. The other 400 equals the view's 600 less
    // one cell.
    EXPECT_FLOAT_EQ(content->GetRect().width, 1480.0f);
    EXPECT_EQ(env.Global("starts").As<int>(), 1) << "the move starts like a drag";
    // The first pick comes from the start index 0 and the second from the move to 1.
    EXPECT_EQ(Strings("picks"), (std::vector<std::string>{"0", "1"})) << "0-based on the view itself";

    // This call also moves content to the new list, so the height below is the shrink list's.
    auto* shrink = View<UIShrinkList>(Vector2{400.0f, 300.0f}, Vector2{400.0f, 100.0f});
    GameObject* sub = GameObject::Create("Sub");
    RectTransform::GetOrAdd(sub)->SetSizeDelta(Vector2{400.0f, 60.0f});
    env.SetGlobal("subTemplate", sub);
    env.DoString(R"lua(
        view.m_Spacing = 10
        view.GameObjectTmpls = { cellTemplate, subTemplate }
        view:Init(function() end)
        view:Show({ 3, -2, 0 })
    )lua",
                 "shrink");
    // Three heads of 100 and three sub cells of 60 make 480, and six spacings of 10 bring it to
    // 540. Only the 3 adds sub cells; the -2 and the 0 add just their heads, which gives the six
    // flat cells.
    EXPECT_FLOAT_EQ(content->GetRect().height, 540.0f);
    EXPECT_EQ(shrink->FlatCells().size(), 6u);
}

TEST_F(ScrollViewScriptsTest, TheBannersFieldsAndIndexCallbackAreTheScripts) {
    // The banner is built by hand without a scroll rect or a cell, so its CellCount reads 0.
    GameObject* go = GameObject::Create("Banner");
    RectTransform::GetOrAdd(go)->SetSizeDelta(Vector2{600.0f, 200.0f});
    auto* banner = go->AddComponent<BannerScrollView>();
    env.SetGlobal("banner", banner);
    env.DoString(R"lua(
        banner.mAutoLoop = true
        banner.mTweenStepNum = 30
        banner.MMoveAxisType = CS.BannerScrollView.AxisType.Vertical
        banner:RegisterIndexCb(function(n) lastIndex = n end)
        cells = banner.CellCount
    )lua",
                 "banner");
    // Read from the C++ object, so the script's writes are shown to reach the real fields and not
    // a copy in Lua.
    EXPECT_TRUE(banner->mAutoLoop);
    EXPECT_EQ(banner->mTweenStepNum, 30);
    EXPECT_EQ(banner->MMoveAxisType, BannerScrollView::AxisType::Vertical);
    EXPECT_EQ(env.Global("cells").As<int>(), 0);
}

TEST_F(ScrollViewScriptsTest, TheWidgetHandsScrollPositionsAndWorldButtonClicksToTheScript) {
    View<UICircularScrollView>(Vector2{300.0f, 300.0f}, Vector2{100.0f, 100.0f});
    auto* scroll = content->GetTransform()->Parent()->GetComponent<engine::ScrollRect>();
    // The order of the two Bind calls sets the keys used by the script: the scroll rect is 0 and
    // the button is 1.
    host->Bind(scroll);
    auto* button = GameObject::Create("WorldButton")->AddComponent<ScriptsTestWorldButton>();
    host->Bind(button);
    env.DoString(R"lua(
        moved = {}
        id = w:AddScrollRectListener(0, function(v) moved[#moved + 1] = tostring(v.y) end)
    )lua",
                 "listen");
    // The event is raised directly, so no drag or frame is needed.
    scroll->onValueChanged.Invoke(Vector2{0.0f, 0.25f});
    // Removal takes the id that the add call returned. The 0.5 sent afterwards must therefore not
    // appear in moved.
    env.DoString("w:RemoveScrollRectListener(0, id)", "unlisten");
    scroll->onValueChanged.Invoke(Vector2{0.0f, 0.5f});
    EXPECT_EQ(Strings("moved"), (std::vector<std::string>{"0.25"}));

    EXPECT_THROW(env.DoString("w:AddScene3DUIClickListener(1, function() end, false)", "no map"),
                 std::exception)
        << "without the world map no key holds a world button";
    // From here on the widget has something to pass world buttons to; the same call for key 1
    // failed a moment ago.
    UILinks::SetScene3DUIClick(std::make_shared<ScriptsTestClickSeam>());
    env.DoString(R"lua(
        clicks = ""
        w:AddScene3DUIClickListener(1, function() clicks = clicks .. "a" end, true)
        w:AddScene3DUIClickListener(1, function() clicks = clicks .. "b" end, false)
    )lua",
                 "world button");
    ASSERT_TRUE(button->handler);
    button->handler();
    EXPECT_EQ(env.Global("clicks").As<std::string>(), "b") << "one handler, the last one";
    env.DoString("w:RemoveScene3DUIClickListener(1)", "remove");
    // The removal goes through the seam too and leaves the button with an empty handler.
    EXPECT_FALSE(button->handler);
    // Key 0 holds the scroll rect. The seam's cast fails and it returns false, which reaches the
    // script as an error.
    EXPECT_THROW(env.DoString("w:AddScene3DUIClickListener(0, function() end, false)", "not a button"),
                 std::exception);
}

}  // namespace

// The script surface of the list and scroll views and the widget's list, scroll and
// special-button setters. Script functions become the controls' callbacks; a function given as
// nil calls nothing.

#include "ui/controls/lists/lists_scripts.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/types/component_types.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "ui/controls/lists/banner_scroll_view.h"
#include "ui/controls/lists/scroll_bar_hide.h"
#include "ui/controls/lists/ui_circular_scroll_view.h"
#include "ui/controls/lists/ui_custom_scroll_rect.h"
#include "ui/controls/lists/ui_loop_list_adapters.h"
#include "ui/controls/lists/ui_shrink_list.h"
#include "ui/controls/lists/zoom_scroll_view.h"
#include "util/ui_widget.h"

namespace {

UIWidget::ItemFun ListsItemFun(const lua::LuaRef& fn) {
    if (!fn.IsFunction()) return nullptr;
    return [fn](UIWidget* cell, int index) { fn.Call(cell, index); };
}

UIWidget::EdgeFun ListsEdgeFun(const lua::LuaRef& fn) {
    if (!fn.IsFunction()) return nullptr;
    return [fn](bool value) { fn.Call(value); };
}

std::function<void()> ListsAction(const lua::LuaRef& fn) {
    if (!fn.IsFunction()) return nullptr;
    return [fn] { fn.Call(); };
}

// The integer pairs of a script table, in its own order; other pairs are passed over.
std::vector<std::pair<int, int>> ListsIntPairs(const lua::LuaRef& table) {
    std::vector<std::pair<int, int>> pairs;
    if (!table.IsTable()) return pairs;
    lua_State* L = table.State();
    lua_checkstack(L, 3);
    table.Push(L);
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        if (lua_isinteger(L, -2) && lua_isinteger(L, -1))
            pairs.emplace_back(static_cast<int>(lua_tointeger(L, -2)),
                               static_cast<int>(lua_tointeger(L, -1)));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return pairs;
}

std::vector<int> ListsIntArray(const lua::LuaRef& table) {
    std::vector<int> values;
    for (const lua::LuaRef& v : table.Values())
        values.push_back(v.As<int>());
    return values;
}

void BindWidgetListSetters(ScriptBinder& b) {
    using W = UIWidget;
    b.Class<W>()
        .Method("AddNoDragClickListener",
                [](W& w, int key, const lua::LuaRef& action, bool reset) {
                    w.AddNoDragClickListener(key, ListsAction(action), reset);
                })
        .Method("RemoveNoDragClickListener", &W::RemoveNoDragClickListener)
        .Method("AddLongPressClickListener",
                [](W& w, int key, const lua::LuaRef& action, bool reset, float holdTime, float rateTime) {
                    return w.AddLongPressClickListener(key, ListsAction(action), reset, holdTime, rateTime);
                })
        .Method("RemoveAllLongPressClickListener", &W::RemoveAllLongPressClickListener)
        .Method("ForceStopLongPress", &W::ForceStopLongPress)
        .Method("IsLongPress", &W::IsLongPress)
        .Method("GetLongPressCallCount", &W::GetLongPressCallCount)
        .Method("SetDragThreshold", &W::SetDragThreshold)
        .Method("RemoveAllScrollRectListener", &W::RemoveAllScrollRectListener)
        .Method("ScrollMoveTo", &W::ScrollMoveTo)
        .Method("ScrollHMoveTo", &W::ScrollHMoveTo)
        .Method("SetScrollRectVertical", &W::SetScrollRectVertical)
        .Method("SetScrollRect",
                [](W& w, int key, int count, const lua::LuaRef& itemFun, const lua::LuaRef& topFun,
                   const lua::LuaRef& buttomFun, bool initHide, int cellAnimType) {
                    w.SetScrollRect(key, count, ListsItemFun(itemFun), ListsEdgeFun(topFun),
                                    ListsEdgeFun(buttomFun), initHide, cellAnimType);
                })
        .Method("SetIrregularScrollRect",
                [](W& w, int key, int count, const lua::LuaRef& itemFun, const lua::LuaRef& table,
                   const lua::LuaRef& topFun, const lua::LuaRef& buttomFun, bool initHide, int cellAnimType) {
                    const auto types = ListsIntPairs(table);
                    w.SetIrregularScrollRect(key, count, ListsItemFun(itemFun),
                                             table.IsTable() ? &types : nullptr, ListsEdgeFun(topFun),
                                             ListsEdgeFun(buttomFun), initHide, cellAnimType);
                })
        .Method(
            "ScrollUpdateCell",
            [](W& w, int key, const lua::LuaRef& indexs) { w.ScrollUpdateCell(key, ListsIntArray(indexs)); })
        .Method("ScrollUpdateList", &W::ScrollUpdateList)
        .Method("MoveFlittToIndexByScrollRect", &W::MoveFlittToIndexByScrollRect)
        .Method("MoveToIndexByScrollRect", &W::MoveToIndexByScrollRect)
        .Method("MoveToIrregularIndexByScrollRect", &W::MoveToIrregularIndexByScrollRect)
        .Method("ScrollStopMove", &W::ScrollStopMove)
        .Method("SetCustomScrollRect",
                [](W& w, int key, int count, const lua::LuaRef& itemFun, int renderCount, bool occupied) {
                    w.SetCustomScrollRect(key, count, ListsItemFun(itemFun), renderCount, occupied);
                })
        .Method("SetIndexItemHight", &W::SetIndexItemHight)
        .Method("SetZoomScrollRect",
                [](W& w, int key, int count, const lua::LuaRef& itemFun, const lua::LuaRef& selectChangeFun,
                   int initIndex, bool isAnimation) {
                    w.SetZoomScrollRect(key, count, ListsItemFun(itemFun), ListsItemFun(selectChangeFun),
                                        initIndex, isAnimation);
                })
        .Method("SetZSRSelectIndex", &W::SetZSRSelectIndex)
        .Method("SetZSRSelectRight", &W::SetZSRSelectRight)
        .Method("SetZSRSelectLeft", &W::SetZSRSelectLeft)
        .Method("SetShrinkList",
                [](W& w, int key, const lua::LuaRef& t, const lua::LuaRef& itemFun) {
                    w.SetShrinkList(key, ListsIntPairs(t), ListsItemFun(itemFun));
                })
        .Method("SetShrinkSubListOpen", &W::SetShrinkSubListOpen)
        .Method("SetShrinkSubListClose", &W::SetShrinkSubListClose)
        .Method("SetTweenAnimStyle5", &W::SetTweenAnimStyle5);
}

}  // namespace

void BindListScripts(ScriptBinder& b) {
    using C = UICircularScrollView;
    b.Class<C>()
        .Method("UpdateList", &C::UpdateList)
        .Method("UpdateCell", &C::UpdateCell)
        .Method("ShowList", [](C& self, int num, bool initHide) { self.ShowList(num, initHide); })
        .Method("ShowIrregularList", &C::ShowIrregularList)
        .Method("MoveToIndex", &C::MoveToIndex)
        .Method("MoveFlittToIndex", &C::MoveFlittToIndex)
        .Method("MoveToIrregulerIndex", &C::MoveToIrregulerIndex)
        .Method("curFocusMove", &C::curFocusMove)
        .Method("StopMove", &C::StopMove)
        .Method("UpdateSize", &C::UpdateSize)
        .Method("DisposeAll", &C::DisposeAll)
        .Field("m_Row", &C::m_Row)
        .Field("m_Spacing", &C::m_Spacing)
        .Field("m_IsShowArrow", &C::m_IsShowArrow)
        .Field("isAdsorb", &C::isAdsorb)
        .Field("m_MaxCount", &C::m_MaxCount)
        .Field("showDelay", &C::showDelay);
    b.Class<UICustomScrollRect>()
        .Method("UpData", &UICustomScrollRect::UpData)
        .Method("ResetCount", &UICustomScrollRect::ResetCount)
        .Method("Revive", &UICustomScrollRect::Revive)
        .Method("RefurbishDataByIndex", &UICustomScrollRect::RefurbishDataByIndex)
        .Method("SetIndexItemHight", &UICustomScrollRect::SetIndexItemHight);
    b.Class<UIShrinkList>()
        .Method("SetSubListOpen", &UIShrinkList::SetSubListOpen)
        .Method("DisposeAll", &UIShrinkList::DisposeAll);
    b.Class<ZoomScrollView>()
        .Method("SetCurrentIndex", &ZoomScrollView::SetCurrentIndex)
        .Method("SnapMove", &ZoomScrollView::SnapMove)
        .Property("curSelectIndex", [](ZoomScrollView& self) { return self.CurSelectIndex(); });
    b.Class<BannerScrollView>()
        .Method("RegisterIndexCb",
                [](BannerScrollView& self, const lua::LuaRef& cb) {
                    if (!cb.IsFunction()) {
                        self.RegisterIndexCb(nullptr);
                        return;
                    }
                    self.RegisterIndexCb([cb](int n) { cb.Call(n); });
                })
        .Method("MoveToIndex", &BannerScrollView::MoveToIndex)
        .Method("AddChild", &BannerScrollView::AddChild)
        .Method("resizeChildren", &BannerScrollView::resizeChildren)
        .Property("CurrentIndex", [](BannerScrollView& self) { return self.CurrentIndex(); })
        .Property("CellCount", [](BannerScrollView& self) { return self.CellCount(); });
    BindLoopListScripts(b);
    BindWidgetListSetters(b);
}

void RegisterScrollViewTypes() {
    engine::ComponentTypes::Register<UICircularScrollView>("UICircularScrollView");
    engine::ComponentTypes::Register<UICustomScrollRect>("UICustomScrollRect");
    engine::ComponentTypes::Register<UIShrinkList>("UIShrinkList");
    engine::ComponentTypes::Register<ZoomScrollView>("ZoomScrollView");
    engine::ComponentTypes::Register<BannerScrollView>("BannerScrollView");
    engine::ComponentTypes::Register<ScrollBarHide>("ScrollBarHide");
    engine::ComponentTypes::Register<UILoopListItem>("UILoopListItem");
    engine::ComponentTypes::Register<UILoopListDataSource>("UILoopListDataSource");
    engine::ComponentTypes::Register<UILoopListSingleItemDataSource>("UILoopListSingleItemDataSource");
}

// The script surface of the list and scroll views and the widget's list, scroll and
// special-button setters. Script functions become the controls' callbacks; a function given as
// nil calls nothing.

#include "ui/controls/lists/lists_scripts.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/resource/template_fields.h"
#include "platform/tween/tween.h"
#include "platform/types/component_types.h"
#include "platform/ui/loop_scroll_rect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "ui/controls/lists/banner_scroll_view.h"
#include "ui/controls/lists/scroll_bar_hide.h"
#include "ui/controls/lists/scroll_view_fields.h"
#include "ui/controls/lists/ui_circular_scroll_view.h"
#include "ui/controls/lists/ui_custom_scroll_rect.h"
#include "ui/controls/lists/ui_loop_list_adapters.h"
#include "ui/controls/lists/ui_shrink_list.h"
#include "ui/controls/lists/zoom_scroll_view.h"
#include "util/ui_widget.h"

namespace {

// Wraps a script function for the widget's per-cell callbacks. Anything that is not a function,
// nil included, gives an empty callback and not one that does nothing, so the receiver can tell
// that none was given. The lambda holds its own copy of the reference, which keeps the script
// function reachable for as long as the control keeps the callback. Cell and index are passed on
// unchanged, with no shift between counting from 0 and from 1.
UIWidget::ItemFun ListsItemFun(const lua::LuaRef& fn) {
    if (!fn.IsFunction()) return nullptr;
    return [fn](UIWidget* cell, int index) { fn.Call(cell, index); };
}

// The same wrapping for the callbacks at the two ends of a list; the single bool from the control
// goes to the script as it is.
UIWidget::EdgeFun ListsEdgeFun(const lua::LuaRef& fn) {
    if (!fn.IsFunction()) return nullptr;
    return [fn](bool value) { fn.Call(value); };
}

// For callbacks without arguments, such as the click listeners. What the script function returns
// is dropped.
std::function<void()> ListsAction(const lua::LuaRef& fn) {
    if (!fn.IsFunction()) return nullptr;
    return [fn] { fn.Call(); };
}

// The integer pairs of a script table, in its own order; other pairs are passed over.
std::vector<std::pair<int, int>> ListsIntPairs(const lua::LuaRef& table) {
    // Walks the table with the raw Lua API and leaves the stack as it found it. The script table
    // {3, 5} gives the pairs (1, 3) and (2, 5); with name = "x" and [3] = 2.0 added the result is
    // the same, since one key is a string and the other value is a float. lua_next promises no
    // order, not even for integer keys, so a caller must not lean on the order of the pairs.
    std::vector<std::pair<int, int>> pairs;
    // A missing table and an empty one give the same empty list. Callers for whom the difference
    // matters test IsTable themselves and pass a null pointer.
    if (!table.IsTable()) return pairs;
    lua_State* L = table.State();
    // Three slots are the most the loop holds at once: the table, the current key and its value.
    lua_checkstack(L, 3);
    table.Push(L);
    // A nil key asks lua_next for the first entry. The table then sits just below the key, at
    // index -2, each time lua_next is called.
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        // lua_isinteger looks at the stored subtype and converts nothing, so 2.0 and "2" are both
        // passed over. The casts narrow to int, so keys and values have to fit in that range.
        if (lua_isinteger(L, -2) && lua_isinteger(L, -1))
            pairs.emplace_back(static_cast<int>(lua_tointeger(L, -2)),
                               static_cast<int>(lua_tointeger(L, -1)));
        // Removes the value only. The key must stay on top, because the next lua_next takes it to
        // find the entry after it; popping both would break the walk.
        lua_pop(L, 1);
    }
    // When lua_next returns 0 it has already taken the last key and pushed nothing, so only the
    // table is left to remove. Without this, each call would leave one more slot in use on the
    // script stack.
    lua_pop(L, 1);
    return pairs;
}

// A script function as a callback of the controls (nil: none).
template <class... A>
std::function<void(A...)> ListsFun(const lua::LuaRef& fn) {
    // The general form of the wrappers above. The argument types cannot be deduced from a LuaRef,
    // so each caller spells them out, and they must match what the control passes: ListsFun<Cell,
    // int> gives a function of a cell and an index, ListsFun<> one without arguments. An empty
    // result stands for no callback here too, so assigning nil takes an earlier one away.
    if (!fn.IsFunction()) return nullptr;
    return [fn](A... args) { fn.Call(args...); };
}

// A field held as a weak handle reads as the object (nil once destroyed) and takes one.
template <class C, class T>
void ListsRefField(lua::ClassBuilder<C>& builder, std::string_view name, engine::Ref<T> C::*field) {
    // Bound as a property because the field's type is a handle, while scripts deal in the object
    // itself. Both lambdas capture the pointer to member by value, so they stay usable after this
    // function has returned. The control does not keep the object alive through such a field, and
    // a reader has to allow for nil.
    builder.Property(
        name, [field](C& self) { return (self.*field).Get(); },
        [field](C& self, T* value) { self.*field = engine::Ref<T>(value); });
}

// A list of objects reads as a list of the objects and takes a script table of them.
template <class C, class T>
void ListsRefListField(lua::ClassBuilder<C>& builder, std::string_view name,
                       std::vector<engine::Ref<T>> C::*field) {
    // Reading and writing both go through whole lists. The getter builds a new list on each read,
    // so adding to the result in a script does not alter the control; the script has to assign the
    // complete table back.
    builder.Property(
        name,
        [field](C& self) {
            // A destroyed object leaves a null entry and is not left out, so the others keep their
            // positions in this list.
            std::vector<T*> objects;
            for (const auto& ref : self.*field)
                objects.push_back(ref.Get());
            return objects;
        },
        [field](C& self, const lua::LuaRef& table) {
            (self.*field).clear();
            // The old contents are cleared just before this, so an assignment replaces the list
            // and never appends to it.
            for (const lua::LuaRef& v : table.Values())
                (self.*field).emplace_back(v.As<T*>());
        });
}

// Takes the values alone and ignores the keys, where ListsIntPairs keeps both. There is no integer
// test here: every value goes through As<int>, so the table should hold nothing but integers.
std::vector<int> ListsIntArray(const lua::LuaRef& table) {
    std::vector<int> values;
    for (const lua::LuaRef& v : table.Values())
        values.push_back(v.As<int>());
    return values;
}

// Works for LoopScrollRect itself and for classes derived from it, since totalCount and spacing
// are members of that base and are cast to members of V. The builder comes in by reference, which
// lets the callers below wrap it around ScrollViewFields in one expression; the temporary builder
// lives until that statement ends, so the reference must not be stored.
template <class V>
void LoopListFields(engine::resource_detail::TemplateFields<V>& fields) {
    using L = engine::LoopScrollRect;
    fields.Int("totalCount", static_cast<std::int32_t V::*>(&L::totalCount))
        .Float("spacing", static_cast<float V::*>(&L::spacing));
}

// Adds the list, scroll and button setters to the script class of UIWidget. Methods whose
// arguments the binder can pass as they are get bound by address; those that take a script
// function or table go through a lambda that converts it first. In the listener and list setters
// shown here, key is handed through to the widget untouched.
void BindWidgetListSetters(ScriptBinder& b) {
    using W = UIWidget;
    b.Class<W>()
        .Method("AddNoDragClickListener",
                [](W& w, int key, const lua::LuaRef& action, bool reset) {
                    w.AddNoDragClickListener(key, ListsAction(action), reset);
                })
        .Method("RemoveNoDragClickListener", &W::RemoveNoDragClickListener)
        .Method("AddScene3DUIClickListener",
                [](W& w, int key, const lua::LuaRef& action, bool reset) {
                    w.AddScene3DUIClickListener(key, ListsAction(action), reset);
                })
        .Method("RemoveScene3DUIClickListener", &W::RemoveScene3DUIClickListener)
        .Method("AddLongPressClickListener",
                [](W& w, int key, const lua::LuaRef& action, bool reset, float holdTime, float rateTime) {
                    // The widget's result goes back to the script, unlike with the two click
                    // listeners above, which return nothing.
                    return w.AddLongPressClickListener(key, ListsAction(action), reset, holdTime, rateTime);
                })
        .Method("RemoveLongPressClickListener", &W::RemoveLongPressClickListener)
        .Method("RemoveAllLongPressClickListener", &W::RemoveAllLongPressClickListener)
        .Method("ForceStopLongPress", &W::ForceStopLongPress)
        .Method("IsLongPress", &W::IsLongPress)
        .Method("GetLongPressCallCount", &W::GetLongPressCallCount)
        .Method("SetDragThreshold", &W::SetDragThreshold)
        .Method("AddScrollRectListener",
                [](W& w, int key, const lua::LuaRef& action) {
                    // Returns the widget's result as well. The listener gets one Vector2 per call.
                    return w.AddScrollRectListener(key, ListsFun<engine::Vector2>(action));
                })
        .Method("RemoveScrollRectListener", &W::RemoveScrollRectListener)
        .Method("RemoveAllScrollRectListener", &W::RemoveAllScrollRectListener)
        .Method("ScrollMoveTo", &W::ScrollMoveTo)
        .Method("ScrollHMoveTo", &W::ScrollHMoveTo)
        .Method("SetScrollRectVertical", &W::SetScrollRectVertical)
        .Method("SetScrollRect",
                [](W& w, int key, int count, const lua::LuaRef& itemFun, const lua::LuaRef& topFun,
                   const lua::LuaRef& buttomFun, bool initHide, int cellAnimType) {
                    // The three functions are converted one by one, so a script may give nil for
                    // either edge function and still get the other.
                    w.SetScrollRect(key, count, ListsItemFun(itemFun), ListsEdgeFun(topFun),
                                    ListsEdgeFun(buttomFun), initHide, cellAnimType);
                })
        .Method("SetIrregularScrollRect",
                [](W& w, int key, int count, const lua::LuaRef& itemFun, const lua::LuaRef& table,
                   const lua::LuaRef& topFun, const lua::LuaRef& buttomFun, bool initHide, int cellAnimType) {
                    // The pairs live in this local list only until the call below returns, and
                    // that call gets a pointer to them. The widget must copy whatever it needs
                    // later, when cells are shown during scrolling.
                    const auto types = ListsIntPairs(table);
                    // Null means that the script gave no table, while an empty table arrives as a
                    // pointer to an empty list. Passing &types in both cases would blur the two.
                    w.SetIrregularScrollRect(key, count, ListsItemFun(itemFun),
                                             table.IsTable() ? &types : nullptr, ListsEdgeFun(topFun),
                                             ListsEdgeFun(buttomFun), initHide, cellAnimType);
                })
        .Method("SetContentSize",
                [](W& w, int key, engine::Vector2 size, int count, const lua::LuaRef& table) {
                    // Follows the same convention as SetIrregularScrollRect: null without a table,
                    // otherwise a pointer valid for this call only.
                    const auto types = ListsIntPairs(table);
                    w.SetContentSize(key, size, count, table.IsTable() ? &types : nullptr);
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
                    // Both functions have the same shape, a cell and an index. They differ only in
                    // position, so swapping them still compiles and runs with the wrong one
                    // called.
                    w.SetZoomScrollRect(key, count, ListsItemFun(itemFun), ListsItemFun(selectChangeFun),
                                        initIndex, isAnimation);
                })
        .Method("SetZSRSelectIndex", &W::SetZSRSelectIndex)
        .Method("SetZSRSelectRight", &W::SetZSRSelectRight)
        .Method("SetZSRSelectLeft", &W::SetZSRSelectLeft)
        .Method("SetShrinkList",
                [](W& w, int key, const lua::LuaRef& t, const lua::LuaRef& itemFun) {
                    // Here the pairs are passed as a list and not through a pointer, so nil and an
                    // empty table cannot be told apart and both arrive as an empty list.
                    w.SetShrinkList(key, ListsIntPairs(t), ListsItemFun(itemFun));
                })
        .Method("SetShrinkSubListOpen", &W::SetShrinkSubListOpen)
        .Method("SetShrinkSubListClose", &W::SetShrinkSubListClose)
        .Method("SetTweenAnimStyle5", &W::SetTweenAnimStyle5);
}

// Binds the circular view, whose callbacks get the cell as a GameObject, whereas the widget's
// SetScrollRect hands scripts a UIWidget. A script function written for one of the two routes does
// not fit the other as it stands.
void BindCircularViewScripts(ScriptBinder& b) {
    using C = UICircularScrollView;
    using Cell = engine::GameObject*;
    // The builder is kept in a variable because the reference fields further down are added by
    // free functions that take it by reference and cannot be part of the chain.
    auto view = b.Class<C>();
    // Init has four forms, with one to four arguments, and the meaning of a position depends on
    // the form. ShowList has two, one taking a string and one taking a number with the initHide
    // flag; lambdas give each form its own parameter list.
    view.Method("Init",
                [](C& self, const lua::LuaRef& callBack) { self.Init(ListsFun<Cell, int>(callBack)); })
        .Method("Init",
                [](C& self, const lua::LuaRef& callBack, const lua::LuaRef& onClickCallBack) {
                    // The second function has the same arguments as the first, a cell and an
                    // index.
                    self.Init(ListsFun<Cell, int>(callBack), ListsFun<Cell, int>(onClickCallBack));
                })
        .Method("Init",
                [](C& self, const lua::LuaRef& callBack, const lua::LuaRef& onClickCallBack,
                   const lua::LuaRef& onButtonClickCallBack) {
                    // The third function gets its arguments in another order: an int, a bool and
                    // then the cell, which comes last here and first in the other two.
                    self.Init(ListsFun<Cell, int>(callBack), ListsFun<Cell, int>(onClickCallBack),
                              ListsFun<int, bool, Cell>(onButtonClickCallBack));
                })
        .Method("Init",
                [](C& self, const lua::LuaRef& callBack, const lua::LuaRef& topFun,
                   const lua::LuaRef& bottomFun, C::e_CellAnimType animType) {
                    // With the fourth argument present, the second and third functions are the
                    // edge callbacks, taking a bool, and no longer the click callbacks of the
                    // shorter forms. A script that adds an animation type to a three-argument call
                    // must therefore change those two functions as well.
                    self.Init(ListsFun<Cell, int>(callBack), ListsFun<bool>(topFun),
                              ListsFun<bool>(bottomFun), animType);
                })
        .Method("SetIndexChangeFun",
                [](C& self, const lua::LuaRef& fun) { self.SetIndexChangeFun(ListsFun<int>(fun)); })
        .Method("SetShowFunc",
                [](C& self, const lua::LuaRef& funcShow, const lua::LuaRef& funcHide,
                   const lua::LuaRef& funcForceShow) {
                    // These three get the cell as a UIWidget, unlike the GameObject passed to the
                    // functions given to Init. Each may be nil on its own.
                    self.SetShowFunc(ListsFun<UIWidget*>(funcShow), ListsFun<UIWidget*>(funcHide),
                                     ListsFun<UIWidget*>(funcForceShow));
                })
        .Method("UpdateList", &C::UpdateList)
        .Method("UpdateCell", &C::UpdateCell)
        .Method("RefreshList", &C::RefreshList)
        .Method("ShowList", [](C& self, const std::string& numStr) { self.ShowList(numStr); })
        .Method("ShowList", [](C& self, int num, bool initHide) { self.ShowList(num, initHide); })
        .Method("ShowIrregularList", &C::ShowIrregularList)
        .Method("SetIrregularCellInfoList",
                [](C& self, int count, const lua::LuaRef& t) {
                    // The list is local to this call, as in SetIrregularScrollRect, so the view
                    // may use the pointer only while SetIrregularCellInfoList runs.
                    const auto types = ListsIntPairs(t);
                    self.SetIrregularCellInfoList(count, t.IsTable() ? &types : nullptr);
                })
        .Method("SetContentSize", &C::SetContentSize)
        .Method("MoveToIndex", &C::MoveToIndex)
        .Method("MoveFlittToIndex", &C::MoveFlittToIndex)
        .Method("MoveToIrregulerIndex", &C::MoveToIrregulerIndex)
        .Method("curFocusMove", &C::curFocusMove)
        .Method("StopMove", &C::StopMove)
        .Method("UpdateSize", &C::UpdateSize)
        .Method("DisposeAll", &C::DisposeAll)
        .Method("OnClickCell", &C::OnClickCell)
        .Method("OnClickExpand", &C::OnClickExpand)
        .Method("SetToPageIndex", &C::SetToPageIndex)
        .Field("m_Direction", &C::m_Direction)
        .Field("m_Row", &C::m_Row)
        .Field("m_Spacing", &C::m_Spacing)
        .Field("m_IsShowArrow", &C::m_IsShowArrow)
        .Field("isAdsorb", &C::isAdsorb)
        .Field("adsorbTr", &C::adsorbTr)
        .Field("m_MaxCount", &C::m_MaxCount)
        .Field("showDelay", &C::showDelay)
        .Field("m_dragMuiscEnd", &C::m_dragMuiscEnd)
        .Field("m_dragMuisc", &C::m_dragMuisc)
        .Field("m_MuiscMinDistance", &C::m_MuiscMinDistance);
    // These fields hold handles and so need the helper; binding them with Field would offer the
    // handle itself in place of the object.
    ListsRefField(view, "m_PointingFirstArrow", &C::m_PointingFirstArrow);
    ListsRefField(view, "m_PointingEndArrow", &C::m_PointingEndArrow);
    ListsRefField(view, "m_CellGameObject", &C::m_CellGameObject);
    // A script sets the cells by assigning a whole table; changing a list read earlier has no
    // effect on the view.
    ListsRefListField(view, "m_IrregulerCell", &C::m_IrregulerCell);
    ListsRefField(view, "m_ScrollRect", &C::m_ScrollRect);
    ListsRefField(view, "m_ScrollRectTransform", &C::m_ScrollRectTransform);
    // The same names are listed again for templates in RegisterScrollViewTypes, so a new
    // enumerator has to be entered in both places to be usable from both.
    b.Enum<C::e_Direction>(
        {{"Horizontal", C::e_Direction::Horizontal}, {"Vertical", C::e_Direction::Vertical}});
    // These are the values that the four-argument Init takes as its last argument.
    b.Enum<C::e_CellAnimType>({{"Null", C::e_CellAnimType::Null},
                               {"Scale", C::e_CellAnimType::Scale},
                               {"Fade", C::e_CellAnimType::Fade}});
}

// Binds the remaining scroll views. The type a cell callback receives differs from view to view: a
// UIWidget for the custom scroll rect, a GameObject for the shrink list and a RectTransform for
// the zoom view. Each ListsFun below has to name the type its own Init or InitList expects.
void BindScrollViewScripts(ScriptBinder& b) {
    using R = UICustomScrollRect;
    auto custom = b.Class<R>();
    custom
        .Method("Init",
                [](R& self, int count, const lua::LuaRef& callBack, int renderCount, bool occupied) {
                    // Only the callback needs converting; count, renderCount and occupied go
                    // straight through. Count and CurRenderCount are also bound as plain fields,
                    // so a script that writes them runs none of the view's methods.
                    self.Init(count, ListsFun<UIWidget*, int>(callBack), renderCount, occupied);
                })
        .Method("UpData", &R::UpData)
        .Method("ResetCount", &R::ResetCount)
        .Method("Revive", &R::Revive)
        .Method("RefurbishDataByIndex", &R::RefurbishDataByIndex)
        .Method("SetIndexItemHight", &R::SetIndexItemHight)
        .Field("CurRenderCount", &R::CurRenderCount)
        .Field("Count", &R::Count)
        .Field("m_Spacing", &R::m_Spacing);
    ListsRefField(custom, "m_CellGameObject", &R::m_CellGameObject);
    using S = UIShrinkList;
    auto shrink = b.Class<S>();
    shrink
        .Method("Init",
                [](S& self, const lua::LuaRef& callBack) {
                    // Show takes a script table through ListsIntPairs, so {4, 2} arrives as the
                    // pairs (1, 4) and (2, 2), in no promised order, and entries that are not
                    // integers are dropped without a message.
                    self.Init(ListsFun<engine::GameObject*, int>(callBack));
                })
        .Method("Show", [](S& self, const lua::LuaRef& t) { self.Show(ListsIntPairs(t)); })
        .Method("SetSubListOpen", &S::SetSubListOpen)
        .Method("SetContentSize", &S::SetContentSize)
        .Method("DisposeAll", &S::DisposeAll)
        .Field("m_Spacing", &S::m_Spacing);
    ListsRefListField(shrink, "GameObjectTmpls", &S::GameObjectTmpls);
    using Z = ZoomScrollView;
    using ZCell = engine::RectTransform*;
    auto zoom = b.Class<Z>();
    // The two drag callbacks are properties with an uneven pair of accessors: writing stores a
    // wrapped function, and writing nil clears it, but reading gives an empty reference whatever
    // was stored. A script that wants to restore an earlier callback has to remember it on its own
    // side. curSelectIndex has a getter only; SetCurrentIndex is the method for changing it.
    zoom.Method("InitList",
                [](Z& self, int count, const lua::LuaRef& initCell, const lua::LuaRef& selectCell,
                   int selectIndex, bool isAnimation) {
                    // Both functions take a RectTransform and an index; the first is given as
                    // initCell, the second as selectCell.
                    self.InitList(count, ListsFun<ZCell, int>(initCell), ListsFun<ZCell, int>(selectCell),
                                  selectIndex, isAnimation);
                })
        .Method("SetCurrentIndex", &Z::SetCurrentIndex)
        .Method("SnapMove", &Z::SnapMove)
        .Property("curSelectIndex", [](Z& self) { return self.CurSelectIndex(); })
        .Property(
            "OnScrollStartDrag", [](Z&) { return lua::LuaRef(); },
            [](Z& self, const lua::LuaRef& fn) { self.OnScrollStartDrag = ListsFun<>(fn); })
        .Property(
            "OnScrollEndDrag", [](Z&) { return lua::LuaRef(); },
            [](Z& self, const lua::LuaRef& fn) { self.OnScrollEndDrag = ListsFun<ZCell, int>(fn); })
        .Field("gridSpace", &Z::gridSpace)
        .Field("isSnap", &Z::isSnap)
        .Field("isScale", &Z::isScale);
    ListsRefField(zoom, "cellItem", &Z::cellItem);
    using BV = BannerScrollView;
    // CurrentIndex and CellCount can only be read; a script moves the strip with MoveToIndex. The
    // sizes and options are plain fields, so writing mCellSize or mSpacing does not call
    // resizeChildren, which is bound beside them. A script can follow the index in two ways:
    // RegisterIndexCb takes a single function, with nil giving an empty one, and mOnIndexChange is
    // bound as an event.
    b.Class<BV>()
        .Method("RegisterIndexCb",
                [](BV& self, const lua::LuaRef& cb) { self.RegisterIndexCb(ListsFun<int>(cb)); })
        .Method("MoveToIndex", &BV::MoveToIndex)
        .Method("AddChild", &BV::AddChild)
        .Method("resizeChildren", &BV::resizeChildren)
        .Property("CurrentIndex", [](BV& self) { return self.CurrentIndex(); })
        .Property("CellCount", [](BV& self) { return self.CellCount(); })
        .Field("mCellSize", &BV::mCellSize)
        .Field("mSpacing", &BV::mSpacing)
        .Field("MMoveAxisType", &BV::MMoveAxisType)
        .Field("mLoopDirType", &BV::mLoopDirType)
        .Field("mTweenStepNum", &BV::mTweenStepNum)
        .Field("endDragDistance", &BV::endDragDistance)
        .Field("mAutoLoop", &BV::mAutoLoop)
        .Field("mDrag", &BV::mDrag)
        .Field("mLoopSpaceTime", &BV::mLoopSpaceTime)
        .Event("mOnIndexChange", &BV::mOnIndexChange);
    b.Enum<BV::AxisType>({{"Horizontal", BV::AxisType::Horizontal}, {"Vertical", BV::AxisType::Vertical}});
    // Scripts use the names, while the enumerators behind them are -1 and 1, so LoopDirType has no
    // zero value to fall back on.
    b.Enum<BV::LoopDirType>(
        {{"RightOrUp", BV::LoopDirType::RightOrUp}, {"LeftOrDown", BV::LoopDirType::LeftOrDown}});
    b.Enum<BV::DragType>({{"Left", BV::DragType::Left}, {"Right", BV::DragType::Right}});
    using H = ScrollBarHide;
    // The first two fields are plain values; the three after them are handles and go through the
    // helper, so they read as nil once the object is gone.
    auto hide = b.Class<H>();
    hide.Field("trans", &H::trans).Field("isVertical", &H::isVertical);
    ListsRefField(hide, "bar", &H::bar);
    ListsRefField(hide, "barHandler", &H::barHandler);
    ListsRefField(hide, "scroll", &H::scroll);
}

}  // namespace

// Entry point for the scripts' side of these controls. It does not make the classes available to
// templates: that is done by RegisterScrollViewTypes, and a new view usually needs an entry in
// both.
void BindListScripts(ScriptBinder& b) {
    BindCircularViewScripts(b);
    BindScrollViewScripts(b);
    BindLoopListScripts(b);
    BindWidgetListSetters(b);
}

// Registers each component class under the name templates use, then declares the settable fields.
// The names are plain strings, so renaming a class in C++ leaves existing templates working as
// long as the string stays. Only the first call declares the fields, because that part initialises
// a local static; the Register calls are repeated each time.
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
    // The fields a window's template sets.
    static const bool fields = [] {
        using engine::resource_detail::TemplateFields;
        using C = UICircularScrollView;
        // This set is not the same as the script one. m_IsClearList and m_curCellType can be set
        // here but have no script field, while m_MaxCount, adsorbTr, m_ScrollRect and
        // m_ScrollRectTransform are open to scripts and not to templates. The strings, odd
        // spellings included, must match the templates exactly.
        TemplateFields<C>("UICircularScrollView")
            .Enum("m_Direction", &C::m_Direction,
                  {{"Horizontal", C::e_Direction::Horizontal}, {"Vertical", C::e_Direction::Vertical}})
            .Int("m_Row", &C::m_Row)
            .Float("m_Spacing", &C::m_Spacing)
            .Object("m_CellGameObject", &C::m_CellGameObject)
            .Bool("isAdsorb", &C::isAdsorb)
            .Bool("m_IsClearList", &C::m_IsClearList)
            .Object("m_PointingFirstArrow", &C::m_PointingFirstArrow)
            .Object("m_PointingEndArrow", &C::m_PointingEndArrow)
            .ObjectList("m_IrregulerCell", &C::m_IrregulerCell)
            .Enum("m_curCellType", &C::m_curCellType,
                  {{"Null", C::e_CellAnimType::Null},
                   {"Scale", C::e_CellAnimType::Scale},
                   {"Fade", C::e_CellAnimType::Fade}})
            .Int("m_dragMuiscEnd", &C::m_dragMuiscEnd)
            .Int("m_dragMuisc", &C::m_dragMuisc)
            .Float("m_MuiscMinDistance", &C::m_MuiscMinDistance)
            .Float("showDelay", &C::showDelay)
            .Bool("m_IsShowArrow", &C::m_IsShowArrow);
        using R = UICustomScrollRect;
        // Starts from the fields shared by scroll views and chains this class's own after them.
        // Count and CurRenderCount are left to scripts and Init.
        ScrollViewFields(TemplateFields<R>("UICustomScrollRect"))
            .Object("m_CellGameObject", &R::m_CellGameObject)
            .Float("m_Spacing", &R::m_Spacing);
        using S = UIShrinkList;
        TemplateFields<S>("UIShrinkList")
            .ObjectList("GameObjectTmpls", &S::GameObjectTmpls)
            .Float("m_Spacing", &S::m_Spacing);
        using BV = BannerScrollView;
        // Offers the same settings as the script binding, under the same names. For a setting that
        // nothing assigns, the initialiser in the class holds: 150 tween steps, a loop time of 1,
        // horizontal movement, and both mAutoLoop and mDrag off.
        TemplateFields<BV>("BannerScrollView")
            .Vector2Field("mCellSize", &BV::mCellSize)
            .Vector2Field("mSpacing", &BV::mSpacing)
            .Enum("MMoveAxisType", &BV::MMoveAxisType,
                  {{"Horizontal", BV::AxisType::Horizontal}, {"Vertical", BV::AxisType::Vertical}})
            .Enum("mLoopDirType", &BV::mLoopDirType,
                  {{"RightOrUp", BV::LoopDirType::RightOrUp}, {"LeftOrDown", BV::LoopDirType::LeftOrDown}})
            .Int("mTweenStepNum", &BV::mTweenStepNum)
            .Float("endDragDistance", &BV::endDragDistance)
            .Float("mLoopSpaceTime", &BV::mLoopSpaceTime)
            .Bool("mAutoLoop", &BV::mAutoLoop)
            .Bool("mDrag", &BV::mDrag);
        TemplateFields<UILoopListSingleItemDataSource>("UILoopListSingleItemDataSource")
            .Object("item", &UILoopListSingleItemDataSource::item);
        // Despite its name, trans is a colour and not a transform, hence ColorField. The bar, its
        // handler and the scroll are not template fields here; scripts can assign them.
        TemplateFields<ScrollBarHide>("ScrollBarHide")
            .Bool("isVertical", &ScrollBarHide::isVertical)
            .ColorField("trans", &ScrollBarHide::trans);
        // The loop lists the adapters look for on their object.
        LoopListFields(ScrollViewFields(TemplateFields<engine::LoopScrollRect>("LoopScrollRect")));
        // The derived loop list is declared under its own name with the same shared fields; the
        // casts inside LoopListFields make the base's members fit it.
        LoopListFields(ScrollViewFields(
            TemplateFields<engine::LoopVerticalScrollRectMulti>("LoopVerticalScrollRectMulti")));
        using Z = ZoomScrollView;
        // The template refers to the cell by its engine Transform, although the callbacks of
        // InitList hand scripts a RectTransform.
        TemplateFields<Z>("ZoomScrollView")
            .ComponentOf<engine::Transform>("cellItem", &Z::cellItem)
            .Float("gridSpace", &Z::gridSpace)
            .Bool("isSnap", &Z::isSnap)
            .Bool("isScale", &Z::isScale);
        // The value only gives the static something to be initialised with; the work is done by
        // the statements before it.
        return true;
    }();
    (void)fields;
}

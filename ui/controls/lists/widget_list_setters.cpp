// The widget binder's setters for the list and scroll controls and the special buttons: each list
// setter wraps the script's item function so that it gets the cell's own UIWidget.

#include <algorithm>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "ui/controls/input/buttons.h"
#include "ui/controls/input/long_press_button.h"
#include "ui/controls/lists/ui_circular_scroll_view.h"
#include "ui/controls/lists/ui_custom_scroll_rect.h"
#include "ui/controls/lists/ui_shrink_list.h"
#include "ui/controls/lists/zoom_scroll_view.h"
#include "ui/framework/animation/ui_tweener_style.h"
#include "ui/framework/ui_links.h"
#include "util/ui_widget.h"

namespace {

// The cell's widget (none when the cell has no UIWidget) and the index, to the script's function.
UICircularScrollView::FillCallback SetterCellFun(UIWidget::ItemFun itemFun) {
    // The returned function is non-empty even for an empty itemFun, which is tested at each call
    // instead. The index goes through unchanged, unlike in SetterZoomFun.
    return [itemFun = std::move(itemFun)](engine::GameObject* cell, int index) {
        if (itemFun) itemFun(cell ? cell->GetComponent<UIWidget>() : nullptr, index);
    };
}

// The zoom view's 0-based position made 1-based.
ZoomScrollView::CellCallback SetterZoomFun(UIWidget::ItemFun itemFun) {
    // An empty function stays empty, because ZoomScrollView tests its callbacks before it calls
    // them.
    if (!itemFun) return nullptr;
    return [itemFun = std::move(itemFun)](engine::RectTransform* cell, int index) {
        itemFun(cell ? cell->GetGameObject()->GetComponent<UIWidget>() : nullptr, index + 1);
    };
}

}  // namespace

// An empty action sets an empty callback, which is just what RemoveNoDragClickListener does. As in
// the other setters, the found component is used at once, so the lookup must not come back null.
void UIWidget::AddNoDragClickListener(int key, std::function<void()> action, bool reset) {
    RW_PATCH(UIWidget, AddNoDragClickListener, key, action, reset);
    auto* button = TryFindComponent<NoDragButton>(key, "NoDragButton");
    button->SetClickEventHandler(action ? NoDragButton::Callback::FromCallable(std::move(action))
                                        : NoDragButton::Callback());
}

void UIWidget::RemoveNoDragClickListener(int key) {
    RW_PATCH(UIWidget, RemoveNoDragClickListener, key);
    TryFindComponent<NoDragButton>(key, "NoDragButton")->SetClickEventHandler(NoDragButton::Callback());
}

void UIWidget::AddScene3DUIClickListener(int key, std::function<void()> action, bool reset) {
    RW_PATCH(UIWidget, AddScene3DUIClickListener, key, action, reset);
    // This button is reached through the shared UILinks handler instead of a component lookup, so
    // a false result is what tells that the key has no such button, and it is turned into the
    // not-found error here.
    if (!UILinks::Scene3DUIClick().SetClickEventHandler(Get(key), std::move(action)))
        ThrowNotFound(key, "Scene3DUIButton");
}

void UIWidget::RemoveScene3DUIClickListener(int key) {
    RW_PATCH(UIWidget, RemoveScene3DUIClickListener, key);
    // Clearing uses the same call with no function, so it reports a key without the button in the
    // same way as adding does.
    if (!UILinks::Scene3DUIClick().SetClickEventHandler(Get(key), nullptr))
        ThrowNotFound(key, "Scene3DUIButton");
}

engine::ListenerId UIWidget::AddLongPressClickListener(int key, std::function<void()> action, bool reset,
                                                       float holdTime, float rateTime) {
    RW_PATCH(UIWidget, AddLongPressClickListener, key, action, reset, holdTime, rateTime);
    auto* button = TryFindComponent<LongPressButton>(key, "LongPressButton");
    // Earlier listeners go before the new one is added; the other way round the new one would be
    // lost too.
    if (reset) button->onClick.RemoveAllListeners();
    button->SetHoldTime(holdTime);
    button->SetRateTime(rateTime);
    // The id is what RemoveLongPressClickListener needs later. An empty action adds nothing and
    // gives 0, though the hold and rate times above are set even then.
    return action ? button->onClick.AddListener(engine::Unowned(std::move(action))) : 0;
}

void UIWidget::RemoveLongPressClickListener(int key, engine::ListenerId action) {
    RW_PATCH(UIWidget, RemoveLongPressClickListener, key, action);
    // Removal goes by id because two std::function objects can't be compared with each other.
    TryFindComponent<LongPressButton>(key, "LongPressButton")->onClick.RemoveListener(action);
}

// Needs no ids, so it also removes listeners whose id the script didn't keep.
void UIWidget::RemoveAllLongPressClickListener(int key) {
    RW_PATCH(UIWidget, RemoveAllLongPressClickListener, key);
    TryFindComponent<LongPressButton>(key, "LongPressButton")->onClick.RemoveAllListeners();
}

void UIWidget::ForceStopLongPress(int key) {
    RW_PATCH(UIWidget, ForceStopLongPress, key);
    TryFindComponent<LongPressButton>(key, "LongPressButton")->ForceStopRepeadCall();
}

bool UIWidget::IsLongPress(int key) const {
    return TryFindComponent<LongPressButton>(key, "LongPressButton")->IsLongPress();
}

std::int32_t UIWidget::GetLongPressCallCount(int key) const {
    return TryFindComponent<LongPressButton>(key, "LongPressButton")->LongPressCallCount();
}

// In spite of its general name this reaches just the LongPressButton under the key; the scroll
// controls are not touched.
void UIWidget::SetDragThreshold(int key, float dragThreshold) {
    RW_PATCH(UIWidget, SetDragThreshold, key, dragThreshold);
    TryFindComponent<LongPressButton>(key, "LongPressButton")->SetDragThreshold(dragThreshold);
}

engine::ListenerId UIWidget::AddScrollRectListener(int key, std::function<void(engine::Vector2)> action) {
    RW_PATCH(UIWidget, AddScrollRectListener, key, action);
    auto* scroll = TryFindComponent<engine::ScrollRect>(key, "ScrollRect");
    // There is no reset here, so repeated calls add up and each listener has to be removed by its
    // own id. An empty action gives 0 and adds nothing.
    return action ? scroll->onValueChanged.AddListener(engine::Unowned(std::move(action))) : 0;
}

void UIWidget::RemoveScrollRectListener(int key, engine::ListenerId action) {
    RW_PATCH(UIWidget, RemoveScrollRectListener, key, action);
    TryFindComponent<engine::ScrollRect>(key, "ScrollRect")->onValueChanged.RemoveListener(action);
}

void UIWidget::RemoveAllScrollRectListener(int key) {
    RW_PATCH(UIWidget, RemoveAllScrollRectListener, key);
    // On a shrink list's ScrollRect this also removes the listener that UIShrinkList::Init added.
    // Init adds it just once, so after this call scrolling no longer swaps that list's cells;
    // remove single listeners by id there.
    TryFindComponent<engine::ScrollRect>(key, "ScrollRect")->onValueChanged.RemoveAllListeners();
}

void UIWidget::ScrollMoveTo(int key, float v) {
    RW_PATCH(UIWidget, ScrollMoveTo, key, v);
    // v is a normalized position, a share of the scrollable range and not a distance, and it is
    // handed on without clamping.
    TryFindComponent<engine::ScrollRect>(key, "ScrollRect")->SetVerticalNormalizedPosition(v);
}

void UIWidget::ScrollHMoveTo(int key, float v) {
    RW_PATCH(UIWidget, ScrollHMoveTo, key, v);
    TryFindComponent<engine::ScrollRect>(key, "ScrollRect")->SetHorizontalNormalizedPosition(v);
}

void UIWidget::SetScrollRectVertical(int key, bool isVertical) {
    RW_PATCH(UIWidget, SetScrollRectVertical, key, isVertical);
    // Switches the vertical axis alone; the horizontal flag keeps its value.
    TryFindComponent<engine::ScrollRect>(key, "ScrollRect")->vertical = isVertical;
}

void UIWidget::SetScrollRect(int key, int Count, ItemFun itemFun, EdgeFun topFun, EdgeFun buttomFun,
                             bool initHide, std::int32_t cellAnimType) {
    RW_PATCH(UIWidget, SetScrollRect, key, Count, itemFun, topFun, buttomFun, initHide, cellAnimType);
    auto* view = TryFindComponent<UICircularScrollView>(key, "UICircularScrollView");
    // The callbacks and the animation type are handed over before ShowList is asked for cells, so
    // the list has its fill function by then. The type number is cast without a range check, so
    // the script must pass a value of e_CellAnimType.
    view->Init(SetterCellFun(std::move(itemFun)), std::move(topFun), std::move(buttomFun),
               static_cast<UICircularScrollView::e_CellAnimType>(cellAnimType));
    view->ShowList(Count, initHide);
}

void UIWidget::SetIrregularScrollRect(int key, int Count, ItemFun itemFun,
                                      const std::vector<std::pair<int, int>>* table, EdgeFun topFun,
                                      EdgeFun buttomFun, bool initHide, std::int32_t cellAnimType) {
    RW_PATCH(UIWidget, SetIrregularScrollRect, key, Count, itemFun, table, topFun, buttomFun, initHide,
             cellAnimType);
    auto* view = TryFindComponent<UICircularScrollView>(key, "UICircularScrollView");
    view->Init(SetterCellFun(std::move(itemFun)), std::move(topFun), std::move(buttomFun),
               static_cast<UICircularScrollView::e_CellAnimType>(cellAnimType));
    // The table goes in between Init and ShowIrregularList, with the same Count for both calls, so
    // that the cells are shown with this table and not one from an earlier call. The pointer is
    // handed on as it is, null included.
    view->SetIrregularCellInfoList(Count, table);
    view->ShowIrregularList(Count, initHide);
}

void UIWidget::SetContentSize(int key, engine::Vector2 size, int count,
                              const std::vector<std::pair<int, int>>* table) {
    RW_PATCH(UIWidget, SetContentSize, key, size, count, table);
    auto* view = TryFindComponent<UICircularScrollView>(key, "UICircularScrollView");
    // Sets the size and the irregular table of a list without a new Init or a show call, so the
    // callbacks given before are not replaced here.
    view->SetContentSize(size);
    view->SetIrregularCellInfoList(count, table);
}

void UIWidget::ScrollUpdateCell(int key, const std::vector<int>& indexs) {
    RW_PATCH(UIWidget, ScrollUpdateCell, key, indexs);
    auto* view = TryFindComponent<UICircularScrollView>(key, "UICircularScrollView");
    // The cells are updated one by one in the order given: an index listed twice is updated twice,
    // and an empty list does nothing.
    for (int index : indexs)
        view->UpdateCell(index);
}

void UIWidget::ScrollUpdateList(int key) {
    RW_PATCH(UIWidget, ScrollUpdateList, key);
    TryFindComponent<UICircularScrollView>(key, "UICircularScrollView")->UpdateList();
}

void UIWidget::MoveFlittToIndexByScrollRect(int key, int index, float duration) {
    RW_PATCH(UIWidget, MoveFlittToIndexByScrollRect, key, index, duration);
    // The index is passed on as the script gave it; the shift from 1-based to 0-based is made for
    // the zoom view's setters, not here.
    TryFindComponent<UICircularScrollView>(key, "UICircularScrollView")->MoveFlittToIndex(index, duration);
}

void UIWidget::MoveToIndexByScrollRect(int key, int index, int top) {
    RW_PATCH(UIWidget, MoveToIndexByScrollRect, key, index, top);
    TryFindComponent<UICircularScrollView>(key, "UICircularScrollView")->MoveToIndex(index, top);
}

void UIWidget::MoveToIrregularIndexByScrollRect(int key, int index) {
    RW_PATCH(UIWidget, MoveToIrregularIndexByScrollRect, key, index);
    TryFindComponent<UICircularScrollView>(key, "UICircularScrollView")->MoveToIrregulerIndex(index);
}

void UIWidget::ScrollStopMove(int key) {
    RW_PATCH(UIWidget, ScrollStopMove, key);
    TryFindComponent<UICircularScrollView>(key, "UICircularScrollView")->StopMove();
}

void UIWidget::SetCustomScrollRect(int key, int count, ItemFun itemFun, int renderCount,
                                   bool _isCustomOccupied) {
    RW_PATCH(UIWidget, SetCustomScrollRect, key, count, itemFun, renderCount, _isCustomOccupied);
    auto* rect = TryFindComponent<UICustomScrollRect>(key, "UICustomScrollRect");
    // This control hands its callback the UIWidget directly, so SetterCellFun with its component
    // lookup isn't needed. The wrapper still lets the script leave out the item function.
    rect->Init(
        count,
        [itemFun = std::move(itemFun)](UIWidget* cell, int index) {
            if (itemFun) itemFun(cell, index);
        },
        renderCount, _isCustomOccupied);
}

void UIWidget::SetIndexItemHight(int key, int index, int height) {
    RW_PATCH(UIWidget, SetIndexItemHight, key, index, height);
    // Item heights belong to UICustomScrollRect; a key that holds a UICircularScrollView takes its
    // irregular cells through SetContentSize or SetIrregularScrollRect.
    TryFindComponent<UICustomScrollRect>(key, "UICustomScrollRect")->SetIndexItemHight(index, height);
}

void UIWidget::SetZoomScrollRect(int key, int Count, ItemFun itemFun, ItemFun selectChangeFun, int initIndex,
                                 bool isAnimation) {
    RW_PATCH(UIWidget, SetZoomScrollRect, key, Count, itemFun, selectChangeFun, initIndex, isAnimation);
    auto* zoom = TryFindComponent<ZoomScrollView>(key, "ZoomScrollView");
    // Scripts count from 1 and the view from 0: initIndex 3 becomes 2, while 1, 0 and negative
    // numbers become 0. Both callbacks add the 1 back, so the script sees its own numbering
    // throughout.
    zoom->InitList(Count, SetterZoomFun(std::move(itemFun)), SetterZoomFun(std::move(selectChangeFun)),
                   std::max(initIndex - 1, 0), isAnimation);
}

void UIWidget::SetZSRSelectIndex(int key, int index, bool isAnimation) {
    RW_PATCH(UIWidget, SetZSRSelectIndex, key, index, isAnimation);
    // Indexes 1 and 0 both mean the first cell. The upper end is not checked here, because
    // SetCurrentIndex clamps it to the last cell.
    TryFindComponent<ZoomScrollView>(key, "ZoomScrollView")
        ->SetCurrentIndex(std::max(index - 1, 0), isAnimation);
}

void UIWidget::SetZSRSelectRight(int key, bool isAnimation) {
    RW_PATCH(UIWidget, SetZSRSelectRight, key, isAnimation);
    // One cell on from the current selection. At the last cell SnapMove clamps the offset to 0 and
    // returns without calling back.
    TryFindComponent<ZoomScrollView>(key, "ZoomScrollView")->SnapMove(1, isAnimation);
}

void UIWidget::SetZSRSelectLeft(int key, bool isAnimation) {
    RW_PATCH(UIWidget, SetZSRSelectLeft, key, isAnimation);
    // The mirror of SetZSRSelectRight; at the first cell it does nothing.
    TryFindComponent<ZoomScrollView>(key, "ZoomScrollView")->SnapMove(-1, isAnimation);
}

void UIWidget::SetShrinkList(int key, const std::vector<std::pair<int, int>>& t, ItemFun itemFun) {
    RW_PATCH(UIWidget, SetShrinkList, key, t, itemFun);
    auto* list = TryFindComponent<UIShrinkList>(key, "UIShrinkList");
    // Init comes before Show because Show takes the cell heights and the view size from it. On
    // later calls Init just replaces the item function, and Show rebuilds the groups from t.
    list->Init(SetterCellFun(std::move(itemFun)));
    list->Show(t);
}

void UIWidget::SetShrinkSubListOpen(int key, int num) {
    RW_PATCH(UIWidget, SetShrinkSubListOpen, key, num);
    // SetSubListOpen stores the opposite of its flag, so true leaves the group closed. num is
    // passed on unshifted and counts from 0.
    TryFindComponent<UIShrinkList>(key, "UIShrinkList")->SetSubListOpen(num, true);
}

void UIWidget::SetShrinkSubListClose(int key, int num) {
    RW_PATCH(UIWidget, SetShrinkSubListClose, key, num);
    // The counterpart with false, which leaves the group open and puts its sub-cells back into the
    // column. A group without sub-cells is not affected.
    TryFindComponent<UIShrinkList>(key, "UIShrinkList")->SetSubListOpen(num, false);
}

void UIWidget::SetTweenAnimStyle5(int key, std::int32_t type) {
    RW_PATCH(UIWidget, SetTweenAnimStyle5, key, type);
    auto* style = TryFindComponent<UITweenerStyle5>(key, "UITweenerStyle5");
    // The numbers are the script's choice of animation. Others play nothing, but the component is
    // looked up first, so the key still has to hold one.
    switch (type) {
        case 1:
            style->ShowTweenAnim();
            break;
        case 2:
            style->showUpAnimate();
            break;
        case 3:
            style->showLeftAnimate();
            break;
        default:
            break;
    }
}

/*
 * Builds a list over several frames, then shows or hides its cells by height. Init and ResetCount
 * lead to UpData, which parks the cells in use and rewinds curIndex; Update then runs BuildStep
 * until curIndex reaches Count. uIPanels holds the built cells in build order and cellPool the
 * parked ones, so a restart takes cells from the pool before it clones. The height mode walks the
 * same uIPanels, with the heights in itemHeight under 0-based keys.
 */
#include "ui/controls/lists/ui_custom_scroll_rect.h"

#include <stdexcept>
#include <string>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "util/p.h"
#include "util/ui_widget.h"

void UICustomScrollRect::Awake() {
    RW_PATCH(UICustomScrollRect, Awake);
    engine::ScrollRect::Awake();
    if (engine::GameObject* cell = m_CellGameObject.Get()) cell->SetActive(false);
}

void UICustomScrollRect::Init(int count, CellCallback callBack, int renderCount, bool _isCustomOccupied) {
    RW_PATCH(UICustomScrollRect, Init, count, callBack, renderCount, _isCustomOccupied);
    Count = count;
    cellInitFun = std::move(callBack);
    isCustomOccupied = _isCustomOccupied;
    if (engine::GameObject* cell = m_CellGameObject.Get()) cell->SetActive(false);
    // With renderCount below 1 the whole list is built in one Update, since the number per frame
    // becomes count.
    CurRenderCount = renderCount < 1 ? count : renderCount;
    // Without this, repeated calls would stack scroll listeners.
    onValueChanged.RemoveAllListeners();
    if (isCustomOccupied) {
        engine::Ref<UICustomScrollRect> self(this);
        onValueChanged.AddListener(engine::Unowned([self](engine::Vector2 value) {
            if (UICustomScrollRect* rect = self.Get()) rect->ScrollRectListener(value);
        }));
    }
    UpData();
}

void UICustomScrollRect::UpData() {
    RW_PATCH(UICustomScrollRect, UpData);
    Revive();
    isDraw = true;
    curIndex = 0;
}

void UICustomScrollRect::ResetCount(int count) {
    RW_PATCH(UICustomScrollRect, ResetCount, count);
    Count = count;
    UpData();
}

void UICustomScrollRect::Park(const engine::Ref<UIWidget>& cell) {
    UIWidget* widget = cell.Get();
    if (!widget) {
        engine::Debug::LogWarning("cell已销毁");
        return;
    }
    widget->GetGameObject()->SetActive(false);
    cellPool.Push(cell);
}

void UICustomScrollRect::Revive() {
    RW_PATCH(UICustomScrollRect, Revive);
    for (const engine::Ref<UIWidget>& cell : uIPanels)
        Park(cell);
    uIPanels.clear();
}

// An exception from the callback ends here as a log entry, so BuildStep still records the cell and
// goes on to the next index.
void UICustomScrollRect::CallFill(UIWidget* cell, int index) {
    try {
        cellInitFun(cell, index);
    } catch (const std::exception& e) {
        P::LogError(std::string("Lua回调出错") + e.what());
    }
}

void UICustomScrollRect::BuildStep() {
    if (curIndex >= Count) {
        isDraw = false;
        return;
    }
    engine::Ref<UIWidget> cell;
    while (!cell && cellPool.IsExist())
        cell = cellPool.Pop();  // a destroyed parked cell is passed over
    if (!cell) {
        if (engine::GameObject* cellTemplate = m_CellGameObject.Get()) {
            engine::GameObject* clone = engine::Object::Instantiate(cellTemplate);
            if (content) clone->GetTransform()->SetParent(content->GetTransform(), false);
            clone->SetName(std::to_string(curIndex));
            cell = clone->GetComponent<UIWidget>();
        } else {
            engine::Debug::LogError("未检测Cell对象，请设置Cell");
        }
    }
    if (UIWidget* widget = cell.Get()) {
        // A reused cell still sits at its old place among the siblings; moving it last keeps
        // sibling order equal to build order.
        widget->GetTransform()->SetAsLastSibling();
        widget->GetGameObject()->SetActive(true);
        if (cellInitFun) CallFill(widget, curIndex + 1);
        uIPanels.push_back(cell);
    } else {
        P::LogError("未设置Cell");
    }
    ++curIndex;
}

void UICustomScrollRect::Update() {
    RW_PATCH(UICustomScrollRect, Update);
    if (!isDraw) return;
    for (int i = 0; i < CurRenderCount && isDraw; ++i)
        BuildStep();
    // Also ends the drawing of an empty list with CurRenderCount 0, where the loop never enters
    // BuildStep.
    if (curIndex >= Count) isDraw = false;
}

void UICustomScrollRect::RefurbishDataByIndex(int index) {
    RW_PATCH(UICustomScrollRect, RefurbishDataByIndex, index);
    // The cast keeps the comparison signed: index 0 gives -1 and goes on to the log below, while
    // an index past the built cells is dropped silently.
    if (!cellInitFun || index - 1 >= static_cast<int>(uIPanels.size())) return;
    if (index < 1) {
        P::LogError(std::string("Lua回调出错") + "index " + std::to_string(index) + " is below 1");
        return;
    }
    CallFill(uIPanels[static_cast<size_t>(index - 1)].Get(), index);
}

void UICustomScrollRect::SetIndexItemHight(int index, int height) {
    RW_PATCH(UICustomScrollRect, SetIndexItemHight, index, height);
    if (!isCustomOccupied) return;
    itemHeight[index - 1] = static_cast<float>(height);
    if (index < 1 || static_cast<size_t>(index) > uIPanels.size())
        throw std::out_of_range("SetIndexItemHight: cell " + std::to_string(index) + " is not built");
    if (UIWidget* cell = uIPanels[static_cast<size_t>(index - 1)].Get()) {
        // The given height includes the gap to the next cell: with m_Spacing 10, a height of 100
        // makes the rect 90 high.
        engine::RectTransform::GetOrAdd(cell->GetGameObject())
            ->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                        static_cast<float>(height) - m_Spacing);
        cell->GetGameObject()->SetActive(false);
        cell->GetGameObject()->SetActive(true);
    }
    WindowPass(static_cast<size_t>(index - 1));
}

// With y = 100 the window ends at 670: a cell at 50 of height 100 ends at 150 and overlaps; one at
// 0 of height 100 ends exactly at 100 and does not.
bool UICustomScrollRect::Overlaps(float s, float h, float y) {
    const float end = y + kWindow;
    return (s >= y && s < end) || (s + h > y && s + h < end) || (s <= y && s + h >= end);
}

void UICustomScrollRect::WindowPass(size_t end) {
    const float y = content ? content->AnchoredPosition().y : 0.0f;
    float offset = 0.0f;
    // offset is the running sum of the stored heights: with heights 100 and 200 and m_Spacing 10,
    // the cells are tested at 0 with height 90 and at 100 with height 190. A destroyed cell still
    // adds its height, so later ones keep their place.
    for (size_t i = 0; i < end && i < uIPanels.size(); ++i) {
        const auto found = itemHeight.find(static_cast<int>(i));
        if (found == itemHeight.end()) continue;  // no height: skipped, adds nothing
        if (UIWidget* cell = uIPanels[i].Get())
            cell->GetGameObject()->SetActive(Overlaps(offset, found->second - m_Spacing, y));
        offset += found->second;
    }
}

void UICustomScrollRect::ScrollRectListener(engine::Vector2 value) {
    RW_PATCH(UICustomScrollRect, ScrollRectListener, value);
    WindowPass(uIPanels.size());
}

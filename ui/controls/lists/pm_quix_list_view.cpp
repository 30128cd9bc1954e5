/*
 * Lays out a scrolling list along one axis whose item views may differ in size, keeping views only
 * for the entries in or next to the visible window unless the list expands to its content. Each
 * entry has a size in m_readSizeList, which starts at a default and is replaced by the measured
 * size once its view is placed; positions are running sums over that list. Init finds the scroll
 * rect and measures the window, then Show asks for the count and fills the sizes. RefreshContent
 * then runs the pass that releases, creates and places views and finally sizes the content.
 */
#include "ui/controls/lists/pm_quix_list_view.h"

#include <limits>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/toggle.h"
#include "util/p.h"

namespace PmQuix {
namespace {

// Lets go of the running-pass flag on every way out of a pass, a callback's error included.
struct VariableListPassGuard {
    bool& flag;
    ~VariableListPassGuard() { flag = false; }
};

}  // namespace

engine::RectTransform* QuixListView::content() {
    RW_PATCH(QuixListView, content);
    engine::ScrollRect* view = scrollView.Get();
    return view ? view->content.Get() : nullptr;
}

void QuixListView::Init() {
    RW_PATCH(QuixListView, Init);
    QuixListViewReuseBase::Init();
    scrollView = GetComponent<engine::ScrollRect>();
    if (engine::ScrollRect* view = scrollView.Get())
        m_scrollListeners.push_back(view->onValueChanged.AddListener(
            engine::Owned(this, [this](engine::Vector2 value) { OnValueChanged(value); })));
    // The window is measured on the list's own rect, not on the content, because the recycling
    // pass keeps resizing the content.
    if (engine::RectTransform* own = RectTrans()) {
        const engine::Rect r = own->GetRect();
        OriContentSize = engine::Vector2{r.width, r.height};
    }
    // Any other arrangement keeps the content's anchors as they are and leaves m_currSpacingSize
    // untouched.
    if (arrangement != Arrangement::Horizontal && arrangement != Arrangement::Vertical) return;
    if (engine::RectTransform* holder = content()) {
        // Anchors and pivot all sit at the top left corner, so the content's anchored position is
        // directly the scroll offset: y grows as a vertical list scrolls on, and x falls below 0
        // as a horizontal one does. RecyclingPass and FirstVisibleIndex rely on this.
        holder->SetAnchorMin(engine::Vector2{0.0f, 1.0f});
        holder->SetAnchorMax(engine::Vector2{0.0f, 1.0f});
        holder->SetOffsetMin(engine::Vector2{});
        holder->SetOffsetMax(engine::Vector2{});
        holder->SetPivot(engine::Vector2{0.0f, 1.0f});
        holder->SetAnchoredPosition3D(engine::Vector3{});
    }
    m_currSpacingSize = arrangement == Arrangement::Vertical ? spacingSize.y : spacingSize.x;
}

// Clear comes first because it sets the count to 0. With isClear the content returns to its start;
// without it the scroll offset is kept, and the pass begins at whichever entry lies there. Without
// onItemCount the list stays empty.
void QuixListView::Show(bool isClear) {
    RW_PATCH(QuixListView, Show, isClear);
    Clear();
    engine::RectTransform* holder = content();
    if (isClear && holder) holder->SetAnchoredPosition(engine::Vector2{});
    if (!onItemCount) {
        P::LogError("ListView Show onItemCount == null\n需要设置onItemCount 实时获取最大item个数");
        return;
    }
    // Count and sizes must both be set before the pass, which indexes by one and sums the other.
    // Sizes measured earlier are dropped: a count of 3 with a default of 100 gives {100, 100,
    // 100}, and a negative count gives an empty list.
    m_dataCount = onItemCount(this);
    m_readSizeList =
        std::vector<float>(static_cast<std::size_t>(m_dataCount > 0 ? m_dataCount : 0), m_defaultSize);
    RefreshContent();
    OnAdjustLayout();
}

void QuixListView::RefreshContent() {
    RW_PATCH(QuixListView, RefreshContent);
    // Creating views or resizing the content may lead back here; the nested call returns at once,
    // so showItems is not changed by a second pass while the first one walks it.
    if (isRefreshing) return;
    isRefreshing = true;
    const VariableListPassGuard guard{isRefreshing};
    RecyclingPass();
}

void QuixListView::RecyclingPass() {
    // There are no sizes before the first Show, so a pass started earlier, for instance from
    // OnEnable, does nothing.
    if (!m_readSizeList) return;
    const std::vector<float>& sizes = *m_readSizeList;
    const bool vertical = arrangement == Arrangement::Vertical;
    const bool placed = vertical || arrangement == Arrangement::Horizontal;
    const std::int32_t first = IsAutoExpandViewContentSize ? 0 : FirstVisibleIndex();
    // Views are expected in ascending index order, so releasing from the front can stop at the
    // first one that is still needed. A view that is gone is released as well.
    while (!showItems.empty()) {
        QuixListViewItem* head = ShownAt(0);
        if (head && head->Index() >= first) break;
        ReleaseItem(0);
    }
    engine::RectTransform* holder = content();
    // The window is the scroll offset plus the visible length, both along the scroll axis.
    // Horizontal offsets are negated because the content moves to negative x. When the view
    // expands to its content, the length is the largest float, so only the last entry ends the
    // loop below.
    float windowStart = 0.0f;
    float windowLength = 0.0f;
    if (IsAutoExpandViewContentSize) {
        windowLength = std::numeric_limits<float>::max();
    } else if (holder && vertical) {
        windowStart = holder->AnchoredPosition().y;
        windowLength = OriContentSize.y;
    } else if (holder && arrangement == Arrangement::Horizontal) {
        windowStart = -holder->AnchoredPosition().x;
        windowLength = OriContentSize.x;
    }
    // p is the distance from the content's start to the last placed view, and s is that view's
    // size. With an arrangement that is neither vertical nor horizontal both stay 0.
    float p = 0.0f;
    float s = 0.0f;
    std::int32_t i = first;
    if (0 <= first && first < m_dataCount) {
        for (;;) {
            bool isNew = false;
            bool isClone = false;
            QuixListViewItem* item = CreateItem(i, isNew, isClone, true);
            // Placing the view also records its measured size, which the position of the next
            // entry depends on, so entries have to be handled in ascending order.
            RefreshItemPos(item);
            if (placed) {
                engine::RectTransform* rect = item->RectTrans();
                p = vertical ? -rect->AnchoredPosition().y : rect->AnchoredPosition().x;
                s = vertical ? rect->SizeDelta().y : rect->SizeDelta().x;
            }
            // Stops at the first view whose far edge reaches the window's end. With an offset of
            // 200 and a window of 500, a view at 600 with size 80 gives 480 and the loop goes on;
            // the next at 690 gives 570 and is the last one made.
            if (!(p + s - windowStart < windowLength)) break;
            if (i + 1 >= m_dataCount) {
                // Setting i to the count tells the steps below that no entry follows: no view
                // within the count is released and the tail adds nothing.
                i = m_dataCount;
                break;
            }
            ++i;
        }
    }
    // Going backwards keeps the positions still to be visited valid while ReleaseItem shortens
    // showItems.
    for (std::size_t k = showItems.size(); k-- > 0;) {
        QuixListViewItem* item = ShownAt(k);
        if (!item || item->Index() > i) ReleaseItem(static_cast<std::int32_t>(k));
    }
    // Entries after i have no view in this pass, so their recorded or default sizes stand in for
    // them. With p + s at 680, two entries of 100 left, a spacing of 10 and an edge of 20, the
    // content becomes 680 + 220 + 20 = 920 long.
    float tail = 0.0f;
    for (std::size_t j = static_cast<std::size_t>(i + 1 > 0 ? i + 1 : 0); j < sizes.size(); ++j)
        tail += sizes[j] + m_currSpacingSize;
    engine::Vector2 size{};
    if (vertical)
        size = engine::Vector2{OriContentSize.x, p + s + tail + spacingEdge.y};
    else if (arrangement == Arrangement::Horizontal)
        size = engine::Vector2{p + s + tail + spacingEdge.x, OriContentSize.y};
    if (holder) holder->SetSizeDelta(size);
    if (IsAutoExpandViewContentSize)
        if (engine::RectTransform* own = RectTrans()) own->SetSizeDelta(size);
}

// Sums the sizes and gaps of the entries before index, then adds the edge. Vertical positions are
// negative because the content runs downwards from its top: with sizes 100 and 60, a gap of 10 and
// an edge of (5, 20), index 2 lands at (5, -200). An index past the end of the sizes gets the
// position after the last one.
engine::Vector2 QuixListView::GetItemPos(std::int32_t index) const {
    RW_PATCH(QuixListView, GetItemPos, index);
    float sum = 0.0f;
    if (m_readSizeList)
        for (std::int32_t j = 0; j < index && static_cast<std::size_t>(j) < m_readSizeList->size(); ++j)
            sum += (*m_readSizeList)[static_cast<std::size_t>(j)] + m_currSpacingSize;
    if (arrangement == Arrangement::Vertical) return engine::Vector2{spacingEdge.x, -sum - spacingEdge.y};
    if (arrangement == Arrangement::Horizontal) return engine::Vector2{sum + spacingEdge.x, -spacingEdge.y};
    return engine::Vector2{};
}

// The position depends only on earlier entries, so it can be set before this view's own size is
// recorded. A view whose index lies outside the size list is placed but not recorded.
void QuixListView::RefreshItemPos(QuixListViewItem* item) {
    RW_PATCH(QuixListView, RefreshItemPos, item);
    engine::RectTransform* rect = item->RectTrans();
    if (!rect) return;
    rect->SetAnchoredPosition(GetItemPos(item->Index()));
    const std::int32_t index = item->Index();
    if (!m_readSizeList || index < 0 || static_cast<std::size_t>(index) >= m_readSizeList->size()) return;
    float measured = 0.0f;
    if (arrangement == Arrangement::Vertical)
        measured = rect->SizeDelta().y;
    else if (arrangement == Arrangement::Horizontal)
        measured = rect->SizeDelta().x;
    (*m_readSizeList)[static_cast<std::size_t>(index)] = measured;
}

// Walks the summed sizes until they reach the scroll offset. With an edge of 20, sizes of 100 and
// a gap of 10 the limits are 20, 130 and 240, so an offset of 200 gives index 1. An offset beyond
// all entries gives the last index, which is -1 for an empty list; the pass then creates nothing.
std::int32_t QuixListView::FirstVisibleIndex() {
    RW_PATCH(QuixListView, FirstVisibleIndex);
    engine::RectTransform* holder = content();
    float a = 0.0f;
    if (holder && arrangement == Arrangement::Vertical)
        a = holder->AnchoredPosition().y;
    else if (holder && arrangement == Arrangement::Horizontal)
        a = -holder->AnchoredPosition().x;
    float b = arrangement == Arrangement::Vertical ? spacingEdge.y : spacingEdge.x;
    if (a <= b) return 0;
    const std::size_t length = m_readSizeList ? m_readSizeList->size() : 0;
    for (std::size_t j = 0;; ++j) {
        if (j >= length) return static_cast<std::int32_t>(length) - 1;
        b += (*m_readSizeList)[j] + m_currSpacingSize;
        if (a <= b) return static_cast<std::int32_t>(j);
    }
}

// Shifts the content by mPosOffset along the scroll axis and flips the sign, so the next call
// moves it back and repeated calls do not make it drift.
void QuixListView::OnAdjustLayout() {
    RW_PATCH(QuixListView, OnAdjustLayout);
    if (engine::RectTransform* holder = content()) {
        engine::Vector2 at = holder->AnchoredPosition();
        if (arrangement == Arrangement::Vertical)
            at.y += mPosOffset;
        else if (arrangement == Arrangement::Horizontal)
            at.x += mPosOffset;
        holder->SetAnchoredPosition(at);
    }
    mPosOffset = -mPosOffset;
}

// The base call goes first because the placement reads the view's index and size as they stand
// after it.
void QuixListView::RefreshItem(QuixListViewItem* item, std::int32_t index) {
    RW_PATCH(QuixListView, RefreshItem, item, index);
    QuixListViewReuseBase::RefreshItem(item, index);
    RefreshItemPos(item);
}

void QuixListView::UpdateItems() {
    RW_PATCH(QuixListView, UpdateItems);
    QuixListViewReuseBase::UpdateItems();
    OnAdjustLayout();
}

// Only the matching view is refreshed in full. Views after it are just placed again, since a new
// size of this entry moves them, and earlier ones do not depend on it.
void QuixListView::UpdateItem(std::int32_t index) {
    RW_PATCH(QuixListView, UpdateItem, index);
    const std::vector<engine::Ref<QuixListViewItem>> shown = showItems;
    for (const engine::Ref<QuixListViewItem>& ref : shown) {
        QuixListViewItem* item = ref.Get();
        if (!item) continue;
        if (item->Index() == index)
            RefreshItem(item, index);
        else if (item->Index() > index)
            RefreshItemPos(item);
    }
    OnAdjustLayout();
}

void QuixListView::Insert(std::int32_t index) {
    RW_PATCH(QuixListView, Insert, index);
    for (std::size_t i = 0; i < showItems.size(); ++i) {
        QuixListViewItem* item = ShownAt(i);
        if (item && item->Index() >= index) {
            ReleaseItem(static_cast<std::int32_t>(i));
            break;
        }
    }
    RefreshContent();
    OnAdjustLayout();
}

void QuixListView::Remove(std::int32_t index) {
    RW_PATCH(QuixListView, Remove, index);
    for (std::size_t i = 0; i < showItems.size(); ++i) {
        QuixListViewItem* item = ShownAt(i);
        if (item && item->Index() == index) {
            ReleaseItem(static_cast<std::int32_t>(i));
            break;
        }
    }
    RefreshContent();
    OnAdjustLayout();
}

void QuixListView::Clear() {
    RW_PATCH(QuixListView, Clear);
    if (SelectedIndex > 0) SelectAtIndex(-1);
    if (engine::RectTransform* holder = content())
        if (auto* toggles = holder->GetGameObject()->GetComponent<engine::ToggleGroup>())
            toggles->SetAllTogglesOff();
    for (std::size_t i = showItems.size(); i-- > 0;)
        ReleaseItem(static_cast<std::int32_t>(i));
    // While the count is 0 a recycling pass creates no views, even though the old size list is
    // still there until the next Show.
    m_dataCount = 0;
    OnAdjustLayout();
}

void QuixListView::OnShowItem(QuixListViewItem* item) {
    RW_PATCH(QuixListView, OnShowItem, item);
    RefreshItemPos(item);
}

void QuixListView::OnHideItem(QuixListViewItem* item) {
    RW_PATCH(QuixListView, OnHideItem, item);
}

void QuixListView::SetViewIndex(std::int32_t index) {
    RW_PATCH(QuixListView, SetViewIndex, index);
    // The index becomes a fraction of the count, so index 5 of 20 asks for 0.25. The casts prevent
    // an integer division, and the check prevents a division by zero.
    if (m_dataCount > 0) SetViewPosition(static_cast<float>(index) / static_cast<float>(m_dataCount), false);
}

void QuixListView::SetViewAndSelect(std::int32_t index) {
    RW_PATCH(QuixListView, SetViewAndSelect, index);
}

void QuixListView::SetViewPosition(float percent, bool boAnimation) {
    RW_PATCH(QuixListView, SetViewPosition, percent, boAnimation);
    MoveContentTo(static_cast<int>(arrangement), percent, boAnimation, m_moveTweener);
}

float QuixListView::GetViewPosition() {
    RW_PATCH(QuixListView, GetViewPosition);
    return ContentPosition(static_cast<int>(arrangement));
}

void QuixListView::SetViewContentSize(engine::Vector2 size) {
    RW_PATCH(QuixListView, SetViewContentSize, size);
    if (engine::RectTransform* own = RectTrans()) {
        own->SetSizeDelta(size);
        // The window is read back from the rect because a size delta is relative to the anchors
        // and need not equal the real size; the pass then fills the new window.
        const engine::Rect r = own->GetRect();
        OriContentSize = engine::Vector2{r.width, r.height};
    }
    RefreshContent();
}

engine::Vector2 QuixListView::GetViewContentSize() {
    RW_PATCH(QuixListView, GetViewContentSize);
    engine::RectTransform* own = RectTrans();
    return own ? own->SizeDelta() : engine::Vector2{};
}

// The scroll rect may still raise events after this list is gone, so the listeners added in Init
// are removed by their ids. Clearing the ids makes a second call harmless.
void QuixListView::OnDestroy() {
    RW_PATCH(QuixListView, OnDestroy);
    if (engine::ScrollRect* view = scrollView.Get())
        for (engine::ListenerId id : m_scrollListeners)
            view->onValueChanged.RemoveListener(id);
    m_scrollListeners.clear();
}

void QuixListView::OnEnable() {
    RW_PATCH(QuixListView, OnEnable);
    if (!isEnableRefreshContent) return;
    engine::Debug::Log("<color=red>这里的PmQuixListViewBase会因为任务面板原因会刷新两次，有待优化</color>");
    RefreshContent();
    OnAdjustLayout();
}

}  // namespace PmQuix

/*
 * A grid that holds cells only for a window of entries around the scroll position. Init measures
 * the view and listens to scrolling; Show reads the entry count and marks the measurements stale.
 * RefreshPass then does the work: InitSize derives the cell counts and the content size,
 * FirstVisibleIndex turns the content's position into the first entry, cells outside the window
 * are released and missing ones created, with OnShowItem placing them. A pass that creates too
 * many cells continues in the next frame through a coroutine, which is held back while the object
 * is inactive.
 */
#include "ui/controls/lists/quix_multiple_list_view.h"

#include <cmath>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/toggle.h"
#include "util/p.h"

namespace {

// Lets go of the running-pass flag on every way out of a pass, a callback's error included.
struct GridPassGuard {
    bool& flag;
    ~GridPassGuard() { flag = false; }
};

// Cells a row or column of the grid holds: at least 1 (a NaN or a negative count included) and at
// most 2^15, so the product of both counts stays inside an int.
std::int32_t GridAtLeastOne(double count) {
    // The negated comparison also catches NaN, which fails every comparison. The upper limit is
    // tested before the cast, since converting a double outside the int range is undefined.
    if (!(count >= 1.0)) return 1;
    return count >= 32768.0 ? 32768 : static_cast<std::int32_t>(count);
}

// A cell step that is not positive (a stretched template has size 0) cannot divide the view.
bool GridStepUsable(float step, const char* axis) {
    // NaN already fails the first test; the second rejects an infinite step.
    if (step > 0.0f && std::isfinite(step)) return true;
    P::LogErrorFormat("QuixMultipleListView: the cell step along {0} is {1}; one cell a line", axis, step);
    return false;
}

// Whole cell steps before an offset, clamped to the grid's counts.
std::int32_t GridSteps(float offset, float step) {
    // An offset of 250 with a step of 110 gives 2. A negative offset, as when the content is
    // pulled past its start or is still within the edge, gives 0.
    if (!(step > 0.0f)) return 0;
    const float steps = offset / step;
    if (!(steps >= 0.0f)) return 0;
    return steps >= 32768.0f ? 32768 : static_cast<std::int32_t>(steps);
}

}  // namespace

engine::RectTransform* QuixMultipleListView::content() {
    RW_PATCH(QuixMultipleListView, content);
    engine::ScrollRect* view = scrollView.Get();
    return view ? view->content.Get() : nullptr;
}

void QuixMultipleListView::Init() {
    RW_PATCH(QuixMultipleListView, Init);
    QuixListViewReuseBase::Init();
    scrollView = GetComponent<engine::ScrollRect>();
    if (engine::ScrollRect* view = scrollView.Get())
        m_scrollListeners.push_back(view->onValueChanged.AddListener(
            engine::Owned(this, [this](engine::Vector2 value) { OnValueChanged(value); })));
    // The view's own size is taken here, before InitSize can expand this rectangle, and is the
    // basis for the cell counts.
    if (engine::RectTransform* own = RectTrans()) {
        const engine::Rect r = own->GetRect();
        OriContentSize = engine::Vector2{r.width, r.height};
    }
    engine::RectTransform* holder = content();
    // With anchors and pivot at the top left, the anchored position is the scroll offset itself: y
    // grows when scrolling down and x falls when scrolling right. FirstVisibleIndex and GetItemPos
    // count on this. The zero offsets also leave the content with no size until InitSize sets one.
    if (holder && (arrangement == Arrangement::Horizontal || arrangement == Arrangement::Vertical)) {
        holder->SetAnchorMin(engine::Vector2{0.0f, 1.0f});
        holder->SetAnchorMax(engine::Vector2{0.0f, 1.0f});
        holder->SetPivot(engine::Vector2{0.0f, 1.0f});
        holder->SetOffsetMin(engine::Vector2{});
        holder->SetOffsetMax(engine::Vector2{});
        holder->SetAnchoredPosition(engine::Vector2{});
    }
}

void QuixMultipleListView::Show(bool isClear) {
    RW_PATCH(QuixMultipleListView, Show, isClear);
    engine::RectTransform* holder = content();
    if (isClear && holder) holder->SetAnchoredPosition(engine::Vector2{});
    if (!onItemCount) {
        P::LogError("ListView Show onItemCount == null\n需要设置onItemCount 实时获取最大item个数");
        return;
    }
    m_dataCount = onItemCount(this);
    // The content size depends on the entry count, so it has to be worked out again. With isClear
    // false the scroll position stays and the pass also refreshes the cells that remain shown.
    m_isInitSize = false;
    RefreshPass(!isClear);
}

void QuixMultipleListView::RefreshContent() {
    RW_PATCH(QuixMultipleListView, RefreshContent);
    RefreshPass(false);
}

void QuixMultipleListView::RefreshPass(bool refreshAll) {
    RW_PATCH(QuixMultipleListView, RefreshPass, refreshAll);
    // Callbacks run during a pass may ask for another one, for instance by calling RefreshContent;
    // such a nested call is dropped, so showItems is not changed under the running loops.
    if (isRefreshing) return;
    isRefreshing = true;
    const GridPassGuard guard{isRefreshing};
    if (!m_isInitSize) InitSize();
    const std::int32_t first = FirstVisibleIndex();
    // With 3 columns, 5 rows and first 6, the window ends at 20, or at 17 if there are 18 entries.
    // Without entries last is -1, so every cell is released and none is created.
    std::int32_t last = first + m_maxNumX * m_maxNumY - 1;
    if (last > m_dataCount - 1) last = m_dataCount - 1;
    // Trims the front, which relies on showItems being in index order; an empty reference at the
    // head is dropped as well.
    while (!showItems.empty()) {
        QuixListViewItem* head = ShownAt(0);
        if (head && head->Index() >= first) break;
        ReleaseItem(0);
    }
    // Going backwards keeps the positions still to be visited valid while cells are taken out.
    for (std::size_t i = showItems.size(); i-- > 0;) {
        QuixListViewItem* cell = ShownAt(i);
        if (!cell || cell->Index() > last) ReleaseItem(static_cast<std::int32_t>(i));
    }
    std::int32_t made = 0;
    for (std::int32_t i = first; i <= last; ++i) {
        bool isNew = false;
        bool isClone = false;
        QuixListViewItem* cell = CreateItem(i, isNew, isClone, true);
        if (isNew)
            ++made;
        else if (refreshAll)
            RefreshItem(cell, i);
        // Spreads creation over frames. With FrameRefreshCount 5 and 12 missing cells, three
        // passes create 5, 5 and 2; cells from earlier passes are not new and do not count. The
        // test against last avoids a further pass when the window is already complete.
        if (i < last && made >= FrameRefreshCount) {
            RequestDeferredRefresh();
            break;
        }
    }
}

void QuixMultipleListView::InitSize() {
    RW_PATCH(QuixMultipleListView, InitSize);
    m_isInitSize = true;
    QuixListViewItem* templateItem = GetTemplate(0);
    if (!templateItem) throw QuixListViewError("CreateReuseItem onGetTemplate == null");
    if (engine::RectTransform* templateRect = templateItem->RectTrans())
        m_defaultSize = templateRect->SizeDelta();
    // This is the size stored by Init or SetViewContentSize, not the current one, so an automatic
    // expansion does not feed into the next measurement.
    const engine::Vector2 O = OriContentSize;
    const engine::Vector2 sp = spacingSize;
    const engine::Vector2 e = spacingEdge;
    const engine::Vector2 c = m_defaultSize;
    const bool stepX = GridStepUsable(sp.x + c.x, "x");
    const bool stepY = GridStepUsable(sp.y + c.y, "y");
    // Across the scroll direction only whole cells count, along it a partly visible one does too.
    // One spacing is added because n cells have only n - 1 gaps. A 320 by 400 view with cells of
    // 100, spacing 10 and no edge gives 330 / 110 = 3 columns and 410 / 110 rounded up, 4 rows.
    if (arrangement == Arrangement::Vertical) {
        m_maxNumX = stepX ? GridAtLeastOne(std::floor((O.x + sp.x - e.x) / (sp.x + c.x))) : 1;
        m_maxNumY = stepY ? GridAtLeastOne(std::ceil((O.y + sp.y) / (sp.y + c.y))) : 1;
    } else if (arrangement == Arrangement::Horizontal) {
        m_maxNumX = stepX ? GridAtLeastOne(std::ceil((O.x + sp.x) / (sp.x + c.x))) : 1;
        m_maxNumY = stepY ? GridAtLeastOne(std::floor((O.y + sp.y - e.y) / (sp.y + c.y))) : 1;
    }
    // The last entry's position gives the content's extent, so the counts GetItemPos divides by
    // must be set first. For 10 entries in the 3 columns above, the last is in row 3 at y -330,
    // and the height is 100 + 330 = 430.
    const engine::Vector2 P = GetItemPos(m_dataCount - 1);
    engine::Vector2 size{};
    if (arrangement == Arrangement::Vertical)
        size = engine::Vector2{O.x, c.y - P.y + e.y};
    else if (arrangement == Arrangement::Horizontal)
        size = engine::Vector2{P.x + c.x + e.x, O.y};
    // An expanded view shows the whole list, so the window grows to hold every entry: 10 entries
    // in 3 columns need 4 rows. The division is done in double because an integer one would drop
    // the unfinished last row.
    if (IsAutoExpandViewContentSize) {
        if (arrangement == Arrangement::Vertical)
            m_maxNumY = static_cast<std::int32_t>(
                std::ceil(static_cast<double>(m_dataCount) / static_cast<double>(m_maxNumX)));
        else if (arrangement == Arrangement::Horizontal)
            m_maxNumX = static_cast<std::int32_t>(
                std::ceil(static_cast<double>(m_dataCount) / static_cast<double>(m_maxNumY)));
        if (engine::RectTransform* own = RectTrans()) own->SetSizeDelta(size);
    } else {
        // One line more than fits, because while scrolling the view can cut through a line at both
        // ends.
        if (arrangement == Arrangement::Vertical)
            m_maxNumY += 1;
        else if (arrangement == Arrangement::Horizontal)
            m_maxNumX += 1;
        if (engine::RectTransform* holder = content()) holder->SetSizeDelta(size);
    }
}

// Vertical fills row by row, Horizontal column by column; y is negative because rows run down from
// the top. With 3 columns, cells of 100, spacing 10 and no edge, index 7 is row 2, column 1, at
// (110, -220). The cell counts must be at least 1.
engine::Vector2 QuixMultipleListView::GetItemPos(std::int32_t index) const {
    RW_PATCH(QuixMultipleListView, GetItemPos, index);
    std::int32_t row = 0;
    std::int32_t column = 0;
    if (arrangement == Arrangement::Vertical) {
        row = index / m_maxNumX;
        column = index - row * m_maxNumX;
    } else if (arrangement == Arrangement::Horizontal) {
        column = index / m_maxNumY;
        row = index - column * m_maxNumY;
    } else {
        return engine::Vector2{};
    }
    const engine::Vector2 e = spacingEdge;
    const engine::Vector2 c = m_defaultSize;
    const engine::Vector2 sp = spacingSize;
    return engine::Vector2{e.x + (c.x + sp.x) * static_cast<float>(column),
                           -(c.y + sp.y) * static_cast<float>(row) - e.y};
}

// Full lines scrolled past, times the cells in a line, so the result starts a line: 250 down with
// a step of 110 and 3 columns gives 6. Horizontally x is negated, as the content moves left when
// scrolling right.
std::int32_t QuixMultipleListView::FirstVisibleIndex() {
    RW_PATCH(QuixMultipleListView, FirstVisibleIndex);
    engine::RectTransform* holder = content();
    if (!holder) return 0;
    const engine::Vector2 at = holder->AnchoredPosition();
    const engine::Vector2 e = spacingEdge;
    std::int32_t first = 0;
    if (arrangement == Arrangement::Vertical)
        first = m_maxNumX * GridSteps(at.y - e.y, m_defaultSize.y + spacingSize.y);
    else if (arrangement == Arrangement::Horizontal)
        first = m_maxNumY * GridSteps(-at.x - e.x, m_defaultSize.x + spacingSize.x);
    return first < 0 ? 0 : first;
}

void QuixMultipleListView::RequestDeferredRefresh() {
    RW_PATCH(QuixMultipleListView, RequestDeferredRefresh);
    // An inactive object cannot run a coroutine, so the request is remembered and OnEnable takes
    // it up.
    if (!GetGameObject()->ActiveInHierarchy()) {
        m_refreshPending = true;
        return;
    }
    // One waiting pass is enough, since it reads the scroll position only when it runs.
    if (m_refreshRoutine.IsRunning()) return;
    m_refreshRoutine = StartCoroutine(DeferredRefresh());
}

engine::Coroutine QuixMultipleListView::DeferredRefresh() {
    co_await engine::NextFrame();
    // The handle is emptied before the pass, because the pass may need yet another frame; with the
    // handle still set, RequestDeferredRefresh would take this routine as the waiting one and drop
    // the request.
    m_refreshRoutine = {};
    RefreshContent();
}

void QuixMultipleListView::OnDestroy() {
    RW_PATCH(QuixMultipleListView, OnDestroy);
    // Each Init adds a listener that calls into this object, so all the collected ids are removed.
    if (engine::ScrollRect* view = scrollView.Get())
        for (engine::ListenerId id : m_scrollListeners)
            view->onValueChanged.RemoveListener(id);
    m_scrollListeners.clear();
}

void QuixMultipleListView::OnEnable() {
    RW_PATCH(QuixMultipleListView, OnEnable);
    if (!m_refreshPending) return;
    // Reset before the request, which sets the flag again if the object is still inactive in the
    // hierarchy.
    m_refreshPending = false;
    RequestDeferredRefresh();
}

void QuixMultipleListView::OnDisable() {
    RW_PATCH(QuixMultipleListView, OnDisable);
    if (m_refreshRoutine.IsRunning()) StopCoroutine(m_refreshRoutine);
    // An empty handle lets a later request start a new routine.
    m_refreshRoutine = {};
}

void QuixMultipleListView::Insert(std::int32_t index) {
    RW_PATCH(QuixMultipleListView, Insert, index);
    for (std::size_t i = 0; i < showItems.size(); ++i) {
        QuixListViewItem* cell = ShownAt(i);
        if (cell && cell->Index() >= index) {
            ReleaseItem(static_cast<std::int32_t>(i));
            break;
        }
    }
    RefreshContent();
}

void QuixMultipleListView::Remove(std::int32_t index) {
    RW_PATCH(QuixMultipleListView, Remove, index);
    for (std::size_t i = 0; i < showItems.size(); ++i) {
        QuixListViewItem* cell = ShownAt(i);
        if (cell && cell->Index() == index) {
            ReleaseItem(static_cast<std::int32_t>(i));
            break;
        }
    }
    RefreshContent();
}

void QuixMultipleListView::Clear() {
    RW_PATCH(QuixMultipleListView, Clear);
    if (SelectedIndex > 0) SelectAtIndex(-1);
    if (engine::RectTransform* holder = content())
        if (auto* toggles = holder->GetGameObject()->GetComponent<engine::ToggleGroup>())
            toggles->SetAllTogglesOff();
    // Released from the back, so that the remaining positions stay valid.
    for (std::size_t i = showItems.size(); i-- > 0;)
        ReleaseItem(static_cast<std::int32_t>(i));
}

// The place follows from the index alone, so the item must already carry its index, and InitSize
// must have run.
void QuixMultipleListView::OnShowItem(QuixListViewItem* item) {
    RW_PATCH(QuixMultipleListView, OnShowItem, item);
    if (engine::RectTransform* rect = item->RectTrans()) rect->SetAnchoredPosition(GetItemPos(item->Index()));
}

void QuixMultipleListView::OnHideItem(QuixListViewItem* item) {
    RW_PATCH(QuixMultipleListView, OnHideItem, item);
}

void QuixMultipleListView::SetViewContentSize(engine::Vector2 size) {
    RW_PATCH(QuixMultipleListView, SetViewContentSize, size);
    m_isInitSize = false;
    if (engine::RectTransform* own = RectTrans()) {
        own->SetSizeDelta(size);
        // The size is read back from the rectangle because the size delta equals it only when the
        // anchors coincide: stretched over a 500 wide parent, a delta of -100 makes a width of
        // 400. The refresh then measures the grid anew.
        const engine::Rect r = own->GetRect();
        OriContentSize = engine::Vector2{r.width, r.height};
    }
    RefreshContent();
}

// Returns the size delta, the same quantity SetViewContentSize sets, which can differ from the
// visible size.
engine::Vector2 QuixMultipleListView::GetViewContentSize() {
    RW_PATCH(QuixMultipleListView, GetViewContentSize);
    engine::RectTransform* own = RectTrans();
    return own ? own->SizeDelta() : engine::Vector2{};
}

void QuixMultipleListView::SetViewIndex(std::int32_t index) {
    RW_PATCH(QuixMultipleListView, SetViewIndex, index);
    // Passes the entry's share of the list, 0.25 for index 5 of 20, and moves without animation;
    // an empty list is left alone, which also avoids dividing by zero.
    if (m_dataCount > 0) SetViewPosition(static_cast<float>(index) / static_cast<float>(m_dataCount), false);
}

void QuixMultipleListView::SetViewAndSelect(std::int32_t index) {
    RW_PATCH(QuixMultipleListView, SetViewAndSelect, index);
}

void QuixMultipleListView::SetViewPosition(float percent, bool boAnimation) {
    RW_PATCH(QuixMultipleListView, SetViewPosition, percent, boAnimation);
    // The arrangement is handed over as its integer value, here and in GetViewPosition, so
    // renumbering the enum would change which axis is meant.
    MoveContentTo(static_cast<int>(arrangement), percent, boAnimation, m_moveTweener);
}

float QuixMultipleListView::GetViewPosition() {
    RW_PATCH(QuixMultipleListView, GetViewPosition);
    return ContentPosition(static_cast<int>(arrangement));
}

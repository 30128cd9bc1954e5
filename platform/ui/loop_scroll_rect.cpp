/*
 * Shows a long list with cells for just the items in view, taking cells from a prefab source and
 * giving them back as they scroll out. Offsets run forward from the start of the content, and item
 * sizes become known when a cell is first made, filled and measured. The deque m_cells holds
 * consecutive items beginning at m_itemStart, so the two must change together. UpdateCells brings
 * that window in line with the scroll position, and the refill, jump and per-frame paths all end
 * in it. The multi variant replaces the single shared size with one per item.
 */
#include "platform/ui/loop_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void LoopScrollRect::SetSources(Component* owner, LoopScrollPrefabSource* prefabSource,
                                LoopScrollDataSource* dataSource) {
    // The sources are plain pointers, so the owner's reference stands guard for them: once the
    // owner is gone, or if it is null, both accessors return null.
    m_sourceOwner = Ref<Component>(owner);
    m_prefabSource = prefabSource;
    m_dataSource = dataSource;
}

LoopScrollPrefabSource* LoopScrollRect::PrefabSource() const {
    return m_sourceOwner ? m_prefabSource : nullptr;
}

LoopScrollDataSource* LoopScrollRect::DataSource() const {
    return m_sourceOwner ? m_dataSource : nullptr;
}

// One size serves all items here. It is negative until a cell has been measured, which counts as
// 0.
float LoopScrollRect::ItemSize(int /*index*/) const {
    return std::max(m_defaultSize, 0.0f);
}

// Takes the first measurement and ignores later ones. True tells the caller that item positions
// have moved.
bool LoopScrollRect::NoteItemSize(int /*index*/, float size) {
    if (m_defaultSize >= 0.0f) return false;
    m_defaultSize = size;
    return true;
}

void LoopScrollRect::ForgetItemSizes() {
    m_defaultSize = -1.0f;
}

float LoopScrollRect::ItemOffset(int index) const {
    // An index equal to totalCount is allowed and gives the end of the list, which ContentLength
    // relies on. With size 50 and spacing 10, item 3 starts at 180.
    index = std::clamp(index, 0, std::max(totalCount, 0));
    return static_cast<float>(index) * (ItemSize(0) + spacing);
}

int LoopScrollRect::ItemAtOffset(float offset) const {
    if (totalCount <= 0) return 0;
    const float step = ItemSize(0) + spacing;
    // Before anything is measured the step can be 0, which must not be divided by.
    if (step <= 0.0f || offset <= 0.0f) return 0;
    const float at = std::floor(offset / step);
    // Compared as a float before the cast, so a very large offset cannot overflow the int.
    if (at >= static_cast<float>(totalCount - 1)) return totalCount - 1;
    return static_cast<int>(at);
}

float LoopScrollRect::ContentLength() const {
    if (totalCount <= 0) return 0.0f;
    // The offset past the last item includes a gap that is not there: 4 items of 50 with spacing
    // 10 give 240 - 10 = 230.
    return std::max(ItemOffset(totalCount) - spacing, 0.0f);
}

float LoopScrollRect::ViewSize() const {
    const RectTransform* view = ViewRect();
    if (!view) return 0.0f;
    const Rect rect = view->GetRect();
    return Axis() == 1 ? rect.height : rect.width;
}

float LoopScrollRect::ScrollOffset() const {
    const RectTransform* contentRect = content.Get();
    if (!contentRect) return 0.0f;
    const Vector2 at = contentRect->AnchoredPosition();
    // Scrolling forward moves the content up in a vertical list but left in a horizontal one,
    // hence the sign.
    return Axis() == 1 ? at.y : -at.x;
}

void LoopScrollRect::SetScrollOffset(float offset) {
    RectTransform* contentRect = content.Get();
    if (!contentRect) return;
    // The furthest offset puts the content's end at the view's end. Content shorter than the view
    // stays at 0. The limit depends on known sizes, so callers size the content first.
    offset = std::clamp(offset, 0.0f, std::max(ContentLength() - ViewSize(), 0.0f));
    Vector2 at = contentRect->AnchoredPosition();
    if (Axis() == 1)
        at.y = offset;
    else
        at.x = -offset;
    SetContentAnchoredPosition(at);
}

void LoopScrollRect::SizeContent() {
    RectTransform* contentRect = content.Get();
    if (!contentRect) return;
    const float length = ContentLength();
    const RectTransform::Axis axis =
        Axis() == 1 ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal;
    const Rect rect = contentRect->GetRect();
    if ((Axis() == 1 ? rect.height : rect.width) != length)
        contentRect->SetSizeWithCurrentAnchors(axis, length);
}

// Uses the layout's preferred size and falls back to the cell's own rectangle when nothing asks
// for one. Call it after the data is filled in, since the data may decide the size.
float LoopScrollRect::MeasureCell(Transform* cell) const {
    const RectTransform* rect = cell->GetGameObject()->GetComponent<RectTransform>();
    if (!rect) return 0.0f;
    const float preferred =
        Axis() == 1 ? LayoutUtility::GetPreferredHeight(rect) : LayoutUtility::GetPreferredWidth(rect);
    if (preferred > 0.0f) return preferred;
    const Rect own = rect->GetRect();
    return Axis() == 1 ? own.height : own.width;
}

void LoopScrollRect::PlaceCell(Transform* cell, int index) const {
    RectTransform* rect = RectTransform::GetOrAdd(cell->GetGameObject());
    const float offset = ItemOffset(index);
    const int axis = Axis();
    Vector2 anchorMin = rect->AnchorMin();
    Vector2 anchorMax = rect->AnchorMax();
    Vector2 pivot = rect->Pivot();
    Vector2 at = rect->AnchoredPosition();
    if (axis == 1) {
        // Anchoring and pivoting at the content's leading edge makes the position equal to the
        // item offset, whatever the content's length. The other axis is left as the prefab has it.
        anchorMin.y = anchorMax.y = pivot.y = 1.0f;
        at.y = -offset;
    } else {
        anchorMin.x = anchorMax.x = pivot.x = 0.0f;
        at.x = offset;
    }
    // Values are written only where they differ, because this runs for all held cells each frame.
    if (rect->AnchorMin().x != anchorMin.x || rect->AnchorMin().y != anchorMin.y)
        rect->SetAnchorMin(anchorMin);
    if (rect->AnchorMax().x != anchorMax.x || rect->AnchorMax().y != anchorMax.y)
        rect->SetAnchorMax(anchorMax);
    if (rect->Pivot().x != pivot.x || rect->Pivot().y != pivot.y) rect->SetPivot(pivot);
    const Vector2 now = rect->AnchoredPosition();
    if (now.x != at.x || now.y != at.y) rect->SetAnchoredPosition(at);
}

Transform* LoopScrollRect::MakeCell(int index) {
    LoopScrollPrefabSource* source = PrefabSource();
    RectTransform* contentRect = content.Get();
    if (!source || !contentRect) return nullptr;
    GameObject* go = source->GetObject(index);
    if (!go) return nullptr;
    Transform* cell = go->GetTransform();
    cell->SetParent(contentRect->GetTransform(), false);
    RectTransform::GetOrAdd(go);
    if (LoopScrollDataSource* data = DataSource()) data->ProvideData(cell, index);
    // The data source may have destroyed the object.
    return Ref<Transform>(cell) ? cell : nullptr;
}

// Also null for an item in range whose cell could not be made or was destroyed.
Transform* LoopScrollRect::CellAt(int index) const {
    if (index < m_itemStart || index > ItemTypeEnd()) return nullptr;
    return m_cells[static_cast<size_t>(index - m_itemStart)].Get();
}

void LoopScrollRect::ReturnAll() {
    LoopScrollPrefabSource* source = PrefabSource();
    std::deque<Ref<Transform>> cells;
    // The member is emptied before anything is handed back, so code called by the source sees no
    // cells still held.
    cells.swap(m_cells);
    for (const Ref<Transform>& ref : cells) {
        Transform* cell = ref.Get();
        if (!cell) continue;
        if (source)
            source->ReturnObject(cell);
        else
            Destroy(cell->GetGameObject());  // nobody to give it back to
    }
    m_itemStart = 0;
}

void LoopScrollRect::UpdateCells() {
    if (!content || totalCount <= 0 || !PrefabSource()) {
        ReturnAll();
        SizeContent();
        return;
    }
    // A cell measured at a new size moves the items after it: go round again (a few times at
    // most: every round measures the cells it made).
    for (int round = 0; round < 8; ++round) {
        // Content pulled back before its start has a negative offset; it is treated as the start.
        const float from = std::max(ScrollOffset(), 0.0f);
        const float to = from + ViewSize();
        const int first = ItemAtOffset(from);
        int last = ItemAtOffset(to);
        // An item beginning exactly at the view's end is not visible. With size 50, spacing 10 and
        // a view of 120, item 2 starts at 120, so the last one needed is item 1.
        if (last > first && ItemOffset(last) >= to) --last;
        LoopScrollPrefabSource* source = PrefabSource();
        // The second condition drops cells left over after totalCount became smaller. The index
        // moves on even for a destroyed cell, to keep the deque matched to the items.
        while (!m_cells.empty() && (m_itemStart < first || m_itemStart >= totalCount)) {
            if (Transform* cell = m_cells.front().Get()) source->ReturnObject(cell);
            m_cells.pop_front();
            ++m_itemStart;
        }
        while (!m_cells.empty() && ItemTypeEnd() > last) {
            if (Transform* cell = m_cells.back().Get()) source->ReturnObject(cell);
            m_cells.pop_back();
        }
        // After a jump beyond the held range nothing is left to extend, so the window starts
        // afresh at the first visible item.
        if (m_cells.empty()) m_itemStart = first;
        bool changed = false;
        auto make = [this, &changed](int index, bool front) {
            Transform* cell = MakeCell(index);
            if (cell && NoteItemSize(index, MeasureCell(cell))) changed = true;
            // A cell that could not be made still takes a slot. Without it the loops below would
            // never reach their bounds, and later cells would be matched to the wrong items.
            if (front) {
                m_cells.emplace_front(cell);
                --m_itemStart;
            } else {
                m_cells.emplace_back(cell);
            }
        };
        while (m_itemStart > first)
            make(m_itemStart - 1, true);
        while (ItemTypeEnd() < last)
            make(ItemTypeEnd() + 1, false);
        // All cells are placed again, not just the new ones, since a new size shifts the items
        // after it.
        for (size_t i = 0; i < m_cells.size(); ++i)
            if (Transform* cell = m_cells[i].Get()) PlaceCell(cell, m_itemStart + static_cast<int>(i));
        SizeContent();
        if (!changed) break;
    }
}

void LoopScrollRect::RefillCells(int startItem) {
    m_scrolling = false;
    StopMovement();
    ReturnAll();
    // Sizes belong to the old contents, so they are measured anew.
    ForgetItemSizes();
    if (totalCount <= 0 || !content || !PrefabSource()) {
        SizeContent();
        SetScrollOffset(0.0f);
        return;
    }
    startItem = std::clamp(startItem, 0, totalCount - 1);
    // The first cell tells the size of the others.
    m_itemStart = startItem;
    Transform* cell = MakeCell(startItem);
    if (cell) NoteItemSize(startItem, MeasureCell(cell));
    m_cells.emplace_back(cell);
    SizeContent();
    // Needs the measurement above: with sizes unknown each item offset would leave out the item's
    // length. The content must also have its new length, or the clamp would hold the offset back.
    SetScrollOffset(ItemOffset(startItem));
    UpdateCells();
    SetScrollOffset(ItemOffset(startItem));  // with the sizes measured now
    UpdateCells();
}

void LoopScrollRect::RefillCellsFromEnd() {
    m_scrolling = false;
    StopMovement();
    ReturnAll();
    ForgetItemSizes();
    if (totalCount <= 0 || !content || !PrefabSource()) {
        SizeContent();
        SetScrollOffset(0.0f);
        return;
    }
    // Starts with the last item, whose size stands in for the others until they are measured.
    m_itemStart = totalCount - 1;
    Transform* cell = MakeCell(m_itemStart);
    if (cell) NoteItemSize(m_itemStart, MeasureCell(cell));
    m_cells.emplace_back(cell);
    SizeContent();
    // The first pass may measure cells and change the content's length, so the second moves to the
    // corrected end.
    for (int pass = 0; pass < 2; ++pass) {
        SetScrollOffset(ContentLength());  // clamped: the end meets the view's end
        UpdateCells();
    }
}

// Fills the held cells again without giving them back, and keeps the sizes already noted;
// RefillCells is the one that starts over.
void LoopScrollRect::RefreshCells() {
    if (LoopScrollDataSource* data = DataSource()) {
        for (size_t i = 0; i < m_cells.size(); ++i)
            if (Transform* cell = m_cells[i].Get())
                data->ProvideData(cell, m_itemStart + static_cast<int>(i));
    }
    UpdateCells();
}

void LoopScrollRect::ClearCells() {
    m_scrolling = false;
    StopMovement();
    ReturnAll();
    totalCount = 0;
    ForgetItemSizes();
    SizeContent();
    SetScrollOffset(0.0f);
}

void LoopScrollRect::ScrollToCell(int index, float time) {
    if (index < 0 || totalCount <= 0 || !content) return;
    index = std::min(index, totalCount - 1);
    // Items near the end cannot reach the view's start: with content 600 and a view of 200, an
    // item at 500 scrolls to 400.
    const float target = std::clamp(ItemOffset(index), 0.0f, std::max(ContentLength() - ViewSize(), 0.0f));
    StopMovement();
    if (time <= 0.0f) {
        m_scrolling = false;
        SetScrollOffset(target);
        UpdateCells();
        return;
    }
    m_scrolling = true;
    m_scrollFrom = ScrollOffset();
    m_scrollTo = target;
    // Greater than 0 here, as LateUpdate divides by it.
    m_scrollTime = time;
    m_scrollElapsed = 0.0f;
}

void LoopScrollRect::OnBeginDrag(PointerEventData& eventData) {
    // The user's drag takes over from a timed scroll, which would otherwise keep pulling the
    // content to its target.
    m_scrolling = false;
    ScrollRect::OnBeginDrag(eventData);
}

void LoopScrollRect::LateUpdate() {
    if (m_scrolling) {
        m_scrollElapsed += Time::UnscaledDeltaTime();
        const float t = std::min(m_scrollElapsed / m_scrollTime, 1.0f);
        SetScrollOffset(m_scrollFrom + (m_scrollTo - m_scrollFrom) * t);
        // Clears leftover velocity so that the base class does not add its own movement on top of
        // the timed scroll.
        StopMovement();
        if (t >= 1.0f) m_scrolling = false;
    }
    ScrollRect::LateUpdate();
    // Comes last because the base class may have moved the content as well.
    UpdateCells();
}

// An item not yet measured is assumed to have the default size, so offsets far down the list are
// estimates until its cell is made.
float LoopVerticalScrollRectMulti::ItemSize(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < m_sizes.size() &&
        m_sizes[static_cast<size_t>(index)] >= 0.0f)
        return m_sizes[static_cast<size_t>(index)];
    return std::max(m_defaultSize, 0.0f);
}

bool LoopVerticalScrollRectMulti::NoteItemSize(int index, float size) {
    bool changed = LoopScrollRect::NoteItemSize(index, size);
    if (index < 0) return changed;
    // New slots are filled with -1, marking items skipped over as unmeasured.
    if (static_cast<size_t>(index) >= m_sizes.size()) m_sizes.resize(static_cast<size_t>(index) + 1, -1.0f);
    float& known = m_sizes[static_cast<size_t>(index)];
    if (known != size) {
        // Compared before storing, so it asks whether the size assumed so far was wrong. With a
        // default of 50, an item measuring 50 reports no change, while one measuring 80 does and
        // makes UpdateCells go round again.
        changed = changed || ItemSize(index) != size;
        known = size;
        m_offsetsStale = true;
    }
    return changed;
}

void LoopVerticalScrollRectMulti::ForgetItemSizes() {
    LoopScrollRect::ForgetItemSizes();
    m_sizes.clear();
    m_offsetsStale = true;
}

// Builds running totals with one entry more than there are items, the last being the end of the
// list. Sizes 50 and 80 with spacing 10 give 0, 60, 150. Besides the stale flag, a new count,
// spacing or default size forces a rebuild, as those can change without passing through here.
void LoopVerticalScrollRectMulti::EnsureOffsets() const {
    const size_t count = static_cast<size_t>(std::max(totalCount, 0)) + 1;
    if (!m_offsetsStale && m_offsets.size() == count && m_offsetsSpacing == spacing &&
        m_offsetsDefault == m_defaultSize)
        return;
    m_offsets.assign(count, 0.0f);
    for (size_t i = 1; i < count; ++i)
        m_offsets[i] = m_offsets[i - 1] + ItemSize(static_cast<int>(i - 1)) + spacing;
    m_offsetsSpacing = spacing;
    m_offsetsDefault = m_defaultSize;
    m_offsetsStale = false;
}

float LoopVerticalScrollRectMulti::ItemOffset(int index) const {
    EnsureOffsets();
    return m_offsets[static_cast<size_t>(std::clamp(index, 0, std::max(totalCount, 0)))];
}

int LoopVerticalScrollRectMulti::ItemAtOffset(float offset) const {
    if (totalCount <= 0) return 0;
    EnsureOffsets();
    // The last item whose start is at or before the offset.
    const auto after = std::upper_bound(m_offsets.begin(), m_offsets.end() - 1, offset);
    const int index = static_cast<int>(after - m_offsets.begin()) - 1;
    // An offset before the start gives -1, which becomes item 0.
    return std::clamp(index, 0, totalCount - 1);
}

}  // namespace engine

/*
 * Runs a list whose content is arranged by a layout group and holds active item views only around
 * the visible part. Show and RefreshContent repeat RefreshPass, which releases entries far outside
 * the view and adds at most one at each end. Changes at the head shift all later entries, so they
 * are noted in m_waitRemoveOffset and m_waitAddItemCount until OnContentDimensionsChange moves the
 * content to match. SetViewIndex only stores a target, and TravelStep approaches it from Update.
 * Init must come first: it finds the scroll view, the content control and the axis.
 */
#include "ui/controls/lists/quix_list_view_layout.h"

#include <algorithm>
#include <string>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/transform.h"
#include "platform/ui/layout_utility.h"
#include "util/p.h"

// ---- the content control ----

void QuixListViewLayoutContentCtrl::Awake() {
    RW_PATCH(QuixListViewLayoutContentCtrl, Awake);
    rectTransform = GetComponent<engine::RectTransform>();
    layoutGroup = GetComponent<engine::LayoutGroup>();
    // The spacing is read once, here. A content without one of these three layout groups keeps a
    // spacing of zero.
    m_Spacing = engine::Vector2{};
    if (auto* vertical = dynamic_cast<engine::VerticalLayoutGroup*>(layoutGroup.Get()))
        m_Spacing = engine::Vector2{0.0f, vertical->spacing};
    else if (auto* horizontal = dynamic_cast<engine::HorizontalLayoutGroup*>(layoutGroup.Get()))
        m_Spacing = engine::Vector2{horizontal->spacing, 0.0f};
    else if (auto* grid = dynamic_cast<engine::GridLayoutGroup*>(layoutGroup.Get()))
        m_Spacing = grid->spacing;
}

void QuixListViewLayoutContentCtrl::Start() {
    RW_PATCH(QuixListViewLayoutContentCtrl, Start);
}

void QuixListViewLayoutContentCtrl::OnRectTransformDimensionsChange() {
    RW_PATCH(QuixListViewLayoutContentCtrl, OnRectTransformDimensionsChange);
    // The event may be unset, or its list may be destroyed while the content lives on; both are
    // skipped.
    if (OnContentDimensionsChangeEvent && !OnContentDimensionsChangeEvent.IsMissing())
        OnContentDimensionsChangeEvent();
}

engine::RectOffset QuixListViewLayoutContentCtrl::padding() const {
    RW_PATCH(QuixListViewLayoutContentCtrl, padding);
    // Unlike the spacing, the padding has no fallback: without a layout group this throws.
    const engine::LayoutGroup* group = layoutGroup.Get();
    if (!group)
        throw QuixListViewError("QuixListViewLayoutContentCtrl: the content '" +
                                (GetGameObject() ? GetGameObject()->Name() : std::string()) +
                                "' has no layout group");
    return group->padding;
}

// ---- the list ----

engine::RectTransform* QuixListViewLayout::content() {
    RW_PATCH(QuixListViewLayout, content);
    QuixScrollRect* view = scrollView.Get();
    return view ? view->content.Get() : nullptr;
}

void QuixListViewLayout::Init() {
    RW_PATCH(QuixListViewLayout, Init);
    QuixListViewReuseBase::Init();
    scrollView = GetComponent<QuixScrollRect>();
    QuixScrollRect* view = scrollView.Get();
    if (!view) return;
    // The id is kept so that OnDestroy can take the listener off again.
    m_scrollListeners.push_back(view->onValueChanged.AddListener(
        engine::Owned(this, [this](engine::Vector2 value) { OnValueChanged(value); })));
    if (engine::RectTransform* holder = content()) {
        // A control already on the content is reused, so a second Init does not stack another one.
        auto* ctrl = holder->GetGameObject()->GetComponent<QuixListViewLayoutContentCtrl>();
        if (!ctrl) ctrl = holder->GetGameObject()->AddComponent<QuixListViewLayoutContentCtrl>();
        m_contentCtrl = ctrl;
        // Watches the list: a list destroyed before its content is no longer called.
        ctrl->OnContentDimensionsChangeEvent =
            QuixListViewLayoutContentCtrl::Action(this, &QuixListViewLayout::OnContentDimensionsChange);
    }
    // Vertical wins when both directions are enabled; with neither, m_dragAxis keeps its value.
    if (view->vertical)
        m_dragAxis = 1;
    else if (view->horizontal)
        m_dragAxis = 0;
}

// The distance scrolled from the start, growing towards the end on both axes. Scrolling down
// raises y, while scrolling right lowers x, hence the sign: a content at x = -300 gives 300.
float QuixListViewLayout::ScrollOffset() const {
    const QuixScrollRect* view = scrollView.Get();
    const engine::RectTransform* holder = view ? view->content.Get() : nullptr;
    if (!holder) return 0.0f;
    const engine::Vector2 at = holder->AnchoredPosition();
    return m_dragAxis == 1 ? at.y : -at.x;
}

// Negative on both axes for a view behind the content's start: one that starts 250 in gives -250,
// from y directly or from x negated. So -AxisPosition is the view's start edge in the terms of
// ScrollOffset, and the sum of the two is its place relative to the view.
float QuixListViewLayout::AxisPosition(QuixListViewItem* item) const {
    const engine::RectTransform* rect = item->RectTrans();
    if (!rect) return 0.0f;
    const engine::Vector2 at = rect->AnchoredPosition();
    return m_dragAxis == 1 ? at.y : -at.x;
}

float QuixListViewLayout::AxisSize(engine::RectTransform* rect) const {
    if (!rect) return 0.0f;
    const engine::Rect r = rect->GetRect();
    return m_dragAxis == 1 ? r.height : r.width;
}

float QuixListViewLayout::ViewSize() {
    // The visible extent is the list's own rectangle, not the content's.
    return AxisSize(RectTrans());
}

float QuixListViewLayout::ContentSize() {
    return AxisSize(content());
}

float QuixListViewLayout::Gap() const {
    const QuixListViewLayoutContentCtrl* ctrl = m_contentCtrl.Get();
    if (!ctrl) return 0.0f;
    return m_dragAxis == 1 ? ctrl->spacing().y : ctrl->spacing().x;
}

// Throws without the content control, whereas Gap then returns 0; RefreshPass therefore needs Init
// to have found a content.
float QuixListViewLayout::TopPadding() const {
    const QuixListViewLayoutContentCtrl* ctrl = m_contentCtrl.Get();
    if (!ctrl)
        throw QuixListViewError("QuixListViewLayout: the content has no QuixListViewLayoutContentCtrl");
    const engine::RectOffset pad = ctrl->padding();
    return static_cast<float>(m_dragAxis == 1 ? pad.top : pad.left);
}

bool QuixListViewLayout::IsNormalizedPositionOutOfEnd(engine::Vector2 normalizedPosition,
                                                      std::int32_t dragAxis) const {
    RW_PATCH(QuixListViewLayout, IsNormalizedPositionOutOfEnd, normalizedPosition, dragAxis);
    // The vertical normalized position is 1 at the top and 0 at the bottom; the horizontal one is
    // 0 at the left and 1 at the right.
    return dragAxis == 1 ? normalizedPosition.y <= 0.0f : normalizedPosition.x >= 1.0f;
}

// Takes the entry count afresh; between two calls only Insert, Remove and Clear change it. Without
// isClear, the views already shown keep their contents, as only newly created ones are filled. Use
// UpdateItems to refill them.
void QuixListViewLayout::Show(bool isClear) {
    RW_PATCH(QuixListViewLayout, Show, isClear);
    if (isClear) Clear();
    if (!onItemCount) {
        P::LogError("ListView Show onItemCount == null\n需要设置onItemCount 实时获取最大item个数");
        return;
    }
    m_dataCount = onItemCount(this);
    m_RefreshLimit = ShowRefreshLimit;
    RefreshContent_imp();
}

void QuixListViewLayout::RefreshContent() {
    RW_PATCH(QuixListViewLayout, RefreshContent);
    m_RefreshLimit = UpdateRefreshLimit;
    RefreshContent_imp();
}

// Repeats RefreshPass while it changes something and the limit lasts. Each pass takes 1 off, so a
// limit of 3 allows three changing passes. The limit is needed because new views get their places
// only at the next layout pass, and until then the measured sizes may ask for ever more entries.
void QuixListViewLayout::RefreshContent_imp() {
    RW_PATCH(QuixListViewLayout, RefreshContent_imp);
    bool changedAny = false;
    for (;;) {
        const bool changed = RefreshPass();
        changedAny = changedAny || changed;
        if (changed && m_RefreshLimit >= 1) {
            // In the start state a single further pass is allowed: a limit of 5 falls to 4, is cut
            // to 1, and the next pass brings it to 0.
            if (IsStart) m_RefreshLimit = 1;
            continue;
        }
        // Scrolling past 2000 ends the start state and grants another pass. Clearing IsStart first
        // makes this happen once.
        if (ScrollOffset() > 2000.0f && IsStart) {
            IsStart = false;
            continue;
        }
        break;
    }
    // The new item views take their places at the next layout pass.
    if (changedAny) engine::LayoutRebuilder::MarkLayoutForRebuild(content());
}

// One round of releasing and creating; returns whether showItems changed. The tail is trimmed
// before the head, and both before anything is created.
bool QuixListViewLayout::RefreshPass() {
    if (m_dataCount == 0 && showItems.empty()) return false;
    m_RefreshLimit -= 1;
    const float top = TopPadding();
    const float g = Gap();
    const float pos = ScrollOffset();
    const float V = ViewSize();
    // The view's end in content terms plus one gap. With g 10, pos 300 and V 600 it is 910, and
    // the last view is released once it starts beyond 920 plus PostponeCreateOffset.
    const float A = g + pos + V;
    bool changed = false;

    // The tail: entries gone from the data, or starting far beyond the view's end.
    while (!showItems.empty()) {
        QuixListViewItem* last = ShownAt(showItems.size() - 1);
        if (last && last->Index() < m_dataCount && A >= -AxisPosition(last) - g - PostponeCreateOffset) break;
        ReleaseItem(static_cast<std::int32_t>(showItems.size()) - 1);
        changed = true;
    }

    // The head: entries scrolled far before the view, one pending correction at a time.
    const QuixScrollRect* view = scrollView.Get();
    const engine::Vector2 normalized = view ? view->normalizedPosition() : engine::Vector2{0.0f, 1.0f};
    // No head release at the very end of the content, nor while an earlier one still waits for its
    // correction: until the content has moved, pos does not match the remaining views.
    if (!IsNormalizedPositionOutOfEnd(normalized, m_dragAxis) && m_waitRemoveOffset == 0.0f) {
        // One view always stays, since new entries are created next to a shown one.
        while (showItems.size() > 1) {
            QuixListViewItem* first = ShownAt(0);
            const float s = first ? AxisSize(first->RectTrans()) : 0.0f;
            // pos is still the old offset, so what this loop has already released is counted
            // through m_waitRemoveOffset. With top 10, g 10, views of 100 and a
            // PostponeCreateOffset of 200, the bound is 320; from pos 900 each release takes 110
            // off, and the sixth, leaving 240, ends the loop.
            if (!(pos + m_waitRemoveOffset > top + g + s + PostponeCreateOffset)) break;
            ReleaseItem(0);
            m_waitRemoveOffset -= g + s;
            changed = true;
        }
    }

    if (m_dataCount > 0) {
        bool isNew = false;
        bool isClone = false;
        if (showItems.empty()) {
            // An empty list starts from a single entry at one end; later passes grow it from
            // there.
            CreateItem(MainShowLast ? m_dataCount - 1 : 0, isNew, isClone, true);
            changed = true;
        } else {
            const float C = ContentSize();
            QuixListViewItem* first = ShownAt(0);
            if (first && first->Index() > 0 && (pos < top + AdvanceCreateOffset || C < V)) {
                CreateItem(first->Index() - 1, isNew, isClone, true);
                // An entry added at the head pushes the others away from the start, so it is
                // counted for the correction. One added at the tail moves nothing before it and
                // needs none.
                m_waitAddItemCount += 1;
                changed = true;
            }
            QuixListViewItem* last = ShownAt(showItems.size() - 1);
            if (last) {
                const float q = AxisPosition(last);
                const float s = AxisSize(last->RectTrans());
                // s - q is the end edge of the last view. The next entry is made once the view's
                // end comes within AdvanceCreateOffset of that edge, or while the content does not
                // fill the view.
                if (last->Index() < m_dataCount - 1 && (C < V || A > g + s - q - AdvanceCreateOffset)) {
                    CreateItem(last->Index() + 1, isNew, isClone, true);
                    changed = true;
                }
            }
        }
    }
    return changed;
}

// Moves the content by what was added or removed at its head, so the visible entries stay where
// they were. Two views of 100 released with a gap of 10 give d = -220, and y goes from 500 to 280;
// one view of 90 added gives +100.
void QuixListViewLayout::OnContentDimensionsChange() {
    RW_PATCH(QuixListViewLayout, OnContentDimensionsChange);
    const float g = Gap();
    float d = m_waitRemoveOffset;
    // Views added at the head are the first in showItems; the minimum guards against some having
    // been released since.
    const std::size_t added =
        std::min(showItems.size(), static_cast<std::size_t>(std::max(0, m_waitAddItemCount)));
    for (std::size_t i = 0; i < added; ++i) {
        QuixListViewItem* item = ShownAt(i);
        if (!item) continue;
        // A new view may not have been laid out yet, so its size is settled before it is measured.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(item->RectTrans());
        d += g + AxisSize(item->RectTrans());
    }
    if (d != 0.0f) {
        if (QuixScrollRect* view = scrollView.Get(); view && view->content) {
            const engine::Vector2 at = view->content->AnchoredPosition();
            view->SetContentPosition(m_dragAxis == 1 ? engine::Vector2{at.x, at.y + d}
                                                     : engine::Vector2{at.x - d, at.y});
        }
    }
    // Cleared even when nothing could be moved; the zero offset lets RefreshPass release at the
    // head again.
    m_waitRemoveOffset = 0.0f;
    m_waitAddItemCount = 0;
}

// An index out of range is logged and clamped; m_dataCount itself is valid and appends.
void QuixListViewLayout::Insert(std::int32_t index) {
    RW_PATCH(QuixListViewLayout, Insert, index);
    const auto warn = [this](std::int32_t at) {
        engine::Debug::LogWarning("PmQuixListViewLayout Insert: " + std::to_string(at) +
                                  ", m_dataCount: " + std::to_string(m_dataCount));
    };
    if (index < 0) {
        warn(index);
        index = 0;
    }
    if (index > m_dataCount) {
        warn(index);
        index = m_dataCount;
    }
    m_dataCount += 1;
    bool wasShown = false;
    for (const engine::Ref<QuixListViewItem>& ref : showItems) {
        QuixListViewItem* item = ref.Get();
        if (!item || item->Index() < index) continue;
        if (item->Index() == index) wasShown = true;
        // Only the number moves on; the view still shows the same entry, so onUpdateItem is not
        // called.
        item->SetIndex(item->Index() + 1);
    }
    // With 3 to 6 shown, inserting at 4 leaves 3, 5, 6 and 7, and the new view closes the gap.
    // Inserting at 2 only renumbers them to 4 to 7. This keeps the shown indexes consecutive, as
    // TravelStep expects.
    if (wasShown) {
        bool isNew = false;
        bool isClone = false;
        CreateItem(index, isNew, isClone, true);
    }
}

void QuixListViewLayout::Remove(std::int32_t index) {
    RW_PATCH(QuixListViewLayout, Remove, index);
    if (index < 0 || index >= m_dataCount) {
        P::LogError("PmQuixListViewLayout Remove: " + std::to_string(index) +
                    ", m_dataCount: " + std::to_string(m_dataCount));
        return;
    }
    m_dataCount -= 1;
    std::int32_t noted = -1;
    for (std::size_t i = 0; i < showItems.size(); ++i) {
        QuixListViewItem* item = showItems[i].Get();
        if (!item) continue;
        if (item->Index() == index)
            noted = static_cast<std::int32_t>(i);
        else if (item->Index() > index)
            item->SetIndex(item->Index() - 1);
    }
    // Released after the loop, because ReleaseItem erases from showItems. With 3, 4 and 5 shown,
    // removing 4 turns 5 into 4 and then drops the view at position 1. A later refresh fills the
    // free space.
    if (noted >= 0) ReleaseItem(noted);
}

// Sends the shown views back to their pools, where the base version would forget them, so the next
// Show can reuse them.
void QuixListViewLayout::Clear() {
    RW_PATCH(QuixListViewLayout, Clear);
    m_dataCount = 0;
    while (!showItems.empty())
        ReleaseItem(0);
}

void QuixListViewLayout::SetViewIndex(std::int32_t index) {
    RW_PATCH(QuixListViewLayout, SetViewIndex, index);
    if (showItems.empty()) return;
    // Leftover scroll inertia would work against the travel.
    if (QuixScrollRect* view = scrollView.Get()) view->StopMovement();
    if (index > m_dataCount) index = m_dataCount - 1;
    m_moveTargetIndex = index;
}

// Selects as SelectAtIndex does but without a refresh. An entry that comes into view during the
// travel gets no selection event; its update callback can ask IsSelected.
void QuixListViewLayout::SetViewAndSelect(std::int32_t index) {
    RW_PATCH(QuixListViewLayout, SetViewAndSelect, index);
    SetViewIndex(index);
    const std::int32_t old = SelectedIndex;
    SelectedIndex = index;
    std::int32_t position = 0;
    if (QuixListViewItem* before = GetUsingItem(old, position)) before->SetSelected(false);
    if (QuixListViewItem* now = GetUsingItem(index, position)) now->SetSelected(true);
}

void QuixListViewLayout::StopViewMove() {
    RW_PATCH(QuixListViewLayout, StopViewMove);
    // A negative target means that no travel is under way.
    m_moveTargetIndex = -1;
}

void QuixListViewLayout::OnPointerDown(engine::PointerEventData& eventData) {
    RW_PATCH(QuixListViewLayout, OnPointerDown, eventData);
    if (ClickCallBack) ClickCallBack();
}

void QuixListViewLayout::OnBeginDrag(engine::PointerEventData& eventData) {
    RW_PATCH(QuixListViewLayout, OnBeginDrag, eventData);
    // The user's drag takes over from a running travel.
    StopViewMove();
}

void QuixListViewLayout::SetClickCallBack(ClickAction clickCallBack) {
    RW_PATCH(QuixListViewLayout, SetClickCallBack, clickCallBack);
    ClickCallBack = std::move(clickCallBack);
}

void QuixListViewLayout::SetStartState(bool b) {
    RW_PATCH(QuixListViewLayout, SetStartState, b);
    IsStart = b;
}

void QuixListViewLayout::ClearTopShow() {
    RW_PATCH(QuixListViewLayout, ClearTopShow);
    // Releases from the head until ten views are left: of 14 shown, the first four go. Nothing is
    // added to m_waitRemoveOffset for them.
    while (showItems.size() > 10)
        ReleaseItem(0);
}

void QuixListViewLayout::MoveToStart() {
    RW_PATCH(QuixListViewLayout, MoveToStart);
    QuixScrollRect* view = scrollView.Get();
    if (!view) return;
    const engine::Vector2 at = view->normalizedPosition();
    // Nothing to do when the view is already at the start or pulled beyond it.
    if (m_dragAxis == 1 ? at.y >= 1.0f : at.x <= 0.0f) return;
    if (m_dragAxis == 1)
        view->SetVerticalNormalizedPosition(StartNormalizedPosition.y);
    else
        view->SetHorizontalNormalizedPosition(StartNormalizedPosition.x);
    RefreshContent();
}

void QuixListViewLayout::MoveToEnd() {
    RW_PATCH(QuixListViewLayout, MoveToEnd);
    QuixScrollRect* view = scrollView.Get();
    if (!view) return;
    const engine::Vector2 at = view->normalizedPosition();
    // The end meant here is that of the content as built now, which spans the shown entries and
    // not all the data.
    if (IsNormalizedPositionOutOfEnd(at, m_dragAxis)) return;
    if (m_dragAxis == 1)
        view->SetVerticalNormalizedPosition(EndNormalizedPosition.y);
    else
        view->SetHorizontalNormalizedPosition(EndNormalizedPosition.x);
    RefreshContent();
}

void QuixListViewLayout::OnShowItem(QuixListViewItem* item) {
    RW_PATCH(QuixListViewLayout, OnShowItem, item);
}

void QuixListViewLayout::OnHideItem(QuixListViewItem* item) {
    RW_PATCH(QuixListViewLayout, OnHideItem, item);
}

void QuixListViewLayout::OnDestroy() {
    RW_PATCH(QuixListViewLayout, OnDestroy);
    if (QuixScrollRect* view = scrollView.Get())
        for (engine::ListenerId id : m_scrollListeners)
            view->onValueChanged.RemoveListener(id);
    m_scrollListeners.clear();
}

void QuixListViewLayout::Update() {
    RW_PATCH(QuixListViewLayout, Update);
    TravelStep();
}

// Scrolls by m along the axis, towards the end when positive; x has to fall for that, hence the
// minus.
void QuixListViewLayout::MoveBy(float m) {
    QuixScrollRect* view = scrollView.Get();
    if (!view || !view->content) return;
    const engine::Vector2 at = view->content->AnchoredPosition();
    view->SetContentPosition(m_dragAxis == 1 ? engine::Vector2{at.x, at.y + m}
                                             : engine::Vector2{at.x - m, at.y});
    view->StopMovement();
    // The move raises no scroll report: the list follows it at once.
    RefreshContent();
}

// One step of the travel to m_moveTargetIndex. A target without a view is approached by estimate,
// letting the refresh in MoveBy create entries on the way; once it has a view, its real position
// decides.
void QuixListViewLayout::TravelStep() {
    if (m_moveTargetIndex < 0) return;
    if (m_dataCount <= 0) {
        StopTravel();
        return;
    }
    if (showItems.empty()) return;
    const std::int32_t t = m_moveTargetIndex;
    QuixListViewItem* firstItem = ShownAt(0);
    QuixListViewItem* lastItem = ShownAt(showItems.size() - 1);
    if (!firstItem || !lastItem) {
        P::LogError("PmQuixListViewLayout Update error listViewItem == null");
        StopTravel();
        return;
    }
    const std::int32_t first = firstItem->Index();
    const std::int32_t last = lastItem->Index();
    const float V = ViewSize();
    const float C = ContentSize();
    if (t < first) {
        // The travel waits here rather than ends, since the content may still grow.
        if (C <= V) return;
        const float s = AxisSize(firstItem->RectTrans());
        // Assumes that the entries in between are as large as the first one, and moves by one view
        // size at most: with V 600 and s 100, going from 10 to 7 moves -300, from 10 to 2 only
        // -600.
        MoveBy(std::max(-V, -s * static_cast<float>(first - t)));
        return;
    }
    if (t > last) {
        if (C <= V) return;
        const float s = AxisSize(lastItem->RectTrans());
        MoveBy(std::min(V, s * static_cast<float>(t - last)));
        // When the target directly follows the last view, this step is the final one.
        if (last == t - 1) StopTravel();
        return;
    }
    // The target is shown and everything fits, so there is nothing to scroll.
    if (C <= V) {
        StopTravel();
        return;
    }
    // Shown indexes are consecutive, so the distance from the first is the position in showItems;
    // the checks below end the travel if that does not hold.
    const std::int32_t k = t - first;
    if (static_cast<std::size_t>(k) >= showItems.size()) {
        P::LogError("PmQuixListViewLayout Update error: showItems.Count <= indexOffset\n" +
                    ("showItems.Count:" + std::to_string(showItems.size()) + ", showItems[0].Index: " +
                     std::to_string(first) + ", m_moveTargetIndex: " + std::to_string(t)));
        StopTravel();
        return;
    }
    QuixListViewItem* item = ShownAt(static_cast<std::size_t>(k));
    if (!item) {
        P::LogError("PmQuixListViewLayout Update error listViewItem == null");
        StopTravel();
        return;
    }
    if (item->Index() != t) {
        P::LogError("PmQuixListViewLayout Update Index error: " + std::to_string(item->Index()) + ", " +
                    std::to_string(t));
        StopTravel();
        return;
    }
    // The target's start relative to the view, positive when it lies before the view's start.
    const float b = ScrollOffset() + AxisPosition(item);
    if (b > 0.0f) {
        // At b = 40 this moves back by 40, which puts the target's start at the view's start.
        MoveBy(-b);
    } else if (V + b < 0.0f) {
        // The target starts beyond the view's end, and its end is brought to the view's end. With
        // V 600, b -700 and a size of 100 the move is 200, so the target then covers 500 to 600.
        MoveBy(-(V + b - AxisSize(item->RectTrans())));
    } else {
        // Reached as soon as the target's start is inside the view, even if its end is not. After
        // either move above, a later step comes here to finish.
        StopTravel();
    }
}

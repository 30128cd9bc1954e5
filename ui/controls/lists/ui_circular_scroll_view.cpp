/*
 * Shows a long list in a scroll rect while keeping cell objects only for the entries in view, and
 * parks the others in stacks for reuse. Init binds the scroll rect and measures the cell template,
 * and a show then builds the table of entry positions, places the visible cells and fills them
 * through the callback. After that, each scroll event runs UpdateScroll, which compares every
 * entry with the view and takes or returns cells. Lists with mixed cell sizes need
 * SetIrregularCellInfoList first, as ShowIrregularList only shows the table made there. Entries
 * are 0-based in the table, but callbacks and most public calls count from 1.
 */
#include "ui/controls/lists/ui_circular_scroll_view.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "battle/units/battle_links.h"
#include "battle/units/i_audio_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "util/p.h"
#include "util/ui_widget.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kCircularSoundVolume = 0.65f;

// A missing rect counts as zero size, so callers can pass references that were not set up yet.
Vector2 CircularRectSize(const RectTransform* rect) {
    if (!rect) return Vector2{};
    const engine::Rect r = rect->GetRect();
    return Vector2{r.width, r.height};
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------

void UICircularScrollView::Init(FillCallback callBack) {
    RW_PATCH_OVERLOAD(UICircularScrollView, Init, 0, callBack);
    Init(std::move(callBack), FillCallback{});
}

// The edge callbacks are stored even when the inner Init stops early, and an empty one replaces
// whatever was set before. The animation type has to be in place before the first show, because
// PlayEntry reads it for each cell.
void UICircularScrollView::Init(FillCallback callBack, EdgeCallback topFun, EdgeCallback bottomFun,
                                e_CellAnimType animType) {
    RW_PATCH_OVERLOAD(UICircularScrollView, Init, 1, callBack, topFun, bottomFun, animType);
    m_curCellType = animType;
    Init(std::move(callBack), FillCallback{});
    m_FuncOnTopCallBack = std::move(topFun);
    m_FuncOnBottomCellCallBack = std::move(bottomFun);
}

void UICircularScrollView::Init(FillCallback callBack, FillCallback onClickCallBack,
                                ButtonClickCallback onButtonClickCallBack) {
    RW_PATCH_OVERLOAD(UICircularScrollView, Init, 2, callBack, onClickCallBack, onButtonClickCallBack);
    // An empty button callback leaves the earlier one in force, unlike the fill callback, which
    // every Init replaces.
    if (onButtonClickCallBack) m_FuncOnButtonClickCallBack = std::move(onButtonClickCallBack);
    Init(std::move(callBack), std::move(onClickCallBack));
}

// Falls back to the content's first child and remembers it. The lookup has to happen before clones
// are parented to the content, which is why Awake and Init both ask for the template early.
GameObject* UICircularScrollView::CellTemplate() {
    if (!m_CellGameObject && m_ContentRectTrans && m_ContentRectTrans->GetTransform()->ChildCount() > 0)
        m_CellGameObject = m_ContentRectTrans->GetTransform()->GetChild(0)->GetGameObject();
    return m_CellGameObject.Get();
}

// Pins the rect to the start of the scroll axis. A vertical list accepts a top-left point or a
// stretch along the top edge, a horizontal one a top-left point or a stretch along the left edge;
// anything else becomes the stretched form. The signs used in IsOutRange and in the position
// tables depend on this.
void UICircularScrollView::NormaliseAnchors(RectTransform* rect) const {
    const Vector2 min = rect->AnchorMin();
    const Vector2 max = rect->AnchorMax();
    const Vector2 topLeft{0.0f, 1.0f};
    if (Vertical()) {
        if (min == topLeft && (max == topLeft || max == Vector2{1.0f, 1.0f})) return;
        rect->SetAnchorMin(topLeft);
        rect->SetAnchorMax(Vector2{1.0f, 1.0f});
    } else {
        if ((min == topLeft || min == Vector2{0.0f, 0.0f}) && max == topLeft) return;
        rect->SetAnchorMin(Vector2{0.0f, 0.0f});
        rect->SetAnchorMax(topLeft);
    }
}

void UICircularScrollView::Init(FillCallback callBack, FillCallback onClickCallBack) {
    RW_PATCH_OVERLOAD(UICircularScrollView, Init, 3, callBack, onClickCallBack);
    // Runs ahead of the m_isInited test, so a repeated Init swaps the callbacks but leaves the
    // measured sizes, listeners and cells as they are.
    DisposeAll();
    m_FuncCallBackFunc = std::move(callBack);
    if (onClickCallBack) m_FuncOnClickCallBack = std::move(onClickCallBack);
    if (m_isInited) return;
    // Without a scroll view and its content there is nothing to lay out: stay un-set-up.
    m_ScrollRect = GetGameObject()->GetComponent<engine::ScrollRect>();
    if (!m_ScrollRect || !m_ScrollRect->content) {
        P::LogError("UICircularScrollView needs a scroll view with a content");
        return;
    }
    m_ScrollRectTransform = GetGameObject()->GetComponent<RectTransform>();
    m_ContentRectTrans = m_ScrollRect->content;
    m_Content = m_ContentRectTrans->GetGameObject();
    if (GameObject* cell = CellTemplate()) {
        cell->SetActive(false);
        RectTransform* cellRect = RectTransform::GetOrAdd(cell);
        // With a top-left pivot, an entry's position is the cell's top-left corner, which the
        // table and the range test both assume.
        cellRect->SetPivot(Vector2{0.0f, 1.0f});
        NormaliseAnchors(cellRect);
        cellRect->SetAnchoredPosition(Vector2{0.0f, 0.0f});
        // Measured after the anchors are settled, because a rect's size depends on its anchors as
        // well as its size delta.
        const Vector2 size = CircularRectSize(cellRect);
        m_CellObjectWidth = size.x;
        m_CellObjectHeight = size.y;
    }
    rectTrans = GetGameObject()->GetComponent<RectTransform>();
    // A snapshot that the move methods use for their end stops. IsOutRange measures the view
    // afresh instead, so a resized view needs UpdateSize only for the moves.
    const Vector2 plane = CircularRectSize(rectTrans.Get());
    m_PlaneWidth = plane.x;
    m_PlaneHeight = plane.y;
    const Vector2 contentSize = CircularRectSize(m_ContentRectTrans.Get());
    m_ContentWidth = contentSize.x;
    m_ContentHeight = contentSize.y;
    m_ContentRectTrans->SetPivot(Vector2{0.0f, 1.0f});
    NormaliseAnchors(m_ContentRectTrans.Get());

    // Listeners added to this scroll rect by other code before the first successful Init are
    // dropped here, so they have to subscribe afterwards.
    m_ScrollRect->onValueChanged.RemoveAllListeners();
    // The listeners hold a reference that is looked up on each event, so an event arriving after
    // the view is gone does nothing.
    engine::Ref<UICircularScrollView> self(this);
    m_ScrollRect->onValueChanged.AddListener(engine::Unowned([self](Vector2 value) {
        if (UICircularScrollView* view = self.Get()) view->ScrollRectListener(value);
    }));
    if (m_PointingFirstArrow || m_PointingEndArrow) {
        m_ScrollRect->onValueChanged.AddListener(engine::Unowned([self](Vector2) {
            if (UICircularScrollView* view = self.Get()) view->UpdateArrows();
        }));
        UpdateArrows();
    }
    m_FuncShowCallBack = nullptr;
    m_FuncHideCallBack = nullptr;
    m_FuncForceShowCallBack = nullptr;
    // Set last: the early return above leaves it false, so the shows do nothing and a later Init
    // tries the whole set-up again.
    m_isInited = true;
}

// Hides the template even if Init has not run yet; otherwise it would appear as a stray cell in
// the content.
void UICircularScrollView::Awake() {
    RW_PATCH(UICircularScrollView, Awake);
    if (!m_ContentRectTrans)
        if (auto* scroll = GetGameObject()->GetComponent<engine::ScrollRect>())
            m_ContentRectTrans = scroll->content;
    if (GameObject* cell = CellTemplate()) cell->SetActive(false);
}

void UICircularScrollView::OnDestroy() {
    RW_PATCH(UICircularScrollView, OnDestroy);
    DisposeAll();
}

// Drops the fill and click callbacks only. The edge, button, index and reveal callbacks survive,
// as do the cells and stacks.
void UICircularScrollView::DisposeAll() {
    RW_PATCH(UICircularScrollView, DisposeAll);
    m_FuncCallBackFunc = nullptr;
    m_FuncOnClickCallBack = nullptr;
}

void UICircularScrollView::SetIndexChangeFun(IndexCallback fun) {
    RW_PATCH(UICircularScrollView, SetIndexChangeFun, fun);
    m_FuncIndexChangeBack = std::move(fun);
}

void UICircularScrollView::StopMove() {
    RW_PATCH(UICircularScrollView, StopMove);
    if (m_ScrollRect) m_ScrollRect->StopMovement();
}

// Returns the scroll axis to the start and keeps the offset on the other axis.
void UICircularScrollView::SetContentSize(Vector2 v2) {
    RW_PATCH(UICircularScrollView, SetContentSize, v2);
    if (!m_ContentRectTrans) return;
    m_ContentRectTrans->SetSizeDelta(v2);
    Vector2 at = m_ContentRectTrans->AnchoredPosition();
    if (Vertical())
        at.y = 0.0f;
    else
        at.x = 0.0f;
    m_ContentRectTrans->SetAnchoredPosition(at);
}

void UICircularScrollView::UpdateSize() {
    RW_PATCH(UICircularScrollView, UpdateSize);
    const Vector2 plane = CircularRectSize(rectTrans.Get());
    m_PlaneWidth = plane.x;
    m_PlaneHeight = plane.y;
}

void UICircularScrollView::RefreshList(int num) {
    RW_PATCH(UICircularScrollView, RefreshList, num);
}

void UICircularScrollView::ShowList(const std::string& numStr) {
    RW_PATCH_OVERLOAD(UICircularScrollView, ShowList, 0, numStr);
}

void UICircularScrollView::OnClickCell(GameObject* cell) {
    RW_PATCH(UICircularScrollView, OnClickCell, cell);
}

void UICircularScrollView::OnClickExpand(int index) {
    RW_PATCH(UICircularScrollView, OnClickExpand, index);
}

void UICircularScrollView::SetToPageIndex(int index) {
    RW_PATCH(UICircularScrollView, SetToPageIndex, index);
}

// ---- geometry -------------------------------------------------------------------------------

Vector2 UICircularScrollView::ContentPosition() const {
    return m_ContentRectTrans ? m_ContentRectTrans->AnchoredPosition() : Vector2{};
}

// In a mixed list the size comes from the entry's template; a type with no measured size falls
// back to the regular cell size.
Vector2 UICircularScrollView::CellSize(const CellInfo& info) const {
    if (m_IsIrreguler && info.type >= 0 && static_cast<size_t>(info.type) < vectors.size())
        return vectors[static_cast<size_t>(info.type)];
    return Vector2{m_CellObjectWidth, m_CellObjectHeight};
}

// Along the scroll axis only, against the view's size now.
bool UICircularScrollView::IsOutRange(Vector3 pos, Vector2 size) const {
    const Vector2 p = ContentPosition();
    const Vector2 plane = CircularRectSize(rectTrans.Get());
    if (Vertical()) {
        // Here a is the cell's top edge relative to the view's top, positive upwards. With a view
        // 300 high, cells of 100 and the content at 250, a cell at -100 gives 150 and is out,
        // while one at -200 gives 50 and still shows its lower half. A cell that just touches an
        // edge counts as in range.
        const float a = p.y + pos.y;
        return a > size.y || a < -plane.y;
    }
    // Horizontal content moves to negative x as it scrolls, so a cell has left on the left side
    // once its left edge is more than its own width below zero.
    const float a = p.x + pos.x;
    return a < -size.x || a > plane.x;
}

// Distance from one line to the next in the regular layout, used by the drag methods to turn a
// scroll offset into a line number.
float UICircularScrollView::LineLength() const {
    return (Vertical() ? m_CellObjectHeight : m_CellObjectWidth) + m_Spacing;
}

void UICircularScrollView::EdgeState(bool& atStart, bool& atEnd) const {
    const Vector2 p = ContentPosition();
    const Vector2 view = CircularRectSize(m_ScrollRectTransform.Get());
    const Vector2 content = CircularRectSize(m_ContentRectTrans.Get());
    const float along = Vertical() ? p.y : p.x;
    // Whole units absorb fractional layout sizes: a view of 300.4 at offset 700.2 in content of
    // 1000.9 sums to 1000.6 and would miss the end, but truncated it is 300 + 700 >= 1000.
    const float viewLength = std::trunc(Vertical() ? view.y : view.x);
    const float contentLength = std::trunc(Vertical() ? content.y : content.x);
    atEnd = viewLength + std::fabs(std::trunc(along)) >= contentLength;
    // Offsets under one unit count as the start, and so does content pulled past it. If the
    // content fits in the view, both flags can be true at once.
    atStart = std::trunc(Vertical() ? p.y : -p.x) < 1.0f;
}

void UICircularScrollView::CheckStartEnd() {
    bool atStart = false;
    bool atEnd = false;
    EdgeState(atStart, atEnd);
    // The end wins when both flags are set, so a list shorter than its view reports only the
    // bottom. The callback is repeated on every update spent at an edge, not just on arrival.
    if (atEnd) {
        if (m_FuncOnBottomCellCallBack) m_FuncOnBottomCellCallBack(true);
    } else if (atStart) {
        if (m_FuncOnTopCallBack) m_FuncOnTopCallBack(true);
    }
}

// ---- cells ----------------------------------------------------------------------------------

GameObject* UICircularScrollView::GetPoolsObj() {
    RW_PATCH(UICircularScrollView, GetPoolsObj);
    GameObject* cell = nullptr;
    // Parked objects may have been destroyed in the meantime; their references come back null and
    // are skipped.
    while (!cell && !poolsObj.empty()) {
        cell = poolsObj.back().Get();
        poolsObj.pop_back();
    }
    if (!cell) {
        GameObject* cellTemplate = CellTemplate();
        if (!cellTemplate) return nullptr;
        cell = engine::Object::Instantiate(cellTemplate);
    }
    if (m_Content) cell->GetTransform()->SetParent(m_Content->GetTransform(), false);
    // PlayEntry starts a cell at zero scale, and a cell can be parked before that animation ends,
    // so the scale is restored on reuse.
    cell->GetTransform()->SetLocalScale(Vector3::One());
    cell->SetActive(true);
    return cell;
}

// The cell stays a child of the content and is only deactivated. The caller must clear the entry's
// obj as well, or the same object could be handed to a second entry while the first still refers
// to it.
void UICircularScrollView::SetPoolsObj(GameObject* cell) {
    RW_PATCH(UICircularScrollView, SetPoolsObj, cell);
    if (!cell) return;
    poolsObj.emplace_back(cell);
    cell->SetActive(false);
}

GameObject* UICircularScrollView::GetPoolsIrregulerObj(int type) {
    RW_PATCH(UICircularScrollView, GetPoolsIrregulerObj, type);
    // A type outside the stacks throws out_of_range; a negative one does too, since the cast turns
    // it into a huge index.
    auto& pool = poolsIrregulerObjList.at(static_cast<size_t>(type));
    GameObject* cell = nullptr;
    while (!cell && !pool.empty()) {
        cell = pool.back().Get();
        pool.pop_back();
    }
    if (!cell) {
        GameObject* cellTemplate = m_IrregulerCell.at(static_cast<size_t>(type)).Get();
        if (!cellTemplate) return nullptr;
        cell = engine::Object::Instantiate(cellTemplate);
    }
    if (m_Content) cell->GetTransform()->SetParent(m_Content->GetTransform(), false);
    cell->GetTransform()->SetLocalScale(Vector3::One());
    cell->SetActive(true);
    return cell;
}

void UICircularScrollView::SetPoolsIrregulerObj(GameObject* cell, int type) {
    RW_PATCH(UICircularScrollView, SetPoolsIrregulerObj, cell, type);
    if (!cell) return;
    poolsIrregulerObjList.at(static_cast<size_t>(type)).emplace_back(cell);
    cell->SetActive(false);
}

// The list's mode picks the stack; in a regular list the type is ignored. Null means there was no
// template to clone, and callers leave that entry without a cell.
GameObject* UICircularScrollView::TakeCell(const CellInfo& info) {
    return m_IsIrreguler ? GetPoolsIrregulerObj(info.type) : GetPoolsObj();
}

void UICircularScrollView::GiveCell(GameObject* cell, int type) {
    if (m_IsIrreguler)
        SetPoolsIrregulerObj(cell, type);
    else
        SetPoolsObj(cell);
}

// The 0-based index goes into the object's name, and Fill reads it back from there, so placing
// must come before filling.
void UICircularScrollView::PlaceCell(GameObject* cell, Vector3 pos, int index) {
    RectTransform::GetOrAdd(cell)->SetAnchoredPosition(Vector2{pos.x, pos.y});
    cell->SetName(std::to_string(index));
}

void UICircularScrollView::PlaySound(std::int32_t id) {
    // Id 0 stands for no sound.
    if (id == 0) return;
    BattleLinks::Audio().Play(id, kCircularSoundVolume, nullptr);
}

// The index comes back from the cell's name; a throwing fill is logged and the list goes on.
void UICircularScrollView::Fill(GameObject* cell) {
    if (!cell) return;
    int index = 0;
    try {
        // Throws for a name that does not start with a number, which ends the fill quietly.
        index = std::stoi(cell->Name());
    } catch (const std::exception&) {
        return;  // renamed by someone else: not a placed cell any more
    }
    if (m_FuncCallBackFunc) {
        try {
            // The callback counts from 1: a cell named "0" is passed as 1.
            m_FuncCallBackFunc(cell, index + 1);
        } catch (const std::exception& e) {
            P::LogError(std::string("回调Lua方法报错：") + e.what());
        }
    }
    // Only fills made while a drag is held make a sound; those caused by the list gliding on after
    // release are silent.
    if (isDragPress) PlaySound(m_dragMuisc);
}

void UICircularScrollView::PlayEntry(GameObject* cell, int index, int startIndex) {
    if (m_curCellType == e_CellAnimType::Null || !cell) return;
    // Staggers the cells by their distance from the first one shown, not from the start of the
    // list. When entry 5 comes first, entry 7 waits two steps: 0.1 s for the scale, 0.16 s for the
    // fade. Without this, a jump far down the list would show nothing for a long time.
    const int delayIndex = startIndex >= 1 && index >= startIndex ? index - startIndex : index;
    engine::SequencePtr sequence = engine::DOTween::Sequence();
    if (m_curCellType == e_CellAnimType::Scale) {
        engine::Transform* t = cell->GetTransform();
        t->SetLocalScale(Vector3::Zero());
        sequence->AppendInterval(static_cast<float>(delayIndex) * 0.05f);
        sequence->Append(engine::DOScale(t, 1.0f, 0.1f));
        sequence->SetTarget(t);
    } else {
        auto* group = cell->GetComponent<engine::CanvasGroup>();
        if (!group) return;  // the fade needs a group on the template
        group->SetAlpha(0.0f);
        sequence->AppendInterval(static_cast<float>(delayIndex) * 0.08f);
        sequence->Append(engine::DOFade(group, 1.0f, 0.3f));
        sequence->SetTarget(group);
    }
}

// Keys count from 1. A cell without a UIWidget is left out, which leaves a gap, and Update ends
// the reveal at the first gap.
void UICircularScrollView::AddShown(GameObject* cell, int index) {
    if (dictGameObject.count(index + 1)) return;
    if (auto* widget = cell->GetComponent<UIWidget>()) dictGameObject.emplace(index + 1, widget);
}

// ---- shows ----------------------------------------------------------------------------------

void UICircularScrollView::ShowList(int num, bool initHide) {
    RW_PATCH_OVERLOAD(UICircularScrollView, ShowList, 1, num, initHide);
    if (!m_isInited || !m_ContentRectTrans) return;
    num = std::max(num, 0);
    m_IsIrreguler = false;
    const int row = std::max(m_Row, 1);
    // Rounds up, so a part-filled last line still gets its space: 10 cells at 3 per line make (10
    // + 2) / 3 = 4 lines.
    const int lines = (num + row - 1) / row;
    const Vector2 plane = CircularRectSize(rectTrans.Get());
    const Vector2 contentSize = CircularRectSize(m_ContentRectTrans.Get());
    if (Vertical()) {
        // Every line carries its spacing, the last one included: 4 lines of 100 with spacing 10
        // give 440. The content itself is never made shorter than the view.
        const float length = static_cast<float>(lines) * (m_CellObjectHeight + m_Spacing);
        m_ContentHeight = length;
        m_ContentWidth = contentSize.x;
        m_ContentRectTrans->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                                      std::max(length, plane.y));
    } else {
        const float length = static_cast<float>(lines) * (m_CellObjectWidth + m_Spacing);
        m_ContentWidth = length;
        m_ContentHeight = contentSize.y;
        m_ContentRectTrans->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                                      std::max(length, plane.x));
    }
    // Showing the same count again keeps the scroll position; a different count goes back to the
    // start. This has to precede ShowCells, which tests the entries against the content's
    // position.
    if (num != m_MaxCount) {
        Vector2 at = m_ContentRectTrans->AnchoredPosition();
        (Vertical() ? at.y : at.x) = 0.0f;
        m_ContentRectTrans->SetAnchoredPosition(at);
    }
    ShowCells(num, initHide, false);
}

void UICircularScrollView::ShowIrregularList(int num, bool initHide) {
    RW_PATCH(UICircularScrollView, ShowIrregularList, num, initHide);
    if (!m_isInited || !m_ContentRectTrans) return;
    // The count may be smaller than the table but not larger, since ShowCells indexes the table
    // directly.
    if (num < 0 || static_cast<size_t>(num) > m_CellInfos.size())
        throw std::out_of_range("ShowIrregularList: " + std::to_string(num) + " cells of a table of " +
                                std::to_string(m_CellInfos.size()));
    ShowCells(num, initHide, true);
}

// The common part of the regular and the irregular show: keep the shared indexes' cells (unless
// the list is cleared), park the rest, place and fill what is in view.
void UICircularScrollView::ShowCells(int num, bool initHide, bool irregular) {
    dictGameObject.clear();
    // Lets a new reveal run for this show; Update and ForceShowCheck both stop once the flag is
    // set.
    forceShowed = false;
    m_MinIndex = -1;
    m_MaxIndex = -1;
    const bool shown = m_MaxCount >= 0 && m_IsInited;
    // The first k entries keep their cells. Going from 10 entries to 6 gives k = 6 and parks the
    // cells of entries 6 to 9; going from 6 to 10 parks none and takes new cells only for entries
    // in view.
    const int k = (m_IsClearList || !shown) ? 0 : std::min(num, m_MaxCount);
    if (shown) {
        const size_t end = irregular || m_IsClearList
                               ? m_CellInfos.size()
                               : std::min(m_CellInfos.size(), static_cast<size_t>(m_MaxCount));
        for (size_t i = static_cast<size_t>(k); i < end; ++i) {
            CellInfo& info = m_CellInfos[i];
            if (GameObject* cell = info.obj.Get()) GiveCell(cell, info.type);
            info.obj = nullptr;
        }
    }
    std::vector<CellInfo> table;
    if (!irregular) table.resize(static_cast<size_t>(num));
    // A regular show builds a fresh table and copies the kept entries across, while an irregular
    // one works in place on the table already prepared.
    std::vector<CellInfo>& cells = irregular ? m_CellInfos : table;
    const int row = std::max(m_Row, 1);
    int startIndex = -1;
    for (int i = 0; i < num; ++i) {
        CellInfo& entry = cells[static_cast<size_t>(i)];
        const bool kept = shown && i < k;
        if (!kept && !irregular) {
            const int line = i / row;
            const int slot = i % row;
            if (Vertical())
                entry.pos = Vector3{static_cast<float>(slot) * (m_CellObjectWidth + m_Spacing),
                                    -static_cast<float>(line) * (m_CellObjectHeight + m_Spacing), 0.0f};
            else
                entry.pos = Vector3{static_cast<float>(line) * (m_CellObjectWidth + m_Spacing),
                                    -static_cast<float>(slot) * (m_CellObjectHeight + m_Spacing), 0.0f};
            entry.obj = nullptr;
            entry.type = 0;
            entry.localPos = 0.0f;
        } else if (kept && !irregular) {
            // A kept entry brings its old position along, so a changed m_Row or m_Spacing reaches
            // it only when k is 0, as with m_IsClearList.
            entry = m_CellInfos[static_cast<size_t>(i)];
        }
        if (IsOutRange(entry.pos, CellSize(entry))) {
            if (GameObject* cell = entry.obj.Get()) GiveCell(cell, entry.type);
            entry.obj = nullptr;
            continue;
        }
        // These bounds describe the view at the time of the show; UpdateScroll does not move them.
        m_MaxIndex = i;
        if (m_MinIndex == -1) m_MinIndex = i;
        GameObject* cell = kept ? entry.obj.Get() : nullptr;
        // Also reached by a kept entry whose object was destroyed or which was out of view until
        // now.
        if (!cell) cell = TakeCell(entry);
        if (!cell) continue;
        PlaceCell(cell, entry.pos, i);
        cell->SetActive(true);
        if (startIndex < 0) startIndex = i;
        PlayEntry(cell, i, startIndex);
        entry.obj = cell;
        Fill(cell);
        AddShown(cell, i);
        // Hidden only after the fill, so the callback works on an active object. The entry still
        // owns the cell, and UpdateScroll passes over entries that have one, so scrolling alone
        // will not activate it.
        cell->SetActive(!initHide);
    }
    // Swapped in after the loop, because kept entries are read from the old table. A fill callback
    // running during a regular show therefore still sees the previous table through UpdateCell.
    if (!irregular) m_CellInfos = std::move(table);
    m_MaxCount = num;
    m_IsInited = true;
    UpdateArrows();
}

// The table maps a 1-based entry index to a 0-based template number. This only computes types,
// positions and the content's length; cells appear with ShowIrregularList.
void UICircularScrollView::SetIrregularCellInfoList(int count, const TypeTable* t) {
    RW_PATCH(UICircularScrollView, SetIrregularCellInfoList, count, t);
    m_IsIrreguler = true;
    // Stacks, sizes and templates run in parallel, with an entry's type as the index into all
    // three. An empty template slot keeps a zero size.
    poolsIrregulerObjList.assign(m_IrregulerCell.size(), {});
    vectors.assign(m_IrregulerCell.size(), Vector2{});
    for (size_t j = 0; j < m_IrregulerCell.size(); ++j) {
        GameObject* cellTemplate = m_IrregulerCell[j].Get();
        if (!cellTemplate) continue;
        RectTransform* rect = RectTransform::GetOrAdd(cellTemplate);
        vectors[j] = CircularRectSize(rect);
        rect->SetPivot(Vector2{0.0f, 1.0f});
    }
    // Live cells must go back before the table is replaced below, since its entries hold the
    // references to them.
    for (CellInfo& info : m_CellInfos) {
        GameObject* cell = info.obj.Get();
        if (!cell) continue;
        if (info.type >= 0 && static_cast<size_t>(info.type) < poolsIrregulerObjList.size())
            SetPoolsIrregulerObj(cell, info.type);
        else
            SetPoolsObj(cell);  // a regular cell: back to its own stack
        info.obj = nullptr;
    }
    count = std::max(count, 0);
    m_CellInfos.assign(static_cast<size_t>(count), CellInfo{});
    if (t) {
        for (const auto& [key, value] : *t) {
            // When one of these checks throws, the old table is already gone and the new one has
            // no positions yet, so a full call has to succeed before the next show.
            if (key < 1 || key > count)
                throw std::out_of_range("SetIrregularCellInfoList: index " + std::to_string(key) +
                                        " outside 1.." + std::to_string(count));
            if (value < 0 || static_cast<size_t>(value) >= m_IrregulerCell.size())
                throw std::out_of_range("SetIrregularCellInfoList: template " + std::to_string(value) +
                                        " outside the " + std::to_string(m_IrregulerCell.size()) +
                                        " templates");
            m_CellInfos[static_cast<size_t>(key - 1)] = CellInfo{};
            m_CellInfos[static_cast<size_t>(key - 1)].type = value;
        }
    }
    // An empty list stops here, because the code below reads the last entry.
    if (count < 1) return;
    auto length = [this](int type) {
        if (type < 0 || static_cast<size_t>(type) >= vectors.size()) return 0.0f;
        return Vertical() ? vectors[static_cast<size_t>(type)].y : vectors[static_cast<size_t>(type)].x;
    };
    float offset = 0.0f;
    for (int i = 0; i < count; ++i) {
        CellInfo& info = m_CellInfos[static_cast<size_t>(i)];
        // Each offset adds the previous entry's length and the spacing. Heights of 100, 60 and 80
        // with spacing 10 give offsets 0, 110 and 180, and a content length of 180 + 80 + 10 =
        // 270.
        if (i > 0) offset += length(m_CellInfos[static_cast<size_t>(i - 1)].type) + m_Spacing;
        if (Vertical()) {
            info.pos = Vector3{0.0f, -offset, 0.0f};
            // Holds the content position that brings this cell to the start of the view, ready for
            // MoveToIrregulerIndex. Its sign is opposite to the cell's own position.
            info.localPos = offset;
        } else {
            info.pos = Vector3{offset, 0.0f, 0.0f};
            info.localPos = -offset;
        }
    }
    if (!m_ContentRectTrans) return;
    const float total = offset + length(m_CellInfos.back().type) + m_Spacing;
    m_ContentRectTrans->SetSizeWithCurrentAnchors(
        Vertical() ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal, total);
    Vector2 at = m_ContentRectTrans->AnchoredPosition();
    (Vertical() ? at.y : at.x) = 0.0f;
    m_ContentRectTrans->SetAnchoredPosition(at);
}

// ---- scrolling ------------------------------------------------------------------------------

void UICircularScrollView::ScrollRectListener(Vector2 value) {
    RW_PATCH(UICircularScrollView, ScrollRectListener, value);
    // The event's value is not used; the range test reads the content's position itself. Cells
    // that arrive by scrolling get no entry animation.
    UpdateScroll(false);
}

void UICircularScrollView::UpdateScroll(bool isMoveIndex) {
    if (!m_ContentRectTrans) return;
    // Edge callbacks run before the loop, so one that shows a new list replaces the table while
    // nothing is walking it.
    CheckStartEnd();
    int startIndex = -1;
    for (size_t i = 0; i < m_CellInfos.size(); ++i) {
        CellInfo& info = m_CellInfos[i];
        GameObject* cell = info.obj.Get();
        if (IsOutRange(info.pos, CellSize(info))) {
            if (cell) GiveCell(cell, info.type);
            info.obj = nullptr;
            continue;
        }
        if (cell) continue;
        cell = TakeCell(info);
        // The entry stays without a cell and is tried again on the next update.
        if (!cell) continue;
        PlaceCell(cell, info.pos, static_cast<int>(i));
        info.obj = cell;
        if (isMoveIndex) {
            if (startIndex < 0) startIndex = static_cast<int>(i);
            PlayEntry(cell, static_cast<int>(i), startIndex);
        }
        // Cells placed here are not added to dictGameObject, so the reveal callbacks cover only
        // those placed by a show.
        Fill(cell);
    }
}

void UICircularScrollView::UpdateList() {
    RW_PATCH(UICircularScrollView, UpdateList);
    for (size_t i = 0; i < m_CellInfos.size(); ++i) {
        const CellInfo& info = m_CellInfos[i];
        GameObject* cell = info.obj.Get();
        if (cell && !IsOutRange(info.pos, CellSize(info))) Fill(cell);
    }
}

void UICircularScrollView::UpdateCell(int index) {
    RW_PATCH(UICircularScrollView, UpdateCell, index);
    if (index < 1 || static_cast<size_t>(index) > m_CellInfos.size())
        throw std::out_of_range("UpdateCell: index " + std::to_string(index) + " outside 1.." +
                                std::to_string(m_CellInfos.size()));
    const CellInfo& info = m_CellInfos[static_cast<size_t>(index - 1)];
    GameObject* cell = info.obj.Get();
    // An entry out of view needs nothing now, as it is filled when it scrolls in.
    if (cell && !IsOutRange(info.pos, CellSize(info))) Fill(cell);
}

void UICircularScrollView::MoveToIndex(int index, int top) {
    RW_PATCH(UICircularScrollView, MoveToIndex, index, top);
    if (!m_ContentRectTrans) return;
    const int i = std::max(0, std::min(index - 1, m_MaxCount));
    const Vector2 view = CircularRectSize(m_ScrollRectTransform.Get());
    const Vector2 content = CircularRectSize(m_ContentRectTrans.Get());
    Vector2 at = m_ContentRectTrans->AnchoredPosition();
    if (Vertical()) {
        // With top equal to 2 the cell lands at the view's far end instead of its start. For index
        // 5, cells of 100, spacing 10 and a view of 300, the offset is 440 - 200 = 240, so the
        // view covers 240 to 540 and ends with the cell.
        const float d = top == 2 ? std::trunc(view.y - m_CellObjectHeight) : 0.0f;
        float y = static_cast<float>(i) * (m_CellObjectHeight + m_Spacing) - d;
        // Stops at the content's end: with content of 600 and a view of 300, an offset of 440
        // becomes 300.
        if (content.y - y < m_PlaneHeight) y = content.y - m_PlaneHeight;
        at.y = y;
    } else {
        const float d = top == 2 ? std::trunc(view.x - m_CellObjectWidth) : 0.0f;
        const float x = std::min(static_cast<float>(i) * (m_CellObjectWidth + m_Spacing) - d,
                                 content.x - m_CellObjectWidth);
        at.x = -x;
    }
    m_ContentRectTrans->SetAnchoredPosition(at);
    m_firstEnter = false;
    // Places the cells at once, with their entry animation, instead of waiting for the scroll
    // event.
    UpdateScroll(true);
}

void UICircularScrollView::MoveFlittToIndex(int index, float duration) {
    RW_PATCH(UICircularScrollView, MoveFlittToIndex, index, duration);
    if (!m_ContentRectTrans) return;
    const int i = std::max(0, std::min(index - 1, m_MaxCount));
    const Vector2 content = CircularRectSize(m_ContentRectTrans.Get());
    if (Vertical()) {
        // The cell's offset comes to the view's top; the content's end no higher than its bottom.
        const float offset = static_cast<float>(i) * (m_CellObjectHeight + m_Spacing);
        // The inner max keeps the upper limit from falling below the lower one when the content is
        // shorter than the view, which std::clamp requires.
        const float y = std::clamp(offset, 0.0f, std::max(content.y - m_PlaneHeight, 0.0f));
        engine::DOAnchorPosY(m_ContentRectTrans.Get(), y, duration);
    } else {
        const float c =
            std::min(m_CellObjectWidth * 0.5f + static_cast<float>(i) * (m_CellObjectWidth + m_Spacing),
                     content.x - m_CellObjectWidth);
        // A horizontal move centres the cell. With width 100, spacing 10, a view of 300 and index
        // 5, c is 50 + 440 = 490 and x is 150 - 490 = -340, which puts the cell at 100 to 200 in
        // the view. The cap at 0 and the next line stop the move at either end of the list.
        float x = std::min(m_PlaneWidth * 0.5f - c, 0.0f);
        x = std::max(x, m_PlaneWidth - (m_CellObjectWidth + m_Spacing) * static_cast<float>(m_MaxCount));
        engine::DOAnchorPosX(m_ContentRectTrans.Get(), x, duration);
    }
    UpdateScroll(true);
}

void UICircularScrollView::MoveToIrregulerIndex(int index) {
    RW_PATCH(UICircularScrollView, MoveToIrregulerIndex, index);
    if (!m_ContentRectTrans || index > static_cast<int>(m_CellInfos.size()) || m_CellInfos.empty()) return;
    // An index past the table was turned away above; zero and negative ones go to the first entry.
    const int i = std::max(0, std::min(index - 1, static_cast<int>(m_CellInfos.size()) - 1));
    Vector2 at = m_ContentRectTrans->AnchoredPosition();
    (Vertical() ? at.y : at.x) = m_CellInfos[static_cast<size_t>(i)].localPos;
    m_ContentRectTrans->SetAnchoredPosition(at);
    m_firstEnter = false;
    UpdateScroll(true);
}

// Keeps the tween in adsorbTr so that OnBeginDrag can stop it.
void UICircularScrollView::TweenContentAxis(float value, float duration, bool /*keep*/) {
    if (!m_ContentRectTrans) return;
    if (Vertical())
        adsorbTr = engine::DOAnchorPosY(m_ContentRectTrans.Get(), value, duration);
    else
        adsorbTr = engine::DOAnchorPosX(m_ContentRectTrans.Get(), value, duration);
    adsorbTr->Play();
}

void UICircularScrollView::curFocusMove(int _index) {
    RW_PATCH(UICircularScrollView, curFocusMove, _index);
    const Vector2 p = ContentPosition();
    if (Vertical()) {
        if (p.y > 0.0f)
            TweenContentAxis(static_cast<float>(_index) * (m_CellObjectHeight + m_Spacing), 1.0f, false);
    } else if (p.x <= 0.0f) {
        TweenContentAxis(-static_cast<float>(_index) * (m_CellObjectWidth + m_Spacing), 1.0f, false);
    }
}

// ---- drags, reveal, arrows ------------------------------------------------------------------

void UICircularScrollView::OnBeginDrag(engine::PointerEventData& eventData) {
    RW_PATCH(UICircularScrollView, OnBeginDrag, eventData);
    // A running snap would pull the content against the finger. Kill(false) leaves it where it is
    // rather than jumping to the target.
    if (adsorbTr) {
        adsorbTr->Kill(false);
        adsorbTr = nullptr;
    }
    isDragPress = true;
    const Vector2 p = ContentPosition();
    const float d = Vertical() ? p.y : std::fabs(p.x);
    const float line = LineLength();
    // Remembers the line at the start of the view so that OnEndDrag can tell whether it changed; a
    // zero line length gives 0 instead of a division by zero.
    touchIndex = line > 0.0f ? static_cast<int>(std::floor(d / line)) : 0;
}

void UICircularScrollView::OnDrag(engine::PointerEventData& eventData) {
    RW_PATCH(UICircularScrollView, OnDrag, eventData);
    // Dragging cuts the step-by-step reveal short by showing the remaining widgets at once.
    ForceShowCheck();
}

void UICircularScrollView::OnEndDrag(engine::PointerEventData& eventData) {
    RW_PATCH(UICircularScrollView, OnEndDrag, eventData);
    if (!m_ContentRectTrans) return;
    bool atStart = false;
    bool atEnd = false;
    EdgeState(atStart, atEnd);
    // The release sound needs a quick enough last movement and a position away from both ends.
    if (!atStart && !atEnd && eventData.delta.Magnitude() >= m_MuiscMinDistance) PlaySound(m_dragMuiscEnd);
    isDragPress = false;
    const Vector2 p = ContentPosition();
    int line = 0;
    bool computed = false;
    const float c = LineLength();
    const float along = Vertical() ? p.y : std::fabs(p.x);
    if (c > 0.0f && (Vertical() ? p.y > 0.0f : p.x <= 0.0f)) {
        line = static_cast<int>(std::floor(along / c));
        if (std::fmod(along, c) > c / 2.0f) ++line;
        computed = true;
    }
    if (isAdsorb && computed)
        TweenContentAxis(Vertical() ? static_cast<float>(line) * c : -static_cast<float>(line) * c, 1.0f,
                         false);
    // Reports a 0-based line at the moment of release, whether or not the list snaps and before
    // any snap has finished.
    if (line != touchIndex && m_FuncIndexChangeBack) m_FuncIndexChangeBack(line);
}

// Works on the widgets recorded by the last show, so it belongs after ShowList. It must also
// follow the first Init, which clears these three callbacks.
void UICircularScrollView::SetShowFunc(WidgetCallback funcShow, WidgetCallback funcHide,
                                       WidgetCallback funcForceShow) {
    RW_PATCH(UICircularScrollView, SetShowFunc, funcShow, funcHide, funcForceShow);
    m_FuncShowCallBack = std::move(funcShow);
    m_FuncHideCallBack = std::move(funcHide);
    m_FuncForceShowCallBack = std::move(funcForceShow);
    if (m_FuncHideCallBack) {
        for (const auto& [key, widget] : dictGameObject)
            if (UIWidget* w = widget.Get()) m_FuncHideCallBack(w);
    }
    if (m_FuncShowCallBack) {
        // Restarts the reveal from the first widget; Update does the rest.
        crtTime = 0.0f;
        crtIdx = 0;
        showing = true;
    }
}

void UICircularScrollView::ForceShowCheck() {
    // Runs once per show. Without a force callback the flag stays false, so a drag does not
    // interrupt the reveal.
    if (forceShowed || !m_FuncForceShowCallBack) return;
    for (const auto& [key, widget] : dictGameObject)
        if (UIWidget* w = widget.Get()) m_FuncForceShowCallBack(w);
    forceShowed = true;
}

// At most one cell a frame, in index order from 1; the first missing index ends the reveal.
void UICircularScrollView::Update() {
    RW_PATCH(UICircularScrollView, Update);
    if (!showing || forceShowed) return;
    crtTime += engine::Time::DeltaTime();
    if (crtTime < showDelay) return;
    // Reset to zero, with no time carried over, so a long frame does not release several cells
    // together.
    crtTime = 0.0f;
    ++crtIdx;
    const auto found = dictGameObject.find(crtIdx);
    if (found == dictGameObject.end()) {
        showing = false;
        // Marks the reveal as done, so a later drag does not call the force callback for widgets
        // already shown.
        forceShowed = true;
        return;
    }
    if (m_FuncShowCallBack)
        if (UIWidget* w = found->second.Get()) m_FuncShowCallBack(w);
}

// Either arrow may be absent. Between 0.1 and 0.9 both are off, for example at 0.5.
void UICircularScrollView::UpdateArrows() {
    if (!m_ScrollRect) return;
    const Vector2 position = m_ScrollRect->normalizedPosition();
    const float n = Vertical() ? position.y : position.x;
    if (GameObject* first = m_PointingFirstArrow.Get()) first->SetActive(n <= 0.1f);
    if (GameObject* end = m_PointingEndArrow.Get()) end->SetActive(n >= 0.9f);
}

/*
 * Shows the child cells as an endless row or column by moving the cells themselves. Each Update
 * carries at most one cell from one end to the other, advances a running correction, lets the auto
 * loop start the next one and then derives the index from where the header cell stands. Dragging
 * shifts the cells directly and cancels a correction; releasing starts a new one toward the chosen
 * cell. Sibling order has to match the order along the axis, as the looping and the search for the
 * nearest cell depend on it.
 */
#include "ui/controls/lists/banner_scroll_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

Vector2 BannerLocal(const Transform* t) {
    const Vector3 p = t->LocalPosition();
    return Vector2{p.x, p.y};
}

// Keeps the cell's depth; x and y alone belong to the layout.
void BannerPlace(Transform* t, Vector2 at) {
    const Vector3 p = t->LocalPosition();
    t->SetLocalPosition(Vector3{at.x, at.y, p.z});
}

}  // namespace

// Distance between the starts of neighbouring cells: a cell of 100 with a spacing of 10 gives 110.
float BannerScrollView::Step() const {
    return MMoveAxisType == AxisType::Horizontal ? mCellSize.x + mSpacing.x : mCellSize.y + mSpacing.y;
}

Vector2 BannerScrollView::AxisVector(float along) const {
    return MMoveAxisType == AxisType::Horizontal ? Vector2{along, 0.0f} : Vector2{0.0f, along};
}

int BannerScrollView::CellCount() const {
    return GetTransform()->ChildCount();
}

void BannerScrollView::RegisterIndexCb(std::function<void(int)> cb) {
    RW_PATCH(BannerScrollView, RegisterIndexCb, cb);
    indexCb = std::move(cb);
}

// Forgets the remaining offset as well as the flag, so a later correction does not start from an
// old one.
void BannerScrollView::CancelCorrection() {
    m_IsNormalizing = false;
    m_CurrentPos = Vector2{};
    m_currentStep = 0;
}

void BannerScrollView::resizeChildren() {
    RW_PATCH(BannerScrollView, resizeChildren);
    Transform* self = GetTransform();
    for (int i = 0; i < self->ChildCount(); ++i) {
        Transform* child = self->GetChild(i);
        BannerPlace(child, AxisVector(Step() * static_cast<float>(i)));
        RectTransform::GetOrAdd(child->GetGameObject())->SetSizeDelta(mCellSize);
    }
    // A correction in progress was measured against the old positions and would pull the fresh
    // layout out of line.
    CancelCorrection();
}

void BannerScrollView::AddChild(RectTransform* t) {
    RW_PATCH(BannerScrollView, AddChild, t);
    if (!t) return;
    Transform* self = GetTransform();
    const int before = self->ChildCount();
    // Looked up before the new cell is attached; afterwards the last child would be the new cell
    // itself.
    Transform* last = before > 0 ? self->GetChild(before - 1) : nullptr;
    t->GetTransform()->SetParent(self, false);
    t->GetTransform()->SetAsLastSibling();
    if (last && last != t->GetTransform()) {
        BannerPlace(t->GetTransform(), BannerLocal(last) + AxisVector(Step()));
    } else {
        BannerPlace(t->GetTransform(), Vector2{});
        // The first cell of an empty list sits at the origin and becomes the one the index is
        // measured from.
        header = t;
    }
}

bool BannerScrollView::ContentIsLongerThanRect() {
    RW_PATCH(BannerScrollView, ContentIsLongerThanRect);
    const bool horizontal = MMoveAxisType == AxisType::Horizontal;
    const float spacing = horizontal ? mSpacing.x : mSpacing.y;
    float viewLength = 0.0f;
    if (RectTransform* view = viewRectTran.Get()) {
        const engine::Rect r = view->GetRect();
        viewLength = horizontal ? r.width : r.height;
    }
    // The spacing after the last cell does not count: three cells of 100 with a spacing of 10 are
    // 3 x 110 - 10 = 320 long. Without a view the length compared with is 0. The result is kept
    // for the drag handlers, which test it without measuring again.
    contentCheckCache = Step() * static_cast<float>(CellCount()) - spacing > viewLength;
    return contentCheckCache;
}

bool BannerScrollView::EnsureListCanAdjust() {
    RW_PATCH(BannerScrollView, EnsureListCanAdjust);
    return !m_Dragging && ContentIsLongerThanRect();
}

// Tells which end needs a cell: -1 when the first cell starts at or inside the view's near edge, 1
// when the last cell ends short of the far edge, 0 when both ends are covered or there is nothing
// to measure. The near end is tested first, so it wins if both apply.
int BannerScrollView::GetBoundaryState() {
    RW_PATCH(BannerScrollView, GetBoundaryState);
    Transform* self = GetTransform();
    RectTransform* view = viewRectTran.Get();
    if (self->ChildCount() == 0 || !view) return 0;
    const bool horizontal = MMoveAxisType == AxisType::Horizontal;
    const auto viewCorners = view->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    auto* first = self->GetChild(0)->GetGameObject()->GetComponent<RectTransform>();
    auto* last = self->GetChild(self->ChildCount() - 1)->GetGameObject()->GetComponent<RectTransform>();
    if (!first || !last) return 0;
    const auto firstCorners = first->GetWorldCorners();
    const auto lastCorners = last->GetWorldCorners();
    if (horizontal) {
        if (firstCorners[0].x >= viewCorners[0].x) return -1;
        if (lastCorners[2].x < viewCorners[2].x) return 1;
    } else {
        if (firstCorners[0].y >= viewCorners[0].y) return -1;
        if (lastCorners[2].y < viewCorners[2].y) return 1;
    }
    return 0;
}

// Carries one end cell to the other end, one step beyond the cell that was outermost there.
// Sibling order and position change together, so the children stay sorted along the axis.
void BannerScrollView::LoopCell(int dir) {
    RW_PATCH(BannerScrollView, LoopCell, dir);
    Transform* self = GetTransform();
    const int count = self->ChildCount();
    if (count == 0 || dir == 0) return;
    Transform* first = self->GetChild(0);
    Transform* last = self->GetChild(count - 1);
    if (dir == 1) {
        first->SetAsLastSibling();
        BannerPlace(first, BannerLocal(last) + AxisVector(Step()));
    } else {
        last->SetAsFirstSibling();
        BannerPlace(last, BannerLocal(first) - AxisVector(Step()));
    }
}

Vector2 BannerScrollView::CalcCorrectDeltaPos() {
    RW_PATCH(BannerScrollView, CalcCorrectDeltaPos);
    Transform* self = GetTransform();
    Vector2 best{};
    float bestDistance = 0.0f;
    for (int i = 0; i < self->ChildCount(); ++i) {
        const Vector2 at = BannerLocal(self->GetChild(i));
        const float distance = std::fabs(at.x) + std::fabs(at.y);
        // The cells are sorted along the axis, so the distance to the origin falls and then grows,
        // and the search can stop at the first larger one. Cells at -120, -10 and 100 give -10.
        if (i > 0 && distance > bestDistance) break;
        best = at;  // an equal distance takes the later child
        bestDistance = distance;
    }
    return best;
}

// Shifts the cells by the same amount, so their spacing and the header's place among them are
// kept.
void BannerScrollView::TweenToCorrect(Vector2 delta) {
    RW_PATCH(BannerScrollView, TweenToCorrect, delta);
    Transform* self = GetTransform();
    for (int i = 0; i < self->ChildCount(); ++i) {
        Transform* child = self->GetChild(i);
        BannerPlace(child, BannerLocal(child) + delta);
    }
}

void BannerScrollView::MoveToIndex(int ind) {
    RW_PATCH(BannerScrollView, MoveToIndex, ind);
    if (m_IsNormalizing || ind == m_index) return;
    // The offset still to be travelled: how far the nearest cell is off the origin plus the steps
    // to the target. With a step of 110 and a cell exactly at the origin, going from index 0 to 1
    // gives 110. Update takes it off the positions bit by bit.
    m_CurrentPos = CalcCorrectDeltaPos() + AxisVector(Step() * static_cast<float>(ind - m_index));
    m_currentStep = 0;
    m_IsNormalizing = true;
    if (indexCb) {
        // One-based number of the cell after the current index: with four cells, index 0 reports
        // 2, and index 3 would give 5, which wraps to 1.
        const int next = m_index + 2;
        indexCb(next > CellCount() ? 1 : next);
    }
}

void BannerScrollView::Update() {
    RW_PATCH(BannerScrollView, Update);
    // Content that fits the view is neither looped nor corrected, and its index is not updated.
    if (!ContentIsLongerThanRect()) return;
    LoopCell(GetBoundaryState());
    if (m_IsNormalizing && EnsureListCanAdjust()) {
        // Tested before the division below, so a step count of 0 ends the correction without
        // dividing by it.
        if (m_currentStep >= mTweenStepNum) {
            CancelCorrection();
            return;
        }
        ++m_currentStep;
        // Each frame takes an equal share: an offset of 110 in 10 steps moves the cells by -11 a
        // frame. The length of the glide therefore depends on frames, not on seconds.
        TweenToCorrect(m_CurrentPos * (-1.0f / static_cast<float>(mTweenStepNum)));
    }
    if (mAutoLoop && !m_IsNormalizing && EnsureListCanAdjust()) {
        // Time is counted only while nothing is dragged or corrected; a drag pauses the wait and
        // does not restart it.
        currTimeDelta += engine::Time::DeltaTime();
        if (currTimeDelta > mLoopSpaceTime) {
            currTimeDelta = 0.0f;
            // The target may lie one past either end. MoveToIndex uses just the difference from
            // m_index, so no wrapping is needed here.
            MoveToIndex(m_index + static_cast<int>(mLoopDirType));
        }
    }
    if (!header) return;
    // Kept as it is: the divisor is the cell length plus the spacing, less one.
    const bool horizontal = MMoveAxisType == AxisType::Horizontal;
    const Vector2 at = BannerLocal(header->GetTransform());
    const float step = horizontal ? mCellSize.x + mSpacing.x - 1.0f : mCellSize.y + mSpacing.y - 1.0f;
    // A cell and spacing of 1 or less give no step: the index stays where it was.
    if (!(step > 0.0f)) return;
    // Truncation goes toward zero, and the range is limited first because converting a float too
    // large for int is undefined.
    const float v = std::clamp(std::trunc((horizontal ? at.x : at.y) / step), -1e9f, 1e9f);
    const int k = static_cast<int>(v);
    // With a step of 110 the divisor is 109: a header at -110 gives -1 and index 1. A header at
    // +110 has been passed by a cell looped to the front, so with four cells the index is 4 - 1 =
    // 3.
    m_index = k <= 0 ? std::abs(k) : CellCount() - k;
    if (m_index != m_preIndex) {
        mOnIndexChange.Invoke(m_index);
        m_preIndex = m_index;
    }
}

bool BannerScrollView::LocalPoint(const engine::PointerEventData& eventData, Vector2& point) const {
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        viewRectTran.Get(), eventData.position, eventData.pressEventCamera, point);
}

void BannerScrollView::OnBeginDrag(engine::PointerEventData& eventData) {
    RW_PATCH(BannerScrollView, OnBeginDrag, eventData);
    // contentCheckCache holds the result of the latest length check, so content that fits the view
    // cannot be dragged.
    if (!mDrag || !contentCheckCache || eventData.button != engine::PointerEventData::InputButton::Left ||
        !IsActive())
        return;
    Vector2 point;
    if (!LocalPoint(eventData, point)) return;
    m_Dragging = true;
    // m_PrePos follows the pointer to give the move between events, while m_StarPos stays put to
    // give the direction of the whole drag.
    m_PrePos = point;
    m_StarPos = point;
}

void BannerScrollView::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    RW_PATCH(BannerScrollView, OnInitializePotentialDrag, eventData);
}

void BannerScrollView::OnDrag(engine::PointerEventData& eventData) {
    RW_PATCH(BannerScrollView, OnDrag, eventData);
    if (!mDrag || !contentCheckCache || eventData.button != engine::PointerEventData::InputButton::Left ||
        !IsActive())
        return;
    Vector2 point;
    if (!LocalPoint(eventData, point)) return;
    // The pointer takes over at once; otherwise the old correction would resume after the release
    // with an offset that no longer fits.
    CancelCorrection();
    const Vector2 moved = point - m_PrePos;
    TweenToCorrect(MMoveAxisType == AxisType::Horizontal ? Vector2{moved.x, 0.0f} : Vector2{0.0f, moved.y});
    m_PrePos = point;
    // Measured from where the drag began: 50 to the right and 20 back still counts as right.
    m_DragType = point.x > m_StarPos.x ? DragType::Right : DragType::Left;
}

void BannerScrollView::OnEndDrag(engine::PointerEventData& eventData) {
    RW_PATCH(BannerScrollView, OnEndDrag, eventData);
    if (!mDrag || !contentCheckCache) return;
    m_Dragging = false;
    m_IsNormalizing = true;
    m_currentStep = 0;
    // Kept as it is for both axes: the page is chosen in x against the view's width.
    const float W = viewRectTran ? viewRectTran->SizeDelta().x : 0.0f;
    const float E = endDragDistance;
    // childList keeps the order found in Awake while looping reorders the siblings, so i + 1 is a
    // stable page number.
    for (size_t i = 0; i < childList.size(); ++i) {
        Transform* cell = childList[i].Get();
        if (!cell) continue;
        const float x = cell->LocalPosition().x;
        // With a view 300 wide and a distance of 50, a left drag accepts x between -50 and 250.
        // Pulled 100 left, the old page at -100 is out and the next one at 200 is taken; pulled
        // 30, the old page at -30 is taken again. A right drag mirrors this.
        const bool inside = m_DragType == DragType::Left ? (x > -E && x < W - E) : (x > -(W - E) && x < E);
        if (!inside) continue;
        m_CurrentPos = BannerLocal(cell);
        if (indexCb) indexCb(static_cast<int>(i) + 1);
        break;
    }
}

void BannerScrollView::Rebuild(int executing) {
    RW_PATCH(BannerScrollView, Rebuild, executing);
}

void BannerScrollView::LayoutComplete() {
    RW_PATCH(BannerScrollView, LayoutComplete);
}

void BannerScrollView::GraphicUpdateComplete() {
    RW_PATCH(BannerScrollView, GraphicUpdateComplete);
}

void BannerScrollView::OnChangeIndex(int /*index*/) {}

void BannerScrollView::Awake() {
    RW_PATCH(BannerScrollView, Awake);
    engine::UIBehaviour::Awake();
    viewRectTran = RectTransform::GetOrAdd(GetGameObject());
    Transform* self = GetTransform();
    // Recorded before any looping, while sibling order is still the page order.
    childList.clear();
    for (int i = 0; i < self->ChildCount(); ++i)
        childList.emplace_back(self->GetChild(i));
    if (self->ChildCount() > 0) header = RectTransform::GetOrAdd(self->GetChild(0)->GetGameObject());
    // A distance of 0 stands for "not set" and becomes the view's width.
    if (endDragDistance == 0.0f) endDragDistance = viewRectTran->SizeDelta().x;
}

void BannerScrollView::OnEnable() {
    RW_PATCH(BannerScrollView, OnEnable);
    engine::UIBehaviour::OnEnable();
    engine::Ref<BannerScrollView> self(this);
    // The listener holds a reference that is checked at each call, so it does nothing once the
    // view is gone. The id is kept for OnDisable to remove exactly this listener.
    m_onChangeIndexId = mOnIndexChange.AddListener(engine::Unowned([self](int index) {
        if (BannerScrollView* view = self.Get()) view->OnChangeIndex(index);
    }));
    // Enabling lays the cells out again from the origin in their current sibling order and drops
    // an unfinished correction.
    resizeChildren();
}

void BannerScrollView::OnDisable() {
    RW_PATCH(BannerScrollView, OnDisable);
    engine::UIBehaviour::OnDisable();
    // Paired with OnEnable; without the removal, enabling again would add a second listener and
    // each index change would arrive twice.
    mOnIndexChange.RemoveListener(m_onChangeIndexId);
    m_onChangeIndexId = 0;
}

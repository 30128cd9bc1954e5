/*
 * Lays out the active children of a horizontal scroll view so that each can stand at the view's
 * centre, and keeps track of which one does. InitList clones the template and calls Init, which
 * fills gridList and gridCenterList in step; the later passes rely on both. The end of a drag or
 * of a SnapMove starts the snap: Update waits for the scroll to slow down, picks the nearest cell
 * and glides to it. When the content has moved, Update also runs ScalePass or SelectionPass, and
 * both end in SelectionCheck, which changes curSelectIndex and calls back.
 */
#include "ui/controls/lists/zoom_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "util/p.h"

using engine::RectTransform;
using engine::Vector2;

namespace {
// The text says that for now just horizontal lists running from left to right are supported.
constexpr const char* kZoomHorizontalOnly = "目前只支持横向从左往右列表";
}

// Takes the content's first child as the template once and keeps it. It is switched off so that
// Init, which gathers active children, passes over it. Gives null when there is no scroll view or
// the content is empty.
engine::Transform* ZoomScrollView::Template() {
    if (!cellItem) {
        if (!scrollRect) scrollRect = GetGameObject()->GetComponent<engine::ScrollRect>();
        RectTransform* content = scrollRect ? scrollRect->content.Get() : nullptr;
        if (content && content->GetTransform()->ChildCount() > 0) {
            cellItem = content->GetTransform()->GetChild(0);
            cellItem->GetGameObject()->SetActive(false);
        }
    }
    return cellItem.Get();
}

void ZoomScrollView::InitList(int count, CellCallback initCellCallback, CellCallback selectCellCallback,
                              int selectIndex, bool isAnimation) {
    RW_PATCH(ZoomScrollView, InitList, count, initCellCallback, selectCellCallback, selectIndex, isAnimation);
    OnInitItem = std::move(initCellCallback);
    OnSelectGridChanged = std::move(selectCellCallback);
    engine::Transform* cell = Template();
    if (!cell) return;
    cell->GetGameObject()->SetActive(false);
    // The clones of an earlier list go: the layout counts the content's active children.
    for (const engine::Ref<engine::GameObject>& old : m_clones) {
        if (engine::GameObject* go = old.Get()) {
            // Switched off first, so that Init skips the old clone even if it is still a child of
            // the content.
            go->SetActive(false);
            engine::Destroy(go);
        }
    }
    m_clones.clear();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* clone = engine::Object::Instantiate(cell->GetGameObject(), cell->Parent(), false);
        clone->SetActive(true);
        m_clones.emplace_back(clone);
    }
    Init();
    if (selectIndex != curSelectIndex) SetCurrentIndex(selectIndex, isAnimation);
    // Told here directly because Init starts at cell 0 and no move follows for index 0. For
    // another index SelectionCheck reports the cell again once the content has moved, so the
    // callback must bear a repeat.
    if (selectIndex >= 0 && static_cast<size_t>(selectIndex) < gridList.size() && OnSelectGridChanged)
        OnSelectGridChanged(gridList[static_cast<size_t>(selectIndex)].Get(), selectIndex);
}

void ZoomScrollView::Init() {
    // Stays false through the early returns below, which keeps Update and SnapMove idle on a list
    // that could not be laid out.
    isInited = false;
    gridList.clear();
    gridCenterList.clear();
    scrollRect = GetGameObject()->GetComponent<engine::ScrollRect>();
    if (!scrollRect || !scrollRect->horizontal) {
        P::LogError(kZoomHorizontalOnly);
        return;
    }
    contentRectTrans = scrollRect->content;
    if (!contentRectTrans) return;
    // The cell places and ViewCentre are reckoned from the content's left edge, which holds just
    // for a pivot x of 0.
    if (contentRectTrans->Pivot().x != 0.0f) {
        engine::Debug::LogError(kZoomHorizontalOnly);
        return;
    }
    RectTransform* view = scrollRect->ViewRect();
    const engine::Rect viewRect = view ? view->GetRect() : engine::Rect{};
    scrollHalfSize = Vector2{viewRect.width * 0.5f, viewRect.height * 0.5f};
    engine::Transform* contentTransform = contentRectTrans->GetTransform();
    for (int i = 0; i < contentTransform->ChildCount(); ++i) {
        engine::Transform* child = contentTransform->GetChild(i);
        if (!child->GetGameObject()->ActiveSelf()) continue;
        gridList.emplace_back(RectTransform::GetOrAdd(child->GetGameObject()));
    }
    snapDecelerate = scrollRect->decelerationRate;
    const int n = static_cast<int>(gridList.size());
    if (n >= 1) {
        const engine::Rect first = gridList[0]->GetRect();
        gridSize = Vector2{first.width, first.height};
        // Half a view is left free at both ends so that the first and last cells can reach the
        // centre. View width 600, five cells of 100 and a gap of 20 give 600 + 120 * 4 = 1080, so
        // the content can travel 480, four steps of 120.
        contentRectTrans->SetSizeWithCurrentAnchors(
            RectTransform::Axis::Horizontal,
            2.0f * scrollHalfSize.x + (gridSpace + gridSize.x) * static_cast<float>(n - 1));
        Vector2 at = contentRectTrans->AnchoredPosition();
        at.x = 0.0f;
        contentRectTrans->SetAnchoredPosition(at);
        // Read before the loop changes the anchors; the whole row takes the first cell's y.
        const float y0 = gridList[0]->AnchoredPosition().y;
        for (int i = 0; i < n; ++i) {
            RectTransform* cell = gridList[static_cast<size_t>(i)].Get();
            cell->SetAnchorMin(Vector2{0.0f, 1.0f});
            cell->SetAnchorMax(Vector2{0.0f, 1.0f});
            cell->SetPivot(Vector2{0.0f, 1.0f});
            const Vector2 place{
                scrollHalfSize.x - gridSize.x / 2.0f + (gridSize.x + gridSpace) * static_cast<float>(i), y0};
            cell->SetAnchoredPosition(place);
            // In the same example cell 0 is placed at x 250 with its centre at 300, and cell 1 at
            // 370 with its centre at 420. The stored y lies half a height above the cell's top
            // edge, and ScalePass counts on that.
            gridCenterList.push_back(Vector2{place.x + gridSize.x / 2.0f, place.y + gridSize.y / 2.0f});
        }
    }
    if (isScale) ScalePass();
    isInited = true;
    // The content was put at x 0, where cell 0 stands at the centre.
    curSelectIndex = 0;
    if (OnInitItem)
        for (int i = 0; i < n; ++i)
            OnInitItem(gridList[static_cast<size_t>(i)].Get(), i);
}

float ZoomScrollView::ViewCentre() const {
    const float x = contentRectTrans ? contentRectTrans->AnchoredPosition().x : 0.0f;
    // The content's x goes negative as the list scrolls on: at -120 with a half width of 300 the
    // centre is 420, the centre of cell 1.
    return scrollHalfSize.x + std::fabs(x);
}

void ZoomScrollView::SetCurrentIndex(int index, bool isAnimation) {
    RW_PATCH(ZoomScrollView, SetCurrentIndex, index, isAnimation);
    // With no cells the upper bound below would be -1, and std::clamp needs bounds in order.
    if (gridList.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(gridList.size()) - 1);
    SnapMove(index - curSelectIndex, isAnimation);
}

void ZoomScrollView::BreakSnap() {
    snapState = SnapState::None;
    // The tween is killed without being completed, so its OnComplete doesn't start a new snap.
    if (contentRectTrans) engine::DOTween::Kill(contentRectTrans.Get(), false);
}

void ZoomScrollView::StartSnap() {
    if (isSnap && !gridList.empty()) snapState = SnapState::Inertia;
}

void ZoomScrollView::SnapMove(int moveOffset, bool isAnimation) {
    RW_PATCH(ZoomScrollView, SnapMove, moveOffset, isAnimation);
    if (!isInited || gridList.empty() || !contentRectTrans) return;
    const int target = std::clamp(curSelectIndex + moveOffset, 0, static_cast<int>(gridList.size()) - 1);
    // The offset is worked out again after clamping: from cell 4 of five cells, +1 gives target 4
    // and offset 0, and nothing moves. curSelectIndex is not set here; it follows when Update sees
    // the moved content.
    moveOffset = target - curSelectIndex;
    if (moveOffset == 0) return;
    if (OnScrollStartDrag) OnScrollStartDrag();
    BreakSnap();
    scrollRect->StopMovement();
    const float endX =
        contentRectTrans->AnchoredPosition().x - (gridSize.x + gridSpace) * static_cast<float>(moveOffset);
    if (isAnimation) {
        engine::Ref<ZoomScrollView> self(this);
        engine::DOAnchorPosX(contentRectTrans.Get(), endX, moveTime)->OnComplete(engine::Unowned([self] {
            if (ZoomScrollView* view = self.Get()) view->StartSnap();
        }));
        return;
    }
    Vector2 at = contentRectTrans->AnchoredPosition();
    at.x = endX;
    contentRectTrans->SetAnchoredPosition(at);
    StartSnap();
}

void ZoomScrollView::StartGlide() {
    snapState = SnapState::Reverse;
    scrollRect->StopMovement();
    const Vector2 at = contentRectTrans->AnchoredPosition();
    const float c = ViewCentre();
    int closest = -1;
    float best = 0.0f;
    for (size_t i = 0; i < gridList.size(); ++i) {
        if (!gridList[i] || !gridList[i]->GetGameObject()->ActiveInHierarchy()) continue;
        const float d = std::fabs(c - gridCenterList[i].x);
        if (closest < 0 || d < best) {
            closest = static_cast<int>(i);
            best = d;
        }
    }
    // The content x that brings the cell to the centre: for a centre at 420 it is 300 - 420 =
    // -120.
    float x = closest >= 0 ? scrollHalfSize.x - gridCenterList[static_cast<size_t>(closest)].x : 0.0f;
    // Content pulled past its left end goes back to the first cell. ViewCentre drops the sign, so
    // x +130 would otherwise read as 430 and pick cell 1.
    if (at.x > 0.0f) x = 0.0f;
    snapTargetPos = Vector2{x, at.y};
}

void ZoomScrollView::GlideStep() {
    const Vector2 at = contentRectTrans->AnchoredPosition();
    // The step below covers a share of what is left and so just creeps closer; under one unit the
    // content is set exactly on the target.
    if (std::fabs(at.x - snapTargetPos.x) < 1.0f) {
        contentRectTrans->SetAnchoredPosition(snapTargetPos);
        if (snapState != SnapState::None) {
            scrollRect->StopMovement();
            snapState = SnapState::None;
            if (isScale) ScalePass();
        }
        return;
    }
    const float f = std::clamp(snapDecelerate, 0.0f, 1.0f);
    // With a rate of 0.135, a gap of 20 shrinks by 2.7 in this frame. The share is per frame and
    // doesn't depend on the frame time.
    contentRectTrans->SetAnchoredPosition(at + (snapTargetPos - at) * f);
}

void ZoomScrollView::Update() {
    RW_PATCH(ZoomScrollView, Update);
    if (!isInited || !contentRectTrans || !scrollRect) return;
    if (snapState == SnapState::Inertia) {
        const float speed = scrollRect->velocity().x;
        // The glide waits until the scroll view's own inertia has fallen below the limit in both
        // directions.
        if (speed > -snapReverseSpeed && speed < snapReverseSpeed) StartGlide();
    } else if (snapState == SnapState::Reverse) {
        GlideStep();
    }
    // The pass runs in the frames after the content moved: the list clears the content's changed
    // flag when it reads it (nothing else reads it).
    engine::Transform* content = contentRectTrans->GetTransform();
    if (!content->HasChanged()) return;
    content->SetHasChanged(false);
    if (isScale)
        ScalePass();
    else
        SelectionPass();
}

void ZoomScrollView::ScalePass() {
    const float c = ViewCentre();
    int candidate = -1;
    float best = 0.0f;
    for (size_t i = 0; i < gridList.size() && i < gridCenterList.size(); ++i) {
        RectTransform* cell = gridList[i].Get();
        if (!cell || !cell->GetGameObject()->ActiveInHierarchy()) continue;
        const Vector2 centre = gridCenterList[i];
        const float d = std::fabs(c - centre.x);
        // Cells more than half a view plus one cell width away are left out and keep their last
        // scale and place.
        if (d > scrollHalfSize.x + gridSize.x) continue;
        // The curve is read at 0 for a cell at the centre and at 1 for one at the view's edge; a
        // view without width uses scale 1 instead of dividing by zero.
        const float s = scrollHalfSize.x > 0.0f ? scaleCurve.Evaluate(d / scrollHalfSize.x) : 1.0f;
        cell->GetTransform()->SetLocalScale(engine::Vector3{s, s, 1.0f});
        // The pivot is the top left corner, so the corner has to move for the cell to shrink
        // around its middle. Height 200, top at 0 and scale 0.5 give 100 + 200 * (0.25 - 1) = -50:
        // the cell spans -50 to -150, still around -100.
        cell->SetAnchoredPosition(
            Vector2{centre.x - gridSize.x * s / 2.0f, centre.y + gridSize.y * (s / 2.0f - 1.0f)});
        if (candidate < 0 || d < best) {
            candidate = static_cast<int>(i);
            best = d;
        }
    }
    SelectionCheck(candidate);
}

// Picks the nearest cell by the same reach and tie rule as ScalePass, where the lower index wins,
// but leaves scales and places alone. Keep the two in step.
void ZoomScrollView::SelectionPass() {
    const float c = ViewCentre();
    int candidate = -1;
    float best = 0.0f;
    for (size_t i = 0; i < gridList.size() && i < gridCenterList.size(); ++i) {
        RectTransform* cell = gridList[i].Get();
        if (!cell || !cell->GetGameObject()->ActiveInHierarchy()) continue;
        const float d = std::fabs(c - gridCenterList[i].x);
        if (d > scrollHalfSize.x + gridSize.x) continue;
        if (candidate < 0 || d < best) {
            candidate = static_cast<int>(i);
            best = d;
        }
    }
    SelectionCheck(candidate);
}

void ZoomScrollView::SelectionCheck(int candidate) {
    if (candidate < 0) candidate = tempIndex;  // none within reach: the previous one
    if (candidate < 0 || static_cast<size_t>(candidate) >= gridList.size()) return;
    tempIndex = candidate;
    if (candidate == curSelectIndex) return;
    // Set before the callbacks, so a handler that calls SnapMove starts from the new cell.
    curSelectIndex = candidate;
    RectTransform* cell = gridList[static_cast<size_t>(candidate)].Get();
    if (OnSelectGridChanged) OnSelectGridChanged(cell, candidate);
    // Called on a change of selection, not from OnEndDrag, so it can come during a drag or a
    // tween.
    if (OnScrollEndDrag) OnScrollEndDrag(cell, candidate);
}

void ZoomScrollView::OnBeginDrag(engine::PointerEventData& eventData) {
    RW_PATCH(ZoomScrollView, OnBeginDrag, eventData);
    if (OnScrollStartDrag) OnScrollStartDrag();
    // Stops a running glide or tween, which would otherwise pull the content against the finger.
    BreakSnap();
}

void ZoomScrollView::OnDrag(engine::PointerEventData& eventData) {
    RW_PATCH(ZoomScrollView, OnDrag, eventData);
}

void ZoomScrollView::OnEndDrag(engine::PointerEventData& eventData) {
    RW_PATCH(ZoomScrollView, OnEndDrag, eventData);
    // Just marks the snap as waiting; Update starts the glide once the list has slowed down.
    StartSnap();
}

/*
 * Moves a paged horizontal scroll view through one shared value, m_targetPos: the end of a drag or
 * a button press sets it, and Update eases the view toward it. Awake has to run first, since it
 * finds the view and fills listPageValue with the page positions from 0 to 1. Drags and buttons
 * share nowindex, so a button steps on from the page where the last drag settled.
 */
#include "ui/controls/layout/page_scroll_rect_helper.h"

#include <cmath>
#include <cstddef>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "util/p.h"

void PageScrollRectHelper::Awake() {
    RW_PATCH(PageScrollRectHelper, Awake);
    sRect = GetGameObject()->GetComponent<engine::ScrollRect>();
    // A template without a page size would divide by zero: one item a page instead.
    if (pageCount < 1) {
        P::LogError("PageScrollRectHelper: pageCount " + std::to_string(pageCount) + " taken as 1");
        pageCount = 1;
    }
    const int children = listItem ? listItem->ChildCount() : 0;
    // Four items at two a page give pageIndex 1 and positions 0 and 1; six give pageIndex 2 and 0,
    // 0.5, 1. Position 0 is in the list from the start, so the loop begins at 1; with pageIndex 0
    // or -1 it does not run, and nothing is divided by 0.
    pageIndex = static_cast<float>(children / pageCount - 1);
    if (children > 0)
        for (int i = 1; static_cast<float>(i) <= pageIndex; ++i)
            listPageValue.push_back(static_cast<float>(i) / pageIndex);
    smooting = normalSpeed;
    if (engine::Button* next = nextPage.Get())
        m_nextListener = next->onClick.AddListener(engine::Owned(this, [this] { StepPage(1); }));
    if (engine::Button* previous = prePage.Get())
        m_preListener = previous->onClick.AddListener(engine::Owned(this, [this] { StepPage(-1); }));
}

void PageScrollRectHelper::OnDestroy() {
    RW_PATCH(PageScrollRectHelper, OnDestroy);
    if (engine::Button* next = nextPage.Get()) next->onClick.RemoveListener(m_nextListener);
    if (engine::Button* previous = prePage.Get()) previous->onClick.RemoveListener(m_preListener);
}

float PageScrollRectHelper::HorizontalPosition() const {
    RW_PATCH(PageScrollRectHelper, HorizontalPosition);
    return sRect ? sRect->normalizedPosition().x : 0.0f;
}

void PageScrollRectHelper::Update() {
    RW_PATCH(PageScrollRectHelper, Update);
    engine::ScrollRect* view = sRect.Get();
    if (isDrag || !view) return;
    const engine::Vector2 at = view->normalizedPosition();
    // Covers a share of the distance left, a fifth at speed 10 and a 0.02 s frame, so the view
    // slows as it nears the page.
    view->SetNormalizedPosition(
        engine::Vector2{engine::Mathf::Lerp(at.x, m_targetPos, engine::Time::DeltaTime() * smooting), at.y});
}

void PageScrollRectHelper::OnBeginDrag(engine::PointerEventData& eventData) {
    RW_PATCH(PageScrollRectHelper, OnBeginDrag, eventData);
    isDrag = true;
    beginDragPos = HorizontalPosition();
}

void PageScrollRectHelper::OnEndDrag(engine::PointerEventData& eventData) {
    RW_PATCH(PageScrollRectHelper, OnEndDrag, eventData);
    isDrag = false;
    const float at = HorizontalPosition();
    // Dragging from 0.2 to 0.5 with sensitivity 0.15 gives 0.65, nearer to 1 than to 0. A bare 0.5
    // would tie, and the strict comparison below keeps the lower index on a tie.
    endDragPos = at > beginDragPos ? at + sensitivity : at - sensitivity;
    std::size_t index = 0;
    float nearest = std::fabs(listPageValue[0] - endDragPos);
    for (std::size_t i = 1; i < listPageValue.size(); ++i) {
        const float distance = std::fabs(listPageValue[i] - endDragPos);
        if (distance < nearest) {
            nearest = distance;
            index = i;
        }
    }
    nowindex = static_cast<float>(index);
    m_targetPos = listPageValue[index];
    if (onEndDragCb) onEndDragCb(static_cast<std::int32_t>(index));
}

void PageScrollRectHelper::RegisterCb(EndDragCallback endGragCb) {
    RW_PATCH(PageScrollRectHelper, RegisterCb, endGragCb);
    onEndDragCb = std::move(endGragCb);
}

void PageScrollRectHelper::StepPage(int step) {
    RW_PATCH(PageScrollRectHelper, StepPage, step);
    // The last page is pageIndex; with fewer items than one page the only page is 0.
    const float last = std::fmax(std::fmin(pageIndex, static_cast<float>(listPageValue.size() - 1)), 0.0f);
    nowindex = engine::Mathf::Clamp(nowindex + static_cast<float>(step), 0.0f, last);
    m_targetPos = listPageValue[static_cast<std::size_t>(nowindex)];
}

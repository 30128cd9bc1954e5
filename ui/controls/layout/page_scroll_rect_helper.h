#pragma once
// Snaps a horizontal scroll view to pages: the items under listItem, pageCount a page, each page
// a normalized horizontal position. A drag that ends picks the page nearest to where it ended,
// nudged by `sensitivity` in the drag's direction, and the view glides there; the optional next
// and previous buttons step one page.

#include <cstdint>
#include <vector>

#include "foundation/base/delegate.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/scroll_rect.h"

class PageScrollRectHelper : public engine::MonoBehaviour,
                             public engine::IBeginDragHandler,
                             public engine::IEndDragHandler {
public:
    using EndDragCallback = Delegate<void(std::int32_t)>;

    PageScrollRectHelper() = default;
    // A copy takes the template's settings; its pages are worked out again when it wakes.
    PageScrollRectHelper(const PageScrollRectHelper& other)
        : engine::MonoBehaviour(other),
          normalSpeed(other.normalSpeed),
          highSpeed(other.highSpeed),
          pageCount(other.pageCount),
          listItem(other.listItem),
          sensitivity(other.sensitivity),
          nextPage(other.nextPage),
          prePage(other.prePage),
          onePageCount(other.onePageCount) {}

    // Takes the scroll view, works out the pages, hooks the buttons.
    void Awake() override;
    // Glides toward the target page while no drag is in progress.
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // Lets go of the buttons.
    void OnDestroy() override;
    void RegisterCb(EndDragCallback endGragCb);

    float smooting = 0.0f;
    float normalSpeed = 10.0f;
    float highSpeed = 100.0f;
    std::int32_t pageCount = 1;
    engine::Ref<engine::Transform> listItem;
    engine::Ref<engine::ScrollRect> sRect;
    float pageIndex = 0.0f;
    bool isDrag = false;
    std::vector<float> listPageValue{0.0f};
    float m_targetPos = 0.0f;
    float nowindex = 0.0f;
    float beginDragPos = 0.0f;
    float endDragPos = 0.0f;
    float sensitivity = 0.15f;
    engine::Ref<engine::Button> nextPage;
    engine::Ref<engine::Button> prePage;
    std::int32_t onePageCount = 10;
    EndDragCallback onEndDragCb;

private:
    float HorizontalPosition() const;
    // One page right (1) or left (-1), within the pages; the callback is not called.
    void StepPage(int step);

    engine::ListenerId m_nextListener = 0;
    engine::ListenerId m_preListener = 0;
};

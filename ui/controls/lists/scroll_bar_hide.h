#pragma once
// Keeps a scroll view's bar hidden and transparent: at start the bar is detached from the view and
// its object deactivated; a drag fades the bar and its handle in (0.5 s) and attaches the bar, the
// drag's end fades them out to `trans` and detaches it. A new fade kills the running one and
// starts from the colour it reached.

#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/ui/event_handlers.h"
#include "util/abs_com_mono.h"

namespace engine {
class RectTransform;
class Scrollbar;
class ScrollRect;
}  // namespace engine

class ScrollBarHide : public AbsComMono, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    static constexpr float kFade = 0.5f;

    ScrollBarHide() = default;

    void Start() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    engine::Ref<engine::Scrollbar> bar;
    engine::Ref<engine::RectTransform> barHandler;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Color trans{1.0f, 1.0f, 1.0f, 0.0f};
    bool isVertical = true;

private:
    void Attach(bool attached);
    void FadeTo(engine::Color color);
};

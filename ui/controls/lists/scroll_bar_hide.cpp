/*
 * Shows a scroll view's bar only around drags by switching the view's bar reference and fading the
 * graphics. The start step saves the bar and its handle, and the drag handlers work from those
 * saved references, so they do nothing visible until it has found a scroll view with a bar.
 */
#include "ui/controls/lists/scroll_bar_hide.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "util/game_utility.h"

void ScrollBarHide::Start() {
    RW_PATCH(ScrollBarHide, Start);
    scroll = GetGameObject()->GetComponent<engine::ScrollRect>();
    if (!scroll) return;
    // Saved before Attach(false), which empties the view's own reference; this copy is what a
    // later attach puts back.
    bar = isVertical ? scroll->verticalScrollbar : scroll->horizontalScrollbar;
    Attach(false);
    if (engine::Scrollbar* b = bar.Get()) {
        barHandler = b->handleRect;
        b->GetGameObject()->SetActive(false);
    }
}

void ScrollBarHide::Attach(bool attached) {
    if (!scroll) return;
    engine::Ref<engine::Scrollbar> value = attached ? bar : engine::Ref<engine::Scrollbar>();
    if (isVertical)
        scroll->verticalScrollbar = value;
    else
        scroll->horizontalScrollbar = value;
}

// The tweens are the graphics' own (the colour tweens target them), so they are the ones killed.
void ScrollBarHide::FadeTo(engine::Color color) {
    // The bar and its handle have separate graphics and fade separately; a missing part or graphic
    // is skipped.
    engine::Component* parts[] = {bar.Get(), barHandler.Get()};
    for (engine::Component* part : parts) {
        if (!part) continue;
        engine::Graphic* graphic = part->GetGameObject()->GetComponent<engine::Graphic>();
        if (!graphic) continue;
        GameUtility::ClearTween(engine::Ref<engine::Component>(graphic));
        GameUtility::DoAlpha(engine::Ref<engine::Component>(graphic), color, kFade, nullptr);
    }
}

void ScrollBarHide::OnBeginDrag(engine::PointerEventData& eventData) {
    RW_PATCH(ScrollBarHide, OnBeginDrag, eventData);
    FadeTo(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    Attach(true);
}

void ScrollBarHide::OnEndDrag(engine::PointerEventData& eventData) {
    RW_PATCH(ScrollBarHide, OnEndDrag, eventData);
    FadeTo(trans);
    // The fade runs on the graphics, not through the view, so detaching at once does not cut it
    // short.
    Attach(false);
}

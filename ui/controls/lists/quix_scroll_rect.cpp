/*
 * Places a scroll view's content from code, keeping the drag's start and the last seen state in
 * step with the move.
 */
#include "ui/controls/lists/quix_scroll_rect.h"

#include "foundation/patch/patch_hook.h"

void QuixScrollRect::SetContentPosition(engine::Vector2 pos) {
    RW_PATCH(QuixScrollRect, SetContentPosition, pos);
    engine::RectTransform* rect = content.Get();
    if (!rect) return;
    // Must precede the move, after which the difference would be zero: going from 100 to 160
    // shifts the drag start by 60.
    SetContentStartPosition(ContentStartPosition() + (pos - rect->AnchoredPosition()));
    SetContentAnchoredPosition(pos);
    RecordLastSeenState();
}

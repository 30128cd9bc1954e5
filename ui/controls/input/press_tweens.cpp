/*
 * Ends the tweens of two targets, the rectangle and its transform, since a tween is found by the
 * target it was started with.
 */
#include "ui/controls/input/press_tweens.h"

#include "platform/core/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "util/game_utility.h"

void KillElementTweens(engine::RectTransform* rect, bool complete) {
    if (!rect) return;
    engine::Transform* transform = rect->GetTransform();
    if (complete) {
        engine::DOTween::Kill(rect, true);
        engine::DOTween::Kill(transform, true);
    } else {
        GameUtility::ClearTween(rect);
        GameUtility::ClearTween(transform);
    }
}

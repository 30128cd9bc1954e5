/*
 * Turns the touches of a frame into a pan step or a zoom step and applies it to one rectangle.
 * ReadTouches fills the state, the step and the glide time, and Move then acts on them, so their
 * order in Update matters. curState is the gesture under the fingers; preState remembers the last
 * one, so that Move knows which glide to run once curState is None. Pan and zoom share one
 * inertiaTime. Every position is set through ClampPosition, which relies on the bounds that Start
 * works out.
 */
#include "ui/controls/layout/ui_gesture.h"

#include <algorithm>
#include <cmath>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/math/vector3.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "util/game_utility_ui_links.h"

namespace {

bool GestureStepIsZero(engine::Vector2 v) {
    return engine::Mathf::Approximately(v.x, 0.0f) && engine::Mathf::Approximately(v.y, 0.0f);
}

}  // namespace

void UIGesture::Start() {
    RW_PATCH(UIGesture, Start);
    if (!target) target = GetGameObject()->GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = GameUtilityUILinks::GameEntry()->Canvas();
    engine::RectTransform* canvasRect =
        canvas ? canvas->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (canvasRect) {
        const engine::Rect size = canvasRect->GetRect();
        halfCanvasWidth = size.width / 2.0f;
        halfCanvasHeigth = size.height / 2.0f;
        const auto* scaler = canvas->GetGameObject()->GetComponent<engine::CanvasScaler>();
        // A canvas 1920 high with a reference of 2400 turns a smallest scale of 1 into 0.8. A
        // reference height of 0 is skipped, as it would be a division by zero.
        if (scaler && scaler->ReferenceResolution().y > 0.0f)
            scaleRange.min *= size.height / scaler->ReferenceResolution().y;
    }
    // An extent of -1000 to 1000 on a canvas 1080 wide becomes -460 to 460. The fields are
    // overwritten, so from here on they hold bounds for the position and no longer the content's
    // edges. Without a canvas rectangle the half sizes keep their values, 0 by default.
    xRange = MyRange{xRange.min + halfCanvasWidth, xRange.max - halfCanvasWidth};
    yRange = MyRange{yRange.min + halfCanvasHeigth, yRange.max - halfCanvasHeigth};
    curState = GestureState::None;
    preState = GestureState::None;
    movePos = engine::Vector2{};
    inertiaTime = 0.0f;
    scale = 0.0f;
}

void UIGesture::Update() {
    RW_PATCH(UIGesture, Update);
    ReadTouches();
    Move();
}

// A pan passes the squared length of its step and a zoom its signed step, hence the absolute
// value. A pan step of 10 passes 100: 100 / 0.02 x 0.0002 = 1 s, then cut to maxInertiaTime.
float UIGesture::InertiaFor(float step) const {
    RW_PATCH(UIGesture, InertiaFor, step);
    const float dt = engine::Time::DeltaTime();
    if (!(dt > 0.0f)) return 0.0f;
    return engine::Mathf::Clamp(std::fabs(step) / dt * inertiaMoveFactor, 0.0f, maxInertiaTime);
}

void UIGesture::ReadTouches() {
    RW_PATCH(UIGesture, ReadTouches);
    const int count = engine::Input::TouchCount();
    if (count == 1) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began) {
            curState = preState = GestureState::One;
            movePos = engine::Vector2{};
            inertiaTime = 0.0f;
        } else if (touch.phase == engine::TouchPhase::Moved) {
            movePos = touch.deltaPosition * moveFactor;
            inertiaTime = InertiaFor(movePos.SqrMagnitude());
        } else {
            // A finger that rests, ends or is cancelled clears the step, so lifting it afterwards
            // starts no glide.
            movePos = engine::Vector2{};
        }
        // A pinch that lost a finger zooms no further (the remaining finger does not pan).
        if (curState == GestureState::Two) {
            // curState stays Two until the fingers lift or a new one lands. Without this, Move
            // would add the last zoom step again in each frame the remaining finger stays down.
            scale = 0.0f;
            inertiaTime = 0.0f;
        }
    } else if (count >= 2) {
        newTouch1 = engine::Input::GetTouch(0);
        newTouch2 = engine::Input::GetTouch(1);
        if (newTouch2.phase == engine::TouchPhase::Began) {
            curState = preState = GestureState::Two;
            scale = 0.0f;
            // The distance at the moment the second finger lands is the base for the first zoom
            // step.
            oldTouch1 = newTouch1;
            oldTouch2 = newTouch2;
            inertiaTime = 0.0f;
        } else if (newTouch1.phase == engine::TouchPhase::Moved ||
                   newTouch2.phase == engine::TouchPhase::Moved) {
            const float d = engine::Vector2::Distance(newTouch1.position, newTouch2.position) -
                            engine::Vector2::Distance(oldTouch1.position, oldTouch2.position);
            // Two fingers moving in parallel keep their distance, which must not repeat the
            // previous zoom step.
            if (d == 0.0f) {
                scale = 0.0f;
            } else {
                scale = d * scaleFactor;
                inertiaTime = InertiaFor(scale);
                // The base moves along with the fingers, so the next step measures the change
                // since this frame and not since the pinch began.
                oldTouch1 = newTouch1;
                oldTouch2 = newTouch2;
            }
        }
    } else {
        // preState, the step and the glide time are left as they are, because the glide in Move
        // runs on them.
        curState = GestureState::None;
    }
}

engine::Vector2 UIGesture::ClampPosition(engine::Vector2 position, float s) const {
    RW_PATCH(UIGesture, ClampPosition, position, s);
    const float w = halfCanvasWidth;
    const float h = halfCanvasHeigth;
    // The bounds follow the scaled content: at scale 1.5 with bounds of 460 and a half width of
    // 540 the limit is 1.5 x 460 + 0.5 x 540 = 960, which is 1.5 x 1000 - 540. The upper bound is
    // applied last, so it wins if the two cross.
    position.x = std::max(position.x, s * xRange.min + (1.0f - s) * w);
    position.x = std::min(position.x, s * xRange.max - (1.0f - s) * w);
    position.y = std::max(position.y, s * yRange.min + (1.0f - s) * h);
    position.y = std::min(position.y, s * yRange.max - (1.0f - s) * h);
    return position;
}

void UIGesture::Move() {
    RW_PATCH(UIGesture, Move);
    engine::RectTransform* rect = target.Get();
    if (!rect) return;
    const float s = rect->GetTransform()->LocalScale().x;
    const float dt = engine::Time::DeltaTime();
    const auto scaleTo = [rect](float n) { rect->GetTransform()->SetLocalScale(engine::Vector3{n, n, n}); };
    switch (curState) {
        case GestureState::One:
            if (!GestureStepIsZero(movePos))
                rect->SetAnchoredPosition(ClampPosition(rect->AnchoredPosition() + movePos, s));
            break;
        case GestureState::Two:
            if (!engine::Mathf::Approximately(scale, 0.0f)) {
                const float n = engine::Mathf::Clamp(s + scale, scaleRange.min, scaleRange.max);
                scaleTo(n);
                const engine::Vector2 at = rect->AnchoredPosition();
                // Clamped with the new scale n: zooming out narrows the bounds, and a position
                // allowed before could uncover part of the canvas.
                rect->SetAnchoredPosition(ClampPosition(engine::Vector2{at.x * (n + 1.0f - s), at.y}, n));
            }
            break;
        case GestureState::None:
            if (preState == GestureState::Two && !engine::Mathf::Approximately(scale, 0.0f)) {
                if (inertiaTime <= 0.0f) {
                    preState = GestureState::None;
                    scale = 0.0f;
                    break;
                }
                // The last frame takes just the time that is left, so the shares add up to the
                // whole zoom step. A step of 0.4 over 0.1 s in 0.02 s frames gives 0.08 five
                // times, since scale and inertiaTime shrink together.
                const float t = std::min(dt, inertiaTime);
                const float k = t / inertiaTime * scale;
                const float n = engine::Mathf::Clamp(s + k, scaleRange.min, scaleRange.max);
                scaleTo(n);
                rect->SetAnchoredPosition(ClampPosition(rect->AnchoredPosition(), n));
                scale -= k;
                inertiaTime -= t;
            } else if (preState == GestureState::One && !GestureStepIsZero(movePos)) {
                if (inertiaTime <= 0.0f) {
                    preState = GestureState::None;
                    movePos = engine::Vector2{};
                    break;
                }
                const float t = std::min(dt, inertiaTime);
                // The current step is applied in full and shrunk afterwards, so a step of 10 over
                // 0.1 s moves 10, 8, 6, 4, 2. The time is reduced last because the line before
                // divides by it.
                rect->SetAnchoredPosition(ClampPosition(rect->AnchoredPosition() + movePos, s));
                movePos -= movePos * t / inertiaTime;
                inertiaTime -= t;
            }
            break;
    }
}

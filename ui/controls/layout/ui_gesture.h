#pragma once
// Pan with one finger and zoom with two over a large UI picture (a map or a chart in a window),
// with a glide after the fingers lift, keeping the picture over the whole canvas. It reads the
// touches itself each frame (not the UI's pointer events) and moves and scales one rectangle.
// The tuning values and the content's extent come from the window template.

#include "platform/core/ref.h"
#include "platform/input/touch.h"
#include "platform/math/vector2.h"
#include "platform/ui/rect_transform.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

class UIGesture : public AbsComMono {
public:
    struct MyRange {
        float min = 0.0f;
        float max = 0.0f;
    };
    enum class GestureState : int { None = 0, One = 1, Two = 2 };

    // Converts the extents to position bounds for the root canvas and adapts the smallest scale
    // to the screen; the target defaults to the own rectangle.
    void Start() override;
    // The touches of the frame, then the move, the zoom or the glide.
    void Update() override;

    engine::Ref<engine::RectTransform> target;
    MyRange xRange;
    MyRange yRange;
    float moveFactor = 1.0f;
    float inertiaMoveFactor = 1.0f;
    MyRange scaleRange{1.0f, 1.0f};
    float scaleFactor = 0.01f;
    float maxInertiaTime = 1.0f;
    float halfCanvasWidth = 0.0f;
    float halfCanvasHeigth = 0.0f;
    engine::Touch oldTouch1;
    engine::Touch oldTouch2;
    engine::Touch newTouch1;
    engine::Touch newTouch2;
    GestureState curState = GestureState::None;
    GestureState preState = GestureState::None;
    engine::Vector2 movePos{};
    float scale = 0.0f;
    float inertiaTime = 0.0f;

private:
    void ReadTouches();
    // Within the position bounds at scale s, the lower bound applied first.
    engine::Vector2 ClampPosition(engine::Vector2 position, float s) const;
    void Move();
    // |step| / frame time × inertiaMoveFactor within [0, maxInertiaTime] (0 for a frame of no time).
    float InertiaFor(float step) const;
};

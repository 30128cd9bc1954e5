#pragma once
// What the event system hands to a UI element with each pointer event: where the pointer is and
// was, which button, how many clicks in a row, and which objects the press, the drag and the
// hover went to. One record a pointer (the mouse buttons, each finger), kept from press to
// release; the handlers may read and change it (Use() marks it handled).

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

class Camera;

class BaseEventData {
public:
    virtual ~BaseEventData() = default;

    bool used() const { return m_used; }
    void Use() { m_used = true; }
    void Reset() { m_used = false; }

    // The object the event system last selected (none without a selection).
    Ref<GameObject> selectedObject;

private:
    bool m_used = false;
};

// The UI element a ray hit: its object and the screen point it was hit at.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector2 screenPosition{};
    Vector3 worldPosition{};
    bool isValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    // The mouse buttons are -1 (left), -2 (right), -3 (middle); a finger is its finger id.
    int pointerId = -1;
    InputButton button = InputButton::Left;
    // Screen pixels, origin bottom left.
    Vector2 position{};
    // Movement since the last frame.
    Vector2 delta{};
    Vector2 pressPosition{};
    // Presses in a row on the same object within the double-click window (1 for a single one).
    int clickCount = 0;
    // Unscaled time of the last click (for the next click's count).
    float clickTime = 0.0f;
    Vector2 scrollDelta{};

    // The camera of the canvas the press went to (none for a screen-space overlay canvas).
    Camera* pressEventCamera = nullptr;
    // The camera of the canvas the pointer entered.
    Camera* enterEventCamera = nullptr;

    // The object that took the press (the nearest one that handles presses or clicks).
    Ref<GameObject> pointerPress;
    // The object the press ray hit, whether it handles presses or not.
    Ref<GameObject> rawPointerPress;
    // The object that took the last press (kept after release, for click counts).
    Ref<GameObject> lastPress;
    // The object being dragged (the nearest one that handles drags).
    Ref<GameObject> pointerDrag;
    // The object under the pointer that got the enter.
    Ref<GameObject> pointerEnter;
    // pointerEnter and the parents it entered with it (each got the enter), innermost first.
    std::vector<Ref<GameObject>> hovered;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    bool dragging = false;
    // Drags begin only past the event system's drag threshold (a handler may turn it off at the
    // initialize-potential-drag step).
    bool useDragThreshold = true;

    bool IsPointerMoving() const { return delta.x * delta.x + delta.y * delta.y > 0.0f; }
};

}  // namespace engine

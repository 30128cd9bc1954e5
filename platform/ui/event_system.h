#pragma once
// What the pointer or a finger is over on the UI: the topmost graphic that catches input. A
// graphic catches input when it is active and enabled, a raycast target, inside an enabled canvas,
// the screen point falls in its rectangle (seen through its canvas's event camera, if any), no
// CanvasGroup above it blocks no raycasts (up to one that ignores its parents), and every enabled
// ICanvasRaycastFilter on it or above it lets the point through (a canvas that overrides sorting
// ends the walk up). Topmost: the root canvas with the higher sorting order, then the later
// graphic in hierarchy order (drawn last); a filter that answers false lets the one below through.
//
// It also keeps the UI's selection (the element that takes submits and selection updates) and
// the settings of the pointer input step (platform/ui/pointer_input_module.h): the drag threshold
// and the double-click window.

#include <vector>

#include "platform/math/vector2.h"

namespace engine {

class BaseEventData;
class Camera;
class GameObject;
class Graphic;

class EventSystem {
public:
    EventSystem() = delete;

    // The mouse pointer (Input::MousePosition).
    static bool IsPointerOverGameObject();
    // The finger of this frame's touches with that id; false when no such finger is down.
    static bool IsPointerOverGameObject(int fingerId);
    static bool IsScreenPointOverUI(Vector2 screenPoint);
    // The topmost graphic at the point, or null.
    static Graphic* RaycastTopmost(Vector2 screenPoint);
    // Every graphic that catches input at the point, topmost first.
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);

    // The selected object; null when none is (or it was destroyed).
    static GameObject* CurrentSelectedGameObject();
    // Deselects the current one (its deselect handlers), then selects this one (its select
    // handlers); nothing when it is already selected. A change asked for by a handler while a
    // change runs is refused and logged.
    static void SetSelectedGameObject(GameObject* selected);
    static void SetSelectedGameObject(GameObject* selected, BaseEventData& eventData);
    // A selection change is running.
    static bool AlreadySelecting();

    // Screen pixels a pressed pointer moves before a drag begins (10).
    static int PixelDragThreshold();
    static void SetPixelDragThreshold(int pixels);
    // Unscaled seconds between presses on one object that still count as one more click (0.3).
    static float DoubleClickTime();
    static void SetDoubleClickTime(float seconds);

    // Makes the running player's pointer input step (done when a canvas is enabled).
    static void Attach();

    // No selection, default settings (tests).
    static void Reset();
};

}  // namespace engine

#pragma once
// What the pointer or a finger is over on the UI: the topmost graphic that catches input. A
// graphic catches input when it is active and enabled, a raycast target, inside an enabled canvas,
// not under a CanvasGroup that blocks no raycasts, and the screen point falls in its rectangle
// (seen through its canvas's event camera, if any). Topmost: the root canvas with the higher
// sorting order, then the later graphic in hierarchy order (drawn last).

#include <vector>

#include "platform/math/vector2.h"

namespace engine {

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
};

}  // namespace engine

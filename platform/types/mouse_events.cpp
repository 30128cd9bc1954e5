/*
 * Turns a press into OnMouseDown calls: once a frame it picks the press position, casts a ray from
 * the main camera through it and notifies the behaviours on the object of the collider hit.
 */
#include "platform/types/mouse_events.h"

#include "platform/core/receivers.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace engine {

void MouseEvents::Enable() {
    if (Player* player = Player::Current()) player->GetService<MouseEvents>();
}

// At most one press is handled per frame, and the mouse button wins over a touch that begins in
// the same frame.
void MouseEvents::AfterUpdate() {
    // The primary button going down at the pointer, or the first finger beginning where it is.
    Vector3 pointer;
    if (Input::GetMouseButtonDown(0)) {
        pointer = Input::MousePosition();
    } else if (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) {
        const Touch first = Input::GetTouch(0);
        pointer = Vector3{first.position.x, first.position.y, 0.0f};
    } else {
        return;
    }
    Camera* camera = Camera::Main();
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(Vector3{pointer.x, pointer.y, 0.0f});
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit) || !hit.collider) return;
    GameObject* go = hit.collider->GetGameObject();
    // Counts presses that hit a collider, not calls made, so an object with two behaviours adds
    // one.
    ++m_delivered;
    detail::SendToReceivers<MonoBehaviour>(go, [](MonoBehaviour& behaviour) { behaviour.OnMouseDown(); });
}

}  // namespace engine

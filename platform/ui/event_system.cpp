#include "platform/ui/event_system.h"

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace engine {
namespace {

bool BlockedByGroup(const GameObject* go) {
    for (const Transform* t = go->GetTransform(); t; t = t->Parent()) {
        for (int i = 0, n = t->GetGameObject()->ComponentCount(); i < n; ++i) {
            const auto* group = dynamic_cast<const CanvasGroup*>(t->GetGameObject()->GetComponentAt(i));
            if (group && group->IsActiveAndEnabled() && !group->BlocksRaycasts()) return true;
        }
    }
    return false;
}

bool Catches(const Graphic* graphic, Vector2 screenPoint) {
    if (!graphic->IsActiveAndEnabled() || !graphic->RaycastTarget()) return false;
    const Canvas* canvas = graphic->GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled()) return false;
    const GameObject* go = graphic->GetGameObject();
    const RectTransform* rect = go->GetComponent<RectTransform>();
    if (!rect || BlockedByGroup(go)) return false;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, canvas->EventCamera(),
                                                                  local))
        return false;
    return rect->GetRect().Contains(local);
}

struct Best {
    Graphic* graphic = nullptr;
    int order = 0;
};

void Visit(Transform* t, Vector2 screenPoint, Best& best) {
    GameObject* go = t->GetGameObject();
    if (!go->ActiveInHierarchy()) return;
    for (int i = 0, n = go->ComponentCount(); i < n; ++i) {
        auto* graphic = dynamic_cast<Graphic*>(go->GetComponentAt(i));
        if (!graphic || !Catches(graphic, screenPoint)) continue;
        const int order = graphic->GetCanvas()->RootCanvas()->SortingOrder();
        // Later in hierarchy order is drawn over earlier at the same sorting order.
        if (!best.graphic || order >= best.order) best = {graphic, order};
    }
    for (int i = 0, n = t->ChildCount(); i < n; ++i)
        Visit(t->GetChild(i), screenPoint, best);
}

}  // namespace

Graphic* EventSystem::RaycastTopmost(Vector2 screenPoint) {
    Player* player = Player::Current();
    if (!player) return nullptr;
    Best best;
    for (GameObject* root : player->GetScene().RootObjects())
        Visit(root->GetTransform(), screenPoint, best);
    return best.graphic;
}

bool EventSystem::IsScreenPointOverUI(Vector2 screenPoint) {
    return RaycastTopmost(screenPoint) != nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
    const Vector3 p = Input::MousePosition();
    return IsScreenPointOverUI(Vector2{p.x, p.y});
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    for (int i = 0, n = Input::TouchCount(); i < n; ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.fingerId == fingerId) return IsScreenPointOverUI(touch.position);
    }
    return false;
}

}  // namespace engine

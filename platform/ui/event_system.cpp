#include "platform/ui/event_system.h"

#include <algorithm>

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

struct Hit {
    Graphic* graphic = nullptr;
    int order = 0;
};

void Collect(Transform* t, Vector2 screenPoint, std::vector<Hit>& hits) {
    GameObject* go = t->GetGameObject();
    if (!go->ActiveInHierarchy()) return;
    for (int i = 0, n = go->ComponentCount(); i < n; ++i) {
        auto* graphic = dynamic_cast<Graphic*>(go->GetComponentAt(i));
        if (!graphic || !Catches(graphic, screenPoint)) continue;
        hits.push_back({graphic, graphic->GetCanvas()->RootCanvas()->SortingOrder()});
    }
    for (int i = 0, n = t->ChildCount(); i < n; ++i)
        Collect(t->GetChild(i), screenPoint, hits);
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<Graphic*> out;
    Player* player = Player::Current();
    if (!player) return out;
    std::vector<Hit> hits;
    for (GameObject* root : player->GetScene().RootObjects())
        Collect(root->GetTransform(), screenPoint, hits);
    // Higher sorting order first; at one order the later in hierarchy order (drawn last) first.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.order > b.order; });
    for (auto it = hits.begin(); it != hits.end();) {
        auto end = std::find_if(it, hits.end(), [&](const Hit& h) { return h.order != it->order; });
        std::reverse(it, end);
        it = end;
    }
    out.reserve(hits.size());
    for (const Hit& h : hits)
        out.push_back(h.graphic);
    return out;
}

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

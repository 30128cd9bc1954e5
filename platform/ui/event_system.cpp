#include "platform/ui/event_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_input_module.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace engine {
namespace {

// The canvas groups and ray-cast filters on the hit object and above it let the point through.
bool EventSystemPassesFilters(const GameObject* go, Vector2 screenPoint, Camera* eventCamera) {
    bool ignoreParentGroups = false;
    for (const Transform* t = go->GetTransform(); t;) {
        const GameObject* at = t->GetGameObject();
        bool goOn = true;
        for (int i = 0, n = at->ComponentCount(); i < n; ++i) {
            Component* component = at->GetComponentAt(i);
            if (const auto* canvas = dynamic_cast<const Canvas*>(component)) {
                if (canvas->Enabled() && canvas->OverrideSorting()) goOn = false;
                continue;
            }
            if (const auto* group = dynamic_cast<const CanvasGroup*>(component)) {
                if (!group->Enabled() || ignoreParentGroups) continue;
                if (!group->BlocksRaycasts()) return false;
                if (group->IgnoreParentGroups()) ignoreParentGroups = true;
                continue;
            }
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(component);
            if (!filter) continue;
            if (const auto* behaviour = dynamic_cast<const Behaviour*>(component);
                behaviour && !behaviour->Enabled())
                continue;
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        t = goOn ? t->Parent() : nullptr;
    }
    return true;
}

bool Catches(const Graphic* graphic, Vector2 screenPoint) {
    if (!graphic->IsActiveAndEnabled() || !graphic->RaycastTarget()) return false;
    const Canvas* canvas = graphic->GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled()) return false;
    const GameObject* go = graphic->GetGameObject();
    const RectTransform* rect = go->GetComponent<RectTransform>();
    if (!rect) return false;
    Camera* eventCamera = canvas->EventCamera();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, eventCamera, local))
        return false;
    if (!rect->GetRect().Contains(local)) return false;
    return EventSystemPassesFilters(go, screenPoint, eventCamera);
}

struct EventSystemSelection {
    Ref<GameObject> selected;
    bool selecting = false;
    int dragThreshold = 10;
    float doubleClickTime = 0.3f;
};

EventSystemSelection& Selection() {
    static EventSystemSelection state;
    return state;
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

GameObject* EventSystem::CurrentSelectedGameObject() {
    return Selection().selected.Get();
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    BaseEventData eventData;
    SetSelectedGameObject(selected, eventData);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData) {
    EventSystemSelection& state = Selection();
    if (state.selecting) {
        Debug::LogError(fmt::format("EventSystem: cannot select {} while a selection change runs",
                                    selected ? selected->Name() : std::string_view("nothing")));
        return;
    }
    if (selected == state.selected.Get()) return;
    state.selecting = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{state.selecting};
    GameObject* before = state.selected.Get();
    ExecuteEvents::Execute(before, eventData, ExecuteEvents::deselectHandler);
    state.selected = selected;
    eventData.selectedObject = selected;
    ExecuteEvents::Execute(selected, eventData, ExecuteEvents::selectHandler);
}

bool EventSystem::AlreadySelecting() {
    return Selection().selecting;
}

int EventSystem::PixelDragThreshold() {
    return Selection().dragThreshold;
}

void EventSystem::SetPixelDragThreshold(int pixels) {
    Selection().dragThreshold = pixels < 0 ? 0 : pixels;
}

float EventSystem::DoubleClickTime() {
    return Selection().doubleClickTime;
}

void EventSystem::SetDoubleClickTime(float seconds) {
    Selection().doubleClickTime = seconds < 0.0f ? 0.0f : seconds;
}

void EventSystem::Attach() {
    if (Player* player = Player::Current()) player->GetService<PointerInputModule>();
}

void EventSystem::Reset() {
    Selection() = EventSystemSelection{};
}

}  // namespace engine

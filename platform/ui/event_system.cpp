/*
 * Finds the graphics under a screen point by walking the scene's objects from the roots down, and
 * keeps the UI selection and pointer settings in one static state. The walk carries the canvas it
 * is in, tests each graphic's rectangle and then the filters above it, and hands hits to a
 * callback in hierarchy order. RaycastTopmost keeps the best hit on the way, while RaycastAll
 * collects and sorts them; both rely on that order to settle ties. A selection change runs its
 * handlers under a flag that refuses nested changes.
 */
#include "platform/ui/event_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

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
    // Once set, later canvas groups are skipped, but ray-cast filters further up are still asked.
    bool ignoreParentGroups = false;
    for (const Transform* t = go->GetTransform(); t;) {
        const GameObject* at = t->GetGameObject();
        bool goOn = true;
        for (int i = 0, n = at->ComponentCount(); i < n; ++i) {
            Component* component = at->GetComponentAt(i);
            if (const auto* canvas = dynamic_cast<const Canvas*>(component)) {
                // Only the climb to the parent stops; the remaining components of this object are
                // still checked.
                if (canvas->Enabled() && canvas->OverrideSorting()) goOn = false;
                continue;
            }
            if (const auto* group = dynamic_cast<const CanvasGroup*>(component)) {
                if (!group->Enabled() || ignoreParentGroups) continue;
                if (!group->BlocksRaycasts()) return false;
                // Set after the group's own blocking test, so a group that ignores its parents
                // still counts itself.
                if (group->IgnoreParentGroups()) ignoreParentGroups = true;
                continue;
            }
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(component);
            if (!filter) continue;
            // A filter that is also a Behaviour counts only while enabled; one that is not has no
            // such state and is asked regardless.
            if (const auto* behaviour = dynamic_cast<const Behaviour*>(component);
                behaviour && !behaviour->Enabled())
                continue;
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        t = goOn ? t->Parent() : nullptr;
    }
    return true;
}

// The canvas the walk is in: the nearest enabled one (what Graphic::GetCanvas answers) and the
// root one with its event camera.
struct EventSystemWalkCanvas {
    Canvas* nearest = nullptr;
    Canvas* root = nullptr;
    Camera* camera = nullptr;
};

bool Catches(const Graphic* graphic, const EventSystemWalkCanvas& canvas, Vector2 screenPoint) {
    if (!canvas.nearest || !graphic->Enabled() || !graphic->RaycastTarget()) return false;
    const GameObject* go = graphic->GetGameObject();
    const RectTransform* rect = go->GetComponent<RectTransform>();
    if (!rect) return false;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInLaidOutRectangle(rect, screenPoint, canvas.camera,
                                                                         local))
        return false;
    if (!rect->GetRect().Contains(local)) return false;
    return EventSystemPassesFilters(go, screenPoint, canvas.camera);
}

// Which components are graphics or canvases, by their class, found once per class (and thread):
// casting every component of a large UI through the handler interfaces costs more than the walk.
// The answer depends only on the component's most-derived class, which its vtable pointer names
// (the Itanium C++ ABI puts it first in every polymorphic object, and no two classes share one):
// the last answers sit in a small table by vtable in front of the map.
class EventSystemKinds {
public:
    struct Kind {
        bool graphic = false;
        bool canvas = false;
    };
    Kind Of(Component* component) {
        const void* vptr = nullptr;
        // Copying the bytes avoids reading the object through a pointer of an unrelated type.
        std::memcpy(&vptr, static_cast<const void*>(component), sizeof vptr);
        // The low four bits are dropped before choosing a slot: 0x1230 becomes 0x123, or 291, and
        // 291 % 32 is slot 3. Classes that share a slot merely replace each other, since the full
        // pointer is compared before the answer is used.
        Recent& slot = m_recent[(reinterpret_cast<std::uintptr_t>(vptr) >> 4) % kRecent];
        if (slot.vptr == vptr) return slot.kind;
        // This map outlives the walk and serves later ones on the same thread, whereas the small
        // table starts empty with each EventSystemKinds.
        thread_local std::unordered_map<const void*, Kind> known;
        auto it = known.find(vptr);
        if (it == known.end())
            it = known
                     .emplace(vptr, Kind{dynamic_cast<Graphic*>(component) != nullptr,
                                         dynamic_cast<Canvas*>(component) != nullptr})
                     .first;
        slot = {vptr, it->second};
        return it->second;
    }

private:
    struct Recent {
        const void* vptr = nullptr;
        Kind kind;
    };
    static constexpr std::size_t kRecent = 32;
    std::array<Recent, kRecent> m_recent{};
};

// Every graphic that catches the point, in hierarchy order, with its root canvas's sorting order.
// A root canvas is laid out once, as the walk enters it.
template <class OnHit>
void EventSystemWalk(Transform* t, Vector2 screenPoint, EventSystemWalkCanvas canvas, EventSystemKinds& kinds,
                     OnHit& onHit) {
    GameObject* go = t->GetGameObject();
    // An inactive object ends the walk for everything below it too.
    if (!go->ActiveInHierarchy()) return;
    const int count = go->ComponentCount();
    bool nearestHere = false;
    bool graphics = false;
    Canvas* rootHere = nullptr;
    for (int i = 0; i < count; ++i) {
        Component* component = go->GetComponentAt(i);
        const EventSystemKinds::Kind kind = kinds.Of(component);
        graphics = graphics || kind.graphic;
        if (!kind.canvas) continue;
        // The static cast holds because kind.canvas came from a dynamic_cast on this same class.
        auto* found = static_cast<Canvas*>(component);
        if (!found->Enabled()) continue;
        if (!nearestHere) canvas.nearest = found;
        nearestHere = true;
        if (!canvas.root) rootHere = found;
    }
    // The root is refreshed before its camera is read and before any graphic below is tested, so
    // those tests see the updated canvas.
    if (rootHere) {
        canvas.root = rootHere;
        rootHere->Refresh();
        canvas.camera = rootHere->EventCamera();
    }
    // A second pass is needed because a canvas may follow a graphic in component order, and both
    // canvas and camera must be known before the graphic is tested.
    for (int i = 0; graphics && i < count; ++i) {
        Component* component = go->GetComponentAt(i);
        if (!kinds.Of(component).graphic) continue;
        auto* graphic = static_cast<Graphic*>(component);
        // canvas.root is not null after a hit: Catches demands a nearest canvas, and the first
        // enabled canvas on the way down sets the root as well.
        if (Catches(graphic, canvas, screenPoint)) onHit(graphic, canvas.root->SortingOrder());
    }
    // The canvas state is passed by value, so a canvas found here holds for this subtree and does
    // not leak to siblings.
    for (int i = 0, n = t->ChildCount(); i < n; ++i)
        EventSystemWalk(t->GetChild(i), screenPoint, canvas, kinds, onHit);
}

template <class OnHit>
void EventSystemWalkScene(Vector2 screenPoint, OnHit onHit) {
    Player* player = Player::Current();
    if (!player) return;
    EventSystemKinds kinds;
    for (GameObject* root : player->GetScene().RootObjects())
        EventSystemWalk(root->GetTransform(), screenPoint, EventSystemWalkCanvas{}, kinds, onHit);
}

struct EventSystemSelection {
    Ref<GameObject> selected;
    bool selecting = false;
    int dragThreshold = 10;
    float doubleClickTime = 0.3f;
};

EventSystemSelection& EventSystemSettings() {
    static EventSystemSelection state;
    return state;
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) {
    struct Hit {
        Graphic* graphic = nullptr;
        int order = 0;
    };
    std::vector<Hit> hits;
    EventSystemWalkScene(screenPoint, [&hits](Graphic* graphic, int order) {
        hits.push_back({graphic, order});
    });
    // Higher sorting order first; at one order the later in hierarchy order (drawn last) first.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.order > b.order; });
    // The stable sort left each run of equal orders in hierarchy order, so reversing each run puts
    // the later graphic first. Hits A0 B5 C0 D5 sort to B5 D5 A0 C0 and end as D5 B5 C0 A0.
    for (auto it = hits.begin(); it != hits.end();) {
        auto end = std::find_if(it, hits.end(), [&](const Hit& h) { return h.order != it->order; });
        std::reverse(it, end);
        it = end;
    }
    std::vector<Graphic*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits)
        out.push_back(h.graphic);
    return out;
}

Graphic* EventSystem::RaycastTopmost(Vector2 screenPoint) {
    Graphic* best = nullptr;
    // The zero is no floor: the first hit is taken whatever its order, so negative orders can win.
    int bestOrder = 0;
    EventSystemWalkScene(screenPoint, [&best, &bestOrder](Graphic* graphic, int order) {
        // Later in hierarchy order is drawn over earlier at the same sorting order.
        if (!best || order >= bestOrder) {
            best = graphic;
            bestOrder = order;
        }
    });
    return best;
}

bool EventSystem::IsScreenPointOverUI(Vector2 screenPoint) {
    return RaycastTopmost(screenPoint) != nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
    const Vector3 p = Input::MousePosition();
    return IsScreenPointOverUI(Vector2{p.x, p.y});
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    // The id is searched for among the touches, not used as an index into them.
    for (int i = 0, n = Input::TouchCount(); i < n; ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.fingerId == fingerId) return IsScreenPointOverUI(touch.position);
    }
    return false;
}

GameObject* EventSystem::CurrentSelectedGameObject() {
    return EventSystemSettings().selected.Get();
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    BaseEventData eventData;
    SetSelectedGameObject(selected, eventData);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData) {
    EventSystemSelection& state = EventSystemSettings();
    // This test comes before the one for an unchanged selection, so even selecting the current
    // object again from a handler is refused and logged.
    if (state.selecting) {
        Debug::LogError(fmt::format("EventSystem: cannot select {} while a selection change runs",
                                    selected ? selected->Name() : std::string_view("nothing")));
        return;
    }
    if (selected == state.selected.Get()) return;
    state.selecting = true;
    // Clears the flag on every way out, including an exception from a handler; a flag left set
    // would refuse all later changes.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{state.selecting};
    // Deselect handlers run while CurrentSelectedGameObject still answers the old object. The
    // state and the event data switch before the select handlers run, so those see the new one in
    // both.
    GameObject* before = state.selected.Get();
    ExecuteEvents::Execute(before, eventData, ExecuteEvents::deselectHandler);
    state.selected = selected;
    eventData.selectedObject = selected;
    ExecuteEvents::Execute(selected, eventData, ExecuteEvents::selectHandler);
}

bool EventSystem::AlreadySelecting() {
    return EventSystemSettings().selecting;
}

int EventSystem::PixelDragThreshold() {
    return EventSystemSettings().dragThreshold;
}

void EventSystem::SetPixelDragThreshold(int pixels) {
    // A negative threshold is stored as 0.
    EventSystemSettings().dragThreshold = pixels < 0 ? 0 : pixels;
}

float EventSystem::DoubleClickTime() {
    return EventSystemSettings().doubleClickTime;
}

void EventSystem::SetDoubleClickTime(float seconds) {
    EventSystemSettings().doubleClickTime = seconds < 0.0f ? 0.0f : seconds;
}

void EventSystem::Attach() {
    // The service is requested for the effect of the call, and its result is dropped; with no
    // current player nothing happens.
    if (Player* player = Player::Current()) player->GetService<PointerInputModule>();
}

void EventSystem::Reset() {
    // Overwrites the whole state at once, so the selected object gets no deselect event.
    EventSystemSettings() = EventSystemSelection{};
}

}  // namespace engine

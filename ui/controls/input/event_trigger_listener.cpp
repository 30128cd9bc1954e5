/*
 * Turns one UI element's pointer events into calls of native handler chains and script handlers,
 * and adds press scaling and its own click rule. A press measures the element's screen box and
 * clears isClickExcute; the release tests the pointer against that box and, if it lies inside,
 * calls OnPointerClick itself. OnPointerClick sets the flag, so a press yields one click however
 * many callers ask for it. Script handlers run through CallLua, after the native chain of the same
 * event. The box is meaningful only after a press has measured it, and m_rect only after Awake.
 */
#include "ui/controls/input/event_trigger_listener.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "script/lua/lua_stack.h"
#include "ui/controls/input/buttons.h"
#include "ui/controls/input/press_tweens.h"
#include "ui/framework/animation/tween_components.h"
#include "ui/framework/ui_links.h"
#include "util/game_utility.h"

namespace {

// The press factor multiplies the x scale found at the press, while the release goes to a fixed 1:
// from x scale 1 the press aims at 0.9, from 2 at 1.8, and both releases end at 1.
constexpr float kListenerPressScale = 0.9f;
constexpr float kListenerPressSeconds = 0.05f;
constexpr float kListenerReleaseSeconds = 0.08f;

// Looks up without adding, so the Remove functions do not create a listener just to empty it; Get
// is the one that adds.
EventTriggerListener* ListenerOf(engine::GameObject* go) {
    return go ? go->GetComponent<EventTriggerListener>() : nullptr;
}

}  // namespace

// None gives none back; otherwise a second call finds the component the first one added, so
// callers share one listener and its chains.
EventTriggerListener* EventTriggerListener::Get(engine::GameObject* go) {
    RW_PATCH_STATIC(EventTriggerListener, Get, go);
    if (!go) return nullptr;
    if (auto* listener = go->GetComponent<EventTriggerListener>()) return listener;
    return go->AddComponent<EventTriggerListener>();
}

// Native chain and script handler are separate stores, so both have to be emptied. Afterwards
// HasClickHandler is false and the press feedback stops too, even if an other-click handler still
// makes the element clickable.
void EventTriggerListener::RemoveClick(engine::GameObject* go) {
    RW_PATCH_STATIC(EventTriggerListener, RemoveClick, go);
    if (EventTriggerListener* l = ListenerOf(go)) {
        l->onClick.Clear();
        l->OnRemoveLuaClick();
    }
}

// Leaves onClick and its script handler in place, so the press feedback does not change.
void EventTriggerListener::RemoveOtherClick(engine::GameObject* go) {
    RW_PATCH_STATIC(EventTriggerListener, RemoveOtherClick, go);
    if (EventTriggerListener* l = ListenerOf(go)) {
        l->onOtherClick.Clear();
        l->OnRemoveLuaOtherClick();
    }
}

void EventTriggerListener::RemoveDown(engine::GameObject* go) {
    RW_PATCH_STATIC(EventTriggerListener, RemoveDown, go);
    if (EventTriggerListener* l = ListenerOf(go)) {
        l->onDown.Clear();
        l->OnRemoveLuaDown();
    }
}

void EventTriggerListener::RemoveUp(engine::GameObject* go) {
    RW_PATCH_STATIC(EventTriggerListener, RemoveUp, go);
    if (EventTriggerListener* l = ListenerOf(go)) {
        l->onUp.Clear();
        l->OnRemoveLuaUp();
    }
}

void EventTriggerListener::RemoveDragEnd(engine::GameObject* go) {
    RW_PATCH_STATIC(EventTriggerListener, RemoveDragEnd, go);
    if (EventTriggerListener* l = ListenerOf(go)) {
        l->onDragEnd.Clear();
        l->OnRemoveLuaDragEnd();
    }
}

void EventTriggerListener::RemoveDrag(engine::GameObject* go) {
    RW_PATCH_STATIC(EventTriggerListener, RemoveDrag, go);
    if (EventTriggerListener* l = ListenerOf(go)) {
        l->onDrag.Clear();
        l->OnRemoveLuaDrag();
    }
}

void EventTriggerListener::RemoveExit(engine::GameObject* go) {
    RW_PATCH_STATIC(EventTriggerListener, RemoveExit, go);
    if (EventTriggerListener* l = ListenerOf(go)) {
        l->onExit.Clear();
        l->OnRemoveLuaExit();
    }
}

void EventTriggerListener::RemoveEnter(engine::GameObject* go) {
    RW_PATCH_STATIC(EventTriggerListener, RemoveEnter, go);
    if (EventTriggerListener* l = ListenerOf(go)) {
        l->onEnter.Clear();
        l->OnRemoveLuaEnter();
    }
}

// ---- script registration ---------------------------------------------------------------------

void EventTriggerListener::AddLuaClick(const lua::LuaRef& func, std::vector<lua::LuaRef> args) {
    // The earlier handler is released before the new one is stored, so a repeated registration
    // replaces and does not stack. The native onClick chain is untouched and still runs before
    // this handler.
    RW_PATCH(EventTriggerListener, AddLuaClick, func, args);
    OnRemoveLuaClick();
    onLuaClick = LuaHandler{func, std::move(args)};
}

void EventTriggerListener::AddLuaOtherClick(const lua::LuaRef& func, std::vector<lua::LuaRef> args) {
    RW_PATCH(EventTriggerListener, AddLuaOtherClick, func, args);
    OnRemoveLuaOtherClick();
    onLuaOtherClick = LuaHandler{func, std::move(args)};
}

void EventTriggerListener::AddLuaDown(const lua::LuaRef& func, std::vector<lua::LuaRef> args) {
    RW_PATCH(EventTriggerListener, AddLuaDown, func, args);
    OnRemoveLuaDown();
    onLuaDown = LuaHandler{func, std::move(args)};
}

void EventTriggerListener::AddLuaUp(const lua::LuaRef& func, std::vector<lua::LuaRef> args) {
    RW_PATCH(EventTriggerListener, AddLuaUp, func, args);
    OnRemoveLuaUp();
    onLuaUp = LuaHandler{func, std::move(args)};
}

void EventTriggerListener::AddLuaDragEnd(const lua::LuaRef& func, std::vector<lua::LuaRef> args) {
    RW_PATCH(EventTriggerListener, AddLuaDragEnd, func, args);
    OnRemoveLuaDragEnd();
    onLuaDragEnd = LuaHandler{func, std::move(args)};
}

void EventTriggerListener::AddLuaDrag(const lua::LuaRef& func, std::vector<lua::LuaRef> args) {
    RW_PATCH(EventTriggerListener, AddLuaDrag, func, args);
    OnRemoveLuaDrag();
    onLuaDrag = LuaHandler{func, std::move(args)};
}

void EventTriggerListener::AddLuaExit(const lua::LuaRef& func, std::vector<lua::LuaRef> args) {
    RW_PATCH(EventTriggerListener, AddLuaExit, func, args);
    OnRemoveLuaExit();
    onLuaExit = LuaHandler{func, std::move(args)};
}

void EventTriggerListener::AddLuaEnter(const lua::LuaRef& func, std::vector<lua::LuaRef> args) {
    RW_PATCH(EventTriggerListener, AddLuaEnter, func, args);
    OnRemoveLuaEnter();
    onLuaEnter = LuaHandler{func, std::move(args)};
}

// Releases just the script side; the Remove functions pair it with clearing the native chain, the
// AddLua functions use it to make room.
void EventTriggerListener::OnRemoveLuaClick() {
    RW_PATCH(EventTriggerListener, OnRemoveLuaClick);
    onLuaClick.Release();
}

void EventTriggerListener::OnRemoveLuaOtherClick() {
    RW_PATCH(EventTriggerListener, OnRemoveLuaOtherClick);
    onLuaOtherClick.Release();
}

void EventTriggerListener::OnRemoveLuaDown() {
    RW_PATCH(EventTriggerListener, OnRemoveLuaDown);
    onLuaDown.Release();
}

void EventTriggerListener::OnRemoveLuaUp() {
    RW_PATCH(EventTriggerListener, OnRemoveLuaUp);
    onLuaUp.Release();
}

void EventTriggerListener::OnRemoveLuaDragEnd() {
    RW_PATCH(EventTriggerListener, OnRemoveLuaDragEnd);
    onLuaDragEnd.Release();
}

void EventTriggerListener::OnRemoveLuaDrag() {
    RW_PATCH(EventTriggerListener, OnRemoveLuaDrag);
    onLuaDrag.Release();
}

void EventTriggerListener::OnRemoveLuaExit() {
    RW_PATCH(EventTriggerListener, OnRemoveLuaExit);
    onLuaExit.Release();
}

void EventTriggerListener::OnRemoveLuaEnter() {
    RW_PATCH(EventTriggerListener, OnRemoveLuaEnter);
    onLuaEnter.Release();
}

// ---- lifecycle -------------------------------------------------------------------------------

void EventTriggerListener::Awake() {
    // On an object without a RectTransform m_rect stays empty: the press then measures and scales
    // nothing, and OnPointerUp returns before its click test.
    RW_PATCH(EventTriggerListener, Awake);
    m_rect = GetGameObject()->GetComponent<engine::RectTransform>();
}

// The tweens are stopped first, since KillElementTweens needs the rectangle that the next line
// lets go. It gets false here: nothing is to be completed on an element that is going away.
void EventTriggerListener::OnDestroy() {
    RW_PATCH(EventTriggerListener, OnDestroy);
    KillElementTweens(m_rect.Get(), false);
    m_rect = nullptr;
    onClick.Clear();
    onOtherClick.Clear();
    onDown.Clear();
    onEnter.Clear();
    onExit.Clear();
    onUp.Clear();
    onSelect.Clear();
    onUpdateSelect.Clear();
    onDragEnd.Clear();
    onDrag.Clear();
    OnRemoveLuaClick();
    // The other handlers' arrays go with the component.
    onLuaOtherClick.ReleaseFunction();
    onLuaDown.ReleaseFunction();
    onLuaUp.ReleaseFunction();
    onLuaDragEnd.ReleaseFunction();
    onLuaDrag.ReleaseFunction();
    onLuaExit.ReleaseFunction();
    onLuaEnter.ReleaseFunction();
}

// ---- pointer events --------------------------------------------------------------------------

bool EventTriggerListener::HasClickHandler() const {
    // Gates the press and release scaling. An element with just an other-click handler can be
    // clicked but does not shrink.
    return !onClick.Empty() || onLuaClick.IsSet();
}

bool EventTriggerListener::HasScaleAnimButton() const {
    return GetGameObject()->GetComponent<ScaleAnimButton>() != nullptr;
}

// Measures before it calls a handler or starts the shrink, so neither a handler that moves the
// element nor the 0.9 scaling changes the box the release is tested against.
void EventTriggerListener::OnPointerDown(engine::PointerEventData& eventData) {
    RW_PATCH(EventTriggerListener, OnPointerDown, eventData);
    engine::GameObject* go = GetGameObject();
    if (engine::RectTransform* rect = m_rect.Get()) {
        // These three values play no part in the release test, which uses m_pressMin and
        // m_pressMax; they are public and also bound for scripts.
        downPointPos = GameUtility::WorldToScreenPoint(rect->GetTransform());
        rectWidth = rect->SizeDelta().x;
        rectHeight = rect->SizeDelta().y;
        // The release test takes the rectangle as the screen shows it (canvas scale, pivot and
        // rotation included), not the size delta as pixels around the pivot.
        const std::array<engine::Vector3, 4> corners = rect->GetWorldCorners();
        // Corner 0 seeds both bounds, so nothing of the previous press's box remains. Corners
        // (100,50), (100,90), (180,90), (180,50) give min (100,50) and max (180,90). The result is
        // upright: a rotated element gets the box around its corners, which is larger than the
        // element.
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const engine::Vector2 p =
                engine::RectTransformUtility::WorldToScreenPoint(eventData.pressEventCamera, corners[i]);
            m_pressMin =
                i == 0 ? p : engine::Vector2{std::min(m_pressMin.x, p.x), std::min(m_pressMin.y, p.y)};
            m_pressMax =
                i == 0 ? p : engine::Vector2{std::max(m_pressMax.x, p.x), std::max(m_pressMax.y, p.y)};
        }
    }
    // Cleared before the handlers run: if a press handler calls OnPointerClick itself, the flag is
    // set again and the release adds no second click.
    isClickExcute = false;
    onDown.Invoke(go, eventData);
    CallLua(onLuaDown, eventData);
    // Tested after the press handlers, so a click handler that one of them registers already
    // counts for this press. Input fields are not shrunk.
    if (!HasScaleAnimButton() && !go->GetComponent<engine::InputField>() && HasClickHandler()) {
        engine::RectTransform* rect = m_rect.Get();
        // Stops a release tween that may still be running, so two tweens do not pull at the same
        // scale. The target uses the scale of that moment: a quick second press that finds x at
        // 0.95 aims at 0.855.
        KillElementTweens(rect, false);
        if (rect) {
            engine::Transform* t = rect->GetTransform();
            engine::DOScale(t, kListenerPressScale * t->LocalScale().x, kListenerPressSeconds);
        }
    }
}

// Runs the release handlers first, then the scale back, then the click decision, so a release
// handler can still add or remove the click handlers that decide whether there is a click.
void EventTriggerListener::OnPointerUp(engine::PointerEventData& eventData) {
    RW_PATCH(EventTriggerListener, OnPointerUp, eventData);
    engine::GameObject* go = GetGameObject();
    onUp.Invoke(go, eventData);
    CallLua(onLuaUp, eventData);
    if (!HasScaleAnimButton() && HasClickHandler()) {
        engine::RectTransform* rect = m_rect.Get();
        KillElementTweens(rect, false);
        if (rect) engine::DOScale(rect->GetTransform(), 1.0f, kListenerReleaseSeconds);
        if (BigSmall* pulse = go->GetComponent<BigSmall>()) pulse->RecoverAnim();
    }
    // Without a rectangle no box was measured, so the release cannot decide a click; a direct call
    // of OnPointerClick still works.
    if (!m_rect) return;
    // The edges count as inside: with the box (100,50) to (180,90) a release at (180,90) clicks,
    // one at (181,90) does not. Just the end point matters, so a drag that leaves and comes back
    // still clicks, and the box stays where the press found it even if the element has moved
    // since.
    const engine::Vector2 at = eventData.position;
    const bool inside =
        at.x >= m_pressMin.x && at.x <= m_pressMax.x && at.y >= m_pressMin.y && at.y <= m_pressMax.y;
    // Wider than HasClickHandler, as other-click handlers count here. With none of the four set
    // there is no sound and isClickExcute stays clear.
    const bool anyClick =
        !onClick.Empty() || !onOtherClick.Empty() || onLuaClick.IsSet() || onLuaOtherClick.IsSet();
    // The flag is tested here as well as in OnPointerClick, so a click already run since the press
    // does not sound again. The sound belongs to this path; a direct call of OnPointerClick plays
    // none.
    if (inside && anyClick && !isClickExcute) {
        UILinks::AudioPlayClick().PlayClick(*go);
        OnPointerClick(eventData);
    }
}

// Raises clickBreak around the completion, which makes IsRaycastLocationValid answer false
// meanwhile. The flag is lowered on the failing path too, since an element left with it set would
// no longer take rays.
void EventTriggerListener::CompleteTweensForOtherClick() {
    clickBreak = true;
    try {
        KillElementTweens(m_rect.Get(), true);
    } catch (...) {
        clickBreak = false;
        throw;
    }
    clickBreak = false;
}

// Reached from OnPointerUp, from the event system and from scripts. The first call after a press
// wins; later ones return until the next press clears the flag.
void EventTriggerListener::OnPointerClick(engine::PointerEventData& eventData) {
    RW_PATCH(EventTriggerListener, OnPointerClick, eventData);
    if (isClickExcute) return;
    // Set before the handlers, so a handler that leads back here does not run the chains again.
    isClickExcute = true;
    engine::GameObject* go = GetGameObject();
    // The order is native other-click, native click, script other-click, script click. Tweens are
    // completed just ahead of an other-click handler that exists, so with both a native and a
    // script one this happens twice.
    if (!onOtherClick.Empty()) {
        CompleteTweensForOtherClick();
        onOtherClick.Invoke(go);
    }
    onClick.Invoke(go);
    if (onLuaOtherClick.IsSet()) {
        CompleteTweensForOtherClick();
        CallLua(onLuaOtherClick);
    }
    CallLua(onLuaClick);
}

void EventTriggerListener::OnPointerEnter(engine::PointerEventData& eventData) {
    RW_PATCH(EventTriggerListener, OnPointerEnter, eventData);
    onEnter.Invoke(GetGameObject());
    CallLua(onLuaEnter);
}

void EventTriggerListener::OnPointerExit(engine::PointerEventData& eventData) {
    RW_PATCH(EventTriggerListener, OnPointerExit, eventData);
    onExit.Invoke(GetGameObject());
    CallLua(onLuaExit);
}

void EventTriggerListener::OnSelect(engine::BaseEventData& eventData) {
    RW_PATCH(EventTriggerListener, OnSelect, eventData);
    onSelect.Invoke(GetGameObject());
}

void EventTriggerListener::OnUpdateSelected(engine::BaseEventData& eventData) {
    RW_PATCH(EventTriggerListener, OnUpdateSelected, eventData);
    onUpdateSelect.Invoke(GetGameObject());
}

// The base class handles the drag first, then the native chain and the script handler get the
// event record.
void EventTriggerListener::OnDrag(engine::PointerEventData& eventData) {
    RW_PATCH(EventTriggerListener, OnDrag, eventData);
    engine::EventTrigger::OnDrag(eventData);
    onDrag.Invoke(GetGameObject(), eventData);
    CallLua(onLuaDrag, eventData);
}

// Unlike OnDrag, the handlers do not get the record: native ones receive the object, the script
// one the object and its registered array.
void EventTriggerListener::OnEndDrag(engine::PointerEventData& eventData) {
    RW_PATCH(EventTriggerListener, OnEndDrag, eventData);
    engine::EventTrigger::OnEndDrag(eventData);
    onDragEnd.Invoke(GetGameObject());
    CallLua(onLuaDragEnd);
}

// Point and camera do not matter: the answer is the same for the whole element and depends on
// clickBreak alone.
bool EventTriggerListener::IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) {
    RW_PATCH(EventTriggerListener, IsRaycastLocationValid, screenPoint, eventCamera);
    return !clickBreak;
}

// The callable holds its own copy of the chain, so handlers added or removed later do not change
// it and it does not refer back to the listener. It covers the native click handlers alone, and
// calling it neither tests nor sets isClickExcute.
EventTriggerClick EventTriggerListener::ClickAction() const {
    if (onClick.Empty()) return {};
    return EventTriggerClick::FromCallable([chain = onClick](engine::GameObject* go) { chain.Invoke(go); });
}

// ---- script calls ----------------------------------------------------------------------------

// A handler that raises is logged; the event goes on to the next handler.
void EventTriggerListener::CallLua(const LuaHandler& handler) {
    if (!handler.IsSet()) return;
    try {
        const lua::LuaRef fn = handler.func;  // the handler may replace itself
        const lua::LuaRef array = MakeScriptArray(fn.State(), handler.args);
        fn.Call(GetGameObject(), array);
    } catch (...) {
        // The failure ends here, so a raising release handler does not keep OnPointerUp from
        // scaling the element back and deciding the click.
        Rw::ReportCallbackError(std::current_exception());
    }
}

// Packs two things into the second argument: a handler registered with {5, 7} is called as
// fn(object, {event, {5, 7}}), where the version without an event passes {5, 7} directly.
void EventTriggerListener::CallLua(const LuaHandler& handler, engine::PointerEventData& eventData) {
    if (!handler.IsSet()) return;
    try {
        const lua::LuaRef fn = handler.func;
        lua_State* L = fn.State();
        const lua::LuaRef array = MakeScriptArray(L, handler.args);
        // The script gets its own copy of the record: it may keep it past the event.
        lua::Push(L, engine::PointerEventData(eventData));
        // The reference is taken before the pop: it keeps the record alive once the value has left
        // the stack, and the pop leaves the stack as it was before the push.
        const lua::LuaRef record(L, -1);
        lua_pop(L, 1);
        fn.Call(GetGameObject(), MakeScriptArray(L, {record, array}));
    } catch (...) {
        Rw::ReportCallbackError(std::current_exception());
    }
}

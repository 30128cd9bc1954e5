#pragma once
// The pointer events of any UI element for native code and the scripts: click, other-click,
// press, release, enter, exit, drag, drag end, select and update-select, each to a native handler
// chain and (most of them) to one script handler with its argument array. Every clickable element
// also gets the standard press feedback (0.9 x its x scale over 0.05 s, back to 1 over 0.08 s)
// unless a ScaleAnimButton beside it does that, and its own click rule: the click is decided on
// release, by the release point lying inside the element's rectangle as the screen showed it at
// the press (not by the event system's drag threshold). While it completes the element's tweens
// before an other-click handler, the element lets rays through.

#include "foundation/base/delegate.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_trigger.h"
#include "ui/controls/input/lua_handler.h"
#include "util/game_utility_ui_links.h"

class ScriptBinder;

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class EventTriggerListener : public engine::EventTrigger,
                             public engine::ICanvasRaycastFilter,
                             public IEventTriggerClick {
public:
    // Handlers of events that carry only the element: its scene object.
    using VoidDelegate = MulticastDelegate<void(engine::GameObject*)>;
    // Handlers of press, release and drag: the scene object and the event record.
    using PointerAction = MulticastDelegate<void(engine::GameObject*, engine::PointerEventData&)>;

    EventTriggerListener() = default;
    // A copy (Instantiate) takes none of the handlers.
    EventTriggerListener(const EventTriggerListener& other) : engine::EventTrigger(other) {}

    static void BindScript(ScriptBinder& b);

    // The object's listener, added when it has none.
    static EventTriggerListener* Get(engine::GameObject* go);
    // Each drops every native handler of its event and releases the script handler; an object
    // that is none or has no listener is left alone.
    static void RemoveClick(engine::GameObject* go);
    static void RemoveOtherClick(engine::GameObject* go);
    static void RemoveDown(engine::GameObject* go);
    static void RemoveUp(engine::GameObject* go);
    static void RemoveDragEnd(engine::GameObject* go);
    static void RemoveDrag(engine::GameObject* go);
    static void RemoveExit(engine::GameObject* go);
    static void RemoveEnter(engine::GameObject* go);

    // One script handler per event: registering releases the one before.
    void AddLuaClick(const lua::LuaRef& func, std::vector<lua::LuaRef> args);
    void AddLuaOtherClick(const lua::LuaRef& func, std::vector<lua::LuaRef> args);
    void AddLuaDown(const lua::LuaRef& func, std::vector<lua::LuaRef> args);
    void AddLuaUp(const lua::LuaRef& func, std::vector<lua::LuaRef> args);
    void AddLuaDragEnd(const lua::LuaRef& func, std::vector<lua::LuaRef> args);
    void AddLuaDrag(const lua::LuaRef& func, std::vector<lua::LuaRef> args);
    void AddLuaExit(const lua::LuaRef& func, std::vector<lua::LuaRef> args);
    void AddLuaEnter(const lua::LuaRef& func, std::vector<lua::LuaRef> args);

    void Awake() override;
    void OnDestroy() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnSelect(engine::BaseEventData& eventData) override;
    void OnUpdateSelected(engine::BaseEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // False only while the element's tweens are completed for an other-click.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) override;

    // The click chain as one callback (GameUtility.GetEventTriggerClickAction); empty without one.
    EventTriggerClick ClickAction() const override;

    // The lower-left and upper-right screen corners the last press measured (the release test).
    engine::Vector2 PressScreenMin() const { return m_pressMin; }
    engine::Vector2 PressScreenMax() const { return m_pressMax; }

    engine::Ref<engine::RectTransform> m_rect;
    VoidDelegate onClick;
    VoidDelegate onOtherClick;
    PointerAction onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    PointerAction onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;
    VoidDelegate onDragEnd;
    PointerAction onDrag;
    bool clickBreak = false;
    // The pivot on the screen through the UI camera at the last press.
    engine::Vector3 downPointPos{};
    // The size delta at the last press.
    float rectWidth = 0.0f;
    float rectHeight = 0.0f;
    bool isClickExcute = false;

    // Script handlers (tests and the debug views read them).
    const LuaHandler& LuaClick() const { return onLuaClick; }
    const LuaHandler& LuaOtherClick() const { return onLuaOtherClick; }
    const LuaHandler& LuaDown() const { return onLuaDown; }
    const LuaHandler& LuaUp() const { return onLuaUp; }
    const LuaHandler& LuaDrag() const { return onLuaDrag; }
    const LuaHandler& LuaDragEnd() const { return onLuaDragEnd; }
    const LuaHandler& LuaEnter() const { return onLuaEnter; }
    const LuaHandler& LuaExit() const { return onLuaExit; }

private:
    void OnRemoveLuaClick();
    void OnRemoveLuaOtherClick();
    void OnRemoveLuaDown();
    void OnRemoveLuaUp();
    void OnRemoveLuaDragEnd();
    void OnRemoveLuaDrag();
    void OnRemoveLuaExit();
    void OnRemoveLuaEnter();

    // Whether a click handler is set (the other-click ones do not count).
    bool HasClickHandler() const;
    // Whether the press feedback belongs to someone else (a ScaleAnimButton beside it).
    bool HasScaleAnimButton() const;
    // The element's tweens completed while rays pass through it.
    void CompleteTweensForOtherClick();
    // fn(object, the registered array), or fn(object, {event, array}) with an event.
    void CallLua(const LuaHandler& handler);
    void CallLua(const LuaHandler& handler, engine::PointerEventData& eventData);

    LuaHandler onLuaClick;
    LuaHandler onLuaOtherClick;
    LuaHandler onLuaDown;
    LuaHandler onLuaEnter;
    LuaHandler onLuaExit;
    LuaHandler onLuaUp;
    LuaHandler onLuaDragEnd;
    LuaHandler onLuaDrag;
    // The element's rectangle as the press camera showed it on the screen at the last press.
    engine::Vector2 m_pressMin{};
    engine::Vector2 m_pressMax{};
};

// The script surface of the pointer listener, the game buttons, the long-press button and the tap
// receivers, and the component classes and template fields templates name.

#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/script_binder.h"
#include "ui/controls/input/button_interval.h"
#include "ui/controls/input/buttons.h"
#include "ui/controls/input/event_trigger_listener.h"
#include "ui/controls/input/input_controls.h"
#include "ui/controls/input/long_press_button.h"
#include "ui/controls/input/tap_receivers.h"

namespace {

using Etl = EventTriggerListener;
using PointerDelegate = Delegate<void(engine::GameObject*, engine::PointerEventData&)>;

// A native handler chain as the scripts see it: reading gives one callable for the whole chain
// (nil when empty); writing a function makes it the only handler, writing nil drops them all.
template <Etl::VoidDelegate Etl::*Field>
void VoidHandlerField(lua::ClassBuilder<Etl>& cls, std::string_view name) {
    // Covers the native chain alone. Writing nil to onClick leaves a handler registered with
    // AddLuaClick in place; the static RemoveClick drops both. The member is a template argument,
    // so the accessors need no capture to find their chain.
    cls.Property(
        name,
        [](Etl& self) {
            // The callable copies the chain at the time of reading. A script can therefore keep
            // the old value, write a function of its own that calls it, and not end up calling
            // itself. Writing the value back unchanged turns a chain of three handlers into one
            // handler that runs those three.
            if ((self.*Field).Empty()) return EventTriggerClick();
            return EventTriggerClick::FromCallable(
                [chain = self.*Field](engine::GameObject* go) { chain.Invoke(go); });
        },
        [](Etl& self, EventTriggerClick handler) {
            (self.*Field).Clear();
            (self.*Field).Add(handler);
        });
}

// The same for the handlers that get the event record: the script function gets a copy it may keep.
template <Etl::PointerAction Etl::*Field>
void PointerHandlerField(lua::ClassBuilder<Etl>& cls, std::string_view name) {
    // The setter takes the raw script function and not a finished delegate, because the wrapper
    // built here is what makes the copy of the record.
    cls.Property(
        name,
        [](Etl& self) {
            // An empty delegate is returned, not a callable around an empty chain, so a script can
            // tell from the value whether a handler is set.
            if ((self.*Field).Empty()) return PointerDelegate();
            return PointerDelegate::FromCallable(
                [chain = self.*Field](engine::GameObject* go, engine::PointerEventData& e) {
                    // The record goes on by reference here, so the native handlers in the copied
                    // chain work on the caller's record.
                    chain.Invoke(go, e);
                });
        },
        [](Etl& self, const lua::LuaRef& fn) {
            (self.*Field).Clear();
            // The chain has been cleared by now, so nil and any other value that is not a function
            // simply leave the event without native handlers.
            if (!fn.IsFunction()) return;
            (self.*Field)
                .Add(PointerDelegate::FromCallable([fn](engine::GameObject* go, engine::PointerEventData& e) {
                    // A new copy is made at each call. What the script writes into it does not
                    // reach the handlers that follow or the event system's own record.
                    fn.Call(go, engine::PointerEventData(e));
                }));
        });
}

// Adapts one of the listener's AddLua methods to what a script passes: the function and one array,
// which ReadScriptArray turns into the vector the method takes. AddLuaDown(fn, {5, 7}) stores two
// arguments, and the next press calls fn(object, {event, {5, 7}}). The method is a template
// argument, so one helper serves the eight events.
template <void (Etl::*Add)(const lua::LuaRef&, std::vector<lua::LuaRef>)>
auto AddLua() {
    return [](Etl& self, const lua::LuaRef& func, const lua::LuaRef& args) {
        (self.*Add)(func, ReadScriptArray(args));
    };
}

// Describes the event record that the pointer methods of this surface take and that script
// handlers receive. The names are what scripts write, so renaming a C++ member must leave the
// string as it is.
void BindPointerEventData(ScriptBinder& b) {
    using E = engine::PointerEventData;
    // The base record is described before the pointer record that names it as its base; Use and
    // used are declared here once and belong to both.
    b.Class<engine::BaseEventData>()
        .Method("Use", &engine::BaseEventData::Use)
        .Property("used", &engine::BaseEventData::used);
    // The button is handed out as its number, and the three object references are resolved to the
    // object at each read, so a script sees what they refer to at that moment.
    b.Class<E>()
        .Base<engine::BaseEventData>()
        .Field("pointerId", &E::pointerId)
        .Field("position", &E::position)
        .Field("delta", &E::delta)
        .Field("pressPosition", &E::pressPosition)
        .Field("clickCount", &E::clickCount)
        .Field("clickTime", &E::clickTime)
        .Field("scrollDelta", &E::scrollDelta)
        .Field("dragging", &E::dragging)
        .Field("eligibleForClick", &E::eligibleForClick)
        .Field("useDragThreshold", &E::useDragThreshold)
        .Property("button", [](E& e) { return static_cast<std::int32_t>(e.button); })
        .Property("pointerPress", [](E& e) { return e.pointerPress.Get(); })
        .Property("pointerDrag", [](E& e) { return e.pointerDrag.Get(); })
        .Property("pointerEnter", [](E& e) { return e.pointerEnter.Get(); });
}

// Exposes the listener's registration calls, its event methods and its state. The event methods
// run the same code as real events, rules included: a script that calls OnPointerClick twice
// without a press in between gets one click, because isClickExcute is still set. OnPointerUp
// called from a script tests the record's position against the box of the last press.
void BindListener(ScriptBinder& b) {
    auto cls = b.Class<Etl>();
    cls.Static("Get", &Etl::Get)
        .Static("RemoveClick", &Etl::RemoveClick)
        .Static("RemoveOtherClick", &Etl::RemoveOtherClick)
        .Static("RemoveDown", &Etl::RemoveDown)
        .Static("RemoveUp", &Etl::RemoveUp)
        .Static("RemoveDragEnd", &Etl::RemoveDragEnd)
        .Static("RemoveDrag", &Etl::RemoveDrag)
        .Static("RemoveExit", &Etl::RemoveExit)
        .Static("RemoveEnter", &Etl::RemoveEnter)
        .Method("AddLuaClick", AddLua<&Etl::AddLuaClick>())
        .Method("AddLuaOtherClick", AddLua<&Etl::AddLuaOtherClick>())
        .Method("AddLuaDown", AddLua<&Etl::AddLuaDown>())
        .Method("AddLuaUp", AddLua<&Etl::AddLuaUp>())
        .Method("AddLuaDragEnd", AddLua<&Etl::AddLuaDragEnd>())
        .Method("AddLuaDrag", AddLua<&Etl::AddLuaDrag>())
        .Method("AddLuaExit", AddLua<&Etl::AddLuaExit>())
        .Method("AddLuaEnter", AddLua<&Etl::AddLuaEnter>())
        .Method("OnPointerDown", [](Etl& self, engine::PointerEventData& e) { self.OnPointerDown(e); })
        .Method("OnPointerUp", [](Etl& self, engine::PointerEventData& e) { self.OnPointerUp(e); })
        .Method("OnPointerClick", [](Etl& self, engine::PointerEventData& e) { self.OnPointerClick(e); })
        .Method("OnPointerEnter", [](Etl& self, engine::PointerEventData& e) { self.OnPointerEnter(e); })
        .Method("OnPointerExit", [](Etl& self, engine::PointerEventData& e) { self.OnPointerExit(e); })
        .Method("OnSelect", [](Etl& self, engine::BaseEventData& e) { self.OnSelect(e); })
        .Method("OnUpdateSelected", [](Etl& self, engine::BaseEventData& e) { self.OnUpdateSelected(e); })
        .Method("OnDrag", [](Etl& self, engine::PointerEventData& e) { self.OnDrag(e); })
        .Method("OnEndDrag", [](Etl& self, engine::PointerEventData& e) { self.OnEndDrag(e); })
        .Method("IsRaycastLocationValid", &Etl::IsRaycastLocationValid)
        .Property("m_rect", [](Etl& self) { return self.m_rect.Get(); })
        .Field("clickBreak", &Etl::clickBreak)
        .Field("downPointPos", &Etl::downPointPos)
        .Field("rectWidth", &Etl::rectWidth)
        .Field("rectHeight", &Etl::rectHeight)
        .Field("isClickExcute", &Etl::isClickExcute);
    // The helper has to fit the chain's type: VoidHandlerField for handlers that get just the
    // object, PointerHandlerField for those that also get the record. A mismatch does not compile,
    // as the template argument has the wrong member type.
    VoidHandlerField<&Etl::onClick>(cls, "onClick");
    VoidHandlerField<&Etl::onOtherClick>(cls, "onOtherClick");
    PointerHandlerField<&Etl::onDown>(cls, "onDown");
    VoidHandlerField<&Etl::onEnter>(cls, "onEnter");
    VoidHandlerField<&Etl::onExit>(cls, "onExit");
    PointerHandlerField<&Etl::onUp>(cls, "onUp");
    // Select and update-select have no AddLua method, so these two properties are the way for a
    // script to handle them.
    VoidHandlerField<&Etl::onSelect>(cls, "onSelect");
    VoidHandlerField<&Etl::onUpdateSelect>(cls, "onUpdateSelect");
    VoidHandlerField<&Etl::onDragEnd>(cls, "onDragEnd");
    PointerHandlerField<&Etl::onDrag>(cls, "onDrag");
}

}  // namespace

// Also registers the event record, which the methods of the other controls bound below take as
// well. None of their binders does so, which is why this one must stay in the start-up sequence
// even if the listener itself were not needed by scripts.
void EventTriggerListener::BindScript(ScriptBinder& b) {
    BindPointerEventData(b);
    BindListener(b);
}

// The two callbacks can be set but not read back by a script. The drag flag is exposed beside the
// methods that take part in the drag rule, so a script can follow a simulated sequence of
// OnBeginDrag, OnEndDrag and OnPointerClick.
void NoDragButton::BindScript(ScriptBinder& b) {
    using B = NoDragButton;
    b.Class<B>()
        .Static("Get", &B::Get)
        .Method("SetClickEventHandler", &B::SetClickEventHandler)
        .Method("SetDoubleClickEventHandler", &B::SetDoubleClickEventHandler)
        .Method("OnBeginDrag", [](B& self, engine::PointerEventData& e) { self.OnBeginDrag(e); })
        .Method("OnDrag", [](B& self, engine::PointerEventData& e) { self.OnDrag(e); })
        .Method("OnEndDrag", [](B& self, engine::PointerEventData& e) { self.OnEndDrag(e); })
        .Method("OnPointerClick", [](B& self, engine::PointerEventData& e) { self.OnPointerClick(e); })
        .Field("mIsDrag", &B::mIsDrag);
}

// The click event is the one inherited from Button. The names orginScale and isFristDown are
// spelled as scripts must write them; correcting a string here would break the scripts that use
// it.
void ScaleAnimButton::BindScript(ScriptBinder& b) {
    using B = ScaleAnimButton;
    b.Class<B>()
        .Event("onClick", &engine::Button::onClick)
        .Method("OnPointerDown", [](B& self, engine::PointerEventData& e) { self.OnPointerDown(e); })
        .Method("OnPointerUp", [](B& self, engine::PointerEventData& e) { self.OnPointerUp(e); })
        .Field("orginScale", &B::orginScale)
        .Field("bigScale", &B::bigScale)
        .Field("isBigAnim", &B::isBigAnim)
        .Field("isFristDown", &B::isFristDown);
}

// The target transform is not exposed: it comes from the template or is the element's own. The
// ratio applies to the recorded scale, so with originalScale x at 2 and scaleDown at 0.9 a press
// goes to 1.8.
void ScalingButton::BindScript(ScriptBinder& b) {
    using B = ScalingButton;
    b.Class<B>()
        .Method("SetScaleRatio", &B::SetScaleRatio)
        .Method("OnPointerDown", [](B& self, engine::PointerEventData& e) { self.OnPointerDown(e); })
        .Method("OnPointerUp", [](B& self, engine::PointerEventData& e) { self.OnPointerUp(e); })
        .Field("originalScale", &B::originalScale)
        .Field("scaleDown", &B::scaleDown);
}

// Scripts reach the listeners in two ways, through onClick and through the button's own methods.
// RemoveAllListener is the one that keeps the click pulse, since it adds it back after dropping
// the rest.
void LightButton::BindScript(ScriptBinder& b) {
    using B = LightButton;
    b.Class<B>()
        .Event("onClick", &engine::Button::onClick)
        .Method("AddButtonListener", &B::AddButtonListener)
        .Method("RemoveAllListener", &B::RemoveAllListener);
}

// Binds the enum along with the button because the callback gets the kind as a plain number: 1 for
// a press, 2 for a release, 6 for a pointer that leaves.
void CMButton::BindScript(ScriptBinder& b) {
    using B = CMButton;
    b.Enum<enPointEventType>({{"None", enPointEventType::None},
                              {"Down", enPointEventType::Down},
                              {"Up", enPointEventType::Up},
                              {"Click", enPointEventType::Click},
                              {"Drag", enPointEventType::Drag},
                              {"Enter", enPointEventType::Enter},
                              {"Exit", enPointEventType::Exit}});
    // The script function gets the kind and a copy of the record it may keep.
    b.Class<B>()
        .Event("onClick", &engine::Button::onClick)
        .Method("EventAction",
                [](B& self, const lua::LuaRef& fn) {
                    // Nil or another value that is not a function is stored as an empty callback,
                    // so a script stops the events by passing nil; without this test the wrapper
                    // below would be built around something that cannot be called.
                    if (!fn.IsFunction()) {
                        self.EventAction({});
                        return;
                    }
                    // The wrapper holds its own reference to the function, so the function lives
                    // as long as the callback does, even if the script drops it.
                    self.EventAction(
                        B::EventCallback::FromCallable([fn](std::int32_t kind, engine::PointerEventData& e) {
                            // The copy is made for each event, so a script may keep several
                            // records and compare them later without one overwriting another.
                            fn.Call(kind, engine::PointerEventData(e));
                        }));
                })
        .Method("OnPointerDown", [](B& self, engine::PointerEventData& e) { self.OnPointerDown(e); })
        .Method("OnPointerUp", [](B& self, engine::PointerEventData& e) { self.OnPointerUp(e); })
        .Method("OnPointerClick", [](B& self, engine::PointerEventData& e) { self.OnPointerClick(e); })
        .Method("OnPointerEnter", [](B& self, engine::PointerEventData& e) { self.OnPointerEnter(e); })
        .Method("OnPointerExit", [](B& self, engine::PointerEventData& e) { self.OnPointerExit(e); })
        .Method("OnDrag", [](B& self, engine::PointerEventData& e) { self.OnDrag(e); });
}

// The duration can come from two sides: the template field registered below gives the starting
// value, and this field lets a script reach it at run time.
void ButtonInterval::BindScript(ScriptBinder& b) {
    using B = ButtonInterval;
    b.Class<B>()
        .Static("AddInterval", &B::AddInterval)
        .Method("OnPointerClick", [](B& self, engine::PointerEventData& e) { self.OnPointerClick(e); })
        .Field("duration", &B::duration);
}

// The instance is read through a function, so each access gives the receiver that is current then
// and not the one present when the scripts were bound.
void ClickReceiver::BindScript(ScriptBinder& b) {
    using B = ClickReceiver;
    b.Class<B>()
        .StaticProperty("instance", [] { return B::instance.Get(); })
        .Field("eventName", &B::eventName)
        .Field("clickType", &B::clickType);
}

// Makes the class known to scripts without members; its containers and camera are template fields,
// registered in RegisterInputControlTypes.
void CreatClickEffect::BindScript(ScriptBinder& b) {
    b.Class<CreatClickEffect>();
}

// The three settings are written through their setters, not straight into the members, so whatever
// a setter does also holds for values from scripts. IsLongPress and LongPressCallCount have no
// setter and can just be read. ForceStopRepeadCall is spelled as scripts must write it.
void LongPressButton::BindScript(ScriptBinder& b) {
    using B = LongPressButton;
    b.Class<B>()
        .Event("onClick", &engine::Button::onClick)
        .Property("HoldTime", &B::HoldTime, &B::SetHoldTime)
        .Property("RateTime", &B::RateTime, &B::SetRateTime)
        .Property(
            "DragThreshold", [](B& self) { return self.m_dragThreshold; }, &B::SetDragThreshold)
        .Property("IsLongPress", &B::IsLongPress)
        .Property("LongPressCallCount", &B::LongPressCallCount)
        .Method("ForceStopRepeadCall", &B::ForceStopRepeadCall)
        .Method("OnPointerDown", [](B& self, engine::PointerEventData& e) { self.OnPointerDown(e); })
        .Method("OnPointerUp", [](B& self, engine::PointerEventData& e) { self.OnPointerUp(e); })
        .Method("OnPointerClick", [](B& self, engine::PointerEventData& e) { self.OnPointerClick(e); })
        .Method("OnBeginDrag", [](B& self, engine::PointerEventData& e) { self.OnBeginDrag(e); })
        .Method("OnDrag", [](B& self, engine::PointerEventData& e) { self.OnDrag(e); })
        .Method("OnEndDrag", [](B& self, engine::PointerEventData& e) { self.OnEndDrag(e); });
}

// The listener goes first because its binder brings in the event record types that the later
// controls' methods use. A new control needs its line here for scripts and another in
// RegisterInputControlTypes for templates; neither call implies the other.
void BindInputControlScripts(ScriptBinder& b) {
    EventTriggerListener::BindScript(b);
    NoDragButton::BindScript(b);
    ScaleAnimButton::BindScript(b);
    ScalingButton::BindScript(b);
    LightButton::BindScript(b);
    CMButton::BindScript(b);
    ButtonInterval::BindScript(b);
    ClickReceiver::BindScript(b);
    CreatClickEffect::BindScript(b);
    LongPressButton::BindScript(b);
}

// Ties each class to the name by which templates ask for it, then describes the members a template
// may fill. The strings have to match the templates' spelling, so a class can be renamed in C++
// but its string must stay.
void RegisterInputControlTypes() {
    engine::ComponentTypes::Register<EventTriggerListener>("EventTriggerListener");
    engine::ComponentTypes::Register<NoDragButton>("NoDragButton");
    engine::ComponentTypes::Register<ScaleAnimButton>("ScaleAnimButton");
    engine::ComponentTypes::Register<ScalingButton>("ScalingButton");
    engine::ComponentTypes::Register<LightButton>("LightButton");
    engine::ComponentTypes::Register<CMButton>("CMButton");
    engine::ComponentTypes::Register<ButtonInterval>("ButtonInterval");
    engine::ComponentTypes::Register<ClickReceiver>("ClickReceiver");
    engine::ComponentTypes::Register<CreatClickEffect>("CreatClickEffect");
    engine::ComponentTypes::Register<LongPressButton>("LongPressButton");
    // A local static is initialised once, so the field descriptions are added a single time even
    // if this function runs again; the Register calls above are repeated with each run. Classes
    // not listed inside, such as NoDragButton and CMButton, get no template fields here.
    static const bool fields = [] {
        using engine::resource_detail::TemplateFields;
        TemplateFields<ScaleAnimButton>("ScaleAnimButton").Bool("isBigAnim", &ScaleAnimButton::isBigAnim);
        // A template that names no scaleTrans leaves the reference empty, and the button then uses
        // its own transform; scaleDown likewise keeps its default of 0.9 when it is not given.
        TemplateFields<ScalingButton>("ScalingButton")
            .ComponentOf<engine::Transform>("scaleTrans", &ScalingButton::scaleTrans)
            .Float("scaleDown", &ScalingButton::scaleDown);
        TemplateFields<ButtonInterval>("ButtonInterval").Float("duration", &ButtonInterval::duration);
        TemplateFields<ClickReceiver>("ClickReceiver")
            .Text("eventName", &ClickReceiver::eventName)
            .Int("clickType", &ClickReceiver::clickType);
        // The three entries are references to components, typed as such: two rectangles and a
        // camera.
        TemplateFields<CreatClickEffect>("CreatClickEffect")
            .ComponentOf<engine::RectTransform>("fxContainer", &CreatClickEffect::fxContainer)
            .ComponentOf<engine::RectTransform>("fxchildContainer", &CreatClickEffect::fxchildContainer)
            .ComponentOf<engine::Camera>("fxRenderCamera", &CreatClickEffect::fxRenderCamera);
        // These names are the members' own, not the script names: a template says m_holdTime where
        // a script says HoldTime. The values are described by member, so a template value does not
        // pass through SetHoldTime and its siblings.
        TemplateFields<LongPressButton>("LongPressButton")
            .Float("m_dragThreshold", &LongPressButton::m_dragThreshold)
            .Float("m_holdTime", &LongPressButton::m_holdTime)
            .Float("m_rateTime", &LongPressButton::m_rateTime);
        // The value carries no meaning; it gives the static something to be initialised with, and
        // the cast below keeps the compiler from reporting it as unused.
        return true;
    }();
    (void)fields;
}

/*
 * Gives Lua scripts their view of UIWidget as one bound class: listeners, properties, setters,
 * tweens and guide tags. Listener functions such as AddClickListener find the element by key and
 * add or remove the script's function on that element's own event. Much of the rest is bound
 * straight by member pointer, while calls to the guide and the world map pass through
 * UIWidgetLinks. BindScript ends with BindWidgetImageScripts, which adds the image setters to the
 * same class.
 */
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/math/vector2.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "script/lua/script_binder.h"
#include "ui/framework/widgets/ui_widget_images_scripts.h"
#include "ui/framework/widgets/ui_widget_links.h"
#include "util/ui_widget.h"

namespace {

// Script listeners of an element's event, added and removed by function like the engine events'
// bound handles.
template <class C, class... A>
lua::EventHandle<A...> WidgetEvent(UIWidget& w, int key, std::string_view type,
                                   engine::Event<A...> C::*event) {
    // Both template arguments come from the member pointer: C is the class that declares the
    // event, A... the event's argument types. The compiler does not tie the type string to C, so a
    // caller has to name the matching component itself. The handle holds a bare pointer into the
    // found component, so it is used within the one call and not kept.
    return lua::EventHandle<A...>{&(w.TryFindComponent<C>(key, type)->*event)};
}

}  // namespace

// An overloaded method is ambiguous as a bare member pointer, so the forms of SetColor, SetScale
// and SetAnchoredPosition are picked with static_cast; SetColor, for one, is bound once for a
// std::uint32_t and once for four floats. Overloading a method that is bound here without a cast
// stops the build until its form is picked too. The quoted names are what scripts call, spellings
// such as SetChaildIndex and DestoryObj included, so changing one breaks the scripts that use it.
void UIWidget::BindScript(ScriptBinder& b) {
    using W = UIWidget;
    // Size and tra are bound with a getter alone, so scripts can read but not assign them; Status
    // and the three Group properties have a setter as well.
    b.Class<UIWidget>()
        .Base<engine::Component>()
        .Method("AddClickListener",
                [](W& w, int key, const lua::LuaRef& action, bool reset) {
                    // One lookup serves both steps, so the clearing and the adding act on the same
                    // event.
                    auto handle = WidgetEvent(w, key, "Button", &engine::Button::onClick);
                    // Clearing has to come before Add; the other way round it would take the new
                    // listener off too. With two listeners on the button, reset true leaves just
                    // the action, reset false makes it the third.
                    if (reset) handle.event->RemoveAllListeners();
                    handle.Add(action);
                })
        .Method("RemoveClickListener",
                [](W& w, int key, const lua::LuaRef& action) {
                    // Removal goes by the function, so the script has to keep and pass the one it
                    // added; a new closure with the same body may be a different value in Lua.
                    WidgetEvent(w, key, "Button", &engine::Button::onClick).Remove(action);
                })
        .Method("AddSliderListener",
                [](W& w, int key, const lua::LuaRef& action) {
                    // There is no reset flag here, so listeners already on the slider stay. A
                    // script that wants to start afresh calls RemoveSliderAllListener first.
                    WidgetEvent(w, key, "Slider", &engine::Slider::onValueChanged).Add(action);
                })
        .Method("RemoveSliderListener",
                [](W& w, int key, const lua::LuaRef& action) {
                    WidgetEvent(w, key, "Slider", &engine::Slider::onValueChanged).Remove(action);
                })
        .Method(
            "RemoveSliderAllListener",
            [](W& w, int key) {
                // Reaches through the handle to the event itself, as AddClickListener does on
                // reset, because there is no single function to match.
                WidgetEvent(w, key, "Slider", &engine::Slider::onValueChanged).event->RemoveAllListeners();
            })
        .Method("AddToggleEvent",
                [](W& w, int key, const lua::LuaRef& callBack) {
                    // As with the slider, the new function joins the listeners already on the
                    // toggle; RemoveToggleListener takes one off again.
                    WidgetEvent(w, key, "Toggle", &engine::Toggle::onValueChanged).Add(callBack);
                })
        .Method("RemoveToggleListener",
                [](W& w, int key, const lua::LuaRef& callBack) {
                    WidgetEvent(w, key, "Toggle", &engine::Toggle::onValueChanged).Remove(callBack);
                })
        .Method("AddInputFieldValueChange",
                [](W& w, int key, const lua::LuaRef& action, bool reset) {
                    // Works like AddClickListener: one handle, cleared first on reset. A script
                    // that binds the same field again passes reset true to keep listeners from
                    // piling up.
                    auto handle = WidgetEvent(w, key, "InputField", &engine::InputField::onValueChanged);
                    if (reset) handle.event->RemoveAllListeners();
                    handle.Add(action);
                })
        .Property("Size", &W::Size)
        .Method("Get", &W::Get)
        .Property("Status", &W::Status, &W::SetStatus)
        .Property("GroupAlpha", &W::GroupAlpha, &W::SetGroupAlpha)
        .Property("GroupInteractable", &W::GroupInteractable, &W::SetGroupInteractable)
        .Property("GroupBlockEvent", &W::GroupBlockEvent, &W::SetGroupBlockEvent)
        .Property("tra", &W::tra)
        .Static("UintToColor", &W::UintToColor)
        .Static("UintToColor32", &W::UintToColor32)
        .Method("SetColor", static_cast<void (W::*)(int, std::uint32_t)>(&W::SetColor))
        .Method("SetColor", static_cast<void (W::*)(int, float, float, float, float)>(&W::SetColor))
        .Method("SetAlpha", &W::SetAlpha)
        .Method("SetInteractable", &W::SetInteractable)
        .Method("SetText", &W::SetText)
        .Method("SetInPutText", &W::SetInPutText)
        .Method("SetInPutInteractable", &W::SetInPutInteractable)
        .Method("GetInputText", &W::GetInputText)
        .Method("SetInputFieldValue", &W::SetInputFieldValue)
        .Method("GetInputFieldValue", &W::GetInputFieldValue)
        .Method("SetFieldValue", &W::SetFieldValue)
        .Method("SetGroupVisible", &W::SetGroupVisible)
        .Method("SetObjActive", &W::SetObjActive)
        .Method("GetObjActive", &W::GetObjActive)
        .Method("SetEnabled", &W::SetEnabled)
        .Method("GetSliderValue", &W::GetSliderValue)
        .Method("SetSliderValue", &W::SetSliderValue)
        .Method("SetSliderMaxValue", &W::SetSliderMaxValue)
        .Method("SetSliderInteractable", &W::SetSliderInteractable)
        .Method("GetSliderInteractable", &W::GetSliderInteractable)
        .Method("RemoveAllClickListener", static_cast<void (W::*)(int)>(&W::RemoveAllClickListener))
        // The second form ignores the action.
        .Method("RemoveAllClickListener",
                [](W& w, int key, const lua::LuaRef&) { w.RemoveAllClickListener(key); })
        .Method("RemoveAllListener", &W::RemoveAllListener)
        .Method("GetScrollbarValue", &W::GetScrollbarValue)
        .Method("SetScrollbarValue", &W::SetScrollbarValue)
        .Method("ToggleSetGroup", &W::ToggleSetGroup)
        .Method("SetToggleIsOn", &W::SetToggleIsOn)
        .Method("GetToggleIsOn", &W::GetToggleIsOn)
        .Method("SetFollowTarget", &W::SetFollowTarget)
        .Method("SetFollowTargetOffSet", &W::SetFollowTargetOffSet)
        .Method("SetScale", static_cast<void (W::*)(int, float)>(&W::SetScale))
        .Method("SetScale", static_cast<void (W::*)(int, float, std::int32_t)>(&W::SetScale))
        .Method("SetScale", static_cast<void (W::*)(int, float, float, float)>(&W::SetScale))
        .Method("SetAnchoredPosition",
                static_cast<void (W::*)(int, engine::Vector2)>(&W::SetAnchoredPosition))
        .Method("SetAnchoredPosition", static_cast<void (W::*)(int, float, float)>(&W::SetAnchoredPosition))
        .Method("SetPositionX", &W::SetPositionX)
        .Method("SetAnchoredPositionOffset", &W::SetAnchoredPositionOffset)
        .Method("SetLocalPositionX", &W::SetLocalPositionX)
        .Method("SetLocalPositionY", &W::SetLocalPositionY)
        .Method("SetLocalPositionZ", &W::SetLocalPositionZ)
        .Method("GetLocalPositionX", &W::GetLocalPositionX)
        .Method("SetOffsetMinY", &W::SetOffsetMinY)
        .Method("SetWidth", &W::SetWidth)
        .Method("SetHeight", &W::SetHeight)
        .Method("GetWidth", &W::GetWidth)
        .Method("GetHeight", &W::GetHeight)
        .Method("SetCenteredPosition", &W::SetCenteredPosition)
        .Method("SetAlignmentFromAllParentEdge", &W::SetAlignmentFromAllParentEdge)
        .Method("SetInsetAndSizeFromParentEdge", &W::SetInsetAndSizeFromParentEdge)
        .Method("SetInsetAndSizeFromParentEdgeTop", &W::SetInsetAndSizeFromParentEdgeTop)
        .Method("SetInsetAndSizeFromParentEdgeBottom", &W::SetInsetAndSizeFromParentEdgeBottom)
        .Method("SetInsetAndSizeFromParentEdgeLeft", &W::SetInsetAndSizeFromParentEdgeLeft)
        .Method("SetInsetAndSizeFromParentEdgeRight", &W::SetInsetAndSizeFromParentEdgeRight)
        .Method("RotationZ", &W::RotationZ)
        .Method("SetChaildIndex", &W::SetChaildIndex)
        .Method("GetChaildIndex", &W::GetChaildIndex)
        .Method("FlittRollText", &W::FlittRollText)
        .Method("DelayRebuildLayout", &W::DelayRebuildLayout)
        .Method("SetCull", &W::SetCull)
        .Method("DOPlay", &W::DOPlay)
        .Method("DORestart", &W::DORestart)
        .Method("DORewind", &W::DORewind)
        .Method("DOPause", &W::DOPause)
        .Method("SetHSpacing", &W::SetHSpacing)
        .Method("SetHRight", &W::SetHRight)
        .Method("SetPreferredW", &W::SetPreferredW)
        .Method("SetPreferredH", &W::SetPreferredH)
        .Method("InstantiateObj", &W::InstantiateObj)
        .Method("SetGuideTag",
                [](W& w, int key, const std::string& tag) { UIWidgetLinks::SetGuideTag(w, key, tag); })
        .Method("RegisterTag", [](W& w, int key) { UIWidgetLinks::RegisterTag(w, key); })
        .Method("UnRegisterTag", [](W& w, int key) { UIWidgetLinks::UnRegisterTag(w, key); })
        .Method("SetEntityToUIPosition",
                [](W& w, int key, const lua::LuaRef& entityBase, engine::RectTransform* spToLptransform,
                   engine::Vector3 offPos) {
                    // The guide and world-map functions are not UIWidget members, so a lambda
                    // passes the widget on as the first argument. A null spToLptransform is
                    // accepted and moves nothing.
                    UIWidgetLinks::SetEntityToUIPosition(w, key, entityBase, spToLptransform, offPos);
                })
        .Method("DestoryObj", &W::DestoryObj);
    // Opens Class<UIWidget> a second time and adds to it, so whoever calls BindScript gets the
    // image setters too and need not bind them separately.
    BindWidgetImageScripts(b);
}

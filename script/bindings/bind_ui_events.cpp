// What the scripts see of the engine's UI input: the pointer event record their pointer handlers
// get, the scroll view's position and glide, and the input field's focus.
#include <cstdint>
#include <string>

#include "platform/ui/input_field.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/script_binder.h"

namespace ScriptBindings {

// Registers each class after its base, from Component up to the widgets. Properties are used where
// a getter or setter has to run, and plain fields where the member is reached directly.
void BindUiEvents(ScriptBinder& b) {
    using engine::PointerEventData;
    using engine::ScrollRect;
    // BindTweenHandles registers these two classes with the same bases, and BindAll runs it
    // earlier through BindUtil. Keep the bases the same in both places.
    b.Class<engine::Component>().Base<engine::Object>();
    b.Class<engine::RectTransform>().Base<engine::Component>();
    b.Class<engine::BaseEventData>()
        .Property("used", [](engine::BaseEventData& e) { return e.used(); })
        .Method("Use", [](engine::BaseEventData& e) { e.Use(); });
    // button crosses as the integer value of its enum, so scripts compare it with numbers. It and
    // dragging have a getter only and can't be assigned through this binding.
    b.Class<PointerEventData>()
        .Base<engine::BaseEventData>()
        .Field("position", &PointerEventData::position)
        .Field("delta", &PointerEventData::delta)
        .Field("pressPosition", &PointerEventData::pressPosition)
        .Field("clickCount", &PointerEventData::clickCount)
        .Field("pointerId", &PointerEventData::pointerId)
        .Property("button", [](PointerEventData& e) { return static_cast<std::int32_t>(e.button); })
        .Property("dragging", [](PointerEventData& e) { return e.dragging; });
    // Position and velocity go through the Set functions, so an assignment from a script runs the
    // same code as a C++ caller's. content is held in a wrapper: reading unwraps it to a plain
    // pointer and writing assigns a pointer back into it.
    b.Class<ScrollRect>()
        .Base<engine::Component>()
        .Property("normalizedPosition", &ScrollRect::normalizedPosition, &ScrollRect::SetNormalizedPosition)
        .Property("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
                  &ScrollRect::SetHorizontalNormalizedPosition)
        .Property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
                  &ScrollRect::SetVerticalNormalizedPosition)
        .Property("velocity", &ScrollRect::velocity, &ScrollRect::SetVelocity)
        .Property(
            "content", [](ScrollRect& s) { return s.content.Get(); },
            [](ScrollRect& s, engine::RectTransform* content) { s.content = content; })
        .Method("StopMovement", &ScrollRect::StopMovement)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("elasticity", &ScrollRect::elasticity)
        .Event("onValueChanged", &ScrollRect::onValueChanged);
    // text is written through SetText rather than into a member. isFocused is read only: scripts
    // change the focus with the two methods that follow.
    b.Class<engine::InputField>()
        .Base<engine::Component>()
        .Property(
            "text", [](engine::InputField& f) { return f.Text(); },
            [](engine::InputField& f, std::string text) { f.SetText(std::move(text)); })
        .Property("isFocused", &engine::InputField::isFocused)
        .Method("ActivateInputField", &engine::InputField::ActivateInputField)
        .Method("DeactivateInputField", &engine::InputField::DeactivateInputField);
}

}  // namespace ScriptBindings

#pragma once
// Hands one kind of UI event to an object's handlers. A handler is a component implementing the
// kind's interface that is enabled on an active object (a component that is no behaviour always
// counts). Execute sends to one object's handlers; ExecuteHierarchy to the nearest object, the
// given one first and then its parents, that has one. Game components use these to pass an event
// on (a button inside a list hands its drag to the enclosing scroll view).
//
//   ExecuteEvents::ExecuteHierarchy(go, eventData, ExecuteEvents::pointerClickHandler);

#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/behaviour.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/ui/event_handlers.h"

namespace engine {

class ExecuteEvents {
public:
    ExecuteEvents() = delete;

    static constexpr auto pointerEnterHandler = &IPointerEnterHandler::OnPointerEnter;
    static constexpr auto pointerExitHandler = &IPointerExitHandler::OnPointerExit;
    static constexpr auto pointerDownHandler = &IPointerDownHandler::OnPointerDown;
    static constexpr auto pointerUpHandler = &IPointerUpHandler::OnPointerUp;
    static constexpr auto pointerClickHandler = &IPointerClickHandler::OnPointerClick;
    static constexpr auto initializePotentialDrag =
        &IInitializePotentialDragHandler::OnInitializePotentialDrag;
    static constexpr auto beginDragHandler = &IBeginDragHandler::OnBeginDrag;
    static constexpr auto dragHandler = &IDragHandler::OnDrag;
    static constexpr auto endDragHandler = &IEndDragHandler::OnEndDrag;
    static constexpr auto scrollHandler = &IScrollHandler::OnScroll;
    static constexpr auto selectHandler = &ISelectHandler::OnSelect;
    static constexpr auto deselectHandler = &IDeselectHandler::OnDeselect;
    static constexpr auto updateSelectedHandler = &IUpdateSelectedHandler::OnUpdateSelected;
    static constexpr auto submitHandler = &ISubmitHandler::OnSubmit;

    // The component takes events of kind H now.
    template <class H>
    static H* AsHandler(Component* component) {
        auto* handler = dynamic_cast<H*>(component);
        if (!handler) return nullptr;
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(component))
            return behaviour->IsActiveAndEnabled() ? handler : nullptr;
        return handler;
    }

    // The object has a handler of kind H.
    template <class H>
    static bool CanHandleEvent(const GameObject* go) {
        if (!go) return false;
        for (int i = 0, n = go->ComponentCount(); i < n; ++i)
            if (AsHandler<H>(go->GetComponentAt(i))) return true;
        return false;
    }

    // The nearest object from root up through its parents with a handler of kind H; null when none.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* t = root ? root->GetTransform() : nullptr; t; t = t->Parent())
            if (CanHandleEvent<H>(t->GetGameObject())) return t->GetGameObject();
        return nullptr;
    }

    // Calls every handler of kind H on the target, in component order; what one throws is logged
    // and the next still runs. A handler removed by an earlier one is skipped. True when the target
    // had a handler.
    template <class H, class Arg, class D>
    static bool Execute(GameObject* target, D& eventData, void (H::*function)(Arg&)) {
        static_assert(std::is_base_of_v<Arg, D>, "the event data does not suit this kind");
        if (!target) return false;
        std::vector<std::pair<Ref<Component>, H*>> handlers;
        for (int i = 0, n = target->ComponentCount(); i < n; ++i) {
            Component* component = target->GetComponentAt(i);
            if (H* handler = AsHandler<H>(component)) handlers.emplace_back(component, handler);
        }
        for (auto& [component, handler] : handlers) {
            if (!component) continue;
            H* call = handler;
            Debug::Guarded([&] { (call->*function)(eventData); });
        }
        return !handlers.empty();
    }

    // Execute on the nearest object from root up through its parents with a handler of kind H;
    // that object, or null when none had one.
    template <class H, class Arg, class D>
    static GameObject* ExecuteHierarchy(GameObject* root, D& eventData, void (H::*function)(Arg&)) {
        GameObject* target = GetEventHandler<H>(root);
        if (target) Execute(target, eventData, function);
        return target;
    }
};

}  // namespace engine

#pragma once
// The default presenter's full-screen click mask (GuideMask) and the click hook it adds to a
// step's click target (ClickObservable).
//
// The mask takes every pointer event over it. A click inside the hole (clip_rectTransform) goes on
// to the target, which must be the next hit below the mask; a click elsewhere runs
// onOtherRectClick, after passing the click to what lies below when IsPassEvent.

#include <functional>

#include "platform/base/event.h"
#include "platform/core/component.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"

class ScriptBinder;

namespace VexaLib::Guide {

class GuideMask : public engine::MonoBehaviour,
                  public engine::IPointerClickHandler,
                  public engine::ICanvasRaycastFilter {
public:
    GuideMask() = default;
    GuideMask(const GuideMask& other) = default;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Notes whether the point falls in the hole; always true.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) override;

    engine::Component* Target() const { return m_target.Get(); }
    void SetTarget(engine::Component* target) { m_target = target; }
    void OtherRectClick();

    static void BindScript(ScriptBinder& b);

    engine::Event<> clickMissed;
    engine::Ref<engine::Component> m_target;
    engine::Ref<engine::RectTransform> clip_rectTransform;
    bool lastValid = false;
    std::function<void()> onOtherRectClick;
    bool IsPassEvent = true;

private:
    void PassEvent(engine::PointerEventData& eventData);
};

class ClickObservable : public engine::MonoBehaviour, public engine::IPointerClickHandler {
public:
    ClickObservable() = default;
    ClickObservable(const ClickObservable& other) = default;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    engine::Event<>& onClick() { return m_OnClick; }
    void SetonClick(const engine::Event<>& value) { m_OnClick = value; }

    engine::Event<> m_OnClick;
};

}  // namespace VexaLib::Guide

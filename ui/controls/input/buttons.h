#pragma once
// The game's small button behaviours that templates put on UI elements: a click that ignores the
// click ending a drag (NoDragButton), press scaling by a fixed amount (ScaleAnimButton) or by a
// ratio (ScalingButton), a click pulse that survives listener removal (LightButton), and every
// pointer event to one callback (CMButton).

#include <cstdint>

#include "foundation/base/delegate.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "platform/ui/button.h"
#include "platform/ui/event_handlers.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// The click callback and the double-click callback; the click that ends a drag is dropped.
class NoDragButton : public AbsComMono,
                     public engine::IPointerClickHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    using Callback = Delegate<void()>;

    static void BindScript(ScriptBinder& b);

    // The object's NoDragButton, added when it has none.
    static NoDragButton* Get(engine::GameObject* go);
    // Replace the stored callback (none clears it).
    void SetClickEventHandler(Callback handler);
    void SetDoubleClickEventHandler(Callback handler);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    // A click count of exactly 2 runs the double-click callback, any other the click callback.
    void OnPointerClick(engine::PointerEventData& eventData) override;

    Callback mClickedHandler;
    Callback mDoubleClickedHandler;
    bool mIsDrag = false;
};

// Press shrinks (or, with isBigAnim, grows) the element by 0.1 on x and y over 0.05 s, release
// restores over 0.08 s; no colour transition. The rest scale is recorded when created and once
// more at the first press that finds the element at another scale (then by 0.2).
class ScaleAnimButton : public engine::Button {
public:
    static void BindScript(ScriptBinder& b);

    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    engine::Ref<engine::RectTransform> m_rect;
    engine::Vector3 orginScale{};
    // The press offset, signed like the rest scale's x and y.
    engine::Vector3 bigScale{};
    bool isBigAnim = false;
    bool isFristDown = true;
};

// Press scales scaleTrans to scaleDown x its recorded scale over 0.05 s, release back over 0.08 s.
class ScalingButton : public engine::MonoBehaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    static void BindScript(ScriptBinder& b);

    void Awake() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void SetScaleRatio(float ratio);

    engine::Vector3 originalScale{};
    // Set on the template; the own transform otherwise.
    engine::Ref<engine::Transform> scaleTrans;
    float scaleDown = 0.9f;
};

// Every click pulses the element: 1.05 over 0.15 s, then 1 over 0.15 s.
class LightButton : public engine::Button {
public:
    static void BindScript(ScriptBinder& b);

    void Awake() override;
    void AddButtonListener(Delegate<void()> callback);
    // Drops the run-time click listeners; the pulse is added back.
    void RemoveAllListener();

    engine::Ref<engine::RectTransform> m_rect;

private:
    void Pulse();
};

enum class enPointEventType : std::int32_t {
    None = 0,
    Down = 1,
    Up = 2,
    Click = 3,
    Drag = 4,
    Enter = 5,
    Exit = 6
};

// One callback for press, release, click, drag, enter and exit, with the event's kind.
class CMButton : public engine::Button, public engine::IDragHandler {
public:
    using EventCallback = Delegate<void(std::int32_t, engine::PointerEventData&)>;

    static void BindScript(ScriptBinder& b);

    void EventAction(EventCallback callback);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    EventCallback tampSaveAction;

private:
    void Send(enPointEventType kind, engine::PointerEventData& eventData);
};

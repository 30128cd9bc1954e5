/*
 * Button variants that add drag filtering, press scaling, a click pulse or a single event
 * callback. The scaling ones record a rest scale in Awake and tween away from it on pointer down
 * and back on pointer up, so Awake must have run before the first press. ScaleAnimButton and
 * LightButton also kill the element's running tweens before starting new ones. Script and user
 * callbacks held directly by NoDragButton and CMButton are copied before the call, and what they
 * throw is reported instead of passed on.
 */
#include "ui/controls/input/buttons.h"

#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "ui/controls/input/press_tweens.h"
#include "ui/framework/animation/tween_components.h"

namespace {

constexpr float kButtonPressSeconds = 0.05f;
constexpr float kButtonReleaseSeconds = 0.08f;
constexpr float kPulsePeak = 1.05f;
// The pulse has two legs, up and down, so it lasts 0.3 seconds.
constexpr float kPulseLegSeconds = 0.15f;

// +offset, or -offset for a mirrored axis.
float SignedOffset(float axisScale, float offset) {
    // Keeps growth and shrinkage right on mirrored axes: for scale -1 and offset 0.1 it gives
    // -0.1, and -1 + -0.1 = -1.1 is larger in size, just as 1 becomes 1.1. Zero counts as not
    // mirrored.
    return axisScale < 0.0f ? -offset : offset;
}

}  // namespace

// ---- NoDragButton ----------------------------------------------------------------------------

NoDragButton* NoDragButton::Get(engine::GameObject* go) {
    RW_PATCH_STATIC(NoDragButton, Get, go);
    if (!go) return nullptr;
    // Repeated calls return the same component, so its handlers survive.
    if (auto* button = go->GetComponent<NoDragButton>()) return button;
    return go->AddComponent<NoDragButton>();
}

void NoDragButton::SetClickEventHandler(Callback handler) {
    RW_PATCH(NoDragButton, SetClickEventHandler, handler);
    mClickedHandler = std::move(handler);
}

void NoDragButton::SetDoubleClickEventHandler(Callback handler) {
    RW_PATCH(NoDragButton, SetDoubleClickEventHandler, handler);
    mDoubleClickedHandler = std::move(handler);
}

void NoDragButton::OnBeginDrag(engine::PointerEventData& eventData) {
    RW_PATCH(NoDragButton, OnBeginDrag, eventData);
    // Stays set until OnEndDrag, or until a click is swallowed because of it.
    mIsDrag = true;
}

void NoDragButton::OnDrag(engine::PointerEventData& eventData) {
    RW_PATCH(NoDragButton, OnDrag, eventData);
}

void NoDragButton::OnEndDrag(engine::PointerEventData& eventData) {
    RW_PATCH(NoDragButton, OnEndDrag, eventData);
    mIsDrag = false;
}

void NoDragButton::OnPointerClick(engine::PointerEventData& eventData) {
    RW_PATCH(NoDragButton, OnPointerClick, eventData);
    // A click that arrives while the drag flag is still set belongs to the drag: it is dropped,
    // and the flag is cleared so that the next click counts.
    if (mIsDrag) {
        mIsDrag = false;
        return;
    }
    // Only a count of exactly 2 selects the double-click handler; 1 or 3 go to the plain one. The
    // copy keeps the callable alive if the handler installs another one while it runs.
    const Callback handler = eventData.clickCount == 2 ? mDoubleClickedHandler : mClickedHandler;
    if (!handler) return;
    try {
        handler();
    } catch (...) {
        // Keeps a throwing handler from unwinding into the event dispatch.
        Rw::ReportCallbackError(std::current_exception());
    }
}

// ---- ScaleAnimButton -------------------------------------------------------------------------

void ScaleAnimButton::Awake() {
    RW_PATCH(ScaleAnimButton, Awake);
    // Turns off the base button's own transition, which leaves the scale tween as the press
    // feedback.
    transition = Transition::None;
    m_rect = GetGameObject()->GetComponent<engine::RectTransform>();
    if (m_rect) orginScale = m_rect->GetTransform()->LocalScale();
    // An offset and not a target scale; z is 0, so depth never changes. Scale (1, -1, 1) gives
    // (0.1, -0.1, 0).
    bigScale = engine::Vector3{SignedOffset(orginScale.x, 0.1f), SignedOffset(orginScale.y, 0.1f), 0.0f};
}

void ScaleAnimButton::OnDestroy() {
    RW_PATCH(ScaleAnimButton, OnDestroy);
    KillElementTweens(m_rect.Get(), false);
}

void ScaleAnimButton::OnPointerDown(engine::PointerEventData& eventData) {
    RW_PATCH(ScaleAnimButton, OnPointerDown, eventData);
    engine::Button::OnPointerDown(eventData);
    engine::RectTransform* rect = m_rect.Get();
    // Stops a release tween that may still be running, so that two tweens do not drive the same
    // scale.
    KillElementTweens(rect, false);
    if (!rect) return;
    engine::Transform* t = rect->GetTransform();
    const engine::Vector3 now = t->LocalScale();
    // The scale differs from the recorded one, so the current value becomes the rest scale.
    // Recorded 1 and found 1.5 gives an offset of 0.2 and a pressed scale of 1.7, or 1.3 when
    // isBigAnim is off. The flag is cleared only in here, so presses at the recorded scale do not
    // use up the one chance.
    if (now != orginScale && isFristDown) {
        // Re-recorded once, with the larger offset.
        isFristDown = false;
        orginScale = now;
        bigScale = engine::Vector3{SignedOffset(now.x, 0.2f), SignedOffset(now.y, 0.2f), 0.0f};
    }
    engine::DOScale(t, isBigAnim ? orginScale + bigScale : orginScale - bigScale, kButtonPressSeconds);
}

void ScaleAnimButton::OnPointerUp(engine::PointerEventData& eventData) {
    RW_PATCH(ScaleAnimButton, OnPointerUp, eventData);
    engine::Button::OnPointerUp(eventData);
    engine::RectTransform* rect = m_rect.Get();
    KillElementTweens(rect, false);
    // Returns to the recorded rest scale and not to the scale at the time of the press.
    if (rect) engine::DOScale(rect->GetTransform(), orginScale, kButtonReleaseSeconds);
    if (BigSmall* pulse = GetGameObject()->GetComponent<BigSmall>()) pulse->RecoverAnim();
}

// ---- ScalingButton ---------------------------------------------------------------------------

void ScalingButton::Awake() {
    RW_PATCH(ScalingButton, Awake);
    // Without an assigned target the button scales itself. This has to come before the rest scale
    // is read from the target.
    if (!scaleTrans) scaleTrans = GetTransform();
    originalScale = scaleTrans->LocalScale();
}

void ScalingButton::OnPointerDown(engine::PointerEventData& eventData) {
    RW_PATCH(ScalingButton, OnPointerDown, eventData);
    // Computed from the rest scale, so quick presses do not compound: rest 2 and ratio 0.9 give
    // 1.8 each time.
    if (engine::Transform* t = scaleTrans.Get())
        engine::DOScale(t, originalScale * scaleDown, kButtonPressSeconds);
}

void ScalingButton::OnPointerUp(engine::PointerEventData& eventData) {
    RW_PATCH(ScalingButton, OnPointerUp, eventData);
    if (engine::Transform* t = scaleTrans.Get()) engine::DOScale(t, originalScale, kButtonReleaseSeconds);
}

void ScalingButton::SetScaleRatio(float ratio) {
    RW_PATCH(ScalingButton, SetScaleRatio, ratio);
    // Read at the next pointer down; a press already under way keeps its target.
    scaleDown = ratio;
}

// ---- LightButton -----------------------------------------------------------------------------

void LightButton::Awake() {
    RW_PATCH(LightButton, Awake);
    m_rect = GetGameObject()->GetComponent<engine::RectTransform>();
    // The pulse is an ordinary onClick listener, owned by this component because it captures
    // `this`.
    onClick.AddListener(engine::Owned(this, [this] { Pulse(); }));
}

void LightButton::AddButtonListener(Delegate<void()> callback) {
    RW_PATCH(LightButton, AddButtonListener, callback);
    if (!callback) return;
    // The delegate is captured by copy and the lambda does not use this button, so no owner is
    // named.
    onClick.AddListener(engine::Unowned([callback] { callback(); }));
}

void LightButton::RemoveAllListener() {
    RW_PATCH(LightButton, RemoveAllListener);
    onClick.RemoveAllListeners();
    // The call above also dropped the pulse listener from Awake; without this line the button
    // would stop pulsing.
    onClick.AddListener(engine::Owned(this, [this] { Pulse(); }));
}

// The sequence has the transform as its target, so the next click's kill finds it too.
void LightButton::Pulse() {
    engine::RectTransform* rect = m_rect.Get();
    if (!rect) return;
    // Ends a pulse still in progress, so rapid clicks do not stack.
    KillElementTweens(rect, true);
    engine::Transform* t = rect->GetTransform();
    engine::SequencePtr pulse = engine::DOTween::Sequence();
    pulse->Append(engine::DOScale(t, kPulsePeak, kPulseLegSeconds));
    // Both legs aim at absolute scales, so the pulse ends at 1 whatever the scale was before.
    pulse->Append(engine::DOScale(t, 1.0f, kPulseLegSeconds));
    pulse->SetTarget(t);
}

// ---- CMButton --------------------------------------------------------------------------------

void CMButton::EventAction(EventCallback callback) {
    RW_PATCH(CMButton, EventAction, callback);
    // There is one slot: a new callback replaces the old one, and an empty one turns sending off.
    tampSaveAction = std::move(callback);
}

// The shared exit of the pointer handlers below. It works on a copy, so a callback may call
// EventAction and replace itself while running, and it hands over the event kind as a plain
// integer.
void CMButton::Send(enPointEventType kind, engine::PointerEventData& eventData) {
    if (!tampSaveAction) return;
    const EventCallback callback = tampSaveAction;
    try {
        callback(static_cast<std::int32_t>(kind), eventData);
    } catch (...) {
        Rw::ReportCallbackError(std::current_exception());
    }
}

void CMButton::OnPointerDown(engine::PointerEventData& eventData) {
    RW_PATCH(CMButton, OnPointerDown, eventData);
    // The base button handles the event before the callback sees it; the up, click, enter and exit
    // handlers keep the same order.
    engine::Button::OnPointerDown(eventData);
    Send(enPointEventType::Down, eventData);
}

void CMButton::OnPointerUp(engine::PointerEventData& eventData) {
    RW_PATCH(CMButton, OnPointerUp, eventData);
    engine::Button::OnPointerUp(eventData);
    Send(enPointEventType::Up, eventData);
}

void CMButton::OnPointerClick(engine::PointerEventData& eventData) {
    RW_PATCH(CMButton, OnPointerClick, eventData);
    engine::Button::OnPointerClick(eventData);
    Send(enPointEventType::Click, eventData);
}

void CMButton::OnPointerEnter(engine::PointerEventData& eventData) {
    RW_PATCH(CMButton, OnPointerEnter, eventData);
    engine::Button::OnPointerEnter(eventData);
    Send(enPointEventType::Enter, eventData);
}

void CMButton::OnPointerExit(engine::PointerEventData& eventData) {
    RW_PATCH(CMButton, OnPointerExit, eventData);
    engine::Button::OnPointerExit(eventData);
    Send(enPointEventType::Exit, eventData);
}

void CMButton::OnDrag(engine::PointerEventData& eventData) {
    RW_PATCH(CMButton, OnDrag, eventData);
    // Unlike the handlers above, this one makes no base call and only forwards the event.
    Send(enPointEventType::Drag, eventData);
}

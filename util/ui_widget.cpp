/*
 * Lets callers work a panel's UI components by slot number: most methods take a key, look up the
 * component under it as the type they need and pass the value on. Status, group methods and tra
 * act on the widget's own object instead. Sliders, scrollbars and number labels can move to a new
 * value through a tween, which holds its target by Ref because the target may be destroyed first.
 * RegisterCopyRedirect has to run before a widget is cloned, so that the copy's slots lead to its
 * own components; OnDestroy clears listeners through those same slots.
 */
#include "util/ui_widget.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/anim/position_constraint.h"
#include "platform/core/behaviour.h"
#include "platform/core/clone_redirect.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace {

// Shared by the animated slider, scrollbar and number label.
constexpr float kWidgetTweenSeconds = 1.0f;

// The number a label shows: 0 for an empty text or one that is not a number.
float WidgetLabelNumber(const std::string& text) {
    if (text.empty()) return 0.0f;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    // The whole text has to be a finite number: "12a" gives 0 because 'a' is left over, "inf"
    // gives 0, and "1e3" gives 1000.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v)) return 0.0f;
    return v;
}

}  // namespace

// The message carries the slot, the type asked for and the object's name, which is what is needed
// to find the wrong binding in a panel.
void UIWidget::ThrowNotFound(int index, std::string_view typeName) const {
    throw UIWidgetException(
        fmt::format("No Find Component > index = [{}] , type = [{}] , UIWidget.name = [{}] ", index, typeName,
                    GetGameObject()->Name()));
}

// Takes a slot bound to either a Transform or a RectTransform, which are separate component types
// here. An empty slot fails both casts and throws like a wrong type.
engine::Transform* UIWidget::TransformAt(int key) const {
    engine::Component* c = Get(key);
    if (auto* t = dynamic_cast<engine::Transform*>(c)) return t;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(c)) return rect->GetTransform();
    ThrowNotFound(key, "Transform");
}

// Keeps the group after the first successful lookup. While none is held the search is repeated, so
// a CanvasGroup added later is still found; the result can be null and callers check it.
engine::CanvasGroup* UIWidget::Group() {
    if (!m_canvasGroup) m_canvasGroup = GetGameObject()->GetComponent<engine::CanvasGroup>();
    return m_canvasGroup.Get();
}

// Two bits are handled apart: Active switches the whole object, Display only shows or hides it
// through the CanvasGroup and leaves it active.
void UIWidget::SetStatus(std::uint8_t value) {
    engine::GameObject* go = GetGameObject();
    const bool active = (value & Active) != 0;
    // Compared with the object itself and not with status, because the object can be switched by
    // other means, such as SetObjActive.
    if (active != go->ActiveSelf()) go->SetActive(active);
    const bool shown = (value & Display) != 0;
    // Compared with the stored status, so the display hooks run only when the Display bit really
    // changes; setting the same value twice calls them once at most.
    if (shown != ((status & Display) != 0)) {
        // Hiding also turns off input, as a group with alpha 0 could otherwise still catch clicks.
        // Without a CanvasGroup this step is skipped but the hooks still run.
        if (engine::CanvasGroup* group = Group()) {
            group->SetAlpha(shown ? 1.0f : 0.0f);
            group->SetInteractable(shown);
            group->SetBlocksRaycasts(shown);
        }
        // Stored before the hooks so that code in them which reads status sees the new value.
        status = value;
        if (shown)
            OnDisplay();
        else
            OnHidle();
    }
    // Covers a value in which the Display bit stayed the same but other bits changed.
    status = value;
}

// Without a CanvasGroup the answer is 0, the same as for a fully transparent one.
float UIWidget::GroupAlpha() {
    engine::CanvasGroup* group = Group();
    return group ? group->Alpha() : 0.0f;
}

void UIWidget::SetGroupAlpha(float alpha) {
    if (engine::CanvasGroup* group = Group()) group->SetAlpha(alpha);
}

bool UIWidget::GroupInteractable() {
    engine::CanvasGroup* group = Group();
    return group && group->Interactable();
}

void UIWidget::SetGroupInteractable(bool interactable) {
    if (engine::CanvasGroup* group = Group()) group->SetInteractable(interactable);
}

// Reads the flag for ignoring parent groups; blocking of raycasts is a separate setting that
// SetStatus changes.
bool UIWidget::GroupBlockEvent() {
    engine::CanvasGroup* group = Group();
    return group && group->IgnoreParentGroups();
}

void UIWidget::SetGroupBlockEvent(bool block) {
    if (engine::CanvasGroup* group = Group()) group->SetIgnoreParentGroups(block);
}

// Looked up anew on each call, and null when the object has no RectTransform.
engine::RectTransform* UIWidget::tra() const {
    return GetGameObject()->GetComponent<engine::RectTransform>();
}

// Scales each byte to the range 0 to 1: 0xFF8000FF becomes red 1, green 128/255 or about 0.502,
// blue 0 and alpha 1.
engine::Color UIWidget::UintToColor(std::uint32_t color) {
    const engine::Color32 c = UintToColor32(color);
    return engine::Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// The bytes run red, green, blue, alpha from the highest to the lowest. Each cast keeps only the
// low 8 bits, which drops the channels above.
engine::Color32 UIWidget::UintToColor32(std::uint32_t color) {
    return engine::Color32{static_cast<std::uint8_t>(color >> 24), static_cast<std::uint8_t>(color >> 16),
                           static_cast<std::uint8_t>(color >> 8), static_cast<std::uint8_t>(color)};
}

// The main event of each entry loses its listeners (the template's stay).
void UIWidget::OnDestroy() {
    // Goes by index because RemoveAllListener takes a slot number; slots that are empty or whose
    // component is gone are skipped.
    for (std::size_t i = 0; i < m_components.size(); ++i)
        if (m_components[i]) RemoveAllListener(static_cast<int>(i));
}

void UIWidget::SetColor(int key, std::uint32_t color) {
    // Here and in the methods below the lookup result is used at once, so the slot must hold a
    // component of the named type.
    TryFindComponent<engine::Graphic>(key, "Graphic")->SetColor(UintToColor(color));
}

// The channels are passed on as they are, on the 0 to 1 scale that UintToColor produces, not 0 to
// 255.
void UIWidget::SetColor(int key, float r, float g, float b, float a) {
    TryFindComponent<engine::Graphic>(key, "Graphic")->SetColor(engine::Color{r, g, b, a});
}

void UIWidget::SetAlpha(int key, float a) {
    engine::Graphic* graphic = TryFindComponent<engine::Graphic>(key, "Graphic");
    // The colour is read and written back whole so that only alpha changes.
    engine::Color c = graphic->GetColor();
    c.a = a;
    graphic->SetColor(c);
}

void UIWidget::SetInteractable(int key, bool interactable) {
    TryFindComponent<engine::Selectable>(key, "Selectable")->SetInteractable(interactable);
}

void UIWidget::SetText(int key, std::string_view content) {
    TryFindComponent<engine::Text>(key, "Text")->SetText(content);
}

void UIWidget::SetInPutText(int key, const std::string& content) {
    TryFindComponent<engine::InputField>(key, "InputField")->SetText(content);
}

void UIWidget::SetInPutInteractable(int key, bool state) {
    TryFindComponent<engine::InputField>(key, "InputField")->SetInteractable(state);
}

std::string UIWidget::GetInputText(int key) const {
    return TryFindComponent<engine::InputField>(key, "InputField")->Text();
}

void UIWidget::SetInputFieldValue(int key, const std::string& str) {
    TryFindComponent<engine::InputField>(key, "InputField")->SetText(str);
}

std::string UIWidget::GetInputFieldValue(int key) const {
    return TryFindComponent<engine::InputField>(key, "InputField")->Text();
}

// Writes to the label that displays the field and not to the field's text, which is what
// GetInputFieldValue reads. A field without a label is left alone.
void UIWidget::SetFieldValue(int key, std::string_view str) {
    if (engine::Text* label = TryFindComponent<engine::InputField>(key, "InputField")->textComponent.Get())
        label->SetText(str);
}

// Changes a group bound to a slot; SetGroupAlpha is the one for the widget's own group.
void UIWidget::SetGroupVisible(int key, float alpha) {
    TryFindComponent<engine::CanvasGroup>(key, "CanvasGroup")->SetAlpha(alpha);
}

// Any kind of component will do, since only the object it sits on matters. The call is skipped
// when the state already fits.
void UIWidget::SetObjActive(int key, bool active) {
    engine::GameObject* go = TryFindComponent<engine::Component>(key, "Component")->GetGameObject();
    if (go->ActiveSelf() != active) go->SetActive(active);
}

// Tells the object's own switch, which can be on while a parent is inactive and nothing is
// visible.
bool UIWidget::GetObjActive(int key) const {
    return TryFindComponent<engine::Component>(key, "Component")->GetGameObject()->ActiveSelf();
}

// Switches just this one component; SetObjActive switches the object with everything on it.
void UIWidget::SetEnabled(int key, bool enabled) {
    TryFindComponent<engine::Behaviour>(key, "Behaviour")->SetEnabled(enabled);
}

float UIWidget::GetSliderValue(int key) const {
    return TryFindComponent<engine::Slider>(key, "Slider")->value();
}

void UIWidget::SetSliderValue(int key, float value, bool ain) {
    engine::Slider* slider = TryFindComponent<engine::Slider>(key, "Slider");
    if (!ain) {
        slider->SetValue(value);
        return;
    }
    // The tween can outlast the slider. Once the slider is gone the reading function answers 0 and
    // the writing one does nothing, so no dead pointer is used.
    engine::Ref<engine::Slider> ref(slider);
    // The start value is read through the first function and changes linearly: from 0.2 to 0.8 the
    // slider stands at 0.5 after half a second.
    engine::DOTween::To([ref] { return ref ? ref->value() : 0.0f; },
                        [ref](const float& v) {
                            if (ref) ref->SetValue(v);
                        },
                        value, kWidgetTweenSeconds)
        ->SetEase(engine::Ease::Linear)
        .SetUpdate(false)
        .SetTarget(slider);
}

void UIWidget::SetSliderMaxValue(int key, std::int32_t max) {
    // A float holds whole numbers exactly only up to 16777216; larger limits may be rounded.
    TryFindComponent<engine::Slider>(key, "Slider")->SetMaxValue(static_cast<float>(max));
}

void UIWidget::SetSliderInteractable(int key, bool b) {
    TryFindComponent<engine::Slider>(key, "Slider")->SetInteractable(b);
}

bool UIWidget::GetSliderInteractable(int key) const {
    return TryFindComponent<engine::Slider>(key, "Slider")->Interactable();
}

float UIWidget::GetScrollbarValue(int key) const {
    return TryFindComponent<engine::Scrollbar>(key, "Scrollbar")->value();
}

void UIWidget::SetScrollbarValue(int key, float value, bool ain) {
    engine::Scrollbar* bar = TryFindComponent<engine::Scrollbar>(key, "Scrollbar");
    // Both branches set the bar's size: at once, or step by step over the tween below.
    if (!ain) {
        bar->SetSize(value);
        return;
    }
    // Held by Ref for the same reason as in SetSliderValue: the bar may be destroyed while the
    // tween is still running.
    engine::Ref<engine::Scrollbar> ref(bar);
    engine::DOTween::To([ref] { return ref ? ref->size() : 0.0f; },
                        [ref](const float& v) {
                            if (ref) ref->SetSize(v);
                        },
                        value, kWidgetTweenSeconds)
        ->SetEase(engine::Ease::Linear)
        .SetUpdate(false)
        .SetTarget(bar);
}

void UIWidget::ToggleSetGroup(int key, engine::ToggleGroup* toggleGroup) {
    TryFindComponent<engine::Toggle>(key, "Toggle")->SetGroup(toggleGroup);
}

void UIWidget::SetToggleIsOn(int key, bool isOn) {
    TryFindComponent<engine::Toggle>(key, "Toggle")->SetIsOn(isOn);
}

bool UIWidget::GetToggleIsOn(int key) const {
    return TryFindComponent<engine::Toggle>(key, "Toggle")->isOn();
}

void UIWidget::SetFollowTarget(int key, engine::Transform* tra) {
    auto* constraint = TryFindComponent<engine::PositionConstraint>(key, "PositionConstraint");
    // Drops the first source before adding the new one, so with one source or none before, the new
    // target ends up as the only one.
    if (constraint->sourceCount() > 0) constraint->RemoveSource(0);
    constraint->AddSource(engine::ConstraintSource{engine::Ref<engine::Transform>(tra), 1.0f});
}

void UIWidget::SetFollowTargetOffSet(int key, engine::Vector3 offset) {
    // Replaces the former offset; repeated calls do not add up.
    TryFindComponent<engine::PositionConstraint>(key, "PositionConstraint")->translationOffset = offset;
}

engine::ListenerId UIWidget::AddClickListener(int key, std::function<void()> action, bool reset) {
    engine::Button* button = TryFindComponent<engine::Button>(key, "Button");
    // With reset every listener on the button goes, including those added elsewhere. Without it,
    // calling twice with the same action makes it run twice per click.
    if (reset) button->onClick.RemoveAllListeners();
    // Keep the returned id if this one listener is to be taken off again, as RemoveClickListener
    // needs it.
    return button->onClick.AddListener(engine::Unowned(std::move(action)));
}

void UIWidget::RemoveClickListener(int key, engine::ListenerId action) {
    TryFindComponent<engine::Button>(key, "Button")->onClick.RemoveListener(action);
}

void UIWidget::RemoveAllClickListener(int key) {
    TryFindComponent<engine::Button>(key, "Button")->onClick.RemoveAllListeners();
}

void UIWidget::RemoveAllListener(int key) {
    // Uses Get and not TryFindComponent, so an empty slot or a type without an event listed here
    // is passed over quietly. OnDestroy relies on that when it runs through slots of mixed types.
    engine::Component* c = Get(key);
    if (auto* button = dynamic_cast<engine::Button*>(c))
        button->onClick.RemoveAllListeners();
    else if (auto* toggle = dynamic_cast<engine::Toggle*>(c))
        toggle->onValueChanged.RemoveAllListeners();
    else if (auto* slider = dynamic_cast<engine::Slider*>(c))
        slider->onValueChanged.RemoveAllListeners();
    else if (auto* scroll = dynamic_cast<engine::ScrollRect*>(c))
        scroll->onValueChanged.RemoveAllListeners();
    else if (auto* input = dynamic_cast<engine::InputField*>(c))
        input->onValueChanged.RemoveAllListeners();
}

void UIWidget::SetScale(int key, float scale) {
    TransformAt(key)->SetLocalScale(engine::Vector3{scale, scale, scale});
}

// Changes one axis and keeps the other two: scale 2 on the y axis turns (1, 1, 1) into (1, 2, 1).
void UIWidget::SetScale(int key, float scale, std::int32_t axle) {
    engine::Transform* t = TransformAt(key);
    engine::Vector3 s = t->LocalScale();
    switch (static_cast<AxleType>(axle)) {
        case AxleType::x:
            s.x = scale;
            break;
        case AxleType::y:
            s.y = scale;
            break;
        case AxleType::z:
            s.z = scale;
            break;
        default:
            // An unknown axis number leaves the scale untouched. The slot has been looked up by
            // then, so a wrong slot still throws.
            return;
    }
    t->SetLocalScale(s);
}

void UIWidget::SetScale(int key, float x, float y, float z) {
    TransformAt(key)->SetLocalScale(engine::Vector3{x, y, z});
}

void UIWidget::SetAnchoredPosition(int key, engine::Vector2 position) {
    TryFindComponent<engine::RectTransform>(key, "RectTransform")->SetAnchoredPosition(position);
}

void UIWidget::SetAnchoredPosition(int key, float x, float y) {
    SetAnchoredPosition(key, engine::Vector2{x, y});
}

void UIWidget::SetPositionX(int key, float x) {
    engine::RectTransform* rect = TryFindComponent<engine::RectTransform>(key, "RectTransform");
    // The current y is read back in, because the position can only be set as a pair.
    rect->SetAnchoredPosition(engine::Vector2{x, rect->AnchoredPosition().y});
}

// Moves relative to where the element stands: (10, 5) with an offset of (3, -2) becomes (13, 3),
// and each further call moves it again.
void UIWidget::SetAnchoredPositionOffset(int key, float x, float y) {
    engine::RectTransform* rect = TryFindComponent<engine::RectTransform>(key, "RectTransform");
    const engine::Vector2 at = rect->AnchoredPosition();
    rect->SetAnchoredPosition(engine::Vector2{at.x + x, at.y + y});
}

// Works on the Transform's local position, measured from the parent's origin, whereas SetPositionX
// sets the position relative to the anchors.
void UIWidget::SetLocalPositionX(int key, float x) {
    engine::Transform* t = TryFindComponent<engine::RectTransform>(key, "RectTransform")->GetTransform();
    engine::Vector3 p = t->LocalPosition();
    p.x = x;
    t->SetLocalPosition(p);
}

void UIWidget::SetLocalPositionY(int key, float y) {
    engine::Transform* t = TryFindComponent<engine::RectTransform>(key, "RectTransform")->GetTransform();
    engine::Vector3 p = t->LocalPosition();
    p.y = y;
    t->SetLocalPosition(p);
}

void UIWidget::SetLocalPositionZ(int key, float z) {
    engine::Transform* t = TryFindComponent<engine::RectTransform>(key, "RectTransform")->GetTransform();
    engine::Vector3 p = t->LocalPosition();
    p.z = z;
    t->SetLocalPosition(p);
}

float UIWidget::GetLocalPositionX(int key) const {
    return TryFindComponent<engine::RectTransform>(key, "RectTransform")->GetTransform()->LocalPosition().x;
}

void UIWidget::SetOffsetMinY(int key, float y) {
    engine::RectTransform* rect = TryFindComponent<engine::RectTransform>(key, "RectTransform");
    // Only the lower offset along y is replaced; x is read back so that it stays.
    rect->SetOffsetMin(engine::Vector2{rect->OffsetMin().x, y});
}

// Sets the final width whatever the anchors are; the anchors themselves stay as they are.
void UIWidget::SetWidth(int key, float w) {
    TryFindComponent<engine::RectTransform>(key, "RectTransform")
        ->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w);
}

void UIWidget::SetHeight(int key, float h) {
    TryFindComponent<engine::RectTransform>(key, "RectTransform")
        ->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
}

// Reads the resulting rectangle, so a stretched element reports its real width and not its size
// delta.
float UIWidget::GetWidth(int key) const {
    return TryFindComponent<engine::RectTransform>(key, "RectTransform")->GetRect().width;
}

float UIWidget::GetHeight(int key) const {
    return TryFindComponent<engine::RectTransform>(key, "RectTransform")->GetRect().height;
}

// Puts both anchors on the same point in the middle, so the element no longer stretches with its
// parent. The anchored position is not reset, so an element with an offset stays off centre by
// that amount.
void UIWidget::SetCenteredPosition(int key) {
    engine::RectTransform* rect = TryFindComponent<engine::RectTransform>(key, "RectTransform");
    const engine::Vector2 center{0.5f, 0.5f};
    rect->SetAnchorMin(center);
    rect->SetAnchorMax(center);
    rect->SetPivot(center);
}

// Makes the element fill its parent: the anchors go to opposite corners, and a size delta of zero
// then means no difference from the parent's size.
void UIWidget::SetAlignmentFromAllParentEdge(int key) {
    engine::RectTransform* rect = TryFindComponent<engine::RectTransform>(key, "RectTransform");
    rect->SetAnchorMin(engine::Vector2{0.0f, 0.0f});
    rect->SetAnchorMax(engine::Vector2{1.0f, 1.0f});
    rect->SetSizeDelta(engine::Vector2{});
    rect->SetAnchoredPosition(engine::Vector2{});
}

void UIWidget::SetInsetAndSizeFromParentEdge(int key, std::int32_t edge, float inset, float size) {
    engine::RectTransform* rect = TryFindComponent<engine::RectTransform>(key, "RectTransform");
    // The number is cast to the edge type below, so values outside 0 to 3 are ignored first.
    if (edge < 0 || edge > 3) return;
    rect->SetInsetAndSizeFromParentEdge(static_cast<engine::RectTransform::Edge>(edge), inset, size);
}

namespace {

// Moves one edge of the rectangle in by t: the position along the axis becomes `at`, the size
// delta across it −t.
void WidgetInsetEdge(engine::RectTransform* rect, bool vertical, float at, float t) {
    engine::Transform* tr = rect->GetTransform();
    engine::Vector3 local = tr->LocalPosition();
    (vertical ? local.y : local.x) = at;
    tr->SetLocalPosition(local);
    // Read only after the local position has been written, so that the value of the other axis is
    // the current one.
    engine::Vector2 anchored = rect->AnchoredPosition();
    (vertical ? anchored.y : anchored.x) = at;
    rect->SetAnchoredPosition(anchored);
    engine::Vector2 size = rect->SizeDelta();
    (vertical ? size.y : size.x) = -t;
    // Only the size along the chosen axis changes; the other one goes back as it was read.
    rect->SetSizeDelta(size);
}

}  // namespace

void UIWidget::SetInsetAndSizeFromParentEdgeTop(int key, float t) {
    // With stretched anchors and a centred pivot, t = 40 makes the element 40 shorter and moves
    // its middle down by 20: the top edge comes in by 40 and the bottom edge stays.
    WidgetInsetEdge(TryFindComponent<engine::RectTransform>(key, "RectTransform"), true, -t / 2.0f, t);
}

void UIWidget::SetInsetAndSizeFromParentEdgeBottom(int key, float t) {
    // The opposite sign moves the middle up, so for t = 40 the bottom edge comes in by 40 and the
    // top edge stays.
    WidgetInsetEdge(TryFindComponent<engine::RectTransform>(key, "RectTransform"), true, t / 2.0f, t);
}

void UIWidget::SetInsetAndSizeFromParentEdgeLeft(int key, float t) {
    // The same calculation along x: the middle moves right by half of t, which leaves the right
    // edge in place.
    WidgetInsetEdge(TryFindComponent<engine::RectTransform>(key, "RectTransform"), false, t / 2.0f, t);
}

void UIWidget::SetInsetAndSizeFromParentEdgeRight(int key, float t) {
    // The middle moves left by half of t, which leaves the left edge in place.
    WidgetInsetEdge(TryFindComponent<engine::RectTransform>(key, "RectTransform"), false, -t / 2.0f, t);
}

// Sets the rotation outright and does not add to it; any tilt about x or y is set to 0.
void UIWidget::RotationZ(int key, float angle) {
    TryFindComponent<engine::RectTransform>(key, "RectTransform")
        ->GetTransform()
        ->SetLocalEulerAngles(engine::Vector3{0.0f, 0.0f, angle});
}

void UIWidget::SetChaildIndex(int key, int i) {
    TryFindComponent<engine::RectTransform>(key, "RectTransform")->GetTransform()->SetSiblingIndex(i);
}

int UIWidget::GetChaildIndex(int key) const {
    return TryFindComponent<engine::RectTransform>(key, "RectTransform")->GetTransform()->GetSiblingIndex();
}

// Counts a number label up or down to endValue. A label that is empty or not a number starts from
// 0.
void UIWidget::FlittRollText(int key, float endValue) {
    engine::Text* label = TryFindComponent<engine::Text>(key, "Text");
    engine::Ref<engine::Text> ref(label);
    // The running value is kept apart from the label because the label shows whole numbers only;
    // reading it back from there would lose the fraction. It is shared since both functions of the
    // tween outlive this call.
    auto shown = std::make_shared<float>(WidgetLabelNumber(label->text()));
    engine::DOTween::To([shown] { return *shown; },
                        [shown, ref](const float& v) {
                            *shown = v;
                            // Cuts off towards zero: 15.7 shows as "15" and -3.9 as "-3".
                            if (ref) ref->SetText(std::to_string(static_cast<long long>(std::trunc(v))));
                        },
                        endValue, kWidgetTweenSeconds)
        ->SetTarget(label);
}

// The layouts are rebuilt before the call returns, one pass for each RectTransform found, so the
// cost grows with the size of the tree below the element.
void UIWidget::DelayRebuildLayout(int key) {
    engine::Component* element = TryFindComponent<engine::Component>(key, "Component");
    for (engine::RectTransform* rect : element->GetComponentsInChildren<engine::RectTransform>(false))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void UIWidget::SetCull(int key, bool isCull) {
    TryFindComponent<engine::CanvasRenderer>(key, "CanvasRenderer")->SetCull(isCull);
}

void UIWidget::DOPlay(int key) {
    TryFindComponent<engine::DOTweenAnimation>(key, "DOTweenAnimation")->DOPlay();
}

void UIWidget::DORestart(int key) {
    TryFindComponent<engine::DOTweenAnimation>(key, "DOTweenAnimation")->DORestart();
}

void UIWidget::DORewind(int key) {
    TryFindComponent<engine::DOTweenAnimation>(key, "DOTweenAnimation")->DORewind();
}

void UIWidget::DOPause(int key) {
    TryFindComponent<engine::DOTweenAnimation>(key, "DOTweenAnimation")->DOPause();
}

void UIWidget::SetHSpacing(int key, float spacing) {
    TryFindComponent<engine::HorizontalLayoutGroup>(key, "HorizontalLayoutGroup")->spacing = spacing;
}

// Changes just the right padding; the other three sides keep their values.
void UIWidget::SetHRight(int key, std::int32_t n) {
    TryFindComponent<engine::HorizontalLayoutGroup>(key, "HorizontalLayoutGroup")->padding.right = n;
}

void UIWidget::SetPreferredW(int key, float n) {
    TryFindComponent<engine::LayoutElement>(key, "LayoutElement")->SetPreferredWidth(n);
}

void UIWidget::SetPreferredH(int key, float n) {
    TryFindComponent<engine::LayoutElement>(key, "LayoutElement")->SetPreferredHeight(n);
}

// Slot k holds the widget to copy and k1 the parent for the copy. Both are looked up before
// anything is created, and each call makes a further copy.
UIWidget* UIWidget::InstantiateObj(int k, int k1) {
    UIWidget* original = TryFindComponent<UIWidget>(k, "UIWidget");
    engine::RectTransform* parent = TryFindComponent<engine::RectTransform>(k1, "RectTransform");
    return engine::Instantiate(original, parent->GetTransform(), false);
}

void UIWidget::RegisterCopyRedirect() {
    // The static initialiser runs once even with several threads, so repeated calls do not
    // register the redirect again.
    static const bool registered = [] {
        engine::RegisterCloneRedirect(
            &engine::CloneRedirectAppliesTo<UIWidget>,
            [](engine::Component& copy, const engine::CloneCounterpart& counterpart) {
                // A cloned widget's slots first point at the template's components. Each filled
                // slot is switched to the matching component of the copy; otherwise SetText on the
                // copy would change the template's label.
                if (auto* widget = dynamic_cast<UIWidget*>(&copy))
                    for (engine::Ref<engine::Component>& ref : widget->m_components)
                        if (engine::Component* c = ref.Get())
                            ref = dynamic_cast<engine::Component*>(counterpart(c));
            });
        return true;
    }();
    (void)registered;
}

void UIWidget::DestoryObj() {
    // Removes the whole object with everything on it, not just this component.
    engine::Destroy(GetGameObject());
}

// The object and component forms of the per-object events' Create: the index is the object's
// recorded-object component's, added (with its CacheObject event) when the object has none.
#include "foundation/patch/patch_hook.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "replay/record_object.h"
#include "replay/replay_object_event.h"

using Rw::Reflection::ValueList;

namespace {
// Turns a null component into a null object, so the null test in the object forms covers both
// cases.
engine::GameObject* ObjectOf(engine::Component* component) {
    return component ? component->GetGameObject() : nullptr;
}
}  // namespace

std::shared_ptr<ReplayObjectEventSingle> ReplayObjectEventSingle::Create(engine::GameObject* object,
                                                                         Event kind) {
    // The hook stands ahead of the null test, so it is reached for a null object too. In this file
    // 1 marks the object form and 2 the component form.
    RW_PATCH_STATIC_OVERLOAD(ReplayObjectEventSingle, Create, 1, object, kind);
    // Leaves before GetIndex, which could make something a recorded object. Callers have to expect
    // a null result.
    if (!object) return nullptr;
    // The index argument selects the index form of Create, so this is not a recursion.
    return Create(RecordObject::GetIndex(object), kind);
}

std::shared_ptr<ReplayObjectEventSingle> ReplayObjectEventSingle::Create(engine::Component* component,
                                                                         Event kind) {
    RW_PATCH_STATIC_OVERLOAD(ReplayObjectEventSingle, Create, 2, component, kind);
    // Goes through the object form and not straight to the index, so a component without an object
    // is turned away there and the object form's hook runs as well.
    return Create(ObjectOf(component), kind);
}

std::shared_ptr<ReplayObjectEvent> ReplayObjectEvent::Create(engine::GameObject* object, Event kind,
                                                             ValueList ps) {
    RW_PATCH_STATIC_OVERLOAD(ReplayObjectEvent, Create, 1, object, kind, ps);
    if (!object) return nullptr;
    // The list is moved on, not copied, so nothing may read ps after this call; the hook above
    // still sees it whole.
    return Create(RecordObject::GetIndex(object), kind, std::move(ps));
}

std::shared_ptr<ReplayObjectEvent> ReplayObjectEvent::Create(engine::Component* component, Event kind,
                                                             ValueList ps) {
    RW_PATCH_STATIC_OVERLOAD(ReplayObjectEvent, Create, 2, component, kind, ps);
    // Second hop for the same list: moved into the object form here and moved again from there
    // into the index form.
    return Create(ObjectOf(component), kind, std::move(ps));
}

std::shared_ptr<ReplayObjectEventByte> ReplayObjectEventByte::Create(engine::GameObject* object, Event kind,
                                                                     std::uint8_t value) {
    RW_PATCH_STATIC_OVERLOAD(ReplayObjectEventByte, Create, 1, object, kind, value);
    if (!object) return nullptr;
    return Create(RecordObject::GetIndex(object), kind, value);
}

std::shared_ptr<ReplayObjectEventByte> ReplayObjectEventByte::Create(engine::Component* component, Event kind,
                                                                     std::uint8_t value) {
    RW_PATCH_STATIC_OVERLOAD(ReplayObjectEventByte, Create, 2, component, kind, value);
    return Create(ObjectOf(component), kind, value);
}

// Takes no kind, since the record type stands for it. The byte passes through unchanged, so the
// caller has already scaled it by 255.
std::shared_ptr<ReplayObjectEventFillAmount> ReplayObjectEventFillAmount::Create(engine::GameObject* object,
                                                                                 std::uint8_t value) {
    RW_PATCH_STATIC_OVERLOAD(ReplayObjectEventFillAmount, Create, 1, object, value);
    if (!object) return nullptr;
    return Create(RecordObject::GetIndex(object), value);
}

std::shared_ptr<ReplayObjectEventFillAmount> ReplayObjectEventFillAmount::Create(engine::Component* component,
                                                                                 std::uint8_t value) {
    RW_PATCH_STATIC_OVERLOAD(ReplayObjectEventFillAmount, Create, 2, component, value);
    return Create(ObjectOf(component), value);
}

std::shared_ptr<ReplayObjectEventSliderValue> ReplayObjectEventSliderValue::Create(engine::GameObject* object,
                                                                                   std::uint8_t value) {
    RW_PATCH_STATIC_OVERLOAD(ReplayObjectEventSliderValue, Create, 1, object, value);
    if (!object) return nullptr;
    return Create(RecordObject::GetIndex(object), value);
}

std::shared_ptr<ReplayObjectEventSliderValue> ReplayObjectEventSliderValue::Create(
    engine::Component* component, std::uint8_t value) {
    RW_PATCH_STATIC_OVERLOAD(ReplayObjectEventSliderValue, Create, 2, component, value);
    // Both hooks run for a component, this form's first and then the object form's.
    return Create(ObjectOf(component), value);
}

std::shared_ptr<ReplayObjectEventSetParent> ReplayObjectEventSetParent::Create(
    engine::GameObject* object, engine::GameObject* parent, const engine::Vector3& postion,
    const engine::Quaternion& rotation, const engine::Vector3& scale) {
    RW_PATCH_STATIC(ReplayObjectEventSetParent, Create, object, parent, postion, rotation, scale);
    // Tested before the parent is looked at, so a call without an object does not make the parent
    // a recorded object.
    if (!object) return nullptr;
    // Taken in a statement of its own because C++ leaves the order of function arguments open.
    // When neither object is recorded yet, the parent gets its index and its CacheObject event
    // first, so playback meets the parent before the child that refers to it.
    const std::uint16_t parentIndex = parent ? RecordObject::GetIndex(parent) : 0;
    return std::make_shared<ReplayObjectEventSetParent>(RecordObject::GetIndex(object), parentIndex, postion,
                                                        rotation, scale);
}

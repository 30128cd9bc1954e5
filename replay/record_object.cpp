/*
 * Ties a live game object to a 16-bit replay index and turns its state into recorder events and
 * packed transform keys. An object gets its record either with an index the caller supplies or on
 * demand from the cache ring, and RecordManager keeps the binding from index to component. State
 * then flows out through UpdateParent and the transform methods, driven by UpdateObject or by the
 * engine's Update once SetRecord has switched it on. The is_destroy flag is the shared end mark:
 * whichever path sets it first decides how the object ends, and later paths do nothing.
 */
#include "replay/record_object.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "replay/record_byte.h"
#include "replay/record_manager.h"
#include "replay/record_object_path.h"
#include "replay/replay_event.h"
#include "replay/replay_object_event.h"

using Rw::Reflection::Value;
using Rw::Reflection::ValueList;

namespace {

// The change tests the detectors share.
bool SameParent(const engine::Ref<engine::Transform>& a, const engine::Ref<engine::Transform>& b) {
    return a == b;
}
// Compares squared lengths to spare a square root: positions less than 0.1 units apart count as
// equal.
bool SamePostion(const engine::Vector3& a, const engine::Vector3& b) {
    return (a - b).SqrMagnitude() < 0.1f * 0.1f;
}
// A quaternion and its negation describe the same rotation, hence the absolute value. A dot
// product of 0.95 corresponds to about 36 degrees between the two rotations, so smaller turns
// count as equal.
bool SameRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
    return std::fabs(engine::Quaternion::Dot(a, b)) > 0.95f;
}
bool SameScale(const engine::Vector3& a, const engine::Vector3& b) {
    return (a - b).SqrMagnitude() < 0.01f;
}

// The next index of a ring [first, last] after `last_handed`, skipping indices still bound.
std::uint16_t NextFree(std::uint16_t& counter, std::uint16_t first, std::uint16_t last, const char* ring) {
    const std::uint32_t size = static_cast<std::uint32_t>(last - first) + 1;
    for (std::uint32_t tries = 0; tries < size; ++tries) {
        counter = static_cast<std::uint16_t>(counter + 1);
        const std::uint16_t handed = counter;
        // Wraps to one below the start because the next try increments first. In the allocated
        // ring 60000 is tried, the counter becomes 30000, and the following try is 30001.
        if (counter >= last) counter = static_cast<std::uint16_t>(first - 1);
        if (!RecordManager::BoundObject(handed)) return handed;
    }
    RecordManager::ReportOverflow(std::string("every ") + ring + " replay index is bound to a live object");
    return 0;
}

}  // namespace

RecordObject::RecordObject()
    : cache_parent(&SameParent),
      cache_postion(&SamePostion),
      cache_rotation(&SameRotation),
      cache_scale(&SameScale) {
    RW_PATCH_CTOR(RecordObject);
}

RecordObject::~RecordObject() {
    // A component freed without its destroy callbacks (Awake never ran on an inactive object).
    EndByEngine();
}

std::uint16_t RecordObject::AllocIndex() {
    RW_PATCH_STATIC(RecordObject, AllocIndex);
    return NextFree(Index_Alloc, kAllocFirst, kAllocLast, "allocated");
}

std::uint16_t RecordObject::CacheIndex() {
    RW_PATCH_STATIC(RecordObject, CacheIndex);
    return NextFree(Index_Cache, kCacheFirst, kCacheLast, "cache");
}

// Puts both counters one below their rings, so the next tries are 30001 and 1. Bindings are left
// alone, and indices still bound are skipped as usual.
void RecordObject::ClearIndex() {
    RW_PATCH_STATIC(RecordObject, ClearIndex);
    Index_Alloc = kAllocFirst - 1;
    Index_Cache = kCacheFirst - 1;
}

// A component already marked as ended can still be attached to the object, so it is passed over
// and the object can receive a fresh record.
RecordObject* RecordObject::GetActiveRecord(engine::GameObject* object) {
    RW_PATCH_STATIC(RecordObject, GetActiveRecord, object);
    if (!object) return nullptr;
    for (int i = 0, n = object->ComponentCount(); i < n; ++i) {
        auto* record = dynamic_cast<RecordObject*>(object->GetComponentAt(i));
        if (record && !record->is_destroy) return record;
    }
    return nullptr;
}

RecordObject* RecordObject::AddWithIndex(engine::GameObject* object, std::uint16_t index) {
    RecordObject* record = object->AddComponent<RecordObject>();
    record->index = index;
    // Index 0 means "no index" and is never bound; such a record exists on the object but its
    // parent and transform updates write nothing.
    if (index != 0) RecordManager::BindObject(index, record);
    return record;
}

RecordObject* RecordObject::Alloc(engine::GameObject* object, std::uint16_t index) {
    RW_PATCH_STATIC(RecordObject, Alloc, object, index);
    if (!object) return nullptr;
    // An existing record wins and the index passed in is ignored: an object already cached as 12
    // keeps 12 even when called with 30005. Callers must read the index from the returned record.
    if (RecordObject* active = GetActiveRecord(object)) return active;
    return AddWithIndex(object, index);
}

RecordObject* RecordObject::Cache(engine::GameObject* object) {
    RW_PATCH_STATIC(RecordObject, Cache, object);
    if (!object) return nullptr;
    RecordObject* record = GetActiveRecord(object);
    bool created = false;
    if (!record) {
        const std::uint16_t index = CacheIndex();
        if (index == 0) return nullptr;  // the ring is full: the object stays unrecorded
        record = AddWithIndex(object, index);
        created = true;
    }
    // The event that links index and hierarchy path is written when the record is created, and
    // again for a known object whenever IsCurrFrame answers false. Records with an allocated index
    // never write it.
    if (record->IsCache() && (created || !RecordManager::IsCurrFrame())) {
        engine::Ref<engine::GameObject> target(object);
        const std::uint16_t index = record->index;
        RecordManager::RecordEvent([target, index]() -> std::shared_ptr<ReplayDataBase> {
            return ReplayEvent::Create(
                ReplayEventKind::CacheObject,
                ValueList{Value::From(index), Value::From(RecordObjectPath::GetFullpath(target.Get()))});
        });
    }
    return record;
}

// More than a lookup: an object without an active record gets one here, using up a cache index.
// The result is 0 for a null object or a full ring.
std::uint16_t RecordObject::GetIndex(engine::GameObject* object) {
    RW_PATCH_STATIC_OVERLOAD(RecordObject, GetIndex, 0, object);
    RecordObject* record = Cache(object);
    return record ? record->GetIndex() : 0;
}

// The field keeps its number after the end, but callers see 0, which is what stops the parent and
// transform updates of an ended record.
std::uint16_t RecordObject::GetIndex() const {
    RW_PATCH_OVERLOAD(RecordObject, GetIndex, 1);
    return is_destroy ? 0 : index;
}

bool RecordObject::IsCache() const {
    RW_PATCH(RecordObject, IsCache);
    return index >= kCacheFirst && index <= kCacheLast;
}

void RecordObject::SetRecord(bool on) {
    RW_PATCH(RecordObject, SetRecord, on);
    if (!is_destroy) is_record_transform = on;
}

void RecordObject::UpdateObject() {
    RW_PATCH(RecordObject, UpdateObject);
    if (is_destroy) return;
    // Forgets the parent noted earlier, so that UpdateParent below writes a SetParent event even
    // if the parent has not changed.
    cache_parent.Clear();
    const std::uint16_t idx = index;
    const std::uint8_t active = GetGameObject()->ActiveSelf() ? 1 : 0;
    RecordManager::RecordObjectEvent([idx, active]() -> std::shared_ptr<ReplayObjectEventBase> {
        return ReplayObjectEventByte::Create(idx, ReplayObjectEventKind::UpdateObject, active);
    });
    UpdateParent();
    UpdateTransform();
}

void RecordObject::UpdateParent() {
    RW_PATCH(RecordObject, UpdateParent);
    if (GetIndex() == 0) return;  // none, or ended
    engine::Transform* own = GetGameObject()->GetTransform();
    engine::Transform* parent = own->Parent();
    // The parent is handled before this object's own event, so anything recorded about it comes
    // earlier. This happens even when this object's parent is unchanged.
    if (parent) RecordManager::UpdateParent(parent->GetGameObject());
    if (!cache_parent.Cache(engine::Ref<engine::Transform>(parent))) return;
    engine::GameObject* object = GetGameObject();
    engine::GameObject* parentObject = parent ? parent->GetGameObject() : nullptr;
    const engine::Vector3 postion = own->Position();
    const engine::Quaternion rotation = own->Rotation();
    const engine::Vector3 scale = own->LocalScale();
    RecordManager::RecordObjectEvent([object, parentObject, postion, rotation, scale] {
        return std::static_pointer_cast<ReplayObjectEventBase>(
            ReplayObjectEventSetParent::Create(object, parentObject, postion, rotation, scale));
    });
    cache_postion.Clear();
    cache_rotation.Clear();
    cache_scale.Clear();
}

void RecordObject::UpdateTransform() {
    RW_PATCH(RecordObject, UpdateTransform);
    engine::Transform* own = GetGameObject()->GetTransform();
    UpdatePostion(own);
    UpdateRotation(own);
    UpdateScale(own);
}

void RecordObject::UpdatePostion(engine::Transform* transform) {
    RW_PATCH(RecordObject, UpdatePostion, transform);
    if (GetIndex() == 0 || !transform) return;
    // The first position call on a record that has an index writes no key; rotation and scale have
    // no such skip, so the first UpdateTransform yields only those two.
    if (first_skip) {
        first_skip = false;
        return;
    }
    std::int16_t x = 0, y = 0, z = 0;
    RecordByte::Postion3ToBytes(transform->Position(), x, y, z);
    RecordManager::RecordPostion(index, x, y, z);
}

void RecordObject::UpdateRotation(engine::Transform* transform) {
    RW_PATCH_OVERLOAD(RecordObject, UpdateRotation, 0, transform);
    if (GetIndex() == 0 || !transform) return;
    std::uint8_t x = 0, y = 0, z = 0, w = 0;
    RecordByte::QuaternionToBytes(transform->Rotation(), x, y, z, w);
    RecordManager::RecordRotation(index, x, y, z, w);
}

void RecordObject::UpdateRotation() {
    RW_PATCH_OVERLOAD(RecordObject, UpdateRotation, 1);
    UpdateRotation(GetGameObject()->GetTransform());
}

void RecordObject::UpdateScale(engine::Transform* transform) {
    RW_PATCH_OVERLOAD(RecordObject, UpdateScale, 0, transform);
    if (GetIndex() == 0 || !transform) return;
    std::int16_t x = 0, y = 0, z = 0;
    RecordByte::Scale3ToShorts(transform->LocalScale(), x, y, z, 10.0f);
    RecordManager::RecordScale(index, x, y, z);
}

void RecordObject::UpdateScale() {
    RW_PATCH_OVERLOAD(RecordObject, UpdateScale, 1);
    UpdateScale(GetGameObject()->GetTransform());
}

void RecordObject::CallDestroy() {
    RW_PATCH(RecordObject, CallDestroy);
    if (is_destroy) return;
    // Set before the engine is asked to destroy the component, so the later OnDestroy and
    // destructor return at once and write no Destroy event. CallDestroyEnd relies on the same
    // order.
    is_destroy = true;
    engine::Destroy(this);
}

void RecordObject::CallDestroyEnd() {
    RW_PATCH(RecordObject, CallDestroyEnd);
    if (is_destroy) return;
    is_destroy = true;
    // An object from the scene, say index 12, loses only this component, while one with index
    // 30005 is destroyed whole. Index 0 lies outside the cache ring and also takes the second
    // branch.
    if (IsCache())
        engine::Destroy(this);
    else
        engine::Destroy(GetGameObject());
}

void RecordObject::Update() {
    RW_PATCH(RecordObject, Update);
    if (!is_record_transform || is_destroy) return;
    UpdateParent();
    UpdateTransform();
}

void RecordObject::OnDestroy() {
    RW_PATCH(RecordObject, OnDestroy);
    EndByEngine();
}

// Reached from both OnDestroy and the destructor; the flag lets only the first call through, so at
// most one Destroy event is written.
void RecordObject::EndByEngine() {
    if (is_destroy) return;
    is_destroy = true;
    if (index == 0) return;
    // The index may by now belong to another component, and clearing it unconditionally would cut
    // that one off.
    if (RecordManager::BoundObject(index) == this) RecordManager::BindObject(index, nullptr);
    // Copied so that the factory does not reach into a component that is being freed.
    const std::uint16_t idx = index;
    RecordManager::RecordObjectEvent([idx]() -> std::shared_ptr<ReplayObjectEventBase> {
        return ReplayObjectEventSingle::Create(idx, ReplayObjectEventKind::Destroy);
    });
}

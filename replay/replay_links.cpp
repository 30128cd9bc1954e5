/*
 * Turns what the battle reports during a fight into recorded events. Hooks about an object's life,
 * parent or transform go straight to RecordManager, while the event hooks build a single, byte or
 * value-list event inside a lambda that RecordManager is given. Kinds arrive as plain integers, so
 * an event is created only after its number was range-checked or matched against named kinds. A
 * value event that names an object goes to the object events, one without to the global events. No
 * state is kept here; the recording switch is RecordManager::is_record.
 */
#include "replay/replay_links.h"

#include <string>
#include <type_traits>
#include <variant>

#include "battle/units/i_replay_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "replay/record_key.h"
#include "replay/record_manager.h"
#include "replay/record_object.h"
#include "replay/replay_manager.h"
#include "util/p.h"

using Rw::Reflection::Value;
using Rw::Reflection::ValueList;

namespace {

// Accepts 0 to count - 1: with a count of 10, kind 9 passes, while 10 and -1 are logged and
// refused. The check has to come before the cast to an enum, because the cast itself accepts
// numbers that name no kind.
bool ValidKind(std::int32_t evt, int count, const char* what) {
    if (evt >= 0 && evt < count) return true;
    P::LogError(std::string("replay recording: ") + what + " kind " + std::to_string(evt) +
                " does not exist");
    return false;
}

// Global kinds stored without parameters.
bool IsSingleKind(ReplayEventKind kind) {
    // A kind not listed here, a newly added one included, is stored as a ReplayEvent with its
    // value list, even when that list is empty. For a listed kind RecordValuesEvent drops the
    // values it was given.
    switch (kind) {
        case ReplayEventKind::FightStart:
        case ReplayEventKind::End:
        case ReplayEventKind::InitOver:
        case ReplayEventKind::StartFightDJS:
        case ReplayEventKind::ResetStopDJS:
        case ReplayEventKind::UpdateSliderFullValue:
        case ReplayEventKind::UpdateAliveSoldiers:
        case ReplayEventKind::UpdateHeroSkillIcon:
        case ReplayEventKind::BattleApplyIntervalSkill:
            return true;
        default:
            return false;
    }
}

// Shared path of the two byte-event hooks. The factory runs only when RecordManager invokes the
// lambda, and an empty result or an unknown kind yields a null event. The lambda holds factory and
// make by reference, so it must not be kept beyond this call.
template <class Make>
void ObjectEvent(const IReplayLinks::ByteEventFactory& factory, Make&& make) {
    RecordManager::RecordObjectEvent([&]() -> std::shared_ptr<ReplayObjectEventBase> {
        const std::optional<RecordedByteEvent> e = factory();
        if (!e || !ValidKind(e->evt, kReplayObjectEventKindCount, "object event")) return nullptr;
        return make(*e, static_cast<ReplayObjectEventKind>(e->evt));
    });
}

// The animator kinds whose event carries one byte (a name's record key): given as one key, they are
// recorded in that form, the one their replay handlers read.
bool RecordAsByte(const RecordedEvent& e) {
    using K = ReplayObjectEventKind;
    // The cast comes before any range check, but the result is only compared with four names. Any
    // other number leaves with false and is checked on the general path of RecordValuesEvent.
    const auto kind = static_cast<K>(e.evt);
    if (kind != K::AnimatorPlay && kind != K::AnimatorSetTrigger && kind != K::AnimatorSetBool &&
        kind != K::AnimatorResetTrigger)
        return false;
    // Exactly one value is required, and it must be a key. A kind such as AnimatorPlay with two
    // values, or with one plain number, stays a value-list event.
    const RecordedKey* key = e.values.size() == 1 ? std::get_if<RecordedKey>(&e.values[0]) : nullptr;
    if (!key) return false;
    // The condition asks whether a flag is present, not whether it is true: a key with the flag
    // false still goes through GetValueBool, and only a key without a flag uses GetValue.
    const std::uint8_t value =
        key->flag ? RecordKey::GetValueBool(key->name, *key->flag) : RecordKey::GetValue(key->name);
    engine::GameObject* object = e.object;
    RecordManager::RecordObjectEvent([&]() -> std::shared_ptr<ReplayObjectEventBase> {
        return ReplayObjectEventByte::Create(object, kind, value);
    });
    // True means the event has been dealt with, so the caller must not record it a second time as
    // a value list.
    return true;
}

}  // namespace

Value ReplayLinks::ToValue(const RecordedValue& value) {
    RW_PATCH_STATIC(ReplayLinks, ToValue, value);
    return std::visit(
        [](const auto& v) -> Value {
            using T = std::decay_t<decltype(v)>;
            // The branch is chosen at compile time because only RecordedKey has a name and a flag;
            // an ordinary if would not compile for the other alternatives.
            if constexpr (std::is_same_v<T, RecordedKey>)
                return Value::From(v.flag ? RecordKey::GetValueBool(v.name, *v.flag)
                                          : RecordKey::GetValue(v.name));
            else
                return Value::From(v);
        },
        value);
}

bool ReplayLinks::IsRecording() const {
    RW_PATCH(ReplayLinks, IsRecording);
    return RecordManager::is_record;
}

void ReplayLinks::RecordObjectEvent(const ByteEventFactory& factory) {
    RW_PATCH(ReplayLinks, RecordObjectEvent, factory);
    if (!RecordManager::is_record) return;
    ObjectEvent(factory, [](const RecordedByteEvent& e, ReplayObjectEventKind kind) {
        return std::static_pointer_cast<ReplayObjectEventBase>(
            ReplayObjectEventByte::Create(e.object, kind, e.value));
    });
}

void ReplayLinks::RecordObjectSingleEvent(const ByteEventFactory& factory) {
    RW_PATCH(ReplayLinks, RecordObjectSingleEvent, factory);
    if (!RecordManager::is_record) return;
    // Only the object and the kind are kept here; the value byte the factory supplied is dropped.
    ObjectEvent(factory, [](const RecordedByteEvent& e, ReplayObjectEventKind kind) {
        return std::static_pointer_cast<ReplayObjectEventBase>(
            ReplayObjectEventSingle::Create(e.object, kind));
    });
}

void ReplayLinks::RecordNewObject(engine::GameObject* object) {
    RW_PATCH(ReplayLinks, RecordNewObject, object);
    // There is no is_record test in this hook or the other plain forwards, so the call reaches
    // RecordManager whether recording is on or off.
    RecordManager::NewGameObject(object);
}

void ReplayLinks::RecordActive(engine::GameObject* object) {
    RW_PATCH(ReplayLinks, RecordActive, object);
    RecordManager::RecordActive(object);
}

void ReplayLinks::UpdateParent(engine::GameObject* object) {
    RW_PATCH(ReplayLinks, UpdateParent, object);
    RecordManager::UpdateParent(object);
}

void ReplayLinks::RecordDestroy(engine::GameObject* object) {
    RW_PATCH(ReplayLinks, RecordDestroy, object);
    RecordManager::Destroy(object);
}

void ReplayLinks::UpdateObject(engine::GameObject* object, bool alloc) {
    RW_PATCH(ReplayLinks, UpdateObject, object, alloc);
    RecordManager::UpdateObject(object, alloc);
}

std::uint16_t ReplayLinks::AllocLoadIndex(std::string_view assetPath) {
    RW_PATCH(ReplayLinks, AllocLoadIndex, assetPath);
    // With recording off no index is allocated for the path, and 0 is the answer.
    if (!RecordManager::is_record) return 0;
    return RecordManager::AllocLoadIndex(std::string(assetPath));
}

std::uint16_t ReplayLinks::GetFrameIndex() {
    RW_PATCH(ReplayLinks, GetFrameIndex);
    return RecordManager::GetFrameIndex();
}

void ReplayLinks::SetRecord(engine::GameObject* object, bool record) {
    RW_PATCH(ReplayLinks, SetRecord, object, record);
    RecordManager::SetRecord(object, record);
}

std::uint8_t ReplayLinks::RecordKeyValue(std::string_view name) {
    RW_PATCH(ReplayLinks, RecordKeyValue, name);
    if (!RecordManager::is_record) return 0;
    return RecordKey::GetValue(std::string(name));
}

void ReplayLinks::RecordValuesEvent(const EventFactory& factory) {
    RW_PATCH(ReplayLinks, RecordValuesEvent, factory);
    // Tested before the factory runs, so that a battle without recording does not pay for building
    // the event.
    if (!RecordManager::is_record) return;
    // The factory runs once: the event goes to the per-object or the global list by its object.
    std::optional<RecordedEvent> e = factory();
    if (!e) return;
    // Tried before the values are boxed, since the byte form needs no list. An AnimatorPlay event
    // with an object and one key ends here.
    if (e->object && RecordAsByte(*e)) return;
    ValueList ps;
    ps.reserve(e->values.size());
    for (const RecordedValue& v : e->values)
        ps.push_back(ToValue(v));
    // The object decides which enum the number belongs to: evt 3 with an object is object kind 3,
    // without one it is global kind 3. Each branch therefore checks against its own count.
    if (e->object) {
        if (!ValidKind(e->evt, kReplayObjectEventKindCount, "object event")) return;
        engine::GameObject* object = e->object;
        // The list is moved out inside the lambda, so the lambda can deliver the values only once.
        RecordManager::RecordObjectEvent([&]() -> std::shared_ptr<ReplayObjectEventBase> {
            return ReplayObjectEvent::Create(object, static_cast<ReplayObjectEventKind>(e->evt),
                                             std::move(ps));
        });
        return;
    }
    if (!ValidKind(e->evt, kReplayEventKindCount, "event")) return;
    const auto kind = static_cast<ReplayEventKind>(e->evt);
    RecordManager::RecordEvent([&]() -> std::shared_ptr<ReplayDataBase> {
        // Kinds without parameters leave ps unused; the others take it over by move.
        if (IsSingleKind(kind)) return ReplayEventSingle::Create(kind);
        return ReplayEvent::Create(kind, std::move(ps));
    });
}

void ReplayLinks::RecordCache(engine::GameObject* object) {
    RW_PATCH(ReplayLinks, RecordCache, object);
    RecordManager::RecordCache(object);
}

void ReplayLinks::SetCurrentFrame(std::uint16_t frame) {
    RW_PATCH(ReplayLinks, SetCurrentFrame, frame);
    RecordManager::SetCurrentFrame(frame);
}

void ReplayLinks::SetLastFrame() {
    RW_PATCH(ReplayLinks, SetLastFrame);
    RecordManager::SetLastFrame();
}

void ReplayLinks::AllocOver(engine::GameObject* object, std::uint16_t index) {
    RW_PATCH(ReplayLinks, AllocOver, object, index);
    RecordManager::AllocOver(object, index);
}

void ReplayLinks::RecordSlider(engine::Slider* slider) {
    RW_PATCH(ReplayLinks, RecordSlider, slider);
    RecordManager::RecordSlider(slider);
}

std::uint16_t ReplayLinks::GetIndex(engine::Transform* transform) {
    // The number tells the two GetIndex overloads apart for the patch hook: 0 for the transform, 1
    // for the camera.
    RW_PATCH_OVERLOAD(ReplayLinks, GetIndex, 0, transform);
    if (!RecordManager::is_record) return 0;
    return RecordObject::GetIndex(transform);
}

bool ReplayLinks::HasRecord(engine::GameObject* object) {
    RW_PATCH(ReplayLinks, HasRecord, object);
    // The switch is tested first, so no record is looked up while recording is off.
    return RecordManager::is_record && RecordObject::GetActiveRecord(object) != nullptr;
}

std::uint16_t ReplayLinks::GetIndex(engine::Camera* camera) {
    RW_PATCH_OVERLOAD(ReplayLinks, GetIndex, 1, camera);
    if (!RecordManager::is_record) return 0;
    return RecordObject::GetIndex(camera);
}

void ReplayLinks::RecordUIHPPostion(engine::GameObject* panel, std::uint16_t unitIndex,
                                    std::uint16_t cameraIndex, bool isWall, float hpPanelOffset) {
    RW_PATCH(ReplayLinks, RecordUIHPPostion, panel, unitIndex, cameraIndex, isWall, hpPanelOffset);
    if (!RecordManager::is_record) return;
    RecordManager::RecordObjectEvent([&]() -> std::shared_ptr<ReplayObjectEventBase> {
        // The order and types of the four values are the layout of the stored event: two 16-bit
        // indexes, a bool, then a float. Changing either changes what new recordings contain.
        return ReplayObjectEvent::Create(panel, ReplayObjectEventKind::UIHPPostion,
                                         ValueList{Value::From(unitIndex), Value::From(cameraIndex),
                                                   Value::From(isWall), Value::From(hpPanelOffset)});
    });
}

void ReplayLinks::RecordSetSprite(engine::GameObject* image, const std::string& assetPath) {
    RW_PATCH(ReplayLinks, RecordSetSprite, image, assetPath);
    if (!RecordManager::is_record) return;
    RecordManager::RecordObjectEvent([&]() -> std::shared_ptr<ReplayObjectEventBase> {
        // The path is stored as a string value, not as an index from AllocLoadIndex.
        return ReplayObjectEvent::Create(image, ReplayObjectEventKind::SetSprite,
                                         ValueList{Value::From(assetPath)});
    });
}

void ReplayLinks::RecordHpEvent(std::int32_t evt, std::int32_t id, float hp, float maxHp) {
    RW_PATCH(ReplayLinks, RecordHpEvent, evt, id, hp, maxHp);
    // The order of the tests matters: a wrong kind is logged only while recording is on. A valid
    // one always becomes a ReplayEvent with three values, without asking IsSingleKind.
    if (!RecordManager::is_record || !ValidKind(evt, kReplayEventKindCount, "event")) return;
    RecordManager::RecordEvent([&]() -> std::shared_ptr<ReplayDataBase> {
        return ReplayEvent::Create(static_cast<ReplayEventKind>(evt),
                                   ValueList{Value::From(id), Value::From(hp), Value::From(maxHp)});
    });
}

void ReplayLinks::UpdateScale(engine::GameObject* object, bool alloc) {
    RW_PATCH(ReplayLinks, UpdateScale, object, alloc);
    RecordManager::UpdateScale(object, alloc);
}

void ReplayLinks::UpdateRotation(engine::GameObject* object, bool alloc) {
    RW_PATCH(ReplayLinks, UpdateRotation, object, alloc);
    RecordManager::UpdateRotation(object, alloc);
}

void ReplayLinks::ReplayExit() {
    RW_PATCH(ReplayLinks, ReplayExit);
    // Goes to the playback side, not to RecordManager, so it works regardless of the recording
    // switch.
    ReplayManager::Exit();
}

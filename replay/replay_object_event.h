/*
 * Defines the records that tie one happening on one object, named by a 16-bit index, to an event
 * kind, for writing to a replay and reading back. Code that receives a record holds it as
 * ReplayObjectEventBase, asks GetEvent for the kind and casts to the concrete type for the
 * payload, so kind and type have to agree. One branch stores its kind in evt; the fill, slider and
 * parent records have no kind field, so their type settles it. Create turns an object into its
 * index first and hands back null when there is no object.
 */
#pragma once
// Per-object replay events: each names one recorded object by its replay index.

#include <cstdint>
#include <memory>
#include <string>

#include "battle/units/replay_event_kinds.h"
#include "foundation/serialize/type_builder.h"
#include "foundation/serialize/value.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "replay/replay_data_base.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine
namespace Rw::Serialize {
class RwBinaryReader;
class RwBinaryWriter;
}  // namespace Rw::Serialize

// ReplayObjectEvent.Event: the kind number is what a file stores.
enum class ReplayObjectEventKind : std::int32_t {
// Each enumerator takes its number from the constant of the same name in RecordedEventKind, so a
// kind in the list without such a constant does not compile.
#define RW_REPLAY_KIND_ENUM(name) name = RecordedEventKind::name,
    RW_REPLAY_OBJECT_EVENT_KINDS(RW_REPLAY_KIND_ENUM)
#undef RW_REPLAY_KIND_ENUM
};
inline constexpr int kReplayObjectEventKindCount = RecordedEventKind::Count;
std::string ReplayObjectEventKindName(ReplayObjectEventKind kind);

class ReplayObjectEventBase : public ReplayDataBase {
public:
    // Sixteen bits with 0 reserved leave 1 to 65535 for recorded objects.
    std::uint16_t index = 0;  // 0: no object
    // Virtual because some records keep no kind field and answer from their type alone.
    virtual ReplayObjectEventKind GetEvent() const = 0;

protected:
    ReplayObjectEventBase() = default;
    explicit ReplayObjectEventBase(std::uint16_t index) : index(index) {}
};

// The record for kinds without a payload, and the base of the two that add one to a free choice of
// kind. A cast to this type also accepts those two, while a plain single record fails the cast to
// either of them.
class ReplayObjectEventSingle : public ReplayObjectEventBase {
public:
    using Event = ReplayObjectEventKind;
    // A default-built record reads as SetParent until this is assigned, although the SetParent
    // handler accepts nothing but ReplayObjectEventSetParent.
    Event evt = Event::SetParent;

    ReplayObjectEventSingle() = default;
    ReplayObjectEventSingle(std::uint16_t index, Event kind) : ReplayObjectEventBase(index), evt(kind) {}
    static std::shared_ptr<ReplayObjectEventSingle> Create(std::uint16_t index, Event kind);
    // The object forms take the object's replay index (making it a recorded object when it is
    // not one yet) and give none for a missing object; the component form uses its object.
    static std::shared_ptr<ReplayObjectEventSingle> Create(engine::GameObject* object, Event kind);
    static std::shared_ptr<ReplayObjectEventSingle> Create(engine::Component* component, Event kind);
    Event GetEvent() const override;

    // Reader and Writer are static, so derived records hide them instead of overriding them. The
    // caller must name the exact type: this Writer also accepts a ReplayObjectEventByte, but sees
    // just its index and kind.
    static ReplayObjectEventSingle Reader(Rw::Serialize::RwBinaryReader& r);
    static void Writer(Rw::Serialize::RwBinaryWriter& w, const ReplayObjectEventSingle& v);
    std::string ToString() const override;
    void WriteText(std::ostream& out) const override;
    static void Reflect(Rw::Reflection::TypeBuilder<ReplayObjectEventSingle>& t) {
        t.Name("ReplayObjectEventSingle", "replay");
    }
};

// The general form: a kind with an ordered list of typed values. Position and exact type are the
// contract with the handler; AnimatorCrossFade, for one, wants a uint8 at 0 and a float at 1.
class ReplayObjectEvent : public ReplayObjectEventSingle {
public:
    using Event = ReplayObjectEventKind;
    // Handlers find values by position, so inserting one in front shifts the meaning of those
    // behind it.
    Rw::Reflection::ValueList ps;

    ReplayObjectEvent() = default;
    ReplayObjectEvent(std::uint16_t index, Event kind, Rw::Reflection::ValueList ps)
        : ReplayObjectEventSingle(index, kind), ps(std::move(ps)) {}
    // More than 255 parameters cannot be stored: refused (ReplayException).
    static std::shared_ptr<ReplayObjectEvent> Create(std::uint16_t index, Event kind,
                                                     Rw::Reflection::ValueList ps);
    // Both object forms end in the index form, so its limit on the parameter count holds for them
    // too.
    static std::shared_ptr<ReplayObjectEvent> Create(engine::GameObject* object, Event kind,
                                                     Rw::Reflection::ValueList ps);
    static std::shared_ptr<ReplayObjectEvent> Create(engine::Component* component, Event kind,
                                                     Rw::Reflection::ValueList ps);

    static ReplayObjectEvent Reader(Rw::Serialize::RwBinaryReader& r);
    static void Writer(Rw::Serialize::RwBinaryWriter& w, const ReplayObjectEvent& v);
    std::string ToString() const override;
    void WriteText(std::ostream& out) const override;
    static void Reflect(Rw::Reflection::TypeBuilder<ReplayObjectEvent>& t) {
        t.Name("ReplayObjectEvent", "replay").Base<ReplayObjectEventSingle>();
    }
};

// The compact form for a payload of one byte. The kind decides how it is read: a key id, a key id
// with a flag, a speed code, an update mode or a plain switch.
class ReplayObjectEventByte : public ReplayObjectEventSingle {
public:
    std::uint8_t value = 0;

    ReplayObjectEventByte() = default;
    ReplayObjectEventByte(std::uint16_t index, Event kind, std::uint8_t value)
        : ReplayObjectEventSingle(index, kind), value(value) {}
    static std::shared_ptr<ReplayObjectEventByte> Create(std::uint16_t index, Event kind, std::uint8_t value);
    static std::shared_ptr<ReplayObjectEventByte> Create(engine::GameObject* object, Event kind,
                                                         std::uint8_t value);
    static std::shared_ptr<ReplayObjectEventByte> Create(engine::Component* component, Event kind,
                                                         std::uint8_t value);

    static ReplayObjectEventByte Reader(Rw::Serialize::RwBinaryReader& r);
    static void Writer(Rw::Serialize::RwBinaryWriter& w, const ReplayObjectEventByte& v);
    std::string ToString() const override;
    void WriteText(std::ostream& out) const override;
    static void Reflect(Rw::Reflection::TypeBuilder<ReplayObjectEventByte>& t) {
        t.Name("ReplayObjectEventByte", "replay").Base<ReplayObjectEventSingle>();
    }
};

// Derives from the base and not from the single record, so it fails a cast to
// ReplayObjectEventSingle.
class ReplayObjectEventFillAmount : public ReplayObjectEventBase {
public:
    // The handler divides by 255 again: 51 comes back as 0.2, and neighbouring values lie about
    // 0.004 apart.
    std::uint8_t value = 0;  // fill amount × 255

    ReplayObjectEventFillAmount() = default;
    ReplayObjectEventFillAmount(std::uint16_t index, std::uint8_t value)
        : ReplayObjectEventBase(index), value(value) {}
    static std::shared_ptr<ReplayObjectEventFillAmount> Create(std::uint16_t index, std::uint8_t value);
    static std::shared_ptr<ReplayObjectEventFillAmount> Create(engine::GameObject* object,
                                                               std::uint8_t value);
    static std::shared_ptr<ReplayObjectEventFillAmount> Create(engine::Component* component,
                                                               std::uint8_t value);
    ReplayObjectEventKind GetEvent() const override;

    static ReplayObjectEventFillAmount Reader(Rw::Serialize::RwBinaryReader& r);
    static void Writer(Rw::Serialize::RwBinaryWriter& w, const ReplayObjectEventFillAmount& v);
    std::string ToString() const override;
    void WriteText(std::ostream& out) const override;
    static void Reflect(Rw::Reflection::TypeBuilder<ReplayObjectEventFillAmount>& t) {
        t.Name("ReplayObjectEventFillAmount", "replay");
    }
};

// Same layout as the fill record but a type of its own, so the cast in each handler tells the two
// apart. One byte covers slider values from 0 to 1.
class ReplayObjectEventSliderValue : public ReplayObjectEventBase {
public:
    std::uint8_t value = 0;  // slider value × 255

    ReplayObjectEventSliderValue() = default;
    ReplayObjectEventSliderValue(std::uint16_t index, std::uint8_t value)
        : ReplayObjectEventBase(index), value(value) {}
    static std::shared_ptr<ReplayObjectEventSliderValue> Create(std::uint16_t index, std::uint8_t value);
    static std::shared_ptr<ReplayObjectEventSliderValue> Create(engine::GameObject* object,
                                                                std::uint8_t value);
    static std::shared_ptr<ReplayObjectEventSliderValue> Create(engine::Component* component,
                                                                std::uint8_t value);
    ReplayObjectEventKind GetEvent() const override;

    static ReplayObjectEventSliderValue Reader(Rw::Serialize::RwBinaryReader& r);
    static void Writer(Rw::Serialize::RwBinaryWriter& w, const ReplayObjectEventSliderValue& v);
    std::string ToString() const override;
    void WriteText(std::ostream& out) const override;
    static void Reflect(Rw::Reflection::TypeBuilder<ReplayObjectEventSliderValue>& t) {
        t.Name("ReplayObjectEventSliderValue", "replay");
    }
};

// Carries the full pose along with the new parent, so playback does not depend on where the object
// stood before.
class ReplayObjectEventSetParent : public ReplayObjectEventBase {
public:
    // 0 moves the object to the scene root; another index that has no entry at playback leaves the
    // object untouched.
    std::uint16_t parent = 0;
    float px = 0, py = 0, pz = 0;
    // The rotation packed to a byte per component, unpacked by RecordByte::BytesToQuaternion in
    // the order x, y, z, w.
    std::uint8_t rx = 0, ry = 0, rz = 0, rw = 0;
    // Applied as local scale. A default-built record holds 0 here, so fill the fields before using
    // it.
    float sx = 0, sy = 0, sz = 0;

    ReplayObjectEventSetParent() = default;
    ReplayObjectEventSetParent(std::uint16_t index, std::uint16_t parent, const engine::Vector3& postion,
                               const engine::Quaternion& rotation, const engine::Vector3& scale);
    // The parent's index is taken first (0 for none), then the object's; none for a missing object.
    static std::shared_ptr<ReplayObjectEventSetParent> Create(engine::GameObject* object,
                                                              engine::GameObject* parent,
                                                              const engine::Vector3& postion,
                                                              const engine::Quaternion& rotation,
                                                              const engine::Vector3& scale);
    ReplayObjectEventKind GetEvent() const override;

    static ReplayObjectEventSetParent Reader(Rw::Serialize::RwBinaryReader& r);
    static void Writer(Rw::Serialize::RwBinaryWriter& w, const ReplayObjectEventSetParent& v);
    std::string ToString() const override;
    void WriteText(std::ostream& out) const override;
    static void Reflect(Rw::Reflection::TypeBuilder<ReplayObjectEventSetParent>& t) {
        t.Name("ReplayObjectEventSetParent", "replay");
    }
};

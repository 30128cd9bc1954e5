#pragma once
// Global replay events: ReplayEventSingle carries a kind, ReplayEvent a kind and parameters.

#include <cstdint>
#include <memory>
#include <string>

#include "battle/units/replay_event_kinds.h"
#include "foundation/serialize/type_builder.h"
#include "foundation/serialize/value.h"
#include "replay/replay_data_base.h"

namespace Rw::Serialize {
class RwBinaryReader;
class RwBinaryWriter;
}  // namespace Rw::Serialize

// ReplayEvent.Event: the kind number is what a file stores.
enum class ReplayEventKind : std::int32_t {
#define RW_REPLAY_KIND_ENUM(name) name = RecordedGlobalEventKind::name,
    RW_REPLAY_EVENT_KINDS(RW_REPLAY_KIND_ENUM)
#undef RW_REPLAY_KIND_ENUM
};
inline constexpr int kReplayEventKindCount = RecordedGlobalEventKind::Count;
// The kind's name; a number outside the enumeration as its digits.
std::string ReplayEventKindName(ReplayEventKind kind);

class ReplayEventSingle : public ReplayDataBase {
public:
    using Event = ReplayEventKind;
    Event evt = Event::Scene;

    ReplayEventSingle() = default;
    explicit ReplayEventSingle(Event kind);
    static std::shared_ptr<ReplayEventSingle> Create(Event kind);

    static ReplayEventSingle Reader(Rw::Serialize::RwBinaryReader& r);
    static void Writer(Rw::Serialize::RwBinaryWriter& w, const ReplayEventSingle& v);
    std::string ToString() const override;
    void WriteText(std::ostream& out) const override;
    static void Reflect(Rw::Reflection::TypeBuilder<ReplayEventSingle>& t) {
        t.Name("ReplayEventSingle", "replay");
    }
};

class ReplayEvent : public ReplayEventSingle {
public:
    using Event = ReplayEventKind;
    Rw::Reflection::ValueList ps;  // the parameters, in order (at most 255)

    ReplayEvent() = default;
    ReplayEvent(Event kind, Rw::Reflection::ValueList ps);
    // More than 255 parameters cannot be stored: refused (ReplayException).
    static std::shared_ptr<ReplayEvent> Create(Event kind, Rw::Reflection::ValueList ps);
    static std::shared_ptr<ReplayEvent> Transform(const ReplayEventSingle& single);

    static ReplayEvent Reader(Rw::Serialize::RwBinaryReader& r);
    static void Writer(Rw::Serialize::RwBinaryWriter& w, const ReplayEvent& v);
    std::string ToString() const override;
    void WriteText(std::ostream& out) const override;
    static void Reflect(Rw::Reflection::TypeBuilder<ReplayEvent>& t) {
        t.Name("ReplayEvent", "replay").Base<ReplayEventSingle>();
    }
};

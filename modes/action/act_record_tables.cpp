// Reading the action records from script tables.

#include "modes/action/act_record_tables.h"

#include <exception>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "script/lua/lua_ref.h"

namespace {

// t[name] into the member when present; a value of the wrong kind throws (the table is refused).
class ActTableReader {
public:
    // The reader keeps a reference, not a copy, so the table must outlive it. The readers made
    // below live only for the one call they are passed to.
    explicit ActTableReader(const lua::LuaRef& t) : m_t(t) {}

    template <class T>
    void Field(const char* name, T& out) const {
        // A nil value returns without touching the member, which is how the record's default
        // survives a missing key.
        const lua::LuaRef v = m_t.Get(name);
        if (!v.IsNil()) ReadValue(v, out);
    }

    template <class T>
    static void ReadValue(const lua::LuaRef& v, T& out);

private:
    const lua::LuaRef& m_t;
};

// In this and the following overloads the strings are the scripts' own keys and must stay exactly
// as spelled, RemianTime and dealy included. A key that does not match reads as nil, so the member
// silently keeps its default.
void ActReadRecord(const ActTableReader& r, ArgpPosition2D& p) {
    r.Field("x", p.x);
    r.Field("y", p.y);
}
void ActReadRecord(const ActTableReader& r, AtkInfo& a) {
    r.Field("index", a.index);
    r.Field("value", a.value);
}
void ActReadRecord(const ActTableReader& r, BuffResponse& b) {
    r.Field("index", b.index);
    r.Field("isAdd", b.isAdd);
    r.Field("buffId", b.buffId);
    r.Field("RemianTime", b.RemianTime);
}
void ActReadRecord(const ActTableReader& r, SpeedChangeResponse& s) {
    r.Field("index", s.index);
    r.Field("speed", s.speed);
}
void ActReadRecord(const ActTableReader& r, ArgpMoveResponse& m) {
    r.Field("index", m.index);
    r.Field("speed", m.speed);
    // The path is read into a newly made list, so this record never shares its points with one
    // read earlier.
    r.Field("positions", m.positions);
    r.Field("responsefromFrameIndex", m.responsefromFrameIndex);
    r.Field("direction", m.direction);
}
void ActReadRecord(const ActTableReader& r, AddArpgObjectResponse& o) {
    // The index is a member of the base ActEntityInfo, which has no overload of its own, so each
    // creation record reads it itself.
    r.Field("index", o.index);
    r.Field("position", o.position);
    r.Field("direction", o.direction);
    r.Field("legionName", o.legionName);
    r.Field("nikeName", o.nikeName);
    r.Field("speed", o.speed);
    r.Field("positions", o.positions);
    r.Field("targetIndex", o.targetIndex);
    r.Field("buffs", o.buffs);
    r.Field("teamId", o.teamId);
    r.Field("initHp", o.initHp);
    r.Field("maxHp", o.maxHp);
    r.Field("spriteType", o.spriteType);
    r.Field("bodySize", o.bodySize);
    r.Field("attackDistance", o.attackDistance);
    r.Field("roleId", o.roleId);
    r.Field("heroId", o.heroId);
    r.Field("soldierId", o.soldierId);
    r.Field("atkInfo", o.atkInfo);
    r.Field("shiQi", o.shiQi);
    r.Field("maxShiQi", o.maxShiQi);
    // When left out this stays 4, not 0 like the other numbers.
    r.Field("targetMaxNum", o.targetMaxNum);
}
void ActReadRecord(const ActTableReader& r, AddArpgTrapResponse& t) {
    r.Field("index", t.index);
    r.Field("effModelId", t.effModelId);
    r.Field("position", t.position);
    r.Field("radius", t.radius);
    r.Field("startTime", t.startTime);
    r.Field("endTime", t.endTime);
    r.Field("frameIndex", t.frameIndex);
    r.Field("dealy", t.dealy);
}
// sortPos is not read, so it keeps its default whatever the table holds. A missing atkInfo leaves
// a null pointer, not an empty list.
void ActReadRecord(const ActTableReader& r, ArgpTarget& t) {
    r.Field("index", t.index);
    r.Field("attackTypes", t.attackTypes);
    r.Field("loss", t.loss);
    r.Field("maxHp", t.maxHp);
    r.Field("initHp", t.initHp);
    r.Field("targetPos", t.targetPos);
    r.Field("atkInfo", t.atkInfo);
    r.Field("shiQi", t.shiQi);
}
void ActReadRecord(const ActTableReader& r, ArpgAttackResponse& a) {
    r.Field("attacker", a.attacker);
    r.Field("skillId", a.skillId);
    r.Field("status", a.status);
    // Each entry passes through three branches of ReadValue: the list, then a shared pointer made
    // for it, then the ArgpTarget record behind that pointer.
    r.Field("targets", a.targets);
    r.Field("mainTargetID", a.mainTargetID);
    r.Field("mainTargetPos", a.mainTargetPos);
    r.Field("atkType", a.atkType);
    r.Field("isLocal", a.isLocal);
    r.Field("wyId", a.wyId);
}

// Compile-time tests that let ReadValue tell lists and shared pointers from plain records; a type
// that matches neither specialization counts as false.
template <class T>
struct ActIsVector : std::false_type {};
template <class T>
struct ActIsVector<std::vector<T>> : std::true_type {};
template <class T>
struct ActIsShared : std::false_type {};
template <class T>
struct ActIsShared<std::shared_ptr<T>> : std::true_type {};

// Picks the conversion from the member's type and calls itself for nested values. A new nested
// record type needs its own ActReadRecord overload, since the last branch relies on one.
template <class T>
void ActTableReader::ReadValue(const lua::LuaRef& v, T& out) {
    if constexpr (ActIsShared<T>::value) {
        // The new object is filled completely before it is assigned, so a throw on the way leaves
        // the old pointer in place. The list branch below works the same way.
        auto made = std::make_shared<typename T::element_type>();
        ReadValue(v, *made);
        out = std::move(made);
    } else if constexpr (ActIsVector<T>::value) {
        if (!v.IsTable()) throw std::invalid_argument("not a list");
        T items;
        for (lua::LuaRef& item : v.Values()) {
            typename T::value_type value{};
            ReadValue(item, value);
            items.push_back(std::move(value));
        }
        out = std::move(items);
    } else if constexpr (std::is_enum_v<T>) {
        // An enumeration is read through its underlying integer, so 2 becomes
        // ArpgSpriteType::BossSprite. The range is not checked: a number without an enumerator is
        // kept as it is.
        out = static_cast<T>(v.As<std::underlying_type_t<T>>());
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        out = v.As<T>();
    } else {
        if (!v.IsTable()) throw std::invalid_argument("not a record");
        ActReadRecord(ActTableReader(v), out);
    }
}

template <class T>
bool ActReadTable(const lua::LuaRef& t, T& out) {
    if (!t.IsTable()) return false;
    // An exception from any depth of nesting ends here and refuses the whole table. Fields read
    // before it keep their new values, so after false the record may be half filled and must not
    // be used.
    try {
        ActReadRecord(ActTableReader(t), out);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

namespace ActRecordTables {

// The template has internal linkage, so these overloads are the entry points other files can link
// to. Another record type needs one here as well as its ActReadRecord.
bool Read(const lua::LuaRef& t, AddArpgObjectResponse& out) {
    return ActReadTable(t, out);
}
bool Read(const lua::LuaRef& t, AddArpgTrapResponse& out) {
    return ActReadTable(t, out);
}
bool Read(const lua::LuaRef& t, ArpgAttackResponse& out) {
    return ActReadTable(t, out);
}
bool Read(const lua::LuaRef& t, ArgpMoveResponse& out) {
    return ActReadTable(t, out);
}
bool Read(const lua::LuaRef& t, BuffResponse& out) {
    return ActReadTable(t, out);
}
bool Read(const lua::LuaRef& t, SpeedChangeResponse& out) {
    return ActReadTable(t, out);
}

}  // namespace ActRecordTables

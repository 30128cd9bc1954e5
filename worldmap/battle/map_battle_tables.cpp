/*
 * Fills map-battle records from a script table or a JSON object through one shared set of field
 * lists. ReadTop checks the top value, resets the output and passes a TableReader to the
 * ReadRecord overload for that type. Each field that is present goes on to ReadValue, which
 * chooses by the member's C++ type and comes back to ReadRecord for nested records. LuaNode and
 * JsonNode offer the same interface, so a field added to one list is read from both sources. A
 * mismatch deeper down is thrown, and ReadTop turns it into false.
 */
#include "worldmap/battle/map_battle_tables.h"

#include <exception>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "script/lua/lua_ref.h"
#include "script/lua/lua_stack.h"
#include "worldmap/battle/legion_unit_control.h"

namespace {

// A script table or a JSON value, seen alike: a field by name, the items of a list, a value.
class LuaNode {
public:
    explicit LuaNode(lua::LuaRef v) : m_v(std::move(v)) {}
    LuaNode Get(const char* name) const { return LuaNode(m_v.Get(name)); }
    bool IsNil() const { return m_v.IsNil(); }
    // Lua has one table type, so IsRecord and IsList give the same answer and cannot catch one
    // used for the other. A list such as {3, 4} read as a Position2D has no x or y, so both keep
    // their defaults and the read succeeds.
    bool IsRecord() const { return m_v.IsTable(); }
    bool IsList() const { return m_v.IsTable(); }
    // The sequence t[1] .. t[#t] in index order; other keys (a stray `n`) are no items.
    std::vector<LuaNode> Items() const {
        std::vector<LuaNode> items;
        for (lua::LuaRef& item : m_v.Items())
            items.emplace_back(std::move(item));
        return items;
    }
    template <class T>
    T As() const {
        return m_v.As<T>();
    }

private:
    lua::LuaRef m_v;
};

// Borrows a pointer into the caller's JSON and copies nothing, so that JSON must outlive the node
// and stay unchanged meanwhile. A null pointer stands for a missing field.
class JsonNode {
public:
    explicit JsonNode(const nlohmann::json* v) : m_v(v) {}
    JsonNode Get(const char* name) const {
        if (!m_v || !m_v->is_object()) return JsonNode(nullptr);
        const auto it = m_v->find(name);
        return JsonNode(it == m_v->end() ? nullptr : &*it);
    }
    // A missing key and an explicit JSON null count the same, so both leave the member at its
    // default.
    bool IsNil() const { return !m_v || m_v->is_null(); }
    bool IsRecord() const { return m_v && m_v->is_object(); }
    bool IsList() const { return m_v && m_v->is_array(); }
    std::vector<JsonNode> Items() const {
        std::vector<JsonNode> items;
        // Needs IsList to have passed: the pointer is not checked, and a loop over a JSON object
        // would hand out its member values as items.
        for (const nlohmann::json& v : *m_v)
            items.emplace_back(&v);
        return items;
    }
    // The kind is checked before get because the library converts on its own: for an int member,
    // true would become 1 and 2.7 would become 2.
    template <class T>
    T As() const {
        if constexpr (std::is_same_v<T, bool>) {
            if (!m_v->is_boolean()) throw std::invalid_argument("not a boolean");
        } else if constexpr (std::is_integral_v<T>) {
            // A number written as 5.0 is parsed as a float and refused here, while the
            // floating-point branch below takes 5 as well as 5.0.
            if (!m_v->is_number_integer()) throw std::invalid_argument("not an integer");
            const auto v = m_v->get<std::int64_t>();
            // Compared as 64-bit before narrowing: for a signed 32-bit member, 3000000000 is above
            // 2147483647 and is refused instead of wrapping to a negative number.
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
                throw std::invalid_argument("an integer out of range");
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!m_v->is_number()) throw std::invalid_argument("not a number");
        } else {
            if (!m_v->is_string()) throw std::invalid_argument("not a text");
        }
        return m_v->get<T>();
    }

private:
    const nlohmann::json* m_v;
};

// Reading by field name: each Field call reads t[name] into the member when present.
template <class Node>
class TableReader {
public:
    explicit TableReader(const Node& t) : m_t(t) {}

    // The member's type drives the conversion, so changing it in the record changes which input is
    // accepted, with no edit to the field lists.
    template <class T>
    void Field(const char* name, T& out) const {
        const Node v = m_t.Get(name);
        if (!v.IsNil()) ReadValue(v, out);
    }

private:
    // Defined only after the ReadRecord overloads, as the two call each other: a record is made of
    // values, and a value may be a record.
    template <class T>
    static void ReadValue(const Node& v, T& out);

    // Only a reference, so a reader must not outlive its node; readers are built as temporaries
    // for a single ReadRecord call.
    const Node& m_t;
};

template <class N>
void ReadRecord(const TableReader<N>& r, Position2D& p) {
    r.Field("x", p.x);
    r.Field("y", p.y);
}
// Keys are matched exactly, including case. A key changed here raises no error: the field counts
// as missing and the member keeps its default.
template <class N>
void ReadRecord(const TableReader<N>& r, UserInfo& u) {
    r.Field("roleId", u.roleId);
    r.Field("icon", u.icon);
    r.Field("headUrl", u.headUrl);
    r.Field("legionIndex", u.legionIndex);
    r.Field("legionIcon", u.legionIcon);
    r.Field("nickname", u.nickname);
    r.Field("slotId", u.slotId);
}
template <class N>
void ReadRecord(const TableReader<N>& r, HeroInfoSimple& h) {
    r.Field("roleId", h.roleId);
    r.Field("heroId", h.heroId);
    r.Field("troopsId", h.troopsId);
    r.Field("legionIndex", h.legionIndex);
}
template <class N>
void ReadRecord(const TableReader<N>& r, FormationInfo& f) {
    r.Field("heroId", f.heroId);
    r.Field("headIcon", f.headIcon);
    r.Field("soldierId", f.soldierId);
    r.Field("soldierNum", f.soldierNum);
    r.Field("maxHp", f.maxHp);
}
template <class N>
void ReadRecord(const TableReader<N>& r, BuffResponse& b) {
    r.Field("index", b.index);
    r.Field("isAdd", b.isAdd);
    r.Field("buffId", b.buffId);
    // The quoted text decides the lookup, so respelling it would silently skip input that uses
    // this key.
    r.Field("RemianTime", b.RemianTime);
}
// A wrong kind anywhere inside one object refuses the whole message, not just that object.
template <class N>
void ReadRecord(const TableReader<N>& r, AddObjectResponse& o) {
    r.Field("index", o.index);
    r.Field("position", o.position);
    r.Field("direction", o.direction);
    r.Field("formationInfo", o.formationInfo);
    r.Field("nikeName", o.nikeName);
    r.Field("speed", o.speed);
    r.Field("positions", o.positions);
    r.Field("targetIndex", o.targetIndex);
    r.Field("buffs", o.buffs);
    r.Field("teamId", o.teamId);
    r.Field("initHp", o.initHp);
    r.Field("maxHp", o.maxHp);
    r.Field("soldierNum", o.soldierNum);
    r.Field("spriteType", o.spriteType);
    r.Field("troopsId", o.troopsId);
    r.Field("power", o.power);
    r.Field("roleId", o.roleId);
    r.Field("legionIndex", o.legionIndex);
    r.Field("slotId", o.slotId);
    r.Field("shiQi", o.shiQi);
    r.Field("bossId", o.bossId);
    r.Field("showHeroId", o.showHeroId);
    r.Field("formationLevel", o.formationLevel);
    r.Field("headIcon", o.headIcon);
    r.Field("fight", o.fight);
}
template <class N>
void ReadRecord(const TableReader<N>& r, SpeedChangeResponse& s) {
    r.Field("index", s.index);
    r.Field("speed", s.speed);
}
template <class N>
void ReadRecord(const TableReader<N>& r, PowerChangeResponse& s) {
    r.Field("index", s.index);
    r.Field("power", s.power);
}
// isAdd is only stored: objects is read the same way for an addition and a removal, and an entry
// may carry just some of its fields.
template <class N>
void ReadRecord(const TableReader<N>& r, AddOrRemoveObjectsResponse& a) {
    r.Field("frameIndex", a.frameIndex);
    r.Field("isAdd", a.isAdd);
    r.Field("objects", a.objects);
}
template <class N>
void ReadRecord(const TableReader<N>& r, MoveResponse& m) {
    r.Field("index", m.index);
    r.Field("speed", m.speed);
    r.Field("positions", m.positions);
    r.Field("responsefromFrameIndex", m.responsefromFrameIndex);
    r.Field("direction", m.direction);
}
template <class N>
void ReadRecord(const TableReader<N>& r, Target& t) {
    r.Field("index", t.index);
    r.Field("loss", t.loss);
    r.Field("attackType", t.attackType);
    r.Field("current", t.current);
    r.Field("maxHp", t.maxHp);
    r.Field("shiQi", t.shiQi);
    r.Field("soldierNum", t.soldierNum);
    r.Field("thisSoldierNum", t.thisSoldierNum);
}
template <class N>
void ReadRecord(const TableReader<N>& r, AttackResponse& a) {
    r.Field("attacker", a.attacker);
    r.Field("skillId", a.skillId);
    r.Field("targets", a.targets);
    r.Field("mainTargetID", a.mainTargetID);
    r.Field("heroSkill", a.heroSkill);
}
template <class N>
void ReadRecord(const TableReader<N>& r, CheckFightTroops& c) {
    r.Field("troopsId", c.troopsId);
    r.Field("position", c.position);
}
template <class N>
void ReadRecord(const TableReader<N>& r, FightingStartResponse& s) {
    r.Field("fightRoomId", s.fightRoomId);
    r.Field("pos", s.pos);
    r.Field("fieldRadius", s.fieldRadius);
    r.Field("users", s.users);
    r.Field("heroes", s.heroes);
    r.Field("fightType", s.fightType);
    r.Field("slotId", s.slotId);
}
template <class N>
void ReadRecord(const TableReader<N>& r, FightRoomInfoResponse& s) {
    r.Field("fightRoomId", s.fightRoomId);
    r.Field("pos", s.pos);
    r.Field("objects", s.objects);
    r.Field("frameIndex", s.frameIndex);
}
// syncType does not select what is read: each part present in the input is filled whatever its
// value, and choosing between the parts is left to the user of the record.
template <class N>
void ReadRecord(const TableReader<N>& r, StateSync& s) {
    r.Field("frameIndex", s.frameIndex);
    r.Field("fightRoomId", s.fightRoomId);
    r.Field("syncType", s.syncType);
    r.Field("targetIndex", s.targetIndex);
    r.Field("speedChange", s.speedChange);
    r.Field("addOrRemoveObject", s.addOrRemoveObject);
    r.Field("buffResponse", s.buffResponse);
    r.Field("moveResponse", s.moveResponse);
    r.Field("attackResponse", s.attackResponse);
    r.Field("powerChange", s.powerChange);
    r.Field("atkHps", s.atkHps);
}
template <class N>
void ReadRecord(const TableReader<N>& r, SyncFrameIndex& s) {
    r.Field("fightRoomId", s.fightRoomId);
    r.Field("frameIndex", s.frameIndex);
}
// No check ties these fields together; a message with winRoleId but no winTeamId is accepted, with
// the latter at its default.
template <class N>
void ReadRecord(const TableReader<N>& r, FightingEndResponse& e) {
    r.Field("fightRoomId", e.fightRoomId);
    r.Field("pos", e.pos);
    r.Field("winRoleId", e.winRoleId);
    r.Field("winTeamId", e.winTeamId);
    r.Field("roleIdOld", e.roleIdOld);
    r.Field("legionIndex", e.legionIndex);
    r.Field("itemId", e.itemId);
    r.Field("nicknameUser", e.nicknameUser);
    r.Field("nicknameCity", e.nicknameCity);
    r.Field("frameIndex", e.frameIndex);
    r.Field("aliveIndex", e.aliveIndex);
    r.Field("slotId", e.slotId);
    r.Field("legionIndexOld", e.legionIndexOld);
    r.Field("nicknameWin", e.nicknameWin);
}
template <class N>
void ReadRecord(const TableReader<N>& r, CheckFightRoomResponse& c) {
    r.Field("exist", c.exist);
    r.Field("notExist", c.notExist);
    r.Field("notExistTroopsId", c.notExistTroopsId);
    r.Field("fightTroops", c.fightTroops);
}

// IsVector and IsOptional tell ReadValue which branch to compile for a member.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class N>
void ReadRecord(const TableReader<N>& r, LegionPlayerVO& v) {
    r.Field("userId", v.userId);
    r.Field("nikeName", v.nikeName);
    r.Field("startTime", v.startTime);
    r.Field("curSlotId", v.curSlotId);
    r.Field("startSlotId", v.startSlotId);
    r.Field("firstPassSlotId", v.firstPassSlotId);
    r.Field("endSlotId", v.endSlotId);
    r.Field("troopsId", v.troopsId);
    r.Field("speed", v.speed);
    r.Field("paths", v.paths);
    r.Field("index", v.index);
    r.Field("formationInfo", v.formationInfo);
    r.Field("resourceNum", v.resourceNum);
    r.Field("legionIndex", v.legionIndex);
    r.Field("position", v.position);
    r.Field("movePos", v.movePos);
    r.Field("status", v.status);
    r.Field("type", v.type);
    r.Field("targetTroopsId", v.targetTroopsId);
    r.Field("buffEnd", v.buffEnd);
    r.Field("carryFood", v.carryFood);
    r.Field("foodSpend", v.foodSpend);
    r.Field("foodMax", v.foodMax);
    r.Field("morale", v.morale);
    r.Field("showHeroId", v.showHeroId);
    r.Field("formationLevel", v.formationLevel);
    r.Field("aiLv", v.aiLv);
    r.Field("headIcon", v.headIcon);
    r.Field("fight", v.fight);
    r.Field("shiftingPos", v.shiftingPos);
}

// The last branch takes each type the others do not match, so a member of a new record type needs
// its own ReadRecord overload or the build fails.
template <class Node>
template <class T>
void TableReader<Node>::ReadValue(const Node& v, T& out) {
    if constexpr (IsOptional<T>::value) {
        // A fresh value is made and then read into, so after a successful read the optional is set
        // exactly when the field was present; Field has already skipped nil.
        ReadValue(v, out.emplace());
    } else if constexpr (IsVector<T>::value) {
        if (!v.IsList()) throw std::invalid_argument("a list is not a table");
        out.clear();
        // Items do not pass Field's nil check, so a null in a JSON list is refused although a null
        // field is skipped: [1, null] fails for a vector of ints. Each element is filled before
        // the next is added, which keeps the reference from emplace_back valid.
        for (const Node& item : v.Items())
            ReadValue(item, out.emplace_back());
    } else if constexpr (std::is_enum_v<T>) {
        // The number is cast without a look at the enumerators, so a value that has no name is
        // stored as it is.
        out = static_cast<T>(v.template As<std::underlying_type_t<T>>());
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        out = v.template As<T>();
    } else {
        if (!v.IsRecord()) throw std::invalid_argument("a record is not a table");
        ReadRecord(TableReader<Node>(v), out);
    }
}

// No field is required: an empty table succeeds and gives a record of defaults.
template <class Node, class R>
bool ReadTop(const Node& t, R& out) {
    // Returns before out is touched, so the caller's record keeps its old content in this case.
    if (!t.IsRecord()) return false;
    try {
        // Clears a reused record; otherwise fields missing from this message would keep values
        // from the previous one.
        out = R{};
        ReadRecord(TableReader<Node>(t), out);
        return true;
    } catch (const std::exception&) {
        // Fields read before the failing one stay set, so out may be half filled and is meaningful
        // only after true.
        return false;
    }
}

}  // namespace

namespace MapBattleTables {

// The type of out alone selects the field list; nothing in the table is checked to say which
// record it holds.
bool Read(const lua::LuaRef& t, FightingStartResponse& out) {
    return ReadTop(LuaNode(t), out);
}
bool Read(const lua::LuaRef& t, FightRoomInfoResponse& out) {
    return ReadTop(LuaNode(t), out);
}
bool Read(const lua::LuaRef& t, StateSync& out) {
    return ReadTop(LuaNode(t), out);
}
bool Read(const lua::LuaRef& t, SyncFrameIndex& out) {
    return ReadTop(LuaNode(t), out);
}
bool Read(const lua::LuaRef& t, FightingEndResponse& out) {
    return ReadTop(LuaNode(t), out);
}
bool Read(const lua::LuaRef& t, CheckFightRoomResponse& out) {
    return ReadTop(LuaNode(t), out);
}
// The public header only forward-declares LegionPlayerVO, but its full definition is needed here,
// as ReadTop creates one and ReadRecord reaches its members.
bool Read(const lua::LuaRef& t, LegionPlayerVO& out) {
    return ReadTop(LuaNode(t), out);
}

// The values are copied into out, so j is needed only during the call. A discarded parse result is
// no object and gives false.
bool ReadJson(const nlohmann::json& j, FightingStartResponse& out) {
    return ReadTop(JsonNode(&j), out);
}
bool ReadJson(const nlohmann::json& j, FightRoomInfoResponse& out) {
    return ReadTop(JsonNode(&j), out);
}
bool ReadJson(const nlohmann::json& j, StateSync& out) {
    return ReadTop(JsonNode(&j), out);
}
bool ReadJson(const nlohmann::json& j, SyncFrameIndex& out) {
    return ReadTop(JsonNode(&j), out);
}
bool ReadJson(const nlohmann::json& j, FightingEndResponse& out) {
    return ReadTop(JsonNode(&j), out);
}
bool ReadJson(const nlohmann::json& j, CheckFightRoomResponse& out) {
    return ReadTop(JsonNode(&j), out);
}
bool ReadJson(const nlohmann::json& j, LegionPlayerVO& out) {
    return ReadTop(JsonNode(&j), out);
}

}  // namespace MapBattleTables

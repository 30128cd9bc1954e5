#include "worldmap/battle/map_battle_tables.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "script/lua/lua_ref.h"
#include "script/lua/lua_stack.h"

namespace {

// Reading by field name: each Field call reads t[name] into the member when present.
class TableReader {
public:
    explicit TableReader(const lua::LuaRef& t) : m_t(t) {}

    template <class T>
    void Field(const char* name, T& out) const {
        const lua::LuaRef v = m_t.Get(name);
        if (!v.IsNil()) ReadValue(v, out);
    }

private:
    template <class T>
    static void ReadValue(const lua::LuaRef& v, T& out);

    const lua::LuaRef& m_t;
};

void ReadRecord(const TableReader& r, Position2D& p) {
    r.Field("x", p.x);
    r.Field("y", p.y);
}
void ReadRecord(const TableReader& r, UserInfo& u) {
    r.Field("roleId", u.roleId);
    r.Field("icon", u.icon);
    r.Field("headUrl", u.headUrl);
    r.Field("legionIndex", u.legionIndex);
    r.Field("legionIcon", u.legionIcon);
    r.Field("nickname", u.nickname);
    r.Field("slotId", u.slotId);
}
void ReadRecord(const TableReader& r, HeroInfoSimple& h) {
    r.Field("roleId", h.roleId);
    r.Field("heroId", h.heroId);
    r.Field("troopsId", h.troopsId);
    r.Field("legionIndex", h.legionIndex);
}
void ReadRecord(const TableReader& r, FormationInfo& f) {
    r.Field("heroId", f.heroId);
    r.Field("headIcon", f.headIcon);
    r.Field("soldierId", f.soldierId);
    r.Field("soldierNum", f.soldierNum);
    r.Field("maxHp", f.maxHp);
}
void ReadRecord(const TableReader& r, BuffResponse& b) {
    r.Field("index", b.index);
    r.Field("isAdd", b.isAdd);
    r.Field("buffId", b.buffId);
    r.Field("RemianTime", b.RemianTime);
}
void ReadRecord(const TableReader& r, AddObjectResponse& o) {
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
void ReadRecord(const TableReader& r, SpeedChangeResponse& s) {
    r.Field("index", s.index);
    r.Field("speed", s.speed);
}
void ReadRecord(const TableReader& r, PowerChangeResponse& s) {
    r.Field("index", s.index);
    r.Field("power", s.power);
}
void ReadRecord(const TableReader& r, AddOrRemoveObjectsResponse& a) {
    r.Field("frameIndex", a.frameIndex);
    r.Field("isAdd", a.isAdd);
    r.Field("objects", a.objects);
}
void ReadRecord(const TableReader& r, MoveResponse& m) {
    r.Field("index", m.index);
    r.Field("speed", m.speed);
    r.Field("positions", m.positions);
    r.Field("responsefromFrameIndex", m.responsefromFrameIndex);
    r.Field("direction", m.direction);
}
void ReadRecord(const TableReader& r, Target& t) {
    r.Field("index", t.index);
    r.Field("loss", t.loss);
    r.Field("attackType", t.attackType);
    r.Field("current", t.current);
    r.Field("maxHp", t.maxHp);
    r.Field("shiQi", t.shiQi);
    r.Field("soldierNum", t.soldierNum);
    r.Field("thisSoldierNum", t.thisSoldierNum);
}
void ReadRecord(const TableReader& r, AttackResponse& a) {
    r.Field("attacker", a.attacker);
    r.Field("skillId", a.skillId);
    r.Field("targets", a.targets);
    r.Field("mainTargetID", a.mainTargetID);
    r.Field("heroSkill", a.heroSkill);
}
void ReadRecord(const TableReader& r, CheckFightTroops& c) {
    r.Field("troopsId", c.troopsId);
    r.Field("position", c.position);
}
void ReadRecord(const TableReader& r, FightingStartResponse& s) {
    r.Field("fightRoomId", s.fightRoomId);
    r.Field("pos", s.pos);
    r.Field("fieldRadius", s.fieldRadius);
    r.Field("users", s.users);
    r.Field("heroes", s.heroes);
    r.Field("fightType", s.fightType);
    r.Field("slotId", s.slotId);
}
void ReadRecord(const TableReader& r, FightRoomInfoResponse& s) {
    r.Field("fightRoomId", s.fightRoomId);
    r.Field("pos", s.pos);
    r.Field("objects", s.objects);
    r.Field("frameIndex", s.frameIndex);
}
void ReadRecord(const TableReader& r, StateSync& s) {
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
void ReadRecord(const TableReader& r, SyncFrameIndex& s) {
    r.Field("fightRoomId", s.fightRoomId);
    r.Field("frameIndex", s.frameIndex);
}
void ReadRecord(const TableReader& r, FightingEndResponse& e) {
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
void ReadRecord(const TableReader& r, CheckFightRoomResponse& c) {
    r.Field("exist", c.exist);
    r.Field("notExist", c.notExist);
    r.Field("notExistTroopsId", c.notExistTroopsId);
    r.Field("fightTroops", c.fightTroops);
}

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
void TableReader::ReadValue(const lua::LuaRef& v, T& out) {
    if constexpr (IsOptional<T>::value) {
        ReadValue(v, out.emplace());
    } else if constexpr (IsVector<T>::value) {
        if (!v.IsTable()) throw std::invalid_argument("a list is not a table");
        out.clear();
        for (const lua::LuaRef& item : v.Values())
            ReadValue(item, out.emplace_back());
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(v.As<std::underlying_type_t<T>>());
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        out = v.As<T>();
    } else {
        if (!v.IsTable()) throw std::invalid_argument("a record is not a table");
        ReadRecord(TableReader(v), out);
    }
}

template <class R>
bool ReadTop(const lua::LuaRef& t, R& out) {
    if (!t.IsTable()) return false;
    try {
        out = R{};
        ReadRecord(TableReader(t), out);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

namespace MapBattleTables {

bool Read(const lua::LuaRef& t, FightingStartResponse& out) {
    return ReadTop(t, out);
}
bool Read(const lua::LuaRef& t, FightRoomInfoResponse& out) {
    return ReadTop(t, out);
}
bool Read(const lua::LuaRef& t, StateSync& out) {
    return ReadTop(t, out);
}
bool Read(const lua::LuaRef& t, SyncFrameIndex& out) {
    return ReadTop(t, out);
}
bool Read(const lua::LuaRef& t, FightingEndResponse& out) {
    return ReadTop(t, out);
}
bool Read(const lua::LuaRef& t, CheckFightRoomResponse& out) {
    return ReadTop(t, out);
}

}  // namespace MapBattleTables

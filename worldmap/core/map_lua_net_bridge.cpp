/*
 * Connects the native map code with the Lua tables that handle its events, messages, element parts
 * and battles. A static getter asks the single instance's BridgeTable, which finds the global
 * table by name, wraps it in a Script class and keeps it until its Lua environment is gone or the
 * binding is dropped. The Script classes implement the native contracts by calling the table's
 * function of the same name. In the other direction, BindScript exposes the bridge to scripts, and
 * SetElementParts lets them choose which element types have part controls.
 */
#include "worldmap/core/map_lua_net_bridge.h"

#include <exception>
#include <set>
#include <string_view>
#include <utility>

#include "config/generated/records/buildings.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/no_destructor.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "util/p.h"
#include "worldmap/core/db/scene_entity_contracts.h"
#include "worldmap/core/world_map_links.h"

// The tables' classes are named (not file-local): the bridge's own Tables holds them.
namespace MapBridgeScripts {

// A script table seen through a contract: each call is table:Name(args...); a script error is
// logged and the call answers the result type's empty value.
class ScriptTable {
public:
    explicit ScriptTable(lua::LuaRef table) : m_table(std::move(table)) {}
    virtual ~ScriptTable() = default;

    const lua::LuaRef& Table() const { return m_table; }
    // False once the table's environment is gone (a restart of the scripts).
    bool Alive() const { return m_table.LiveState() != nullptr; }

    // Errors stop here, so native callers need no try block of their own. The price is that a
    // failed call looks like a real answer of 0, false or an empty list; the log tells them apart.
    template <class R = void, class... A>
    R Invoke(std::string_view name, A&&... args) const {
        try {
            return m_table.Invoke<R>(name, std::forward<A>(args)...);
        } catch (const std::exception& e) {
            P::LogError("MapLuaNetBridge: " + std::string(name) + ": " + e.what());
            // A void call has no value to return, so this branch is compiled for the other result
            // types only.
            if constexpr (!std::is_void_v<R>) return R{};
        }
    }
    // The map battles' panel record as the table's state sees it (nil without one).
    lua::LuaRef Panel(ArmyBattlePanelInfo* info) const {
        // The record is built in the table's own Lua state, so that state must be live. A null
        // info or an unset PanelToScript also gives an empty reference.
        lua_State* L = m_table.LiveState();
        if (!info || !L || !MapLuaNetBridge::PanelToScript) return {};
        return MapLuaNetBridge::PanelToScript(L, info);
    }

private:
    lua::LuaRef m_table;
};

// The name strings in this and the following Script classes are the link to the Lua side: they
// must match the functions in the script table, and arguments go over by position. A name that
// does not match shows up at run time, not when compiling.
class ScriptMapCsharpBridgeMgr : public IMapCsharpBridgeMgr, public ScriptTable {
public:
    using ScriptTable::ScriptTable;
    // The contract has one function name for each kind of value, where
    // MapLuaNetBridge::SendMessage has overloads.
    void SendMessage(std::int32_t funName, GameMap::Core::LuaAndCsharpDataList* data) override {
        Invoke("SendMessage", funName, data);
    }
    void SendMessageByString(std::int32_t funName, const std::string& data) override {
        Invoke("SendMessageByString", funName, data);
    }
    void SendMessageByInt(std::int32_t funName, std::int32_t data) override {
        Invoke("SendMessageByInt", funName, data);
    }
    void SendMessageByFloat(std::int32_t funName, float data) override {
        Invoke("SendMessageByFloat", funName, data);
    }
    std::int32_t GetVillageUpLvMaxTime(std::int32_t index) override {
        return Invoke<std::int32_t>("GetVillageUpLvMaxTime", index);
    }
    // false can also mean that the script call failed, as with the other bool queries here.
    bool GetVillageIsMaxLv(std::int32_t index) override { return Invoke<bool>("GetVillageIsMaxLv", index); }
    void UpdataVillageLv(std::int32_t index, std::int32_t lv) override {
        Invoke("UpdataVillageLv", index, lv);
    }
    bool GetPathConnect(std::int32_t cityId1, std::int32_t cityId2) override {
        return Invoke<bool>("GetPathConnect", cityId1, cityId2);
    }
    bool GetIsAlly(std::int64_t legionIndex, std::int64_t roleid) override {
        return Invoke<bool>("GetIsAlly", legionIndex, roleid);
    }
    std::vector<std::int32_t> GetKingdomAreaList() override {
        return Invoke<std::vector<std::int32_t>>("GetKingdomAreaList");
    }
};

class ScriptMapEventMgr : public IMapEventMgr, public ScriptTable {
public:
    using ScriptTable::ScriptTable;
    // entity and config go over as plain pointers; this wrapper neither keeps nor owns them.
    void OnMapItemClick(std::int32_t kind, ISceneEntity* entity, const buildings* config) override {
        Invoke("OnMapItemClick", kind, entity, config);
    }
    void OnScreenClickEvent() override { Invoke("OnScreenClickEvent"); }
};

class ScriptElementPartsMgr : public IElementPartsMgr, public ScriptTable {
public:
    using ScriptTable::ScriptTable;
    void InitCtrls() override { Invoke("InitCtrls"); }
    void ClearCtrls() override { Invoke("ClearCtrls"); }
    // Of the calls about a control this one alone carries the element type, role and slot; the
    // others name the control by hashId.
    void CreateCtrl(std::int32_t elementType, ISceneEntity* entity, std::int32_t hashId, std::int64_t roleId,
                    std::int32_t slotId) override {
        Invoke("CreateCtrl", elementType, entity, hashId, roleId, slotId);
    }
    void ShowCtrl(std::int32_t hashId) override { Invoke("ShowCtrl", hashId); }
    void HideCtrl(std::int32_t hashId) override { Invoke("HideCtrl", hashId); }
    void DestroyCtrl(std::int32_t hashId) override { Invoke("DestroyCtrl", hashId); }
    void ClickCtrl(std::int32_t hashId) override { Invoke("ClickCtrl", hashId); }
    void CameraZoomChangeCtrl(std::int32_t hashId, std::int32_t zoomType) override {
        Invoke("CameraZoomChangeCtrl", hashId, zoomType);
    }
    void ResizeCtrl(std::int32_t hashId, float resize) override { Invoke("ResizeCtrl", hashId, resize); }
    void ChangedVisionCtrl(std::int32_t hashId) override { Invoke("ChangedVisionCtrl", hashId); }
};

class ScriptMapBattleMgr : public IMapBattleMgr, public ScriptTable {
public:
    using ScriptTable::ScriptTable;
    void StartBattleMgr() override { Invoke("StartBattleMgr"); }
    void ExitBattleMgr() override { Invoke("ExitBattleMgr"); }
    void ReconnectionJoinRoom(std::int64_t id) override { Invoke("ReconnectionJoinRoom", id); }
    void NotifyShowGround(std::int64_t id) override { Invoke("NotifyShowGround", id); }
    void ReqLeaveRoom(std::int64_t id) override { Invoke("ReqLeaveRoom", id); }
    void ReqSyncFrameIndex(std::int64_t id) override { Invoke("ReqSyncFrameIndex", id); }
    // Both vectors are handed over as they are; pairing their entries, if needed, is left to the
    // script.
    void CheckFightRoomRequest(const std::vector<std::int64_t>& list,
                               const std::vector<std::int32_t>& troopsIds) override {
        Invoke("CheckFightRoomRequest", list, troopsIds);
    }
    void AddCheckFightRoomRequest(std::int64_t roomId, std::int64_t troopsId) override {
        Invoke("AddCheckFightRoomRequest", roomId, troopsId);
    }
    // Ten positional arguments, with arg_str between arg2 and arg3; a change of order has to be
    // made in the script function too.
    void SendBattleStepLog(std::int32_t time, std::int64_t fightRoomId, std::int32_t type, std::int32_t atkId,
                           std::int32_t defId, std::int32_t arg1, std::int32_t arg2,
                           const std::string& arg_str, std::int32_t arg3, std::int32_t arg4) override {
        Invoke("SendBattleStepLog", time, fightRoomId, type, atkId, defId, arg1, arg2, arg_str, arg3, arg4);
    }
    void ChangedFocusBattle(std::int64_t id, ArmyBattlePanelInfo* info) override {
        // Panel turns the record into a script value first; a null info reaches the script as nil.
        Invoke("ChangedFocusBattle", id, Panel(info));
    }
    void ChangedFocusPanel(std::int64_t id, ArmyBattlePanelInfo* info) override {
        Invoke("ChangedFocusPanel", id, Panel(info));
    }
    void HideFocusBattle(std::int64_t id) override { Invoke("HideFocusBattle", id); }
    void SetBossCurHpVal(std::int32_t slotId, std::int64_t hp, std::int64_t maxHp) override {
        Invoke("SetBossCurHpVal", slotId, hp, maxHp);
    }
};

}  // namespace MapBridgeScripts

namespace {

// NoDestructor keeps the holder from being destroyed at process exit, so the Lua references inside
// are not released at an uncertain point of shutdown. The instance itself can still be freed
// through the unique_ptr, as ResetInstance does.
std::unique_ptr<MapLuaNetBridge>& BridgeInstance() {
    static NoDestructor<std::unique_ptr<MapLuaNetBridge>> inst;
    return inst.get();
}

}  // namespace

// One table by its global name: bound at its first use that finds it.
template <class Contract, class Bound>
class BridgeTable {
public:
    // Taking the name does not touch Lua, so a bridge can be made before any script environment
    // exists.
    explicit BridgeTable(std::string_view name) : m_name(name) {}
    // Answers the cached wrapper while its environment lives, otherwise looks the global up again.
    // The pointer belongs to this object and ends with the next rebind, Drop or Set, so callers
    // should fetch it for each use and test it for null.
    Contract* Get() {
        if (m_bound && m_bound->Alive()) return m_bound.get();
        m_bound.reset();  // bound in an environment that is gone: the new one's table is looked up
        lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
        // A missing or disposed environment gives an empty reference, which then takes the same
        // path as a global that is not a table.
        lua::LuaRef table = env && !env->IsDisposed() ? env->Global(m_name) : lua::LuaRef();
        if (table.IsTable()) {
            m_bound = std::make_unique<Bound>(std::move(table));
        } else if (!m_reported) {
            // Failed lookups are repeated at each Get, so a table defined later is still found;
            // the flag keeps those repeats from flooding the log.
            m_reported = true;
            P::LogError("MapLuaNetBridge: the script table " + m_name + " is missing");
        }
        return m_bound.get();
    }
    // Clearing the flag as well lets the next failed lookup be logged again.
    void Drop() {
        m_bound.reset();
        m_reported = false;
    }
    // The bound script table (bound now when it can be), nil without one.
    lua::LuaRef Table() {
        // Called for its effect: it binds the table or discards a dead binding before m_bound is
        // read.
        Get();
        return m_bound ? m_bound->Table() : lua::LuaRef();
    }
    // A script's own table in place of the global one; nil drops the binding.
    void Set(lua::LuaRef table) {
        // The old binding goes first, so a value that is not a table leaves nothing bound and the
        // next Get returns to the global name.
        Drop();
        if (table.IsTable()) m_bound = std::make_unique<Bound>(std::move(table));
    }

private:
    std::string m_name;
    std::unique_ptr<Bound> m_bound;
    bool m_reported = false;
};

// Each member ties a native contract and its Script class to the global name of the table. Being
// defined here, the struct keeps the Lua wrapper classes out of the bridge's header.
struct MapLuaNetBridge::Tables {
    using ScriptMapCsharpBridgeMgr = MapBridgeScripts::ScriptMapCsharpBridgeMgr;
    using ScriptMapEventMgr = MapBridgeScripts::ScriptMapEventMgr;
    using ScriptElementPartsMgr = MapBridgeScripts::ScriptElementPartsMgr;
    using ScriptMapBattleMgr = MapBridgeScripts::ScriptMapBattleMgr;
    BridgeTable<IMapCsharpBridgeMgr, ScriptMapCsharpBridgeMgr> MapGridMgr{"MapCsharpBridgeMgr"};
    BridgeTable<IMapEventMgr, ScriptMapEventMgr> _MapEventMgr{"MapEventMgr"};
    BridgeTable<IElementPartsMgr, ScriptElementPartsMgr> _ElementPartsMgr{"ElementPartsMgr"};
    BridgeTable<IMapBattleMgr, ScriptMapBattleMgr> _MapBattleMgr{"MapBattleMgr"};
};

MapLuaNetBridge::MapLuaNetBridge() : m_tables(std::make_shared<Tables>()) {}

// Made at the first use and again at the first use after ResetInstance, so a reference kept across
// a reset is no longer valid.
MapLuaNetBridge& MapLuaNetBridge::Inst() {
    auto& inst = BridgeInstance();
    if (!inst) inst.reset(new MapLuaNetBridge());
    return *inst;
}

// PartCtrlTypes is static and does not go with the instance, so it is emptied separately;
// otherwise the next instance would start with the old element types.
void MapLuaNetBridge::ResetInstance() {
    BridgeInstance().reset();
    PartCtrlTypes.clear();
}

// Null while the script table cannot be found; the same holds for the three getters below.
IMapCsharpBridgeMgr* MapLuaNetBridge::MapGridMgr() {
    return Inst().m_tables->MapGridMgr.Get();
}
IMapEventMgr* MapLuaNetBridge::MapEventMgr() {
    return Inst().m_tables->_MapEventMgr.Get();
}
IElementPartsMgr* MapLuaNetBridge::ElementPartsMgr() {
    return Inst().m_tables->_ElementPartsMgr.Get();
}
IMapBattleMgr* MapLuaNetBridge::BattleMgr() {
    return Inst().m_tables->_MapBattleMgr.Get();
}
// Unlike the getters above, this one leads to a native controller held by WorldMapLinks, not to a
// script table.
IMapBattleToLuaController* MapLuaNetBridge::BattleCtrl() {
    return WorldMapLinks::Battle().BattleCtrl();
}

void MapLuaNetBridge::SendMessage(std::int32_t id, GameMap::Core::LuaAndCsharpDataList* data) {
    RW_PATCH_STATIC(MapLuaNetBridge, SendMessage, id, data);
    // Without a bound table the message is dropped, not queued. The other overloads do the same.
    if (auto* mgr = MapGridMgr()) mgr->SendMessage(id, data);
}

void MapLuaNetBridge::SendMessage(std::int32_t id, const std::string& data) {
    // The number tells the patch hook which of the equally named overloads this is.
    RW_PATCH_STATIC_OVERLOAD(MapLuaNetBridge, SendMessage, 1, id, data);
    if (auto* mgr = MapGridMgr()) mgr->SendMessageByString(id, data);
}

void MapLuaNetBridge::SendMessage(std::int32_t id, std::int32_t data) {
    RW_PATCH_STATIC_OVERLOAD(MapLuaNetBridge, SendMessage, 2, id, data);
    if (auto* mgr = MapGridMgr()) mgr->SendMessageByInt(id, data);
}

void MapLuaNetBridge::SendMessage(std::int32_t id, float data) {
    RW_PATCH_STATIC_OVERLOAD(MapLuaNetBridge, SendMessage, 3, id, data);
    if (auto* mgr = MapGridMgr()) mgr->SendMessageByFloat(id, data);
}

// Replaces the whole set of element types that have part controls, and takes over the entries of
// data: each one goes back to the pool. The list itself stays with the caller, at the same length
// but with null entries.
void MapLuaNetBridge::SetElementParts(GameMap::Core::LuaAndCsharpDataList* data) {
    RW_PATCH_STATIC(MapLuaNetBridge, SetElementParts, data);
    // Cleared before the null check, so a null list means no element type has part controls.
    PartCtrlTypes.clear();
    if (!data) return;
    for (GameMap::Core::LuaAndCsharpData*& entry : *data) {
        if (!entry) continue;
        // The value is read out before Release, since a pooled entry may be reused afterwards.
        // Duplicates fall together in the set.
        PartCtrlTypes.insert(static_cast<SceneElementType>(static_cast<std::int32_t>(*entry)));
        GameMap::Core::LuaAndCsharpDataPool::Release(entry);
        entry = nullptr;  // the caller's list no longer holds it
    }
}

// True for the types named in the last SetElementParts; before the first such call it is false for
// every type.
bool MapLuaNetBridge::TryPartsMgr(SceneElementType type) {
    RW_PATCH_STATIC(MapLuaNetBridge, TryPartsMgr, type);
    return PartCtrlTypes.count(type) > 0;
}

// Dropping a binding is not final: the next use of that table looks its global up again.
void MapLuaNetBridge::Dispose() {
    RW_PATCH(MapLuaNetBridge, Dispose);
    m_tables->MapGridMgr.Drop();
    m_tables->_MapEventMgr.Drop();
    m_tables->_ElementPartsMgr.Drop();
}

void MapLuaNetBridge::BindScript(ScriptBinder& b) {
    using B = MapLuaNetBridge;
    // The table properties hand scripts their own Lua table, not the native wrapper around it.
    // MapGridMgr alone also has a setter, through which a script can put another table in place of
    // the global one.
    b.Class<B>()
        .StaticProperty("Inst", []() -> B& { return Inst(); })
        .StaticProperty("BattleCtrl", [] { return BattleCtrl(); })
        .StaticProperty(
            "MapGridMgr", [] { return Inst().m_tables->MapGridMgr.Table(); },
            [](lua::LuaRef table) { Inst().m_tables->MapGridMgr.Set(std::move(table)); })
        .StaticProperty("MapEventMgr", [] { return Inst().m_tables->_MapEventMgr.Table(); })
        .StaticProperty("ElementPartsMgr", [] { return Inst().m_tables->_ElementPartsMgr.Table(); })
        .StaticProperty("BattleMgr", [] { return Inst().m_tables->_MapBattleMgr.Table(); })
        .Method("Dispose", &B::Dispose)
        .Static("SetElementParts", &B::SetElementParts)
        .Static("TryPartsMgr",
                [](std::int32_t type) { return TryPartsMgr(static_cast<SceneElementType>(type)); })
        // One name for the four forms, chosen by the value's Lua type: an integer, a number, a text
        // or a data list.
        .Static("SendMessage",
                [](std::int32_t id, lua::LuaRef value) {
                    // The value is pushed only to read its Lua type and popped again to keep the
                    // stack balanced. The integer 3 is sent as an int, 3.0 as a float, and the
                    // text "3" stays text. A script that needs a float whatever the number's form
                    // can call SendMessageByFloat.
                    lua_State* L = value.State();
                    value.Push(L);
                    const int type = lua_type(L, -1);
                    const bool integer = lua_isinteger(L, -1) != 0;
                    lua_pop(L, 1);
                    if (type == LUA_TNUMBER && integer)
                        SendMessage(id, value.As<std::int32_t>());
                    else if (type == LUA_TNUMBER)
                        SendMessage(id, value.As<float>());
                    else if (type == LUA_TSTRING)
                        SendMessage(id, value.As<std::string>());
                    else
                        SendMessage(id, value.As<GameMap::Core::LuaAndCsharpDataList*>());
                })
        .Static("SendMessageByInt", [](std::int32_t id, std::int32_t v) { SendMessage(id, v); })
        .Static("SendMessageByFloat", [](std::int32_t id, float v) { SendMessage(id, v); })
        .Static("SendMessageByString", [](std::int32_t id, const std::string& v) { SendMessage(id, v); });
}

#pragma once
// The world map's four script tables ("MapCsharpBridgeMgr", "MapEventMgr", "ElementPartsMgr",
// "MapBattleMgr") and its numbered message channel to "MapCsharpBridgeMgr". A table missing when
// it is first wanted is looked up again at its next use (and logged once); a call into a script
// that fails is logged and the map goes on. Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "script/lua/lua_ref.h"
#include "script/lua_and_csharp_data.h"
#include "worldmap/core/map_script_contracts.h"
#include "worldmap/core/scene_element_type.h"

class ScriptBinder;

class MapLuaNetBridge {
public:
    struct MSG_ID {
        static constexpr std::int32_t ChangedBlockZoomType = 10001;
        static constexpr std::int32_t EnterMapBlock = 10002;
        static constexpr std::int32_t GetMapGridForceInfo = 10003;
        static constexpr std::int32_t GetMapGridInfo = 10004;
        static constexpr std::int32_t LeaveMapBlock = 10005;
        static constexpr std::int32_t OnWorldMapLoadComplete = 10006;
        static constexpr std::int32_t ChangedBlockZoomSize = 10007;
        static constexpr std::int32_t FireCSToLuaMessage = 10008;
    };

    static MapLuaNetBridge& Inst();
    // Forgets the instance (tests; the scripts' environment went).
    static void ResetInstance();

    // The bound tables; null while a table is missing.
    static IMapCsharpBridgeMgr* MapGridMgr();
    static IMapEventMgr* MapEventMgr();
    static IElementPartsMgr* ElementPartsMgr();
    static IMapBattleMgr* BattleMgr();
    // The map battles' controller (none before the map battles are up).
    static IMapBattleToLuaController* BattleCtrl();

    static void SendMessage(std::int32_t id, GameMap::Core::LuaAndCsharpDataList* data);
    static void SendMessage(std::int32_t id, const std::string& data);
    static void SendMessage(std::int32_t id, std::int32_t data);
    static void SendMessage(std::int32_t id, float data);

    // The kinds run by "ElementPartsMgr": cleared, then each given entry's integer value (entries
    // go back to their pool; the list stays with the caller).
    static void SetElementParts(GameMap::Core::LuaAndCsharpDataList* data);
    static bool TryPartsMgr(SceneElementType type);

    // Drops "MapCsharpBridgeMgr", "MapEventMgr" and "ElementPartsMgr"; the battle table stays.
    void Dispose();

    static void BindScript(ScriptBinder& b);

    static inline std::set<SceneElementType> PartCtrlTypes;
    // The map battles' panel record as a script value (the map battles install it with their
    // classes); unset, the scripts get nil.
    static inline std::function<lua::LuaRef(lua_State*, ArmyBattlePanelInfo*)> PanelToScript;

private:
    struct Tables;
    MapLuaNetBridge();

    std::shared_ptr<Tables> m_tables;
};

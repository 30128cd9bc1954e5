// What the scripts reach of the map controller: the load, the wait-event queue and its steps, the
// camera point's out forms, the config slots and the two static tables by key; and of the block,
// road and obstacle config managers: the indexer, Count, ContainsKey and both GetBlock forms.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "util/p.h"
#include "worldmap/core/map/map_config_assets.h"
#include "worldmap/core/map/map_game_controller.h"
#include "worldmap/core/map/map_road_configs.h"
#include "worldmap/core/map/map_roads.h"
#include "worldmap/core/map_base.h"
#include "worldmap/core/map_block_config_mgr.h"
#include "worldmap/core/map_script_contracts.h"
#include "worldmap/core/script_results.h"

namespace {

using SceneType = Game::DB::SceneType;

// MapGameController.ObstacleScale as the scripts index it.
struct ObstacleScaleTable {
    // The struct holds no data of its own. Each copy handed to a script reads and writes the
    // controller's one static map, so an edit through any copy is seen by all.
    static auto& Dict() { return MapGameController::ObstacleScale; }
    float get_Item(std::int32_t type) const {
        auto it = Dict().find(static_cast<SceneType>(type));
        // A missing key is an error here and must not go through operator[], which would add an
        // entry with scale 0. At start only MiniCampMap is present, with 0.7; scripts unsure of a
        // key can use ContainsKey or TryGetValue.
        if (it == Dict().end())
            throw std::out_of_range("ObstacleScale has no scene type " + std::to_string(type));
        return it->second;
    }
    // Adds the scene type when it is new and overwrites its scale when it is not.
    void set_Item(std::int32_t type, float scale) { Dict()[static_cast<SceneType>(type)] = scale; }
    bool ContainsKey(std::int32_t type) const { return Dict().count(static_cast<SceneType>(type)) > 0; }
    // Static, with the table as an unused first parameter, because it is bound through
    // BindMultiResult as a free function. A missing key gives false and 0 without throwing and
    // without adding an entry.
    static std::tuple<bool, float> TryGetValue(ObstacleScaleTable&, std::int32_t type) {
        auto it = Dict().find(static_cast<SceneType>(type));
        return it == Dict().end() ? std::tuple{false, 0.0f} : std::tuple{true, it->second};
    }
    // True only if an entry was there to remove.
    bool Remove(std::int32_t type) { return Dict().erase(static_cast<SceneType>(type)) > 0; }
    std::int32_t Count() const { return static_cast<std::int32_t>(Dict().size()); }
};

// MapGameController.CreateSceneTypes as the scripts index it: a scene type's map class by name
// ("MapWorld" or "MapKing").
struct CreateSceneTypesTable {
    using Entries = std::remove_reference_t<decltype(MapGameController::CreateSceneTypes())>;
    static Entries& List() { return MapGameController::CreateSceneTypes(); }
    // A linear search, as the list is a vector that keeps its order. The iterator is valid only
    // until the list is next changed.
    static auto Find(std::int32_t type) {
        Entries& list = List();
        auto it = list.begin();
        while (it != list.end() && it->first != static_cast<SceneType>(type))
            ++it;
        return it;
    }
    std::string get_Item(std::int32_t type) const {
        auto it = Find(type);
        if (it == List().end())
            throw std::out_of_range("CreateSceneTypes has no scene type " + std::to_string(type));
        // The list stores makers, not names, so a record is made just to see its class and is
        // destroyed on return. Reading an entry therefore runs that map class's constructor.
        const std::unique_ptr<MapBase> made = it->second();
        if (dynamic_cast<MapWorld*>(made.get())) return "MapWorld";
        if (dynamic_cast<MapKing*>(made.get())) return "MapKing";
        // Reached when the maker gives neither of the two known classes.
        return "MapBase";
    }
    void set_Item(std::int32_t type, const std::string& mapClass) {
        std::function<std::unique_ptr<MapBase>()> make;
        // The name is turned into a maker before the list is touched, so an unknown name throws
        // and leaves the list as it was. The names are the ones get_Item returns, which lets a
        // script copy one entry to another.
        if (mapClass == "MapWorld")
            make = [] { return std::make_unique<MapWorld>(); };
        else if (mapClass == "MapKing")
            make = [] { return std::make_unique<MapKing>(); };
        else
            throw std::invalid_argument("no map class '" + mapClass + "'");
        // A known scene type keeps its place and gets a new maker; a new one goes to the end.
        // Records that InitMap has already made keep their class, so scripts must set this before
        // the first InitData.
        auto it = Find(type);
        if (it == List().end())
            List().emplace_back(static_cast<SceneType>(type), std::move(make));
        else
            it->second = std::move(make);
    }
    bool ContainsKey(std::int32_t type) const { return Find(type) != List().end(); }
    bool Remove(std::int32_t type) {
        auto it = Find(type);
        if (it == List().end()) return false;
        // Later entries move up and keep their order.
        List().erase(it);
        return true;
    }
    std::int32_t Count() const { return static_cast<std::int32_t>(List().size()); }
};

// A script function run by the map later: its error is logged, never thrown into the frame.
void CallLogged(const lua::LuaRef& fn, const char* what) {
    // The caller is map code that knows nothing of script errors; an exception let through here
    // would leave the load that reports back.
    try {
        fn.Call<void>();
    } catch (const std::exception& e) {
        P::LogError(std::string(what) + ": " + e.what());
    }
}

// The indexer, Count, ContainsKey and both GetBlock forms of a keyed config manager. Records cross
// as copies: a later GetBlock may add a record and move the others.
template <class Mgr>
void BindKeyedConfigs(lua::ClassBuilder<Mgr> cls) {
    // Shared ownership lets a script-made manager also sit in one of the controller's config
    // slots. The two GetBlock forms share a name and differ in their arguments: one integer id, or
    // two floats.
    cls.Constructor([] { return std::make_shared<Mgr>(); })
        .Method("get_Item",
                [](Mgr& m, std::int32_t key) {
                    // Item answers with a pointer that is null for an unknown key, so the key
                    // needs no test beforehand.
                    auto* record = m.Item(key);
                    using Record = std::remove_cvref_t<decltype(*record)>;
                    // The record is copied while the pointer is still good; a missing one becomes
                    // an empty optional, not a default record that would look real.
                    return record ? std::optional<Record>(*record) : std::nullopt;
                })
        .Property("Count", [](Mgr& m) { return static_cast<std::int32_t>(m.Count()); })
        .Method("ContainsKey", [](Mgr& m, std::int32_t key) { return m.ContainsKey(key); })
        .Method("GetBlock", [](Mgr& m, std::int32_t id) { return m.GetBlock(id); })
        .Method("GetBlock", [](Mgr& m, float x, float y) { return m.GetBlock(x, y); })
        .Method("Clear", &Mgr::Clear)
        // The saved asset at path, handed to fn once loaded (nil when it could not be read).
        .Static("LoadAsset", [](const std::string& path, lua::LuaRef fn) {
            // The callback holds its own copy of fn, as this function has returned by the time a
            // later load finishes.
            LoadMapConfigAsset<Mgr>(path, engine::Unowned([fn](std::shared_ptr<Mgr> mgr) {
                                        // Tested only when the load is done, so a call without a
                                        // function still loads the asset.
                                        if (!fn.IsFunction()) return;
                                        // The error is logged here so that it does not reach the
                                        // loader that runs the callback.
                                        try {
                                            fn.Call<void>(std::move(mgr));
                                        } catch (const std::exception& e) {
                                            P::LogError(std::string("LoadAsset: ") + e.what());
                                        }
                                    }));
        });
}

// The camera point's out forms: ok, x, z and ok, type.
std::tuple<bool, float, float> CameraLastPoint(MapGameController& c) {
    float x = 0.0f;
    float z = 0.0f;
    // The C++ method fills references, which a script cannot pass, so locals take the values and a
    // tuple returns them. When ok is false, x and z are 0.
    const bool ok = c.GetCameraLastPointAanZoom(x, z);
    return {ok, x, z};
}

std::tuple<bool, std::int32_t> CameraLastZoomType(MapGameController& c) {
    std::int32_t type = 0;
    // The same pattern as for the point: type is 0 whenever ok is false.
    const bool ok = c.GetCameraLastZoomType(type);
    return {ok, type};
}

}  // namespace

// Registers the tables, the config records and their managers, and then the controller that hands
// them out. Where a script value needs converting, a lambda stands between the two: numbers become
// SceneType, functions become std::function, and out parameters become several results.
void BindMapGameControllerScripts(ScriptBinder& b) {
    b.Class<ObstacleScaleTable>()
        .Method("get_Item", &ObstacleScaleTable::get_Item)
        .Method("set_Item", &ObstacleScaleTable::set_Item)
        .Method("ContainsKey", &ObstacleScaleTable::ContainsKey)
        .Method("Remove", &ObstacleScaleTable::Remove)
        .Property("Count", &ObstacleScaleTable::Count);
    // Bound apart from the chain above because it returns two values, the flag and the scale.
    WorldMapScripts::BindMultiResult<&ObstacleScaleTable::TryGetValue, ObstacleScaleTable>(b, "TryGetValue");
    b.Class<CreateSceneTypesTable>()
        .Method("get_Item", &CreateSceneTypesTable::get_Item)
        .Method("set_Item", &CreateSceneTypesTable::set_Item)
        .Method("ContainsKey", &CreateSceneTypesTable::ContainsKey)
        .Method("Remove", &CreateSceneTypesTable::Remove)
        .Property("Count", &CreateSceneTypesTable::Count);
    // The records are bound field by field. As the managers hand out copies, a script that changes
    // a field changes its own copy and not the stored record.
    b.Class<MapRoadConfig>()
        .Field("Id", &MapRoadConfig::Id)
        .Field("CurvePosition", &MapRoadConfig::CurvePosition)
        .Field("distance", &MapRoadConfig::distance)
        .Field("RoadScale", &MapRoadConfig::RoadScale)
        .Field("width", &MapRoadConfig::width)
        .Field("height", &MapRoadConfig::height)
        .Field("center", &MapRoadConfig::center)
        .Field("PathPosition", &MapRoadConfig::PathPosition)
        .Field("meshId", &MapRoadConfig::meshId);
    b.Class<MapObstacleConfig>()
        .Field("id", &MapObstacleConfig::id)
        .Field("isEmpty", &MapObstacleConfig::isEmpty)
        .Field("res", &MapObstacleConfig::res)
        .Field("type", &MapObstacleConfig::type)
        .Field("x", &MapObstacleConfig::x)
        .Field("y", &MapObstacleConfig::y)
        .Field("cx", &MapObstacleConfig::cx)
        .Field("cy", &MapObstacleConfig::cy)
        .Field("angle", &MapObstacleConfig::angle);
    b.Class<MapBlockConfig>()
        .Field("id", &MapBlockConfig::id)
        .Field("roadIds", &MapBlockConfig::roadIds)
        .Field("obstacleIds", &MapBlockConfig::obstacleIds);
    // These two managers share the template, so a change there reaches both. The block manager is
    // bound by hand further down.
    BindKeyedConfigs(b.Class<MapRoadConfigMgr>());
    BindKeyedConfigs(b.Class<MapObstacleConfigMgr>());
    // The road meshes: the mesh of an id (nil when absent), Count, ContainsKey and the asset's load.
    b.Class<MapRoadMeshConfigs>()
        .Constructor([] { return std::make_shared<MapRoadMeshConfigs>(); })
        .Method("get_Item",
                [](MapRoadMeshConfigs& m, std::int32_t key) -> std::shared_ptr<engine::Mesh> {
                    // Unlike the keyed managers, this one returns the mesh itself and not a copy
                    // of its record. The shared pointer keeps the mesh alive for as long as the
                    // script holds it.
                    const RoadMeshConfigRecord* record = m.Item(key);
                    return record ? record->mesh : nullptr;
                })
        .Property("Count", [](MapRoadMeshConfigs& m) { return static_cast<std::int32_t>(m.Count()); })
        .Method("ContainsKey", [](MapRoadMeshConfigs& m, std::int32_t key) { return m.ContainsKey(key); })
        .Static("LoadAsset", [](const std::string& path, lua::LuaRef fn) {
            // Works like LoadAsset in the template, written out because this class is not bound
            // through it.
            LoadMapConfigAsset<MapRoadMeshConfigs>(
                path, engine::Unowned([fn](std::shared_ptr<MapRoadMeshConfigs> mgr) {
                    if (!fn.IsFunction()) return;
                    try {
                        fn.Call<void>(std::move(mgr));
                    } catch (const std::exception& e) {
                        P::LogError(std::string("LoadAsset: ") + e.what());
                    }
                }));
        });
    b.Class<MapBlockConfigMgr>()
        .Constructor([] { return std::make_shared<MapBlockConfigMgr>(); })
        .Method("get_Item",
                [](MapBlockConfigMgr& m, std::int32_t key) -> std::optional<MapBlockConfig> {
                    // The key is tested first, so that Item is called only for a block that
                    // exists; an absent one gives nil, as with the other managers.
                    if (!m.ContainsKey(key)) return std::nullopt;
                    return m.Item(key);
                })
        .Property("Count", [](MapBlockConfigMgr& m) { return static_cast<std::int32_t>(m.Count()); })
        .Method("ContainsKey", &MapBlockConfigMgr::ContainsKey)
        .Method("GetBlock", [](MapBlockConfigMgr& m, std::int32_t id) { return m.GetBlock(id); })
        .Method("GetBlock", [](MapBlockConfigMgr& m, float x, float y) { return m.GetBlock(x, y); })
        .Method("Clear", &MapBlockConfigMgr::Clear);
    // An interface, so it has no constructor here: scripts get one from the controller's
    // BattleController property.
    b.Class<IMapBattleToLuaController>()
        .Method("DoStartController", &IMapBattleToLuaController::DoStartController)
        .Method("DoEndController", &IMapBattleToLuaController::DoEndController);

    using C = MapGameController;
    // The two static tables are returned by value, which works because they only forward to the
    // controller's statics. The three config slots are plain fields that the scripts fill
    // themselves.
    b.Class<C>()
        .StaticProperty("Instance", []() -> C& { return C::Instance(); })
        .StaticField("IsNewFogOfWar", &C::IsNewFogOfWar)
        .StaticProperty("ObstacleScale", [] { return ObstacleScaleTable{}; })
        .StaticProperty("CreateSceneTypes", [] { return CreateSceneTypesTable{}; })
        .Field("IsEnterWorldMap", &C::IsEnterWorldMap)
        .Field("ShieldWorldMap", &C::ShieldWorldMap)
        .Field("blockConfigMgr", &C::blockConfigMgr)
        .Field("mapObstacleMgrDict", &C::mapObstacleMgrDict)
        .Field("mapRoadMgrDict", &C::mapRoadMgrDict)
        .Property("IsShowing", &C::IsShowing, &C::SetIsShowing)
        .Property("BattleController", [](C& c) { return c.BattleController(); })
        .Method("OnInit", &C::OnInit)
        .Method("Reset", &C::Reset)
        .Method("InitData",
                [](C& c, std::int32_t sceneType, lua::LuaRef onLoaded) {
                    // Stays empty when the script passes no function, and InitData is then given
                    // an empty action.
                    C::Action loaded;
                    if (onLoaded.IsFunction())
                        loaded = [onLoaded] { CallLogged(onLoaded, "MapGameController.InitData"); };
                    c.InitData(static_cast<SceneType>(sceneType), std::move(loaded));
                })
        .Method("Start", &C::Start)
        .Method("Stop", &C::Stop)
        .Method("RegisterWaitEvent",
                [](C& c, lua::LuaRef e) {
                    if (!e.IsFunction()) return;  // a none event is ignored
                    // The script's result drives the queue: true moves on to the next event, and
                    // false has this one called again at the next poll, 0.1 s or more later.
                    c.RegisterWaitEvent([e]() -> bool {
                        try {
                            return e.Call<bool>();
                        } catch (const std::exception& error) {
                            // A failing event would block the queue forever: it counts as done.
                            P::LogError(std::string("MapGameController.RegisterWaitEvent: ") + error.what());
                            return true;
                        }
                    });
                })
        // The stepwise start of the queue, run on the controller's per-frame object (none: nothing).
        .Method("DoStartWaitEvent",
                [](C& c) {
                    // The host object exists between Start and Stop only. Start already runs this
                    // coroutine once, so a script call repeats its two waits, the opening of the
                    // queue and the InitFogVision call.
                    if (MapGameEvent* event = c.mEvent.Get()) event->StartCoroutine(c.DoStartWaitEvent());
                })
        .Method("MapUpdate", &C::MapUpdate)
        .Method("OnWaitEvent", &C::OnWaitEvent)
        .Method("OnCreateObstacle", &C::OnCreateObstacle)
        .Method("CreateBlockElement", &C::CreateBlockElement)
        .Method("SetMapRoadRenderStatus", &C::SetMapRoadRenderStatus)
        .Method("RoadRresetScale", &C::RoadRresetScale)
        .Method("RoadRresetInterval", &C::RoadRresetInterval)
        .Method("SetCameraLastPointAanZoom", &C::SetCameraLastPointAanZoom)
        .Method("ClearCameraLastPointAndZoom",
                [](C& c, std::int32_t type) { c.ClearCameraLastPointAndZoom(static_cast<SceneType>(type)); });
    // These two go through the tuple helpers above, so a script receives ok, x and z, or ok and
    // type, as separate results.
    WorldMapScripts::BindMultiResult<&CameraLastPoint, C>(b, "GetCameraLastPointAanZoom");
    WorldMapScripts::BindMultiResult<&CameraLastZoomType, C>(b, "GetCameraLastZoomType");
}

#pragma once
// Behind every road of the map: the pools of road-point paths and point objects, the deferred
// creation of road points (at most 50 a physics step over the whole map, in the order they were
// queued), the road type of a slot pair, the GPU road segments' status, the callbacks run when
// slot ownership changes, and hiding all road points at once. A world-map singleton; main thread.
//
// Mesh roads (MapRoadPath) come from RoadResPool or from LoadRoadAsset, their meshes from
// meshConfigs or LoadRoadConfig; both loads act only when a script patch replaces them.

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include <tsl/ordered_map.h>

#include "foundation/mono/game_world_single.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "worldmap/core/db/map_records.h"
#include "worldmap/core/map/map_road_point_path.h"

class RoadPathData;
class MapRoadPath;

namespace engine {
class Mesh;
}

enum class MapCityRoadType : std::int32_t { Normal = 0, OwnSide = 1, EnemySide = 2 };

struct RoadMeshConfig {
    std::int32_t id = 0;
    std::shared_ptr<engine::Mesh> mesh;
};

class MapCityRoadController : public GameWorldSingle<MapCityRoadController> {
public:
    using RoadPointPathAction = std::function<void(MapRoadPointPath*)>;
    using MapRoadAction = std::function<void(MapRoadPath*)>;
    using Action = std::function<void()>;

    // Points handed to their paths per physics step.
    static constexpr int kDrainPerStep = 50;

    RoadObj dfRoadObj;
    std::deque<engine::Ref<MapRoadPointPath>> RoadPointPathPool;
    std::vector<RoadObj> RoadObjPool;  // a stack: the last given back is handed out first
    std::unordered_map<std::int32_t, RoadMeshConfig> meshConfigs;
    std::deque<engine::Ref<MapRoadPath>> RoadResPool;  // idle mesh roads
    bool IsFlicker = false;
    static constexpr engine::Vector3 clearPos{-9999.0f, -9999.0f, -9999.0f};

    void OnInit() override;
    void Reset() override;
    void Clear();

    // A ready road-point path for the road (from the pool, or from its model loaded with scene
    // cache), named "road_<id>" and given the road's points, handed to callback. A model that
    // fails to load, or has no MapRoadPointPath, is logged and callback is not called.
    void InitRoadPointPath(const RoadPathData& roadPathData, RoadPointPathAction callback);
    void GetMapRoad(const RoadPathData& roadPathData, RoadPointPathAction callback);
    // A ready mesh road for the road: its mesh config (loaded first through LoadRoadConfig when
    // missing), a piece from RoadResPool or from LoadRoadAsset, InitRoad and SetRoadType(Normal),
    // then callback. Unpatched loads never call back, so neither does this.
    void GetMapRoad(const RoadPathData& roadPathData, MapRoadAction callback);
    // Points where the scripts supply road meshes and mesh-road objects (patch hooks); unpatched
    // they do nothing and call nothing back.
    void LoadRoadConfig(const Game::DB::map_road& roadCfg, Action action);
    void LoadRoadAsset(const Game::DB::map_road& roadCfg, MapRoadAction action);

    RoadObj GetRoadPointObj();
    void RecycleRoadPointObj(const RoadObj& obj);
    void RecycleMapRoad(MapRoadPointPath* road);
    // Puts a mesh road back into RoadResPool (inactive); none is ignored.
    void RecycleMapRoad(MapRoadPath* road);

    // Queues the point under key unless that key waits already.
    static void AddWaitShowRoadPoint(const WaitShowRoadPoint& point, engine::Vector3 key);
    static void removeWaitShowRoadPoint(engine::Vector3 key);
    // The physics-step drain: the listed keys leave the queue, then up to 50 waiting points, in
    // queue order, go to their paths and are listed for the next step.
    static void FixedUpdate();
    static std::size_t WaitCount();

    bool HaveRoad(std::int32_t slotId1, std::int32_t slotId2);
    RoadType GetRoadType(std::int32_t slotId1, std::int32_t slotId2);
    void CheckPathState(std::int32_t slotId);
    void CheckPathsState(const std::vector<std::int32_t>& slotIds);
    void RoadRresetScale(float scale);
    void RoadRresetInterval(std::int32_t interval);

    // The slot-change callbacks, each under its owner's key (a second add replaces the first).
    void AddSlotChangeEvent(const void* owner, Action callback);
    void RemoveSlotChangeEvent(const void* owner);
    void InvokeSlotChangeEvent();

    static void HeidBossLayer();
    static void ShowBossLayer();

private:
    struct WaitQueue;
    static WaitQueue& Waiting();
    static std::vector<engine::Vector3>& removeRoadPoint();
    void CompleteRoadPointPath(MapRoadPointPath* path, const RoadPathData& roadPathData,
                               const RoadPointPathAction& callback);

    tsl::ordered_map<const void*, Action> SlotChangeEvent;  // called in the order the owners came
    engine::LifeToken m_life;                               // watched by the roads' loads
};

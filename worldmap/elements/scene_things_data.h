#pragma once
// SceneThingsData: the world map's creation path in front of the element factory. It turns an
// obstacle or road row of the map database, a buildings id or a server element record into a
// finished element: its kind from the buildings row, its config, ids, model resource id, grid and
// world position. Elements for streaming come back with their cull object (SceneThing); elements
// of server records are registered at once. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/mono/game_world_single.h"
#include "platform/math/vector2_int.h"
#include "platform/math/vector3.h"
#include "worldmap/core/db/map_records.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/map_element_type.h"
#include "worldmap/elements/base/simple_element_data.h"
#include "worldmap/elements/scene_object.h"

// A made element and its cull object. The cull object reads its entity as it goes (it unlinks
// itself), so whenever the pair is released, by destruction or by assigning over it, the cull
// object goes first.
struct SceneThing {
    std::unique_ptr<WorldMapSystem::SceneEntityBase> entity;
    std::unique_ptr<Game::SceneCull::SceneObjectData> cullObject;

    SceneThing() = default;
    SceneThing(SceneThing&&) noexcept = default;
    SceneThing& operator=(SceneThing&& other) noexcept {
        if (this == &other) return *this;
        cullObject.reset();
        entity = std::move(other.entity);
        cullObject = std::move(other.cullObject);
        return *this;
    }
    ~SceneThing() { cullObject.reset(); }

    explicit operator bool() const { return entity != nullptr; }
};

class SceneThingsData : public GameWorldSingle<SceneThingsData> {
public:
    using Entity = WorldMapSystem::SceneEntityBase;
    static constexpr std::int32_t kRoadBuildingId = 9301;
    static constexpr std::int32_t kOldRoadBuildingId = 9302;

    struct RoadInterval {
        float start = 0.0f;  // camera height, inclusive
        float end = 0.0f;    // exclusive
        std::int32_t interval = 0;
        friend bool operator==(const RoadInterval&, const RoadInterval&) = default;
    };

    void Init();
    SceneThing CreateElement(const Game::DB::map_obstacle& row);
    SceneThing CreateElement(const Game::DB::map_road& row);
    SceneThing CreateElement(const Game::DB::map_road& row, engine::Vector2Int gridPos,
                             engine::Vector2Int gridSize);
    static SceneThing CreateElement(std::int32_t buildingId, engine::Vector2Int gridPos, engine::Vector3 pos);
    static std::unique_ptr<Entity> CreateEntityElement(std::int32_t id, std::int32_t buildingId,
                                                       const SimpleElementData& data);
    static SceneThing CreateElementById(std::int32_t id, std::int32_t buildingId,
                                        const SimpleElementData& data);
    void Reset() override;
    void OnInit() override;

    // The road spacing by camera height, parsed from "map_road_interval" on first need and kept
    // for the process; the entry holding `cameraY`, or none.
    static const std::vector<RoadInterval>& RoadIntervals();
    static std::optional<std::int32_t> RoadIntervalAt(float cameraY);
    // Parses an interval text ("0_100_1;100_300_2"): each piece without three numbers is logged
    // with the key and the piece and left out.
    static std::vector<RoadInterval> ParseRoadInterval(const std::string& text);
    // Tests parse again after changing the config value.
    static void ForgetRoadIntervalForTests();

    // Hands a made element to element streaming (cullType as SceneElementCtrl takes it) and keeps
    // it until the scene is reset, when it leaves streaming first. False for an empty thing.
    bool Stream(SceneThing thing, std::int32_t cullType);
    const std::vector<SceneThing>& Streamed() const { return m_streamed; }

    std::unordered_map<std::int32_t, std::vector<Game::SceneCull::SceneObjectData*>> EntityList;
    MapElementType mapElement;

private:
    static SceneThing Wrap(std::unique_ptr<Entity> entity);
    std::vector<SceneThing> m_streamed;
    std::vector<std::int32_t> m_streamedTypes;
    SceneThing CreateRoad(const Game::DB::map_road& row, SceneElementType kind, std::int32_t buildingId);
};

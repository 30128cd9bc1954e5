#pragma once
// The three saved config assets of the map's roads: road curves (MapRoadConfigMgr), obstacles
// (MapObstacleConfigMgr) and road meshes (MapRoadMeshConfigs). Each keeps its records by key
// (m_dir, in the order they were added) and is saved as its list: OnBeforeSerialize fills the list
// from the records, OnAfterDeserialize rebuilds the records from it. A repeated key in a saved list
// keeps the first record and is reported; the indexer answers none for an absent key.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <tsl/ordered_map.h>
#include <nlohmann/json.hpp>

#include "platform/math/vector3.h"
#include "worldmap/core/map/map_city_road_controller.h"

struct MapRoadConfig {
    std::int32_t Id = 0;
    std::vector<engine::Vector3> CurvePosition;
    float distance = 0;
    std::int32_t RoadScale = 0;
    float width = 0;
    float height = 0;
    engine::Vector3 center{};
    std::vector<engine::Vector3> PathPosition;
    std::int32_t meshId = 0;
    std::int32_t Key() const { return Id; }
};

struct MapObstacleConfig {
    std::int32_t id = 0;
    std::int32_t isEmpty = 0;
    std::int32_t res = 0;
    std::int32_t type = 0;
    float x = 0, y = 0, cx = 0, cy = 0, angle = 0;
    std::int32_t Key() const { return id; }
};

void to_json(nlohmann::json& j, const MapRoadConfig& c);
void from_json(const nlohmann::json& j, MapRoadConfig& c);
void to_json(nlohmann::json& j, const MapObstacleConfig& c);
void from_json(const nlohmann::json& j, MapObstacleConfig& c);

// The shared keyed form of the three assets.
template <class Record>
class MapKeyedConfigs {
public:
    using Records = tsl::ordered_map<std::int32_t, Record>;

    void Init(Records dir) { m_dir = std::move(dir); }
    // The record of key; none when absent.
    const Record* Item(std::int32_t key) const {
        auto it = m_dir.find(key);
        return it == m_dir.end() ? nullptr : &it->second;
    }
    std::size_t Count() const { return m_dir.size(); }
    bool ContainsKey(std::int32_t key) const { return m_dir.find(key) != m_dir.end(); }
    void OnBeforeSerialize() {
        list.clear();
        list.reserve(m_dir.size());
        for (const auto& entry : m_dir)
            list.push_back(entry.second);
    }
    // Returns the keys that were repeated (each logged by the asset).
    std::vector<std::int32_t> RebuildFromList() {
        m_dir.clear();
        std::vector<std::int32_t> repeated;
        for (const Record& record : list)
            if (!m_dir.emplace(record.Key(), record).second) repeated.push_back(record.Key());
        return repeated;
    }

    std::vector<Record> list;

protected:
    Records m_dir;
};

class MapRoadConfigMgr : public MapKeyedConfigs<MapRoadConfig> {
public:
    void OnAfterDeserialize();
    // The record of the cull cell of (x, y), truncated to integers.
    MapRoadConfig& GetBlock(float x, float y);
    // The record of id, made and stored when absent.
    MapRoadConfig& GetBlock(std::int32_t id);
    void Init() { m_CreateDic.clear(); }
    using MapKeyedConfigs::Init;
    void Clear();
    // The saved form: {"list": [...]} through the foundation serializer's list wrapper.
    nlohmann::json Save();
    static std::unique_ptr<MapRoadConfigMgr> Load(const nlohmann::json& saved);

    std::unordered_map<std::int32_t, bool> m_CreateDic;
};

class MapObstacleConfigMgr : public MapKeyedConfigs<MapObstacleConfig> {
public:
    void OnAfterDeserialize();
    MapObstacleConfig& GetBlock(float x, float y);
    MapObstacleConfig& GetBlock(std::int32_t id);
    void Init() { m_CreateDic.clear(); }
    using MapKeyedConfigs::Init;
    void Clear();
    nlohmann::json Save();
    static std::unique_ptr<MapObstacleConfigMgr> Load(const nlohmann::json& saved);

    std::unordered_map<std::int32_t, bool> m_CreateDic;
};

struct RoadMeshConfigRecord : RoadMeshConfig {
    std::int32_t Key() const { return id; }
};

class MapRoadMeshConfigs : public MapKeyedConfigs<RoadMeshConfigRecord> {
public:
    MapRoadMeshConfigs() { m_dir.reserve(128); }
    void OnAfterDeserialize();
};

/*
 * Converts road and obstacle records to and from JSON and finds or makes records by id or by map
 * position. Callers edit records in m_dir through the references GetBlock returns, so list is out
 * of date until OnBeforeSerialize refills it. Save does that refill and then writes the list; Load
 * goes the other way, reading the list into a new manager and rebuilding m_dir from it.
 */
#include "worldmap/core/map/map_road_configs.h"

#include <cmath>

#include "assets/worldmap/module_center.h"
#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/serialization.h"
#include "util/p.h"

namespace {

// A vector is stored as a bare array in the order x, y, z, so (1, 2, 3) becomes [1, 2, 3].
nlohmann::json RoadConfigVec(const engine::Vector3& v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}
// An array with fewer than three elements makes at() throw; elements after the third are ignored.
engine::Vector3 RoadConfigVec(const nlohmann::json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}
nlohmann::json RoadConfigVecs(const std::vector<engine::Vector3>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& v : list)
        out.push_back(RoadConfigVec(v));
    return out;
}
// A JSON null has no elements to iterate, so it reads as an empty list.
std::vector<engine::Vector3> RoadConfigVecs(const nlohmann::json& j) {
    std::vector<engine::Vector3> out;
    for (const auto& v : j)
        out.push_back(RoadConfigVec(v));
    return out;
}

// Truncation goes toward zero: 3.9 gives 3, and both -0.5 and 0.5 give 0.
std::int32_t RoadConfigCell(float x, float y) {
    const auto toInt = [](float v) -> std::int32_t {
        // Casting a float outside the int32 range is undefined in C++, so such values become -1
        // first. The negated test also catches NaN, for which the comparison is false.
        if (!(std::fabs(v) < 2147483520.0f)) return -1;
        return static_cast<std::int32_t>(v);
    };
    return ModuleCenter::GetCullIndex(toInt(x), toInt(y));
}

// A key saved three times is logged twice, since RebuildFromList returns it once for each repeat.
void ReportRepeated(const char* asset, const std::vector<std::int32_t>& repeated) {
    for (std::int32_t key : repeated)
        P::LogErrorFormat("{0}: key {1} is repeated in the saved list; the first record is kept", asset, key);
}

// Returns the stored record and drops made when the id is already present. The iterator's value()
// is needed because tsl::ordered_map gives only const access through it->second. The reference
// points into the map, so clearing or rebuilding the map ends its life.
template <class Record, class Map>
Record& RoadConfigBlock(Map& dir, std::int32_t id, Record made) {
    auto it = dir.find(id);
    if (it == dir.end()) it = dir.emplace(id, std::move(made)).first;
    return it.value();
}

}  // namespace

// These key names are the saved format and from_json asks for the same ones; renaming one makes
// existing saves fail to load.
void to_json(nlohmann::json& j, const MapRoadConfig& c) {
    j = {{"Id", c.Id},
         {"CurvePosition", RoadConfigVecs(c.CurvePosition)},
         {"distance", c.distance},
         {"RoadScale", c.RoadScale},
         {"width", c.width},
         {"height", c.height},
         {"center", RoadConfigVec(c.center)},
         {"PathPosition", RoadConfigVecs(c.PathPosition)},
         {"meshId", c.meshId}};
}

// Each key is required: at() throws on a missing one, and the fields read before it stay assigned.
void from_json(const nlohmann::json& j, MapRoadConfig& c) {
    c.Id = j.at("Id").get<std::int32_t>();
    c.CurvePosition = RoadConfigVecs(j.at("CurvePosition"));
    c.distance = j.at("distance").get<float>();
    c.RoadScale = j.at("RoadScale").get<std::int32_t>();
    c.width = j.at("width").get<float>();
    c.height = j.at("height").get<float>();
    c.center = RoadConfigVec(j.at("center"));
    c.PathPosition = RoadConfigVecs(j.at("PathPosition"));
    c.meshId = j.at("meshId").get<std::int32_t>();
}

void to_json(nlohmann::json& j, const MapObstacleConfig& c) {
    j = {{"id", c.id}, {"isEmpty", c.isEmpty}, {"res", c.res}, {"type", c.type},  {"x", c.x},
         {"y", c.y},   {"cx", c.cx},           {"cy", c.cy},   {"angle", c.angle}};
}

void from_json(const nlohmann::json& j, MapObstacleConfig& c) {
    c.id = j.at("id").get<std::int32_t>();
    c.isEmpty = j.at("isEmpty").get<std::int32_t>();
    c.res = j.at("res").get<std::int32_t>();
    c.type = j.at("type").get<std::int32_t>();
    c.x = j.at("x").get<float>();
    c.y = j.at("y").get<float>();
    c.cx = j.at("cx").get<float>();
    c.cy = j.at("cy").get<float>();
    c.angle = j.at("angle").get<float>();
}

void MapRoadConfigMgr::OnAfterDeserialize() {
    RW_PATCH(MapRoadConfigMgr, OnAfterDeserialize);
    ReportRepeated("MapRoadConfigMgr", RebuildFromList());
}

// Positions that fall in the same cull cell share one record, and asking for a cell without one
// creates it.
MapRoadConfig& MapRoadConfigMgr::GetBlock(float x, float y) {
    RW_PATCH(MapRoadConfigMgr, GetBlock, x, y);
    return GetBlock(RoadConfigCell(x, y));
}

MapRoadConfig& MapRoadConfigMgr::GetBlock(std::int32_t id) {
    RW_PATCH_OVERLOAD(MapRoadConfigMgr, GetBlock, 1, id);
    MapRoadConfig made;
    // The record must carry its own id, because RebuildFromList files it under Key(). Left at 0,
    // records made here would all come back under key 0 after a save and load, and only the first
    // would be kept.
    made.Id = id;
    return RoadConfigBlock(m_dir, id, std::move(made));
}

// m_CreateDic keeps its entries; the Init without arguments empties it.
void MapRoadConfigMgr::Clear() {
    RW_PATCH(MapRoadConfigMgr, Clear);
    m_dir.clear();
    list.clear();
}

nlohmann::json MapRoadConfigMgr::Save() {
    RW_PATCH(MapRoadConfigMgr, Save);
    // Without this refill the list would still hold what the last load or save left in it, and
    // records made or edited since would be missing.
    OnBeforeSerialize();
    return {{"list", Serialization<MapRoadConfig>(list)}};
}

std::unique_ptr<MapRoadConfigMgr> MapRoadConfigMgr::Load(const nlohmann::json& saved) {
    RW_PATCH_STATIC(MapRoadConfigMgr, Load, saved);
    auto mgr = std::make_unique<MapRoadConfigMgr>();
    mgr->list = saved.at("list").get<Serialization<MapRoadConfig>>().ToList();
    mgr->OnAfterDeserialize();
    return mgr;
}

void MapObstacleConfigMgr::OnAfterDeserialize() {
    RW_PATCH(MapObstacleConfigMgr, OnAfterDeserialize);
    ReportRepeated("MapObstacleConfigMgr", RebuildFromList());
}

// Shares RoadConfigCell with the road manager, so one position gives the same id in both.
MapObstacleConfig& MapObstacleConfigMgr::GetBlock(float x, float y) {
    RW_PATCH(MapObstacleConfigMgr, GetBlock, x, y);
    return GetBlock(RoadConfigCell(x, y));
}

MapObstacleConfig& MapObstacleConfigMgr::GetBlock(std::int32_t id) {
    RW_PATCH_OVERLOAD(MapObstacleConfigMgr, GetBlock, 1, id);
    MapObstacleConfig made;
    made.id = id;
    return RoadConfigBlock(m_dir, id, std::move(made));
}

void MapObstacleConfigMgr::Clear() {
    RW_PATCH(MapObstacleConfigMgr, Clear);
    m_dir.clear();
    list.clear();
}

nlohmann::json MapObstacleConfigMgr::Save() {
    RW_PATCH(MapObstacleConfigMgr, Save);
    // The refill replaces the whole list, so an entry added to list directly is lost unless
    // OnAfterDeserialize has already taken it into m_dir.
    OnBeforeSerialize();
    return {{"list", Serialization<MapObstacleConfig>(list)}};
}

std::unique_ptr<MapObstacleConfigMgr> MapObstacleConfigMgr::Load(const nlohmann::json& saved) {
    RW_PATCH_STATIC(MapObstacleConfigMgr, Load, saved);
    auto mgr = std::make_unique<MapObstacleConfigMgr>();
    mgr->list = saved.at("list").get<Serialization<MapObstacleConfig>>().ToList();
    // Must follow the assignment of list; run earlier, it would leave m_dir empty and GetBlock
    // would hand out blank records in place of the saved ones.
    mgr->OnAfterDeserialize();
    return mgr;
}

void MapRoadMeshConfigs::OnAfterDeserialize() {
    RW_PATCH(MapRoadMeshConfigs, OnAfterDeserialize);
    // The rebuild happens while the argument is evaluated. Saved keys 5, 7, 5 leave records 5 and
    // 7 and log 5 once.
    ReportRepeated("MapRoadMeshConfigs", RebuildFromList());
}

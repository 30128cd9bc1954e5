#pragma once
// The road, obstacle and road-mesh config assets as files: a text asset holding the saved form
// ({"list": [...]}, as Save writes it), loaded through the resource manager. A road-mesh entry
// names its mesh file ({"id": 40, "mesh": "Assets/Art/Art_WorldMap/Mesh/40.txt"}, the mesh byte
// form), loaded the same way. Main thread.

#include <memory>
#include <string>

#include "platform/base/deferred.h"
#include "worldmap/core/map/map_road_configs.h"

// Hands the loaded manager to done; null (the reason logged) when the asset is missing or not of
// the saved form. Mgr is MapRoadConfigMgr, MapObstacleConfigMgr or MapRoadMeshConfigs; the last
// is handed over once every mesh file has arrived, an entry whose mesh is missing or refused
// left out (logged).
template <class Mgr>
void LoadMapConfigAsset(const std::string& path, engine::Deferred<void(std::shared_ptr<Mgr>)> done);

extern template void LoadMapConfigAsset<MapRoadConfigMgr>(
    const std::string&, engine::Deferred<void(std::shared_ptr<MapRoadConfigMgr>)>);
extern template void LoadMapConfigAsset<MapObstacleConfigMgr>(
    const std::string&, engine::Deferred<void(std::shared_ptr<MapObstacleConfigMgr>)>);
template <>
void LoadMapConfigAsset<MapRoadMeshConfigs>(const std::string& path,
                                            engine::Deferred<void(std::shared_ptr<MapRoadMeshConfigs>)> done);

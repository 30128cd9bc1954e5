#pragma once
// The road and obstacle config assets as files: a text asset holding the saved form ({"list":
// [...]}, as Save writes it), loaded through the resource manager. Main thread.

#include <memory>
#include <string>

#include "platform/base/deferred.h"
#include "worldmap/core/map/map_road_configs.h"

// Hands the loaded manager to done; null (the reason logged) when the asset is missing or not of
// the saved form. Mgr is MapRoadConfigMgr or MapObstacleConfigMgr.
template <class Mgr>
void LoadMapConfigAsset(const std::string& path, engine::Deferred<void(std::shared_ptr<Mgr>)> done);

extern template void LoadMapConfigAsset<MapRoadConfigMgr>(
    const std::string&, engine::Deferred<void(std::shared_ptr<MapRoadConfigMgr>)>);
extern template void LoadMapConfigAsset<MapObstacleConfigMgr>(
    const std::string&, engine::Deferred<void(std::shared_ptr<MapObstacleConfigMgr>)>);

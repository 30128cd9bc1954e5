#include "worldmap/core/map/map_config_assets.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "assets/resource_manager.h"
#include "platform/io/text_asset.h"
#include "util/p.h"

template <class Mgr>
void LoadMapConfigAsset(const std::string& path, engine::Deferred<void(std::shared_ptr<Mgr>)> done) {
    ResourceManager::Load<engine::TextAsset>(
        path, engine::Unowned([path, done = std::move(done)](engine::TextAsset* asset) {
            std::shared_ptr<Mgr> mgr;
            if (!asset) {
                P::LogErrorFormat("LoadMapConfigAsset: no asset {0}", path);
            } else {
                try {
                    mgr = Mgr::Load(nlohmann::json::parse(asset->Text()));
                } catch (const std::exception& e) {
                    P::LogErrorFormat("LoadMapConfigAsset: {0} is no saved config: {1}", path,
                                      std::string(e.what()));
                }
            }
            if (done) done(std::move(mgr));
        }),
        eResCachePolicy::NoCache);
}

template void LoadMapConfigAsset<MapRoadConfigMgr>(const std::string&,
                                                   engine::Deferred<void(std::shared_ptr<MapRoadConfigMgr>)>);
template void LoadMapConfigAsset<MapObstacleConfigMgr>(
    const std::string&, engine::Deferred<void(std::shared_ptr<MapObstacleConfigMgr>)>);

#pragma once
// The world map's two shared loaders, each over an AssetLoad of its own: PrefabLoader hands every
// caller its own instance of a template, AssetLoader hands out assets as they are and loads and
// unloads the world-map scenes.

#include "assets/worldmap/asset_load.h"
#include "assets/worldmap/asset_load_base.h"
#include "assets/worldmap/res_cache_async.h"

namespace WorldMapSystem::AssetLoad {

class PrefabLoader : public AssetLoadBase<PrefabResCacheAsync<engine::GameObject>> {
public:
    PrefabLoader() : AssetLoadBase(std::make_unique<AssetLoad>()) {}
};

class AssetLoader : public AssetLoadBase<AssetCacheAsync<engine::Object>> {
public:
    AssetLoader() : AssetLoadBase(std::make_unique<AssetLoad>()) {}
};

}  // namespace WorldMapSystem::AssetLoad

#pragma once
// What the world map's entities and scenes ask of a shared loader: assets and template instances by
// path (given back with Recive for reuse or destruction), and scenes.

#include <string>

#include "assets/worldmap/res_cache_base.h"

namespace engine {
class Transform;
}

namespace WorldMapSystem::AssetLoad {

class IAssetLoader {
public:
    using ObjectCallback = std::function<void(engine::Object*)>;

    virtual ~IAssetLoader() = default;
    virtual engine::Object* LoadAsset(const std::string& path, eResCachePolicy cachePolicy) = 0;
    virtual void LoadAsset(const std::string& path, const ObjectCallback& callBack,
                           eResCachePolicy cachePolicy) = 0;
    virtual engine::Object* LoadPrefab(const std::string& path, eResCachePolicy cachePolicy) = 0;
    virtual void LoadPrefab(const std::string& path, const ObjectCallback& callBack,
                            eResCachePolicy cachePolicy) = 0;
    virtual engine::Object* LoadPrefab(const std::string& path, engine::Transform* parent,
                                       eResCachePolicy cachePolicy) = 0;
    virtual void Recive(const std::string& path, engine::Object* obj, bool isDestroy,
                        const RestoreFun& restoreFun) = 0;
    virtual void LoadScene(const std::string& path, const IAssetLoad::SceneMaker& make,
                           const IAssetLoad::SceneCallback& fun) = 0;
    virtual void UnLoadScene(const std::string& path, const IAssetLoad::SceneCallback& fun) = 0;
    virtual void UnLoadAll() = 0;
};

}  // namespace WorldMapSystem::AssetLoad

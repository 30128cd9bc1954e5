#pragma once
// What the world map's caches and loaders need of their loader: single assets by path (the typed
// forms pick the asset kind from the class), and scenes handed back as game-scene objects.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "assets/worldmap/i_game_scene.h"
#include "platform/core/object.h"
#include "platform/resource/resource_component.h"
#include "util/e_res_cache_policy.h"

namespace WorldMapSystem::AssetLoad {

// The kind a load of T asks for; none for engine::Object (the loader picks it from the path).
template <class T>
std::optional<engine::AssetKind> KindOf() {
    if constexpr (std::is_same_v<T, engine::Object>)
        return std::nullopt;
    else
        return engine::AssetKindOf<T>();
}

class IAssetLoad {
public:
    using ObjectCallback = std::function<void(engine::Object*)>;
    using GameScenePtr = std::unique_ptr<WorldMap::GameScene::IGameScene>;
    using SceneMaker = std::function<GameScenePtr()>;
    using SceneCallback = std::function<void(GameScenePtr)>;

    virtual ~IAssetLoad() = default;

    virtual engine::Object* Load(const std::string& path, std::optional<engine::AssetKind> type,
                                 eResCachePolicy cachePolicy) = 0;
    virtual void Load(const std::string& path, std::optional<engine::AssetKind> type,
                      const ObjectCallback& callFun, eResCachePolicy cachePolicy) = 0;
    virtual void UnLoad(engine::Object* obj) = 0;
    virtual void LoadScene(const std::string& path, const SceneMaker& make, const SceneCallback& fun) = 0;
    virtual void UnLoadScene(const std::string& path, const SceneCallback& fun) = 0;

    template <class T>
    T* Load(const std::string& path, eResCachePolicy cachePolicy) {
        return dynamic_cast<T*>(Load(path, KindOf<T>(), cachePolicy));
    }
    // callFun gets the asset as T: null for a failed load or an asset of another class.
    template <class T>
    void Load(const std::string& path, const std::function<void(T*)>& callFun, eResCachePolicy cachePolicy) {
        Load(
            path, KindOf<T>(),
            [callFun](engine::Object* obj) {
                if (callFun) callFun(dynamic_cast<T*>(obj));
            },
            cachePolicy);
    }
    // fun gets a new T bound to the loaded scene.
    template <class T>
    requires std::is_base_of_v<WorldMap::GameScene::IGameScene, T> && std::is_default_constructible_v<T>
    void LoadScene(const std::string& path, const std::function<void(std::unique_ptr<T>)>& fun) {
        LoadScene(
            path, [] { return GameScenePtr(std::make_unique<T>()); }, Typed(fun));
    }
    // fun runs on the scene's next unload with no scene.
    template <class T>
    requires std::is_base_of_v<WorldMap::GameScene::IGameScene, T>
    void UnLoadScene(const std::string& path, const std::function<void(std::unique_ptr<T>)>& fun) {
        UnLoadScene(path, Typed(fun));
    }

private:
    template <class T>
    static SceneCallback Typed(const std::function<void(std::unique_ptr<T>)>& fun) {
        if (!fun) return {};
        return [fun](GameScenePtr scene) { fun(std::unique_ptr<T>(static_cast<T*>(scene.release()))); };
    }
};

}  // namespace WorldMapSystem::AssetLoad

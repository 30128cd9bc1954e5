#pragma once
// The lowest layer of the world map's asset loading: single assets through the resource
// component, scenes through the scene component, and per-scene lists of callbacks run when the
// framework reports a scene loaded or unloaded. Each list is locked while it runs (re-entrantly: a
// callback that queues another for the same scene runs it in the same pass). A failed scene load
// ends its waiters with no scene. Main thread.

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/worldmap/i_asset_load.h"
#include "platform/scene/event_component.h"

namespace WorldMapSystem::AssetLoad {

class AssetLoad : public IAssetLoad {
public:
    using LoadedCallback = std::function<void(engine::EventSender, const engine::GameEventArgs&)>;
    using UnloadedCallback = std::function<void(const engine::GameEventArgs&)>;

    // A callback list and its lock.
    template <class F>
    struct CallbackList {
        std::recursive_mutex lock;
        std::vector<F> callbacks;
    };

    AssetLoad() = default;
    // Takes its handlers off the event component.
    ~AssetLoad() override;
    AssetLoad(const AssetLoad&) = delete;
    AssetLoad& operator=(const AssetLoad&) = delete;

    using IAssetLoad::Load;
    using IAssetLoad::LoadScene;
    using IAssetLoad::UnLoadScene;

    // Always null: only the asynchronous form loads.
    engine::Object* Load(const std::string& path, std::optional<engine::AssetKind> type,
                         eResCachePolicy cachePolicy) override;
    void Load(const std::string& path, std::optional<engine::AssetKind> type, const ObjectCallback& callFun,
              eResCachePolicy cachePolicy) override;
    void UnLoad(engine::Object* obj) override;
    void LoadScene(const std::string& path, const SceneMaker& make, const SceneCallback& fun) override;
    void UnLoadScene(const std::string& path, const SceneCallback& fun) override;

    void OnLoadSceneSuccess(engine::EventSender sender, const engine::GameEventArgs& e);
    void OnLoadSceneFailure(engine::EventSender sender, const engine::GameEventArgs& e);
    void OnUnloadSceneSuccess(engine::EventSender sender, const engine::GameEventArgs& e);

    CallbackList<LoadedCallback>& GetCallbacks(const std::string& path);
    CallbackList<UnloadedCallback>& GetUnCallbacks(const std::string& path);

private:
    void Subscribe();
    void RunLoaded(const std::string& sceneAssetName, engine::EventSender sender,
                   const engine::GameEventArgs& e);

    std::unordered_map<std::string, std::unique_ptr<CallbackList<LoadedCallback>>> loadedCallbacks;
    std::unordered_map<std::string, std::unique_ptr<CallbackList<UnloadedCallback>>> unloadedCallbacks;
    engine::EventComponent* m_subscribedTo = nullptr;
};

}  // namespace WorldMapSystem::AssetLoad

#include "assets/worldmap/asset_load.h"

#include <exception>
#include <utility>

#include "assets/res_cache_policy_mgr.h"
#include "assets/resource_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/scene/scene_component.h"
#include "util/asset_utility.h"
#include "util/game_entry.h"
#include "util/p.h"

namespace WorldMapSystem::AssetLoad {

namespace {

// Runs every callback of the list, by index so one added meanwhile runs in this pass too, under
// the list's lock; a callback that throws is logged and the next one runs. Then the list empties.
template <class F, class... A>
void RunList(AssetLoad::CallbackList<F>& list, const A&... args) {
    std::lock_guard guard(list.lock);
    for (std::size_t i = 0; i < list.callbacks.size(); ++i) {
        const F callback = list.callbacks[i];
        try {
            if (callback) callback(args...);
        } catch (...) {
            P::LogException(std::current_exception());
        }
    }
    list.callbacks.clear();
}

template <class F>
AssetLoad::CallbackList<F>& ListOf(
    std::unordered_map<std::string, std::unique_ptr<AssetLoad::CallbackList<F>>>& map,
    const std::string& path) {
    auto& list = map[path];
    if (!list) {
        list = std::make_unique<AssetLoad::CallbackList<F>>();
        list->callbacks.reserve(4);
    }
    return *list;
}

}  // namespace

AssetLoad::~AssetLoad() {
    if (!m_subscribedTo || m_subscribedTo != GameEntry::Event()) return;  // that component has gone
    m_subscribedTo->Unsubscribe(engine::LoadSceneSuccessEventArgs::EventId,
                                {this, &AssetLoad::OnLoadSceneSuccess});
    m_subscribedTo->Unsubscribe(engine::LoadSceneFailureEventArgs::EventId,
                                {this, &AssetLoad::OnLoadSceneFailure});
    m_subscribedTo->Unsubscribe(engine::UnloadSceneSuccessEventArgs::EventId,
                                {this, &AssetLoad::OnUnloadSceneSuccess});
}

engine::Object* AssetLoad::Load(const std::string& path, std::optional<engine::AssetKind> type,
                                eResCachePolicy cachePolicy) {
    RW_PATCH_OVERLOAD(AssetLoad, Load, 0, path, type, cachePolicy);
    return nullptr;
}

void AssetLoad::Load(const std::string& path, std::optional<engine::AssetKind> type,
                     const ObjectCallback& callFun, eResCachePolicy cachePolicy) {
    RW_PATCH_OVERLOAD(AssetLoad, Load, 1, path, type, callFun, cachePolicy);
    engine::ResourceComponent* resource = GameEntry::Resource();
    if (!resource) {
        P::LogError("资源加载失败  status ：NotReady   errorMessage : no resource component   assetName:" +
                    path);
        if (callFun) callFun(nullptr);
        return;
    }
    engine::LoadAssetCallbacks callbacks;
    callbacks.success = [path, callFun, cachePolicy](const std::string&, engine::Object* asset, float,
                                                     const std::any&) {
        ResCachePolicyMgr::AddCachePolicy(path, asset, cachePolicy);
        if (callFun) callFun(asset);
    };
    callbacks.failure = [callFun](const std::string& assetName, engine::LoadResourceStatus status,
                                  const std::string& message, const std::any&) {
        P::LogError("资源加载失败  status ：" + std::string(engine::LoadResourceStatusName(status)) +
                    "   errorMessage : " + message + "   assetName:" + assetName);
        if (callFun) callFun(nullptr);
    };
    if (type)
        resource->LoadAsset(path, *type, callbacks);
    else
        resource->LoadAsset(path, callbacks);
}

void AssetLoad::UnLoad(engine::Object* obj) {
    RW_PATCH(AssetLoad, UnLoad, obj);
    // One release: the facade's unload is the resource component's.
    ResourceManager::UnLoadAsset(obj);
}

void AssetLoad::Subscribe() {
    engine::EventComponent* events = GameEntry::Event();
    if (!events) return;
    const engine::EventHandler loaded(this, &AssetLoad::OnLoadSceneSuccess);
    const engine::EventHandler failed(this, &AssetLoad::OnLoadSceneFailure);
    const engine::EventHandler unloaded(this, &AssetLoad::OnUnloadSceneSuccess);
    if (!events->Check(engine::LoadSceneSuccessEventArgs::EventId, loaded))
        events->Subscribe(engine::LoadSceneSuccessEventArgs::EventId, loaded);
    if (!events->Check(engine::LoadSceneFailureEventArgs::EventId, failed))
        events->Subscribe(engine::LoadSceneFailureEventArgs::EventId, failed);
    if (!events->Check(engine::UnloadSceneSuccessEventArgs::EventId, unloaded))
        events->Subscribe(engine::UnloadSceneSuccessEventArgs::EventId, unloaded);
    m_subscribedTo = events;
}

void AssetLoad::LoadScene(const std::string& path, const SceneMaker& make, const SceneCallback& fun) {
    RW_PATCH(AssetLoad, LoadScene, path, make, fun);
    Subscribe();
    const std::string sceneAssetName = AssetUtility::GetScenesAsset(path);
    engine::SceneComponent* scenes = GameEntry::Scene();
    if (!fun || !make) {
        if (scenes) scenes->LoadScene(sceneAssetName, 0);
        return;
    }
    // Queued before the load starts: a component that answers at once still finds it.
    auto& list = GetCallbacks(sceneAssetName);
    {
        std::lock_guard guard(list.lock);
        list.callbacks.push_back([make, fun](engine::EventSender, const engine::GameEventArgs& e) {
            if (const auto* failed = dynamic_cast<const engine::LoadSceneFailureEventArgs*>(&e)) {
                P::LogError("Load scene '" + failed->SceneAssetName + "' failed: " + failed->ErrorMessage);
                fun(nullptr);
                return;
            }
            const auto& loaded = static_cast<const engine::LoadSceneSuccessEventArgs&>(e);
            const std::string sceneName = engine::SceneComponent::GetSceneName(loaded.SceneAssetName);
            const engine::LoadedScene scene = engine::SceneManager::GetSceneByName(sceneName);
            if (!scene.IsValid()) {
                P::LogErrorFormat("Loaded scene '{0}' is invalid.", sceneName);
                return;
            }
            GameScenePtr gameScene = make();
            gameScene->SetCurScene(scene);
            fun(std::move(gameScene));
        });
    }
    if (scenes) {
        scenes->LoadScene(sceneAssetName, 0);
    } else {
        engine::LoadSceneFailureEventArgs e;
        e.SceneAssetName = sceneAssetName;
        e.ErrorMessage = "no scene component";
        RunLoaded(sceneAssetName, nullptr, e);
    }
}

void AssetLoad::UnLoadScene(const std::string& path, const SceneCallback& fun) {
    RW_PATCH(AssetLoad, UnLoadScene, path, fun);
    const std::string sceneAssetName = AssetUtility::GetScenesAsset(path);
    auto& loads = GetCallbacks(sceneAssetName);
    {
        std::lock_guard guard(loads.lock);
        loads.callbacks.clear();
    }
    if (!fun) return;
    auto& unloads = GetUnCallbacks(sceneAssetName);
    std::lock_guard guard(unloads.lock);
    unloads.callbacks.push_back([fun](const engine::GameEventArgs&) { fun(nullptr); });
}

void AssetLoad::OnLoadSceneSuccess(engine::EventSender sender, const engine::GameEventArgs& e) {
    RW_PATCH(AssetLoad, OnLoadSceneSuccess, sender, e);
    P::LogError("OnLoadSceneSuccess");
    RunLoaded(static_cast<const engine::LoadSceneSuccessEventArgs&>(e).SceneAssetName, sender, e);
}

void AssetLoad::OnLoadSceneFailure(engine::EventSender sender, const engine::GameEventArgs& e) {
    RW_PATCH(AssetLoad, OnLoadSceneFailure, sender, e);
    const std::string& name = static_cast<const engine::LoadSceneFailureEventArgs&>(e).SceneAssetName;
    // A request refused because the scene is loading or loaded already leaves the waiters to that
    // load's success (a callback may ask for its own scene again while the list runs).
    if (engine::SceneComponent* scenes = GameEntry::Scene();
        scenes && (scenes->SceneIsLoading(name) || scenes->SceneIsLoaded(name)))
        return;
    RunLoaded(name, sender, e);
}

void AssetLoad::RunLoaded(const std::string& sceneAssetName, engine::EventSender sender,
                          const engine::GameEventArgs& e) {
    RunList(GetCallbacks(sceneAssetName), sender, e);
}

void AssetLoad::OnUnloadSceneSuccess(engine::EventSender sender, const engine::GameEventArgs& e) {
    RW_PATCH(AssetLoad, OnUnloadSceneSuccess, sender, e);
    P::LogError("OnUnLoadSceneSuccess");
    RunList(GetUnCallbacks(static_cast<const engine::UnloadSceneSuccessEventArgs&>(e).SceneAssetName), e);
}

AssetLoad::CallbackList<AssetLoad::LoadedCallback>& AssetLoad::GetCallbacks(const std::string& path) {
    return ListOf(loadedCallbacks, path);
}

AssetLoad::CallbackList<AssetLoad::UnloadedCallback>& AssetLoad::GetUnCallbacks(const std::string& path) {
    return ListOf(unloadedCallbacks, path);
}

}  // namespace WorldMapSystem::AssetLoad

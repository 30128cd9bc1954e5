#pragma once
// Merges simultaneous loads of one asset path into one request of the resource component: the
// first request starts the load, later ones for that path only add their callbacks, and when the
// load ends every caller hears the outcome in the order it asked. The path leaves the map before
// the callbacks run, so a callback asking for it again starts a new load. A callback that throws
// is logged; the others still run and the loader still goes back to its pool. A load whose resource
// component is gone will never end, so a request for its path starts a new load instead of waiting
// on it.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/pooled_class_object.h"
#include "platform/resource/resource_component.h"

// The per-path record of a load in flight.
class GameTempLoader : public Pool::PooledClassObject {
public:
    void OnInit() override;
    void OnRelease() override;

    bool isLoading = false;
    // The component the load runs on; expired once it is destroyed.
    std::weak_ptr<engine::ResourceComponent> resource;
    std::vector<engine::LoadAssetSuccessCallback> successCallbacks;
    std::vector<engine::LoadAssetFailureCallback> failureCallbacks;
};

class GameTempLoaderMgr {
public:
    GameTempLoaderMgr() = delete;

    // Joins or starts the untyped load of path through GameEntry::Resource(). Without a resource
    // component every failure callback hears NotReady at once.
    static void Load(const std::string& path, const engine::LoadAssetSuccessCallback& successCallback,
                     const engine::LoadAssetFailureCallback& failureCallback);
    // The same with the asset kind passed on; typed and untyped requests of a path share a load.
    static void Load(const std::string& path, engine::AssetKind type,
                     const engine::LoadAssetSuccessCallback& successCallback,
                     const engine::LoadAssetFailureCallback& failureCallback);

    // Whether a load of path is in flight.
    static bool IsLoading(std::string_view path);
    static std::size_t LoadingCount();

private:
    static void Join(const std::string& path, const engine::AssetKind* type,
                     const engine::LoadAssetSuccessCallback& successCallback,
                     const engine::LoadAssetFailureCallback& failureCallback);
    static void OnSuccess(const std::string& path, GameTempLoader* loader, const std::string& assetName,
                          engine::Object* asset, float duration, const std::any& userData);
    static void OnFailure(const std::string& path, GameTempLoader* loader, const std::string& assetName,
                          engine::LoadResourceStatus status, const std::string& errorMessage,
                          const std::any& userData);
    static std::unordered_map<std::string, GameTempLoader*>& loaderComs();
};

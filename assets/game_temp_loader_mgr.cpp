/*
 * Turns requests for one path into a shared load. Both Load overloads go to Join, which finds the
 * path's GameTempLoader in a static map or takes one from the pool, queues the callbacks and calls
 * the resource component if that loader is not loading yet. The component answers through two
 * lambdas that lead to OnSuccess or OnFailure. These take the path out of the map, move the
 * callback lists out, release the loader and run the callbacks last, so a callback may call Load
 * again.
 */
#include "assets/game_temp_loader_mgr.h"

#include <exception>

#include "assets/class_obj_pool.h"
#include "foundation/patch/patch_hook.h"
#include "util/game_entry.h"
#include "util/p.h"

namespace {

// Every callback runs even when one before it throws; the loader is then given back as usual.
template <class List, class... A>
void RunAll(const List& callbacks, const A&... args) {
    for (const auto& callback : callbacks) {
        // Load queues callbacks unchecked, so a caller that cares about one outcome may leave the
        // other empty.
        if (!callback) continue;
        try {
            callback(args...);
        } catch (...) {
            P::LogException(std::current_exception());
        }
    }
}

}  // namespace

void GameTempLoader::OnInit() {
    RW_PATCH(GameTempLoader, OnInit);
    successCallbacks.clear();
    failureCallbacks.clear();
    // Must start false: Join reads true as a load already running and would queue the callbacks
    // without starting one.
    isLoading = false;
    resource.reset();
}

// Emptying the lists also frees whatever the callbacks captured, so an idle loader does not keep
// it alive.
void GameTempLoader::OnRelease() {
    RW_PATCH(GameTempLoader, OnRelease);
    successCallbacks.clear();
    failureCallbacks.clear();
    resource.reset();
}

// The map does not own its loaders: erasing an entry gives nothing back to the pool, Release does
// that.
std::unordered_map<std::string, GameTempLoader*>& GameTempLoaderMgr::loaderComs() {
    static std::unordered_map<std::string, GameTempLoader*> map;
    return map;
}

void GameTempLoaderMgr::Load(const std::string& path, const engine::LoadAssetSuccessCallback& successCallback,
                             const engine::LoadAssetFailureCallback& failureCallback) {
    RW_PATCH_STATIC_OVERLOAD(GameTempLoaderMgr, Load, 0, path, successCallback, failureCallback);
    Join(path, nullptr, successCallback, failureCallback);
}

void GameTempLoaderMgr::Load(const std::string& path, engine::AssetKind type,
                             const engine::LoadAssetSuccessCallback& successCallback,
                             const engine::LoadAssetFailureCallback& failureCallback) {
    RW_PATCH_STATIC_OVERLOAD(GameTempLoaderMgr, Load, 1, path, type, successCallback, failureCallback);
    Join(path, &type, successCallback, failureCallback);
}

// A null type means an untyped load. The pointer refers to a parameter of Load, so it is valid
// during this call and must not be captured by the handlers.
void GameTempLoaderMgr::Join(const std::string& path, const engine::AssetKind* type,
                             const engine::LoadAssetSuccessCallback& successCallback,
                             const engine::LoadAssetFailureCallback& failureCallback) {
    auto& map = loaderComs();
    auto it = map.find(path);
    // The component of that load is gone and dropped its answer: the loader stays with its pool.
    if (it != map.end() && it->second->isLoading && it->second->resource.expired()) {
        map.erase(it);
        it = map.end();
    }
    if (it == map.end()) it = map.emplace(path, Pool::ClassObjPool<GameTempLoader>::Get()).first;
    GameTempLoader* loader = it->second;
    // Queued before the isLoading test, so a request that joins a running load is answered too.
    loader->successCallbacks.push_back(successCallback);
    loader->failureCallbacks.push_back(failureCallback);
    // With three requests for "a" before the answer, the first goes on to LoadAsset and the other
    // two return here, leaving three entries in each list. The type of a joining request is not
    // used.
    if (loader->isLoading) return;
    // Set before LoadAsset, since an answer given inside that call clears the flag and releases
    // the loader; setting it afterwards would mark a released loader as loading.
    loader->isLoading = true;

    const std::shared_ptr<engine::ResourceComponent> resource = GameEntry::SharedResource();
    if (!resource) {
        // Goes through OnFailure so that the new map entry and the loader are cleaned up as after
        // a real load.
        OnFailure(path, loader, path, engine::LoadResourceStatus::NotReady,
                  "the resource component is not set", {});
        return;
    }
    loader->resource = resource;
    engine::LoadAssetCallbacks handlers;
    // The path is captured by value because the caller's string may be gone when the answer comes.
    handlers.success = [path, loader](const std::string& name, engine::Object* asset, float duration,
                                      const std::any& userData) {
        OnSuccess(path, loader, name, asset, duration, userData);
    };
    handlers.failure = [path, loader](const std::string& name, engine::LoadResourceStatus status,
                                      const std::string& message, const std::any& userData) {
        OnFailure(path, loader, name, status, message, userData);
    };
    if (type)
        resource->LoadAsset(path, *type, handlers);
    else
        resource->LoadAsset(path, handlers);
}

void GameTempLoaderMgr::OnSuccess(const std::string& path, GameTempLoader* loader,
                                  const std::string& assetName, engine::Object* asset, float duration,
                                  const std::any& userData) {
    loader->isLoading = false;
    auto& map = loaderComs();
    // Erases the entry only if it is still this loader's: Join may have put another loader under
    // the path after the first one's component went away.
    if (auto it = map.find(path); it != map.end() && it->second == loader) map.erase(it);
    // The lists move out first: the loader is back in its pool before anyone could reuse it.
    const auto successes = std::move(loader->successCallbacks);
    // Needed on success too, because a null asset is reported to the failure callbacks as
    // AssetError.
    const auto failures = std::move(loader->failureCallbacks);
    loader->Release();
    if (asset)
        RunAll(successes, assetName, asset, duration, userData);
    else
        RunAll(failures, assetName, engine::LoadResourceStatus::AssetError, std::string("资源为Null"),
               userData);
}

void GameTempLoaderMgr::OnFailure(const std::string& path, GameTempLoader* loader,
                                  const std::string& assetName, engine::LoadResourceStatus status,
                                  const std::string& errorMessage, const std::any& userData) {
    loader->isLoading = false;
    auto& map = loaderComs();
    if (auto it = map.find(path); it != map.end() && it->second == loader) map.erase(it);
    const auto failures = std::move(loader->failureCallbacks);
    loader->Release();
    RunAll(failures, assetName, status, errorMessage, userData);
}

// Already false while the callbacks of an ended load run, unless one of them has asked for the
// path again.
bool GameTempLoaderMgr::IsLoading(std::string_view path) {
    return loaderComs().count(std::string(path)) > 0;
}

std::size_t GameTempLoaderMgr::LoadingCount() {
    return loaderComs().size();
}

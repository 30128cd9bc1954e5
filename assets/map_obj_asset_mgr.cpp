#include "assets/map_obj_asset_mgr.h"

#include <exception>
#include <utility>

#include "assets/resource_manager.h"
#include "foundation/patch/patch_hook.h"
#include "util/p.h"

namespace {

std::unordered_map<std::string, std::shared_ptr<MapObjLoader>>& ObjComs() {
    static std::unordered_map<std::string, std::shared_ptr<MapObjLoader>> loaders;
    return loaders;
}

}  // namespace

void MapObjAssetMgr::Load(const std::string& Url, const std::function<void(engine::GameObject*)>& callback) {
    RW_PATCH_STATIC(MapObjAssetMgr, Load, Url, callback);
    auto& loader = ObjComs()[Url];
    if (!loader) loader = std::make_shared<MapObjLoader>();
    if (engine::GameObject* loaded = loader->obj.Get()) {
        if (callback) callback(loaded);
        return;
    }
    // Callers wait only on a load in flight (its first caller is always queued). A loaded template
    // destroyed since (a scene torn down) leaves the loader loading with no waiter: load it again.
    const bool inFlight = loader->isLoading && !loader->loadCallbacks.empty();
    loader->loadCallbacks.push_back(callback);
    if (inFlight) return;
    loader->isLoading = true;
    std::weak_ptr<MapObjLoader> weak = loader;
    ResourceManager::Load(Url, engine::AssetKind::GameObject,
                          engine::Unowned([weak](engine::Object* o) { Finish(weak, o); }),
                          eResCachePolicy::PermanentCache);
}

void MapObjAssetMgr::Finish(const std::weak_ptr<MapObjLoader>& weak, engine::Object* o) {
    const std::shared_ptr<MapObjLoader> loader = weak.lock();
    if (!loader) return;  // cleared meanwhile: its waiters were dropped with it
    auto* go = dynamic_cast<engine::GameObject*>(o);
    // A failed load ends its waiters with null; the next request starts a new one.
    if (go)
        loader->obj = go;
    else
        loader->isLoading = false;
    auto callbacks = std::move(loader->loadCallbacks);
    loader->loadCallbacks.clear();
    for (auto& call : callbacks) {
        try {
            if (call) call(go);
        } catch (...) {
            P::LogException(std::current_exception());
        }
    }
}

void MapObjAssetMgr::Clear() {
    RW_PATCH_STATIC(MapObjAssetMgr, Clear);
    auto loaders = std::move(ObjComs());
    ObjComs().clear();
    for (auto& [url, loader] : loaders) {
        loader->loadCallbacks.clear();
        loader->obj.Reset();
    }
}

std::size_t MapObjAssetMgr::LoaderCount() {
    return ObjComs().size();
}

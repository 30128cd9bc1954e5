#include "assets/resource_manager.h"

#include "assets/game_temp_loader_mgr.h"
#include "assets/res_cache_policy_mgr.h"
#include "foundation/patch/patch_hook.h"
#include "platform/render/sprite_atlas.h"
#include "util/asset_utility.h"
#include "util/game_entry.h"
#include "util/p.h"

namespace {

ResourceManager::Stats& MutableStats() {
    static ResourceManager::Stats stats;
    return stats;
}

void LogLoadFailure(const std::string& assetName, engine::LoadResourceStatus status,
                    const std::string& message) {
    P::LogError("资源加载失败  status ：" + std::string(engine::LoadResourceStatusName(status)) +
                "   errorMessage : " + message + "   assetName:" + assetName);
}

}  // namespace

void ResourceManager::EnsureInit() {
    static const bool registered = [] {
        engine::SpriteAtlasManager::SetAtlasRequested(
            [](const std::string& tag, engine::SpriteAtlasManager::AtlasCallback callback) {
                RequestAtlas(tag, callback);
            });
        return true;
    }();
    (void)registered;
}

void ResourceManager::CheckPath(const std::string& path) {
    if (path.empty()) throw std::invalid_argument("ptah is null or empty !");
}

const ResourceManager::Stats& ResourceManager::GetStats() {
    return MutableStats();
}

void ResourceManager::Load(const std::string& path, const LoadCallback& callback, eResCachePolicy policy) {
    RW_PATCH_STATIC_OVERLOAD(ResourceManager, Load, 0, path, callback, policy);
    Start(path, nullptr, callback, policy);
}

void ResourceManager::Load(const std::string& path, engine::AssetKind type, const LoadCallback& callback,
                           eResCachePolicy policy) {
    RW_PATCH_STATIC_OVERLOAD(ResourceManager, Load, 1, path, type, callback, policy);
    Start(path, &type, callback, policy);
}

void ResourceManager::Start(const std::string& path, const engine::AssetKind* type,
                            const LoadCallback& callback, eResCachePolicy policy) {
    EnsureInit();
    auto& stats = MutableStats();
    ++stats.requests;
    auto onSuccess = [path, callback, policy](const std::string&, engine::Object* asset, float,
                                              const std::any&) {
        // Recorded under the requested path, not the name the loader reports.
        ResCachePolicyMgr::AddCachePolicy(path, asset, policy);
        if (callback) callback(asset);
    };
    auto onFailure = [callback](const std::string& assetName, engine::LoadResourceStatus status,
                                const std::string& message, const std::any&) {
        ++MutableStats().failed;
        LogLoadFailure(assetName, status, message);
        if (callback) callback(nullptr);
    };
    engine::Object* cached = nullptr;
    if (IsFirstCache && ResCachePolicyMgr::TryCacheAsset(path, cached)) {
        ++stats.hits;
        onSuccess(path, cached, 0.0f, std::any());
        return;
    }
    ++stats.loads;
    if (IsWaitLoader) {
        if (type)
            GameTempLoaderMgr::Load(path, *type, onSuccess, onFailure);
        else
            GameTempLoaderMgr::Load(path, onSuccess, onFailure);
        return;
    }
    engine::ResourceComponent* resource = GameEntry::Resource();
    if (!resource)
        return onFailure(path, engine::LoadResourceStatus::NotReady, "the resource component is not set", {});
    engine::LoadAssetCallbacks handlers{onSuccess, onFailure};
    if (type)
        resource->LoadAsset(path, *type, handlers);
    else
        resource->LoadAsset(path, handlers);
}

void ResourceManager::LoadSpriteAtlas(const std::string& atlasPath, const AtlasCallback& callback) {
    RW_PATCH_STATIC(ResourceManager, LoadSpriteAtlas, atlasPath, callback);
    EnsureInit();
    auto& stats = MutableStats();
    ++stats.requests;
    auto handler = [atlasPath, callback](engine::Object* asset) {
        ResCachePolicyMgr::AddCachePolicy(atlasPath, asset, eResCachePolicy::PermanentCache);
        if (auto* atlas = dynamic_cast<engine::SpriteAtlas*>(asset)) {
            if (callback) callback(atlas);
        } else {
            P::LogError("未找到图集:" + atlasPath);
        }
    };
    engine::Object* cached = nullptr;
    if (IsFirstCache && ResCachePolicyMgr::TryCacheAsset(atlasPath, cached)) {
        ++stats.hits;
        return handler(cached);
    }
    ++stats.loads;
    auto onFailure = [atlasPath](const std::string&, engine::LoadResourceStatus, const std::string&,
                                 const std::any&) {
        ++MutableStats().failed;
        P::LogError("未找到图集:" + atlasPath);
    };
    engine::ResourceComponent* resource = GameEntry::Resource();
    if (!resource) return onFailure(atlasPath, engine::LoadResourceStatus::NotReady, {}, {});
    resource->LoadAsset(
        atlasPath, engine::AssetKind::SpriteAtlas,
        {[handler](const std::string&, engine::Object* asset, float, const std::any&) { handler(asset); },
         onFailure});
}

void ResourceManager::RequestAtlas(const std::string& atlasName, const AtlasCallback& callback) {
    RW_PATCH_STATIC(ResourceManager, RequestAtlas, atlasName, callback);
    LoadSpriteAtlas(AssetUtility::GetAtlasAsset(atlasName), callback);
}

void ResourceManager::UnLoadAsset(engine::Object* asset) {
    RW_PATCH_STATIC(ResourceManager, UnLoadAsset, asset);
    if (!asset) return;
    if (auto* resource = GameEntry::Resource()) resource->UnloadAsset(asset);
}

void ResourceManager::UnloadAssetResource(std::string_view assetName) {
    RW_PATCH_STATIC(ResourceManager, UnloadAssetResource, assetName);
    auto* resource = GameEntry::Resource();
    if (assetName.empty() || !resource) return;
    if (const auto infos = resource->GetResourceInfos(assetName))
        for (const auto& info : *infos)
            resource->UnloadResource(info.fullName);
    resource->UnloadResource(assetName);
}

void ResourceManager::UnloadAllResource() {
    RW_PATCH_STATIC(ResourceManager, UnloadAllResource);
    if (auto* resource = GameEntry::Resource()) resource->UnloadAllResources();
}

bool ResourceManager::CheckAssetReadyByName(std::string_view assetName) {
    RW_PATCH_STATIC(ResourceManager, CheckAssetReadyByName, assetName);
    auto* resource = GameEntry::Resource();
    return resource && resource->CheckAssetReady(assetName);
}

std::optional<std::vector<engine::ResourceInfo>> ResourceManager::GetResourceInfosByName(
    std::string_view assetName) {
    RW_PATCH_STATIC(ResourceManager, GetResourceInfosByName, assetName);
    auto* resource = GameEntry::Resource();
    if (!resource) return std::nullopt;
    return resource->GetResourceInfos(assetName);
}

std::int64_t ResourceManager::GetNoReadyResource(std::string_view assetName) {
    RW_PATCH_STATIC(ResourceManager, GetNoReadyResource, assetName);
    std::int64_t sum = 0;
    if (const auto infos = GetResourceInfosByName(assetName))
        for (const auto& info : *infos)
            if (!info.ready) sum += info.length;
    return sum;
}

/*
 * Routes load requests to the policy cache, the waiting loader or the resource component and
 * answers through callbacks. Requests for other kinds go straight to Start, while SpriteRoute
 * first looks for the atlas of the sprite's folder and can fall back to the sprite file. Loaded
 * assets are offered to the policy cache under the requested path, so a later request can be
 * answered from there, before the call returns. Static flags such as IsFirstCache and IsWaitLoader
 * choose the branches, and one shared Stats object counts the outcomes.
 */
#include "assets/resource_manager.h"

#include <algorithm>

#include "assets/game_temp_loader_mgr.h"
#include "assets/res_cache_policy_mgr.h"
#include "assets/ui_atlas_mgr.h"
#include "foundation/patch/patch_hook.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/texture.h"
#include "util/asset_utility.h"
#include "util/game_entry.h"
#include "util/p.h"

namespace {

ResourceManager::Stats& MutableStats() {
    static ResourceManager::Stats stats;
    return stats;
}

}  // namespace

void ResourceManager::LogLoadFailure(const std::string& assetName, engine::LoadResourceStatus status,
                                     const std::string& message) {
    RW_PATCH_STATIC(ResourceManager, LogLoadFailure, assetName, status, message);
    P::LogError("资源加载失败  status ：" + std::string(engine::LoadResourceStatusName(status)) +
                "   errorMessage : " + message + "   assetName:" + assetName);
}

void ResourceManager::EnsureInit() {
    // The initializer of a local static runs once, so the atlas request handler is registered on
    // the first load and later calls cost only a check.
    static const bool registered = [] {
        engine::SpriteAtlasManager::SetAtlasRequested(
            [](const std::string& tag, engine::SpriteAtlasManager::AtlasCallback callback) {
                RequestAtlas(tag, engine::Unowned(callback));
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
    // Sprites leave for the atlas route here. LoadSpriteDirect calls Start itself instead of this
    // overload, otherwise the fallback would come back to SpriteRoute without end.
    if (type == engine::AssetKind::Sprite) return SpriteRoute(path, callback, policy);
    Start(path, &type, callback, policy);
}

// A null type asks the loader without naming a kind. The pointer is read only before Start returns
// and no handler captures it, so callers may pass the address of a local. Each call counts one
// request and then either a hit or a load; a failure is counted on top, so a load without a
// resource component adds one to requests, loads and failed.
void ResourceManager::Start(const std::string& path, const engine::AssetKind* type,
                            const LoadCallback& callback, eResCachePolicy policy, bool askCache) {
    EnsureInit();
    auto& stats = MutableStats();
    ++stats.requests;
    // Path, callback and policy are captured by value because the load may finish after the
    // caller's arguments are gone.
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
        // A failure is answered with null, so a caller waiting on its callback is not left
        // hanging.
        if (callback) callback(nullptr);
    };
    engine::Object* cached = nullptr;
    if (askCache && IsFirstCache && ResCachePolicyMgr::TryCacheAsset(path, cached)) {
        ++stats.hits;
        // A hit takes the same way as a finished load, which adds this request's policy to the
        // entry already there.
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

// Example: Assets/Atlas/ui/main/icon.png has the folder Assets/Atlas/ui/main, which loses its
// prefix to become ui/main and then ui_main, the name given to GetAtlasAsset. A path without a
// slash yields an empty result, which callers take as having no atlas.
std::string ResourceManager::SpriteAtlasPath(std::string_view spritePath) {
    const auto slash = spritePath.rfind('/');
    if (slash == std::string_view::npos) return {};
    // The folder is cut without its closing slash, but the prefixes end in one. A sprite lying
    // directly in Assets/Atlas therefore keeps the prefix and gives Assets_Atlas.
    std::string folder(spritePath.substr(0, slash));
    for (const std::string_view prefix :
         {std::string_view("Assets/Atlas/"), std::string_view("Assets/Art/Atlas/")})
        for (auto at = folder.find(prefix); at != std::string::npos; at = folder.find(prefix, at))
            folder.erase(at, prefix.size());
    std::replace(folder.begin(), folder.end(), '/', '_');
    return AssetUtility::GetAtlasAsset(folder);
}

std::string ResourceManager::SpriteNameOf(std::string_view spritePath) {
    const auto slash = spritePath.rfind('/');
    const auto file = slash == std::string_view::npos ? spritePath : spritePath.substr(slash + 1);
    // Cuts at the first dot, not the last: ui/icon.big.png gives icon. A name without a dot is
    // kept whole, since find then returns npos.
    return std::string(file.substr(0, file.find('.')));
}

void ResourceManager::LoadSprite(const std::string& path, const LoadCallback& callback,
                                 eResCachePolicy policy) {
    RW_PATCH_STATIC(ResourceManager, LoadSprite, path, callback, policy);
    (void)policy;
    // Passes PermanentCache whatever policy the caller gave.
    Load(path, engine::AssetKind::Sprite, callback, eResCachePolicy::PermanentCache);
}

// Tries the cheapest source first: an atlas in the cache, then an asset cached under the sprite
// path, then loading the atlas, and last the sprite file. The caller's policy applies to what is
// held under the sprite path; the atlas itself is recorded as PermanentCache.
void ResourceManager::SpriteRoute(const std::string& path, const LoadCallback& callback,
                                  eResCachePolicy policy) {
    EnsureInit();
    const std::string atlasPath = SpriteAtlasPath(path);
    // A path without a folder has no atlas: the sprite file itself.
    if (atlasPath.empty()) return LoadSpriteDirect(path, callback, policy);
    engine::Object* cached = nullptr;
    if (IsFirstCache && ResCachePolicyMgr::TryCacheAsset(atlasPath, cached))
        return OnSpriteAtlas(path, atlasPath, cached, callback, policy);
    // A texture held under the sprite path is shown through the loader's own sprite over it.
    if (IsFirstCache && ResCachePolicyMgr::TryCacheAsset(path, cached) &&
        !dynamic_cast<engine::Texture2D*>(cached)) {
        // The asset is already recorded, so this only adds the policy of the present request to
        // its entry.
        ResCachePolicyMgr::AddCachePolicy(path, cached, policy);
        if (callback) callback(cached);
        return;
    }
    engine::ResourceComponent* resource = GameEntry::Resource();
    // An absent component also goes this way, and Start then reports it as NotReady and answers
    // with null.
    if (!resource || resource->HasAsset(atlasPath) == engine::HasAssetResult::NotExist)
        return LoadSpriteDirect(path, callback, policy);
    if (IsResBeta) {
        UIAtlasMgr::GetAtlas(atlasPath, [path, atlasPath, callback, policy](engine::SpriteAtlas* atlas) {
            // On this route a null atlas still leaves the sprite file to be tried.
            if (!atlas) return LoadSpriteDirect(path, callback, policy);
            OnSpriteAtlas(path, atlasPath, atlas, callback, policy);
        });
        return;
    }
    // The atlas is loaded as an ordinary asset under its own path, so the next sprite of the same
    // folder can find it in the cache. Here a failed load ends the request with null; the sprite
    // file is tried only when the atlas arrives but lacks the sprite.
    Start(atlasPath, nullptr, engine::Unowned([path, atlasPath, callback, policy](engine::Object* asset) {
              if (!asset) {
                  P::LogError("未找到图集:" + atlasPath);
                  if (callback) callback(nullptr);  // every wait ends
                  return;
              }
              OnSpriteAtlas(path, atlasPath, asset, callback, policy);
          }),
          eResCachePolicy::PermanentCache);
}

void ResourceManager::OnSpriteAtlas(const std::string& path, const std::string& atlasPath,
                                    engine::Object* asset, const LoadCallback& callback,
                                    eResCachePolicy policy) {
    auto* atlas = dynamic_cast<engine::SpriteAtlas*>(asset);
    if (!atlas) {
        P::LogError("未找到图集:" + atlasPath);
        if (callback) callback(nullptr);  // every wait ends
        return;
    }
    // Needed for an atlas that came from UIAtlasMgr and did not pass through Start; for one
    // already recorded it only adds the policy.
    ResCachePolicyMgr::AddCachePolicy(atlasPath, atlas, eResCachePolicy::PermanentCache);
    engine::Sprite* sprite = FolderAtlasSprite(atlasPath, *atlas, SpriteNameOf(path));
    // The atlas exists but does not hold this name, so the file is loaded and recorded under the
    // caller's policy. A sprite found in the atlas gets no entry of its own.
    if (!sprite) return LoadSpriteDirect(path, callback, policy);
    if (callback) callback(sprite);
}

engine::Sprite* ResourceManager::FolderAtlasSprite(const std::string& atlasPath, engine::SpriteAtlas& atlas,
                                                   const std::string& spriteName) {
    RW_PATCH_STATIC(ResourceManager, FolderAtlasSprite, atlasPath, atlas, spriteName);
    engine::Sprite* sprite = nullptr;
    if (IsResFromUIAtlasMgr) {
        GameAtlasLoader* entry = UIAtlasMgr::GetAtlas(atlasPath);
        // On the first use of an atlas path the manager has no entry, so the atlas is registered
        // and the entry fetched again. It is tested once more below because the second lookup may
        // also give null.
        if (!entry) {
            UIAtlasMgr::SetAtlas(atlasPath, &atlas);
            entry = UIAtlasMgr::GetAtlas(atlasPath);
        }
        // Gives an entry without an atlas a share in the ownership of this one. shared_from_this
        // requires that the atlas is already held by a shared_ptr.
        if (entry && !entry->atlas) entry->atlas = atlas.shared_from_this();
        if (entry) sprite = entry->GetSprite(spriteName);
    }
    // The atlas is asked directly when the manager is switched off, has no entry or does not know
    // the name. Null means that neither source has the sprite.
    return sprite ? sprite : atlas.GetSprite(spriteName).get();
}

void ResourceManager::LoadSpriteDirect(const std::string& path, const LoadCallback& callback,
                                       eResCachePolicy policy) {
    // Asked of the loader as a sprite, so a plain PNG comes back as its sprite over the whole
    // texture (pivot at the centre), owned by the loader like any asset.
    const engine::AssetKind kind = engine::AssetKind::Sprite;
    // The cache is not asked: SpriteRoute may have just passed over a texture held under this very
    // path, and a lookup would hand that texture back in place of the sprite.
    Start(path, &kind, callback, policy, false);
}

void ResourceManager::LoadSpriteAtlas(const std::string& atlasPath, const AtlasCallback& callback) {
    RW_PATCH_STATIC(ResourceManager, LoadSpriteAtlas, atlasPath, callback);
    EnsureInit();
    auto& stats = MutableStats();
    ++stats.requests;
    // Shared by the cache hit and the finished load, so both record the atlas and check its type
    // alike. The callback runs only with a real atlas; anything else ends in the log.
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
    // Turns the bare atlas name into its asset path first, because the cache and the loader both
    // work with paths.
    LoadSpriteAtlas(AssetUtility::GetAtlasAsset(atlasName), callback);
}

void ResourceManager::UnLoadAsset(engine::Object* asset) {
    RW_PATCH_STATIC(ResourceManager, UnLoadAsset, asset);
    if (!asset) return;
    // Does nothing without a resource component, so a policy entry can be released when there is
    // none.
    if (auto* resource = GameEntry::Resource()) resource->UnloadAsset(asset);
}

void ResourceManager::UnloadAssetResource(std::string_view assetName) {
    RW_PATCH_STATIC(ResourceManager, UnloadAssetResource, assetName);
    auto* resource = GameEntry::Resource();
    if (assetName.empty() || !resource) return;
    // The resources listed for the asset are unloaded by their full names. The call after the loop
    // runs in either case and covers a name that is itself the name of a resource.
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
    // False also stands for an absent resource component, not just for an asset that is not ready.
    return resource && resource->CheckAssetReady(assetName);
}

std::optional<std::vector<engine::ResourceInfo>> ResourceManager::GetResourceInfosByName(
    std::string_view assetName) {
    RW_PATCH_STATIC(ResourceManager, GetResourceInfosByName, assetName);
    auto* resource = GameEntry::Resource();
    // An absent component gives nullopt, which GetNoReadyResource then counts as nothing left to
    // fetch.
    if (!resource) return std::nullopt;
    return resource->GetResourceInfos(assetName);
}

// Adds up the lengths of the resources not yet ready: with lengths 10, 20 and 30 and only the
// second ready, the result is 40. When no infos are found the sum is 0 as well, so 0 alone does
// not prove that the asset exists.
std::int64_t ResourceManager::GetNoReadyResource(std::string_view assetName) {
    RW_PATCH_STATIC(ResourceManager, GetNoReadyResource, assetName);
    std::int64_t sum = 0;
    if (const auto infos = GetResourceInfosByName(assetName))
        for (const auto& info : *infos)
            if (!info.ready) sum += info.length;
    return sum;
}

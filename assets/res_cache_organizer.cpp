/*
 * Takes one asset path from load request to release. StartLoad picks the atlas or the plain route,
 * and both end in OnLoadComplete, which stores the asset and queues the waiting handles. Caches,
 * the list of live handles, decides the lifetime: IsNotCache refuses while it has any, and Recycle
 * starts the expiry clock when it empties. Load callbacks carry a weak token beside the object
 * pointer, so an answer that comes after OnRelease is dropped. A null result goes on to Abandon,
 * which cuts the ties to the map and the policy entry.
 */
#include "assets/res_cache_organizer.h"

#include <algorithm>

#include "assets/classify_res_cache_policy.h"
#include "assets/real_clock.h"
#include "assets/res_cache.h"
#include "assets/res_cache_manager.h"
#include "assets/res_cache_policy_mgr.h"
#include "assets/resource_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/render/sprite_atlas.h"
#include "util/game_entry.h"
#include "util/p.h"

void ResCacheOrganizer::OnInit() {
    RW_PATCH(ResCacheOrganizer, OnInit);
    assetName.clear();
    CacheAsset = nullptr;
    Caches.clear();
    PrefabPools.clear();
    cachePolicys.clear();
    LoadStatus = ResLoadingStatus::None;
    m_ExpireTime = kHandleOut;
    m_ExpireMaxTime = kDefaultExpire;
    m_loadToken.reset();
    m_failed = false;
}

void ResCacheOrganizer::OnRelease() {
    RW_PATCH(ResCacheOrganizer, OnRelease);
    for (const auto& parked : PrefabPools)
        if (engine::GameObject* instance = parked.Get()) engine::Object::Destroy(instance);
    PrefabPools.clear();
    // Only this organizer's own slot: a failed one has left the map to a newer one.
    if (const auto it = ResCacheManager::Organizers.find(assetName);
        it != ResCacheManager::Organizers.end() && it->second == this)
        ResCacheManager::DelOrganizer(assetName);
    // The name goes only after the map lookup above, which needs it as its key.
    assetName.clear();
    CacheAsset = nullptr;
    Caches.clear();
    cachePolicys.clear();
    LoadStatus = ResLoadingStatus::None;
    // This is the one strong reference, so dropping it expires the weak copies in pending
    // callbacks, and a late answer for the old path cannot reach the next use of this object.
    m_loadToken.reset();
    m_failed = false;
}

void ResCacheOrganizer::Release() {
    RW_PATCH(ResCacheOrganizer, Release);
    Pool::PooledClassObject::Release();
}

// Asking also changes state: the policy is taken off cachePolicys, though not while a handle is
// live. The force flag skips just the wait, not the live handles or the other policies.
bool ResCacheOrganizer::IsNotCache(eResCachePolicy policy, bool force) {
    RW_PATCH(ResCacheOrganizer, IsNotCache, policy, force);
    if (!Caches.empty()) return false;
    cachePolicys.erase(policy);
    if (!cachePolicys.empty()) return false;
    if (force) return true;
    // With the default wait, a last handle returned at 100 s makes this true from 160 s on. While
    // m_ExpireTime is still kHandleOut the difference is hugely negative, so the wait cannot end.
    return RealNow() - m_ExpireTime >= m_ExpireMaxTime;
}

std::weak_ptr<int> ResCacheOrganizer::LoadToken() {
    // Made on the first ask and then shared, so a fallback from the atlas to the plain load stays
    // under the same token.
    if (!m_loadToken) m_loadToken = std::make_shared<int>(0);
    return m_loadToken;
}

void ResCacheOrganizer::StartLoad(engine::AssetKind type) {
    RW_PATCH(ResCacheOrganizer, StartLoad, type);
    // Status and type are set before the route is taken because a route can finish inside this
    // call, for example without a resource component; setting Loading afterwards would overwrite
    // Loaded.
    LoadStatus = ResLoadingStatus::Loading;
    resType = type;
    if (type == engine::AssetKind::Sprite)
        LoadAtlas();
    else
        LoadPlain();
}

void ResCacheOrganizer::LoadPlain() {
    RW_PATCH(ResCacheOrganizer, LoadPlain);
    engine::ResourceComponent* resource = GameEntry::Resource();
    if (!resource) {
        ResourceManager::LogLoadFailure(assetName, engine::LoadResourceStatus::NotReady,
                                        "the resource component is not set");
        return OnLoadComplete(nullptr, true);
    }
    const std::weak_ptr<int> token = LoadToken();
    engine::LoadAssetCallbacks handlers{
        [this, token](const std::string&, engine::Object* asset, float, const std::any&) {
            // The token is tested before any member is touched, since the object may already serve
            // another path.
            if (!token.expired()) OnLoadComplete(asset, true);
        },
        [this, token](const std::string& name, engine::LoadResourceStatus status, const std::string& message,
                      const std::any&) {
            if (token.expired()) return;
            ResourceManager::LogLoadFailure(name, status, message);
            OnLoadComplete(nullptr, true);
        }};
    // A sprite is asked for as one, so a plain PNG comes back as the loader's sprite over the
    // whole texture (pivot at the centre), held and unloaded like any asset.
    if (resType == engine::AssetKind::Sprite)
        resource->LoadAsset(assetName, engine::AssetKind::Sprite, handlers);
    else
        resource->LoadAsset(assetName, handlers);
}

void ResCacheOrganizer::LoadAtlas() {
    RW_PATCH(ResCacheOrganizer, LoadAtlas);
    const std::string atlasPath = ResourceManager::SpriteAtlasPath(assetName);
    engine::ResourceComponent* resource = GameEntry::Resource();
    // Without a folder, a component or an existing atlas the sprite file is loaded instead;
    // LoadPlain also reports the absent component.
    if (atlasPath.empty() || !resource || resource->HasAsset(atlasPath) == engine::HasAssetResult::NotExist)
        return LoadPlain();
    const std::weak_ptr<int> token = LoadToken();
    resource->LoadAsset(
        atlasPath, engine::AssetKind::SpriteAtlas,
        {[this, token](const std::string&, engine::Object* asset, float, const std::any&) {
             if (!token.expired()) OnAtlas(asset);
         },
         [this, token](const std::string&, engine::LoadResourceStatus, const std::string&, const std::any&) {
             // A failed atlas load is not final and not logged here; the plain load that follows
             // reports its own failure.
             if (!token.expired()) LoadPlain();
         }});
}

void ResCacheOrganizer::OnAtlas(engine::Object* asset) {
    RW_PATCH(ResCacheOrganizer, OnAtlas, asset);
    auto* atlas = dynamic_cast<engine::SpriteAtlas*>(asset);
    if (!atlas) {
        P::LogError("未找到图集:" + assetName);
        return OnLoadComplete(nullptr, true);
    }
    engine::Sprite* sprite = ResourceManager::FolderAtlasSprite(
        ResourceManager::SpriteAtlasPath(assetName), *atlas, ResourceManager::SpriteNameOf(assetName));
    if (!sprite) return LoadPlain();
    // The sprite comes out of the atlas and was not loaded under this path, so false keeps it from
    // getting a policy entry of its own.
    OnLoadComplete(sprite, false);
}

void ResCacheOrganizer::OnLoadComplete(engine::Object* asset, bool fromResource) {
    RW_PATCH(ResCacheOrganizer, OnLoadComplete, asset, fromResource);
    LoadStatus = ResLoadingStatus::Loaded;
    if (fromResource && asset) {
        ResCachePolicyMgr::AddCachePolicy(assetName, asset,
                                          resType == engine::AssetKind::SpriteAtlas
                                              ? eResCachePolicy::PermanentCache
                                              : eResCachePolicy::ReferenceCache);
        // Looked up again because AddCachePolicy returns nothing and refuses a new name while a
        // sweep runs, so there may be no entry to attach to.
        if (ResCachePolicy* entry = nullptr; ResCachePolicyMgr::GetCachePolicy(assetName, entry))
            entry->AddOrganizer(this);
    }
    // Stored before the handles are queued, and stored even when null, so that IsStale can tell a
    // failed load from a pending one.
    CacheAsset = asset;
    auto& manager = ResCacheManager::Instance();
    for (ResCache* handle : Caches)
        manager.PushWaitNotify(handle);
    // Nothing would ever release an organizer without asset: the next request loads again.
    if (!asset) Abandon();
}

void ResCacheOrganizer::Abandon() {
    RW_PATCH(ResCacheOrganizer, Abandon);
    m_failed = true;
    if (const auto it = ResCacheManager::Organizers.find(assetName);
        it != ResCacheManager::Organizers.end() && it->second == this)
        ResCacheManager::DelOrganizer(assetName);
    // Its entry must not release it again once it is back in its pool.
    if (ResCachePolicy* entry = nullptr; ResCachePolicyMgr::GetCachePolicy(assetName, entry))
        if (auto* classify = dynamic_cast<ClassifyResCachePolicy*>(entry);
            classify && classify->organizer == this)
            classify->AddOrganizer(nullptr);
    if (Caches.empty()) Release();
}

engine::GameObject* ResCacheOrganizer::Instanc() {
    RW_PATCH(ResCacheOrganizer, Instanc);
    engine::Object* asset = CacheAsset.Get();
    if (!asset) return nullptr;
    // The oldest instance is tried first and dead ones are dropped on the way: with a destroyed, a
    // marked and a live one parked, the third is returned and the queue ends empty.
    while (!PrefabPools.empty()) {
        engine::GameObject* parked = PrefabPools.front().Get();
        PrefabPools.pop_front();
        if (parked && !parked->IsMarkedForDestroy()) return parked;
    }
    auto* tmpl = dynamic_cast<engine::GameObject*>(asset);
    return tmpl ? engine::Instantiate(tmpl) : nullptr;
}

void ResCacheOrganizer::RecycleGameObject(engine::GameObject* instance) {
    RW_PATCH(ResCacheOrganizer, RecycleGameObject, instance);
    if (!instance) return;
    if (engine::Transform* root = ResCacheManager::ResCacheRecycleRoot())
        instance->GetTransform()->SetParent(root, false);
    PrefabPools.emplace_back(instance);
}

void ResCacheOrganizer::AddHandle(ResCache* handle) {
    RW_PATCH(ResCacheOrganizer, AddHandle, handle);
    handle->organizer = this;
    Caches.push_back(handle);
    // Cancels a wait already running: an asset 50 s into its 60 s gets a full new wait once this
    // handle is returned.
    m_ExpireTime = kHandleOut;
}

void ResCacheOrganizer::Recycle(ResCache* handle) {
    RW_PATCH(ResCacheOrganizer, Recycle, handle);
    const auto it = std::find(Caches.begin(), Caches.end(), handle);
    if (it == Caches.end()) return;  // not one of its live handles
    Caches.erase(it);
    handle->Release();
    if (!Caches.empty()) return;
    // Reached for the last handle only: of two handles, the first one back leaves the time at
    // kHandleOut.
    m_ExpireTime = RealNow();
    if (m_failed) Release();
}

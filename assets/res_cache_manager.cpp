/*
 * Hands out handles on shared loads and tells them when their asset is ready. The three load
 * functions go through Start, which finds or makes the path's organizer, attaches a pooled handle
 * and then starts a load, joins a running one or queues the handle. NotifyResCache drains that
 * queue on the per-frame update. The organizer map and the queue are static, so the static
 * functions and the instance methods work on the same state.
 */
#include "assets/res_cache_manager.h"

#include <algorithm>
#include <exception>

#include "assets/class_obj_pool.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/player.h"
#include "util/game_entry.h"
#include "util/p.h"

ResCacheManager::ResCacheManager() {
    RW_PATCH_CTOR(ResCacheManager);
    GameEntry::AddUpdateEvent(UpdateEvent(this, &ResCacheManager::NotifyResCache));
}

template <class THandle>
THandle* ResCacheManager::Start(const std::string& path, engine::AssetKind type,
                                const ResLoadCompleteCallback& onLoadComplete,
                                const ResRecycleCallback& onRecycle, eResCachePolicy policy, float expireTime,
                                bool loadAfterInstanc) {
    auto& self = Instance();
    ResCacheOrganizer* organizer = GetOrganizer(path, policy);
    // The expiry only grows here: requests of 60 and then 30 leave 60, and a later 120 raises it
    // to 120.
    if (expireTime > organizer->m_ExpireMaxTime) organizer->m_ExpireMaxTime = expireTime;
    THandle* handle = Pool::ClassObjPool<THandle>::Get();
    organizer->AddHandle(handle);
    handle->loadAfterInstanc = loadAfterInstanc;
    // The callbacks and loadAfterInstanc are set before a load can start or the handle is queued,
    // so both are in place whenever the result arrives.
    handle->RegisterCallback(onLoadComplete, onRecycle);
    switch (organizer->LoadStatus) {
        case ResCacheOrganizer::ResLoadingStatus::None:
            organizer->StartLoad(type);
            break;
        case ResCacheOrganizer::ResLoadingStatus::Loaded:
            // Even a loaded asset is reported through the queue, so the caller can store the
            // returned handle before its callback runs. PrefabShowControl relies on this when it
            // compares the handle with its cache field.
            self.PushWaitNotify(handle);
            break;
        case ResCacheOrganizer::ResLoadingStatus::Loading:
            break;  // told when the load completes
    }
    return handle;
}

PrefabResCache* ResCacheManager::LoadPrefab(const std::string& path,
                                            const ResLoadCompleteCallback& onLoadComplete,
                                            const ResRecycleCallback& onRecycle, eResCachePolicy policy,
                                            float expireTime) {
    RW_PATCH_STATIC(ResCacheManager, LoadPrefab, path, onLoadComplete, onRecycle, policy, expireTime);
    return Start<PrefabResCache>(path, engine::AssetKind::GameObject, onLoadComplete, onRecycle, policy,
                                 expireTime, true);
}

PrefabResCache* ResCacheManager::PreLoadPrefab(const std::string& path,
                                               const ResLoadCompleteCallback& onLoadComplete,
                                               const ResRecycleCallback& onRecycle, eResCachePolicy policy,
                                               float expireTime) {
    RW_PATCH_STATIC(ResCacheManager, PreLoadPrefab, path, onLoadComplete, onRecycle, policy, expireTime);
    return Start<PrefabResCache>(path, engine::AssetKind::GameObject, onLoadComplete, onRecycle, policy,
                                 expireTime, false);
}

AssetResCache* ResCacheManager::LoadAsset(const std::string& path, engine::AssetKind type,
                                          const ResLoadCompleteCallback& onLoadComplete,
                                          const ResRecycleCallback& onRecycle, eResCachePolicy policy,
                                          float expireTime) {
    RW_PATCH_STATIC(ResCacheManager, LoadAsset, path, type, onLoadComplete, onRecycle, policy, expireTime);
    return Start<AssetResCache>(path, type, onLoadComplete, onRecycle, policy, expireTime, true);
}

void ResCacheManager::Recycle(IResCache*& handle, bool destroy) {
    RW_PATCH_STATIC(ResCacheManager, Recycle, handle, destroy);
    // The caller's reference is cleared before the release, so code run by the release already
    // finds it null.
    IResCache* held = std::exchange(handle, nullptr);
    if (held) held->Recycle(destroy);
}

bool ResCacheManager::IsLoadCache(const std::string& path) {
    RW_PATCH_STATIC(ResCacheManager, IsLoadCache, path);
    // Uses find rather than indexing, so asking about an unknown path adds no entry.
    const auto it = Organizers.find(path);
    return it != Organizers.end() && it->second->LoadStatus == ResCacheOrganizer::ResLoadingStatus::Loaded &&
           it->second->CacheAsset;
}

ResCacheOrganizer* ResCacheManager::GetOrganizer(const std::string& assetName, eResCachePolicy policy) {
    RW_PATCH_STATIC(ResCacheManager, GetOrganizer, assetName, policy);
    if (const auto it = Organizers.find(assetName); it != Organizers.end() && it->second->IsStale())
        it->second->Abandon();  // its asset is gone: load again
    // Looked up afresh, because abandoning a stale organizer may have changed the map. Indexing
    // inserts a null pointer for a new name, and the block below fills it.
    auto& slot = Organizers[assetName];
    if (!slot) {
        if (engine::Player::Current()) ResCacheRecycleRoot();
        slot = Pool::ClassObjPool<ResCacheOrganizer>::Get();
        slot->assetName = assetName;
    }
    // Policies accumulate: a path requested under two different policies keeps both in its set.
    slot->cachePolicys.insert(policy);
    return slot;
}

// Takes out the map entry without releasing the organizer itself; an unknown name does nothing.
void ResCacheManager::DelOrganizer(const std::string& assetName) {
    RW_PATCH_STATIC(ResCacheManager, DelOrganizer, assetName);
    Organizers.erase(assetName);
}

engine::Transform* ResCacheManager::ResCacheRecycleRoot() {
    RW_PATCH_STATIC(ResCacheManager, ResCacheRecycleRoot);
    // The cached reference is used while the root lives; if it is gone, the code below searches by
    // name and then creates a new one.
    if (engine::Transform* root = _ResCacheRecycleRoot.Get()) return root;
    if (!engine::Player::Current()) return nullptr;
    engine::GameObject* go = engine::GameObject::Find("ResCacheRecycleRoot");
    if (!go) {
        go = engine::GameObject::Create("ResCacheRecycleRoot");
        // Being inactive, the root keeps everything parked under it hidden, whatever the active
        // state of the instance itself.
        go->SetActive(false);
        engine::Object::DontDestroyOnLoad(go);
    }
    _ResCacheRecycleRoot = go->GetTransform();
    return go->GetTransform();
}

void ResCacheManager::PushWaitNotify(ResCache* handle) {
    RW_PATCH(ResCacheManager, PushWaitNotify, handle);
    // IsWaitNotify doubles as the mark of being queued, so a second push of the same handle is
    // ignored and it is told once.
    if (!handle || handle->IsWaitNotify) return;
    handle->SetNotify(true);
    NotifyCaches.push_back(handle);
}

// Removes the queue entry but leaves IsWaitNotify as it is; OnRelease resets the flag through
// ClearData.
void ResCacheManager::CancelWaitNotify(ResCache* handle) {
    RW_PATCH(ResCacheManager, CancelWaitNotify, handle);
    const auto it = std::find(NotifyCaches.begin(), NotifyCaches.end(), handle);
    if (it != NotifyCaches.end()) NotifyCaches.erase(it);
}

void ResCacheManager::NotifyResCache(float deltaTime) {
    RW_PATCH(ResCacheManager, NotifyResCache, deltaTime);
    // Handles queued by a callback (a new request of a loaded path) are told in this pass too.
    while (!NotifyCaches.empty()) {
        ResCache* handle = NotifyCaches.front();
        // Removed before the call, so a throwing callback is not retried and callbacks may change
        // the queue. With A and B waiting, if A's callback queues C, the queue becomes B, C and
        // both are told in this pass.
        NotifyCaches.pop_front();
        try {
            handle->Notify();
        } catch (...) {
            // One failing callback is logged and the remaining handles are still told.
            P::LogException(std::current_exception());
        }
    }
}

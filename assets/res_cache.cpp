/*
 * Holds the state that pooled handles share and moves a handle from request to notification to
 * release. RegisterCallback stores the caller's callbacks, SetNotify marks the handle as queued,
 * and Notify ends the wait and delivers the result. Recycle passes the handle to its organizer,
 * while OnRelease runs the recycle callback and wipes the fields for the next user.
 */
#include "assets/res_cache.h"

#include "assets/res_cache_manager.h"
#include "assets/res_cache_organizer.h"
#include "foundation/patch/patch_hook.h"

void ResCache::OnRelease() {
    RW_PATCH(ResCache, OnRelease);
    // Has to happen before ClearData resets the flag, or the queue would keep a pointer to a
    // released handle.
    if (IsWaitNotify) ResCacheManager::Instance().CancelWaitNotify(this);
    if (const auto onRecycle = _OnRecycle) onRecycle(this, false);
    ClearData();
}

void ResCache::OnInit() {
    RW_PATCH(ResCache, OnInit);
    ClearData();
}

// A new handle on an already loaded path has IsFastCache true but IsUsable false until Notify
// runs.
bool ResCache::IsUsable() const {
    RW_PATCH(ResCache, IsUsable);
    return !IsWaitNotify && IsFastCache();
}

bool ResCache::IsFastCache() const {
    RW_PATCH(ResCache, IsFastCache);
    return organizer && organizer->LoadStatus == ResCacheOrganizer::ResLoadingStatus::Loaded &&
           organizer->CacheAsset;
}

void ResCache::SetInstanc(engine::GameObject* instance) {
    RW_PATCH(ResCache, SetInstanc, instance);
    m_Instanc = instance;
}

engine::GameObject* ResCache::Instanc() {
    RW_PATCH(ResCache, Instanc);
    return m_Instanc.Get();
}

engine::Transform* ResCache::Parent() {
    RW_PATCH(ResCache, Parent);
    return nullptr;
}

engine::Object* ResCache::CacheAsset() const {
    RW_PATCH(ResCache, CacheAsset);
    return organizer ? organizer->CacheAsset.Get() : nullptr;
}

// The destroy flag has no effect here; template handles act on it for their instance before
// calling this.
void ResCache::Recycle(bool destroy) {
    RW_PATCH(ResCache, Recycle, destroy);
    if (organizer) organizer->Recycle(this);
}

void ResCache::SetParent(engine::Transform* parent) {
    RW_PATCH(ResCache, SetParent, parent);
}

void ResCache::OnRegisterComplete(const ResLoadCompleteCallback& callback) {
    RW_PATCH(ResCache, OnRegisterComplete, callback);
    _OnLoadComplete = callback;
}

void ResCache::Unload() {
    RW_PATCH(ResCache, Unload);
    if (const auto onRecycle = _OnRecycle) onRecycle(this, true);
}

void ResCache::InstancGameObject() {
    RW_PATCH(ResCache, InstancGameObject);
}

void ResCache::SetNotify(bool wait) {
    RW_PATCH(ResCache, SetNotify, wait);
    IsWaitNotify = wait;
}

void ResCache::Notify() {
    RW_PATCH(ResCache, Notify);
    if (!IsWaitNotify) return;
    // Cleared before the callbacks run, so that IsUsable can be true inside them.
    IsWaitNotify = false;
    if (!_OnLoadComplete) {
        // Nobody waits for it: the request only kept the asset loading; its expiry starts now.
        _OnRecycle = nullptr;
        // The recycle callback was dropped just above, so this release does not call it.
        Recycle(false);
        return;
    }
    if (loadAfterInstanc) {
        InstancGameObject();
        if (!_OnLoadComplete) return;  // given back or replaced meanwhile
    }
    const auto callback = _OnLoadComplete;  // it may give this handle back
    callback(this);
}

void ResCache::RegisterCallback(const ResLoadCompleteCallback& onLoadComplete,
                                const ResRecycleCallback& onRecycle) {
    RW_PATCH(ResCache, RegisterCallback, onLoadComplete, onRecycle);
    _OnLoadComplete = onLoadComplete;
    _OnRecycle = onRecycle;
}

void ResCache::ClearData() {
    RW_PATCH(ResCache, ClearData);
    organizer = nullptr;
    _OnLoadComplete = nullptr;
    _OnRecycle = nullptr;
    // A virtual call, so a template handle clears its own _Instanc as well.
    SetInstanc(nullptr);
    // Back to the default; the manager sets the requested value after taking a handle from the
    // pool.
    loadAfterInstanc = true;
    IsWaitNotify = false;
}

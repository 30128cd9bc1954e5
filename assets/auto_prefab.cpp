/*
 * Ties one pooled template instance to the time the component is enabled. OnEnable starts Load on
 * the shared routine host, Load requests the template, and OnLoadComplete hangs the instance under
 * the holder made in Awake. OnDisable and OnDestroy both go through Clear to give the handle back.
 */
#include "assets/auto_prefab.h"

#include "assets/local_pose.h"
#include "assets/res_cache_manager.h"
#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"

void AutoPrefab::Awake() {
    RW_PATCH(AutoPrefab, Awake);
    engine::Transform* own = GetTransform();
    // A copy of an object that has already woken brings the original's holder child along, so that
    // one is removed before a new one is made.
    if (engine::Transform* old = own->Find("AutoPrefab")) engine::Object::Destroy(old->GetGameObject());
    go = CreateHolder(own, "AutoPrefab");
}

void AutoPrefab::OnEnable() {
    RW_PATCH(AutoPrefab, OnEnable);
    if (!GetGameObject()->ActiveInHierarchy()) return;
    RwSingleMono* host = Rw::Mono::CoroutineManager::GetInstance();
    if (!host) return;
    coroutine = host->StartCoroutine(Load());
    // Stays set after the routine has finished; OnDisable is what resets it.
    m_hasRoutine = true;
}

engine::Coroutine AutoPrefab::Load() {
    // All of its work is in its first step.
    if (!(cache && cache->IsUsable())) {
        Clear();
        // The load can complete after this component is gone. The weak reference then reads null
        // and the callback recycles the handle itself, as no owner is left to do it.
        engine::Ref<AutoPrefab> self(this);
        cache = ResCacheManager::LoadPrefab(
            prefab,
            [self](IResCache* handle) {
                if (AutoPrefab* owner = self.Get())
                    owner->OnLoadComplete(handle);
                else
                    handle->Recycle(false);
            },
            nullptr, IsHideUnload ? eResCachePolicy::ReferenceCache : eResCachePolicy::PermanentCache, 60.0f);
    }
    co_return;
}

void AutoPrefab::OnLoadComplete(IResCache* handle) {
    RW_PATCH(AutoPrefab, OnLoadComplete, handle);
    // The object may have been deactivated during the load, or the load may have given no
    // instance; either way nothing is attached.
    if (!GetGameObject()->ActiveInHierarchy() || !handle->Instanc()) {
        // Recycled once: cleared first when it is the current handle.
        if (handle == cache) cache = nullptr;
        handle->Recycle(false);
        return;
    }
    engine::GameObject* holder = go.Get();
    handle->SetParent(holder ? holder->GetTransform() : GetTransform());
}

void AutoPrefab::OnDisable() {
    RW_PATCH(AutoPrefab, OnDisable);
    if (m_hasRoutine) {
        if (RwSingleMono* host = Rw::Mono::CoroutineManager::GetInstance()) host->StopCoroutine(coroutine);
        coroutine = {};
        m_hasRoutine = false;
    }
    Clear();
}

void AutoPrefab::OnDestroy() {
    RW_PATCH(AutoPrefab, OnDestroy);
    Clear();
    pre = nullptr;
}

void AutoPrefab::Clear() {
    RW_PATCH(AutoPrefab, Clear);
    ResCacheManager::Recycle(cache, false);
}

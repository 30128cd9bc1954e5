/*
 * Keeps at most one template handle and hangs its instance under the holder. SetResPath drops the
 * old handle and requests a new one, and OnLoadComplete places the instance once the manager
 * reports the load. The cache field decides which completion still counts, since Clear resets it.
 */
#include "assets/prefab_show_control.h"

#include "assets/local_pose.h"
#include "assets/res_cache_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"

void PrefabShowControl::Awake() {
    RW_PATCH(PrefabShowControl, Awake);
    if (!go) go = CreateHolder(GetTransform());
}

void PrefabShowControl::OnDestroy() {
    RW_PATCH(PrefabShowControl, OnDestroy);
    Clear();
}

void PrefabShowControl::SetResPath(const std::string& path, const ShowCallback& callback) {
    RW_PATCH(PrefabShowControl, SetResPath, path, callback);
    _callback = callback;
    // With an unchanged path the new callback runs only if the load is still pending; an instance
    // already placed does not trigger it.
    if (path == _resPath) return;
    // Must precede the assignment below, because Clear also empties _resPath.
    Clear();
    _resPath = path;
    if (path.empty()) return;
    // The completion comes on a later update, when the control may be gone, so the lambda tests
    // this reference first.
    engine::Ref<PrefabShowControl> self(this);
    cache = ResCacheManager::LoadPrefab(
        path,
        [self](IResCache* handle) {
            if (PrefabShowControl* control = self.Get()) control->OnLoadComplete(handle);
        },
        nullptr, eResCachePolicy::ReferenceCache, 60.0f);
}

void PrefabShowControl::OnLoadComplete(IResCache* handle) {
    RW_PATCH(PrefabShowControl, OnLoadComplete, handle);
    if (handle != cache) return;  // an earlier handle of this control
    if (!handle->IsUsable()) {
        // Forgetting the path lets the same path be requested again after a failure.
        Clear();
        return;
    }
    engine::GameObject* holder = go.Get();
    handle->SetParent(holder ? holder->GetTransform() : GetTransform());
    // Runs a copy, since the callback may call SetResPath and replace _callback while it executes.
    if (const auto callback = _callback) callback();
}

void PrefabShowControl::Clear() {
    RW_PATCH(PrefabShowControl, Clear);
    _resPath.clear();
    ResCacheManager::Recycle(cache, false);
}

void PrefabShowControl::SetPosition(float x, float y, float z) {
    RW_PATCH(PrefabShowControl, SetPosition, x, y, z);
}

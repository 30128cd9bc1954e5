/*
 * Holds an asset with its name and unloads it when the entry goes back to its pool. The policy
 * calls store nothing and give fixed answers, so a base entry is never released by a sweep:
 * IsCanUnload says false. Init has to follow each take from the pool, because OnRelease blanks the
 * fields.
 */
#include "assets/res_cache_policy.h"

#include "assets/resource_manager.h"
#include "foundation/patch/patch_hook.h"

void ResCachePolicy::Init(const std::string& assetName_, engine::Object* asset_) {
    RW_PATCH(ResCachePolicy, Init, assetName_, asset_);
    assetName = assetName_;
    asset = asset_;
    IsActiveUnload = false;
}

const std::string& ResCachePolicy::CacheName() const {
    return assetName;
}

void ResCachePolicy::AddPolicy(eResCachePolicy policy) {
    RW_PATCH(ResCachePolicy, AddPolicy, policy);
}

bool ResCachePolicy::ContainsPolicy(eResCachePolicy policy) const {
    RW_PATCH(ResCachePolicy, ContainsPolicy, policy);
    return true;
}

bool ResCachePolicy::IsCanUnload(eResCachePolicy policy, bool force,
                                 std::optional<std::string_view> windowId) {
    RW_PATCH(ResCachePolicy, IsCanUnload, policy, force, windowId);
    return false;
}

void ResCachePolicy::SetActiveUnload(bool flag) {
    RW_PATCH(ResCachePolicy, SetActiveUnload, flag);
    IsActiveUnload = flag;
}

void ResCachePolicy::AddCacheKey(const std::string& key, const CacheKeyCallback& unloadCallback) {
    RW_PATCH(ResCachePolicy, AddCacheKey, key, unloadCallback);
}

void ResCachePolicy::AddRefUIWindow(const std::string& windowId) {
    RW_PATCH(ResCachePolicy, AddRefUIWindow, windowId);
}

void ResCachePolicy::AddOrganizer(IResCacheOrganizer* organizer) {
    RW_PATCH(ResCachePolicy, AddOrganizer, organizer);
}

// The output is written in both cases. False means the asset was freed while the entry stayed,
// which AddCachePolicy uses to put in a new one.
bool ResCachePolicy::GetAsset(engine::Object*& out) const {
    out = asset.Get();
    return out != nullptr;
}

void ResCachePolicy::OnInit() {
    RW_PATCH(ResCachePolicy, OnInit);
}

void ResCachePolicy::OnRelease() {
    RW_PATCH(ResCachePolicy, OnRelease);
    // The unload comes before the reference is cleared, and an asset already gone is skipped.
    if (engine::Object* alive = asset.Get()) ResourceManager::UnLoadAsset(alive);
    assetName.clear();
    asset = nullptr;
    IsActiveUnload = false;
}

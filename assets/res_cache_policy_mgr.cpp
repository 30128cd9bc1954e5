/*
 * Keeps the map from asset name to entry behind static calls and runs the sweeps that shrink it.
 * AddCachePolicy makes or refreshes an entry, and UnloadCachePolicy releases entries during its
 * walk and erases their names afterwards. The m_sweeping flag covers both steps, so code called by
 * a sweep can look names up but cannot add one or start another sweep. Constructing the singleton
 * registers CheckCacheUnload, which drives the timed sweep.
 */
#include "assets/res_cache_policy_mgr.h"

#include <exception>

#include "assets/class_obj_pool.h"
#include "assets/classify_res_cache_policy.h"
#include "assets/real_clock.h"
#include "foundation/patch/patch_hook.h"
#include "platform/resource/resources.h"
#include "util/game_entry.h"
#include "util/p.h"

namespace {

// Clears the sweep flag however the sweep ends.
class SweepScope {
public:
    explicit SweepScope(bool& flag) : m_flag(flag) { m_flag = true; }
    // Writes false instead of an earlier value, so scopes must not nest; UnloadCachePolicy tests
    // the flag before it makes one.
    ~SweepScope() { m_flag = false; }
    SweepScope(const SweepScope&) = delete;
    SweepScope& operator=(const SweepScope&) = delete;

private:
    bool& m_flag;
};

}  // namespace

ResCachePolicyMgr::ResCachePolicyMgr() {
    RW_PATCH_CTOR(ResCachePolicyMgr);
    Caches.reserve(64);
    GameEntry::AddUpdateEvent(UpdateEvent(&ResCachePolicyMgr::CheckCacheUnload));
}

void ResCachePolicyMgr::AddCachePolicy(const std::string& assetName, engine::Object* asset,
                                       eResCachePolicy policy) {
    RW_PATCH_STATIC(ResCachePolicyMgr, AddCachePolicy, assetName, asset, policy);
    if (!asset || policy == eResCachePolicy::NoCache) return;
    auto& self = Instance();
    auto it = self.Caches.find(assetName);
    if (it == self.Caches.end()) {
        // Only a new name is refused, because an insert can rehash the table and invalidate the
        // iterators of the running walk. An existing entry can still take a policy.
        if (self.m_sweeping) {
            P::LogError("ResCachePolicyMgr: " + assetName + " cannot be recorded while a sweep runs");
            return;
        }
        ResCachePolicy* entry = Pool::ClassObjPool<ClassifyResCachePolicy>::Get();
        entry->Init(assetName, asset);
        it = self.Caches.emplace(assetName, entry).first;
    } else if (engine::Object* held = nullptr; !it->second->GetAsset(held)) {
        // Its asset was freed behind the cache's back: the name would never be served again.
        it->second->asset = asset;
    }
    // Reached for new and known names alike, so a cache hit under another policy passes that
    // policy to the same entry.
    it->second->AddPolicy(policy);
}

bool ResCachePolicyMgr::GetCachePolicy(const std::string& assetName, ResCachePolicy*& entry) {
    RW_PATCH_STATIC(ResCachePolicyMgr, GetCachePolicy, assetName, entry);
    auto& caches = Instance().Caches;
    const auto it = caches.find(assetName);
    entry = it == caches.end() ? nullptr : it->second;
    return entry != nullptr;
}

bool ResCachePolicyMgr::TryCacheAsset(std::string_view assetName, engine::Object*& asset) {
    RW_PATCH_STATIC(ResCachePolicyMgr, TryCacheAsset, assetName, asset);
    asset = nullptr;
    auto& caches = Instance().Caches;
    const auto it = caches.find(assetName);
    // An entry whose asset was freed counts as a miss, so the caller loads again and
    // AddCachePolicy refills the entry.
    return it != caches.end() && it->second->GetAsset(asset);
}

void ResCachePolicyMgr::UnloadCachePolicy(eResCachePolicy policy, bool force,
                                          std::optional<std::string_view> windowId) {
    RW_PATCH_STATIC(ResCachePolicyMgr, UnloadCachePolicy, policy, force, windowId);
    if (policy == eResCachePolicy::PermanentCache) return;
    auto& self = Instance();
    if (self.m_sweeping) {
        P::LogError("ResCachePolicyMgr: a sweep was asked for while a sweep runs");
        return;
    }
    {
        const SweepScope scope(self.m_sweeping);
        DelKeys.clear();
        for (auto& [name, entry] : self.Caches) {
            // An entry whose organizer or unload throws is logged; the walk goes on.
            try {
                if (!entry->IsCanUnload(policy, force, windowId)) continue;
                // Noted before the release, so the name is still erased when Release throws; the
                // erase waits because the loop is iterating the map.
                DelKeys.push_back(name);
                entry->Release();
            } catch (...) {
                P::LogException(std::current_exception());
            }
        }
        for (const auto& name : DelKeys)
            self.Caches.erase(name);
    }
    // Runs after the scope has ended, so work set off by this wider cleanup finds the flag down.
    if (policy == eResCachePolicy::SceneCache) {
        GameEntry::ObjectPool().ReleaseAllUnused();
        engine::Resources::UnloadUnusedAssets();
        engine::GC::Collect();
    }
}

void ResCachePolicyMgr::CheckCacheUnload(float deltaTime) {
    RW_PATCH_STATIC(ResCachePolicyMgr, CheckCacheUnload, deltaTime);
    if (RealNow() - m_ExpireTime > AutoReleaseInterval) {
        UnloadCachePolicy(eResCachePolicy::ReferenceCache, false, std::nullopt);
        // The clock is read again after the sweep, so the time the sweep took does not count
        // towards the next interval.
        m_ExpireTime = RealNow();
    }
}

std::size_t ResCachePolicyMgr::Count() {
    return Instance().Caches.size();
}

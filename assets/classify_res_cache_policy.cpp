/*
 * Keeps a set of reasons to hold an asset and answers, sweep by sweep, whether it may go.
 * AddPolicy fills the set and IsCanUnload takes reasons out; once it is empty, IsNotCache decides
 * whether the wait is over. Key callbacks run when a SceneCache sweep finds the set empty, and at
 * release.
 */
#include "assets/classify_res_cache_policy.h"

#include <algorithm>
#include <exception>

#include "assets/real_clock.h"
#include "assets/res_cache_policy_mgr.h"
#include "assets/resource_manager.h"
#include "util/p.h"

// Shares the reset with OnRelease: windowIds is emptied here, organizer and m_ExpireTime there.
void ClassifyResCachePolicy::OnInit() {
    RW_PATCH(ClassifyResCachePolicy, OnInit);
    cacheKeys.clear();
    cachePolicys.clear();
    windowIds.clear();
}

void ClassifyResCachePolicy::AddPolicy(eResCachePolicy policy) {
    RW_PATCH(ClassifyResCachePolicy, AddPolicy, policy);
    // A new policy cancels a pending active unload; otherwise the next IsCanUnload would clear the
    // whole set, this policy included.
    IsActiveUnload = false;
    cachePolicys.insert(policy);
}

bool ClassifyResCachePolicy::ContainsPolicy(eResCachePolicy policy) const {
    RW_PATCH(ClassifyResCachePolicy, ContainsPolicy, policy);
    return cachePolicys.count(policy) > 0;
}

bool ClassifyResCachePolicy::IsCanUnload(eResCachePolicy policy, bool force,
                                         std::optional<std::string_view> windowId) {
    RW_PATCH(ClassifyResCachePolicy, IsCanUnload, policy, force, windowId);
    if (!cachePolicys.empty()) {
        // The UIWindow policy stands for all windows in windowIds and goes with the last one. With
        // windows A and B, closing A leaves B and the policy stays; closing B removes it. During a
        // memory unload an already empty windowIds is enough, with or without a window id.
        if (policy != eResCachePolicy::UIWindow) {
            cachePolicys.erase(policy);
        } else if (ResourceManager::IsMemoryUnload) {
            if (windowId && !windowIds.empty()) windowIds.erase(std::string(*windowId));
            if (windowIds.empty()) cachePolicys.erase(eResCachePolicy::UIWindow);
        } else if (windowId && windowIds.erase(std::string(*windowId)) > 0 && windowIds.empty()) {
            cachePolicys.erase(eResCachePolicy::UIWindow);
        }
    }
    if (IsActiveUnload) cachePolicys.clear();
    const std::size_t left = cachePolicys.size();
    if (policy == eResCachePolicy::SceneCache && left == 0) {
        ClearCache();
        // Set before IsNotCache reads it, so without force or an organizer this same call answers
        // false. Started at 100 s, the wait is not over at 150 s (50) but is at 161 s (61 > 60).
        m_ExpireTime = RealNow();
    }
    // Force only shortens the wait: while a policy is left, IsNotCache is not even asked.
    return left == 0 && IsNotCache(policy, force);
}

bool ClassifyResCachePolicy::IsNotCache(eResCachePolicy policy, bool force) {
    RW_PATCH(ClassifyResCachePolicy, IsNotCache, policy, force);
    // The organizer's answer replaces the timer completely, and it is also the one to weigh force.
    if (organizer) return organizer->IsNotCache(policy, force);
    return force || RealNow() - m_ExpireTime > ResCachePolicyMgr::ResCacheExpireTime;
}

void ClassifyResCachePolicy::ClearCache() {
    RW_PATCH(ClassifyResCachePolicy, ClearCache);
    // Taken out first: a callback cannot change the list being walked.
    auto keys = std::move(cacheKeys);
    // Makes the map surely empty after the move; a key added by a callback lands here and waits
    // for the next clearing.
    cacheKeys.clear();
    for (const auto& [key, callbacks] : keys) {
        for (const auto& callback : callbacks) {
            if (!callback || callback.IsMissing()) continue;
            try {
                callback(CacheName(), key);
            } catch (...) {
                P::LogException(std::current_exception());
            }
        }
    }
}

void ClassifyResCachePolicy::AddCacheKey(const std::string& key, const CacheKeyCallback& unloadCallback) {
    RW_PATCH(ClassifyResCachePolicy, AddCacheKey, key, unloadCallback);
    auto& callbacks = cacheKeys[key];
    if (std::find(callbacks.begin(), callbacks.end(), unloadCallback) == callbacks.end())
        callbacks.push_back(unloadCallback);
}

void ClassifyResCachePolicy::AddRefUIWindow(const std::string& windowId) {
    RW_PATCH(ClassifyResCachePolicy, AddRefUIWindow, windowId);
    windowIds.insert(windowId);
}

void ClassifyResCachePolicy::AddOrganizer(IResCacheOrganizer* organizer_) {
    RW_PATCH(ClassifyResCachePolicy, AddOrganizer, organizer_);
    organizer = organizer_;
}

void ClassifyResCachePolicy::OnRelease() {
    RW_PATCH(ClassifyResCachePolicy, OnRelease);
    ClearCache();
    cachePolicys.clear();
    // The member is null before Release runs, so a call back into this entry no longer finds the
    // organizer.
    if (IResCacheOrganizer* attached = std::exchange(organizer, nullptr)) attached->Release();
    m_ExpireTime = 0.0;
    ResCachePolicy::OnRelease();
}

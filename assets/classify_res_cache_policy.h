#pragma once
// The entry the policy cache makes: the set of policies keeping the asset, the windows using it,
// the callbacks to run when it is cleared, and the shared loader (organizer) whose handles keep
// it. An entry whose set is empty goes at the first sweep after its wait: its organizer's say
// when it has one, else more than 60 s of real time since the SceneCache sweep that emptied it
// (since start when none did).

#include <tsl/ordered_map.h>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "assets/res_cache_policy.h"
#include "foundation/patch/patch_hook.h"

class ClassifyResCachePolicy : public ResCachePolicy {
public:
    void OnInit() override;
    void AddPolicy(eResCachePolicy policy) override;
    bool ContainsPolicy(eResCachePolicy policy) const override;
    // Changes the entry even when it answers false (see the class comment).
    bool IsCanUnload(eResCachePolicy policy, bool force, std::optional<std::string_view> windowId) override;
    void AddCacheKey(const std::string& key, const CacheKeyCallback& unloadCallback) override;
    void AddRefUIWindow(const std::string& windowId) override;
    void AddOrganizer(IResCacheOrganizer* organizer) override;
    void OnRelease() override;

    bool IsNotCache(eResCachePolicy policy, bool force);
    // Runs every key callback with (CacheName, key), then forgets them. One that throws is logged.
    void ClearCache();

    double m_ExpireTime = 0.0;  // real time its wait started
    std::set<eResCachePolicy> cachePolicys;
    tsl::ordered_map<std::string, std::vector<CacheKeyCallback>> cacheKeys;
    std::unordered_set<std::string> windowIds;
    IResCacheOrganizer* organizer = nullptr;  // owned by the handle layer

    RW_PATCH_BASE(ClassifyResCachePolicy, ResCachePolicy, OnInit, void());
    RW_PATCH_BASE(ClassifyResCachePolicy, ResCachePolicy, AddPolicy, void(eResCachePolicy));
    RW_PATCH_BASE(ClassifyResCachePolicy, ResCachePolicy, ContainsPolicy, bool(eResCachePolicy));
    RW_PATCH_BASE(ClassifyResCachePolicy, ResCachePolicy, IsCanUnload,
                  bool(eResCachePolicy, bool, std::optional<std::string_view>));
    RW_PATCH_BASE(ClassifyResCachePolicy, ResCachePolicy, AddCacheKey,
                  void(const std::string&, const CacheKeyCallback&));
    RW_PATCH_BASE(ClassifyResCachePolicy, ResCachePolicy, AddRefUIWindow, void(const std::string&));
    RW_PATCH_BASE(ClassifyResCachePolicy, ResCachePolicy, AddOrganizer, void(IResCacheOrganizer*));
    RW_PATCH_BASE(ClassifyResCachePolicy, ResCachePolicy, OnRelease, void());
};

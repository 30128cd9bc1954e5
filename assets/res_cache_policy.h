#pragma once
// The base entry of the policy cache: a pooled object holding the asset's name and the asset. Its
// base operations keep nothing (ClassifyResCachePolicy is the entry the manager makes); giving it
// back unloads the asset.

#include <optional>
#include <string>
#include <string_view>

#include "assets/i_res_cache_policy.h"
#include "assets/pooled_class_object.h"
#include "platform/core/ref.h"

class ResCachePolicy : public Pool::PooledClassObject, public IResCachePolicy {
public:
    // Stores name and asset and clears IsActiveUnload.
    void Init(const std::string& assetName, engine::Object* asset) override;
    const std::string& CacheName() const override;
    void AddPolicy(eResCachePolicy policy) override;
    bool ContainsPolicy(eResCachePolicy policy) const override;
    bool IsCanUnload(eResCachePolicy policy, bool force, std::optional<std::string_view> windowId) override;
    void SetActiveUnload(bool flag) override;
    void AddCacheKey(const std::string& key, const CacheKeyCallback& unloadCallback) override;
    virtual void AddRefUIWindow(const std::string& windowId);
    virtual void AddOrganizer(IResCacheOrganizer* organizer);
    bool GetAsset(engine::Object*& asset) const override;

    void OnInit() override;
    // Unloads the asset (ResourceManager::UnLoadAsset) when it is alive and clears the fields.
    void OnRelease() override;

    std::string assetName;
    engine::Ref<engine::Object> asset;
    bool IsActiveUnload = false;
};

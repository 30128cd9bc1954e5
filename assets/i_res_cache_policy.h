#pragma once
// One entry of the policy cache: a loaded asset and the reasons (policies) for keeping it.

#include <optional>
#include <string>
#include <string_view>

#include "foundation/base/delegate.h"
#include "util/e_res_cache_policy.h"

namespace engine {
class Object;
}

// Told (asset name, key) when an entry's key callbacks run: when it is cleared or released.
using CacheKeyCallback = Delegate<void(const std::string&, const std::string&)>;

// The shared loader whose handles keep an entry's asset alive.
class IResCacheOrganizer {
public:
    virtual ~IResCacheOrganizer() = default;
    // False while it has live handles; otherwise it drops the policy from its own set and answers
    // whether that set is empty and either force is set or its expiry time has passed.
    virtual bool IsNotCache(eResCachePolicy policy, bool force) = 0;
    // Destroys its parked instances and leaves the handle manager.
    virtual void Release() = 0;
};

class IResCachePolicy {
public:
    virtual ~IResCachePolicy() = default;
    virtual void Init(const std::string& assetName, engine::Object* asset) = 0;
    virtual const std::string& CacheName() const = 0;
    virtual void AddPolicy(eResCachePolicy policy) = 0;
    // Takes the policy off the entry (or the window off it) and answers whether it may go now.
    virtual bool IsCanUnload(eResCachePolicy policy, bool force,
                             std::optional<std::string_view> windowId) = 0;
    virtual void AddCacheKey(const std::string& key, const CacheKeyCallback& unloadCallback) = 0;
    // The asset, and whether it is still alive (a destroyed one counts as absent).
    virtual bool GetAsset(engine::Object*& asset) const = 0;
    virtual void SetActiveUnload(bool flag) = 0;
    virtual bool ContainsPolicy(eResCachePolicy policy) const = 0;

protected:
    IResCachePolicy() = default;
    IResCachePolicy(const IResCachePolicy&) = default;
    IResCachePolicy& operator=(const IResCachePolicy&) = default;
};

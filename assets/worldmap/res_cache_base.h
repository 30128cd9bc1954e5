#pragma once
// The world map's per-path caches: one asset or template loaded once, a count of the instances
// handed out (minus those destroyed through Release), and a stack of instances given back for
// reuse, parked under one hidden root "LoadRecycleRoot". Not the cached asset handles of the
// asset layer (IResCache there is another type). Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/worldmap/i_asset_load.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace WorldMapSystem::AssetLoad {

using RestoreFun = std::function<void(engine::Object*)>;

class IResCache {
public:
    virtual ~IResCache() = default;
    virtual bool IsAssetLoaded() const = 0;
    virtual std::int32_t RefTimes() const = 0;
    virtual void Load() = 0;
    virtual engine::Object* GetInstance() = 0;
    virtual void Init(const std::string& path, IAssetLoad* assetLoad, eResCachePolicy cachePolicy) = 0;
    virtual void Release(engine::Object* obj, bool isDestroy, const RestoreFun& restoreFun) = 0;
    virtual void Clear() = 0;
};

class IResCacheAsync {
public:
    virtual ~IResCacheAsync() = default;
    // Queues a caller until the load finishes.
    virtual void AddCallBack(std::function<void(engine::Object*)> call) = 0;
};

class ResCacheBase : public IResCache, public std::enable_shared_from_this<ResCacheBase> {
public:
    bool IsAssetLoaded() const override { return m_IsAssetLoaded; }
    std::int32_t RefTimes() const override { return m_RefTimes; }
    // Stores the three values and starts the load.
    void Init(const std::string& path, IAssetLoad* assetLoad, eResCachePolicy cachePolicy) override;
    void Load() override;
    // A parked instance (last in, first out) or a new, inactive one; null with the failure text
    // when there is no asset.
    engine::Object* GetInstance() override;
    // Parks obj under the hidden root, or (isDestroy) destroys it and, once fewer than one
    // instance is out, unloads the asset.
    void Release(engine::Object* obj, bool isDestroy, const RestoreFun& restoreFun) override;
    // Destroys every parked instance and forgets everything but the counters; not used again.
    void Clear() override;
    void CheckNullCache();

    // The hidden root, made again when it was destroyed.
    static engine::GameObject* LoadRecycleRoot();

protected:
    void UnLoad();
    // Counted down below 1: the asset is unloaded through the loader and forgotten.
    void UnloadAssetIfUnused();
    static bool Alive(const engine::Object* obj);

    IAssetLoad* CurAssetLoad = nullptr;  // the loader's own, which outlives its caches
    std::int32_t m_RefTimes = 0;
    engine::Ref<engine::Object> m_Obj;
    std::string resPath;
    bool m_IsAssetLoaded = false;
    eResCachePolicy cachePolicy = eResCachePolicy::NoCache;
    std::vector<engine::Ref<engine::Object>> InstCacheList;  // a stack: the top is the back
};

// Loads with the synchronous form (PermanentCache); the loader of the world map gives nothing
// that way, so such a cache only logs the failure.
class ResCache : public ResCacheBase {
public:
    void Load() override;
    RW_PATCH_BASE(ResCache, ResCacheBase, Load, void());
};

}  // namespace WorldMapSystem::AssetLoad

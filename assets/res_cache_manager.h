#pragma once
// Handles on shared asset loads by path. Each request gives a pooled handle on the path's one
// organizer; the handle is told on a later per-frame update (never inside the request), in the
// order the handles were queued, and callers check IsUsable. Template handles own an instance
// each; given back, instances are parked under the hidden "ResCacheRecycleRoot" for reuse. After
// the last handle of a path the asset stays the longest expiry any request asked for (real
// time), then the policy cache lets it go. Main thread.

#include <deque>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "assets/prefab_res_cache.h"
#include "assets/res_cache.h"
#include "assets/res_cache_organizer.h"
#include "foundation/mono/singleton_cs.h"
#include "platform/core/transform.h"
#include "util/e_res_cache_policy.h"

class ResCacheManager : public SingletonCS<ResCacheManager> {
public:
    // Registers NotifyResCache on the per-frame list.
    ResCacheManager();

    // A template handle whose instance is made when it is told.
    static PrefabResCache* LoadPrefab(const std::string& path, const ResLoadCompleteCallback& onLoadComplete,
                                      const ResRecycleCallback& onRecycle, eResCachePolicy policy,
                                      float expireTime);
    // A template handle whose instance is made at the first Instanc read (or SetParent).
    static PrefabResCache* PreLoadPrefab(const std::string& path,
                                         const ResLoadCompleteCallback& onLoadComplete,
                                         const ResRecycleCallback& onRecycle, eResCachePolicy policy,
                                         float expireTime);
    static AssetResCache* LoadAsset(const std::string& path, engine::AssetKind type,
                                    const ResLoadCompleteCallback& onLoadComplete,
                                    const ResRecycleCallback& onRecycle, eResCachePolicy policy,
                                    float expireTime);
    template <class T>
    static AssetResCache* LoadAsset(const std::string& path, const ResLoadCompleteCallback& onLoadComplete,
                                    const ResRecycleCallback& onRecycle, eResCachePolicy policy,
                                    float expireTime) {
        return LoadAsset(path, engine::AssetKindOf<T>(), onLoadComplete, onRecycle, policy, expireTime);
    }
    // Gives the handle back (when set) and clears the caller's reference.
    static void Recycle(IResCache*& handle, bool destroy);
    template <class T>
    requires(std::is_base_of_v<IResCache, T> &&
             !std::is_same_v<T, IResCache>) static void Recycle(T*& handle, bool destroy) {
        IResCache* held = handle;
        handle = nullptr;
        Recycle(held, destroy);
    }

    // The path has an organizer whose asset is loaded and alive.
    static bool IsLoadCache(const std::string& path);
    // The name's organizer, made on first use, with the policy added to its set.
    static ResCacheOrganizer* GetOrganizer(const std::string& assetName, eResCachePolicy policy);
    static void DelOrganizer(const std::string& assetName);
    // The hidden parent of parked instances, made on first use (needs a running player).
    static engine::Transform* ResCacheRecycleRoot();

    void PushWaitNotify(ResCache* handle);
    void CancelWaitNotify(ResCache* handle);
    // Per frame: tells the waiting handles, oldest first; ones queued meanwhile are told too.
    void NotifyResCache(float deltaTime);

    static inline std::unordered_map<std::string, ResCacheOrganizer*> Organizers;  // owned by their pool
    static inline std::deque<ResCache*> NotifyCaches;
    static inline engine::Ref<engine::Transform> _ResCacheRecycleRoot;

private:
    template <class THandle>
    static THandle* Start(const std::string& path, engine::AssetKind type,
                          const ResLoadCompleteCallback& onLoadComplete, const ResRecycleCallback& onRecycle,
                          eResCachePolicy policy, float expireTime, bool loadAfterInstanc);
};

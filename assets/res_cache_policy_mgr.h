#pragma once
// The policy cache: per asset name one entry with the asset and the policies keeping it. A sweep
// for one policy takes it off every entry and releases those with no reason left whose wait is
// over (their asset is unloaded). The ReferenceCache sweep also runs by itself on the per-frame
// list: the first once more than 120 s of real time have passed, then more than 60 s after the
// previous one, whatever the time scale.
//
// Nothing run by a sweep (key callbacks, organizers, unloads) may change the map: such an
// attempt is refused and logged. Main thread.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/res_cache_policy.h"
#include "foundation/mono/singleton_cs.h"

class ResCachePolicyMgr : public SingletonCS<ResCachePolicyMgr> {
public:
    static constexpr float ResCacheExpireTime = 60.0f;
    static inline float AutoReleaseInterval = 60.0f;
    static inline double m_ExpireTime = 60.0;  // real time of the last automatic sweep
    static inline std::vector<std::string> DelKeys;

    // Registers CheckCacheUnload on the per-frame list.
    ResCachePolicyMgr();

    // Ignored for a null asset and for NoCache. A name already recorded keeps its first asset
    // while that one is alive.
    static void AddCachePolicy(const std::string& assetName, engine::Object* asset, eResCachePolicy policy);
    static bool GetCachePolicy(const std::string& assetName, ResCachePolicy*& entry);
    static bool TryCacheAsset(std::string_view assetName, engine::Object*& asset);
    // Does nothing for PermanentCache.
    static void UnloadCachePolicy(eResCachePolicy policy, bool force,
                                  std::optional<std::string_view> windowId);
    // The per-frame check of the automatic sweep (the frame time is not read).
    static void CheckCacheUnload(float deltaTime);

    static std::size_t Count();

    // Looked up by string_view without making a string.
    struct NameHash {
        using is_transparent = void;
        // Not noexcept: so the table keeps each hash beside its node instead of hashing again.
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, ResCachePolicy*, NameHash, std::equal_to<>>
        Caches;  // entries owned by their pool

private:
    bool m_sweeping = false;
};

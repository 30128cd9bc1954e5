#pragma once
// The shared loader of one asset path behind the handles of ResCacheManager: one load serves every
// request (a sprite through its folder's atlas), each handle is told on a later frame, template
// instances given back are parked for reuse, and the asset stays for m_ExpireMaxTime seconds of
// real time after the last handle went; its policy-cache entry then lets it go.
//
// A failed load tells its handles (not usable) and leaves the map, so the next request for the
// path loads again; the organizer itself goes back to its pool with its last handle. So does one
// whose asset was freed behind its back (an unload of its resource file) when the path is asked
// for again.

#include <deque>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/i_res_cache_policy.h"
#include "assets/pooled_class_object.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/resource/resource_component.h"

class ResCache;

class ResCacheOrganizer : public Pool::PooledClassObject, public IResCacheOrganizer {
public:
    enum class ResLoadingStatus : int { None = 0, Loading = 1, Loaded = 2 };

    static constexpr double kHandleOut = std::numeric_limits<double>::max();
    static constexpr float kDefaultExpire = 60.0f;

    void OnInit() override;
    // Destroys the parked instances, leaves the manager's map, forgets the asset.
    void OnRelease() override;
    // Back to its pool (through OnRelease); the policy cache calls it when the entry goes.
    void Release() override;
    bool IsNotCache(eResCachePolicy policy, bool force) override;

    const std::string& CacheName() const { return assetName; }
    // Starts the one load: through the folder's atlas for a sprite, else the plain load.
    void StartLoad(engine::AssetKind type);
    void OnLoadComplete(engine::Object* asset, bool fromResource);
    // A parked instance still alive, else a new one of the template; null without a live template.
    engine::GameObject* Instanc();
    // Parks an instance (hidden, under the parking root) for the next handle.
    void RecycleGameObject(engine::GameObject* instance);
    // Takes a handle back to its pool; the last one starts the expiry wait.
    void Recycle(ResCache* handle);
    void AddHandle(ResCache* handle);
    // Leaves the map and its policy entry; back to its pool now without handles, else with the last.
    void Abandon();
    // Loaded, but its asset is gone (failed, or freed behind its back).
    bool IsStale() const { return LoadStatus == ResLoadingStatus::Loaded && !CacheAsset; }

    double m_ExpireTime = kHandleOut;  // real time the last handle went
    float m_ExpireMaxTime = kDefaultExpire;
    std::string assetName;
    engine::Ref<engine::Object> CacheAsset;
    engine::AssetKind resType = engine::AssetKind::GameObject;
    std::vector<ResCache*> Caches;  // live handles, in the order taken
    std::deque<engine::Ref<engine::GameObject>> PrefabPools;
    ResLoadingStatus LoadStatus = ResLoadingStatus::None;
    std::set<eResCachePolicy> cachePolicys;

private:
    void LoadPlain();
    void LoadAtlas();
    void OnAtlas(engine::Object* asset);
    // The load answers only the use that started it (the object is pooled and reused).
    std::weak_ptr<int> LoadToken();

    std::shared_ptr<int> m_loadToken;
    bool m_failed = false;  // left the map after a failed load; released with its last handle
};

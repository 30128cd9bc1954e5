// The model pool's upkeep: the per-frame step (delayed pushes, the timed full clear, the release
// check of templates without instances), the clears and the shared map object.
#include <exception>
#include <utility>
#include <vector>

#include "assets/go_res_cache_destroy.h"
#include "assets/pool_manager.h"
#include "assets/pool_manager_links.h"
#include "assets/res_cache_policy_mgr.h"
#include "config/table_data_parse_mgr.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/resource/resource_component.h"
#include "util/game_entry.h"
#include "util/p.h"
#include "util/splite_extend.h"

namespace {

// Looked up by name in the script runtime; a runtime without this function is only ticked.
constexpr const char* kCollectGarbage = "CallCollectGarbage";

// One step of a clear: what it throws is logged and the clear goes on.
template <class F>
void Step(F&& step) {
    try {
        step();
    } catch (...) {
        P::LogException(std::current_exception());
    }
}

// Destroys every child of root, from the last to the first, after `before` (when given).
template <class F>
void DestroyChildren(engine::GameObject* root, F&& before) {
    if (!root) return;
    engine::Transform* t = root->GetTransform();
    // Counting down keeps the remaining indexes valid whether Destroy detaches a child at once or
    // later.
    for (int i = t->ChildCount() - 1; i >= 0; --i) {
        engine::GameObject* child = t->GetChild(i)->GetGameObject();
        // Wrapped on its own, so a child whose preparation throws is still destroyed.
        Step([&] { before(child); });
        engine::Object::Destroy(child);
    }
}

}  // namespace

void PoolManager::Update() {
    RW_PATCH(PoolManager, Update);
    const float dt = engine::Time::DeltaTime();
    preGCTime += dt;
    // A frame that does the full clear skips the delayed pushes, since the clear takes over their
    // objects anyway.
    if (preGCTime > gcTime)
        OnAutoClearAll();
    else
        RunDelays(dt, engine::Time::UnscaledDeltaTime());
    runTime += dt;
    if (runTime >= CheckInterval) {
        // The overshoot is dropped rather than carried over, so the next check comes a whole
        // CheckInterval after this frame.
        runTime = 0.0f;
        ReleaseCheck();
    }
}

void PoolManager::RunDelays(float deltaTime, float realDelta) {
    RW_PATCH(PoolManager, RunDelays, deltaTime, realDelta);
    // From the last entry to the first; a push may append entries, which wait for the next step.
    for (std::size_t i = delays.size(); i-- > 0;) {
        // A push can also shorten the list, so the index is tested again before it is used.
        if (i >= delays.size()) continue;
        DelayObj& d = delays[i];
        engine::GameObject* go = d.go.Get();
        if (!go || go->IsMarkedForDestroy()) {
            delays.erase(delays.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (d.countdown <= 0.0f) {
            // The key is copied and the entry erased before the push, because d refers into the
            // vector and PushHash may change it.
            const std::int32_t key = d.key;
            delays.erase(delays.begin() + static_cast<std::ptrdiff_t>(i));
            Step([&] { PushHash(key, go); });
        } else {
            d.countdown -= d.isIgnoreTimeScale ? realDelta : deltaTime;
        }
    }
}

// Forgets templates that have an asset name and no instances left in destroys. Keys are gathered
// first, since erasing inside the loop would invalidate its iterator.
void PoolManager::ReleaseCheck() {
    RW_PATCH(PoolManager, ReleaseCheck);
    for (const auto& [key, record] : Dic_MergerObj) {
        if (!record || !record->destroys.empty() || record->assetName.empty()) continue;
        // Only an asset without the permanent policy is marked for unloading; the template's
        // record is dropped in either case.
        ResCachePolicy* entry = nullptr;
        if (ResCachePolicyMgr::GetCachePolicy(record->assetName, entry) && entry &&
            !entry->ContainsPolicy(eResCachePolicy::PermanentCache))
            entry->SetActiveUnload(true);
        NeedReleaseResCacheKeys.push_back(key);
    }
    for (const auto& key : NeedReleaseResCacheKeys)
        Dic_MergerObj.erase(key);
    NeedReleaseResCacheKeys.clear();
}

// Empties the pool in a fixed order: pooled and delayed objects, battle caches, templates, script
// garbage, then unused assets. Each stage lets go of things the next one can free.
void PoolManager::OnAutoClearAll() {
    RW_PATCH(PoolManager, OnAutoClearAll);
    // Destroying objects or running script can lead back here; the nested call returns at once.
    if (mIsAutoClearAll) return;
    mIsAutoClearAll = true;
    // Whatever a step throws, the mark goes and the period restarts.
    struct Done {
        PoolManager& pool;
        // Runs on every way out, so a throw cannot leave the mark set and block later timed
        // clears.
        ~Done() {
            pool.mIsAutoClearAll = false;
            pool.preGCTime = 0.0f;
            pool.dic_cache_hash.clear();
        }
    } done{*this};

    // Fresh containers first: pushes made while objects are destroyed land in them.
    std::vector<engine::Ref<engine::GameObject>> victims;
    auto oldObjs = std::exchange(objs, {});
    m_pooled.clear();
    for (auto& [key, queue] : oldObjs)
        for (auto& entry : queue)
            victims.push_back(std::move(entry.go));
    oldObjs.clear();
    auto oldDelays = std::exchange(delays, {});
    // Objects waiting for a delayed push are destroyed too, otherwise they would outlive the clear
    // with no entry to push them.
    for (auto& d : oldDelays)
        victims.push_back(std::move(d.go));
    oldDelays.clear();
    const auto alive = [](const engine::Ref<engine::GameObject>& ref) {
        engine::GameObject* go = ref.Get();
        return go && !go->IsMarkedForDestroy() ? go : nullptr;
    };
    // Each reference is tested just before use, because cleaning one object may destroy another in
    // the list.
    for (const auto& ref : victims)
        if (engine::GameObject* go = alive(ref)) Step([&] { ClearCacheComponents(go); });
    // Last first: pooled objects are the newest children of one root, which the engine frees
    // fastest from the back.
    for (auto it = victims.rbegin(); it != victims.rend(); ++it)
        if (engine::GameObject* go = alive(*it)) engine::Object::Destroy(go);

    Step([] { PoolManagerLinks::Battle().ClearEffects(); });
    Step([] { PoolManagerLinks::Battle().ClearBuffFactory(); });
    Step([] { PoolManagerLinks::Battle().ClearMissingCasters(); });
    Step([this] { OnCheckMap(); });

    bool hasCollect = false;
    Step([&] {
        auto& runtime = PoolManagerLinks::ScriptRuntime();
        if (!runtime.HasRuntime()) return;
        runtime.Tick();
        // The answer is kept for the second pass below, which does not look the function up again.
        hasCollect = runtime.HasFunction(kCollectGarbage);
        if (hasCollect) runtime.CallFunction(kCollectGarbage);
    });
    Step([] {
        engine::ResourceComponent* resource = GameEntry::Resource();
        // Comes after the destruction and the script collection, so assets held only by those can
        // count as unused.
        if (resource && PoolManagerLinks::Battle().HasGameCtrl()) resource->ForceUnloadUnusedAssets(true);
    });
    // Counts clears down to a second, repeated collection: after a reset to 3, the third clear
    // from then on runs it.
    --mToggleSceneCollectSurplus;
    if (mToggleSceneCollectSurplus <= 0) {
        mToggleSceneCollectSurplus = mToggleSceneCollectMaxCount;
        Step([&] {
            auto& runtime = PoolManagerLinks::ScriptRuntime();
            if (runtime.HasRuntime()) runtime.Tick();
            if (hasCollect && runtime.HasRuntime()) runtime.CallFunction(kCollectGarbage);
        });
        Step([] {
            engine::ResourceComponent* resource = GameEntry::Resource();
            if (resource && PoolManagerLinks::Battle().HasGameCtrl()) resource->ForceUnloadUnusedAssets(true);
        });
    }
}

// Destroys the templates under three of the roots, then drops records whose ReLoadObj is gone. The
// SpecifyTemplateCache root is left alone; OnCheckSpecify handles it.
void PoolManager::OnCheckMap() {
    RW_PATCH(PoolManager, OnCheckMap);
    const auto nothing = [](engine::GameObject*) {};
    for (auto classify :
         {ReLoadClassify::TemporaryCache, ReLoadClassify::PreDieCache, ReLoadClassify::QuixTemporaryCache})
        DestroyChildren(OnGetRoot(classify), nothing);
    std::vector<std::string> gone;
    for (const auto& [key, record] : Dic_MergerObj)
        if (!record || !record->ReLoadObj) gone.push_back(key);
    for (const auto& key : gone)
        Dic_MergerObj.erase(key);
}

void PoolManager::OnCheckSpecify() {
    RW_PATCH(PoolManager, OnCheckSpecify);
    DestroyChildren(OnGetRoot(ReLoadClassify::SpecifyTemplateCache), [](engine::GameObject*) {});
}

// Attachments go first, while the pool is still filled. The mark is taken off so that the guard in
// OnAutoClearAll cannot turn this clear into nothing.
void PoolManager::ClearPool() {
    RW_PATCH(PoolManager, ClearPool);
    Step([this] { OnDestroyAttachment(); });
    mIsAutoClearAll = false;
    OnAutoClearAll();
}

// Every cache is emptied in its own step, so a failure in one still lets the others and ClearPool
// run.
void PoolManager::ClearPoolByToggleScene(bool isChangeScene) {
    RW_PATCH(PoolManager, ClearPoolByToggleScene, isChangeScene);
    Step([] { TableDataParseMgr<skill, TableSkillParse>::Clear(); });
    Step([] { TableDataParseMgr<skill, TableSkillPasstiveParse>::Clear(); });
    Step([] { TableDataParseMgr<buff, TableBuffParse>::Clear(); });
    Step([] { PoolManagerLinks::Battle().EndBattleClearAll(); });
    Step([] { SpliteExtend::Clear(); });
    Step([] { PoolManagerLinks::Battle().ClearFightTimers(); });
    Step([] { PoolManagerLinks::Battle().DestroySlotEffects(); });
    Step([] { PoolManagerLinks::Battle().ClearHud(); });
    // Done before ClearPool, so that the record check in OnCheckMap comes after these templates
    // were handed to Destroy.
    if (isChangeScene) Step([this] { OnCheckSpecify(); });
    ClearPool();
}

// Called without Step, so an exception reaches the caller.
void PoolManager::ClearToBattleArray() {
    RW_PATCH(PoolManager, ClearToBattleArray);
    SpliteExtend::Clear();
}

// Components are cleared child by child before each is destroyed. Dic_MergerObj is not touched
// here.
void PoolManager::ClearQuixDeleteCache() {
    RW_PATCH(PoolManager, ClearQuixDeleteCache);
    DestroyChildren(OnGetRoot(ReLoadClassify::QuixTemporaryCache),
                    [this](engine::GameObject* child) { ClearCacheComponents(child); });
}

void PoolManager::ClearCacheComponents(engine::GameObject* go) {
    RW_PATCH(PoolManager, ClearCacheComponents, go);
    if (go) PoolManagerLinks::Battle().ClearCacheComponents(*go);
}

// The map object is made on the first call, even one that hides it, and again if it has been
// destroyed. It survives scene loads; without a template nothing happens.
void PoolManager::ShowOrHiddenMap_ZS(bool isShow) {
    RW_PATCH(PoolManager, ShowOrHiddenMap_ZS, isShow);
    if (!mMap_ZS && templeteMap_ZS) {
        engine::GameObject* made = engine::Object::Instantiate(templeteMap_ZS.Get());
        engine::Object::DontDestroyOnLoad(made);
        mMap_ZS = made;
    }
    if (mMap_ZS) mMap_ZS->SetActive(isShow);
}

// Does not create the map: the result is null until ShowOrHiddenMap_ZS has made it.
engine::Transform* PoolManager::FindChildByMap_ZS(std::string_view path) {
    RW_PATCH(PoolManager, FindChildByMap_ZS, path);
    if (!mMap_ZS) return nullptr;
    return mMap_ZS->GetTransform()->Find(path);
}

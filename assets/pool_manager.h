#pragma once
// The model and effect pool: scene objects that battles and windows use again and again (unit
// models, effects, projectiles, drops, window models) are made once from a template and then
// handed out and given back by key. A key text (a model key or an asset path, for unit models
// with a variant text) names one pool; each text has its own id (PoolKeys), which the *Hash
// operations take. The pool also owns the roots under which pooled and parked objects hang, the
// map of model keys to asset paths ("EntityPath") and the template records. Its upkeep (per-frame
// step, clears, the shared map object) is in pool_manager_upkeep.cpp, the projectile attachments
// in pool_manager_attachment.cpp. One component on an object kept across scene loads; main thread.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "assets/re_load_game_object.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"
#include "util/e_res_cache_policy.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

class projectile;
class IAttachmentFighter;
struct ProjectileAttachment;

class PoolManager : public AbsComMono {
public:
    // Pops and loads answer later: a callback is handed with its owner (engine::Owned) and
    // skipped once the owner is gone.
    using PopCallback = engine::Deferred<void(engine::GameObject*)>;
    using DoneCallback = engine::Deferred<void()>;

    // One pooled object: the object and the scaled game time of its push.
    struct CacheObj {
        engine::Ref<engine::GameObject> go;
        float cacheTime = 0.0f;
    };
    // One waiting push.
    struct DelayObj {
        std::int32_t key = 0;
        engine::Ref<engine::GameObject> go;
        float countdown = 0.0f;
        bool isIgnoreTimeScale = false;
    };

    PoolManager();
    ~PoolManager() override;

    static inline engine::Ref<PoolManager> Instance;

    // The id of a key text (what units keep and the *Hash operations take).
    static std::int32_t KeyHash(std::string_view keyText);

    // --- taking
    // Hands a pooled instance (inactive, under the TemporaryCache root) or a new one (active, no
    // parent) to the callback: at once, or after the template has loaded. A failed load or an
    // error while making the instance calls back with null.
    void Pop(const std::string& key, const std::string& variant, const PopCallback& callback,
             ReLoadClassify classify = ReLoadClassify::TemporaryCache,
             eResCachePolicy policy = eResCachePolicy::SceneCache);
    void Pop(const std::string& key, const PopCallback& callback,
             ReLoadClassify classify = ReLoadClassify::TemporaryCache,
             eResCachePolicy policy = eResCachePolicy::SceneCache);
    // Pop of the model; a null callback is allowed.
    void GetModelFromPoolSync(const std::string& modelName, const std::string& variant,
                              const PopCallback& callback,
                              ReLoadClassify classify = ReLoadClassify::TemporaryCache,
                              eResCachePolicy policy = eResCachePolicy::SceneCache);
    // The model name followed by the variant (the name alone for an empty variant).
    static std::string GetModelCacheKey(std::string_view modelName, std::string_view variant);

    // --- giving back
    // At once. Null and destroyed objects are ignored; an object already pooled is reported and
    // stays pooled once.
    void Push(const std::string& key, engine::GameObject* go);
    void PushHash(std::int32_t poolKey, engine::GameObject* go);
    // When the countdown has run out (the object stays where it is meanwhile).
    void PushDelay(const std::string& key, engine::GameObject* go, float countdown,
                   bool isIgnoreTimeScale = false);
    void PushDelayHash(std::int32_t poolKey, engine::GameObject* go, float countdown,
                       bool isIgnoreTimeScale = false);
    // Drops the object's waiting pushes (its owner takes it back earlier); false when it had none.
    bool CancelDelay(engine::GameObject* go);
    // The object has a waiting push.
    bool IsDelayed(const engine::GameObject* go) const;
    // Parks the object at once (inactive); it can be popped once the forbid time has run out.
    void PushModelAndForbidUse(const std::string& key, engine::GameObject* go, float forbidTime,
                               bool isIgnoreTimeScale = false);
    void PushModelAndForbidUseHash(std::int32_t poolKey, engine::GameObject* go, float forbidTime,
                                   bool isIgnoreTimeScale = false);
    // Hangs a dying unit under the PreDieCache root (it stays active).
    void AddPreDie(engine::GameObject* go);

    // --- templates registered ahead (the callback also runs when the key had a record already,
    // and after a failed load)
    void ReLoadGameObject(const std::string& path, const std::string& key, const DoneCallback& callback,
                          ReLoadClassify classify);
    void ReLoadAnimationCombinObject(const std::string& path, const std::string& key,
                                     const DoneCallback& callback, ReLoadClassify classify);
    void ReLoadNoCombinObject(const std::string& path, const std::string& key, const DoneCallback& callback,
                              ReLoadClassify classify);
    // The template's materials; null without a record (or for a template that has none).
    const std::vector<std::shared_ptr<engine::Material>>* FindAnimationCombinMaterials(
        const std::string& key);

    // --- EntityPath: model key → asset path
    // Replaces the map with an empty one at once, then fills it when the config arrives and calls
    // back (also when it could not be read).
    void PreLoadEntityConfig(const DoneCallback& callback);
    // "" before any load; the mapped path; else the key itself.
    std::string GetEntityPath(const std::string& key);
    // Reads the config text into the map (a later key replaces an earlier one).
    static void ParseEntityPath(std::string_view text, std::unordered_map<std::string, std::string>& into);

    // --- roots
    engine::GameObject* preDieRoot();
    engine::GameObject* temporaryRoot();
    engine::GameObject* quixTemporaryRoot();
    engine::GameObject* specifyRoot();

    // --- upkeep (pool_manager_upkeep.cpp)
    void Update() override;
    // Destroys the live attachments, then a full clear even when one is marked as running.
    void ClearPool();
    // Empties the battle caches of other layers, on a scene change also the SpecifyTemplateCache
    // root, then ClearPool.
    void ClearPoolByToggleScene(bool isChangeScene);
    void ClearToBattleArray();
    void ClearQuixDeleteCache();
    void ClearCacheComponents(engine::GameObject* go);
    void ShowOrHiddenMap_ZS(bool isShow);
    engine::Transform* FindChildByMap_ZS(std::string_view path);

    // --- projectile attachments (pool_manager_attachment.cpp)
    void AddAttachment(const projectile& row, engine::Vector3 born, IAttachmentFighter* target);

    void Awake() override;
    void OnDestroy() override;

    // The unload callback the policy cache runs (asset name, template key) when the entry of a
    // template's asset is cleared.
    void OnResCachePolicyChanged(const std::string& assetName, const std::string& cacheKey);

    // What the pool holds (tests and the client's report).
    std::size_t PooledCount(std::int32_t poolKey) const;
    std::size_t PooledCount() const;

    // Fields (the Parts' names).
    std::vector<DelayObj> delays;
    std::unordered_map<std::string, std::shared_ptr<::ReLoadGameObject>> Dic_MergerObj;
    float gcTime = 300.0f;
    float preGCTime = 0.0f;
    bool IsNeedMerger = false;
    engine::Ref<engine::Image> imgTemp;
    engine::Ref<engine::GameObject> awardItemTemplete;
    engine::Ref<engine::GameObject> awardItemTempleteLabel;
    engine::Ref<engine::GameObject> templeteMap_ZS;
    static constexpr const char* templeteScene_Map_ZSName = "Map_ZS";
    bool isNotSceneForMap_ZS = true;
    engine::Ref<engine::GameObject> mMap_ZS;
    engine::Ref<engine::GameObject> mMap_ZSCamera;
    std::unordered_map<ReLoadClassify, engine::Ref<engine::GameObject>> mReLoadClassifyRootMaping;
    std::optional<std::unordered_map<std::string, std::string>> m_DicEntityPath;
    std::unordered_map<int, std::int32_t> dic_cache_hash;
    bool mIsAutoClearAll = false;
    std::int32_t mToggleSceneCollectMaxCount = 5;
    std::int32_t mToggleSceneCollectSurplus = 0;
    std::vector<std::string> NeedReleaseResCacheKeys;
    float runTime = 0.0f;
    static inline float CheckInterval = 60.0f;
    std::unordered_map<int, engine::Ref<engine::GameObject>> mAttachmentMaping;
    engine::Vector3 mLastGroundInsertionPoint{};
    float mGroundInsertionIntervalDistance = 2.0f;
    float mLastGroundTime = -1.0f;
    std::int32_t mLastGroundCount = 0;
    float mGroundTimeInterval = 10.0f;
    std::int32_t mGroundCountInTime = 10;
    std::unordered_map<std::int32_t, std::deque<CacheObj>> objs;

    RW_PATCH_BASE(PoolManager, AbsComMono, Awake, void());
    RW_PATCH_BASE(PoolManager, AbsComMono, Update, void());
    RW_PATCH_BASE(PoolManager, AbsComMono, OnDestroy, void());

private:
    void PopInternel(const std::string& key, const std::string& variant, const PopCallback& callback,
                     ReLoadClassify classify, eResCachePolicy policy);
    void CreateObject(const std::string& key, std::int32_t poolKey, const PopCallback& callback,
                      ReLoadClassify classify, eResCachePolicy policy);
    void OnTemplateLoaded(const std::string& key, const std::string& path, std::int32_t poolKey,
                          const PopCallback& callback, ReLoadClassify classify, engine::GameObject* asset);
    void Instantiate(std::int32_t poolKey, const PopCallback& callback,
                     const std::shared_ptr<::ReLoadGameObject>& record);
    void PushInternel(std::int32_t poolKey, engine::GameObject* go);
    // Destroys an in-use instance of an unloaded template when it comes back; true when it did.
    bool DestroyIfRetired(engine::GameObject* go);
    std::shared_ptr<::ReLoadGameObject> OnMergerObjTryGetValue(const std::string& key);
    // The three registrations: load under PermanentCache, make a record unless one exists, fill it.
    using TemplateFill = std::function<void(::ReLoadGameObject&, engine::GameObject&)>;
    void RegisterTemplate(const std::string& path, const std::string& key, const DoneCallback& callback,
                          const TemplateFill& fill);
    void MakeMergedCopy(::ReLoadGameObject& record, engine::GameObject& asset, ReLoadClassify classify,
                        bool armatureTest);
    engine::GameObject* OnGetRoot(ReLoadClassify classify);
    void OnLoadEntityConfig();
    void OnLowMemory();
    engine::Coroutine PlayStayLater(engine::Ref<engine::MonoBehaviour> instancing);

    // Upkeep steps.
    void OnAutoClearAll();
    void OnCheckMap();
    void OnCheckSpecify();
    void RunDelays(float deltaTime, float realDelta);
    void ReleaseCheck();
    void CollectGarbage(bool callScript);
    void OnDestroyAttachment();

    // Attachments.
    void OnShieldInsertion(const ProjectileAttachment& attachment, engine::Vector3 born,
                           IAttachmentFighter* target);
    void OnGroundInsertion(const ProjectileAttachment& attachment, engine::Vector3 born,
                           IAttachmentFighter* target);
    void OnPushEffect(const std::string& path, const engine::Ref<engine::GameObject>& go, float destroyTime,
                      const ProjectileAttachment& attachment);
    void PlaceRecorded(engine::GameObject& go);
    engine::Coroutine GiveBackAfter(std::string path, engine::Ref<engine::GameObject> go,
                                    ProjectileAttachment attachment);

    std::unordered_set<int> m_pooled;   // identities of the objects in the queues of objs
    std::unordered_set<int> m_retired;  // in-use instances of unloaded templates
    std::uint64_t m_lowMemoryListener = 0;
};

// Installs the pool's shared map object as GameUtility's map pool (GameUtilityUILinks).
void InstallMapPoolLink();

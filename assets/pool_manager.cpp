/*
 * Moves objects between callers, per-key queues and a list of waiting pushes, and makes new ones
 * when a queue has nothing to give. Such a pop goes through CreateObject, loads the template
 * unless a record of it exists, and ends in Instantiate, which notes the instance's home pool. An
 * immediate push ends in PushInternel, which follows that note. The queues in objs and the
 * identities in m_pooled describe the same objects and must change together. Awake has to run
 * first, because it makes the roots that pushed objects are hung under.
 */
#include "assets/pool_manager.h"

#include <fmt/format.h>
#include <algorithm>

#include <exception>
#include <utility>

#include "assets/asset_instance.h"
#include "assets/go_res_cache_destroy.h"
#include "assets/pool_keys.h"
#include "assets/pool_manager_links.h"
#include "assets/res_cache_policy_mgr.h"
#include "assets/resource_manager.h"
#include "platform/anim/animation_instancing_mgr.h"
#include "platform/anim/armature_component.h"
#include "platform/base/application.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/io/text_asset.h"
#include "platform/render/renderer.h"
#include "util/asset_utility.h"
#include "util/game_utility_ui_links.h"
#include "util/p.h"

namespace {

constexpr engine::Vector3 kRootPosition{0.0f, 5100.0f, 0.0f};
constexpr std::int32_t kTroopFlow = 8;
constexpr std::int32_t kTowerDefense = 22;

engine::GameObject* AsGameObject(engine::Object* asset) {
    return dynamic_cast<engine::GameObject*>(asset);
}

// The instancing component on the object or below it (inactive ones included).
engine::IAnimationInstancing* FindInstancing(const engine::GameObject& go) {
    return go.GetComponentInChildren<engine::IAnimationInstancing>(true);
}

}  // namespace

PoolManager::PoolManager() {
    RW_PATCH_CTOR(PoolManager);
}

// Covers a pool destroyed without OnDestroy having run; OnDestroy sets the handle to 0, so the
// listener is not removed twice.
PoolManager::~PoolManager() {
    if (m_lowMemoryListener) engine::Application::RemoveLowMemoryListener(m_lowMemoryListener);
}

std::int32_t PoolManager::KeyHash(std::string_view keyText) {
    RW_PATCH_STATIC(PoolManager, KeyHash, keyText);
    return PoolKeys::Id(keyText);
}

void PoolManager::Awake() {
    RW_PATCH(PoolManager, Awake);
    engine::Object::DontDestroyOnLoad(GetGameObject()->GetTransform()->Root()->GetGameObject());
    if (!Instance) Instance = this;
    if (!m_lowMemoryListener)
        m_lowMemoryListener = engine::Application::AddLowMemoryListener(
            engine::Unowned([self = engine::Ref<PoolManager>(this)] {
                if (self) self->OnLowMemory();
            }));
    for (int i = 0; i < kReLoadClassifyCount; ++i) {
        // The cast needs the ReLoadClassify values to run from 0 without gaps up to
        // kReLoadClassifyCount - 1; a value outside that range gets no root, and OnGetRoot throws
        // for it.
        const auto classify = static_cast<ReLoadClassify>(i);
        engine::GameObject* root = engine::GameObject::Create(ReLoadClassifyName(classify));
        root->GetTransform()->SetParent(GetTransform(), true);
        root->GetTransform()->SetPosition(kRootPosition);
        mReLoadClassifyRootMaping[classify] = root;
    }
    PoolManagerLinks::Battle().LoadTextAsset();
}

void PoolManager::OnDestroy() {
    RW_PATCH(PoolManager, OnDestroy);
    if (Instance == this) Instance = nullptr;
    if (m_lowMemoryListener) engine::Application::RemoveLowMemoryListener(m_lowMemoryListener);
    m_lowMemoryListener = 0;
}

void PoolManager::OnLowMemory() {
    RW_PATCH(PoolManager, OnLowMemory);
}

std::string PoolManager::GetModelCacheKey(std::string_view modelName, std::string_view variant) {
    RW_PATCH_STATIC(PoolManager, GetModelCacheKey, modelName, variant);
    std::string key(modelName);
    key += variant;
    return key;
}

// ---- taking

void PoolManager::Pop(const std::string& key, const std::string& variant, const PopCallback& callback,
                      ReLoadClassify classify, eResCachePolicy policy) {
    RW_PATCH_OVERLOAD(PoolManager, Pop, 0, key, variant, callback, classify, policy);
    PopInternel(key, variant, callback, classify, policy);
}

void PoolManager::Pop(const std::string& key, const PopCallback& callback, ReLoadClassify classify,
                      eResCachePolicy policy) {
    RW_PATCH_OVERLOAD(PoolManager, Pop, 1, key, callback, classify, policy);
    PopInternel(key, std::string(), callback, classify, policy);
}

void PoolManager::GetModelFromPoolSync(const std::string& modelName, const std::string& variant,
                                       const PopCallback& callback, ReLoadClassify classify,
                                       eResCachePolicy policy) {
    RW_PATCH(PoolManager, GetModelFromPoolSync, modelName, variant, callback, classify, policy);
    Pop(modelName, variant, engine::Unowned([callback](engine::GameObject* go) {
            if (callback) callback(go);
        }),
        classify, policy);
}

void PoolManager::PopInternel(const std::string& key, const std::string& variant, const PopCallback& callback,
                              ReLoadClassify classify, eResCachePolicy policy) {
    RW_PATCH(PoolManager, PopInternel, key, variant, callback, classify, policy);
    // The pool is chosen by key and variant together, but the template by the key alone: with key
    // "tank" and variant "_red" the pool is that of "tank_red", while CreateObject looks for the
    // record and path of "tank". Variants of a model thus share one template but queue apart.
    const std::int32_t poolKey = KeyHash(GetModelCacheKey(key, variant));
    if (auto it = objs.find(poolKey); it != objs.end()) {
        auto& queue = it->second;
        while (!queue.empty()) {
            CacheObj entry = std::move(queue.front());
            queue.pop_front();
            engine::GameObject* go = entry.go.Get();
            // The object was destroyed while it lay in the queue; its entry has already been
            // removed, so the loop moves on to the next.
            if (!go) continue;
            // Must leave m_pooled before the callback runs: a callback that pushes the object
            // straight back would otherwise be reported as a double push and the object lost to
            // the pool.
            m_pooled.erase(go->InstanceId());
            if (callback) callback(go);
            return;
        }
    }
    CreateObject(key, poolKey, callback, classify, policy);
}

void PoolManager::CreateObject(const std::string& key, std::int32_t poolKey, const PopCallback& callback,
                               ReLoadClassify classify, eResCachePolicy policy) {
    RW_PATCH(PoolManager, CreateObject, key, poolKey, callback, classify, policy);
    try {
        // The first creation starts the config load. Until the text has arrived the map is empty
        // and GetEntityPath gives back the key itself.
        if (!m_DicEntityPath) OnLoadEntityConfig();
        if (auto record = OnMergerObjTryGetValue(key)) {
            // With a record at hand no Load call is made, so the requested policy is added to the
            // asset's cache entry directly; otherwise the policy asked for by this pop would go
            // unrecorded.
            ResCachePolicy* entry = nullptr;
            if (ResCachePolicyMgr::GetCachePolicy(GetEntityPath(key), entry) && entry)
                entry->AddPolicy(policy);
            Instantiate(poolKey, callback, record);
            return;
        }
        const std::string path = GetEntityPath(key);
        ResourceManager::Load(path,
                              engine::Unowned([self = engine::Ref<PoolManager>(this), key, path, poolKey,
                                               callback, classify](engine::Object* asset) {
                                  if (!self) {
                                      if (callback) callback(nullptr);
                                      return;
                                  }
                                  self->OnTemplateLoaded(key, path, poolKey, callback, classify,
                                                         AsGameObject(asset));
                              }),
                              policy);
    } catch (...) {
        P::LogException(std::current_exception());
        if (callback) callback(nullptr);
    }
}

void PoolManager::OnTemplateLoaded(const std::string& key, const std::string& path, std::int32_t poolKey,
                                   const PopCallback& callback, ReLoadClassify classify,
                                   engine::GameObject* asset) {
    RW_PATCH(PoolManager, OnTemplateLoaded, key, path, poolKey, callback, classify, asset);
    // Every request ends: a failed load (already logged by the facade) answers null.
    if (!asset) {
        if (callback) callback(nullptr);
        return;
    }
    std::shared_ptr<::ReLoadGameObject> record;
    try {
        // Looked up again because another request may have made the record during the load. Two
        // pops of one new key each start a Load call; the first answer creates the record, the
        // second finds it, and both instantiate from the same one.
        record = OnMergerObjTryGetValue(key);
        if (!record) {
            record = std::make_shared<::ReLoadGameObject>();
            record->Type = 0;
            record->ReLoadObj = asset;
            record->assetName = path;
            Dic_MergerObj[key] = record;
            // Ties the record to the asset's cache entry: clearing that entry runs
            // OnResCachePolicyChanged with this key, which takes the record and its instances
            // down.
            ResCachePolicy* entry = nullptr;
            if (ResCachePolicyMgr::GetCachePolicy(path, entry) && entry)
                entry->AddCacheKey(key, CacheKeyCallback(this, &PoolManager::OnResCachePolicyChanged));
            if (IsNeedMerger) MakeMergedCopy(*record, *asset, classify, true);
        }
    } catch (...) {
        P::LogException(std::current_exception());
        if (callback) callback(nullptr);
        return;
    }
    Instantiate(poolKey, callback, record);
}

void PoolManager::MakeMergedCopy(::ReLoadGameObject& record, engine::GameObject& asset,
                                 ReLoadClassify classify, bool armatureTest) {
    RW_PATCH(PoolManager, MakeMergedCopy, record, asset, classify, armatureTest);
    engine::GameObject* copy = engine::Object::Instantiate(&asset);
    if (armatureTest) AssetInstance::Attach(&asset, copy);
    // With armatureTest an object that carries an ArmatureComponent is left uncombined; without it
    // the combining is tried whether or not the component is there.
    if (!armatureTest || !copy->GetComponent<engine::ArmatureComponent>()) {
        auto renderers = copy->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true);
        if (PoolManagerLinks::Battle().TryCombineObject(*copy, renderers, true)) {
            record.Type = 1;
            for (auto* renderer : renderers)
                renderer->GetGameObject()->SetActive(false);
        }
    }
    copy->SetActive(false);
    copy->GetTransform()->SetParent(OnGetRoot(classify)->GetTransform(), true);
    if (armatureTest) copy->GetTransform()->SetPosition(engine::Vector3{});
}

void PoolManager::Instantiate(std::int32_t poolKey, const PopCallback& callback,
                              const std::shared_ptr<::ReLoadGameObject>& record) {
    RW_PATCH(PoolManager, Instantiate, poolKey, callback, record);
    // Stays null until the clone exists, so the catch block knows whether there is a half-made
    // object to destroy. A missing template throws into that same block, which also answers the
    // caller with null.
    engine::GameObject* instance = nullptr;
    try {
        engine::GameObject* prototype = record->ReLoadObj.Get();
        if (!prototype)
            throw std::runtime_error("the template of pool key '" + PoolKeys::Text(poolKey) + "' is gone");
        instance = engine::Object::Instantiate(prototype);
        AssetInstance::Attach(prototype, instance);
        if (record->Type == 2) {
            auto* mine = FindInstancing(*instance);
            auto* theirs = FindInstancing(*prototype);
            if (mine && theirs) {
                PoolManagerLinks::Battle().GatherAnimationIstancing(*mine, *theirs);
                StartCoroutine(PlayStayLater(dynamic_cast<engine::MonoBehaviour*>(mine)));
            }
        }
        auto* holder = instance->GetComponent<GoResCacheDestroy>();
        if (!holder) holder = instance->AddComponent<GoResCacheDestroy>();
        holder->AddCache(record);
        instance->SetActive(true);
        // Keyed by instance id, this lets OnResCachePolicyChanged reach the template's instances
        // wherever they are, in a queue, parked or in use.
        record->ObjHashs.try_emplace(instance->InstanceId(), instance);
        dic_cache_hash[instance->InstanceId()] = poolKey;
    } catch (...) {
        P::LogException(std::current_exception());
        if (instance) engine::Object::Destroy(instance);
        if (callback) callback(nullptr);
        return;
    }
    // Called outside the try block, so an exception thrown by the caller's code does not destroy
    // the finished instance.
    if (callback) callback(instance);
}

// Starts "stay" half a second after creation, except in game types 8 and 22 and in the world map
// scene. These are tested after the wait, so what counts is the state at that moment, not at
// creation. With no game type known, only the scene test applies.
engine::Coroutine PoolManager::PlayStayLater(engine::Ref<engine::MonoBehaviour> instancing) {
    auto wait = engine::WaitForSeconds(0.5f);
    co_await wait;
    auto& battle = PoolManagerLinks::Battle();
    const auto type = battle.GameType();
    if (type && (*type == kTroopFlow || *type == kTowerDefense)) co_return;
    if (battle.IsInWorldMapScene()) co_return;
    // Reads null when the component was destroyed during the wait; the cast then gives null too
    // and nothing is played.
    if (auto* component = dynamic_cast<engine::IAnimationInstancing*>(instancing.Get()))
        component->PlayAnimation("stay");
}

// Finds a usable record. One whose template has been destroyed is removed on the way, so the
// caller sees none and the next request loads the asset again.
std::shared_ptr<::ReLoadGameObject> PoolManager::OnMergerObjTryGetValue(const std::string& key) {
    RW_PATCH(PoolManager, OnMergerObjTryGetValue, key);
    auto it = Dic_MergerObj.find(key);
    if (it == Dic_MergerObj.end()) return nullptr;
    if (!it->second || !it->second->ReLoadObj) {
        Dic_MergerObj.erase(it);
        return nullptr;
    }
    return it->second;
}

// ---- giving back

void PoolManager::Push(const std::string& key, engine::GameObject* go) {
    RW_PATCH(PoolManager, Push, key, go);
    PushHash(KeyHash(key), go);
}

void PoolManager::PushHash(std::int32_t poolKey, engine::GameObject* go) {
    RW_PATCH(PoolManager, PushHash, poolKey, go);
    PushInternel(poolKey, go);
}

// Erasing doubles as the test: a count of 0 means the object was not retired. The object must not
// be null, as its id is read at once, and after true the caller must leave it alone.
bool PoolManager::DestroyIfRetired(engine::GameObject* go) {
    RW_PATCH(PoolManager, DestroyIfRetired, go);
    if (m_retired.erase(go->InstanceId()) == 0) return false;
    engine::Object::Destroy(go);
    return true;
}

void PoolManager::PushInternel(std::int32_t poolKey, engine::GameObject* go) {
    RW_PATCH(PoolManager, PushInternel, poolKey, go);
    if (!go || go->IsMarkedForDestroy()) return;
    if (DestroyIfRetired(go)) return;
    const int id = go->InstanceId();
    // Queuing the object twice would let two pops hand the same object to two callers.
    if (m_pooled.contains(id)) {
        P::LogError(fmt::format("PoolManager: '{}' pushed to pool '{}' while already pooled; kept once",
                                go->Name(), PoolKeys::Text(poolKey)));
        return;
    }
    go->SetActive(false);
    go->GetTransform()->SetParent(OnGetRoot(ReLoadClassify::TemporaryCache)->GetTransform(), true);
    // The pool noted at creation wins over the one passed in: an instance made for pool 3 and
    // pushed with key 5 goes back to pool 3. An object without a note is bound to the pool of this
    // push.
    if (auto it = dic_cache_hash.find(id); it != dic_cache_hash.end())
        poolKey = it->second;
    else
        dic_cache_hash.emplace(id, poolKey);
    objs[poolKey].push_back(CacheObj{go, engine::Time::GetTime()});
    m_pooled.insert(id);
}

void PoolManager::PushDelay(const std::string& key, engine::GameObject* go, float countdown,
                            bool isIgnoreTimeScale) {
    RW_PATCH(PoolManager, PushDelay, key, go, countdown, isIgnoreTimeScale);
    PushDelayHash(KeyHash(key), go, countdown, isIgnoreTimeScale);
}

void PoolManager::PushDelayHash(std::int32_t poolKey, engine::GameObject* go, float countdown,
                                bool isIgnoreTimeScale) {
    RW_PATCH(PoolManager, PushDelayHash, poolKey, go, countdown, isIgnoreTimeScale);
    if (go && DestroyIfRetired(go)) return;
    delays.push_back(DelayObj{poolKey, go, countdown, isIgnoreTimeScale});
}

// Compares living references, so entries whose object has been destroyed are left alone. An object
// parked by PushModelAndForbidUse also waits in delays: cancelling drops that entry too, and the
// object stays inactive under the TemporaryCache root until its owner shows it.
bool PoolManager::CancelDelay(engine::GameObject* go) {
    RW_PATCH(PoolManager, CancelDelay, go);
    if (!go) return false;
    const auto before = delays.size();
    std::erase_if(delays, [go](const DelayObj& d) { return d.go.Get() == go; });
    return delays.size() != before;
}

bool PoolManager::IsDelayed(const engine::GameObject* go) const {
    RW_PATCH(PoolManager, IsDelayed, go);
    return go &&
           std::any_of(delays.begin(), delays.end(), [go](const DelayObj& d) { return d.go.Get() == go; });
}

void PoolManager::PushModelAndForbidUse(const std::string& key, engine::GameObject* go, float forbidTime,
                                        bool isIgnoreTimeScale) {
    RW_PATCH(PoolManager, PushModelAndForbidUse, key, go, forbidTime, isIgnoreTimeScale);
    PushModelAndForbidUseHash(KeyHash(key), go, forbidTime, isIgnoreTimeScale);
}

void PoolManager::PushModelAndForbidUseHash(std::int32_t poolKey, engine::GameObject* go, float forbidTime,
                                            bool isIgnoreTimeScale) {
    RW_PATCH(PoolManager, PushModelAndForbidUseHash, poolKey, go, forbidTime, isIgnoreTimeScale);
    if (!go || go->IsMarkedForDestroy()) return;
    if (DestroyIfRetired(go)) return;
    // Hidden at once but queued later: the object is in delays and not in objs, so no pop can
    // reach it during the forbid time.
    go->SetActive(false);
    go->GetTransform()->SetParent(OnGetRoot(ReLoadClassify::TemporaryCache)->GetTransform(), true);
    delays.push_back(DelayObj{poolKey, go, forbidTime, isIgnoreTimeScale});
}

void PoolManager::AddPreDie(engine::GameObject* go) {
    RW_PATCH(PoolManager, AddPreDie, go);
    if (!go || go->IsMarkedForDestroy()) return;
    go->GetTransform()->SetParent(OnGetRoot(ReLoadClassify::PreDieCache)->GetTransform(), true);
}

std::size_t PoolManager::PooledCount(std::int32_t poolKey) const {
    auto it = objs.find(poolKey);
    if (it == objs.end()) return 0;
    std::size_t n = 0;
    // Entries whose object was destroyed may still sit in the queue; they are not counted, so the
    // result can be lower than the queue's length.
    for (const auto& entry : it->second)
        if (entry.go) ++n;
    return n;
}

std::size_t PoolManager::PooledCount() const {
    std::size_t n = 0;
    for (const auto& [key, queue] : objs)
        n += PooledCount(key);
    return n;
}

// ---- registered templates

void PoolManager::RegisterTemplate(const std::string& path, const std::string& key,
                                   const DoneCallback& callback, const TemplateFill& fill) {
    RW_PATCH(PoolManager, RegisterTemplate, path, key, callback, fill);
    ResourceManager::Load(
        path,
        engine::Unowned([self = engine::Ref<PoolManager>(this), key, callback, fill](engine::Object* loaded) {
            engine::GameObject* asset = AsGameObject(loaded);
            // An existing record is kept; the callback runs in every case, a failed load included.
            if (self && asset && !self->OnMergerObjTryGetValue(key)) {
                auto record = std::make_shared<::ReLoadGameObject>();
                record->ReLoadObj = asset;
                self->Dic_MergerObj[key] = record;
                try {
                    fill(*record, *asset);
                } catch (...) {
                    P::LogException(std::current_exception());
                }
            }
            if (callback) callback();
        }),
        eResCachePolicy::PermanentCache);
}

void PoolManager::ReLoadGameObject(const std::string& path, const std::string& key,
                                   const DoneCallback& callback, ReLoadClassify classify) {
    RW_PATCH(PoolManager, ReLoadGameObject, path, key, callback, classify);
    // Passing false as armatureTest makes registered templates try the combining even with an
    // ArmatureComponent, and leaves out the AssetInstance link that the pop path sets on its copy.
    RegisterTemplate(path, key, callback,
                     [this, classify](::ReLoadGameObject& record, engine::GameObject& asset) {
                         if (IsNeedMerger) MakeMergedCopy(record, asset, classify, false);
                     });
}

void PoolManager::ReLoadAnimationCombinObject(const std::string& path, const std::string& key,
                                              const DoneCallback& callback, ReLoadClassify classify) {
    RW_PATCH(PoolManager, ReLoadAnimationCombinObject, path, key, callback, classify);
    RegisterTemplate(path, key, callback, [](::ReLoadGameObject& record, engine::GameObject& asset) {
        record.Type = 2;
        // One entry per skinned renderer, inactive ones included, so a material shared by two
        // renderers appears twice. A template without such renderers gets an empty list, which
        // FindAnimationCombinMaterials returns as a non-null pointer.
        std::vector<std::shared_ptr<engine::Material>> materials;
        for (auto* renderer : asset.GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
            materials.push_back(renderer->SharedMaterial());
        record.materials = std::move(materials);
    });
}

void PoolManager::ReLoadNoCombinObject(const std::string& path, const std::string& key,
                                       const DoneCallback& callback, ReLoadClassify classify) {
    RW_PATCH(PoolManager, ReLoadNoCombinObject, path, key, callback, classify);
    RegisterTemplate(path, key, callback, [](::ReLoadGameObject&, engine::GameObject&) {});
}

const std::vector<std::shared_ptr<engine::Material>>* PoolManager::FindAnimationCombinMaterials(
    const std::string& key) {
    RW_PATCH(PoolManager, FindAnimationCombinMaterials, key);
    auto record = OnMergerObjTryGetValue(key);
    if (!record || !record->materials) return nullptr;
    // Points into the record, which Dic_MergerObj keeps alive; OnResCachePolicyChanged resets the
    // list, so callers must not hold the pointer across an unload.
    return &*record->materials;
}

void PoolManager::OnResCachePolicyChanged(const std::string& assetName, const std::string& cacheKey) {
    RW_PATCH(PoolManager, OnResCachePolicyChanged, assetName, cacheKey);
    if (cacheKey.empty()) return;
    // This shared_ptr keeps the record alive to the end of the method, also after the erase from
    // Dic_MergerObj.
    auto record = OnMergerObjTryGetValue(cacheKey);
    if (!record) return;
    // Objects waiting in delays are given back already, so they count as idle and are destroyed
    // like pooled ones, even when a countdown is still running.
    std::unordered_set<int> waiting;
    for (const auto& d : delays)
        if (auto* go = d.go.Get()) waiting.insert(go->InstanceId());
    for (auto& [id, ref] : record->ObjHashs) {
        engine::GameObject* go = ref.Get();
        if (!go || go->IsMarkedForDestroy()) continue;
        auto* holder = go->GetComponent<GoResCacheDestroy>();
        if (!holder) holder = go->AddComponent<GoResCacheDestroy>();
        holder->RemoveCache(record);
        // One still in a caller's hands goes when it comes back.
        if (m_pooled.contains(id) || waiting.contains(id))
            engine::Object::Destroy(go);
        else
            m_retired.insert(id);
    }
    record->ObjHashs.clear();
    // Code that still holds this record sees the template gone: Instantiate then logs an error and
    // answers null, while a new pop finds no record and loads again.
    record->ReLoadObj = nullptr;
    record->materials.reset();
    Dic_MergerObj.erase(cacheKey);
}

// ---- EntityPath

void PoolManager::ParseEntityPath(std::string_view text, std::unordered_map<std::string, std::string>& into) {
    // Each line reads as key=path, with anything after a second "=" dropped: "tank=units/tank=old"
    // maps tank to units/tank. Carriage returns are stripped, so text with Windows line ends reads
    // the same.
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line;
        for (char c : text.substr(start, end - start))
            if (c != '\r') line += c;
        start = end + 1;
        if (line.empty()) continue;
        const std::size_t first = line.find('=');
        if (first == std::string::npos) continue;  // no "=": not a mapping
        const std::size_t second = line.find('=', first + 1);
        into[line.substr(0, first)] =
            line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
}

void PoolManager::PreLoadEntityConfig(const DoneCallback& callback) {
    RW_PATCH(PoolManager, PreLoadEntityConfig, callback);
    // Done before the load, because CreateObject takes an unset map as the sign to start one; pops
    // made while the config is on its way then do not load it again.
    m_DicEntityPath.emplace();
    ResourceManager::Load(
        AssetUtility::GetConfig("EntityPath"),
        engine::Unowned([self = engine::Ref<PoolManager>(this), callback](engine::Object* asset) {
            if (self) {
                if (auto* text = dynamic_cast<engine::TextAsset*>(asset)) {
                    if (!self->m_DicEntityPath) self->m_DicEntityPath.emplace();
                    ParseEntityPath(text->Text(), *self->m_DicEntityPath);
                }
            }
            // Read once: the resource component must not keep the text, or a later load would
            // answer the old one.
            ResourceManager::UnLoadAsset(asset);
            if (callback) callback();
        }),
        eResCachePolicy::NoCache);
}

void PoolManager::OnLoadEntityConfig() {
    RW_PATCH(PoolManager, OnLoadEntityConfig);
    PreLoadEntityConfig(nullptr);
}

// A key without a mapping is its own path, so asset paths can be used as keys without an entry in
// the config.
std::string PoolManager::GetEntityPath(const std::string& key) {
    RW_PATCH(PoolManager, GetEntityPath, key);
    if (!m_DicEntityPath) return std::string();
    if (auto it = m_DicEntityPath->find(key); it != m_DicEntityPath->end()) return it->second;
    return key;
}

// ---- roots

engine::GameObject* PoolManager::OnGetRoot(ReLoadClassify classify) {
    RW_PATCH(PoolManager, OnGetRoot, classify);
    // Uses find rather than operator[], which would add an empty root for an unknown classify.
    // Roots exist only after Awake; a call before that, or after a root was destroyed, throws, and
    // the push methods let the exception through to their caller.
    auto it = mReLoadClassifyRootMaping.find(classify);
    if (it == mReLoadClassifyRootMaping.end() || !it->second)
        throw std::logic_error(fmt::format("PoolManager has no root for {}", ReLoadClassifyName(classify)));
    return it->second.Get();
}

engine::GameObject* PoolManager::preDieRoot() {
    RW_PATCH(PoolManager, preDieRoot);
    return OnGetRoot(ReLoadClassify::PreDieCache);
}

engine::GameObject* PoolManager::temporaryRoot() {
    RW_PATCH(PoolManager, temporaryRoot);
    return OnGetRoot(ReLoadClassify::TemporaryCache);
}

engine::GameObject* PoolManager::quixTemporaryRoot() {
    RW_PATCH(PoolManager, quixTemporaryRoot);
    return OnGetRoot(ReLoadClassify::QuixTemporaryCache);
}

engine::GameObject* PoolManager::specifyRoot() {
    RW_PATCH(PoolManager, specifyRoot);
    return OnGetRoot(ReLoadClassify::SpecifyTemplateCache);
}

namespace {

class MapPoolLink final : public IMapPool {
public:
    bool IsNotSceneForMap_ZS() const override {
        // Instance is read on each call, so the link can be installed before a pool exists and
        // keeps working after it is gone; the interface's own default answers meanwhile.
        return PoolManager::Instance ? PoolManager::Instance->isNotSceneForMap_ZS
                                     : IMapPool::IsNotSceneForMap_ZS();
    }
    engine::Transform* FindChildByMap_ZS(std::string_view name) const override {
        return PoolManager::Instance ? PoolManager::Instance->FindChildByMap_ZS(name) : nullptr;
    }
};

}  // namespace

void InstallMapPoolLink() {
    GameUtilityUILinks::SetMapPool(std::make_shared<MapPoolLink>());
}

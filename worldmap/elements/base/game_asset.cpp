/*
 * Gives a map entity one handle on its loaded model: lookups by path or node id go through caches,
 * and lifecycle calls pass on to hosted components through a register borrowed from a pool. The
 * register is taken on first need and handed back by SceneRecycle, OnDestroy or the destructor,
 * whichever comes first. An owner calls SetEntity, then attaches children and components;
 * SceneRecycle drops the owner, the components and the recorded children together, so the holder
 * can serve the next owner. Nodes are cached as engine::Ref, so one destroyed elsewhere reads as
 * null instead of dangling.
 */
#include "worldmap/elements/base/game_asset.h"

#include <stdexcept>

#include "assets/pools/list_pool.h"
#include "assets/worldmap/game_game_component_register_pools.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/render/renderer.h"
#include "util/p.h"
#include "worldmap/core/element_config.h"

namespace {

// Depth first from `node`, inactive objects included.
engine::Component* GameAssetFindComponent(engine::Transform* node, const std::type_info& t) {
    engine::GameObject* go = node->GetGameObject();
    for (int i = 0, n = go->ComponentCount(); i < n; ++i) {
        engine::Component* c = go->GetComponentAt(i);
        // The type must match exactly: asking for a base class does not find a component of a
        // class derived from it.
        if (c && typeid(*c) == t) return c;
    }
    // The first hit ends the search, so a match deep under an early child wins over one sitting
    // directly on a later child.
    for (int i = 0, n = node->ChildCount(); i < n; ++i)
        if (engine::Component* found = GameAssetFindComponent(node->GetChild(i), t)) return found;
    return nullptr;
}

// Looks on this one node and not below it. Null is accepted so that a failed path lookup can be
// passed straight in, as GetComponent(path, t) does.
engine::Component* GameAssetComponentOn(engine::Transform* node, const std::type_info& t) {
    if (!node) return nullptr;
    engine::GameObject* go = node->GetGameObject();
    for (int i = 0, n = go->ComponentCount(); i < n; ++i) {
        engine::Component* c = go->GetComponentAt(i);
        if (c && typeid(*c) == t) return c;
    }
    return nullptr;
}

}  // namespace

void IGameAsset::ReportDestroyedHolder() {
    P::LogError("GameAsset  对象已销毁");
}

GameAsset::~GameAsset() {
    // Freed without its destroy callback (the scene torn down): the register still goes back.
    ReturnRegister();
}

engine::Transform* GameAsset::Item(std::string_view path) {
    RW_PATCH_OVERLOAD(GameAsset, Item, 0, path);
    return GetChild(path);
}

engine::Component* GameAsset::Item(const std::type_info& t) {
    RW_PATCH_OVERLOAD(GameAsset, Item, 1, t);
    return GetComponent(t);
}

engine::Component* GameAsset::Item(std::string_view path, const std::type_info& t) {
    RW_PATCH_OVERLOAD(GameAsset, Item, 2, path, t);
    return GetComponent(path, t);
}

// Asking takes a register from the pool when none is held. Code that must not cause that reads
// m_ComponentRegister directly, as the lifecycle forwarders further down do, so a model without
// hosted components never borrows one through them.
IGameComponentRegister* GameAsset::ComponentRegister() {
    RW_PATCH(GameAsset, ComponentRegister);
    if (!m_ComponentRegister) m_ComponentRegister = GameGameComponentRegisterPools::Get();
    return m_ComponentRegister;
}

// Null once OnDestroy has run, which turns SetActive, SetParent, SetPosition and InitRenderers
// into no-ops on a destroyed model.
engine::GameObject* GameAsset::Obj() const {
    return IsDestroy ? nullptr : GetGameObject();
}

void GameAsset::SetObject(const std::string& key, engine::Object* obj) {
    RW_PATCH(GameAsset, SetObject, key, obj);
    if (assetData.contains(key)) {
        engine::Debug::LogWarning("存在相同的key：" + key);
        return;
    }
    assetData.emplace(key, engine::Ref<engine::Object>(obj));
}

engine::Object* GameAsset::GetStoredObject(const std::string& key) {
    RW_PATCH(GameAsset, GetStoredObject, key);
    const auto it = assetData.find(key);
    if (it == assetData.end()) throw std::out_of_range("GameAsset: no object under the key " + key);
    return it->second.Get();
}

void GameAsset::SetEntity(ISceneEntity* entity) {
    RW_PATCH(GameAsset, SetEntity, entity);
    m_SceneElementEntity = entity;
}

void GameAsset::AddComponent(IGameAssetComponent* com) {
    RW_PATCH(GameAsset, AddComponent, com);
    // The holder is set first, so the component can already reach it while it is being added. A
    // component passed in here is not put into m_owned; its lifetime stays with the caller.
    if (auto* aware = dynamic_cast<IGameAssetComponentEntity*>(com)) aware->SetEntity(this);
    ComponentRegister()->Add(com);
}

void GameAsset::SetActive(bool isActive) {
    RW_PATCH(GameAsset, SetActive, isActive);
    if (engine::GameObject* go = Obj()) go->SetActive(isActive);
}

void GameAsset::SetParent(engine::Transform* parent, bool isWolrdPos) {
    RW_PATCH(GameAsset, SetParent, parent, isWolrdPos);
    if (engine::GameObject* go = Obj()) go->GetTransform()->SetParent(parent, isWolrdPos);
}

// The child is not entered in childList, so clearChild does not destroy it through that list.
// AddChildAtRoot attaches to the same transform but hands the child's lifetime to this holder.
void GameAsset::AddChild(engine::Transform* child, bool isWolrdPos) {
    RW_PATCH_OVERLOAD(GameAsset, AddChild, 0, child, isWolrdPos);
    if (child) child->SetParent(Trans(), isWolrdPos);
}

void GameAsset::AddChildAtRoot(engine::Transform* child, bool isWolrdPos) {
    RW_PATCH(GameAsset, AddChildAtRoot, child, isWolrdPos);
    childList.emplace_back(child);
    if (child) child->SetParent(Trans(), isWolrdPos);
}

void GameAsset::AddChild(engine::Transform* child, std::string_view parentPath, bool isWolrdPos) {
    RW_PATCH_OVERLOAD(GameAsset, AddChild, 1, child, parentPath, isWolrdPos);
    engine::Transform* parent = nullptr;
    const std::string key(parentPath);
    // A cached parent that has since been destroyed fails this test and is searched again, its
    // entry being overwritten when the search succeeds.
    if (const auto it = m_nodesDict.find(key); it != m_nodesDict.end() && it->second) {
        parent = it->second.Get();
    } else {
        parent = Trans()->Find(parentPath);
        if (parent)
            m_nodesDict[key] = engine::Ref<engine::Transform>(parent);
        else
            P::LogError("子节点路径错误：" + key);
    }
    // Recorded even when the parent path was wrong: the child then gets a null parent, and
    // clearChild still destroys it with the others.
    childList.emplace_back(child);
    if (child) child->SetParent(parent, isWolrdPos);
}

engine::Transform* GameAsset::FindCached(std::string_view path) {
    const std::string key(path);
    if (const auto it = nodeDcit.find(key); it != nodeDcit.end()) {
        if (engine::Transform* cached = it->second.Get()) return cached;
        nodeDcit.erase(it);  // destroyed since it was found
        return nullptr;
    }
    engine::Transform* found = Trans()->Find(path);
    // Hits alone are stored, so a path that leads nowhere now is searched again on the next call
    // and can succeed once the node exists.
    if (found) nodeDcit.emplace(key, engine::Ref<engine::Transform>(found));
    return found;
}

engine::Transform* GameAsset::GetNodeChild(std::int32_t nodeId) {
    RW_PATCH(GameAsset, GetNodeChild, nodeId);
    auto it = nodeIdDcit.find(nodeId);
    // A miss is stored too, as an empty reference, so an unknown id costs one search. In return, a
    // node added later under that id stays unseen until SceneRecycle clears this cache.
    if (it == nodeIdDcit.end()) {
        std::string path;
        engine::Transform* found = nullptr;
        if (ElementConfig::TryNodePath(nodeId, path)) found = Trans()->Find(path);
        it = nodeIdDcit.emplace(nodeId, engine::Ref<engine::Transform>(found)).first;
    }
    return it->second.Get();
}

engine::Transform* GameAsset::GetChild(std::string_view path) {
    RW_PATCH(GameAsset, GetChild, path);
    return FindCached(path);
}

std::vector<engine::Transform*>* GameAsset::GetChilds(std::string_view path) {
    RW_PATCH(GameAsset, GetChilds, path);
    // An empty path means the model's root and bypasses the cache.
    engine::Transform* node = path.empty() ? Trans() : FindCached(path);
    if (!node) return nullptr;
    auto* list = GameMap::Core::ListPool<engine::Transform*>::Get();
    for (int i = 0, n = node->ChildCount(); i < n; ++i)
        list->push_back(node->GetChild(i));
    return list;
}

engine::Component* GameAsset::GetComponent(std::string_view path, const std::type_info& t) {
    RW_PATCH_OVERLOAD(GameAsset, GetComponent, 0, path, t);
    return GameAssetComponentOn(GetChild(path), t);
}

engine::Component* GameAsset::GetComponent(const std::type_info& t) {
    RW_PATCH_OVERLOAD(GameAsset, GetComponent, 1, t);
    return GameAssetFindComponent(Trans(), t);
}

void GameAsset::SetPosition(engine::Vector3 pos) {
    RW_PATCH(GameAsset, SetPosition, pos);
    if (engine::GameObject* go = Obj()) go->GetTransform()->SetLocalPosition(pos);
}

void GameAsset::SetScale(engine::Vector3 scale) {
    RW_PATCH(GameAsset, SetScale, scale);
    Trans()->SetLocalScale(scale);
}

void GameAsset::Destroy() {
    RW_PATCH(GameAsset, Destroy);
    engine::DestroyImmediate(GetGameObject());
}

const IGameAsset::RendererList* GameAsset::renderers() {
    RW_PATCH(GameAsset, renderers);
    if (!m_renderers || IsChanged) InitRenderers(false);
    return m_renderers ? &*m_renderers : nullptr;
}

// Passing true rebuilds now and leaves IsChanged set, so the next renderers() call rebuilds once
// more and, by passing false, clears the flag. Passing false keeps an existing list unless that
// flag is set.
void GameAsset::InitRenderers(bool isChanged) {
    RW_PATCH(GameAsset, InitRenderers, isChanged);
    engine::GameObject* go = Obj();
    if (!go || !(isChanged || !m_renderers || IsChanged)) return;
    IsChanged = isChanged;
    RendererList list;
    for (engine::MeshRenderer* r : go->GetComponentsInChildren<engine::MeshRenderer>(true))
        list.emplace_back(r);
    m_renderers = std::move(list);
    // The new list may hold renderers that never received the current tint. Wiping the memory
    // makes the next season or day-night check answer true, so the colours are applied again.
    ClearSeasonAndDayNight();
}

bool GameAsset::IsSeasonChanged(SeasonEnum preSeason, SeasonEnum season, float ratio) {
    RW_PATCH(GameAsset, IsSeasonChanged, preSeason, season, ratio);
    // Ratios are compared exactly: after (Winter, Spring, 0.5) the same call answers false, and
    // 0.6 answers true. The values are stored before the caller has tinted anything, so a true
    // answer must be acted on.
    if (PreSeason == preSeason && CurSeason == season && SeasonRatio == ratio) return false;
    PreSeason = preSeason;
    CurSeason = season;
    SeasonRatio = ratio;
    return true;
}

bool GameAsset::IsDayNightChanged(DayNightEnum dayNight, float dayNightRatio) {
    RW_PATCH(GameAsset, IsDayNightChanged, dayNight, dayNightRatio);
    if (DayNight == dayNight && DayNightRatio == dayNightRatio) return false;
    DayNight = dayNight;
    DayNightRatio = dayNightRatio;
    return true;
}

void GameAsset::ClearSeasonAndDayNight() {
    RW_PATCH(GameAsset, ClearSeasonAndDayNight);
    PreSeason = SeasonEnum::None;
    CurSeason = SeasonEnum::None;
    // Blend ratios run from 0 to 1, so -1 cannot equal a real one.
    SeasonRatio = -1.0f;
    DayNight = DayNightEnum::Null;
    DayNightRatio = -1.0f;
}

void GameAsset::clearChild() {
    RW_PATCH(GameAsset, clearChild);
    // Taken out first: destroying a child may reach back into this holder.
    std::vector<engine::Ref<engine::Transform>> children;
    children.swap(childList);
    for (const auto& child : children)
        if (engine::Transform* t = child.Get()) engine::DestroyImmediate(t->GetGameObject());
}

void GameAsset::ReturnRegister() {
    if (!m_ComponentRegister) return;
    IGameComponentRegister* reg = m_ComponentRegister;
    // Cleared before the release, so a call that reaches back into this holder meanwhile finds no
    // register and cannot release it twice.
    m_ComponentRegister = nullptr;
    GameGameComponentRegisterPools::Release(reg);
}

void GameAsset::SceneRecycle() {
    RW_PATCH(GameAsset, SceneRecycle);
    // The register's SceneRecycle runs the components' Recycle, then empties its lists: calling
    // Recycle before it as well would recycle every component twice.
    if (m_ComponentRegister) m_ComponentRegister->SceneRecycle();
    ReturnRegister();
    // Dropped only after the register has recycled its components, so their Recycle can still
    // reach the owner.
    m_SceneElementEntity = nullptr;
    nodeDcit.clear();
    nodeIdDcit.clear();
    assetData.clear();
    clearChild();
    // Must come after the register has been emptied and returned: it refers to these components
    // without owning them, and freeing them earlier would leave it calling destroyed objects.
    m_owned.clear();
}

void GameAsset::Awake() {
    RW_PATCH(GameAsset, Awake);
    if (m_ComponentRegister) m_ComponentRegister->Awake();
}

void GameAsset::Update() {
    RW_PATCH(GameAsset, Update);
    if (m_ComponentRegister) m_ComponentRegister->OnUpdata();
}

void GameAsset::OnEnable() {
    RW_PATCH(GameAsset, OnEnable);
    if (m_ComponentRegister) m_ComponentRegister->OnEnable();
}

void GameAsset::OnDisable() {
    RW_PATCH(GameAsset, OnDisable);
    if (m_ComponentRegister) m_ComponentRegister->OnDisable();
}

void GameAsset::OnDestroy() {
    RW_PATCH(GameAsset, OnDestroy);
    // Hosted components hear this while the owner, the node caches and the named objects are still
    // in place.
    if (m_ComponentRegister) m_ComponentRegister->OnDestroy();
    // Returned before the recycle below, so the register is recycled once, by its pool.
    ReturnRegister();
    SceneRecycle();
    m_renderers.reset();
    // Set last, so Obj() does not turn null on this flag while the cleanup above is running.
    IsDestroy = true;
}

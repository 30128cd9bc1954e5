/*
 * Drives a map entity from data to visible model and back. Init and InitData take the data record
 * and derive size, centre offset and model path from its config. OnShow registers the entity,
 * creates its script parts and calls LoadObject, which either finishes at once or asks the shared
 * loader, whose answer lands in OnModelArrived. OnHide undoes this in reverse spirit, and Destroy
 * runs OnHide first if needed, then drops the data. The shown, loading and loaded flags together
 * with the current path decide what becomes of a late model.
 */
#include "worldmap/core/map/scene_entity_base.h"

#include <utility>

#include "assets/worldmap/i_asset_loader.h"
#include "assets/worldmap/scene_entity_base.h"
#include "config/generated/records/buildings.h"
#include "config/generated/records/worldMapRes.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/math/bounds.h"
#include "util/p.h"
#include "worldmap/core/db/i_map_pos_tramsform.h"
#include "worldmap/core/map/map_click_controller.h"
#include "worldmap/core/map/map_effect.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map_lua_net_bridge.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/base/game_asset.h"
#include "worldmap/elements/base/net_element_data_base.h"
#include "worldmap/elements/culling/i_element_render_queue.h"
#include "worldmap/elements/culling/i_scene_object.h"
#include "worldmap/elements/culling/world_element_cull_group_controller.h"

namespace WorldMapSystem {

namespace {

// Fallbacks for an entity that has no data, or whose data has no buildings row.
constexpr int kEntityCullLayerWithoutRow = 8;
constexpr int kEntityCullPriorityWithoutRow = 1;

// The comparison is exact, so a zero vector stands for "not set" and a component of 0.001 already
// counts as set.
bool IsZeroVector(engine::Vector3 v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

}  // namespace

// m_self boxes the raw this pointer. Loader and effect callbacks keep a weak copy, which expires
// with the entity. A successful lock keeps the box alive, not the entity.
SceneEntityBase::SceneEntityBase(std::shared_ptr<const IMapPosTramsform> posTramsform)
    : m_PosTramsform(std::move(posTramsform)), m_self(std::make_shared<SceneEntityBase*>(this)) {
    // The argument was moved into the member: the hook sees the member.
    RW_PATCH_CTOR(SceneEntityBase, m_PosTramsform);
}

SceneEntityBase::~SceneEntityBase() {
    // Neither registry keeps an entity that is gone.
    const std::int32_t id = m_Data ? m_Data->HashId() : m_lastHashId;
    // After Destroy the data is gone, so the id comes from m_lastHashId. It stays 0 for an entity
    // that never had data, and then there is nothing to look up.
    if (id <= 0) return;
    // Another entity may have registered under the same id since, so an entry is removed only if
    // it still points here.
    if (SceneActiveElementRegistry::Get(id) == this) SceneActiveElementRegistry::Unregister(id);
    if (SceneElementRegistry::Get(id) == this) SceneElementRegistry::dict.Unregister(id);
}

AssetLoad::IAssetLoader* SceneEntityBase::CurAssetLoader() {
    RW_PATCH_STATIC(SceneEntityBase, CurAssetLoader);
    // The leading :: selects the global class of the same name. Without it the call would resolve
    // to this function and recurse without end.
    return ::SceneEntityBase::CurAssetLoader();
}

// A position set through SetcPos beats the grid: with m_cPos (3, 0, 0), grid cell (5, 5) is stored
// in m_GridPos but m_Pos becomes (3, 0, 0). SetcPos itself does not touch m_Pos, so it must come
// before this call to take effect here.
void SceneEntityBase::SetGridPos(engine::Vector2Int pos) {
    RW_PATCH(SceneEntityBase, SetGridPos, pos);
    m_GridPos = pos;
    if (!IsZeroVector(m_cPos)) {
        m_Pos = m_cPos;
    } else if (m_PosTramsform) {
        m_PosTramsform->PosTransform(pos, m_Pos);
    }
}

void SceneEntityBase::SetGridSize(engine::Vector2Int size) {
    RW_PATCH(SceneEntityBase, SetGridSize, size);
    m_GridSize = size;
    if (m_PosTramsform) m_PosTramsform->SizeTransform(size, m_Size);
}

// With m_Pos (10, 0, 6) and a centre offset of (1, 0, 2) the result is (9, 0, 4). Pos() returns
// this value, so model placement and bounds use it too.
engine::Vector3 SceneEntityBase::TransformToCenter() const {
    RW_PATCH(SceneEntityBase, TransformToCenter);
    return IsZeroVector(m_CenterPos) ? m_Pos : m_Pos - m_CenterPos;
}

IGameAsset* SceneEntityBase::Entity() const {
    RW_PATCH(SceneEntityBase, Entity);
    return m_Entity.Get();
}

int SceneEntityBase::CullLayer() const {
    RW_PATCH(SceneEntityBase, CullLayer);
    const buildings* row = m_Data ? m_Data->Config() : nullptr;
    return row ? row->CullMask : kEntityCullLayerWithoutRow;
}

int SceneEntityBase::CullPriority() const {
    RW_PATCH(SceneEntityBase, CullPriority);
    const buildings* row = m_Data ? m_Data->Config() : nullptr;
    return row ? row->CullPriority : kEntityCullPriorityWithoutRow;
}

// A null cull object, or one that is not a render queue, makes the cast yield null and the answer
// false.
bool SceneEntityBase::IsWaitHide() const {
    RW_PATCH(SceneEntityBase, IsWaitHide);
    const auto* queued = dynamic_cast<const Game::SceneCull::IElementRenderQueue*>(m_CullObject);
    return queued && queued->IsHideQueue();
}

void SceneEntityBase::Init(std::shared_ptr<ElementDataBase> data) {
    RW_PATCH(SceneEntityBase, Init, data);
    m_Data = std::move(data);
}

// Without data nothing is marked, so a later call can still do the work. With data m_inited is set
// even when no config row is found, and from then on only a forced call reads the config again.
void SceneEntityBase::InitData(bool forceRefresh) {
    RW_PATCH(SceneEntityBase, InitData, forceRefresh);
    if (!m_Data || (m_inited && !forceRefresh)) return;
    if (const worldMapRes* res = m_Data->ResCfg()) {
        m_CenterPos = {res->offsetX, res->offsetY, res->offsetZ};
        // Goes through the setter so that the world size m_Size is recomputed along with the grid
        // size.
        SetGridSize({res->width, res->height});
        m_path = res->buildModel;
    }
    m_inited = true;
}

// Null without data or when the bridge has no parts for this element type. A non-null result
// therefore guarantees that m_Data is set, which OnShow relies on when it passes the data's ids.
IElementPartsMgr* SceneEntityBase::ElementPartMgr() const {
    RW_PATCH(SceneEntityBase, ElementPartMgr);
    if (!m_Data || !MapLuaNetBridge::TryPartsMgr(m_Data->ElementType())) return nullptr;
    return MapLuaNetBridge::ElementPartsMgr();
}

bool SceneEntityBase::TestVision() {
    RW_PATCH(SceneEntityBase, TestVision);
    return WorldMapLinks::Elements().IsInVision(*this);
}

bool SceneEntityBase::OnShow(engine::Transform* parent) {
    RW_PATCH(SceneEntityBase, OnShow, parent);
    m_parent = parent;
    const buildings* row = m_Data ? m_Data->Config() : nullptr;
    // A row with bossClear equal to 1 overrides the parent the caller gave.
    if (row && row->bossClear == 1) m_parent = Game::SceneCull::WorldElementCullGroupController::clearRoot;
    m_IsLoaded = false;
    m_IsShow = true;
    if (m_Data) SceneActiveElementRegistry::Register(m_Data->HashId(), this);
    // Baseline that OnChangedVision later compares against.
    m_IsInVision = TestVision();
    // The parts must be created before LoadObject, which can finish within the call and then runs
    // ShowCtrl on them. Data that is not a net element gets role id 0.
    if (IElementPartsMgr* parts = ElementPartMgr()) {
        const auto* net = dynamic_cast<const NetElementDataBase*>(m_Data.get());
        parts->CreateCtrl(static_cast<std::int32_t>(m_Data->ElementType()), this, m_Data->HashId(),
                          net ? net->roleId : 0, m_Data->Id());
    }
    return LoadObject(false);
}

// Three outcomes: a held model is only put under the current parent, a missing one or a reload
// starts a request, and an entity with neither model nor path counts as loaded at once. The result
// is true in each case, so it does not tell whether a model is present.
bool SceneEntityBase::LoadObject(bool reload) {
    RW_PATCH(SceneEntityBase, LoadObject, reload);
    ResetPath();
    GameAsset* held = m_Entity.Get();
    if (held && !reload) held->SetParent(m_parent.Get(), false);
    if ((!held && !m_path.empty()) || reload) {
        // One request runs at a time. If A is loading and ReplaceModel asks for B, only m_path
        // changes here. When A arrives, OnModelArrived sees the mismatch, gives A back and
        // requests B.
        if (m_IsLoading) return true;
        AssetLoad::IAssetLoader* loader = CurAssetLoader();
        if (!loader) {
            P::LogError("SceneEntityBase: no asset loader for " + m_path);
            return true;
        }
        m_IsLoading = true;
        std::weak_ptr<SceneEntityBase*> weak = m_self;
        // Copied because m_path may change before the answer, and the instance has to go back
        // under the path it was requested with.
        const std::string path = m_path;
        loader->LoadPrefab(
            path,
            [weak, path](engine::Object* obj) {
                if (auto self = weak.lock()) {
                    (*self)->OnModelArrived(path, obj);
                } else if (auto* go = dynamic_cast<engine::GameObject*>(obj)) {
                    // The entity went while its model was on the way.
                    if (AssetLoad::IAssetLoader* l = CurAssetLoader()) l->Recive(path, go, false, {});
                }
            },
            eResCachePolicy::SceneCache);
        return true;
    }
    m_IsLoaded = true;
    OnEntityLoaded(true);
    OnEntityLoadedAfer();
    return true;
}

void SceneEntityBase::OnModelArrived(const std::string& path, engine::Object* obj) {
    RW_PATCH(SceneEntityBase, OnModelArrived, path, obj);
    // Cleared before anything else, since the LoadObject(true) below would otherwise stop at its
    // in-flight check and the current path would never load.
    m_IsLoading = false;
    auto* go = dynamic_cast<engine::GameObject*>(obj);
    if (!go) return;
    // Hidden while loading. If the entity was hidden and shown again before the answer, the flag
    // is true once more and this same request serves the new showing.
    if (!m_IsShow) {
        GiveBack(go, path);
        return;
    }
    if (path != m_path) {
        // Asked for a model this entity no longer has: back under its own path, the current loads.
        GiveBack(go, path);
        LoadObject(true);
        return;
    }
    GameAsset* holder = go->GetComponent<GameAsset>();
    if (!holder) holder = go->AddComponent<GameAsset>();
    m_IsLoaded = true;
    holder->SetEntity(this);
    holder->Setbounds(engine::Bounds::FromCenterSize(Pos(), Size()));
    holder->SetParent(m_parent.Get(), false);
    holder->SetPosition(Pos());
    holder->SetActive(true);
    // Set before the loaded notifications, because Entity() and GetNode() read it and overrides
    // may look up nodes there.
    m_Entity = holder;
    OnEntityLoaded(true);
    OnEntityLoadedAfer();
}

void SceneEntityBase::GiveBack(engine::GameObject* obj, const std::string& path) {
    RW_PATCH(SceneEntityBase, GiveBack, obj, path);
    obj->SetActive(false);
    if (AssetLoad::IAssetLoader* loader = CurAssetLoader()) loader->Recive(path, obj, false, {});
}

void SceneEntityBase::OnEntityLoaded(bool isLoaded) {
    RW_PATCH(SceneEntityBase, OnEntityLoaded, isLoaded);
}

void SceneEntityBase::OnEntityLoadedAfer() {
    if (IElementPartsMgr* parts = ElementPartMgr()) parts->ShowCtrl(GetHashId());
}

// m_IsShow goes false first, so callbacks of effects stopped below are no longer passed on.
// Attachments are removed while the model is still held, because RemoveElement refreshes its
// renderers. Recive leaves m_IsLoaded set, so the check after it still tells whether the parts had
// been shown.
void SceneEntityBase::OnHide() {
    RW_PATCH(SceneEntityBase, OnHide);
    m_IsShow = false;
    ShopAllEffect();
    RemoveAllElement();
    SceneRecycle();
    if (m_Data) SceneActiveElementRegistry::Unregister(m_Data->HashId());
    Recive();
    if (m_IsLoaded) {
        if (IElementPartsMgr* parts = ElementPartMgr()) parts->HideCtrl(GetHashId());
    }
}

// Does nothing when no model is held, so repeated calls are harmless. A holder without a path is
// switched off, detached and let go without passing through the loader.
void SceneEntityBase::Recive() {
    RW_PATCH(SceneEntityBase, Recive);
    GameAsset* held = m_Entity.Get();
    if (!held || !m_IsLoaded) return;
    held->SceneRecycle();
    held->SetActive(false);
    held->SetParent(nullptr, false);
    if (!m_path.empty()) {
        if (AssetLoad::IAssetLoader* loader = CurAssetLoader())
            loader->Recive(m_path, held->Obj(), false, {});
    }
    m_Entity = nullptr;
}

void SceneEntityBase::AdoptEntityOf(SceneEntityBase& other) {
    RW_PATCH(SceneEntityBase, AdoptEntityOf, other);
    // Adopting from itself would end by clearing the entity's own model.
    if (&other == this || !other.m_Entity.Get()) return;
    m_Entity = other.m_Entity;
    m_IsLoaded = true;
    other.m_Entity = nullptr;
    other.m_IsLoaded = false;
}

void SceneEntityBase::CheckRecycled() {
    RW_PATCH(SceneEntityBase, CheckRecycled);
    if (!m_IsShow) Recive();
}

void SceneEntityBase::Destroy() {
    RW_PATCH(SceneEntityBase, Destroy);
    // Must run while m_Data is still set: unregistering needs its hash id and ElementPartMgr needs
    // its type.
    if (m_IsShow) OnHide();
    if (!m_Data) return;
    // Kept for the destructor, which can no longer ask the data.
    m_lastHashId = m_Data->HashId();
    m_life.Revoke();
    m_Data->Destroy();
    m_Data = nullptr;
    RemoveAllElement();
    ShopAllEffect();
    m_Entity = nullptr;
    m_parent = nullptr;
    m_PosTramsform = nullptr;
}

// Precondition: a model is held, which both ReplaceModel overloads check before calling. It must
// also run before m_path changes, since the instance goes back under the path it was loaded with.
void SceneEntityBase::DropHeldModel(bool hideLod) {
    RW_PATCH(SceneEntityBase, DropHeldModel, hideLod);
    GameAsset* held = m_Entity.Get();
    held->SceneRecycle();
    held->SetActive(false);
    if (hideLod) SetLODNodeVisible(false);
    held->SetParent(nullptr, false);
    if (AssetLoad::IAssetLoader* loader = CurAssetLoader()) loader->Recive(m_path, held->Obj(), false, {});
    m_Entity = nullptr;
}

void SceneEntityBase::ReplaceModel(const std::string& path) {
    RW_PATCH_OVERLOAD(SceneEntityBase, ReplaceModel, 0, path);
    if (m_Entity.Get()) {
        DropHeldModel(false);
    } else if (!m_IsShow) {
        // With no model held and the entity hidden, the request is dropped and the old path stays.
        return;
    }
    m_path = path;
    LoadObject(true);
}

void SceneEntityBase::ReplaceModel(std::int32_t resId) {
    RW_PATCH_OVERLOAD(SceneEntityBase, ReplaceModel, 1, resId);
    if (m_Entity.Get()) {
        DropHeldModel(true);
    } else if (!m_IsShow) {
        return;
    }
    RefreshModelResId(resId);
    LoadObject(true);
}

// Going from resource 5 to 7 also re-reads size and centre through InitData(true). Going from 0 to
// 7, or from 7 to 7, updates only the path.
void SceneEntityBase::RefreshModelResId(std::int32_t resId) {
    RW_PATCH(SceneEntityBase, RefreshModelResId, resId);
    if (!m_Data) return;
    const std::int32_t oldId = m_Data->WorldMapResId();
    m_Data->SetWorldMapResId(resId);
    if (const worldMapRes* res = m_Data->ResCfg()) m_path = res->buildModel;
    if (oldId > 0 && resId != oldId) InitData(true);
}

// Null for ids of 0 or less and while no model is held, so the node setters do nothing before a
// model arrives.
engine::Transform* SceneEntityBase::GetNode(std::int32_t nodeId) const {
    RW_PATCH(SceneEntityBase, GetNode, nodeId);
    GameAsset* held = m_Entity.Get();
    if (nodeId <= 0 || !held) return nullptr;
    return held->GetNodeChild(nodeId);
}

void SceneEntityBase::SetNodeVisible(std::int32_t nodeId, bool isShow) {
    RW_PATCH(SceneEntityBase, SetNodeVisible, nodeId, isShow);
    engine::Transform* node = GetNode(nodeId);
    if (!node) return;
    engine::GameObject* go = node->GetGameObject();
    if (go->ActiveInHierarchy() != isShow) go->SetActive(isShow);
}

void SceneEntityBase::SetNodesVisible(const std::vector<std::int32_t>& nodeIds, bool isShow) {
    RW_PATCH(SceneEntityBase, SetNodesVisible, nodeIds, isShow);
    for (std::int32_t id : nodeIds)
        SetNodeVisible(id, isShow);
}

void SceneEntityBase::SetLODNodeVisible(bool isShow) {
    RW_PATCH(SceneEntityBase, SetLODNodeVisible, isShow);
    SetNodeVisible(LODNode, isShow);
}

bool SceneEntityBase::OnChangedVision() {
    RW_PATCH(SceneEntityBase, OnChangedVision);
    const bool inVision = TestVision();
    // IsVisionAlwaysChanged is shared by all entities and makes each call count as a change, even
    // when the result is the same.
    if (!IsVisionAlwaysChanged && inVision == m_IsInVision) return false;
    m_IsInVision = inVision;
    if (IElementPartsMgr* parts = ElementPartMgr()) parts->ChangedVisionCtrl(GetHashId());
    return true;
}

void SceneEntityBase::OnTouchClick() {
    RW_PATCH(SceneEntityBase, OnTouchClick);
    if (IElementPartsMgr* parts = ElementPartMgr()) parts->ClickCtrl(GetHashId());
    if (m_IsEditable) MapClickController::Instance().SetEditableObj(this, true);
}

void SceneEntityBase::SetIsEditable(bool b) {
    RW_PATCH(SceneEntityBase, SetIsEditable, b);
    m_IsEditable = b;
    if (b) MapClickController::Instance().SetEditableObj(this, true);
}

}  // namespace WorldMapSystem

namespace WorldMapSystem {

// Changes only the reference: the former holder is not given back and the loaded flag is not
// touched. Subclasses set the flags through SetShowState.
void SceneEntityBase::SetEntity(GameAsset* holder) {
    RW_PATCH(SceneEntityBase, SetEntity, holder);
    m_Entity = holder;
}

}  // namespace WorldMapSystem

/*
 * Plays pooled effects under fixed nodes of a building's model and stands a construction scaffold
 * there. One-shot effects go through PlayEffect and are not kept; the upgrade effect is kept
 * together with the key it had when it was handed out, and that key is compared before the effect
 * is touched again. The scaffold arrives through a callback: OnShowScaffold numbers the request,
 * OnScaffoldLoaded accepts it only while that number is current, and OnRecycleScaffold or Release
 * gives the object back.
 */
#include "city/city_effect_ctrl.h"

#include "assets/worldmap/i_asset_loader.h"
#include "assets/worldmap/scene_entity_base.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"
#include "util/p.h"
#include "worldmap/core/map/map_effect.h"
#include "worldmap/core/map/map_effect_mgr.h"

namespace {

// Returns a scaffold under the same path it was loaded with. Without a current loader the call is
// skipped and the object stays as it is.
void CityEffectGiveBack(engine::GameObject* go) {
    if (auto* loader = ::SceneEntityBase::CurAssetLoader())
        loader->Recive(CityEffectCtrl::ScaffoldPath, go, false, {});
}

}  // namespace

// The shared pointer holds this controller's address and lives as long as the controller, so a
// weak reference to it expires on destruction. Load callbacks test that instead of keeping a raw
// pointer.
CityEffectCtrl::CityEffectCtrl() : m_self(std::make_shared<CityEffectCtrl*>(this)) {}

CityEffectCtrl::~CityEffectCtrl() = default;

void CityEffectCtrl::OnInit() {
    RW_PATCH(CityEffectCtrl, OnInit);
}

engine::Transform* CityEffectCtrl::GetEffectNode() {
    RW_PATCH(CityEffectCtrl, GetEffectNode);
    return m_Entity ? m_Entity->Item(EffectNodePath) : nullptr;
}

engine::Transform* CityEffectCtrl::GetConstructionNode() {
    RW_PATCH(CityEffectCtrl, GetConstructionNode);
    return m_Entity ? m_Entity->Item(ConstructionNodePath) : nullptr;
}

engine::Transform* CityEffectCtrl::GetSmokeEffectNode() {
    RW_PATCH(CityEffectCtrl, GetSmokeEffectNode);
    return m_Entity ? m_Entity->Item(EffectSmokePath) : nullptr;
}

void CityEffectCtrl::PlayEffect(std::int32_t effId, engine::Transform* node) {
    RW_PATCH(CityEffectCtrl, PlayEffect, effId, node);
    MapEffectMgr::Instance().AddParentEffect(effId, node, {}, nullptr, kEffectLayer);
}

void CityEffectCtrl::PlayUpLevelEff(std::int32_t effId) {
    RW_PATCH(CityEffectCtrl, PlayUpLevelEff, effId);
    PlayEffect(effId, GetEffectNode());
}

void CityEffectCtrl::OnPlayUpgradeEff(std::int32_t effId) {
    RW_PATCH(CityEffectCtrl, OnPlayUpgradeEff, effId);
    // A matching key means the effect is still ours. A different key means the pooled object now
    // serves someone else, so a new effect is started.
    if (UpgradeEffect && UpgradeEffect->Key() == m_upgradeEffectKey) return;
    UpgradeEffect =
        MapEffectMgr::Instance().AddParentEffect(effId, GetEffectNode(), {}, nullptr, kEffectLayer);
    // The key is copied because the pooled object's own key can change later; the comparisons need
    // its value at hand-out. 0 goes with having no effect.
    m_upgradeEffectKey = UpgradeEffect ? UpgradeEffect->Key() : 0;
}

void CityEffectCtrl::OnRecycleUpgradeEff() {
    RW_PATCH(CityEffectCtrl, OnRecycleUpgradeEff);
    if (!UpgradeEffect) return;
    // Ended already and handed to another owner: not ours to stop.
    if (UpgradeEffect->Key() == m_upgradeEffectKey) UpgradeEffect->Destroy(false);
    UpgradeEffect = nullptr;
    m_upgradeEffectKey = 0;
}

void CityEffectCtrl::SetUpgradeEffectActive(bool isShow) {
    RW_PATCH(CityEffectCtrl, SetUpgradeEffectActive, isShow);
    if (UpgradeEffect && UpgradeEffect->Key() == m_upgradeEffectKey) UpgradeEffect->SetActive(isShow);
}

void CityEffectCtrl::OnPlayFloorEff(std::int32_t effId) {
    RW_PATCH(CityEffectCtrl, OnPlayFloorEff, effId);
    PlayEffect(effId, GetSmokeEffectNode());
}

void CityEffectCtrl::PlayFixOverEff(std::int32_t effId) {
    RW_PATCH(CityEffectCtrl, PlayFixOverEff, effId);
    PlayEffect(effId, GetEffectNode());
}

void CityEffectCtrl::OnShowScaffold() {
    RW_PATCH(CityEffectCtrl, OnShowScaffold);
    if (Scaffold.Get() || isOnShowScaffold) return;
    WorldMapSystem::AssetLoad::IAssetLoader* loader = ::SceneEntityBase::CurAssetLoader();
    if (!loader) {
        P::LogError("city building scaffold: no asset loader");
        return;
    }
    // The flag and the number are set before the load starts, so the callback finds them in place
    // even if it runs inside LoadPrefab.
    isOnShowScaffold = true;
    const std::uint32_t request = ++m_scaffoldRequest;
    std::weak_ptr<CityEffectCtrl*> weak = m_self;
    loader->LoadPrefab(
        ScaffoldPath,
        [weak, request](engine::Object* obj) {
            // The cast gives null for a null object and for one that is not a GameObject, so
            // OnScaffoldLoaded sees both as a failed load.
            auto* go = dynamic_cast<engine::GameObject*>(obj);
            if (auto self = weak.lock()) {
                (*self)->OnScaffoldLoaded(go, request);
                return;
            }
            // Its controller has gone: the scaffold goes back to the loader.
            if (go) CityEffectGiveBack(go);
        },
        eResCachePolicy::SceneCache);
}

void CityEffectCtrl::OnScaffoldLoaded(engine::GameObject* go, std::uint32_t request) {
    RW_PATCH(CityEffectCtrl, OnScaffoldLoaded, go, request);
    // Suppose request 1 is loading, Release moves the number to 2 and a new show makes it 3. When
    // object 1 arrives, 1 differs from 3 and it goes back; object 3 is placed.
    if (request != m_scaffoldRequest || !isOnShowScaffold) {
        // Released while loading: the pool may serve another building with this model by now.
        if (go) CityEffectGiveBack(go);
        return;
    }
    if (!go) {
        // Lowering the flag after a failed load lets a later OnShowScaffold try again.
        isOnShowScaffold = false;
        return;
    }
    engine::Transform* t = go->GetTransform();
    t->SetParent(GetConstructionNode(), false);
    go->SetActive(true);
    // The local values are reset after parenting, so the scaffold sits on its parent node whatever
    // transform it brought from earlier use.
    t->SetLocalPosition({});
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    t->SetLocalEulerAngles({});
    Scaffold = go;
    // Runs after Scaffold is stored, so the listener can already use it, for example through
    // SetScaffoldActive.
    if (RefreshChange) RefreshChange();
}

void CityEffectCtrl::OnRecycleScaffold() {
    RW_PATCH(CityEffectCtrl, OnRecycleScaffold);
    engine::GameObject* go = Scaffold.Get();
    if (!go) return;
    CityEffectGiveBack(go);
    isOnShowScaffold = false;
    Scaffold = nullptr;
}

void CityEffectCtrl::SetScaffoldActive(bool isShow) {
    RW_PATCH(CityEffectCtrl, SetScaffoldActive, isShow);
    if (engine::GameObject* go = Scaffold.Get()) go->SetActive(isShow);
}

void CityEffectCtrl::Release() {
    RW_PATCH(CityEffectCtrl, Release);
    OnRecycleUpgradeEff();
    OnRecycleScaffold();
    // OnRecycleScaffold lowers the flag only when a scaffold was placed, so a flag still up here
    // means a load is pending. The test depends on recycling having run first.
    if (isOnShowScaffold) {
        // The pending request is dropped; its object goes back when it arrives.
        isOnShowScaffold = false;
        ++m_scaffoldRequest;
    }
    RefreshChange = nullptr;
}

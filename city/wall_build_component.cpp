/*
 * Keeps the visuals of one wall building in step with its record: the upgrade count-down, the
 * scaffold and hammer effect, and the one-shot level-up and repair effects. SetWallBuildVo
 * subscribes to the record, and its callback leads through UpDataInfo to the count-down.
 * CreateTimeDown either sets up a running upgrade or removes the count-down. When the time runs
 * out, OnUpLvCompleted merely requests fresh information; UpDataLv with a higher level ends the
 * display. Loads and callbacks may return after the component has gone, so they hold a reference
 * that is tested first.
 */
#include "city/wall_build_component.h"

#include <utility>

#include "assets/worldmap/i_asset_loader.h"
#include "assets/worldmap/scene_entity_base.h"
#include "city/city_links.h"
#include "city/time_down_component.h"
#include "city/time_down_node_mgr.h"
#include "city/wall_build_vo.h"
#include "config/generated/records/hero.h"
#include "foundation/mono/timer_service.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"
#include "util/p.h"
#include "worldmap/core/map/map_effect.h"
#include "worldmap/core/map/map_effect_mgr.h"

namespace {

// Without a timer service this is 0, so an end time above 0 counts as still ahead.
std::int64_t WallBuildNow() {
    const TimerService* timers = TimerService::Inst();
    return timers ? timers->serverTime() : 0;
}

}  // namespace

void WallBuildComponent::SetWallBuildVo(std::shared_ptr<WallBuildVo> vo) {
    RW_PATCH(WallBuildComponent, SetWallBuildVo, vo);
    // The old record is released before the new one is stored; otherwise its changes would go on
    // driving this component.
    if (_wallBuildVo) _wallBuildVo->CallBack.RemoveListener(m_infoListener);
    m_infoListener = 0;
    _wallBuildVo = std::move(vo);
    if (_wallBuildVo) {
        // The record may outlive the component in the scripts' hands: its call reaches it weakly.
        engine::Ref<WallBuildComponent> self(this);
        m_infoListener = _wallBuildVo->CallBack.AddListener(engine::Unowned([self] {
            if (WallBuildComponent* alive = self.Get()) alive->UpDataInfo();
        }));
    }
    // Applies the record's present state at once, since the listener reports just later changes.
    CreateTimeDown();
}

void WallBuildComponent::UpDatabuildingTime(std::int64_t t) {
    RW_PATCH(WallBuildComponent, UpDatabuildingTime, t);
    P::LogError("UpDatabuildingTime=>" + std::to_string(t));
    if (_wallBuildVo) _wallBuildVo->SetBuildingTime(t);
}

void WallBuildComponent::UpDataEndTime(std::int64_t t) {
    RW_PATCH(WallBuildComponent, UpDataEndTime, t);
    P::LogError("UpDataEndTime=>" + std::to_string(t));
    if (_wallBuildVo) _wallBuildVo->SetRepairEndTime(t);
}

void WallBuildComponent::UpDataLv(std::int32_t lv) {
    RW_PATCH(WallBuildComponent, UpDataLv, lv);
    P::LogError("UpDataLv=>" + std::to_string(lv));
    if (!_wallBuildVo) return;
    // Compared before SetLevel overwrites the stored level: going from 3 to 4 plays the effect,
    // while the same or a lower level is stored silently.
    if (_wallBuildVo->level() < lv) showLvUp();
    _wallBuildVo->SetLevel(lv);
}

void WallBuildComponent::UpDataHp(std::int32_t hp) {
    RW_PATCH(WallBuildComponent, UpDataHp, hp);
    P::LogError("UpDataHp=>" + std::to_string(hp));
    if (!_wallBuildVo) return;
    _wallBuildVo->hp = hp;
    // Full health alone is not enough. The repair end time must already be 0 when the health
    // arrives: 500 of 500 with an end time still set plays nothing.
    if (hp == _wallBuildVo->MaxHp() && _wallBuildVo->repairEndTime() == 0) PlayFixOverEff();
}

void WallBuildComponent::CancelUplv() {
    RW_PATCH(WallBuildComponent, CancelUplv);
    // The same clean-up as showLvUp, without the level-up effect.
    OnRecycleUpgradeEff();
    if (_wallBuildVo)
        if (WallBuildTimeDownNode* node = WallBuildTimeDownNode::Instance())
            node->DestroyPrefab(_wallBuildVo->id);
    ClearTimeDown();
}

void WallBuildComponent::Init() {
    RW_PATCH(WallBuildComponent, Init);
}

void WallBuildComponent::UpDataInfo() {
    RW_PATCH(WallBuildComponent, UpDataInfo);
    TimeDownComponent* count = timeCom.Get();
    if (!count) {
        CreateTimeDown();
        return;
    }
    // Changes just the end; the whole time, the follow target and the callback stay. A running
    // count-down reads the new end on its next tick.
    if (_wallBuildVo) count->OnSetEndTime(_wallBuildVo->buildingTime());
}

void WallBuildComponent::CreateTimeDown() {
    RW_PATCH(WallBuildComponent, CreateTimeDown);
    if (!_wallBuildVo) return;
    const std::int64_t e = _wallBuildVo->buildingTime();
    WallBuildTimeDownNode* node = WallBuildTimeDownNode::Instance();
    // An end of 10000 at clock 4000 starts a count-down of 6 seconds; an end of 0, or one already
    // reached, takes the other way and removes it.
    if (!(e > 0 && e > WallBuildNow())) {
        // No upgrade runs: only the count-down goes; a scaffold or hammer already shown stays.
        if (node) node->DestroyPrefab(_wallBuildVo->id);
        ClearTimeDown();
        return;
    }
    // The key is the building's id, so a repeated call gets the same live object back and sets it
    // up again instead of adding a second one.
    engine::GameObject* go = node ? node->Item(_wallBuildVo->id) : nullptr;
    TimeDownComponent* count = go ? go->GetComponent<TimeDownComponent>() : nullptr;
    if (!count) {
        P::LogError("wall building " + std::to_string(_wallBuildVo->id) + ": no count-down to show");
        return;
    }
    go->GetTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    timeCom = count;
    count->OnSetData(static_cast<float>(_wallBuildVo->MaxTime()), e);
    count->SetFollowTarget(GetTransform());
    count->SetFollowTargetOffSet({-300.0f, -175.0f, 0.0f});
    engine::Ref<WallBuildComponent> self(this);
    // The data and the callback must be in place before OnStartTime, which ticks at once and may
    // already complete within that call.
    count->SetOnCompletedActive([self] {
        if (WallBuildComponent* alive = self.Get()) alive->OnUpLvCompleted();
    });
    count->OnStartTime();
    OnPlayUpgradeEff();
}

void WallBuildComponent::OnUpLvCompleted() {
    RW_PATCH(WallBuildComponent, OnUpLvCompleted);
    if (!_wallBuildVo) return;
    // The level is not raised here when the local count ends; that waits for UpDataLv.
    CityLinks::TroopFlow().reqCheckInfo(_wallBuildVo->id);
    P::LogError("OnUpLvCompleted>>>>id=" + std::to_string(_wallBuildVo->id));
}

void WallBuildComponent::showLvUp() {
    RW_PATCH(WallBuildComponent, showLvUp);
    // The hammer and scaffold are taken away before the one-shot effect starts, so the two
    // displays do not overlap.
    OnRecycleUpgradeEff();
    PlayUpLevelEff();
    if (_wallBuildVo)
        if (WallBuildTimeDownNode* node = WallBuildTimeDownNode::Instance())
            node->DestroyPrefab(_wallBuildVo->id);
    ClearTimeDown();
}

void WallBuildComponent::ClearTimeDown() {
    RW_PATCH(WallBuildComponent, ClearTimeDown);
    // The count-down object belongs to the node, not to this component. If it can still be
    // reached, its callback is dropped first, so it can no longer report completion here.
    if (TimeDownComponent* count = timeCom.Get()) count->SetOnCompletedActive(nullptr);
    timeCom = nullptr;
}

void WallBuildComponent::OnPlayUpgradeEff() {
    RW_PATCH(WallBuildComponent, OnPlayUpgradeEff);
    OnShowScaffold();
    // The key tells whether the effect object is still the one started here. If 7 was stored and
    // the object now shows 9, it has been reused elsewhere and a new effect is made; on a match
    // the running one is kept.
    if (UpgradeEffect && UpgradeEffect->Key() == m_upgradeEffectKey) return;
    UpgradeEffect =
        MapEffectMgr::Instance().AddParentEffect(kUpgradeEffect, HammerNode(), {}, nullptr, kEffectLayer);
    m_upgradeEffectKey = UpgradeEffect ? UpgradeEffect->Key() : 0;
}

void WallBuildComponent::OnRecycleUpgradeEff() {
    RW_PATCH(WallBuildComponent, OnRecycleUpgradeEff);
    if (UpgradeEffect) {
        // Ended already and handed to another owner: not ours to stop.
        if (UpgradeEffect->Key() == m_upgradeEffectKey) UpgradeEffect->Destroy(false);
        UpgradeEffect = nullptr;
        // Reference and key are cleared together, as a key is meaningful just for the effect it
        // was read from.
        m_upgradeEffectKey = 0;
    }
    OnRecycleScaffold();
}

void WallBuildComponent::PlayUpLevelEff() {
    RW_PATCH(WallBuildComponent, PlayUpLevelEff);
    PlayEffect(kLevelUpEffect, UpLvNode());
}

void WallBuildComponent::PlayFixOverEff() {
    RW_PATCH(WallBuildComponent, PlayFixOverEff);
    PlayEffect(kRepairedEffect, UpLvNode());
}

// For effects that end by themselves: the returned handle is not kept, so they cannot be stopped
// from here.
void WallBuildComponent::PlayEffect(std::int32_t effectId, engine::Transform* node) {
    RW_PATCH(WallBuildComponent, PlayEffect, effectId, node);
    MapEffectMgr::Instance().AddParentEffect(effectId, node, {}, nullptr, kEffectLayer);
}

void WallBuildComponent::OnShowScaffold() {
    RW_PATCH(WallBuildComponent, OnShowScaffold);
    // Scaffold is filled when the load arrives. The flag covers the time between, so a second call
    // does not request another one.
    if (Scaffold.Get() || isOnShowScaffold) return;
    WorldMapSystem::AssetLoad::IAssetLoader* loader = ::SceneEntityBase::CurAssetLoader();
    if (!loader) {
        P::LogError("wall building scaffold: no asset loader");
        return;
    }
    // Set before the request: should the loader call back within LoadPrefab, a failure's reset to
    // false would otherwise be overwritten.
    isOnShowScaffold = true;
    engine::Ref<WallBuildComponent> self(this);
    loader->LoadPrefab(
        ScaffoldPath,
        [self](engine::Object* obj) {
            auto* go = dynamic_cast<engine::GameObject*>(obj);
            WallBuildComponent* alive = self.Get();
            if (!alive) {
                // Its component has gone: the scaffold goes back to the loader.
                if (go)
                    if (auto* back = ::SceneEntityBase::CurAssetLoader())
                        back->Recive(ScaffoldPath, go, false, {});
                return;
            }
            if (!go) {
                // Clears the flag so that a later call can try the load again. After a success it
                // stays set until OnRecycleScaffold.
                alive->isOnShowScaffold = false;
                return;
            }
            engine::Transform* t = go->GetTransform();
            t->SetParent(alive->ShelfNode(), false);
            // A reused instance may bring an old placement along, so position, scale and rotation
            // are all reset relative to the shelf node.
            t->SetLocalPosition({});
            t->SetLocalScale({1.0f, 1.0f, 1.0f});
            t->SetLocalEulerAngles({});
            go->SetActive(true);
            alive->Scaffold = go;
        },
        eResCachePolicy::SceneCache);
}

void WallBuildComponent::OnRecycleScaffold() {
    RW_PATCH(WallBuildComponent, OnRecycleScaffold);
    engine::GameObject* go = Scaffold.Get();
    if (!go) return;
    if (auto* loader = ::SceneEntityBase::CurAssetLoader()) loader->Recive(ScaffoldPath, go, false, {});
    // Flag and reference are reset together; with either left set, OnShowScaffold would return
    // early and show no scaffold for the next upgrade.
    isOnShowScaffold = false;
    Scaffold = nullptr;
}

void WallBuildComponent::OnDestroy() {
    RW_PATCH(WallBuildComponent, OnDestroy);
    if (_wallBuildVo) {
        // The listener comes off before the record is recycled, so the record does not carry it
        // into further use.
        _wallBuildVo->CallBack.RemoveListener(m_infoListener);
        _wallBuildVo->Recycle();
    }
}

// Looks for a named mount point under the first child, which must therefore be the model. With no
// child or no such node it returns the component's own transform, so callers always have a parent
// to attach to.
engine::Transform* WallBuildComponent::ModelNode(const char* name) {
    RW_PATCH(WallBuildComponent, ModelNode, name);
    engine::Transform* self = GetTransform();
    if (self->ChildCount() == 0) {
        std::string model;
        if (_wallBuildVo) model = _wallBuildVo->prefebName();
        P::LogError("没有加载该模型" + model + "预制体");
        return self;
    }
    engine::Transform* found = self->GetChild(0)->Find(name);
    return found ? found : self;
}

engine::Transform* WallBuildComponent::UpLvNode() {
    RW_PATCH(WallBuildComponent, UpLvNode);
    return ModelNode("Effect_Upgrade");
}

engine::Transform* WallBuildComponent::HammerNode() {
    RW_PATCH(WallBuildComponent, HammerNode);
    return ModelNode("Effect_Hammer");
}

engine::Transform* WallBuildComponent::ShelfNode() {
    RW_PATCH(WallBuildComponent, ShelfNode);
    return ModelNode("Effect_Build");
}

void WallNodeComponent::Awake() {
    RW_PATCH(WallNodeComponent, Awake);
    // The first live node keeps the place; a later one gets it only when the stored reference
    // reads null at its Awake.
    if (!s_instance.Get()) s_instance = this;
}

void WallNodeComponent::OnPlayFixEff() {
    RW_PATCH(WallNodeComponent, OnPlayFixEff);
    engine::Transform* node = EffectNode.Get();
    // Without a node set, the effect plays at this object's own transform.
    MapEffectMgr::Instance().AddParentEffect(kRepairedEffect, node ? node : GetTransform(), {}, nullptr,
                                             WallBuildComponent::kEffectLayer);
}

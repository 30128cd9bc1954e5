/*
 * Drives the models of map elements on behalf of battle units, so both renders here look an
 * element up and none creates one. The monster render goes from the control's model to a slot id,
 * then to the element, and passes animations to it; health and zoom changes go to its head widget
 * instead. The world-boss render finds its boss by hero id and keeps the transform and animator it
 * found. Lookups are lazy and repeat while they fail, so an element may appear on the map later
 * than its unit. OnRelease drops what was found, and the next use searches again.
 */
#include "worldmap/battle/monster_unit_render.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "worldmap/battle/army_unit_render.h"
#include "worldmap/battle/render_seams.h"
#include "worldmap/battle/unit_control.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/map_constant.h"
#include "worldmap/core/things/world_map_boss_bridge.h"
#include "worldmap/elements/base/i_game_asset.h"
#include "worldmap/elements/map_world_resize_mgr.h"
#include "worldmap/elements/monster.h"

// --- MonsterUnitRender

GameMap::Things::Monster* MonsterUnitRender::monster() const {
    // A const getter with a side effect: the first successful lookup also tells the element that
    // its battle has started. The watched reference becomes empty when the element goes away, so a
    // later call may bind a new element and tell it too. Slot ids below 1 are not looked up.
    RW_PATCH(MonsterUnitRender, monster);
    const UnitModel* model = _Control ? _Control->Model() : nullptr;
    if (!_Monster && model && model->slotId >= 1) {
        _Monster = dynamic_cast<GameMap::Things::Monster*>(SceneElementRegistry::Get(model->slotId));
        if (_Monster) _Monster->OnStartBattle();
    }
    return _Monster.Get();
}

IRenderHead* MonsterUnitRender::HeadModule() {
    RW_PATCH(MonsterUnitRender, HeadModule);
    return UnitRenderSeams::Head(*this);
}

bool MonsterUnitRender::IsCityBoss() const {
    RW_PATCH(MonsterUnitRender, IsCityBoss);
    return _Control && _Control->spriteType() == SpriteType::CityBossSprite;
}

// Null at each missing link of the chain: no element, no asset or no object.
engine::Transform* MonsterUnitRender::Trans() const {
    RW_PATCH(MonsterUnitRender, Trans);
    GameMap::Things::Monster* element = monster();
    IGameAsset* asset = element ? element->Entity() : nullptr;
    engine::GameObject* obj = asset ? asset->Obj() : nullptr;
    return obj ? obj->GetTransform() : nullptr;
}

void MonsterUnitRender::ShowAfter() {
    RW_PATCH(MonsterUnitRender, ShowAfter);
    UnitRender::ShowAfter();
    // A loss of zero makes the head show the present health without a hit.
    OnChangedHealth(0, AttackType::DEFAULT_AttackType);
    // ShowAfter can run again before a release; the flag keeps this render registered only once.
    if (!m_resizeRegistered) {
        m_resizeRegistered = true;
        MapWorldResizeMgr::Instance().AddElement(this);
    }
}

void MonsterUnitRender::LateUpdate(float dt) {
    RW_PATCH(MonsterUnitRender, LateUpdate, dt);
    UnitRender::LateUpdate(dt);
    if (IRenderHead* head = HeadModule()) head->LateUpdate(dt);
}

void MonsterUnitRender::OnChangedHealth(std::int64_t loss, AttackType attackType) {
    RW_PATCH(MonsterUnitRender, OnChangedHealth, loss, attackType);
    // Once the unit is in its death state the head is left alone, so a late health change can't
    // redraw the bar.
    if (!IsShowing() || !_Control || IsCityBoss() || _Control->IsEnterState(eUnitState::Death)) return;
    const UnitModel* model = _Control->Model();
    if (!model) return;
    if (IRenderHead* head = HeadModule()) head->UpdateHeadHp(model->hp, model->maxHp, loss, attackType);
}

void MonsterUnitRender::OnPlaySkill(std::int32_t skillId, std::int32_t targetId) {
    RW_PATCH(MonsterUnitRender, OnPlaySkill, skillId, targetId);
    UnitRenderSeams::PlaySkillReaction(*this, skillId, targetId);
}

void MonsterUnitRender::PlayAnimation(const std::string& aniName, bool isBreak) {
    RW_PATCH(MonsterUnitRender, PlayAnimation, aniName, isBreak);
    // The element is told true whatever isBreak says, so the false passed by callers here has no
    // effect.
    if (GameMap::Things::Monster* element = monster()) element->PlayAnimation(aniName, true);
}

void MonsterUnitRender::OnEnterStateCallback(eUnitState state) {
    RW_PATCH(MonsterUnitRender, OnEnterStateCallback, state);
    if (state == eUnitState::Death && IsCityBoss()) PlayAnimation("sleep2", false);
}

void MonsterUnitRender::Resize(float cameraY, float size) {
    RW_PATCH(MonsterUnitRender, Resize, cameraY, size);
    if (!IsShowing() || IsCityBoss()) return;
    if (IRenderHead* head = HeadModule()) head->SetHeadSize(size);
}

void MonsterUnitRender::CameraZoomChange(std::int32_t zoomType) {
    RW_PATCH(MonsterUnitRender, CameraZoomChange, zoomType);
    if (!IsShowing() || IsCityBoss()) return;
    // The bar shows up to the Internal zoom type and is hidden at higher ones.
    if (IRenderHead* head = HeadModule()) head->ShowHeadHP(zoomType <= MapConstant::Internal, true);
}

std::map<std::int32_t, float> MonsterUnitRender::WorldMapAngleOfView() {
    RW_PATCH(MonsterUnitRender, WorldMapAngleOfView);
    return ArmyUnitRender::ArmyAngleOfView();
}

void MonsterUnitRender::OnRelease() {
    RW_PATCH(MonsterUnitRender, OnRelease);
    UnitRender::OnRelease();
    // The resize manager was given this object's pointer, so it must be taken out before the
    // render is reused. Clearing the flag lets the next ShowAfter register again.
    if (m_resizeRegistered) {
        m_resizeRegistered = false;
        MapWorldResizeMgr::Instance().RemoveElement(this);
    }
    _Monster = nullptr;
}

// --- WorldBossRender

bool WorldBossRender::TryGetBossModel() const {
    // Fills the mutable caches from const code. It succeeds as soon as the boss has a transform;
    // the animator may still be null, in which case animator() runs the search again on its next
    // call.
    RW_PATCH(WorldBossRender, TryGetBossModel);
    const UnitModel* model = _Control ? _Control->Model() : nullptr;
    if (!model) return false;
    WorldMapSystem::SceneEntityBase* boss =
        SceneElementRegistry::Get(WorldMapBossBridge::_bossStartId + model->showHeroId);
    IGameAsset* asset = boss ? boss->Entity() : nullptr;
    if (!asset || !asset->Trans()) return false;
    m_transform = asset->Trans();
    if (engine::GameObject* obj = asset->Obj())
        m_animator = obj->GetComponentInChildren<engine::Animator>(true);
    return true;
}

engine::Transform* WorldBossRender::Trans() const {
    RW_PATCH(WorldBossRender, Trans);
    if (!m_transform) TryGetBossModel();
    return m_transform.Get();
}

engine::Animator* WorldBossRender::animator() {
    RW_PATCH(WorldBossRender, animator);
    if (!m_animator) TryGetBossModel();
    return m_animator.Get();
}

void WorldBossRender::PlayAnimation(const std::string& aniName, bool isBreak) {
    RW_PATCH(WorldBossRender, PlayAnimation, aniName, isBreak);
    if (engine::Animator* anim = animator()) {
        // The previous trigger is cleared first, so that one not yet consumed can't fire after the
        // new one.
        if (!lastAnim.empty()) anim->ResetTrigger(lastAnim);
        anim->SetTrigger(aniName);
    }
    // Remembered even when no animator was found, so the next call resets a trigger that was not
    // set.
    lastAnim = aniName;
}

void WorldBossRender::OnPlaySkill(std::int32_t skillId, std::int32_t targetId) {
    RW_PATCH(WorldBossRender, OnPlaySkill, skillId, targetId);
    UnitRenderSeams::PlaySkillReaction(*this, skillId, targetId);
}

void WorldBossRender::OnRelease() {
    RW_PATCH(WorldBossRender, OnRelease);
    UnitRender::OnRelease();
    m_transform = nullptr;
    m_animator = nullptr;
    // A reused render must not reset the former boss's trigger on the next one's animator.
    lastAnim.clear();
}

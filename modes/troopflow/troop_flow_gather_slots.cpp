// The gather's slots: laying a stage out from its records (hero slots always, enemy slots in the
// battle scene), the slot pools, and the wall heroes of the three wall sections.
#include <fmt/format.h>

#include <algorithm>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "config/data_manager.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/type_fb_TroopFlow.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/troop_flow_ctrl.h"
#include "modes/troopflow/troop_flow_gather.h"
#include "modes/troopflow/troop_flow_slot_enemy.h"
#include "modes/troopflow/troop_flow_slot_hero.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh_agent.h"
#include "platform/physics/primitive_colliders.h"

namespace {

// A pooled slot, else a copy of the template under the template's parent.
template <class Slot>
Slot* TroopTakeSlot(std::deque<engine::Ref<Slot>>& pool, Slot* templ) {
    // A pooled entry can lose its object while it waits, so empty refs are dropped until a live
    // one turns up. A pool of gone, A, B gives A and keeps B for the next call.
    while (!pool.empty()) {
        Slot* slot = pool.front().Get();
        pool.pop_front();
        if (slot) return slot;
    }
    // With no template there is nothing to copy, so the caller gets null and has to end its layout
    // there.
    if (!templ) return nullptr;
    engine::GameObject* copy =
        engine::Object::Instantiate(templ->GetGameObject(), templ->GetTransform()->Parent(), false);
    return copy ? copy->GetComponent<Slot>() : nullptr;
}

}  // namespace

void TroopFlowGather::Awake() {
    FindTemplates();
}

// Looks up only what is still missing, so calling it again from BuilderSlot costs little and
// covers a layout built before Awake found the templates. A template found here is switched off,
// since it serves only as the source of copies; SetData switches each slot taken from it on.
void TroopFlowGather::FindTemplates() {
    if (!mTroopFlowSlotHeroTemplete.Get()) {
        if (auto* t = GetGameObject()->GetComponentInChildren<TroopFlowSlotHero>(true)) {
            mTroopFlowSlotHeroTemplete = engine::Ref<TroopFlowSlotHero>(t);
            t->GetGameObject()->SetActive(false);
        }
    }
    if (!mTroopFlowSlotEnemyTemplete.Get()) {
        if (auto* t = GetGameObject()->GetComponentInChildren<TroopFlowSlotEnemy>(true)) {
            mTroopFlowSlotEnemyTemplete = engine::Ref<TroopFlowSlotEnemy>(t);
            t->GetGameObject()->SetActive(false);
        }
    }
}

// The loop runs over a copied list of live slots, so a slot's updateStatus may change mSlotHeros
// without upsetting it.
void TroopFlowGather::updateStatus() {
    RW_PATCH(TroopFlowGather, updateStatus);
    for (TroopFlowSlotHero* slot : GetAllHeroSlot())
        slot->updateStatus();
}

// Rebuilds the layout of one stage: the old slots go back to the pool, the resolvers turn the rows
// into records, and each record gets one slot. The hero side is always rebuilt, the enemy side
// only past the scene check.
void TroopFlowGather::BuilderSlot(std::int32_t _fbId) {
    RW_PATCH(TroopFlowGather, BuilderSlot, _fbId);
    FindTemplates();
    const auto& rowList = DataManager::Instance().GetType_fb_TroopFlowById(_fbId);
    Rows rows;
    for (const auto* row : rowList)
        rows.push_back(row);
    enemyTargetZ = TroopFlowCtrl::getEnemyTargetZ();
    // Recycling comes before taking, so a new layout reuses the old objects: after six slots, a
    // stage of four records takes four from the queue and leaves two waiting. It also tears down
    // the wall heroes, so initWall has to run after BuilderSlot, not before.
    RecycleAllHeroSlot();
    if (const SlotBattleUnitList* records = OnResolverHeroConfig(_fbId, rows)) {
        for (const auto& record : *records) {
            TroopFlowSlotHero* slot = TroopTakeSlot(mSlotHeroQueue, mTroopFlowSlotHeroTemplete.Get());
            // Neither the pool nor the template gave a slot, so the remaining records stay without
            // one.
            if (!slot) break;
            slot->SetData(record);
            mSlotHeros.emplace_back(slot);
        }
    }
    FightTeam* team = FightTeam::Instance();
    // A team outside the battle scene leaves before the enemy recycling, so the enemy slots of an
    // earlier layout stay as they are. A null team counts as the battle scene.
    if (team && team->sceneType != 0) return;
    RecycleAllEnemySlot();
    if (const SlotBattleUnitList* records = OnResolverEnemyConfig(_fbId, rows)) {
        for (const auto& record : *records) {
            TroopFlowSlotEnemy* slot = TroopTakeSlot(mSlotEnemyQueue, mTroopFlowSlotEnemyTemplete.Get());
            if (!slot) break;
            slot->SetData(record);
            // SetData switches the object on, so this has to come after it.
            slot->GetGameObject()->SetActive(false);  // an invisible release point
            mSlotEnemys.emplace_back(slot);
        }
    }
}

// Slots whose object is gone are left out, so the result can be shorter than mSlotHeros and its
// positions need not match.
std::vector<TroopFlowSlotHero*> TroopFlowGather::GetAllHeroSlot() const {
    std::vector<TroopFlowSlotHero*> out;
    for (const auto& s : mSlotHeros)
        if (TroopFlowSlotHero* slot = s.Get()) out.push_back(slot);
    return out;
}

std::vector<TroopFlowSlotEnemy*> TroopFlowGather::GetAllEnemySlot() const {
    std::vector<TroopFlowSlotEnemy*> out;
    for (const auto& s : mSlotEnemys)
        if (TroopFlowSlotEnemy* slot = s.Get()) out.push_back(slot);
    return out;
}

// Counts slots with a non-empty unit list, not units: lists of 5 and 0 units and one unset list
// give 1.
std::int32_t TroopFlowGather::GetTroopHeroNum() const {
    std::int32_t n = 0;
    for (TroopFlowSlotHero* slot : GetAllHeroSlot())
        if (slot->hero_list && !slot->hero_list->empty()) ++n;
    return n;
}

// Only queues the slot and leaves mSlotHeros alone; the caller has to drop it there. Otherwise the
// next full recycling would queue it a second time, and two records would share one slot.
void TroopFlowGather::RecycleSlotHero(TroopFlowSlotHero* _hero) {
    RW_PATCH(TroopFlowGather, RecycleSlotHero, _hero);
    if (_hero) mSlotHeroQueue.emplace_back(_hero);
}

void TroopFlowGather::RecycleSlotEnemy(TroopFlowSlotEnemy* _enemy) {
    RW_PATCH(TroopFlowGather, RecycleSlotEnemy, _enemy);
    if (_enemy) mSlotEnemyQueue.emplace_back(_enemy);
}

void TroopFlowGather::RecycleAllHeroSlot() {
    RW_PATCH(TroopFlowGather, RecycleAllHeroSlot);
    for (TroopFlowSlotHero* slot : GetAllHeroSlot())
        RecycleSlotHero(slot);
    mSlotHeros.clear();
    DestroyWall();
}

// Unlike the hero side, this leaves the walls standing.
void TroopFlowGather::RecycleAllEnemySlot() {
    RW_PATCH(TroopFlowGather, RecycleAllEnemySlot);
    for (TroopFlowSlotEnemy* slot : GetAllEnemySlot())
        RecycleSlotEnemy(slot);
    mSlotEnemys.clear();
}

// Pairs the ids with the sections by position: left, right, middle. The ids {101, 0, 103} man the
// left and the middle section and skip the right one; a shorter list counts as padded with zeros.
void TroopFlowGather::initWall(const std::vector<std::int32_t>& monsterIds, float wallHp) {
    RW_PATCH(TroopFlowGather, initWall, monsterIds, wallHp);
    hIdx = 0;
    GameCtrl* ctrl = GameCtrl::Instance();
    if (ctrl) ctrl->troopWallls.clear();
    static constexpr const char* kSections[3] = {"ChengqiangLeft", "ChengqiangRight", "ChengqiangMid"};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::int32_t id = i < monsterIds.size() ? monsterIds[i] : 0;
        engine::GameObject* section = engine::GameObject::Find(kSections[i]);
        if (!section || id == 0) continue;
        // Checked here although SpawnWallHero checks too, because that call reports nothing back
        // and the section must not be listed as a wall without its monster.
        if (!DataManager::Instance().GetMonsterById(id)) {
            engine::Debug::LogError(fmt::format("initWall: no monster {} for {}", id, kSections[i]));
            continue;
        }
        SpawnWallHero(section->GetTransform(), id);
        // Indexed by section, so it can have gaps, while wallheroScript and troopWallls fill up
        // without any: {101, 0, 103} uses walls 0 and 2 but hero entries 0 and 1.
        walls[i] = engine::Ref<engine::GameObject>(section);
        if (ctrl) ctrl->troopWallls.emplace_back(section->GetTransform());
    }
}

void TroopFlowGather::SpawnWallHero(engine::Transform* wall, std::int32_t monsterId) {
    RW_PATCH(TroopFlowGather, SpawnWallHero, wall, monsterId);
    if (!wall) return;
    const ::monster* row = DataManager::Instance().GetMonsterById(monsterId);
    if (!row) {
        engine::Debug::LogError(fmt::format("SpawnWallHero: no monster {}", monsterId));
        return;
    }
    engine::GameObject* go = wall->GetGameObject();
    if (!go->GetComponent<engine::NavMeshAgent>()) go->AddComponent<engine::NavMeshAgent>();
    if (!go->GetComponent<engine::BoxCollider>()) go->AddComponent<engine::BoxCollider>();
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->curWallTran = engine::Ref<engine::Transform>(wall);
    Hero* hero = FastCasterCacheExtend::FastGetOrAddCaster<Hero>(go);
    if (!hero) return;
    // The hero may be one the section already had, so it is cleared before the new wall data goes
    // in.
    hero->Clear();
    hero->InitWallData(row);
    // A hero beyond the array's end still stands in the scene but gets no entry.
    if (hIdx >= 0 && hIdx < static_cast<std::int32_t>(wallheroScript.size()))
        wallheroScript[static_cast<std::size_t>(hIdx)] = LiveRef<Hero>(hero);
    ++hIdx;
}

// Undoes SpawnWallHero part by part and skips what is absent; the section object itself stays, so
// initWall can find it by name again.
void TroopFlowGather::DestroyWallHero(engine::Transform* wall) {
    RW_PATCH(TroopFlowGather, DestroyWallHero, wall);
    if (!wall) return;
    engine::GameObject* go = wall->GetGameObject();
    if (auto* agent = go->GetComponent<engine::NavMeshAgent>()) engine::Object::Destroy(agent);
    if (auto* box = go->GetComponent<engine::BoxCollider>()) engine::Object::Destroy(box);
    if (Hero* hero = FastCasterCacheExtend::FastGetCache<Hero>(go)) FakeBehaviourManager::Destroy(hero);
}

void TroopFlowGather::DestroyWall() {
    RW_PATCH(TroopFlowGather, DestroyWall);
    for (const auto& w : walls)
        if (engine::GameObject* go = w.Get()) DestroyWallHero(go->GetTransform());
}

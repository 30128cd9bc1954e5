// The engagement test and the machines' aiming parts: a waiting slot hero starts when an "Enemy"
// collider comes within its range; the aiming parts turn toward target points drawn by slot.
#include "modes/troopflow/troop_flow_ctrl.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/type_fb_TroopFlow.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/fight_troop_flow_mgr.h"
#include "modes/troopflow/troop_enemy_manager.h"
#include "modes/troopflow/troop_flow_gather.h"
#include "modes/troopflow/troop_flow_slot_hero.h"
#include "platform/anim/animator.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/tween/shortcuts.h"

namespace {

constexpr std::int32_t kTroopCatapultKind = 7;
constexpr std::int32_t kTroopBowKind = 6;

// A missing hero or row gives 0, which matches neither the bow nor the catapult kind.
std::int32_t TroopKind(Hero* hero) {
    const ::hero* row = hero ? hero->TbHero() : nullptr;
    return row ? row->kind : 0;
}

// The aiming part's forward turned toward the point over the turn time.
void TroopTurnToward(engine::Transform* part, engine::Vector3 point) {
    const engine::Vector3 dir = (point - part->Position()).Normalized();
    // A part already at the point has no direction to turn to.
    if (dir == engine::Vector3{}) return;
    // The tween outlives this call and the part may be destroyed meanwhile. Through the reference,
    // the getter then falls back to a fixed forward and the setter does nothing.
    engine::Ref<engine::Transform> ref(part);
    engine::TweenTo([ref]() { return ref.Get() ? ref.Get()->Forward() : engine::Vector3::Forward(); },
                    [ref](const engine::Vector3& v) {
                        // Blending between opposite directions can pass through zero, for which no
                        // look rotation exists; that frame is skipped.
                        if (engine::Transform* t = ref.Get(); t && v != engine::Vector3{})
                            t->SetRotation(engine::Quaternion::LookRotation(v));
                    },
                    dir, TroopFlowCtrl::kTurnSeconds);
}

}  // namespace

// Goes through the slots and starts each waiting hero that has an enemy in range. The result is
// false on each path, so a start shows in ctrl.mHeroTroopFlows and not in the return value.
bool TroopFlowCtrl::FindSkillTarget(GameCtrl& ctrl) {
    RW_PATCH_STATIC(TroopFlowCtrl, FindSkillTarget, ctrl);
    TroopFlowGather* gather = FightTroopFlowMgr::instance()->troopFlowGather();
    if (!gather) return false;
    const int layer = engine::LayerMask::NameToLayer("Enemy");
    const int mask = layer >= 0 && layer <= 31 ? 1 << layer : 0;  // an unnamed layer holds nothing
    for (TroopFlowSlotHero* slot : gather->GetAllHeroSlot()) {
        engine::Transform* t = slot->GetTransform();
        if (!t) continue;
        const engine::Vector3 p = t->Position();
        // Only x and z follow the slot; the height stays as ctrl holds it, so the slots are tested
        // at one common height.
        ctrl.rayPos.x = p.x;
        ctrl.rayPos.z = p.z;
        // heroStartFight moves the hero out of its slot, so a slot whose hero has started normally
        // ends here on later passes.
        if (t->ChildCount() == 0) continue;
        engine::Transform* child = t->GetChild(0);
        if (!child) continue;
        Hero* hero = FastCasterCacheExtend::FastGetCache<Hero>(child->GetGameObject());
        if (!hero) continue;
        const float radius = TroopFlowSlotHero::GetSkillRange(hero->TbHero() ? hero->TbHero()->Id : 0);
        if (hero->intoFighter) continue;
        if (!engine::Physics::OverlapSphere(ctrl.rayPos, radius, mask).empty())
            heroStartFight(ctrl, hero, slot);
    }
    return false;
}

// Registers the hero and its aiming part, starts its attack by kind and moves it out of the slot.
// The slot's first child is taken as the unit and that child's first child as the model, so the
// hierarchy must keep this order.
void TroopFlowCtrl::heroStartFight(GameCtrl& ctrl, Hero* hero, TroopFlowSlotHero* key) {
    RW_PATCH_STATIC(TroopFlowCtrl, heroStartFight, ctrl, hero, key);
    if (!hero || !key) return;
    const std::int32_t id = hero->gameObjectId;
    const bool listed = std::any_of(ctrl.mHeroTroopFlows.begin(), ctrl.mHeroTroopFlows.end(),
                                    [hero](const LiveRef<Hero>& h) { return h.Get() == hero; });
    if (listed || ctrl.mHeroBullets.count(id) || ctrl.mBullets.count(id)) {
        // A hero starts once: the entries of its first start stay.
        engine::Debug::LogError(fmt::format("heroStartFight: object {} has already started", id));
        return;
    }
    engine::Transform* slotTr = key->GetTransform();
    engine::Transform* unitObject = slotTr->ChildCount() > 0 ? slotTr->GetChild(0) : nullptr;
    const std::int32_t kind = TroopKind(hero);
    if (unitObject && unitObject->ChildCount() > 0) {
        engine::Transform* model = unitObject->GetChild(0);
        if (engine::Transform* part = model->Find(kind == kTroopCatapultKind ? "root1" : "bullet")) {
            // Both maps get the same id together, because RotationBullet and RotationCatapult skip
            // a part whose hero they cannot find. A model without the named part is in neither map
            // but still fights.
            ctrl.mBullets[id] = engine::Ref<engine::Transform>(part);
            ctrl.mHeroBullets[id] = LiveRef<Hero>(hero);
        }
    }
    // Other kinds get no StartFight or animation here, yet they are listed below and so count in
    // TroopHeroAllFight.
    if (kind == kTroopBowKind) {
        hero->StartFight(true);
        // Missing slot data counts as index 0 and so plays "attack2"; "attack1" begins at index 3.
        const std::int32_t slotIndex =
            key->slotData && key->slotData->config ? key->slotData->config->slotIndex : 0;
        hero->PlayAni(slotIndex >= 3 ? "attack1" : "attack2", nullptr, true);
    } else if (kind == kTroopCatapultKind) {
        hero->StartFight(true);
        hero->PlayAni("attack", nullptr, true);
    }
    hero->SetAgentEnabled(false);
    ctrl.mHeroTroopFlows.emplace_back(hero);
    // Comes last because the child lookups above need the hero still in its slot. Without a team
    // the unit ends up with no parent.
    if (unitObject) {
        FightTeam* team = FightTeam::Instance();
        unitObject->SetParent(team ? team->playerSpawn.Get() : nullptr, true);
    }
}

// Compares the number of started entries with the number of troop heroes. An entry whose hero was
// destroyed still counts, and with no gather the result is true only while nothing has started.
bool TroopFlowCtrl::TroopHeroAllFight(GameCtrl& ctrl) {
    RW_PATCH_STATIC(TroopFlowCtrl, TroopHeroAllFight, ctrl);
    TroopFlowGather* gather = FightTroopFlowMgr::instance()->troopFlowGather();
    const std::int32_t slots = gather ? gather->GetTroopHeroNum() : 0;
    return static_cast<std::int32_t>(ctrl.mHeroTroopFlows.size()) == slots;
}

// Gives the parts a repeatable order: start order first, then the remaining ids ascending. If
// heroes 42 and 7 started in that order and parts 13 and 5 have lost theirs, the result is 42, 7,
// 5, 13. The order matters because it decides which part gets which random draw and which catapult
// brings the shared counter to its interval.
std::vector<std::int32_t> TroopFlowCtrl::BulletOrder(const GameCtrl& ctrl) {
    std::vector<std::int32_t> order;
    std::set<std::int32_t> seen;
    for (const LiveRef<Hero>& h : ctrl.mHeroTroopFlows) {
        const Hero* hero = h.Get();
        if (!hero) continue;  // a destroyed hero's part comes with the rest, by id
        const std::int32_t id = hero->gameObjectId;
        if (ctrl.mBullets.count(id) && seen.insert(id).second) order.push_back(id);
    }
    std::vector<std::int32_t> rest;
    for (const auto& [id, part] : ctrl.mBullets)
        if (!seen.count(id)) rest.push_back(id);
    std::sort(rest.begin(), rest.end());
    order.insert(order.end(), rest.begin(), rest.end());
    return order;
}

// Slot 19 aims to the left, 21 to the right and 23 across the full width but farther out. Other
// slots get the origin. The y of 0 is a placeholder that both callers overwrite.
engine::Vector3 TroopFlowCtrl::GetBulletTargetPosition(ICharacter& mCharacter) {
    RW_PATCH_STATIC(TroopFlowCtrl, GetBulletTargetPosition, mCharacter);
    switch (mCharacter.SlotIndex()) {
        case 19:
            return engine::Vector3{static_cast<float>(engine::Random::Range(-30, 0)), 0.0f,
                                   static_cast<float>(engine::Random::Range(30, 50))};
        case 21:
            return engine::Vector3{static_cast<float>(engine::Random::Range(0, 30)), 0.0f,
                                   static_cast<float>(engine::Random::Range(30, 50))};
        case 23:
            return engine::Vector3{static_cast<float>(engine::Random::Range(-30, 30)), 0.0f,
                                   static_cast<float>(engine::Random::Range(50, 70))};
        default:
            return engine::Vector3{};
    }
}

void TroopFlowCtrl::RotationBullet(GameCtrl& ctrl) {
    RW_PATCH_STATIC(TroopFlowCtrl, RotationBullet, ctrl);
    // Emptied on each pass, so GetBulletTargetPos finds only points chosen in the latest one.
    ctrl.mBulletTargetPos.clear();
    for (std::int32_t id : BulletOrder(ctrl)) {
        // The ids come from mBullets itself, so this lookup adds no entry.
        engine::Transform* part = ctrl.mBullets[id].Get();
        auto it = ctrl.mHeroBullets.find(id);
        Hero* hero = it == ctrl.mHeroBullets.end() ? nullptr : it->second.Get();
        if (!part || !hero) continue;
        engine::Animator* animator = hero->Animator();
        if (!animator) continue;
        if (TroopKind(hero) == kTroopCatapultKind) {
            // One counter serves the catapults together and rises once for each of them: two
            // catapults and an interval of 10 reach 10 on the fifth call, at the second catapult.
            ctrl.tmp_timecnt += 1;
            // The zero test must stand first, as it guards the remainder against division by zero;
            // an interval of 0 means no catapult turns here.
            if (ctrl.ratationInterval == 0 || ctrl.tmp_timecnt % ctrl.ratationInterval != 0) continue;
            // A catapult in its attack passes up this turn and the counter is not reset, so the
            // next chance comes at the next multiple of the interval.
            if (animator->GetBool("attack")) continue;
            engine::Vector3 point = GetBulletTargetPosition(*hero);
            // Taking the part's own height keeps the turn level instead of tipping it toward the
            // ground.
            point.y = part->Position().y;
            ctrl.mBulletTargetPos[id] = point;
            TroopTurnToward(part, point);
            ctrl.tmp_timecnt = 0;
        } else if (!animator->GetBool("attack")) {
            // Other kinds swing to a random local angle within 35 degrees either way and store no
            // target point.
            const float r = engine::Random::Range(-35.0f, 35.0f);
            engine::DOLocalRotate(part, engine::Vector3{0.0f, r, 0.0f}, kTurnSeconds);
        }
    }
}

// Turns the catapults at once, without the interval counter or the attack test that RotationBullet
// applies. It refills the same target map, so points from an earlier pass are gone.
void TroopFlowCtrl::RotationCatapult(GameCtrl& ctrl) {
    RW_PATCH_STATIC(TroopFlowCtrl, RotationCatapult, ctrl);
    ctrl.mBulletTargetPos.clear();
    for (std::int32_t id : BulletOrder(ctrl)) {
        engine::Transform* part = ctrl.mBullets[id].Get();
        auto it = ctrl.mHeroBullets.find(id);
        Hero* hero = it == ctrl.mHeroBullets.end() ? nullptr : it->second.Get();
        if (!part || !hero || TroopKind(hero) != kTroopCatapultKind) continue;
        engine::Vector3 point = GetBulletTargetPosition(*hero);
        point.y = part->Position().y;
        ctrl.mBulletTargetPos[id] = point;
        TroopTurnToward(part, point);
    }
}

engine::Transform* TroopFlowCtrl::GetBulletRotation(GameCtrl& ctrl, std::int32_t gameObjectId) {
    RW_PATCH_STATIC(TroopFlowCtrl, GetBulletRotation, ctrl, gameObjectId);
    auto it = ctrl.mBullets.find(gameObjectId);
    // An entry whose part has been destroyed is treated like a missing one, so callers have to
    // handle null.
    if (it == ctrl.mBullets.end() || !it->second.Get()) {
        engine::Debug::LogWarning(
            fmt::format("GetBulletRotation: no aiming part for object {}", gameObjectId));
        return nullptr;
    }
    return it->second.Get();
}

std::optional<engine::Vector3> TroopFlowCtrl::GetBulletTargetPos(GameCtrl& ctrl, std::int32_t gameObjectId) {
    RW_PATCH_STATIC(TroopFlowCtrl, GetBulletTargetPos, ctrl, gameObjectId);
    auto it = ctrl.mBulletTargetPos.find(gameObjectId);
    // Normal for a catapult that did not turn in the latest pass, since both rotation methods
    // empty the map first; callers need to check the optional.
    if (it == ctrl.mBulletTargetPos.end()) {
        engine::Debug::LogWarning(
            fmt::format("GetBulletTargetPos: no target point for object {}", gameObjectId));
        return std::nullopt;
    }
    return it->second;
}

std::int32_t TroopFlowCtrl::enemySpriteNum() {
    return TroopEnemyManager::enemySpriteNum;
}

// The running sum raised by OnDamage and OnJiDamage, including damage beyond an enemy's remaining
// points.
float TroopFlowCtrl::GetHeroDamages() {
    return TroopEnemyManager::GetInstance().damageCnt;
}

// The two routines of an item's use: the cast timeline, started at release, and the pointer
// routine the engine starts with a press on the item's collider; and the item's hit.
#include <cmath>

#include "battle/units/battle_modes.h"
#include "battle/units/damage_manager.h"
#include "battle/units/fight_item.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace {

// The primary pointer is held: on the device the first finger is the primary button.
bool PointerHeld() {
    return engine::Input::GetMouseButton(0) || engine::Input::TouchCount() > 0;
}

// The pointer's screen position at the screen depth `z`.
engine::Vector3 PointerAtDepth(float z) {
    engine::Vector3 pointer = engine::Input::MousePosition();
    pointer.z = z;
    return pointer;
}

}  // namespace

engine::Coroutine FightItem::ApplyItemSkill() {
    RW_PATCH(FightItem, ApplyItemSkill);
    return Timeline(engine::Ref<FightItem>(this));
}

engine::Coroutine FightItem::Timeline(engine::Ref<FightItem> self) {
    while (FightItem* item = self.Get()) {
        const bool over = item->curLastTime > item->itemLastTime + item->checkIntervalTime;
        if (over || BattleLinks::Flow().curGameStatus() != kGameStatusFighting) {
            if (engine::GameObject* go = item->GetGameObject()) go->SetActive(false);
            item->DestorySelf();
            co_return;
        }
        item->Step();
        // A step's hit may end the battle and take the item with it.
        item = self.Get();
        if (!item) co_return;
        item->curLastTime += item->checkIntervalTime;
        auto wait = engine::WaitForSeconds(item->checkIntervalTime);
        co_await wait;
    }
}

template <class F>
void FightItem::FireDue(std::vector<FightItemEvent>& list, F&& fire) {
    // From the last entry to the first: the column's own order.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i >= list.size() || !list[i].CanTriggle(curLastTime)) continue;
        FightItemEvent e = std::move(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        fire(e);
    }
}

void FightItem::Step() {
    FireDue(mHitDamgeList, [this](FightItemEvent& e) { DamgeTargets(e.mHitDamgeFactor); });
    FireDue(mBuffList, [this](FightItemEvent& e) {
        if (!e.mBuff) return;
        IBuffsLinks& buffs = BattleLinks::Buffs();
        ICharacter* owner = Owner();
        buffs.SetRangeTargets(*e.mBuff, nullptr, Position(), Forward(), Right(),
                              owner ? owner->IsHangUpMode() : false);
        // Applied with recycling: the buff goes back to its pool by itself.
        buffs.ApplySpawnedBuff(*e.mBuff, 0, true);
    });
    FireDue(mMusicList, [](FightItemEvent& e) { BattleLinks::Audio().PlaySound(e.mMusicName, 1.0f); });
    FireDue(mEffectList, [this](FightItemEvent& e) {
        BattleLinks::Presentation().ShowEffectBetween(e.mEffectId, GetTransform(), GetTransform());
    });
    FireDue(mProjectileList, [this](FightItemEvent& e) {
        BattleLinks::Skills().SpawnBullet(-1, e.mProjectileId, this, nullptr, engine::Vector3{}, 0, false,
                                          false);
    });
}

void FightItem::DamgeTargets(float harmFactor) {
    RW_PATCH(FightItem, DamgeTargets, harmFactor);
    // Candidates are gathered afresh for each hit: units die and leave between steps.
    campTargets.clear();
    BattleLinks::Targeting().FindItemTargets(campTargets, curItemActionTargets, *this, Position(), Forward(),
                                             Right(), mSkillFindTargetRangeType, mSkillFormType,
                                             mSkillCenterPointType);
    const std::vector<ICharacter*> targets = curItemActionTargets;
    for (ICharacter* target : targets) {
        if (!target) continue;
        // A fallen unit ends the hit: it and those after it take nothing.
        if (target->BDead()) break;
        ::DamageManager* damageManager = target->DamageManager();
        if (!damageManager) continue;
        bool crit = false;
        bool doubleCrit = false;
        const float damage = GetRealHarm(harmFactor, target, crit, doubleCrit);
        damageManager->GetDamage(nullptr, damage, 0, crit, doubleCrit, false, 0, true);
        BattleLinks::Targeting().FightLogOnDamagedMagic(target, mFightItemId, std::trunc(damage));
    }
}

void FightItem::OnMouseDown() {
    RW_PATCH(FightItem, OnMouseDown);
    StartCoroutine(FollowPointer(engine::Ref<FightItem>(this)));
}

engine::Coroutine FightItem::FollowPointer(engine::Ref<FightItem> self) {
    FightItem* item = self.Get();
    engine::Camera* camera = engine::Camera::Main();
    if (!item || !camera) co_return;
    item->m_TargetScreenVec = camera->WorldToScreenPoint(item->Position());
    item->m_Offset = item->Position() - camera->ScreenToWorldPoint(PointerAtDepth(item->m_TargetScreenVec.z));
    while (PointerHeld()) {
        item = self.Get();
        camera = engine::Camera::Main();
        if (!item || !camera) co_return;
        item->SetPosition(camera->ScreenToWorldPoint(PointerAtDepth(item->m_TargetScreenVec.z)) +
                          item->m_Offset);
        auto step = engine::WaitForFixedUpdate();
        co_await step;
    }
}

/*
 * Turns computed damage into a synchronous event and, for a critical hit, a short effect on the
 * unit. GetDamage and GetPercentDamage fill a DamageEventArgs on the stack and raise OnDamage,
 * whose subscribers do the HP work; without a subscriber the numbers go nowhere. The crit effect
 * comes from the pool through a callback that may run later, so it holds a watched reference to
 * the unit and nothing of the manager. DamageLogInfo stands apart and joins its fields into one
 * text line.
 */
#include "battle/units/damage_manager.h"

#include <string>

#include "assets/pool_manager.h"
#include "battle/units/caster_ref.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/asset_utility.h"
#include "util/log_value.h"

DamageManager::DamageManager(ICharacter* charactor_) : charactor(charactor_) {
    RW_PATCH_CTOR(DamageManager, charactor_);
    // The layer is read once, here; without a unit or a game object it stays 0.
    if (charactor_)
        if (engine::GameObject* go = charactor_->GameObject()) myLayer = go->Layer();
}

void DamageManager::GetDamage(ICharacter* damageSender, float damage, std::int32_t skillId, bool bCrit,
                              bool doubleCrit, bool bQLYJBuff, std::int64_t releaseTime, bool isTrigger) {
    RW_PATCH(DamageManager, GetDamage, damageSender, damage, skillId, bCrit, doubleCrit, bQLYJBuff,
             releaseTime, isTrigger);
    DamageEventArgs args;
    args.damageSender = damageSender;
    args.damage = damage;
    args.skillReleaseTime = releaseTime;
    args.skillId = skillId;
    args.bCrit = bCrit;
    args.bDoubleCrit = doubleCrit;
    args.bQLYJBuff = bQLYJBuff;
    args.IsTrigger = isTrigger;
    // args lives in this stack frame, so a subscriber must copy what it wants to keep. Subscribers
    // run before the crit effect is considered.
    if (OnDamage.ListenerCount() > 0) OnDamage.Invoke(this, args);
    // doubleCrit alone shows nothing; the effect depends on bCrit.
    if (!bCrit) return;
    if (!charactor || charactor->IsHangUpMode()) return;
    ShowCritEffect();
}

void DamageManager::ShowCritEffect() {
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) return;
    const std::string path = AssetUtility::GetEffectPrefabAsset(mEffSkillCrit);
    // The unit may be gone by the time the instance arrives: its node is looked up then, and
    // without it the instance goes straight back.
    LiveRef<ICharacter> unit(charactor);
    pool->Pop(path, engine::Unowned([path, unit](engine::GameObject* go) {
                  if (!go) return;
                  // Looked up again, since the pool too may be gone by now.
                  PoolManager* owner = PoolManager::Instance.Get();
                  ICharacter* live = unit.Get();
                  engine::Transform* parent = live ? live->MiddlePoint() : nullptr;
                  if (!parent) {
                      if (owner) owner->Push(path, go);
                      return;
                  }
                  engine::Transform* t = go->GetTransform();
                  t->SetParent(parent, false);
                  // A pooled instance may still carry the offset and scale of its last use.
                  t->SetLocalPosition(engine::Vector3{});
                  t->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
                  go->SetActive(true);
                  if (owner) owner->PushDelay(path, go, kCritEffectSeconds);
              }));
}

void DamageManager::GetPercentDamage(ICharacter* damageSender, float damagePercent) {
    RW_PATCH(DamageManager, GetPercentDamage, damageSender, damagePercent);
    // damage stays 0 and IsTrigger keeps its default, true; no crit effect follows.
    DamageEventArgs args;
    args.damageSender = damageSender;
    args.damagePercent = damagePercent;
    if (OnDamage.ListenerCount() > 0) OnDamage.Invoke(this, args);
}

void DamageManager::ClearMemory() {
    RW_PATCH(DamageManager, ClearMemory);
    OnDamage.RemoveAllListeners();
}

void DamageManager::Destroy() {
    RW_PATCH(DamageManager, Destroy);
    OnDamage.RemoveAllListeners();
}

std::string DamageLogInfo::ToString() const {
    RW_PATCH(DamageLogInfo, ToString);
    std::string out;
    auto add = [&out](const LogValue& v) {
        // The separator precedes each value but the first: teamType 1 and heroid 7 begin the line
        // as 1|7.
        if (!out.empty()) out += '|';
        out += v.Text();
    };
    add(teamType);
    add(heroid);
    add(enemyHeroid);
    add(skillType);
    add(skillId);
    add(damage);
    add(bCrit);
    for (float v : {mAtk, harmUpProp, iceAtk, rayAtk, fireAtk, soilAtk, baneAtk, enemyDef, harmReduce, iceDef,
                    rayDef, fireDef, soilDef, baneDef})
        add(v);
    return out;
}

// AutoRotationProjectile: the bullets skill's commands, the contacts, the end and the clear.
#include <algorithm>

#include "battle/skills/projectile_auto_rotation.h"
#include "battle/skills/projectile_factory.h"
#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_presentation_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "util/fast_layer_mask.h"

void AutoRotationProjectile::TryAddBuffId(std::int32_t buffid) {
    RW_PATCH(AutoRotationProjectile, TryAddBuffId, buffid);
    // An id already held is refused, so repeated commands do not stack the same buff.
    if (!GameObject() || std::ranges::find(mFireCheckBuffIds, buffid) != mFireCheckBuffIds.end()) return;
    std::shared_ptr<Buff> buff =
        BattleLinks::Buffs().SpawnBuffWithForm(buffid, *this, FormDestroy(), CenterDestroy(), SpyState);
    if (!buff) return;
    FireCheckBuffList.push_back(std::move(buff));
    // Recorded only after the spawn worked, which keeps the ids in step with FireCheckBuffList and
    // lets a failed id be tried again.
    mFireCheckBuffIds.push_back(buffid);
}

// Adds to the remaining life, so a negative time shortens it. The end itself comes at a later
// Move, when CheckTimeOut sees the result.
void AutoRotationProjectile::AddMoveTime(float time) {
    RW_PATCH(AutoRotationProjectile, AddMoveTime, time);
    mCurDurationTime += time;
}

// Takes a duration, not a speed. The first RecycleSelf step turns it into a speed, so it has to be
// set before that step.
void AutoRotationProjectile::SetBackSelfSpeed(float time) {
    RW_PATCH(AutoRotationProjectile, SetBackSelfSpeed, time);
    mLerpSpeed = time;
}

// Unlike SetBackSelfSpeed, this value is used directly as units per second.
void AutoRotationProjectile::SetAttackToTargetSpeed(float time) {
    RW_PATCH(AutoRotationProjectile, SetAttackToTargetSpeed, time);
    mAttackToTargetSpeed = time;
}

// The offset is added to the commanding unit's position along the world axes, without regard to
// its facing, and is read only when the return point is resolved.
void AutoRotationProjectile::SetRecycleSelfOffset(engine::Vector3 vec3) {
    RW_PATCH(AutoRotationProjectile, SetRecycleSelfOffset, vec3);
    mRecycleSelfOffset = vec3;
}

// Only switches state and target; the motion starts at the next Move. Offset and speeds for the
// new state should therefore be set before that step. For RecycleSelf the target is the unit to
// return to, for AttackToTarget the one to hit.
void AutoRotationProjectile::ResetTarget(ICharacter* target_, AutoRotationType autoRotationType) {
    RW_PATCH(AutoRotationProjectile, ResetTarget, target_, autoRotationType);
    mCurAutoRotationType = autoRotationType;
    target = LiveRef<ICharacter>(target_);
}

void AutoRotationProjectile::DestroyThis() {
    RW_PATCH(AutoRotationProjectile, DestroyThis);
    // Once: a projectile that has ended is back in its pool.
    if (IsNull()) return;
    DestorySelf(nullptr);
}

void AutoRotationProjectile::TryDestroy() {
    RW_PATCH(AutoRotationProjectile, TryDestroy);
    // Leaves the cache while mCharacter is still known, because the clear empties that reference.
    if (ICharacter* unit = mCharacter.Get()) unit->OnRemoveChacheProJectile(this);
    DestroyThis();
}

bool AutoRotationProjectile::CheckTimeOut(float time) {
    RW_PATCH(AutoRotationProjectile, CheckTimeOut, time);
    if (time <= 0.0f) TryDestroy();
    return time > 0.0f;
}

void AutoRotationProjectile::ProjectileTriggerWall(ICharacter* wall) {
    RW_PATCH(AutoRotationProjectile, ProjectileTriggerWall, wall);
}

void AutoRotationProjectile::ApplyInRange(std::vector<std::shared_ptr<Buff>>& list, ICharacter* unit) {
    IBuffsLinks& buffs = BattleLinks::Buffs();
    // Walks from the back. Fly buffs were stored in reverse by SpawnBuffs, so they are applied in
    // the row's order, while attack buffs run from the newest to the oldest.
    for (std::size_t i = list.size(); i-- > 0;) {
        Buff& buff = *list[i];
        const FindTargetRangeType* filter = buffs.BuffFindTargetRange(buff);
        if (!filter || !FastFindTargetMgr::IsRangeTarget(unit, *filter, this)) continue;
        // The target must be set before the buff is applied, so that it acts on this unit alone.
        // The buff stays in the list for the next unit touched.
        buffs.SetSingleTarget(buff, unit);
        buffs.ApplySpawnedBuff(buff, skillId, false);
    }
}

void AutoRotationProjectile::ProjectileTriggerEnter(engine::Collider* other) {
    RW_PATCH(AutoRotationProjectile, ProjectileTriggerEnter, other);
    if (SenderGone() || !other) return;
    engine::GameObject* go = other->GetGameObject();
    if (!go) return;
    if (ICharacter* unit = mCharacter.Get(); unit && unit->IsForceOneCrit() && !unit->IsHangUpMode())
        unit->PlayCritSound(skillId);
    const int layer = go->Layer();
    if (layer != FastLayerMask::Soldier_LayerValue() && layer != FastLayerMask::Enemy_LayerValue()) return;
    ICharacter* unit = FastCasterCacheExtend::FastGetCache<ICharacter>(go);
    // Another projectile carries its sender's layer but is no unit: nothing to buff or to count.
    if (!unit) return;
    ProjectileFactory::Instance().CountHit();
    // On the attack run each unit touched gets the attack buffs that accept it, but only the aimed
    // one ends the flight. In the other states the fly buffs apply and no contact ends it.
    if (mCurAutoRotationType == AutoRotationType::AttackToTarget) {
        ApplyInRange(FireCheckBuffList, unit);
        ICharacter* aimed = target.Get();
        engine::GameObject* aimedObject = aimed ? aimed->GameObject() : nullptr;
        if (aimedObject && aimedObject->InstanceId() == go->InstanceId()) {
            _target = LiveRef<ICharacter>(aimed);
            UpMapBuffLog(aimed);
            DestorySelf(aimed);
            // Leaves at once, since the projectile has ended and must not count this contact as a
            // penetration.
            return;
        }
    } else {
        ApplyInRange(FlyCheckBuffList, unit);
    }
    engine::GameObject* own = GameObject();
    // Units on the projectile's own layer are not counted. The count rises after the buffs were
    // applied, so the first unit passed meets WeakFactor with 0 and the second with 1.
    if (own && layer != own->Layer()) ++penetrateCnt;
}

void AutoRotationProjectile::DestorySelfSpc() {
    RW_PATCH(AutoRotationProjectile, DestorySelfSpc);
    if (ICharacter* unit = mCharacter.Get()) unit->OnRemoveChacheProJectile(this);
}

// _target is set only on contact with the aimed unit, so running out of life or missing the target
// shows no end effect.
void AutoRotationProjectile::SpawnDestoryEffect() {
    RW_PATCH(AutoRotationProjectile, SpawnDestoryEffect);
    ICharacter* hit = _target.Get();
    if (!hit) return;
    BattleLinks::Presentation().ShowEffect(EffectDestroyName(), this, hit);
    _target = nullptr;
}

void AutoRotationProjectile::OnDestroyClearCache() {
    RW_PATCH(AutoRotationProjectile, OnDestroyClearCache);
    Projectile::OnDestroyClearCache();
    // Every end clears the projectile before DestorySelfSpc runs: it leaves its unit's cache here,
    // or a pooled (and later reused) object would stay there to be commanded.
    if (ICharacter* unit = mCharacter.Get()) unit->OnRemoveChacheProJectile(this);
    // Emptied only after the removal above, which needs it. A later DestorySelfSpc then finds no
    // unit and does nothing.
    mCharacter = nullptr;
    mCentrePos = engine::Vector3::Zero();
    // Back to kUnset, so a reused projectile resolves its next attack and return points afresh
    // instead of flying to the old ones.
    mAttackToTargetPos = kUnset;
    mRecycleSelfPos = kUnset;
    IBuffsLinks& buffs = BattleLinks::Buffs();
    for (const std::shared_ptr<Buff>& buff : FireCheckBuffList)
        if (buff) buffs.RecycleBuff(*buff);
    FireCheckBuffList.clear();
    // Cleared together with the buffs; ids left behind would make TryAddBuffId refuse them in the
    // next flight.
    mFireCheckBuffIds.clear();
    _target = nullptr;
}

void AutoRotationProjectile::OnAddFastCache() {
    RW_PATCH(AutoRotationProjectile, OnAddFastCache);
    Projectile::OnAddFastCache();
}

void AutoRotationProjectile::OnDestroyFastCaster() {
    RW_PATCH(AutoRotationProjectile, OnDestroyFastCaster);
    Projectile::OnDestroyFastCaster();
}

// Projectile: the trigger contacts, the end and its area buffs, the life timer and the tornado's
// battle log.
#include <string>

#include "assets/pool_manager.h"
#include "assets/projectile_attachment.h"
#include "battle/flow/game_ctrl.h"
#include "battle/skills/projectile.h"
#include "battle/skills/projectile_factory.h"
#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_targeting_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "util/asset_utility.h"
#include "util/fast_layer_mask.h"

namespace {

// Set, not destroyed, and its object still there.
bool UnitPresent(ICharacter* unit) {
    return unit && !unit->IsNull() && unit->GameObject();
}

}  // namespace

bool Projectile::SenderGone() {
    return !UnitPresent(senderCharacter.Get());
}

void Projectile::ProjectileTriggerWall(ICharacter* wall) {
    RW_PATCH(Projectile, ProjectileTriggerWall, wall);
    DestorySelf(wall);
}

void Projectile::ProjectileTriggerEnter(engine::Collider* other) {
    RW_PATCH(Projectile, ProjectileTriggerEnter, other);
    if (SenderGone() || !other) return;
    engine::GameObject* go = other->GetGameObject();
    if (!go) return;
    ICharacter* sender = senderCharacter.Get();
    if (sender->IsForceOneCrit() && !sender->IsHangUpMode()) sender->PlayCritSound(skillId);
    const int layer = go->Layer();
    if (layer == FastLayerMask::WorldObj_LayerValue()) {
        DestorySelf(nullptr);
        return;
    }
    if (const std::string& name = go->Name(); name == "chengqiang01" || name == "chengqiang02") {
        ProjectileTriggerWall(FastCasterCacheExtend::FastGetCache<ICharacter>(go));
        return;
    }
    if (layer != FastLayerMask::Soldier_LayerValue() && layer != FastLayerMask::Enemy_LayerValue()) return;
    ICharacter* unit = FastCasterCacheExtend::FastGetCache<ICharacter>(go);
    // Another projectile carries its sender's layer but is no unit: nothing to end on, buff or
    // count as passed (its damage would weaken for every arrow it crossed).
    if (!unit) return;
    ProjectileFactory::Instance().CountHit();
    // The ending test: its own target without a filter, else any unit the filter takes.
    if (!FindTargetRange()) {
        ICharacter* aimed = target.Get();
        engine::GameObject* aimedObject = aimed ? aimed->GameObject() : nullptr;
        if (aimedObject && aimedObject->InstanceId() == go->InstanceId()) {
            UpMapBuffLog(unit);
            DestorySelf(unit);
            return;
        }
    } else if (FastFindTargetMgr::IsRangeTarget(unit, mDestoryFindTargetRangeType, this)) {
        UpMapBuffLog(unit);
        DestorySelf(unit);
        return;
    }
    // Passing through: the fly buffs that take the unit, last to first.
    IBuffsLinks& buffs = BattleLinks::Buffs();
    for (std::size_t i = FlyCheckBuffList.size(); i-- > 0;) {
        Buff& buff = *FlyCheckBuffList[i];
        const auto* appointed = buffs.BuffAppointhero(buff);
        bool takes = false;
        if (appointed && !appointed->empty()) {
            takes = FasterFindTargetMgr::IsAppointhero(unit, *appointed);
        } else if (const FindTargetRangeType* filter = buffs.BuffFindTargetRange(buff)) {
            takes = FastFindTargetMgr::IsRangeTarget(unit, *filter, this);
        }
        if (!takes) continue;
        buffs.SetSingleTarget(buff, unit);
        buffs.ApplySpawnedBuff(buff, skillId, false);
    }
    engine::GameObject* own = GameObject();
    if (own && layer != own->Layer()) ++penetrateCnt;
}

void Projectile::DestorySelf(ICharacter* targetObj) {
    RW_PATCH(Projectile, DestorySelf, targetObj);
    // An ended projectile's object is already back in the pool: a second end would give it back
    // twice (a path and a timer may both end it).
    if (!Alive(this)) return;
    ProjectileFactory::Instance().CountEnd();
    // 1: back to the effect pool (deactivated where it is).
    if (PoolManager* pool = PoolManager::Instance.Get())
        pool->PushHash(PoolManager::KeyHash(AssetUtility::GetEffectPrefabAsset(ModelName())), GameObject());
    // 2-3: the end sound and effect.
    ICharacter* owner = Owner();
    const bool ownerHangUp = owner && owner->IsHangUpMode();
    if (owner && !ownerHangUp) {
        const std::string& music = DestoryMusic();
        if (!music.empty() && music != "0" && music != "-1") BattleLinks::Audio().PlaySound(music, 1.0f);
    }
    if (const std::int32_t effect = EffectDestroyName(); effect != 0 && effect != -1) SpawnDestoryEffect();
    // 4-5: the end buffs, then what sticks in the unit it ended on.
    AreaDamage(targetObj, ownerHangUp);
    if (UnitPresent(targetObj) && tbProjectileData)
        if (auto* fighter = dynamic_cast<IAttachmentFighter*>(targetObj))
            if (PoolManager* pool = PoolManager::Instance.Get())
                pool->AddAttachment(*tbProjectileData, mBornPoint, fighter);
    // 6-7: detached from its host (which clears it), then the path's own clean-up.
    std::shared_ptr<FakeBehaviour> keep = shared_from_this();
    FakeBehaviourManager::Destroy(this);
    DestorySelfSpc();
}

void Projectile::AreaDamage(ICharacter* targetObj, bool isHangUp) {
    RW_PATCH(Projectile, AreaDamage, targetObj, isHangUp);
    if (SenderGone()) return;
    ICharacter* unit = targetObj && targetObj->Hp() > 0.0f ? targetObj : nullptr;
    IBuffsLinks& buffs = BattleLinks::Buffs();
    const engine::Vector3 position = Position();
    const engine::Vector3 forward = Forward();
    const engine::Vector3 right = Right();
    for (std::size_t i = DestroyBuffList.size(); i-- > 0;) {
        Buff& buff = *DestroyBuffList[i];
        buffs.SetRangeTargets(buff, unit, position, forward, right, isHangUp);
        buffs.ApplySpawnedBuff(buff, skillId, false);
    }
}

void Projectile::SpawnDestoryEffect() {
    RW_PATCH(Projectile, SpawnDestoryEffect);
    BattleLinks::Presentation().ShowEffect(EffectDestroyName(), this, this);
}

engine::Coroutine Projectile::StartLifetimer(float time) {
    co_await engine::WaitForSeconds(time);
    DestorySelf(nullptr);
}

void Projectile::UpMapBuffLog(ICharacter* other) {
    RW_PATCH(Projectile, UpMapBuffLog, other);
    if (!other) return;
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl || ctrl->environmentalType != GameCtrl::EnvironmentalType::Tornado ||
        ctrl->curGameStatus != GameCtrl::GameStatus::Fighting)
        return;
    BattleLinks::Targeting().BuffFired(*other, MBuffID());
}

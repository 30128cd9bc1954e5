// The damage-modifier handlers of BuffManager: damage adds by target kind (keyed by buff id: each
// id's kinds go at that id's own time), extra damage taken, life steal, thorns and hit triggers.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle/buffs/buff_manager.h"
#include "battle/skills/skill.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"

namespace {
// Each name is given to NamedHandler when a buff starts and used again to remove the entry when it
// ends, so both uses must agree. The damage-add name is joined with the buff id; the other names
// are used bare, so their entry is the same whatever the buff id.
constexpr const char* kDamageAddKey = "DamageAddRecoverSpc";
constexpr const char* kExtraKey = "ExtraDamgeRecoverSpc";
constexpr const char* kBloodKey = "BloodSuckingRecoverSpc";
constexpr const char* kThornsKey = "ThornsRecoverSpc";
constexpr const char* kPlayerHitKey = "PlayerHitRecoverSpc";
}  // namespace

// ---- damage adds

void BuffManager::DamageAdd(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                            std::vector<BuffTypeEnum> buffDamageAddStr,
                            std::vector<float> buffDamageAddFactorStr, bool toughness) {
    RW_PATCH(BuffManager, DamageAdd, buffId, buffRecoverTime, effectId, buffDamageAddStr,
             buffDamageAddFactorStr, toughness);
    TimedHandler h = NamedHandler(BuffTypeEnum::DamageAdd, kDamageAddKey, buffRecoverTime, buffId, toughness);
    // Must agree with DamageAddRecoverSpc, which removes the entry by its PerBuffId key.
    h.perBuffId = true;
    h.refuseImmune = false;
    // Off because apply calls CreatEffect itself.
    h.createEffect = false;
    h.apply = [this, effectId, kinds = buffDamageAddStr, factors = std::move(buffDamageAddFactorStr)] {
        CreatEffect(effectId);
        // Runs from last to first so that the first of two equal kinds wins: a kind listed twice
        // with 0.2 and 0.5 ends at 0.2. A kind without a factor is skipped.
        for (std::size_t i = kinds.size(); i-- > 0;)
            if (i < factors.size()) mDamageAddDictionary[kinds[i]] = factors[i];
    };
    // The kinds are moved only here, after apply has taken its copy; moved earlier, they would
    // leave apply with an empty list.
    h.undo = [this, buffId, effectId, kinds = std::move(buffDamageAddStr)] {
        DamageAddRecoverSpc(buffId, effectId, kinds);
    };
    RunTimedHandler(std::move(h));
}

void BuffManager::DamageAddRecoverSpc(std::int32_t buffId, std::int32_t effectId,
                                      const std::vector<BuffTypeEnum>& buffDamageAddStr) {
    RW_PATCH(BuffManager, DamageAddRecoverSpc, buffId, effectId, buffDamageAddStr);
    RemoveKey(BuffHandlerKeys::PerBuffId(kDamageAddKey, buffId), BuffTypeEnum::DamageAdd, true);
    // Must get the effectId that apply gave to CreatEffect, as this lowers the count of that
    // effect's name.
    DestroyEffect(effectId);
    for (BuffTypeEnum kind : buffDamageAddStr)
        mDamageAddDictionary.erase(kind);
}

float BuffManager::GetAllDamageAdd(const std::vector<BuffTypeEnum>& targetDebuffList) {
    RW_PATCH(BuffManager, GetAllDamageAdd, targetDebuffList);
    // The base is 1: no match returns 1, and stored factors 0.2 and 0.3 that both match return
    // 1.5. The loop runs over the stored kinds, so a kind that appears twice in targetDebuffList
    // still counts once.
    float sum = 1.0f;
    for (const auto& [kind, factor] : mDamageAddDictionary)
        if (std::find(targetDebuffList.begin(), targetDebuffList.end(), kind) != targetDebuffList.end())
            sum += factor;
    return sum;
}

// ---- extra damage taken

void BuffManager::ExtraDamge(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                             float extraRatio, float extraDamge, bool overlay, bool toughness) {
    RW_PATCH(BuffManager, ExtraDamge, buffId, buffRecoverTime, effectId, extraRatio, extraDamge, overlay,
             toughness);
    TimedHandler h = NamedHandler(BuffTypeEnum::ExtraDamge, kExtraKey, buffRecoverTime, buffId, toughness);
    h.refuseImmune = false;
    h.createEffect = false;
    h.apply = [=, this] {
        if (mCharacter) {
            // With overlay, a unit at 0.1 given 0.2 goes to 0.3; without it, the unit ends at 0.2.
            // extraDamge follows the same rule.
            mCharacter->SetExtraDamgeProp(overlay ? mCharacter->ExtraDamgeProp() + extraRatio : extraRatio);
            mCharacter->SetExtraDamge(overlay ? mCharacter->ExtraDamge() + extraDamge : extraDamge);
        }
        // Dropping the effect before asking for it keeps a renewed buff from piling up holders:
        // with no other holder the count goes 1, 0, 1, so the single DestroyEffect in the undo
        // ends it.
        DestroyEffect(effectId);
        CreatEffect(effectId);
    };
    h.undo = [this, effectId] { ExtraDamgeRecoverSpc(effectId); };
    RunTimedHandler(std::move(h));
}

void BuffManager::ExtraDamgeRecoverSpc(std::int32_t effectId) {
    RW_PATCH(BuffManager, ExtraDamgeRecoverSpc, effectId);
    curBuffRecover.erase(kExtraKey);
    mBuffList.erase(BuffTypeEnum::ExtraDamge);
    DestroyEffect(effectId);
    if (!mCharacter) return;
    // Both amounts go to 0 whatever was stacked: after two overlays of 0.2 the unit is left with
    // 0, not 0.2.
    mCharacter->SetExtraDamgeProp(0.0f);
    mCharacter->SetExtraDamge(0.0f);
}

// ---- life steal

void BuffManager::BloodSucking(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                               float bloodSuckingFactor, float bloodSuckingValue,
                               std::int32_t bloodSuckingActionEffectIds, bool attackOrHit) {
    RW_PATCH(BuffManager, BloodSucking, buffId, buffRecoverTime, effectId, bloodSuckingFactor,
             bloodSuckingValue, bloodSuckingActionEffectIds, attackOrHit);
    if (IsWall()) return;
    StopCoroutine(std::string("BloodSuckingRecover"));
    CreatEffect(effectId);
    // Set outside h.apply, because a time of 0 or less returns below before a handler is made, and
    // the values must hold in that case too.
    if (mCharacter) {
        mCharacter->SetBloodSuckingFactor(bloodSuckingFactor);
        mCharacter->SetBloodSuckingValue(bloodSuckingValue);
        mCharacter->SetBloodSuckingEffectId(bloodSuckingActionEffectIds);
        mCharacter->SetBloodAttackOrHit(attackOrHit);
        mCharacter->SetBBloodSucking(true);
    }
    // Without a time the life steal stays on.
    if (buffRecoverTime <= 0.0f) return;
    TimedHandler h = NamedHandler(BuffTypeEnum::BloodSucking, kBloodKey, buffRecoverTime, buffId, false);
    h.refuseImmune = false;
    h.createEffect = false;
    h.undo = [this, effectId] { BloodSuckingRecoverSpc(effectId); };
    RunTimedHandler(std::move(h));
}

void BuffManager::BloodSuckingRecoverSpc(std::int32_t effectId) {
    RW_PATCH(BuffManager, BloodSuckingRecoverSpc, effectId);
    curBuffRecover.erase(kBloodKey);
    mBuffList.erase(BuffTypeEnum::BloodSucking);
    DestroyEffect(effectId);
    if (!mCharacter) return;
    mCharacter->SetBBloodSucking(false);
    mCharacter->SetBloodSuckingFactor(0.0f);
    mCharacter->SetBloodSuckingValue(0.0f);
    // The same -1 that the Parse record starts with and that NoEffect reads as no effect.
    mCharacter->SetBloodSuckingEffectId(-1);
}

// ---- thorns

void BuffManager::Thorns(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                         float thornsFactor, float thornsValue, std::int32_t thornsActionEffectIds,
                         std::int32_t skillid) {
    RW_PATCH(BuffManager, Thorns, buffId, buffRecoverTime, effectId, thornsFactor, thornsValue,
             thornsActionEffectIds, skillid);
    if (IsWall()) return;
    StopCoroutine(std::string("ThornsRecover"));
    CreatEffect(effectId);
    if (mCharacter) {
        mCharacter->SetThornsFactor(thornsFactor);
        mCharacter->SetThornsValue(thornsValue);
        mCharacter->SetThornsEffectId(thornsActionEffectIds);
        mCharacter->SetBThorns(true);
        mCharacter->SetThornsSkillId(skillid);
    }
    // Without a time there is no handler and so no timed undo: the thorns stay on.
    if (buffRecoverTime <= 0.0f) return;
    TimedHandler h = NamedHandler(BuffTypeEnum::Thorns, kThornsKey, buffRecoverTime, buffId, false);
    h.refuseImmune = false;
    h.createEffect = false;
    h.undo = [this, effectId] { ThornsRecoverSpc(effectId); };
    RunTimedHandler(std::move(h));
}

void BuffManager::ThornsRecoverSpc(std::int32_t effectId) {
    RW_PATCH(BuffManager, ThornsRecoverSpc, effectId);
    curBuffRecover.erase(kThornsKey);
    mBuffList.erase(BuffTypeEnum::Thorns);
    DestroyEffect(effectId);
    // The entry and the effect are dropped first, so this return skips only the settings on the
    // unit.
    if (!mCharacter) return;
    mCharacter->SetBThorns(false);
    mCharacter->SetThornsFactor(0.0f);
    mCharacter->SetThornsValue(0.0f);
    mCharacter->SetThornsEffectId(-1);
}

// ---- hit triggers

void BuffManager::PlayerHit(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                            std::vector<SkillTypeEnum> _skillTypeEnums, std::vector<std::int32_t> _userBuffs,
                            std::vector<std::int32_t> _targets) {
    RW_PATCH(BuffManager, PlayerHit, buffId, buffRecoverTime, effectId, _skillTypeEnums, _userBuffs,
             _targets);
    TimedHandler h = NamedHandler(BuffTypeEnum::PlayerHit, kPlayerHitKey, buffRecoverTime, buffId, false);
    h.refuseImmune = false;
    h.refuseNoTime = false;
    h.createEffect = false;
    // Captures copies, since the arguments of this call are gone if the handler runs apply or undo
    // after the method has returned.
    h.apply = [=, this] {
        CreatEffect(effectId);
        if (!mCharacter) return;
        auto& bySkill = mCharacter->TriggerBuffBySkillId();
        auto& exempt = mCharacter->TriggerBuffByTargets();
        // A new buff replaces the old triggers instead of adding to them, so both maps are emptied
        // before either is filled.
        bySkill.clear();
        exempt.clear();
        for (std::int32_t id : _targets)
            exempt[id] = true;
        ::SkillReleaser* releaser = mCharacter->SkillReleaser();
        // Without a releaser the target ids stay entered, but no skill gets a buff list.
        if (!releaser) return;
        for (SkillTypeEnum kind : _skillTypeEnums) {
            Skill* skill = releaser->TryCompSkillType(kind);
            if (!skill) continue;
            // Lists are keyed by realSkillId, and two kinds may lead to one skill: buffs 7 and 8
            // for two kinds that both give skill 30 are stored as 7, 8, 7, 8.
            auto& list = bySkill[skill->realSkillId];
            list.insert(list.end(), _userBuffs.begin(), _userBuffs.end());
        }
    };
    h.undo = [this, effectId] { PlayerHitRecoverSpc(effectId); };
    RunTimedHandler(std::move(h));
}

void BuffManager::PlayerHitRecoverSpc(std::int32_t effectId) {
    RW_PATCH(BuffManager, PlayerHitRecoverSpc, effectId);
    curBuffRecover.erase(kPlayerHitKey);
    mBuffList.erase(BuffTypeEnum::PlayerHit);
    if (mCharacter) {
        // apply clears both maps before filling them, so they hold one buff's triggers at a time
        // and can be emptied whole here.
        mCharacter->TriggerBuffBySkillId().clear();
        mCharacter->TriggerBuffByTargets().clear();
    }
    DestroyEffect(effectId);
}

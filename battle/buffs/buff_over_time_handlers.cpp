// Damage and healing over time on BuffManager: damage records per buff id that stack and tick,
// cure records replaced per buff id or one heal at once, and the effect-only HpRecover.
#include <memory>
#include <string>
#include <utility>

#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buffs_detail.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/coroutine.h"

namespace {

using buffs_detail::AfterSeconds;

}  // namespace

// The first application of a buff id builds a record. Another one, while that record is in the
// dictionary, only restacks it through Superposition, so its interval, its stack limit and the
// effect count stay as the first application set them.
void BuffManager::OngoingDamage(std::int32_t buffId, ICharacter* damageSender, float buffRecoverTime,
                                std::int32_t effectId, float damage, float intervalTime,
                                std::int32_t maxSuperPostionNum, float damgeMaxProHp, std::int32_t _skillId,
                                bool toughness) {
    RW_PATCH(BuffManager, OngoingDamage, buffId, damageSender, buffRecoverTime, effectId, damage,
             intervalTime, maxSuperPostionNum, damgeMaxProHp, _skillId, toughness);
    if (IsWall() || TryTiggerImmune(BuffTypeEnum::OngoingDamage)) return;
    if (auto it = mOngoingDamageBuffDict.find(buffId); it != mOngoingDamageBuffDict.end()) {
        it->second->Superposition(damageSender, damage, damgeMaxProHp, buffRecoverTime);
        return;
    }
    // The scaled duration is tested again because scaling may leave nothing of it; in that case
    // neither a record nor an effect is made.
    const float duration = ScaleByTenacity(buffRecoverTime, toughness);
    if (duration <= 0.0f) return;
    auto record = std::make_shared<OngoingDamageBuff>();
    record->Init(buffId, effectId, damageSender, duration, damage, intervalTime, maxSuperPostionNum,
                 damgeMaxProHp, _skillId);
    mOngoingDamageBuffDict[buffId] = std::move(record);
    // Several buff ids may share one effect id, so uses are counted and the effect is created only
    // for the first: two buffs with effect 7 leave one effect and a count of 2. An entry that is
    // present, whatever its count, keeps a new effect from being created.
    if (auto count = mOngoingDamageEffctNumDict.find(effectId); count != mOngoingDamageEffctNumDict.end()) {
        mOngoingDamageEffctNumDict[effectId] = count->second + 1;
    } else {
        mOngoingDamageEffctNumDict[effectId] = 1;
        CreatEffect(effectId);
    }
    TriggerBuff(BuffWait::Seconds(duration), buffId, BuffTypeEnum::OngoingDamage);
}

// A time of 0 or less heals at once from a record that is never stored. A positive time only
// stores the record, and no hit points are added here.
void BuffManager::Cure(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                       float casterCureUpProp, float casterAtk, float atkProp, float maxHpPro,
                       float cureInterval) {
    RW_PATCH(BuffManager, Cure, buffId, buffRecoverTime, effectId, casterCureUpProp, casterAtk, atkProp,
             maxHpPro, cureInterval);
    if (IsWall() || TryTiggerImmune(BuffTypeEnum::Cure)) return;
    // Must come before UseBuffNow, which is given the dereferenced unit.
    if (!mCharacter || mCharacter->IsNull() || mCharacter->BDead()) return;
    auto record = std::make_shared<ChangeHpBuffType>();
    record->Init(buffId, effectId, buffRecoverTime, casterAtk, casterCureUpProp, atkProp, maxHpPro,
                 cureInterval, true);
    if (buffRecoverTime <= 0.0f) {
        CreatEffect(effectId);
        record->UseBuffNow(*mCharacter);
        return;
    }
    // Cures of one buff id do not stack: the old record is cleared and its slot overwritten, so
    // the new end, amounts and interval replace the old ones whole.
    if (auto it = mChangeHpBuffTypeDict.find(buffId); it != mChangeHpBuffTypeDict.end())
        it->second->ClearMemory();
    mChangeHpBuffTypeDict[buffId] = std::move(record);
}

void BuffManager::HpRecover(float buffRecoverTime, std::int32_t effectId, float hpFactor) {
    RW_PATCH(BuffManager, HpRecover, buffRecoverTime, effectId, hpFactor);
    if (IsWall()) return;
    // The earlier wait is stopped first, or it would destroy the effect that the newer application
    // shows. With 5 s applied at 0 and again at 3, the effect ends at 8, not at 5.
    StopCoroutine(std::string("HpRecoverRecover"));
    // The callback may run after the manager is gone, so it reads this flag through a weak pointer
    // before it touches any member.
    std::weak_ptr<bool> alive = m_alive;
    StartCoroutine(std::string("HpRecoverRecover"), AfterSeconds(buffRecoverTime, [this, alive, effectId] {
                       const std::shared_ptr<bool> live = alive.lock();
                       if (live && *live) HpRecoverRecoverSpc(effectId);
                   }));
    DestroyEffect(effectId);
    CreatEffect(effectId);
}

void BuffManager::HpRecoverRecoverSpc(std::int32_t effectId) {
    RW_PATCH(BuffManager, HpRecoverRecoverSpc, effectId);
    DestroyEffect(effectId);
}

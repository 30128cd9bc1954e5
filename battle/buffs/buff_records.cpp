/*
 * Holds the state of buffs that BuffManager keeps on a unit: damage, cures, attribute changes,
 * watches, shields, stacking marks and immunities. Init fills a record and turns a duration into
 * an end on the game clock. The ticking records then answer CanUse, and the call that uses them
 * stamps the time from which the next interval counts. A record is ended early by clearing it, not
 * by removing itself from its container. Watches, shields, marks and immunities can spawn further
 * buffs through BuffFactory and apply them with the skill id they stored.
 */
#include "battle/buffs/buff_records.h"

#include <algorithm>
#include <utility>

#include "battle/buffs/buff.h"
#include "battle/buffs/buff_factory.h"
#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buff_value_counts.h"
#include "battle/buffs/buffs_detail.h"
#include "battle/units/i_character.h"
#include "config/data_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "util/observer_dictionary.h"

namespace {

using buffs_detail::Alive;
using buffs_detail::Now;

// Lasting records: a duration of exactly 0 (a restack: 0 or less) lasts 9999 s.
constexpr float kNeverCleanTime = 9999.0f;

// The clock is a float sum of frame steps from the process's start: an end or an interval that
// falls on a frame is reached at that frame whatever the clock stood at when the record began
// (a later battle of one process, a longer start-up), not one frame later by rounding.
constexpr float kClockSlack = 1e-3f;

// An end of 5.0 is reached at 4.9995, because 4.9995 plus the slack of 0.001 is 5.0005.
bool Reached(float now, float end) {
    return now + kClockSlack >= end;
}

// A last time of exactly 0 means not used yet, so the first use comes at once and not after one
// interval. With an interval of 1 and a last use at 10, the next is allowed from about 10.999.
bool IntervalPassed(float last, float interval) {
    return last == 0.0f || Now() - last + kClockSlack >= interval;
}

}  // namespace

bool BuffTimedRecord::IsFinished() const {
    RW_PATCH(BuffTimedRecord, IsFinished);
    // The field holds the end on the clock, not a length, so setting it to 0 makes a record
    // finished at the next test.
    return Reached(Now(), mBuffRecoverTime);
}

// ---- damage over time

void OngoingDamageBuff::Init(std::int32_t buffId, std::int32_t effect, ICharacter* sender,
                             float buffRecoverTime, float dmg, float interval, std::int32_t maxCount,
                             float maxProHp, std::int32_t skillId) {
    RW_PATCH(OngoingDamageBuff, Init, buffId, effect, sender, buffRecoverTime, dmg, interval, maxCount,
             maxProHp, skillId);
    mBuffId = buffId;
    effectId = effect;
    buffSender = LiveRef<ICharacter>(sender);
    mBuffRecoverTime = Now() + buffRecoverTime;
    damage = dmg;
    intervalTime = interval;
    maxSuperpositionCount = maxCount;
    damgeMaxProHp = maxProHp;
    mSkillId = skillId;
    // The first application counts as one stack; a count of 0 would make each tick worth nothing.
    superpositionCount = 1;
    lastEffectTime = 0.0f;
}

// The newest application sets the sender and the amounts for all stacks: 10 damage followed by 20
// makes a tick of 20 * 2 = 40, not 30. The last tick time is left alone, so a restack neither
// delays nor hastens the next tick.
void OngoingDamageBuff::Superposition(ICharacter* newBuffSender, float newDamage, float newDamgeMaxProHp,
                                      float newBuffRecoverTime) {
    RW_PATCH(OngoingDamageBuff, Superposition, newBuffSender, newDamage, newDamgeMaxProHp,
             newBuffRecoverTime);
    buffSender = LiveRef<ICharacter>(newBuffSender);
    damage = newDamage;
    damgeMaxProHp = newDamgeMaxProHp;
    mBuffRecoverTime = Now() + newBuffRecoverTime;
    // At the limit the count stays, but the end and the amounts above have still been renewed.
    if (superpositionCount < maxSuperpositionCount) ++superpositionCount;
}

// Returns the damage of one tick and stamps its time; the caller has to take the hit points. With
// damage 10, a share of 0.02, 1000 maximum HP and 3 stacks, the result is (10 + 20) * 3 = 90.
float OngoingDamageBuff::UseDamgeBuff(float maxHp) {
    RW_PATCH(OngoingDamageBuff, UseDamgeBuff, maxHp);
    lastEffectTime = Now();
    return (damage + damgeMaxProHp * maxHp) * static_cast<float>(superpositionCount);
}

bool OngoingDamageBuff::CanUse() {
    RW_PATCH(OngoingDamageBuff, CanUse);
    return IntervalPassed(lastEffectTime, intervalTime);
}

void OngoingDamageBuff::ClearMemory() {
    RW_PATCH(OngoingDamageBuff, ClearMemory);
    // An end of 0 is in the past, so IsFinished holds from now on.
    mBuffRecoverTime = 0.0f;
    buffSender = nullptr;
}

// ---- healing over time

void ChangeHpBuffType::Init(std::int32_t buffId, std::int32_t effect, float buffRecoverTime, float casterAtk,
                            float cureUpProp, float atkProp, float maxHpProp, float interval, bool gain) {
    RW_PATCH(ChangeHpBuffType, Init, buffId, effect, buffRecoverTime, casterAtk, cureUpProp, atkProp,
             maxHpProp, interval, gain);
    mBuffId = buffId;
    effectId = effect;
    mBuffRecoverTime = Now() + buffRecoverTime;
    mCasterAtk = casterAtk;
    casterCureUpProp = cureUpProp;
    mAtckPropValue = atkProp;
    mMaxHpPropValue = maxHpProp;
    intervalTime = interval;
    isGainBuff = gain;
    lastEffectTime = 0.0f;
}

// The caster's attack and cure bonus are those stored at Init, while maximum HP and the weakness
// ratio are read from the unit at each use. Attack 200 at 0.5 plus 1000 maximum HP at 0.1 gives
// 200; a bonus of 0.2 and a ratio of 1 make it 240.
void ChangeHpBuffType::UseBuffNow(ICharacter& unit) {
    RW_PATCH(ChangeHpBuffType, UseBuffNow, unit);
    lastEffectTime = Now();
    lastHealed = 0.0f;
    // A record that is no gain heals nothing, yet its interval has been stamped and lastHealed
    // reads 0.
    if (!isGainBuff) return;
    const float before = unit.Hp();
    unit.AddHp((mCasterAtk * mAtckPropValue + unit.MaxHp() * mMaxHpPropValue) * (1.0f + casterCureUpProp) *
               unit.GetWeaknessRatio());
    // Counts what the unit really gained, not what was asked for: going from 950 to 1000 counts 50
    // even for a heal of 240. A drop counts as 0.
    lastHealed = std::max(0.0f, unit.Hp() - before);
    BuffValueCounts::Of(&unit).healed += lastHealed;
}

bool ChangeHpBuffType::CanUse() {
    RW_PATCH(ChangeHpBuffType, CanUse);
    return IntervalPassed(lastEffectTime, intervalTime);
}

// ---- attribute changes

void AttrChangeBuff::Init(std::int32_t buffId, std::int32_t effect, AttrEnum attr, float buffRecoverTime,
                          SpecValueType type, float value, std::int32_t maxCount, bool ttt) {
    RW_PATCH(AttrChangeBuff, Init, buffId, effect, attr, buffRecoverTime, type, value, maxCount, ttt);
    mBuffId = buffId;
    effectId = effect;
    attrName = attr;
    mSpecValueType = type;
    mSpecValue = value;
    maxSuperpositionCount = maxCount;
    tttignore = ttt;
    isNeverClean = buffRecoverTime == 0.0f;
    mBuffRecoverTime = Now() + (isNeverClean ? kNeverCleanTime : buffRecoverTime);
    superpositionCount = 1;
    // A change of exactly 0 counts as a gain.
    isGainBuff = value >= 0.0f;
}

// Only the end and the count change; the value per stack stays as Init set it.
void AttrChangeBuff::Superposition(float newBuffRecoverTime) {
    RW_PATCH(AttrChangeBuff, Superposition, newBuffRecoverTime);
    if (newBuffRecoverTime <= 0.0f) {
        isNeverClean = true;
        newBuffRecoverTime = kNeverCleanTime;
    }
    mBuffRecoverTime = Now() + newBuffRecoverTime;
    if (superpositionCount < maxSuperpositionCount) ++superpositionCount;
}

// ---- watches

void MonitorAttributeBuffType::Init(std::int32_t buffId, std::int32_t skillId, float buffRecoverTime,
                                    float interval, bool gain, std::vector<MonitorAttributeData> datas,
                                    const std::vector<ICharacter*>& targets, std::int32_t userCount) {
    RW_PATCH(MonitorAttributeBuffType, Init, buffId, skillId, buffRecoverTime, interval, gain, datas, targets,
             userCount);
    mBuffId = buffId;
    mSkillId = skillId;
    mBuffRecoverTime = Now() + buffRecoverTime;
    mIntervalTime = interval;
    mIsGainBuff = gain;
    mMonitorAttributeDatas = std::move(datas);
    // Runs parallel to the entries by index, so both must keep the same length and order. A time
    // of 0 marks an entry that has not fired.
    LastUseTIme.assign(mMonitorAttributeDatas.size(), 0.0f);
    // Targets are read again through Get() at each update, which may give null for a unit that has
    // gone.
    mTargetCaster.clear();
    for (ICharacter* unit : targets)
        mTargetCaster.emplace_back(unit);
    mUserCount = userCount;
    mLastEffectTime = 0.0f;
    mCurUserCount = 0;
    mBuffTemps.clear();
}

bool MonitorAttributeBuffType::CanUse() {
    RW_PATCH(MonitorAttributeBuffType, CanUse);
    return IntervalPassed(mLastEffectTime, mIntervalTime);
}

// Tests each watched unit against each entry, gathers the matching units per entry and applies
// that entry's buff to them in one go. The buff is spawned for the given unit, and the matches are
// its targets.
void MonitorAttributeBuffType::UpdateAttributeChangeByTarget(ICharacter& unit) {
    RW_PATCH(MonitorAttributeBuffType, UpdateAttributeChangeByTarget, unit);
    mLastEffectTime = Now();
    if (!Alive(&unit)) return;
    std::vector<ICharacter*> found;
    // Entries are examined from last to first, so later ones have first claim on the shared use
    // count.
    for (std::size_t e = mMonitorAttributeDatas.size(); e-- > 0;) {
        const MonitorAttributeData& data = mMonitorAttributeDatas[e];
        found.clear();
        // An entry cooling down waits by itself; the others are still examined.
        if (LastUseTIme[e] > 0.0f && !IntervalPassed(LastUseTIme[e], data.CD)) continue;
        // Walking backwards lets a unit be erased in the loop: only units already examined shift
        // down.
        for (std::size_t i = mTargetCaster.size(); i-- > 0;) {
            ICharacter* target = mTargetCaster[i].Get();
            if (!Alive(target)) {
                // A dead (or gone) unit leaves the watch; the rest are still examined.
                mTargetCaster.erase(mTargetCaster.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            float value = 0.0f;
            if (data.IsHp)
                value = target->Hp();
            else
                target->DictAttrsData().TryGetValue(data.AttributeName, value);
            float tested = value;
            // Type 0 tests the value as a percentage of its base, which is maximum HP or the
            // attribute's initial value; type 1 tests the raw value; other types match nothing. An
            // HP of 300 out of 1000 is tested as 30.
            if (data.MoType == 0) {
                float base = 0.0f;
                if (data.IsHp) {
                    base = target->MaxHp();
                } else if (auto it = target->DictAttrsInitData().find(data.AttributeName);
                           it != target->DictAttrsInitData().end()) {
                    base = it->second;
                }
                // A base of 0 gives no percentage: nothing matches.
                if (base == 0.0f) continue;
                tested = value / base * 100.0f;
            } else if (data.MoType != 1) {
                continue;
            }
            // Both bounds belong to the range, so 30 matches a range of 0 to 30.
            if (tested < data.IntervalStart || tested > data.IntervalEnd) continue;
            // The count runs over matched units, not over firings, and is shared by all entries
            // until the next Init: one entry that matches three units uses up three.
            if (mCurUserCount < mUserCount) {
                found.push_back(target);
                ++mCurUserCount;
            } else {
                ClearMemory();
            }
        }
        if (found.empty()) continue;
        // The entry's waiting time starts as soon as a unit matches, even if no buff can be
        // spawned below.
        LastUseTIme[e] = Now();
        if (std::shared_ptr<Buff> buff = GetBuff(data.BuffId, unit)) {
            // The buff object is reused between firings, so its targets must be replaced before it
            // is applied.
            buff->SetTargets(found);
            buff->ApplyBuff(mSkillId, false);
        }
    }
}

// Spawns a buff once per id and keeps it until Init clears the cache. A failed spawn is kept as
// null too and is not tried again.
std::shared_ptr<Buff> MonitorAttributeBuffType::GetBuff(std::int32_t buffid, ICharacter& curCharacter) {
    RW_PATCH(MonitorAttributeBuffType, GetBuff, buffid, curCharacter);
    if (auto it = mBuffTemps.find(buffid); it != mBuffTemps.end()) return it->second;
    std::shared_ptr<Buff> buff;
    if (const ::skill* row = DataManager::Instance().GetSkillById(mSkillId))
        buff = BuffFactory::SpawnBuffByCharacter(row, buffid, &curCharacter);
    mBuffTemps[buffid] = buff;
    return buff;
}

// ---- shields

void ShieldBuffType::Init(std::int32_t buffId, std::int32_t skillId, float buffRecoverTime, float shieldValue,
                          std::vector<std::int32_t> useBuffIds, std::int32_t sort, std::int32_t effect,
                          std::int32_t curEffectId) {
    RW_PATCH(ShieldBuffType, Init, buffId, skillId, buffRecoverTime, shieldValue, useBuffIds, sort, effect,
             curEffectId);
    mBuffId = buffId;
    mSkillId = skillId;
    mBuffRecoverTime = Now() + buffRecoverTime;
    mValue = shieldValue;  // a negative amount is kept as computed: it counts as no shield
    mUseBuffIds = std::move(useBuffIds);
    Sort = sort;
    mEffect = effect;
    mCurEffectId = curEffectId;
}

// Adds a signed change and returns the sum before it is held at 0, so the caller can see what the
// shield did not absorb: 50 with a change of -80 leaves 0 and returns -30.
float ShieldBuffType::UpdateShield(float value) {
    RW_PATCH(ShieldBuffType, UpdateShield, value);
    const float s = mValue + value;
    mValue = std::max(s, 0.0f);
    // The exact comparison works because max returns the literal 0 for any sum below it.
    if (mValue == 0.0f) ClearMemory();
    return s;
}

// Adds to the time still left instead of starting again from now: an end at 25 with 5 more becomes
// 30. The amount is added as well, so a sum of 0 or less ends the shield here.
void ShieldBuffType::ResetShield(float value, float time) {
    RW_PATCH(ShieldBuffType, ResetShield, value, time);
    mBuffRecoverTime += time;
    UpdateShield(value);
}

// Covers an amount of 0 or less set by Init, which does not go through the clamp in UpdateShield.
void ShieldBuffType::CheckShieldValue() {
    RW_PATCH(ShieldBuffType, CheckShieldValue);
    if (mValue <= 0.0f) ClearMemory();
}

void ShieldBuffType::UseTriggerBuff(ICharacter& unit) {
    RW_PATCH(ShieldBuffType, UseTriggerBuff, unit);
    BuffManager* manager = unit.MBuffManager();
    if (!manager) return;
    // The shield's own effect goes first, even for a dead unit or a shield with no follow-up
    // buffs; the second effect and the buffs need both a living unit and a non-empty list.
    manager->DestroyEffect(mCurEffectId);
    if (!Alive(&unit) || mUseBuffIds.empty()) return;
    manager->CreatEffect(mEffect);
    // The loop runs over a copy, since applying a buff may change this record.
    const std::vector<std::int32_t> ids = mUseBuffIds;
    for (std::int32_t id : ids)
        UseBuff(id, unit);
}

void ShieldBuffType::UseBuff(std::int32_t buffid, ICharacter& curCharacter) {
    RW_PATCH(ShieldBuffType, UseBuff, buffid, curCharacter);
    if (std::shared_ptr<Buff> buff = BuffFactory::SpawnBuffByCharacter(mSkillId, buffid, &curCharacter))
        buff->ApplyBuff(mSkillId, true);
}

// ---- stacking marks

void SuperpositionBuffType::Init(std::int32_t buffId, std::int32_t skillId,
                                 std::vector<std::int32_t> useBuffIds, std::int32_t maxCount,
                                 ICharacter* fromTarget) {
    RW_PATCH(SuperpositionBuffType, Init, buffId, skillId, useBuffIds, maxCount, fromTarget);
    mBuffId = buffId;
    mSkillId = skillId;
    mUseBuffIds = std::move(useBuffIds);
    mMaxSuperpositionCount = maxCount;
    mFromTarget = LiveRef<ICharacter>(fromTarget);
    // Starts at 0 because Superposition raises it to 1 and fires the first buff of the list.
    mSuperpositionCount = 0;
    Superposition();
}

// Stack n applies entry n - 1 of the list. With ids 11 and 12 and a limit of 3, the calls apply
// 11, then 12, then nothing. With a limit of 2 the count stays at 2, so each further call applies
// 12 again.
void SuperpositionBuffType::Superposition() {
    RW_PATCH(SuperpositionBuffType, Superposition);
    if (mSuperpositionCount < mMaxSuperpositionCount) ++mSuperpositionCount;
    if (!mUseBuffIds.empty() && mSuperpositionCount <= static_cast<std::int32_t>(mUseBuffIds.size()))
        UseBuff(mUseBuffIds[static_cast<std::size_t>(mSuperpositionCount - 1)]);
}

void SuperpositionBuffType::UseBuff(std::int32_t buffid) {
    RW_PATCH(SuperpositionBuffType, UseBuff, buffid);
    // The buff is spawned for the unit stored as the source, which may have died or gone since, so
    // it is looked up at each use.
    ICharacter* owner = mFromTarget.Get();
    if (!Alive(owner) || owner->IsWall()) return;
    if (std::shared_ptr<Buff> buff = BuffFactory::SpawnBuffByCharacter(mSkillId, buffid, owner))
        buff->ApplyBuff(mSkillId, true);
}

// ---- immunities

void ImmuneParameter::Init(std::int32_t skillId, std::int32_t buffId,
                           std::vector<BuffTypeEnum> buffImmuneList, std::vector<std::int32_t> buffIds,
                           std::vector<std::int32_t> effects, std::int32_t count) {
    RW_PATCH(ImmuneParameter, Init, skillId, buffId, buffImmuneList, buffIds, effects, count);
    mSkillId = skillId;
    mBuffId = buffId;
    types = std::move(buffImmuneList);
    mUseBuffIds = std::move(buffIds);
    mEffects = std::move(effects);
    maxCount = count;
    // The index counts from 1: use n takes entry n - 1 of the buffs and of the effects.
    mCurUseIndex = 1;
}

bool ImmuneParameter::Lists(BuffTypeEnum type) const {
    RW_PATCH(ImmuneParameter, Lists, type);
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Limits the triggered extras, not the immunity: with a maxCount of 2, uses 1 and 2 trigger and
// later ones do nothing, while Lists still answers as before. The index is raised after
// TriggerBuff, which reads it to choose its entries.
void ImmuneParameter::UseTrigger(ICharacter& unit, BuffTypeEnum type) {
    RW_PATCH(ImmuneParameter, UseTrigger, unit, type);
    if (maxCount < mCurUseIndex || !Lists(type)) return;
    TriggerBuff(unit);
    ++mCurUseIndex;
}

// A use past the end of the buff list applies no buff, but one past the end of the effect list
// falls back to the first effect: with effects 5 and 6, the third use shows 5.
void ImmuneParameter::TriggerBuff(ICharacter& character) {
    RW_PATCH(ImmuneParameter, TriggerBuff, character);
    if (!Alive(&character)) return;
    const auto n = static_cast<std::size_t>(mCurUseIndex);
    if (n >= 1 && mUseBuffIds.size() >= n)
        if (const ::skill* row = DataManager::Instance().GetSkillById(mSkillId))
            if (std::shared_ptr<Buff> buff =
                    BuffFactory::SpawnBuffByCharacter(row, mUseBuffIds[n - 1], &character))
                buff->ApplyBuff(mSkillId, true);
    if (mEffects.empty()) return;
    if (BuffManager* manager = character.MBuffManager())
        manager->CreatEffect(n >= 1 && mEffects.size() >= n ? mEffects[n - 1] : mEffects.front());
}

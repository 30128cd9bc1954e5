// The immunity handlers of BuffManager: immunities to buff kinds with charges (keyed by buff id:
// each ends at its own time), to buff ids, the damage reduction and the hit-point floor.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/buffs/buff_manager.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"

namespace {
// Only the first key is extended by a buff id; the other three stand for one entry per unit, so a
// new registration replaces the earlier undo. The names passed to StopCoroutine below must stay
// equal to these keys without "Spc", since RunTimedHandler starts the routines under that form.
constexpr const char* kImmuneKey = "ImmuneRecoverSpc";
constexpr const char* kAssignKey = "ImmuneAssignIdBuffRecoverSpc";
constexpr const char* kImmuneDamageKey = "ImmuneDamageRecoverSpc";
constexpr const char* kHpChangeKey = "HpChangeImmuneRecoverSpc";
}  // namespace

// Files a record of refused kinds under the buff id, at once and without waiting for the timed
// part. The timer only takes the record away again.
void BuffManager::Immune(std::int32_t skillId, std::int32_t buffId, float buffRecoverTime,
                         std::int32_t effectId, std::vector<BuffTypeEnum> buffImmuneList,
                         std::vector<std::int32_t> useBuffIds, std::vector<std::int32_t> effects,
                         std::int32_t maxCount) {
    RW_PATCH(BuffManager, Immune, skillId, buffId, buffRecoverTime, effectId, buffImmuneList, useBuffIds,
             effects, maxCount);
    if (IsWall()) return;
    // The earlier timer of this id has to stop before the new record is filed, or it would end
    // that record too soon. For id 12 this stops "ImmuneRecover#12". RunTimedHandler stops it as
    // well, but a call without time never gets that far.
    StopCoroutine(BuffHandlerKeys::PerBuffId("ImmuneRecover", buffId));
    CreatEffect(effectId);
    // Both tests read the list before it is moved into the record; after the move its contents
    // can't be relied on.
    const bool dots = std::find(buffImmuneList.begin(), buffImmuneList.end(), BuffTypeEnum::OngoingDamage) !=
                      buffImmuneList.end();
    const bool cures =
        std::find(buffImmuneList.begin(), buffImmuneList.end(), BuffTypeEnum::Cure) != buffImmuneList.end();
    auto record = std::make_shared<ImmuneParameter>();
    record->Init(skillId, buffId, std::move(buffImmuneList), std::move(useBuffIds), std::move(effects),
                 maxCount);
    // A repeated id replaces its record, so the charges start again from the new maxCount and are
    // not added to what was left.
    mImmuneDictionary.erase(buffId);
    mImmuneDictionary[buffId] = std::move(record);
    // An immunity to ongoing damage also ends the damage already running. Each effect id is
    // destroyed once, whatever its count, and the two tables are emptied together so that no count
    // outlives its records.
    if (dots) {
        for (const auto& [id, count] : mOngoingDamageEffctNumDict)
            DestroyEffect(id);
        mOngoingDamageEffctNumDict.clear();
        mOngoingDamageBuffDict.clear();
    }
    // Only the gain records are cleared here. They stay in the table, and Update removes them once
    // they report that they are finished.
    if (cures)
        for (auto& [id, r] : mChangeHpBuffTypeDict)
            if (r->IsGainBuff()) r->ClearMemory();
    // With a time of 0 or less the record is kept and no undo is registered for it here.
    if (buffRecoverTime <= 0.0f) return;
    TimedHandler h = NamedHandler(BuffTypeEnum::Immune, kImmuneKey, buffRecoverTime, buffId, false);
    h.perBuffId = true;
    // The new record is already filed, so if it lists the Immune kind, this test would refuse its
    // own timer.
    h.refuseImmune = false;
    h.createEffect = false;
    // The handler is given no effect id, so the undo carries it along and destroys the effect
    // itself.
    h.undo = [this, buffId, effectId] { ImmuneRecoverSpc(buffId, effectId); };
    RunTimedHandler(std::move(h));
}

void BuffManager::ImmuneRecoverSpc(std::int32_t buffId, std::int32_t effectId) {
    RW_PATCH(BuffManager, ImmuneRecoverSpc, buffId, effectId);
    // The key is built with the id as at registration, so immunities of other ids keep their
    // entries.
    RemoveKey(BuffHandlerKeys::PerBuffId(kImmuneKey, buffId), BuffTypeEnum::Immune, true);
    DestroyEffect(effectId);
    mImmuneDictionary.erase(buffId);
}

void BuffManager::ImmuneAssignIdBuff(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                                     std::vector<std::int32_t> buffImmuneList,
                                     std::int32_t buffImmuneEffectId) {
    RW_PATCH(BuffManager, ImmuneAssignIdBuff, buffId, buffRecoverTime, effectId, buffImmuneList,
             buffImmuneEffectId);
    // One set of refused ids holds at a time: while it is in the table, a further call is ignored
    // whole, even one with other ids or a longer time.
    if (IsWall() || !mImmuneAssignDictionary.empty()) return;
    StopCoroutine(std::string("ImmuneAssignIdBuffRecover"));
    CreatEffect(effectId);
    // The table is empty here, so the test only matters for ids listed twice: {7, 7, 9} with
    // effect 30 gives 7 to 30 and 9 to 30.
    for (std::int32_t id : buffImmuneList)
        if (!mImmuneAssignDictionary.contains(id)) mImmuneAssignDictionary[id] = buffImmuneEffectId;
    if (buffRecoverTime <= 0.0f) return;
    TimedHandler h =
        NamedHandler(BuffTypeEnum::ImmuneAssignIdBuff, kAssignKey, buffRecoverTime, buffId, false);
    h.refuseImmune = false;
    h.createEffect = false;
    // The undo takes over the list, so that it erases exactly the ids added above; buffImmuneList
    // must not be read after this.
    h.undo = [this, effectId, list = std::move(buffImmuneList)] {
        ImmuneAssignIdBuffRecoverSpc(effectId, list);
    };
    RunTimedHandler(std::move(h));
}

void BuffManager::ImmuneAssignIdBuffRecoverSpc(std::int32_t effectId, const std::vector<std::int32_t>& list) {
    RW_PATCH(BuffManager, ImmuneAssignIdBuffRecoverSpc, effectId, list);
    curBuffRecover.erase(kAssignKey);
    mBuffList.erase(BuffTypeEnum::ImmuneAssignIdBuff);
    DestroyEffect(effectId);
    for (std::int32_t id : list)
        mImmuneAssignDictionary.erase(id);
}

// A unit has one damage reduction: a second call overwrites the factor and the effect id of the
// first, and its timer replaces the earlier one.
void BuffManager::ImmuneDamage(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                               float immuneDamageFactor, float immuneDamageValue,
                               std::int32_t immuneDamageEffectIds) {
    RW_PATCH(BuffManager, ImmuneDamage, buffId, buffRecoverTime, effectId, immuneDamageFactor,
             immuneDamageValue, immuneDamageEffectIds);
    if (IsWall()) return;
    StopCoroutine(std::string("ImmuneDamageRecover"));
    CreatEffect(effectId);
    if (mCharacter) {
        mCharacter->SetImmuneDamage(true);
        mCharacter->SetImmuneDamageFactor(immuneDamageFactor);
        mCharacter->SetImmuneDamageEffectId(immuneDamageEffectIds);
    }
    if (buffRecoverTime <= 0.0f) return;
    TimedHandler h =
        NamedHandler(BuffTypeEnum::ImmuneDamage, kImmuneDamageKey, buffRecoverTime, buffId, false);
    h.refuseImmune = false;
    h.createEffect = false;
    h.undo = [this, effectId] { ImmuneDamageRecoverSpc(effectId); };
    RunTimedHandler(std::move(h));
}

void BuffManager::ImmuneDamageRecoverSpc(std::int32_t effectId) {
    RW_PATCH(BuffManager, ImmuneDamageRecoverSpc, effectId);
    curBuffRecover.erase(kImmuneDamageKey);
    mBuffList.erase(BuffTypeEnum::ImmuneDamage);
    DestroyEffect(effectId);
    // The tables and the effect are dealt with first, so they are put in order even when there is
    // no unit left to reset.
    if (!mCharacter) return;
    mCharacter->SetImmuneDamage(false);
    mCharacter->SetImmuneDamageFactor(0.0f);
    mCharacter->SetImmuneDamageEffectId(-1);
}

// Here the state is set in `apply`, not before the handler runs, so a refused call changes
// nothing. The restart is left to RunTimedHandler.
void BuffManager::HpChangeImmune(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                                 float lockHpValue) {
    RW_PATCH(BuffManager, HpChangeImmune, buffId, buffRecoverTime, effectId, lockHpValue);
    TimedHandler h = NamedHandler(BuffTypeEnum::HpChangeImmune, kHpChangeKey, buffRecoverTime, buffId, false);
    h.refuseImmune = false;
    // A call without time still goes through the shared steps, and so still sets the floor.
    h.refuseNoTime = false;
    h.createEffect = false;
    h.apply = [this, effectId, lockHpValue] {
        CreatEffect(effectId);
        if (mCharacter) mCharacter->SetHpChangeImmuneValue(lockHpValue);
    };
    h.undo = [this, effectId] { HpChangeImmuneRecoverSpc(effectId); };
    RunTimedHandler(std::move(h));
}

void BuffManager::HpChangeImmuneRecoverSpc(std::int32_t effectId) {
    RW_PATCH(BuffManager, HpChangeImmuneRecoverSpc, effectId);
    curBuffRecover.erase(kHpChangeKey);
    mBuffList.erase(BuffTypeEnum::HpChangeImmune);
    if (mCharacter) {
        mCharacter->SetHpChangeImmuneEffectId(0);
        mCharacter->SetHpChangeImmuneValue(0.0f);
    }
    DestroyEffect(effectId);
}

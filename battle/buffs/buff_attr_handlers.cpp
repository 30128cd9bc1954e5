// The attribute handlers of BuffManager: attribute-change records per buff id and the attribute
// recomputed from them, the speed records of AttSpeed (keyed by buff id: each id ends at its own
// time), the weakness ratio, the damage-percent factor and the attribute watches.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/buffs/buff_manager.h"
#include "battle/units/global_data.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"
#include "util/observer_dictionary.h"

namespace {
// Names of the timed handlers. Each undo has to clear the entry under the same name its handler
// was started with, so both sides use these constants; AttSpeed combines its name with the buff
// id.
constexpr const char* kAttSpeedKey = "AttSpeedRecoverSpc";
constexpr const char* kWeaknessKey = "WeaknessRecoverSpc";
constexpr const char* kDamagePercentKey = "DamagePercentAttribsSpc";
}  // namespace

// ---- attribute changes

void BuffManager::ChgAttribs(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                             AttrEnum attrName, SpecValueType mSpecValueType, float value,
                             std::int32_t superpositionTimes, bool tttignore, bool toughness) {
    RW_PATCH(BuffManager, ChgAttribs, buffId, buffRecoverTime, effectId, attrName, mSpecValueType, value,
             superpositionTimes, tttignore, toughness);
    if (IsWall()) return;
    // There is one record per buff id. A repeat hands the record only the new time; the amount,
    // kind and limit of this call are not used. attrName is taken from the record so that the
    // refresh below recomputes the attribute the record really changes.
    if (auto it = mAttrChangeBuffDict.find(buffId); it != mAttrChangeBuffDict.end()) {
        it->second->Superposition(buffRecoverTime);
        attrName = it->second->attrName;
    } else {
        auto record = std::make_shared<AttrChangeBuff>();
        record->Init(buffId, effectId, attrName, buffRecoverTime, mSpecValueType, value, superpositionTimes,
                     tttignore);
        mAttrChangeBuffDict[buffId] = std::move(record);
        // Counts the records that share an effect, so that it is created for the first one only:
        // two new buff ids with effect 5 create it once and leave the count at 2.
        if (auto count = mAttrChangeEffctNumDict.find(effectId); count != mAttrChangeEffctNumDict.end()) {
            mAttrChangeEffctNumDict[effectId] = count->second + 1;
        } else {
            mAttrChangeEffctNumDict[effectId] = 1;
            CreatEffect(effectId);
        }
    }
    RefreshAttr(attrName);
}

// Rebuilds the attribute from its initial value and the records now in the dictionary, instead of
// adding or taking away a single change. A record must therefore be added or removed before the
// call, and calling again with the same records and initial value gives the same result.
void BuffManager::RefreshAttr(AttrEnum attr) {
    RW_PATCH(BuffManager, RefreshAttr, attr);
    if (!mCharacter) return;
    // An attribute the initial table lacks starts from 0.
    float initial = 0.0f;
    if (auto it = mCharacter->DictAttrsInitData().find(attr); it != mCharacter->DictAttrsInitData().end())
        initial = it->second;
    float result = 0.0f;
    // Harm reduction is folded record by record, each step passing the result so far to
    // GetHarmReduceRatioValue. Whether a record is a Value or a Prop makes no difference here.
    if (attr == AttrEnum::harmReduceProp) {
        result = initial;
        for (const auto& [id, r] : mAttrChangeBuffDict)
            if (r->attrName == attr)
                result = GlobalData::GetHarmReduceRatioValue(result, r->GetAttrBuffValue());
    } else {
        float sum = 0.0f, total = 0.0f;
        for (const auto& [id, r] : mAttrChangeBuffDict) {
            if (r->attrName != attr) continue;
            (r->mSpecValueType == SpecValueType::Prop ? total : sum) += r->GetAttrBuffValue();
        }
        // Amounts are added to the initial value first, and the shares, summed among themselves,
        // scale the whole. Initial 100 with an amount of 20 and shares of 0.1 and 0.2 gives 1.3 x
        // 120 = 156.
        result = (1.0f + total) * (initial + sum);
    }
    mCharacter->DictAttrsData().Set(attr, result);
    // The resets come after the Set so that the new value is in place when they run.
    if (attr == AttrEnum::spe) mCharacter->ResetSpeed();
    if (attr == AttrEnum::hpBase) mCharacter->ResetHp();
}

// ---- damage percent

void BuffManager::DamagePercentAttribs(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                                       float attrFacter, bool toughness) {
    RW_PATCH(BuffManager, DamagePercentAttribs, buffId, buffRecoverTime, effectId, attrFacter, toughness);
    TimedHandler h = NamedHandler(BuffTypeEnum::DamagePercentAttribs, kDamagePercentKey, buffRecoverTime,
                                  buffId, toughness);
    h.routineName = "DamagePercentAttribs";
    h.refuseImmune = false;
    h.createEffect = false;
    h.apply = [this, effectId, attrFacter] {
        if (mCharacter) mCharacter->SetAttrDamagePercent(attrFacter);
        // Destroying comes first so that a repeat starts the effect anew; the other order would
        // take down the one just made.
        DestroyEffect(effectId);
        CreatEffect(effectId);
    };
    // Captured by value, since the undo may run long after this call's arguments are gone.
    h.undo = [this, effectId] { DamagePercentAttribsSpc(effectId); };
    RunTimedHandler(std::move(h));
}

// The undo of DamagePercentAttribs: clears the entries under its key and type, removes the effect
// and sets the factor to 1. A factor that was in force earlier is not brought back.
void BuffManager::DamagePercentAttribsSpc(std::int32_t effectId) {
    RW_PATCH(BuffManager, DamagePercentAttribsSpc, effectId);
    curBuffRecover.erase(kDamagePercentKey);
    mBuffList.erase(BuffTypeEnum::DamagePercentAttribs);
    DestroyEffect(effectId);
    if (mCharacter) mCharacter->SetAttrDamagePercent(1.0f);
}

// ---- speeds

void BuffManager::AttSpeed(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                           float attSpeedFactorFloat, std::int32_t maxSuperpositionCountInt, bool toughness) {
    RW_PATCH(BuffManager, AttSpeed, buffId, buffRecoverTime, effectId, attSpeedFactorFloat,
             maxSuperpositionCountInt, toughness);
    TimedHandler h = NamedHandler(BuffTypeEnum::AttSpeed, kAttSpeedKey, buffRecoverTime, buffId, toughness);
    // Goes with the PerBuffId key that AttSpeedRecoverSpc removes; the two must change together.
    h.perBuffId = true;
    h.refuseImmune = false;
    h.createEffect = false;
    h.apply = [=, this] {
        // Each table gets a record of its own. One record shared by both would be superposed twice
        // by a single repeat.
        for (auto* table : {&mSpeedBuffTypeDict, &mAnimationSpeedBuffTypeDict}) {
            // A repeat superposes the existing record and does not use the new factor or limit.
            // The continue goes on to the other table, so the resets below still run.
            if (auto it = table->find(buffId); it != table->end()) {
                it->second->Superposition();
                continue;
            }
            auto record = std::make_shared<SpeedBuffType>();
            record->mBuffId = buffId;
            record->effectId = effectId;
            record->isProp = true;
            record->value = attSpeedFactorFloat;
            record->maxSuperpositionCount = maxSuperpositionCountInt;
            (*table)[buffId] = std::move(record);
        }
        // Both speeds are reset only once both tables are up to date.
        if (mCharacter) {
            mCharacter->ResetSpeed();
            mCharacter->ResetAnimationSpeed();
        }
        DestroyEffect(effectId);
        CreatEffect(effectId);
    };
    h.undo = [this, effectId, buffId] { AttSpeedRecoverSpc(effectId, buffId); };
    RunTimedHandler(std::move(h));
}

// Ends the buff id as a whole: its superpositions go together with the record, not one at a time.
// The records are erased before the resets, so the speeds no longer count them, and before the
// unit test, so the tables are cleared even without a unit.
void BuffManager::AttSpeedRecoverSpc(std::int32_t effectId, std::int32_t buffId) {
    RW_PATCH(BuffManager, AttSpeedRecoverSpc, effectId, buffId);
    RemoveKey(BuffHandlerKeys::PerBuffId(kAttSpeedKey, buffId), BuffTypeEnum::AttSpeed, true);
    DestroyEffect(effectId);
    mSpeedBuffTypeDict.erase(buffId);
    mAnimationSpeedBuffTypeDict.erase(buffId);
    if (!mCharacter) return;
    mCharacter->ResetSpeed();
    mCharacter->ResetAnimationSpeed();
}

// ---- weakness

void BuffManager::Weakness(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId, float _ratio,
                           bool toughness) {
    RW_PATCH(BuffManager, Weakness, buffId, buffRecoverTime, effectId, _ratio, toughness);
    TimedHandler h = NamedHandler(BuffTypeEnum::Weakness, kWeaknessKey, buffRecoverTime, buffId, toughness);
    h.refuseImmune = false;
    h.createEffect = false;
    h.apply = [this, buffId, effectId, _ratio] {
        CreatEffect(effectId);
        if (mCharacter) mCharacter->SetWeaknessRatio(_ratio);
        // Marks the buff id as present; WeaknessRecoverSpc erases the mark, so apply and undo must
        // carry the same id.
        if (!mBuffListById.contains(buffId)) mBuffListById[buffId] = true;
    };
    h.undo = [this, buffId, effectId] { WeaknessRecoverSpc(buffId, effectId); };
    RunTimedHandler(std::move(h));
}

// The undo of Weakness: the entries by key, by type and by buff id are cleared together, then the
// healing ratio goes back to 1.
void BuffManager::WeaknessRecoverSpc(std::int32_t buffId, std::int32_t effectId) {
    RW_PATCH(BuffManager, WeaknessRecoverSpc, buffId, effectId);
    curBuffRecover.erase(kWeaknessKey);
    mBuffList.erase(BuffTypeEnum::Weakness);
    mBuffListById.erase(buffId);
    DestroyEffect(effectId);
    if (mCharacter) mCharacter->SetWeaknessRatio(1.0f);
}

// ---- watches

void BuffManager::MonitorAttribute(std::int32_t skillId, std::int32_t buffId, float buffRecoverTime,
                                   float intervalTime,
                                   std::vector<MonitorAttributeData> monitorAttributeDatas,
                                   const std::vector<ICharacter*>& targets, std::int32_t effectId,
                                   std::int32_t userCount) {
    RW_PATCH(BuffManager, MonitorAttribute, skillId, buffId, buffRecoverTime, intervalTime,
             monitorAttributeDatas, targets, effectId, userCount);
    if (IsWall()) return;
    auto watch = std::make_shared<MonitorAttributeBuffType>();
    // The attribute data is moved into the watch and must not be read from the parameter after
    // this.
    watch->Init(buffId, skillId, buffRecoverTime, intervalTime, true, std::move(monitorAttributeDatas),
                targets, userCount);
    // There is one watch per buff id. A repeat drops the running watch and starts over with the
    // new data, targets and time, where ChgAttribs would superpose; watches of other ids stay.
    mTargetAttrChangeBuffDict.erase(buffId);
    mTargetAttrChangeBuffDict[buffId] = std::move(watch);
    CreatEffect(effectId);
}

#pragma once
// The records a unit's buff manager keeps per buff id for the kinds that need per-frame work or
// lasting data. Each kind's effect class derives its full record from the base here and files it
// in the manager's table; the manager only asks what the base declares. A record with an end
// time is finished once the game clock reaches it; ClearMemory() sets the end to 0, so the
// manager's next sweep removes it.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/units/caster_ref.h"
#include "config/generated/table_enums.h"
#include "config/records/battle/skill_enums.h"
#include "platform/math/vector3.h"
#include "util/attr_enum.h"

class Buff;
class ICaster;
class ICharacter;

class BuffTimedRecord {
public:
    virtual ~BuffTimedRecord() = default;
    // The game clock has reached mBuffRecoverTime.
    virtual bool IsFinished() const;
    virtual void ClearMemory() { mBuffRecoverTime = 0.0f; }
    // The record may act this frame (its own interval test); true by default.
    virtual bool CanUse() { return true; }
    std::int32_t GetBuffID() const { return mBuffId; }

    std::int32_t mBuffId = 0;
    std::int32_t mSkillId = 0;
    std::int32_t effectId = 0;
    float mBuffRecoverTime = 0.0f;  // game time at which the record ends
};

// Damage over time: the manager deals UseDamgeBuff(max hp) from buffSender each usable frame. The
// sender is held as a live reference: a made unit (a summon, a clone) may end before the record.
class OngoingDamageBuff : public BuffTimedRecord {
public:
    void Init(std::int32_t buffId, std::int32_t effect, ICharacter* sender, float buffRecoverTime, float dmg,
              float interval, std::int32_t maxCount, float maxProHp, std::int32_t skillId);
    // A restack: new sender, damage, share and end; one more stack up to the cap.
    void Superposition(ICharacter* newBuffSender, float newDamage, float newDamgeMaxProHp,
                       float newBuffRecoverTime);
    // (damage + share x maxHp) x stacks; stamps the tick.
    virtual float UseDamgeBuff(float maxHp);
    bool CanUse() override;
    void ClearMemory() override;

    float damage = 0.0f;
    LiveRef<ICharacter> buffSender;
    std::int32_t superpositionCount = 1;
    std::int32_t maxSuperpositionCount = 1;
    float intervalTime = 0.0f;
    float lastEffectTime = 0.0f;  // game time of the last tick; 0 before the first
    float damgeMaxProHp = 0.0f;
};

// Hit-point change: UseBuffNow on each usable frame, then the record's effect is shown.
class ChangeHpBuffType : public BuffTimedRecord {
public:
    void Init(std::int32_t buffId, std::int32_t effect, float buffRecoverTime, float casterAtk,
              float cureUpProp, float atkProp, float maxHpProp, float interval, bool gain);
    // Heals (atk x share + max hp x share) x (1 + cure up) x the unit's weakness ratio.
    virtual void UseBuffNow(ICharacter& unit);
    bool CanUse() override;
    bool IsGainBuff() const { return isGainBuff; }
    float GetAttckValue() const { return mCasterAtk * mAtckPropValue; }
    float GetMaxHpPropValue() const { return mMaxHpPropValue; }

    float mCasterAtk = 0.0f;
    float mAtckPropValue = 0.0f;
    float mMaxHpPropValue = 0.0f;
    bool isGainBuff = true;
    float casterCureUpProp = 0.0f;
    float intervalTime = 0.0f;
    float lastEffectTime = 0.0f;
    float lastHealed = 0.0f;  // what the last heal added (0 at full health)
};

// Attribute change: its attribute is recomputed when it ends.
class AttrChangeBuff : public BuffTimedRecord {
public:
    // A duration of exactly 0 lasts 9999 s and is never cleaned.
    void Init(std::int32_t buffId, std::int32_t effect, AttrEnum attr, float buffRecoverTime,
              SpecValueType type, float value, std::int32_t maxCount, bool ttt);
    // Restarts the duration (0 or less: never cleaned, 9999 s); one more stack up to the cap.
    void Superposition(float newBuffRecoverTime);
    float GetAttrBuffValue() const { return mSpecValue * static_cast<float>(superpositionCount); }
    bool IsGainBuff() const { return isGainBuff; }
    // Kept by RecoverAllBuff.
    virtual bool IsNeverClean() const { return isNeverClean; }

    AttrEnum attrName{};
    SpecValueType mSpecValueType = SpecValueType::Value;
    float mSpecValue = 0.0f;
    std::int32_t superpositionCount = 1;
    std::int32_t maxSuperpositionCount = 1;
    bool isGainBuff = true;
    bool isNeverClean = false;
    bool tttignore = false;  // kept by FilterUpdateBuffAttr
};

// Move-speed and animation-speed records (summed by the unit when it resets its speeds).
class SpeedBuffType : public BuffTimedRecord {
public:
    float GetBuffValue() const { return value * static_cast<float>(count); }
    void Superposition() {
        if (count < maxSuperpositionCount) ++count;
    }
    void ClearMemory() override {}
    float value = 0.0f;
    bool isProp = false;
    std::int32_t count = 1;
    std::int32_t maxSuperpositionCount = 1;
};

// The shrink and regrowth of the units a staged execution holds.
struct StageScaleData {
    float start = 0.0f;  // seconds over which each held model shrinks at the start
    float end = 0.0f;    // seconds over which it grows back at the end
    bool isScale = true;
};

// One watch entry of a MonitorAttribute row.
struct MonitorAttributeData {
    std::int32_t MoType = 0;  // 0: percent of the initial value, 1: the value itself
    AttrEnum AttributeName{};
    float IntervalStart = 0.0f;
    float IntervalEnd = 0.0f;
    std::int32_t BuffId = 0;
    float CD = 0.0f;
    bool IsHp = false;
};

// Monitored attributes: UpdateAttributeChangeByTarget on each usable frame.
class MonitorAttributeBuffType : public BuffTimedRecord {
public:
    void Init(std::int32_t buffId, std::int32_t skillId, float buffRecoverTime, float interval, bool gain,
              std::vector<MonitorAttributeData> datas, const std::vector<ICharacter*>& targets,
              std::int32_t userCount);
    bool CanUse() override;
    virtual void UpdateAttributeChangeByTarget(ICharacter& unit);
    std::shared_ptr<Buff> GetBuff(std::int32_t buffid, ICharacter& curCharacter);

    std::vector<MonitorAttributeData> mMonitorAttributeDatas;
    // Each entry's last firing, kept by this watch (0: never).
    std::vector<float> LastUseTIme;
    std::vector<LiveRef<ICharacter>> mTargetCaster;
    bool mIsGainBuff = true;
    float mIntervalTime = 0.0f;
    float mLastEffectTime = 0.0f;
    std::map<std::int32_t, std::shared_ptr<Buff>> mBuffTemps;
    std::int32_t mCurUserCount = 0;
    std::int32_t mUserCount = 2147483647;
};

// A shield: removed when finished, after its trigger buffs fire.
class ShieldBuffType : public BuffTimedRecord {
public:
    void Init(std::int32_t buffId, std::int32_t skillId, float buffRecoverTime, float shieldValue,
              std::vector<std::int32_t> useBuffIds, std::int32_t sort, std::int32_t effect,
              std::int32_t curEffectId);
    float GetShield() const { return mValue; }
    std::int32_t GetSkilID() const { return mSkillId; }
    // Adds to the amount (clamped at 0, ended at 0); answers the unclamped sum.
    float UpdateShield(float value);
    void ResetShield(float value, float time);
    void CheckShieldValue();
    // The shield's end on the unit: its own effect goes once; the end effect and the end buffs
    // come when it has end buffs.
    virtual void UseTriggerBuff(ICharacter& unit);
    void UseBuff(std::int32_t buffid, ICharacter& curCharacter);

    float mValue = 0.0f;
    std::vector<std::int32_t> mUseBuffIds;
    std::int32_t mEffect = 0;
    std::int32_t mCurEffectId = 0;
    std::int32_t Sort = 0;
};

// A stacking mark of one buff id; its stage buffs are cast by the mark's owner.
class SuperpositionBuffType : public BuffTimedRecord {
public:
    void Init(std::int32_t buffId, std::int32_t skillId, std::vector<std::int32_t> useBuffIds,
              std::int32_t maxCount, ICharacter* fromTarget);
    void Superposition();
    void UseBuff(std::int32_t buffid);
    std::int32_t GetSuperposition() const { return mSuperpositionCount; }
    std::int32_t GetSkilID() const { return mSkillId; }

    std::vector<std::int32_t> mUseBuffIds;
    std::int32_t mSuperpositionCount = 0;
    std::int32_t mMaxSuperpositionCount = 1;
    LiveRef<ICharacter> mFromTarget;
};

// A counter-attack armed by one buff id: each hit of a listed skill type fires its buffs and
// projectiles back at the attacker, the first at once, then at most once per interval, up to its
// limit (negative: none). Finished once its time ends or its limit is reached.
class CounterCtor : public BuffTimedRecord {
public:
    void Init(std::int32_t skillId, std::int32_t buffId, float buffRecoverTime,
              std::vector<std::int32_t> buffIds, std::vector<std::int32_t> projectileIds,
              std::vector<bool> skillTypes, std::int32_t upperLimit, float intervalTime);
    // A hit of skillType on curCharacter (the armed unit) from character. A record that is already
    // firing further up the call chain (two counters answering each other) is skipped, reported
    // once.
    virtual void UseTrigger(std::int32_t skillType, ICharacter& curCharacter, ICharacter& character);
    void TriggerBuff(ICharacter& curCharacter, ICharacter& character);
    void TriggerProjectile(ICharacter& curCharacter, ICharacter& targetCharacter);
    void ResetIntervalTime();
    void UserNumAdd();
    bool IsFinished() const override;
    virtual bool IsCanUser();
    bool IsCanUserByLimit() const;

    float mNextUserTime = 0.0f;  // game time of the last firing; 0 before the first
    std::int32_t mUpperLimit = -1;
    std::int32_t mUseNum = 0;
    float mIntervalTime = 0.0f;
    std::vector<bool> mOperantSkillTypes;  // by SkillTypeEnum value
    std::vector<std::int32_t> mUseBuffIds;
    std::vector<std::int32_t> mUseProjectiles;

private:
    bool m_firing = false;
    bool m_reportedLoop = false;
};

// A death charge armed by one buff id: the unit's final death makes the buff's owner fire its
// buffs at the point recorded when the buff was applied; at most once.
class DieTriggerCtor : public BuffTimedRecord {
public:
    void Init(std::int32_t skillId, std::int32_t buffId, float buffRecoverTime, float skillHitDamagePer,
              std::vector<std::int32_t> buffIds, ICharacter* caster, engine::Vector3 pos);
    virtual void UseTrigger();
    void TriggerBuff();

    std::vector<std::int32_t> mUseBuffIds;
    LiveRef<ICharacter> mCasterCharacter;
    float mSkillHitDamagePer = 0.0f;
    engine::Vector3 mUseBuffPos{};
};

// An immunity by buff id: TryTiggerImmune takes the first with uses left that lists the kind.
// N charges block N - 1 buffs (the next use starts at 1), as the data was balanced on.
class ImmuneParameter {
public:
    virtual ~ImmuneParameter() = default;
    void Init(std::int32_t skillId, std::int32_t buffId, std::vector<BuffTypeEnum> buffImmuneList,
              std::vector<std::int32_t> buffIds, std::vector<std::int32_t> effects, std::int32_t count);
    virtual std::int32_t ResidueCount() const { return maxCount - mCurUseIndex; }
    virtual bool Lists(BuffTypeEnum type) const;
    bool ContainsKey(BuffTypeEnum type) const { return Lists(type); }
    // Uses the immunity once and fires its reaction.
    virtual void UseTrigger(ICharacter& unit, BuffTypeEnum type);
    void TriggerBuff(ICharacter& character);
    std::vector<BuffTypeEnum> types;
    std::int32_t mBuffId = 0;
    std::int32_t mSkillId = 0;
    std::vector<std::int32_t> mUseBuffIds;
    std::vector<std::int32_t> mEffects;
    std::int32_t maxCount = 0;
    std::int32_t mCurUseIndex = 1;
};

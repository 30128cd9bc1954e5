#pragma once
// The records a unit's buff manager keeps per buff id for the kinds that need per-frame work or
// lasting data. Each kind's effect class derives its full record from the base here and files it
// in the manager's table; the manager only asks what the base declares. A record with an end
// time is finished once the game clock reaches it; ClearMemory() sets the end to 0, so the
// manager's next sweep removes it.

#include <cstdint>
#include <vector>

#include "battle/units/caster_ref.h"
#include "config/generated/table_enums.h"
#include "platform/math/vector3.h"
#include "util/attr_enum.h"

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

// Damage over time: the manager deals UseDamgeBuff(max hp) from buffSender each usable frame.
class OngoingDamageBuff : public BuffTimedRecord {
public:
    virtual float UseDamgeBuff(float maxHp);
    ICharacter* buffSender = nullptr;
};

// Hit-point change: UseBuffNow on each usable frame, then the record's effect is shown.
class ChangeHpBuffType : public BuffTimedRecord {
public:
    virtual void UseBuffNow(ICharacter& unit);
};

// Attribute change: its attribute is recomputed when it ends.
class AttrChangeBuff : public BuffTimedRecord {
public:
    // Kept by RecoverAllBuff.
    virtual bool IsNeverClean() const { return false; }
    AttrEnum attrName{};
    bool tttignore = false;  // kept by FilterUpdateBuffAttr
};

// Move-speed and animation-speed records (summed by the unit when it resets its speeds).
class SpeedBuffType : public BuffTimedRecord {
public:
    float value = 0.0f;
    bool isProp = false;
    std::int32_t count = 1;
};

// Monitored attributes: UpdateAttributeChangeByTarget on each usable frame.
class MonitorAttributeBuffType : public BuffTimedRecord {
public:
    virtual void UpdateAttributeChangeByTarget(ICharacter& unit);
};

// A shield: removed when finished, after its trigger buffs fire.
class ShieldBuffType : public BuffTimedRecord {
public:
    virtual void UseTriggerBuff(ICharacter& unit);
    std::int32_t Sort = 0;
};

// A stacking record (keeps its own time).
class SuperpositionBuffType : public BuffTimedRecord {};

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
class ImmuneParameter {
public:
    virtual ~ImmuneParameter() = default;
    virtual std::int32_t ResidueCount() const { return 0; }
    virtual bool Lists(BuffTypeEnum type) const;
    // Uses the immunity once and fires its reaction.
    virtual void UseTrigger(ICharacter& unit, BuffTypeEnum type);
    std::vector<BuffTypeEnum> types;
};

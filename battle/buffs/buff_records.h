#pragma once
// The records a unit's buff manager keeps per buff id for the kinds that need per-frame work or
// lasting data. Each kind's effect class derives its full record from the base here and files it
// in the manager's table; the manager only asks what the base declares. A record with an end
// time is finished once the game clock reaches it; ClearMemory() sets the end to 0, so the
// manager's next sweep removes it.

#include <cstdint>
#include <vector>

#include "config/generated/table_enums.h"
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

// A counter-attack: TiggerCounter asks IsCanUser and UseTrigger for each hit the unit takes.
class CounterCtor : public BuffTimedRecord {
public:
    virtual bool IsCanUser() { return true; }
    virtual void UseTrigger(std::int32_t skillType, ICharacter& curCharacter, ICharacter& character);
};

// A death charge: TriggerByCharDie calls UseTrigger on the unit's final death.
class DieTriggerCtor : public BuffTimedRecord {
public:
    virtual void UseTrigger();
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

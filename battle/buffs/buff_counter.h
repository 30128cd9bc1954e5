#pragma once
// Reactions armed on a unit: the counter-attack (hits of listed skill types fire buffs and
// projectiles back at the attacker, at most once per interval and a given number of times) and the
// death charge (the unit's final death makes the buff's owner fire buffs at a point recorded when
// the buff was applied). The effect classes call BuffManager::Counter / DieTrigger; the manager
// keeps one record per buff id.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/buffs/buff.h"
#include "battle/units/caster_ref.h"
#include "config/table_data_parse_mgr.h"
#include "platform/math/vector3.h"

class ICharacter;

// One armed counter of one buff id (the armed unit's mCounterBuffDic).
class CounterCtor {
public:
    void Init(std::int32_t skillId, std::int32_t buffId, float buffRecoverTime,
              std::vector<std::int32_t> buffIds, std::vector<std::int32_t> projectileIds,
              std::vector<bool> skillTypes, std::int32_t upperLimit, float intervalTime);
    // A hit of skillType on curCharacter (the armed unit) from character fires the record. A record
    // that is already firing further up the call chain (two counters answering each other) is
    // skipped, reported once.
    void UseTrigger(std::int32_t skillType, ICharacter* curCharacter, ICharacter* character);
    void TriggerBuff(ICharacter* curCharacter, ICharacter* character);
    void TriggerProjectile(ICharacter* curCharacter, ICharacter* targetCharacter);
    void ResetIntervalTime();
    void UserNumAdd();
    bool IsFinished() const;
    bool IsCanUser() const;
    bool IsCanUserByLimit() const;
    void ClearMemory();
    std::int32_t GetBuffID() const { return mBuffId; }

    std::int32_t mBuffId = 0;
    std::int32_t mSkillId = 0;
    float mBuffRecoverTime = 0.0f;
    float mNextUserTime = 0.0f;
    std::int32_t mUpperLimit = -1;
    std::int32_t mUseNum = 0;
    float mIntervalTime = 0.0f;
    std::vector<bool> mOperantSkillTypes;
    std::vector<std::int32_t> mUseBuffIds;
    std::vector<std::int32_t> mUseProjectiles;

private:
    bool m_firing = false;
    bool m_reportedLoop = false;
};

// One armed death charge of one buff id (the armed unit's mDieTriggerBuffDic).
class DieTriggerCtor {
public:
    void Init(std::int32_t skillId, std::int32_t buffId, float buffRecoverTime, float skillHitDamagePer,
              std::vector<std::int32_t> buffIds, ICharacter* caster, engine::Vector3 pos);
    // Fires once, unless finished.
    void UseTrigger();
    void TriggerBuff();
    bool IsFinished() const;
    void ClearMemory();
    std::int32_t GetBuffID() const { return mBuffId; }

    std::int32_t mBuffId = 0;
    std::int32_t mSkillId = 0;
    float mBuffRecoverTime = 0.0f;
    std::vector<std::int32_t> mUseBuffIds;
    LiveRef<ICharacter> mCasterCharacter;
    float mSkillHitDamagePer = 0.0f;
    engine::Vector3 mUseBuffPos{};
};

class Counter : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::vector<bool> SkillTypes;  // one per SkillTypeEnum value (8)
        std::vector<std::int32_t> BuffIds;
        std::vector<std::int32_t> ProjectileIds;
        std::int32_t UpperLimit = -1;
        float IntervalTime = 0.0f;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class DieTrigger : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::vector<std::int32_t> BuffIds;
        bool UseCurCharOrTarget = false;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

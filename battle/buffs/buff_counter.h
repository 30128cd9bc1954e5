#pragma once
// Reactions armed on a unit: the counter-attack (hits of listed skill types fire buffs and
// projectiles back at the attacker, at most once per interval and a given number of times) and the
// death charge (the unit's final death makes the buff's owner fire buffs at a point recorded when
// the buff was applied). The effect classes call BuffManager::Counter / DieTrigger; the manager
// keeps one record per buff id (CounterCtor, DieTriggerCtor of buff_records.h).

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/buffs/buff.h"
#include "config/table_data_parse_mgr.h"
#include "platform/math/vector3.h"

class ICharacter;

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

// Registers Counter and DieTrigger with BuffClassRegistry.
void RegisterCounterBuffs();

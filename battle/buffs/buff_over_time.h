#pragma once
// Buffs that take or give hit points once or at an interval: damage over time or one instant hit
// (OngoingDamage) and healing over time or one heal (Cure). Their handlers are in
// buff_over_time_handlers.cpp.

#include <cstdint>

#include "battle/buffs/buff.h"
#include "config/table_data_parse_mgr.h"

class OngoingDamage : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        float _mSpec1 = 0.0f;
        float damage_factor = 0.0f;
        float intervalTime = 0.0f;
        std::int32_t maxSuperPostionNum = 1;
        float damgeMaxProHp = 0.0f;
        std::int32_t _spec5ByInt = 0;
        std::int32_t _calculateDamageType = 0;
        float ratio = 0.0f;
        std::int32_t mSpec7 = 0;
    };
    void OnApplyBuff(std::int32_t skillId) override;
    // The decimal text of the buff id holds "11070" anywhere (kept as the data was balanced on it).
    bool IsBabelQLYJBuff() const;
};

class Cure : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        float atkProp = 0.0f;
        float maxHpPro = 0.0f;
        float cureInterval = 0.0f;
    };
    void OnApplyBuff(std::int32_t skillId) override;
    void OnCollectCure(ICaster* _caster, ICharacter* target, float _curAtk, float _atkProp,
                       float _targetMaxHp, float maxHpPro, float _cureUpProp);
};

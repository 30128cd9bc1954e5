#pragma once
// Buffs on units' values: a watch of units' attributes that fires a buff at those in range
// (MonitorAttribute, a record on the caster's manager) and a write to a unit's special-value table
// (ChangeSpecValue).

#include <cstdint>
#include <vector>

#include "battle/buffs/buff.h"
#include "battle/buffs/buff_records.h"
#include "config/table_data_parse_mgr.h"
#include "util/attr_enum.h"

class MonitorAttribute : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::vector<MonitorAttributeData> _userData;
        float _intervalTime = 0.0f;
        std::int32_t userCount = 2147483647;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class ChangeSpecValue : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        AttrEnum spec1Key{};
        float prop = 0.0f;
        float value = 0.0f;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

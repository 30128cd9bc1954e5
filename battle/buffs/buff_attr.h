#pragma once
// Buffs that change a unit's numbers for a while: one attribute by an amount or a share
// (ChgAttribs, ChgNudityAttribs: records per buff id, the attribute recomputed from them), both
// speeds (AttSpeed), the weakness ratio on received healing (Weakness) and the damage-percent
// factor (DamagePercentAttribs). Their handlers are in buff_attr_handlers.cpp.

#include <cstdint>

#include "battle/buffs/buff.h"
#include "battle/buffs/buff_records.h"
#include "config/table_data_parse_mgr.h"
#include "util/attr_enum.h"

class ChgAttribs : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        AttrEnum attrName{};
        SpecValueType mSpecValueType = SpecValueType::Value;
        bool attr3_tag = false;
        bool attr3_bad = false;  // "|" without three fields: the amount is 0
        float value = 0.0f;
        std::int32_t valueFromType = 0;
        AttrEnum attrNameBase{};
        float factor = 0.0f;
        std::int32_t p4 = 1;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class ChgNudityAttribs : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        AttrEnum attrName{};
        SpecValueType mSpecValueType = SpecValueType::Value;
        bool tag_3 = false;
        bool attr3_bad = false;
        float value = 0.0f;
        std::int32_t valueFromType = 0;
        AttrEnum attrNameBase{};
        float factor = 0.0f;
        std::int32_t superpositionTimes = 1;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class AttSpeed : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        float attSpeedFactorFloat = 0.0f;
        std::int32_t maxSuperpositionCountInt = 1;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class Weakness : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        float _ratio = 1.0f;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class DamagePercentAttribs : public Buff {
public:
    void OnApplyBuff(std::int32_t skillId) override;
};

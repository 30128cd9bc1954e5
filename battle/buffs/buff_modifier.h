#pragma once
// Buffs that change how damage flows between units: extra factors against targets carrying given
// kinds (DamageAdd), more damage taken (ExtraDamge), life steal (BloodSucking), reflected damage
// (Thorns) and buffs applied by hits (PlayerHit). Their handlers are in buff_modifier_handlers.cpp.

#include <cstdint>
#include <vector>

#include "battle/buffs/buff.h"
#include "config/records/battle/skill_enums.h"
#include "config/table_data_parse_mgr.h"

class DamageAdd : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::vector<BuffTypeEnum> buffDamageAdd;
        std::vector<float> buffDamageFactors;  // one per kind
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class ExtraDamge : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        float extraRatio = 0.0f;
        float extraDamge = 0.0f;
        bool overlay = false;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class BloodSucking : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        float bloodSuckingFactor = 0.0f;
        float bloodSuckingValue = 0.0f;
        std::int32_t bloodSuckingActionEffectIds = -1;
        bool attackOrHit = false;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class Thorns : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        float thornsFactor = 0.0f;
        float thornsValue = 0.0f;
        std::int32_t thornsActionEffectIds = -1;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class PlayerHit : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::vector<SkillTypeEnum> _skillTypes;
        std::vector<std::int32_t> _buffs;
        std::vector<std::int32_t> _heroIds;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

#pragma once
// Buffs that guard a unit: shield records that absorb damage (ShieldBase), the damage reduction
// and ignored skill kinds (Shield, through the manager's Invincible), immunities to buff kinds
// with charges (Immune), to buff ids (ImmuneAssignIdBuff), a share of every damage event
// (ImmuneDamage), a hit-point floor (HpChangeImmune), and the stacking mark (Superposition).
// Their handlers are in buff_shield_handlers.cpp, buff_immune_handlers.cpp and
// buff_stack_handlers.cpp.

#include <cstdint>
#include <vector>

#include "battle/buffs/buff.h"
#include "config/table_data_parse_mgr.h"
#include "util/attr_enum.h"

class ShieldBase : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        float mFixedShieldValue = 0.0f;
        AttrEnum mUserAttrStr{};
        std::int32_t mSelfOrTarget = 0;
        std::int32_t mUserSource = 0;
        float mRatio = 0.0f;
        std::vector<std::int32_t> _useBuffIds;
        std::int32_t mShieldIndex = 0;
        std::int32_t _overEffectId = 0;
    };
    void OnApplyBuff(std::int32_t skillId) override;
    // Fixed + the source's attribute x ratio (the source: the caster, or the target).
    static float GetShieldValue(ICharacter* mySelf, ICharacter* target, const Parse& p);
};

class Shield : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        float reductionFactor = 0.0f;
        std::int32_t effectInvincible = 0;
        std::vector<bool> SkillTypes;  // one per SkillTypeEnum value (8)
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class Immune : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::vector<BuffTypeEnum> buffImmun;
        std::vector<std::int32_t> effects;
        std::vector<std::int32_t> useBuffIds;
        std::int32_t maxCount = 9999999;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class ImmuneAssignIdBuff : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::vector<std::int32_t> buffImmun;
        std::int32_t buffImmuneEffectId = 0;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class ImmuneDamage : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        float immuneDamageFactor = 0.0f;
        float immuneDamageValue = 0.0f;
        std::int32_t immuneDamageEffectIds = 0;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class HpChangeImmune : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        float _hpValue = 0.0f;
        float _hpRatioValue = 0.0f;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class Superposition : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::int32_t mMaxSuperpositionCount = 1;
        std::vector<std::int32_t> _useBuffIds;
        std::vector<std::vector<std::int32_t>> _effectids;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

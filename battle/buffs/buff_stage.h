#pragma once
// Buffs that act on other buffs or end a unit: the cleanse (CleanBuff), buffs applied several
// times over (RepeatBuff), targets held by the owner until end buffs or a death cleanse
// (StageExecution, its timed half being the manager's WaitExecute) and hit points set directly
// (Autocide). The cleanse and the delayed execution are in buff_cleanse_handlers.cpp.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/buffs/buff.h"
#include "battle/buffs/buff_records.h"
#include "config/table_data_parse_mgr.h"

class CleanBuff : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::vector<BuffTypeEnum> cleanBuffRule;
        bool isGain = false;
        std::int32_t cleanBuffNum = 0;
        float intervalTime = 0.0f;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class RepeatBuff : public Buff {
public:
    enum class UserType : std::int32_t { UserDefault = 0, UserTargetCount = 1 };
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::vector<std::int32_t> buffIds;
        std::int32_t UserType = 0;
        std::int32_t UserCount = 0;
        std::vector<std::int32_t> ListenerBuffId;
        std::vector<BuffTypeEnum> ListenerBuffType;
    };
    void OnApplyBuff(std::int32_t skillId) override;
    std::vector<std::shared_ptr<Buff>> mTemplateBuffs;
};

class StageExecution : public Buff {
public:
    using ScaleData = StageScaleData;
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::vector<std::int32_t> endBuffs;
        std::vector<std::int32_t> startBuffs;
        bool IsHidePanl = false;
        std::vector<BuffTypeEnum> dieBuffs;
        ScaleData scaleData;
        std::int32_t _maxValue = 0;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class Autocide : public Buff {
public:
    enum class AutocideType : std::int32_t {
        Kill = 0,
        DamgeMaxProHp = 1,
        DamgeCurProHp = 2,
        DamgeVauleHp = 3
    };
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        AutocideType enValue = AutocideType::Kill;
        bool noSpec1 = false;
        float value = 0.0f;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

#pragma once
// Buffs that take control of a unit away from it: held in place (Stay), petrified (Landification),
// frozen (Frozen), skills blocked or the cast cut (Silence), running off on a path of its own
// (Fear), made to target the caster (Taunt) and kept out of target searches (NotFind). All but
// Taunt end in a timed handler of the target's BuffManager (buff_control_handlers.cpp).

#include <cstdint>

#include "battle/buffs/buff.h"
#include "config/table_data_parse_mgr.h"

// The direction rule of a fear; 0 and other values keep the unit in place.
enum class FearType : std::int32_t {
    WordForward = 1,
    WordBack = 2,
    WordLeft = 3,
    WordRight = 4,
    Opposite = 5,
    Random = 6,
};

class Stay : public Buff {
public:
    void OnApplyBuff(std::int32_t skillId) override;
};

class Landification : public Buff {
public:
    void OnApplyBuff(std::int32_t skillId) override;
};

class Frozen : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::int32_t frozenDisEffect = 0;  // the thaw, shown when the freeze ends
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class Silence : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        float silenceKillSkill = 0.0f;
        bool silenceActiveType = false;
        bool silenceNomalAttackType = false;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class Fear : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::int32_t fearType = 0;
        float fearSpeed = 0.0f;
        float fearAcc = 0.0f;
        float fearRotationSpeed = 0.0f;
        float fearChangeRotationTime = 0.0f;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class Taunt : public Buff {
public:
    void OnApplyBuff(std::int32_t skillId) override;
};

class NotFind : public Buff {
public:
    void OnApplyBuff(std::int32_t skillId) override;
};

// Registers the classes above with BuffClassRegistry under their Type names.
void RegisterControlBuffs();

#pragma once
// Buffs that protect or hide a unit: parts of its model hidden (Invisible), all damage ignored for
// a time (Invincible, through the manager's absolute invulnerability), targets chosen by the
// second range of their rows (Spy) and passed over by enemy searches while others qualify (Ignore).
// Their handlers are in buff_protection_handlers.cpp.

#include <cstdint>

#include "battle/buffs/buff.h"
#include "config/table_data_parse_mgr.h"

class Invisible : public Buff {
public:
    void OnApplyBuff(std::int32_t skillId) override;
};

class Invincible : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::int32_t effectInvincible = 0;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class Spy : public Buff {
public:
    void OnApplyBuff(std::int32_t skillId) override;
};

class Ignore : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::int32_t ignoreLevel = 0;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

// Registers the classes above with BuffClassRegistry under their Type names.
void RegisterProtectionBuffs();

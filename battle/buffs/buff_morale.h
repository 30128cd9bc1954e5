#pragma once
// The morale buff: switches a unit's automatic morale gain off or on and changes its morale, at
// once, when the buff's time is over, or both. The end step runs on the unit's buff manager
// (BuffManager::MoraleBuff), at most one per unit.

#include <cstdint>
#include <vector>

#include "battle/buffs/buff.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/caster_ref.h"
#include "battle/units/i_character.h"
#include "config/table_data_parse_mgr.h"

class Morale : public Buff {
public:
    enum class MoraleUseTime : std::int32_t { Start = 1, End = 2, All = 3 };
    enum class MoraleTarget : std::int32_t { Self = 1, Other = 2 };

    struct MoraleState {
        std::int32_t moraleState = 0;  // an enMoraleState value
        std::int32_t moraleindex = 0;  // a MoraleUseTime value
    };
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::vector<MoraleState> morals;
        std::int32_t buffUseTarget = 0;
        std::int32_t value = 0;
    };

    // What the manager's end step needs.
    class MoraleInfo {
    public:
        MoraleInfo(enMoraleState enMorale, std::int32_t value, float time, ICharacter* character)
            : m_enMorale(enMorale), m_value(value), m_time(time), m_character(character) {}
        enMoraleState enMorale() const { return m_enMorale; }
        std::int32_t value() const { return m_value; }
        float time() const { return m_time; }
        ICharacter* character() const { return m_character.Get(); }

    private:
        enMoraleState m_enMorale;
        std::int32_t m_value;
        float m_time;
        LiveRef<ICharacter> m_character;
    };

    void OnApplyBuff(std::int32_t skillId) override;
    void OnUesBuff(std::int32_t moraleuse, const MoraleInfo& Info);
};

// Registers Morale with BuffClassRegistry.
void RegisterMoraleBuff();

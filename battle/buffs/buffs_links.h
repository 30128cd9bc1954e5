#pragma once
// The buffs seam's factory parts: the units, the skills and the pools reach BuffFactory through
// it. The buff manager's parts stay the seam's defaults until the manager is built. Installed by
// BattleBuffs::Startup.

#include <cstdint>

#include "battle/units/battle_links.h"

class BuffsLinks : public IBuffsLinks {
public:
    bool ApplyBuff(std::int32_t buffId, ICaster& caster, const skill* formSkill, bool spy, ICharacter& target,
                   std::int32_t skillId, bool triggerDamage) override;
    void ClearBuffFactory() override;
    bool ApplyRangeBuff(const RangeBuffRequest& request) override;
};

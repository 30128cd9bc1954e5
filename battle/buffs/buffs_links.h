#pragma once
// The buffs seam's factory parts: the units, the skills and the pools reach BuffFactory through
// it; a unit's set-up makes its BuffManager through it. The manager's handlers stay the seam's
// defaults until they are built. Installed by BattleBuffs::Startup.

#include <cstdint>
#include <memory>

#include "battle/units/battle_links.h"

class BuffsLinks : public IBuffsLinks {
public:
    bool ApplyBuff(std::int32_t buffId, ICaster& caster, const skill* formSkill, bool spy, ICharacter& target,
                   std::int32_t skillId, bool triggerDamage) override;
    void ClearBuffFactory() override;
    bool ApplyRangeBuff(const RangeBuffRequest& request) override;
    // A unit's manager, made with its battle data (a wall segment's marked as such).
    std::shared_ptr<::BuffManager> CreateBuffManager(ICharacter& character, bool isWall) override;
};

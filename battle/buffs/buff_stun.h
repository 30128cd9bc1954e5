#pragma once
// The stun's effect class: the common apply loop around BuffManager::Vertigo, registered under
// the buff table's Type "Vertigo".

#include <cstdint>

#include "battle/buffs/buff.h"

class Vertigo : public Buff {
public:
    void OnApplyBuff(std::int32_t skillId) override;
};

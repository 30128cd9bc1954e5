#pragma once
// The fighter contract that skills, buffs, targeting and damage use. Fighters implement it beside
// the caster contract; its members are added here, in their slot order, as the fighters land.

#include "battle/units/i_caster.h"

namespace engine {
class Transform;
}

class ICharacter : public virtual ICaster {
public:
    // A hero general (hero row type 1 or 20).
    virtual bool BWuJiang() = 0;
    // The node effects and HP panels hang under.
    virtual engine::Transform* middlePoint() = 0;
    // Under a buff that stops the unit.
    virtual bool IsStopBuff() = 0;
};

#pragma once
// What the skill actions ask of the caster's formation (the soldiers' smoothing, their locked
// enemies, the models' visibility and the volley's slot groups). SkillFormationOf answers with the
// entity's ActFormationModule (its own operations), or a module of that name deriving from this
// class (test stand-ins), or, without either, the neutral answers below.

#include <cstdint>
#include <memory>
#include <vector>

#include "modes/action/act_move_module.h"
#include "modes/action/act_records.h"
#include "platform/math/vector3.h"

class ActEntity;

class IActSkillFormation {
public:
    virtual ~IActSkillFormation() = default;
    virtual void SetSmoothType(eActSmoothType smoothType, float smoothTime) {
        (void)smoothType, (void)smoothTime;
    }
    // The soldiers drop the enemies they are locked on.
    virtual void UnlockEmemy() {}
    virtual void SetModelActive(bool active) { (void)active; }
    // The first slot group of a volley at the targets.
    virtual std::int32_t GetStartIndex(const std::vector<std::shared_ptr<ArgpTarget>>& targets) {
        (void)targets;
        return 0;
    }
    // The world position a projectile of the slot group starts at.
    virtual engine::Vector3 GetLatelyPosition(std::int32_t index) {
        (void)index;
        return fallback;
    }
    // The soldiers of the slot group turn toward the point (cavalry also follow the entity).
    virtual void SetSkillDirection(std::int32_t index, engine::Vector3 pos, ActEntity* follow, float speed) {
        (void)index, (void)pos, (void)follow, (void)speed;
    }
    engine::Vector3 fallback{};
};

// The entity's formation as the skills see it; the neutral stand-in's slot positions are the
// entity's world position. Use the answer at once: it is not kept.
IActSkillFormation& SkillFormationOf(ActEntity& entity);

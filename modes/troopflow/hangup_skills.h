#pragma once
// The idle battle's two skill classes: before each cast the caster picks a stand position at the
// skill's range from its target on the ground "HangUpPlane", walks there, turns and casts.
// HangupAttackSkill (AttackType 9) does only that; HangupDefenseSkill (8) also keeps its caster
// on a leash of the row's `distance` around its start position.

#include <cstdint>

#include "battle/skills/skill.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics.h"

class HangupAttackSkill : public Skill {
public:
    void UseSkill(bool bImmediateRelease) override;
    void OnSkillUpdate() override;
    // A stand position around the target, rotating `forward` by symbol x angle degrees and
    // widening the angle by angleStep after each miss; the caster's own position once 180
    // degrees have failed both ways.
    engine::Vector3 GetNewTargetPos(engine::Vector3 forward, float angle, std::int32_t symbol);

    std::int32_t changePosProb = 60;
    engine::Vector3 curTargetPos{};
    float closeDistance = 0.5f;
    float angleStep = 30;
    engine::RaycastHit hit{};
};

class HangupDefenseSkill : public Skill {
public:
    void UseSkill(bool bImmediateRelease) override;
    void OnSkillUpdate() override;
    engine::Vector3 GetNewTargetPos(engine::Vector3 forward, float angle, std::int32_t symbol);

    std::int32_t changePosProb = 60;
    engine::Vector3 curTargetPos{};
    float closeDistance = 0.5f;
    engine::RaycastHit hit{};
    float angleStep = 30;

    // The leash: the row's `distance` read as a decimal (0 when it is not a number).
    float Leash() const;
};

namespace HangupSkills {
// Registers the two classes for AttackType 9 and 8.
void Register();
}  // namespace HangupSkills

#pragma once
// Small steps the buff handlers and records share across their files: the unit tests (there, alive),
// the game clock and the physics step, a delayed call, the unit's model and the tolerance notice.

#include <cstdint>
#include <functional>
#include <utility>

#include "battle/skills/skill_releaser.h"
#include "battle/units/i_character.h"
#include "platform/core/coroutine.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace buffs_detail {

// A unit that is there, not destroyed and not dead.
inline bool Alive(ICharacter* unit) {
    return unit && !unit->IsNull() && !unit->BDead();
}

// No unit, or a destroyed one.
inline bool Gone(ICharacter* unit) {
    return !unit || unit->IsNull();
}

inline float Now() {
    return engine::Time::GetTime();
}

// The length of the current physics step (also for the first step, run when the routine starts).
inline float StepTime() {
    if (engine::Time::InFixedTimeStep()) return engine::Time::DeltaTime();
    return engine::Time::TimeScale() > 0.0f ? engine::Time::FixedDeltaTime() : 0.0f;
}

// Runs `then` after `seconds` of game time. Defined in one unit: the frame of a coroutine made
// inline in several units is a type of each, which link-time optimisation sees as two definitions.
engine::Coroutine AfterSeconds(float seconds, std::function<void()> then);

// The model of a unit: the first child of its scene object.
inline engine::Transform* ModelOf(ICharacter* unit) {
    engine::Transform* root = unit ? unit->Transform() : nullptr;
    return root && root->ChildCount() > 0 ? root->GetChild(0) : nullptr;
}

// Passes the tolerance notice of the skill's buff from `giver` to the unit's skill releaser (none
// without one).
inline void NotifyFrom(ICharacter& unit, std::int32_t skillId, std::int32_t buffId, ICharacter* giver) {
    if (::SkillReleaser* releaser = unit.SkillReleaser())
        releaser->NotifyToleranceBuff(skillId, buffId, giver);
}

}  // namespace buffs_detail

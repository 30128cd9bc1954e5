#pragma once
// What the timed skill classes share: the use registration of an application, the aim at the
// caster's current target, lenient numbers of `distance` texts, and the instant sounds and
// effects of a row's timelines (last entry first).

#include <cstdint>
#include <string_view>

#include "battle/skills/skill.h"
#include "platform/math/vector3.h"

namespace TimedSkills {

// Where an application aims: a live current target, or the caster itself.
struct Aim {
    ICharacter* target = nullptr;
    engine::Vector3 centre{};
    engine::Vector3 forward{};
    engine::Vector3 right{};
};

// The caster's current target with hp > 0 and the direction to it (height included), or none from
// the caster's own position and directions.
Aim AimAtCurrentTarget(ICharacter& caster);
engine::Vector3 RightOf(engine::Vector3 forward);

// Unless in hang-up mode: the task log's use of the skill and, unless the caster is a clone, a
// summon or deformed, "FightUpdateCallGodEnergyBySkill".
void RegisterUse(Skill& s, ICharacter& caster);

// The start of a cast: the use registered, the cast time taken and, for an active or team skill,
// the morale notice.
void BeginCast(Skill& s, ICharacter& caster);

// Sounds of musicTime (an empty name, or a "voice" one for a non-hero caster, is skipped) and
// effects of effTime at the current target, each from the last entry to the first.
void PlayTimelineSounds(Skill& s, ICharacter& caster);
void ShowTimelineEffects(Skill& s, ICharacter& caster);

// Availability of both interval classes: the base test for a tower-defence hero; otherwise no
// city wall, the caster alive and not hung up, and the cool-down divided by the animator's speed
// passed.
bool IntervalCanUse(Skill& s);

// The skill's cool-down, divided by its animator's speed (1 without an animator), has passed since
// its last cast.
bool CooledAtAnimatorSpeed(Skill& s);

// Availability of the charge and the carry: the base test for a tower-defence hero; otherwise the
// caster alive, idle and not hung up, its side not down to its jinke alone, no city wall, a road
// block of 0 or 4, no boss, and the cool-down at the animator's speed passed.
bool ChargeCanUse(Skill& s);

// A number of a parameter text; 0 when it is none.
float Number(std::string_view text);
std::int32_t Whole(std::string_view text);

}  // namespace TimedSkills

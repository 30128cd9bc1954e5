#pragma once
// The skill reaction of the army, monster and world-boss renders (their OnPlaySkill): the cast's
// animation, the focused room's battle step log of a hero skill, and a skill context for the
// room's skill queue. A skill without a row, or a target no longer in the room, stops it.

#include <cstdint>

class UnitRender;

class MapSkillReaction {
public:
    MapSkillReaction() = delete;
    // False when nothing was queued (no row, no control or room, no target).
    static bool OnPlaySkill(UnitRender& render, std::int32_t skillId, std::int32_t targetId);
};

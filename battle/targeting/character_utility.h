#pragma once
// Small unit helpers around targeting: whether a unit reference is usable, handing a unit's
// attackers to another target, and moving a unit while keeping it on the walkable area (the
// navigation mesh). All static; main thread only.

#include "platform/core/transform.h"
#include "platform/math/vector3.h"

class ICharacter;

class CharacterUtility {
public:
    CharacterUtility() = delete;

    // True when the reference is set and the unit still exists (IsNull false): the unit is
    // usable. The name says the opposite; callers rely on both as they are.
    static bool CharacterIsNull(ICharacter* character);
    // Every unit of the other side whose current target is selfObj now targets defTran (none
    // leaves it without one). isHero: selfObj is a hero, so the enemies under the enemy spawn root
    // that exist, live, are no wall and are active are moved; otherwise the active heroes under
    // the player spawn root.
    static void ResetAllCharTarget(bool isHero, ICharacter* selfObj, ICharacter* defTran);
    // Moves the unit by translation in world space, or in its own frame (direction only); the
    // result is held on the walkable area by FixNavPostion.
    static void Translate(ICharacter* mCharacter, engine::Vector3 translation, engine::Space relativeTo);
    // The point itself when the mesh lies within 1 of (x, 0, z); otherwise x and z shrink by 0.95
    // and it samples again, four times at most; the last (x, y, z), y unchanged either way.
    static engine::Vector3 FixNavPostion(engine::Vector3 position);
    // The navigation mesh has a point within 1 of (x, 0, z).
    static bool IsNavPostion(engine::Vector3 position);

    static constexpr float kSampleDistance = 1.0f;
    static constexpr float kPullFactor = 0.95f;
    static constexpr int kPullSteps = 4;
};

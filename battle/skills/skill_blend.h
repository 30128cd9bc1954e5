#pragma once
// The blend event of a skill animation: an effect on the interface canvas with its sound, an
// optional stop of the battle's time while the effect plays in real time, and the wheel of head
// icons of the units the skill may strike, whose choice becomes the caster's current target.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/caster_ref.h"

namespace engine {
class GameObject;
}
class AutoRoundControl;
class ICharacter;
class Skill;
class TDSkillBlendFunData;

namespace SkillBlend {

using Units = std::vector<ICharacter*>;

// One blend event, shared by its callbacks.
struct Context {
    float time = 0;
    std::int32_t effectHeroId = 0;
    std::int32_t effectEnemeyId = 0;
    std::int32_t audioId = 0;
    bool timeStop = false;
    // The owning skill, found again through the caster's releaser when the effect arrives.
    std::int32_t skillId = 0;
    LiveRef<ICharacter> character;
    // The game speed the effect's animators get and the battle gets back.
    float savedSpeed = 1;
};

// One shown effect's wheel.
struct Wheel {
    AutoRoundControl* control = nullptr;
    Units targets;
    std::int32_t chooseIndex = 0;
    std::vector<std::string> paths;
};

// Saves the speed, stops the battle's time for a time-stop entry and shows the effect.
void Begin(ICharacter& unit, std::int32_t skillId, const TDSkillBlendFunData& entry);
// The shown effect (none: it could not be shown).
void OnEffectShown(const std::shared_ptr<Context>& ctx, engine::GameObject* obj);
// Chooses the unit at chooseIndex, moves it to the front (the others keep their order) and
// builds the icon paths in that order.
void ArrangeWheel(Wheel& wheel);
// The head icon path of one unit; empty when it shows none.
std::string IconPath(ICharacter& unit);

}  // namespace SkillBlend

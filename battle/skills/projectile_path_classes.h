#pragma once
// The flight-path projectile classes under their type names (for the factory's class by type),
// and the tornado and curve components under their class names (for scene and template files).

namespace BattleSkills {

// Registers them (again: nothing).
void RegisterProjectilePaths();

}  // namespace BattleSkills

#pragma once
// The battle scene's hazard and born-point components under their class names, so that scene and
// template files can name them.

namespace BattleUnits {

// Registers Caster, Trap, MonsterSpawn, EnvironmentalWeatherSpawn, Sunkens and EnemyBornPoint
// with engine::ComponentTypes (again: nothing).
void RegisterHazardComponents();

}  // namespace BattleUnits

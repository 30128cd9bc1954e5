/*
 * Registers the battle's hazard, spawn and item components with the engine's component type
 * registry, each under a fixed name.
 */
#include "battle/units/hazard_components.h"

#include "battle/units/caster.h"
#include "battle/units/enemy_born_point.h"
#include "battle/units/environmental_weather_spawn.h"
#include "battle/units/fight_item.h"
#include "battle/units/monster_spawn.h"
#include "battle/units/sunkens.h"
#include "battle/units/trap.h"
#include "platform/types/component_types.h"

namespace BattleUnits {

void RegisterHazardComponents() {
    // The name is a plain string, independent of the template argument, so renaming a class in
    // code leaves its registered name as it was.
    engine::ComponentTypes::Register<Caster>("Caster");
    engine::ComponentTypes::Register<Trap>("Trap");
    engine::ComponentTypes::Register<MonsterSpawn>("MonsterSpawn");
    engine::ComponentTypes::Register<EnvironmentalWeatherSpawn>("EnvironmentalWeatherSpawn");
    engine::ComponentTypes::Register<Sunkens>("Sunkens");
    engine::ComponentTypes::Register<EnemyBornPoint>("EnemyBornPoint");
    engine::ComponentTypes::Register<FightItem>("FightItem");
}

}  // namespace BattleUnits

/*
 * Hooks the units into the engine's component types, the model pool, the light-behaviour registry
 * and the script environments, and takes the test-visible state down again. Classes are registered
 * by name, and FastUtility then looks light types up in that same registry. Reset also empties
 * static tables that fill during play.
 */
#include "battle/units/battle_units_startup.h"

#include <memory>

#include "assets/pool_manager_links.h"
#include "battle/units/battle_links.h"
#include "battle/units/caster.h"
#include "battle/units/enemy.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_caster.h"
#include "battle/units/fake_character.h"
#include "battle/units/fake_mono.h"
#include "battle/units/fake_types.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/fight_timer_manager.h"
#include "battle/units/hazard_components.h"
#include "battle/units/units_pool_links.h"
#include "battle/units/units_scripts.h"
#include "platform/types/component_types.h"
#include "script/zlua_mgr.h"
#include "util/fast_utility.h"

namespace BattleUnits {

void Startup() {
    engine::ComponentTypes::Register<FakeMono>("FakeMono");
    engine::ComponentTypes::Register<FightTimerManager>("FightTimerManager");
    PoolManagerLinks::SetBattle(std::make_shared<UnitsPoolBattleLinks>());
    FakeTypes::Register<FakeBehaviour>("FakeBehaviour");
    FakeTypes::Register<FakeCaster>("FakeCaster");
    FakeTypes::Register<FakeCharacter>("FakeCharacter");
    RegisterHazardComponents();
    // Projectile classes named by row type are light behaviours of this registry.
    FastUtility::SetLightTypeFinder([](std::string_view name) { return FakeTypes::Find(name); });
    // A function-local static is initialised once per process, so a second Startup, even after a
    // Reset, does not add the script binding twice.
    static const bool bound =
        (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { BindUnitsScripts(env.Binder()); }), true);
    (void)bound;
    FakeBehaviourManager::Init();
}

void Reset() {
    PoolManagerLinks::SetBattle(nullptr);
    BattleLinks::ResetAll();
    FastUtility::SetLightTypeFinder(nullptr);
    FakeTypes::Clear();
    FakeBehaviourManager::Reset();
    FastCasterCacheExtend::Reset();
    Enemy::reportedLooks.clear();
    FakeCaster::mCritMusicMaping.clear();
    // PlayCritSound fills this by skill id; entries left here would answer for rows loaded later.
    Caster::mCritMusicMaping.clear();
    FightTimerManager::Clear();
}

}  // namespace BattleUnits

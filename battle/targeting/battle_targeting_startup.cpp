/*
 * Connects the targeting code to the rest of the battle: Startup registers four component types by
 * name, puts a TargetingLinks behind BattleLinks and queues the script bindings for the Lua
 * environments. Reset works on shared static state, dropping the link and the grid instance before
 * it empties the finders' caches and ignore list.
 */
#include "battle/targeting/battle_targeting_startup.h"

#include <memory>

#include "battle/targeting/click_drop_coin.h"
#include "battle/targeting/fast_fight_team.h"
#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/targeting/fast_find_target_mgr_extend.h"
#include "battle/targeting/find_target_mgr.h"
#include "battle/targeting/index_table.h"
#include "battle/targeting/index_table_mgr.h"
#include "battle/targeting/nav_mesh_builder_tracker.h"
#include "battle/targeting/nav_mesh_obstacle_helper.h"
#include "battle/targeting/targeting_links.h"
#include "battle/targeting/targeting_scripts.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/seam_operations.h"
#include "platform/types/component_types.h"
#include "script/zlua_mgr.h"

namespace BattleTargeting {

void Startup() {
    engine::ComponentTypes::Register<ClickDropCoin>("ClickDropCoin");
    engine::ComponentTypes::Register<IndexTableMgr>("IndexTableMgr");
    engine::ComponentTypes::Register<NavMeshBuilderTracker>("NavMeshBuilderTracker");
    engine::ComponentTypes::Register<NavMeshObstacleHelper>("NavMeshObstacleHelper");
    BattleLinks::SetTargeting(std::make_shared<TargetingLinks>());
    NoteSeamOwner<ITargetingLinks, TargetingLinks>();
    // The function-local static runs AddEnvSetup on the first Startup only, so calling Startup
    // again after Reset queues no second binding; the comma expression just supplies a value to
    // initialise it with.
    static const bool bound =
        (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { BindTargetingScripts(env.Binder()); }), true);
    (void)bound;
}

void Reset() {
    BattleLinks::SetTargeting(nullptr);
    IndexTableMgr::mInstance = nullptr;
    FastFindTargetMgr::Reset();
    IndexTable::Reset();
    FastFindTargetMgrExtend::ClearCaches();
    FindTargetMgr::ignoreTarget.clear();
    FastFightTeam::Reset();
}

}  // namespace BattleTargeting

/*
 * Connects the troop-flow mode to the battle, the city, the scripts and the engine's registries.
 * Startup installs the link objects through which other modules call into this mode, then
 * registers skills, component types, template fields, script bindings and projectile classes. The
 * link methods here hold no state: they look up the current battle controller or manager on each
 * call and forward to it. Reset takes the links away and clears what a battle left behind, and
 * Startup may run again afterwards.
 */
#include "modes/troopflow/troopflow_startup.h"

#include <fmt/format.h>

#include <exception>
#include <memory>

#include "battle/flow/game_ctrl.h"
#include "battle/skills/projectile_registry.h"
#include "battle/units/battle_links.h"
#include "battle/units/seam_operations.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/fight_troop_flow_mgr.h"
#include "modes/troopflow/hang_up_links.h"
#include "modes/troopflow/hang_up_manager.h"
#include "modes/troopflow/hangup_skills.h"
#include "modes/troopflow/jiguan_qiang_bullet.h"
#include "modes/troopflow/parabola_troop_flow_bullet.h"
#include "modes/troopflow/qunying_hall_ctrl.h"
#include "modes/troopflow/qunying_hero.h"
#include "modes/troopflow/qunying_rotate.h"
#include "modes/troopflow/qunying_table.h"
#include "modes/troopflow/troop_boom_animation.h"
#include "modes/troopflow/troop_effect_mgr.h"
#include "modes/troopflow/troop_enemy_atlas.h"
#include "modes/troopflow/troop_enemy_collider.h"
#include "modes/troopflow/troop_enemy_manager.h"
#include "modes/troopflow/troop_flow_ctrl.h"
#include "modes/troopflow/troop_flow_gather.h"
#include "modes/troopflow/troop_flow_markers.h"
#include "modes/troopflow/troop_flow_slot.h"
#include "modes/troopflow/troop_flow_slot_enemy.h"
#include "modes/troopflow/troop_flow_slot_hero.h"
#include "platform/base/debug_log.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/p.h"

// The lookup itself is done by TroopFlowCtrl on the current controller. A caller must be ready for
// an empty result, which here means that no battle controller exists; that case is logged with the
// object's id.
std::optional<engine::Vector3> TroopFlowLinks::GetBulletTargetPos(std::int32_t gameObjectId) {
    RW_PATCH(TroopFlowLinks, GetBulletTargetPos, gameObjectId);
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl) {
        engine::Debug::LogWarning(
            fmt::format("GetBulletTargetPos: no battle controller for object {}", gameObjectId));
        return std::nullopt;
    }
    return TroopFlowCtrl::GetBulletTargetPos(*ctrl, gameObjectId);
}

void TroopFlowLinks::RotationCatapult() {
    RW_PATCH(TroopFlowLinks, RotationCatapult);
    // Without a battle controller this does nothing and, unlike GetBulletTargetPos, logs nothing.
    if (GameCtrl* ctrl = GameCtrl::Instance()) TroopFlowCtrl::RotationCatapult(*ctrl);
}

void TroopFlowCityLinks::reqCheckInfo(std::int32_t id) {
    RW_PATCH(TroopFlowCityLinks, reqCheckInfo, id);
    FightTroopFlowMgr* mgr = FightTroopFlowMgr::instance();
    // The link to the scripts' manager is set up before it is fetched, and on each request, so the
    // pointer below is not kept from an earlier script environment. It can still be null when the
    // scripts offer no such manager.
    mgr->InitLuaWallBuildMgr();
    IWallBuildMgr* wall = mgr->GetWallBulidMgr();
    if (!wall) {
        engine::Debug::LogWarning(fmt::format("reqCheckInfo {}: the scripts have no WallBuildMgr", id));
        return;
    }
    // The call runs script code, which may throw. A standard exception is logged and stops here,
    // so the city code that asked carries on as if the request had been made.
    try {
        wall->reqCheckInfo(id);
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

void ModesTroopFlow::Startup() {
    // Installed anew on each Startup because Reset sets all three of these links to null.
    BattleLinks::SetTroopFlow(std::make_shared<TroopFlowLinks>());
    NoteSeamOwner<ITroopFlowLinks, TroopFlowLinks>();
    CityLinks::SetTroopFlow(std::make_shared<TroopFlowCityLinks>());
    GameUtilityUILinks::SetHangUpScene(std::make_shared<HangUpSceneLinks>());
    // The idle battle's skill classes take AttackType 8 and 9 (again after a registry reset).
    HangupSkills::Register();
    // A local static is initialised a single time, so a second Startup skips this whole block.
    // That matters most for the AddEnvSetup calls: repeated, they would add the same callbacks
    // again and bind the classes more than once in an environment. Anything that Reset or a
    // registry reset undoes has to stay outside the block.
    static const bool once = [] {
        engine::ComponentTypes::Register<TroopFlowGather>("TroopFlowGather");
        engine::ComponentTypes::Register<FightTroopFlowMgr>("FightTroopFlowMgr");
        engine::ComponentTypes::Register<TroopEffectMgr>("TroopEffectMgr");
        engine::ComponentTypes::Register<TroopEnemyCollider>("TroopEnemyCollider");
        engine::ComponentTypes::Register<AbsTroopFlowBorn>("AbsTroopFlowBorn", nullptr);
        engine::ComponentTypes::Register<AbsTroopFlowSlot>("AbsTroopFlowSlot", nullptr);
        engine::ComponentTypes::Register<TroopFlowSlotHero>("TroopFlowSlotHero");
        engine::ComponentTypes::Register<TroopFlowSlotEnemy>("TroopFlowSlotEnemy");
        engine::ComponentTypes::Register<TroopBoomAnimation>("TroopBoomAnimation");
        // The scenes' markers and the test enemy view.
        engine::ComponentTypes::Register<TroopFlowEnterAnim>("TroopFlowEnterAnim");
        engine::ComponentTypes::Register<TroopFlowAttackerBorn>("TroopFlowAttackerBorn");
        engine::ComponentTypes::Register<TroopFlowDefenseBorn>("TroopFlowDefenseBorn");
        engine::ComponentTypes::Register<TroopFlowSlotMap>("TroopFlowSlotMap");
        engine::ComponentTypes::Register<TroopFlowMap>("TroopFlowMap");
        engine::ComponentTypes::Register<TroopEnemyAtlas>("TroopEnemyAtlas");
        // Ties field names used in templates to members of the component. The names are plain
        // text, so renaming a member does not rename its template field, and the two have to be
        // kept in step by hand.
        engine::resource_detail::TemplateFields<TroopFlowEnterAnim>("TroopFlowEnterAnim")
            .Object("effect1", &TroopFlowEnterAnim::effect1)
            .Object("effect2", &TroopFlowEnterAnim::effect2)
            .Object("effect3", &TroopFlowEnterAnim::effect3);
        engine::resource_detail::TemplateFields<TroopFlowSlotMap>("TroopFlowSlotMap")
            .MaterialList("mSlotStyles", &TroopFlowSlotMap::mSlotStyles);
        // The slots' look per style: built-in materials by path.
        engine::resource_detail::TemplateFields<TroopFlowSlotHero>("TroopFlowSlotHero")
            .MaterialList("mSlotStyles", &TroopFlowSlotHero::mSlotStyles);
        engine::resource_detail::TemplateFields<TroopFlowSlotEnemy>("TroopFlowSlotEnemy")
            .MaterialList("mSlotStyles", &TroopFlowSlotEnemy::mSlotStyles);
        // The callback is stored and receives a script environment when one is set up, so the
        // bindings are not tied to an environment that exists now. It captures nothing and
        // therefore depends on no object's lifetime.
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
            TroopFlowCtrl::BindScript(env.Binder());
            TroopFlowEnterAnim::BindScript(env.Binder());
        });
        HangUpManager::RegisterTemplate();
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { HangUpManager::BindScript(env.Binder()); });
        QunyingHall::RegisterTemplates();
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
            QunyingHallCtrl::BindScript(env.Binder());
            QunyingRotate::BindScript(env.Binder());
            QunyingTable::BindScript(env.Binder());
            QunyingHero::BindScript(env.Binder());
        });
        return true;
    }();
    (void)once;
    // The wall machines' projectiles, made by the projectile factory by their row's type (again
    // after each reset of the light-behaviour classes).
    ProjectileClassRegistry::Register<ParabolaTroopFlowBullet>(ProjectileType::ParabolaTroopFlowBullet);
    ProjectileClassRegistry::Register<JiGuanQiangBullet>(ProjectileType::JiGuanQiangBullet);
}

void ModesTroopFlow::Reset() {
    // Undoes the three link settings of Startup. The component types, templates and script
    // callbacks of the one-time block stay registered, which is why a later Startup can skip them.
    BattleLinks::SetTroopFlow(nullptr);
    CityLinks::SetTroopFlow(nullptr);
    GameUtilityUILinks::SetHangUpScene(nullptr);
    // A battle's lanes and counts do not reach the next one.
    TroopEnemyManager::GetInstance().Clear();
    // The static pointer outlives a battle, so it is cleared here to keep the next one from
    // reaching the old manager through it.
    FightTroopFlowMgr::mIns = nullptr;
}

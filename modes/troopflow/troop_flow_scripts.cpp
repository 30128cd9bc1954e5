// The troop flow's script surface: GameCtrl's and FightTeam's troop-flow operations (joining those
// classes' surfaces at start-up), the manager, the grid and its slots, the enemy sprite.
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/hero.h"
#include "city/wall_build_component.h"
#include "city/wall_build_vo.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/fight_troop_flow_mgr.h"
#include "modes/troopflow/troop_effect_mgr.h"
#include "modes/troopflow/troop_enemy_sprite.h"
#include "modes/troopflow/troop_flow_ctrl.h"
#include "modes/troopflow/troop_flow_gather.h"
#include "modes/troopflow/troop_flow_slot_enemy.h"
#include "modes/troopflow/troop_flow_slot_hero.h"
#include "platform/core/transform.h"
#include "script/lua/lua_callbacks.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"

// The root of the troop flow's bindings: one call registers the operations on GameCtrl and
// FightTeam and then passes the binder on to the manager, the enemy sprite and the effects. The
// manager's own function in turn registers the gather, the slots and the troop hero.
void TroopFlowCtrl::BindScript(ScriptBinder& b) {
    using C = TroopFlowCtrl;
    // The operations are static functions of TroopFlowCtrl, so small lambdas make them look like
    // methods of GameCtrl to a script. Where the lambda leaves its GameCtrl unnamed, the object
    // serves only to make the call and has no part in the answer.
    b.Class<GameCtrl>()
        .Method("EnterTroopFlow",
                [](GameCtrl& g, const lua::LuaRef& fn) { C::EnterTroopFlow(g, lua::LoggedAction(fn)); })
        .Method("EnterTroopFlowFight",
                [](GameCtrl& g, std::int32_t fbId, std::int32_t modelLv, std::int32_t reportId,
                   const lua::LuaRef& fn) {
                    // The script function is wrapped into a native callback before it is handed
                    // on, so TroopFlowCtrl never deals with script values itself.
                    C::EnterTroopFlowFight(g, fbId, modelLv, reportId, lua::LoggedAction(fn));
                })
        .Method("StartFightTroopFlow", [](GameCtrl& g) { C::StartFightTroopFlow(g); })
        .Method("FindSkillTarget", [](GameCtrl& g) { return C::FindSkillTarget(g); })
        .Method("heroStartFight",
                [](GameCtrl& g, Hero* hero, TroopFlowSlotHero* key) { C::heroStartFight(g, hero, key); })
        .Method("TroopHeroAllFight", [](GameCtrl& g) { return C::TroopHeroAllFight(g); })
        .Method("RotationBullet", [](GameCtrl& g) { C::RotationBullet(g); })
        .Method("RotationCatapult", [](GameCtrl& g) { C::RotationCatapult(g); })
        .Method("GetBulletTargetPosition",
                [](GameCtrl&, Hero* unit) {
                    // A nil unit gives the zero vector instead of an error, so a script cannot
                    // tell this answer from a target at the origin and should check the unit
                    // first.
                    return unit ? C::GetBulletTargetPosition(*unit) : engine::Vector3{};
                })
        .Method("GetBulletRotation", [](GameCtrl& g, std::int32_t id) { return C::GetBulletRotation(g, id); })
        .Method("GetBulletTargetPos",
                [](GameCtrl& g, std::int32_t id) {
                    // An absent target is flattened to the zero vector in the same way, because
                    // the script side gets a plain vector and not an optional.
                    return C::GetBulletTargetPos(g, id).value_or(engine::Vector3{});
                })
        .Method("enemySpriteNum", [](GameCtrl&) { return C::enemySpriteNum(); })
        .Method("GetWallLevel", [](GameCtrl& g) { return g.wallLevel; })
        .Method("SetWallLv", [](GameCtrl& g, std::int32_t lv) { g.wallLevel = lv; })
        .Method("GetHeroDamages", [](GameCtrl&) { return C::GetHeroDamages(); })
        .Method("StopTroopFight", [](GameCtrl& g, bool remove) { C::StopTroopFight(g, remove); })
        .Method("ExitTroopFlow", [](GameCtrl& g, bool close) { C::ExitTroopFlow(g, close); })
        .Method("getRotationX", [](GameCtrl&) { return C::getRotationX(); })
        .Method("getCameraOfViewS", [](GameCtrl&) { return C::getCameraOfViewS(); })
        .Method("getCameraZ", [](GameCtrl&) { return C::getCameraZ(); })
        .Method("getCloundZ", [](GameCtrl&) { return C::getCloundZ(); })
        .Method("getEnemyTargetZ", [](GameCtrl&) { return C::getEnemyTargetZ(); })
        .Method("OnRemoveHeros", [](GameCtrl& g) { C::OnRemoveHeros(g); })
        .Method("OnRemoveUnits", [](GameCtrl& g) { C::OnRemoveUnits(g); })
        .Field("wallLevel", &GameCtrl::wallLevel);
    // ExitTroopFlow exists on both classes under one name but leads to different functions:
    // GameCtrl's goes to ExitTroopFlow, the team's to TeamExitTroopFlow. GetFightTroopFlowMgr
    // ignores the team and returns the one shared instance.
    b.Class<FightTeam>()
        .Method("LoadTroopFlow",
                [](FightTeam& team, std::int32_t sceneType) { C::LoadTroopFlow(team, sceneType); })
        .Method("ExitTroopFlow", [](FightTeam& team, bool close) { C::TeamExitTroopFlow(team, close); })
        .Method("GetFightTroopFlowMgr", [](FightTeam&) { return FightTroopFlowMgr::instance(); });
    FightTroopFlowMgr::BindScript(b);
    TroopEnemySprite::BindScript(b);
    TroopEffectMgr::BindScript(b);
}

// Registers the manager together with the types a script reaches through it: the gather from the
// manager, the slots from the gather, the units from a slot. Bases registered here come before the
// classes that name them.
void FightTroopFlowMgr::BindScript(ScriptBinder& b) {
    // Bound on the interface only; LuaWallBuildMgr gets it through its base.
    b.Class<IWallBuildMgr>().Method("reqCheckInfo", &IWallBuildMgr::reqCheckInfo);
    b.Class<LuaWallBuildMgr>().Base<IWallBuildMgr>();
    // GetWallBulidMgr is a property despite its verb, so scripts read it without a call, and
    // having no setter it cannot be assigned. Assigning troopFlowGather goes through
    // SetTroopFlowGather, not straight to a field.
    b.Class<FightTroopFlowMgr>()
        .Base<engine::Component>()
        .Static("instance", &FightTroopFlowMgr::instance)
        .Property("GetWallBulidMgr", &FightTroopFlowMgr::GetWallBulidMgr)
        .Property("troopFlowGather", &FightTroopFlowMgr::troopFlowGather,
                  &FightTroopFlowMgr::SetTroopFlowGather)
        .Method("BuildPlayerGrid", [](FightTroopFlowMgr& m, std::int32_t fbId, const lua::LuaRef& fn) {
            m.BuildPlayerGrid(fbId, lua::LoggedAction(fn));
        });
    // Scripts recycle a whole side at a time; the functions that recycle a single slot are not
    // bound, as they rely on their caller to keep the slot lists in step. The id list of initWall
    // arrives as a vector of its own, which lives until the call ends.
    b.Class<TroopFlowGather>()
        .Base<engine::Component>()
        .Method("BuilderSlot", &TroopFlowGather::BuilderSlot)
        .Method("GetAllHeroSlot", &TroopFlowGather::GetAllHeroSlot)
        .Method("GetAllEnemySlot", &TroopFlowGather::GetAllEnemySlot)
        .Method("GetAllEnemySlotLen", &TroopFlowGather::GetAllEnemySlotLen)
        .Method("GetTroopHeroNum", &TroopFlowGather::GetTroopHeroNum)
        .Method("RecycleAllHeroSlot", &TroopFlowGather::RecycleAllHeroSlot)
        .Method("RecycleAllEnemySlot", &TroopFlowGather::RecycleAllEnemySlot)
        .Method("initWall",
                [](TroopFlowGather& g, std::vector<std::int32_t> ids, float hp) { g.initWall(ids, hp); })
        .Method("DestroyWall", &TroopFlowGather::DestroyWall);
    // These are common to hero and enemy slots. BuildUnit records the model values and then runs
    // the slot's build hook, so modelTid reads as the last model asked for.
    b.Class<AbsTroopFlowSlot>()
        .Base<engine::Component>()
        .Method("BuildRandUnitByConfig",
                [](AbsTroopFlowSlot& s, std::int32_t boCnt, bool born, const std::string& info) {
                    // The text arrives as a string object, so its address is never null and the
                    // build's null check does not come into play from scripts. Malformed text
                    // still ends in a logged error with nothing built. The pointer is good only
                    // during this call.
                    s.BuildRandUnitByConfig(boCnt, born, &info);
                })
        .Method("TroopBuildRandUnitByConfig",
                [](AbsTroopFlowSlot& s, std::int32_t boCnt, bool born, const std::string& info,
                   std::int32_t line, float offsetTime, std::int32_t batchNum) {
                    s.TroopBuildRandUnitByConfig(boCnt, born, &info, line, offsetTime, batchNum);
                })
        .Method("BuildUnit", &AbsTroopFlowSlot::BuildUnit)
        .Method("getStatus", &AbsTroopFlowSlot::getStatus)
        .Method("SetStatus", &AbsTroopFlowSlot::SetStatus)
        .Field("index", &AbsTroopFlowSlot::index)
        .Field("modelTid", &AbsTroopFlowSlot::modelTid);
    // A script's OnBuildUnit goes straight to the hook, past BuildUnit and its step of storing the
    // model values, and the units it returns are dropped; hero_list is the way to read them.
    b.Class<TroopFlowSlotHero>()
        .Base<AbsTroopFlowSlot>()
        .Method("updateStatus", &TroopFlowSlotHero::updateStatus)
        .Method("checkDie", &TroopFlowSlotHero::checkDie)
        .Static("GetSkillRange", &TroopFlowSlotHero::GetSkillRange)
        .Method("GetWallBuildCom", &TroopFlowSlotHero::GetWallBuildCom)
        // The wall-build scene's scripts give a slot its building's record.
        .Method("setBuildVo", &TroopFlowSlotHero::setBuildVo)
        .Method("OnBuildUnit",
                [](TroopFlowSlotHero& s, std::int32_t tid, std::int32_t lv, std::int32_t degree,
                   std::int32_t quality, std::int32_t star, std::int32_t breach,
                   bool born) { s.OnBuildUnit(tid, lv, degree, quality, star, breach, born); })
        // The units of the last build (empty until the model arrives).
        .Property("hero_list",
                  [](TroopFlowSlotHero& s) {
                      // Every read makes a fresh list, so a script that edits it does not change
                      // the slot. Units that are gone are left out and the rest move up: A, gone,
                      // B reads as A, B.
                      std::vector<Hero*> units;
                      if (s.hero_list)
                          for (const LiveRef<Hero>& h : *s.hero_list)
                              if (Hero* unit = h.Get()) units.push_back(unit);
                      return units;
                  })
        .Property("curHero", [](TroopFlowSlotHero& s) { return s.curHero.Get(); })
        .Field("isLock", &TroopFlowSlotHero::isLock);
    // raTrans can only be read, as it has no setter, while enbleRation is a field that scripts may
    // also write.
    b.Class<TroopHero>()
        .Base<Hero>()
        .Static("getRation", &TroopHero::getRation)
        .Method("setModelRation", &TroopHero::setModelRation)
        .Field("enbleRation", &TroopHero::enbleRation)
        .Property("raTrans", [](TroopHero& h) { return h.raTrans.Get(); });
    // WillMaxEnemy is static and is asked of the class; the attribute calls need a slot.
    b.Class<TroopFlowSlotEnemy>()
        .Base<AbsTroopFlowSlot>()
        .Method("enableBornEnemy", &TroopFlowSlotEnemy::enableBornEnemy)
        .Static("WillMaxEnemy", &TroopFlowSlotEnemy::WillMaxEnemy)
        .Method("UpdateEnemyAttriData", &TroopFlowSlotEnemy::UpdateEnemyAttriData)
        .Method("GetEnemyAttriData", &TroopFlowSlotEnemy::GetEnemyAttriData);
}

void TroopEnemySprite::BindScript(ScriptBinder& b) {
    // No base is named, so these two methods and two fields are the whole surface bound for a
    // sprite.
    b.Class<TroopEnemySprite>()
        .Method("OnSelfDamage", &TroopEnemySprite::OnSelfDamage)
        .Method("OnJiDamage", &TroopEnemySprite::OnJiDamage)
        .Field("slotIdx", &TroopEnemySprite::slotIdx)
        .Field("bDead", &TroopEnemySprite::bDead);
}

void TroopEffectMgr::BindScript(ScriptBinder& b) {
    using C = TroopEffectMgr;
    // A nil name of the burst's system is the effect's own system.
    auto name = [](const lua::LuaRef& v) {
        // Tests for nil before converting, because a string has no way to say that no name was
        // given. Both branches spell out the optional type since a conditional needs one common
        // type.
        return v.IsNil() ? std::optional<std::string>() : std::optional<std::string>(v.As<std::string>());
    };
    // Everything here is static, so scripts call it on the class without holding an effect
    // manager. The lambdas capture the name helper by value because they outlive this function.
    b.Class<C>()
        .Base<engine::Component>()
        .Static("ShowEffectWithRation", &C::ShowEffectWithRation)
        .Static("ShowEffectWithBurst",
                [name](std::int32_t effctId, engine::Transform* caster, engine::Transform* target,
                       const lua::LuaRef& burstName, std::int32_t burstNum) {
                    C::ShowEffectWithBurst(effctId, caster, target, name(burstName), burstNum);
                })
        .Static("SetRotation", &C::SetRotation)
        .Static("SetBurst",
                [name](engine::GameObject* par, std::int32_t burstNum, const lua::LuaRef& burstName) {
                    // The number comes before the name here, the reverse of ShowEffectWithBurst,
                    // so the two argument lists cannot be swapped for each other.
                    C::SetBurst(par, burstNum, name(burstName));
                })
        .Static("DelayDestory", &C::DelayDestory);
}

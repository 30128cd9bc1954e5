// The walk back to the slots between two waves: the survivors stop, clones, summons and
// transformed forms end, and every formation unit walks to its slot; the units count their own
// arrival and the battle-array check starts the next wave's march, or the time-out does it for
// them (9 s in a stage battle, 5 s in the tower climb, engine time).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/grid_template.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/unit_fsm.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh_agent.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/p.h"

namespace {

using GT = GameCtrl::GameType;

// Wait in seconds before the walk back begins; the units are not stopped until it has passed.
constexpr float kWalkBackDelay = 0.1f;
constexpr float kWalkSpeed = 15.0f;
constexpr float kNarrowRadius = 0.1f;
// From this stage on the walkers squeeze past each other.
constexpr std::int32_t kNarrowFromGuan = 30;
constexpr std::string_view kSlotOutOfRange = "[待排查问题]单位slotId超出范围";

using flow_detail::Fire;

void FireBool(std::string_view message, bool value) {
    ZluaMgr& mgr = ZluaMgr::Instance();
    const lua::LuaEnv* env = mgr.LuaEnv();
    // Without a live script environment there is nothing to build the argument with, so the
    // message is dropped.
    if (!env || env->IsDisposed()) return;
    const lua::LuaRef args[] = {env->Make(value)};
    mgr.FirLuaMsg(message, args);
}

GT Mode() {
    const GameCtrl* ctrl = GameCtrl::Instance();
    return ctrl ? ctrl->gameType() : GT::None;
}

// Ends both the fight and the pursuit of a target before the new stop distance is set, so the unit
// is idle when WalkToSlot gives it an order.
void Halt(ICharacter& unit, float stopDistance) {
    unit.StopFight();
    unit.StopTrackTarget();
    unit.SetStopDistance(stopDistance);
}

// Sends one formation unit back to its slot.
void WalkToSlot(FightTeam& team, Hero& unit) {
    if (unit.MBuffManager()) BattleLinks::Buffs().RecoverAllBuff(unit);
    ChangeToStateValue(unit.myFSM, PlayerFSM::IdleState);
    if (engine::NavMeshAgent* agent = unit.Agent()) {
        agent->SetSpeed(kWalkSpeed);
        const GT type = Mode();
        // The comparison is strict: stage 30 keeps the normal radius and stage 31 is the first
        // with the narrow one. The listed city modes use it at any stage.
        if (team.curGuan > kNarrowFromGuan || type == GT::AtkCity || type == GT::NeutralCity_PVE ||
            type == GT::NeutralCity_PVP)
            agent->SetRadius(kNarrowRadius);
    }
    BattleLinks::Skills().RoundStartReset(unit);
    // Cleared before the move order, so an arrival from an earlier walk is not taken for this one.
    unit.bArrivalArray = false;
    team.SetbToBattleArray(true);
    // Written again for each unit sent off, so the time-out counts from the last one.
    team.m_bToBattleArrayStartTime = engine::Time::GetTime();
    unit.SetStopDistance(1.0f);
    // The index is not checked here: the caller must have made sure that slotId lies between 1 and
    // the number of templates.
    const GridTemplate* grid = team.slotTemplate[static_cast<std::size_t>(unit.slotId - 1)].get();
    const engine::Transform* anchor = grid ? grid->modelTran.Get() : nullptr;
    // initPos is the unit's offset inside its slot: an anchor at (10, 0, 4) and an offset of (0.5,
    // 0, -1) lead to (10.5, 0, 3). Without an anchor no move is ordered.
    if (anchor) unit.MoveTo(anchor->Position() + unit.initPos);
    unit.PlayEffectFast();
}

engine::Coroutine WalkBackRoutine(engine::Ref<FightTeam> ref) {
    auto wait = engine::WaitForSeconds(kWalkBackDelay);
    co_await wait;
    FightTeam* team = ref.Get();
    // The team may have gone during the wait, which is why the routine holds a reference and asks
    // it again here.
    if (!team) co_return;
    FireBool("ShowActiveSkills", false);
    BattleLinks::Audio().PlayBgMusic("battle_go");

    std::vector<engine::Ref<engine::GameObject>> collected;
    if (engine::Transform* own = team->playerSpawn.Get()) {
        std::vector<Hero*> units;
        // The units are listed before any of them is ended, because an ending can change the
        // spawn's children while they are being walked.
        for (int i = own->ChildCount() - 1; i >= 0; --i)
            if (Hero* hero = FastCasterCacheExtend::FastGetCache<Hero>(own->GetChild(i)->GetGameObject()))
                units.push_back(hero);
        for (Hero* unit : units) {
            Halt(*unit, 1.0f);
            unit->SetCurTarget(nullptr, false);
            // Living clones and summons end here and do not walk. A living transformed unit is
            // replaced by its owner. The rest are collected, and that includes dead units of all
            // these kinds, since each ending asks for a living one.
            if (unit->BCloned() && !unit->BDead()) {
                unit->ClonedTimeEnd();
            } else if (unit->BSummon() && !unit->BDead()) {
                unit->GotoDie(true, true);
            } else if (!unit->IsDeformers() || unit->BDead()) {
                if (engine::Transform* t = unit->Transform()) collected.emplace_back(t->GetGameObject());
            } else {
                ICharacter* owner = unit->DeformersOwner();
                // The owner is looked up and collected before the transformed unit dies, while the
                // link between them can still be read.
                Hero* ownerHero =
                    owner && owner->Transform()
                        ? FastCasterCacheExtend::FastGetCache<Hero>(owner->Transform()->GetGameObject())
                        : nullptr;
                if (ownerHero) collected.emplace_back(ownerHero->Transform()->GetGameObject());
                unit->GotoDie(false, true);
                if (ownerHero) Halt(*ownerHero, 0.0f);
            }
        }
    }

    // The units are found again by their objects: an end above may have taken one away.
    for (auto it = collected.rbegin(); it != collected.rend(); ++it) {
        engine::GameObject* go = it->Get();
        Hero* unit = go ? FastCasterCacheExtend::FastGetCache<Hero>(go) : nullptr;
        if (!unit) continue;
        // Guards the index used in WalkToSlot. A unit outside the range is logged and stays where
        // it is, while the others still walk.
        if (unit->slotId < 1 || static_cast<std::size_t>(unit->slotId) > team->slotTemplate.size()) {
            P::PrintError(std::string(kSlotOutOfRange));
            continue;
        }
        WalkToSlot(*team, *unit);
    }
    BattleLinks::Buffs().DestoryAllMachine();
    BattleLinks::Presentation().SetToBattleArraySpeed(kWalkSpeed);
}

}  // namespace

engine::Coroutine FightTeam::ToBattleArray() {
    RW_PATCH(FightTeam, ToBattleArray);
    // This method is an ordinary function that hands back the routine, so the hook line above runs
    // at the call itself and not after the delay.
    return WalkBackRoutine(engine::Ref<FightTeam>(this));
}

void FightTeam::CheckBattleArrayOver() {
    RW_PATCH(FightTeam, CheckBattleArrayOver);
    if (Mode() == GT::Babel) {
        BattleLinks::Tower().CheckBabelBattleArrayOver();
        return;
    }
    const engine::Transform* own = playerSpawn.Get();
    // The march waits for an exact match: with 12 children and 11 arrivals nothing happens yet. A
    // missing spawn counts as 0 children.
    if (arriveBattleArrayNum != (own ? own->ChildCount() : 0)) return;
    ResetTombstoneData();
    ResetEnemyTombstoneData();
    if (GameCtrl* ctrl = GameCtrl::Instance()) FightTaskLog::Instance().InitTeamEnemy(ctrl->enemySpawn.Get());
    // The flag and the counter are reset before the march is started, so the time-out check stops
    // and the next walk counts from zero.
    SetbToBattleArray(false);
    arriveBattleArrayNum = 0;
    BattleLinks::Audio().StopMusic();
    Fire("SetFightRound");
    // When this reports an inspire skill, the march, the script message and the enemy statistics
    // below are all left out of this call.
    if (BattleLinks::Tower().CheckHasInspireSkill(false)) return;
    StartMove(false, false, true);
    FireBool("ShowActiveSkills", true);
    EnemyFightStartStatistics();
}

void FightTeam::CheckBattleArrayTimeout() {
    RW_PATCH(FightTeam, CheckBattleArrayTimeout);
    if (!bToBattleArray()) return;
    const GT type = Mode();
    const float elapsed = engine::Time::GetTime() - m_bToBattleArrayStartTime;
    // The limit itself already counts as reached. This branch only resets the walk and informs the
    // scripts; it does not start a march here.
    if (type == GT::Babel && elapsed >= kBattleArrayTimeoutBabel) {
        babelBattleStartMove = false;
        SetbToBattleArray(false);
        arriveBattleArrayNum = 0;
        m_bToBattleArrayStartTime = 0.0f;
        Fire("BabelBattleArrayOver");
    } else if (type == GT::PVE && elapsed >= kBattleArrayTimeoutPVE) {
        SetbToBattleArray(false);
        const engine::Transform* own = playerSpawn.Get();
        // Declares every unit arrived, so that the comparison in CheckBattleArrayOver holds: with
        // 10 of 12 arrived the counter is set to 12 and the usual path to the next wave runs.
        arriveBattleArrayNum = own ? own->ChildCount() : 0;
        m_bToBattleArrayStartTime = 0.0f;
        CheckBattleArrayOver();
    }
}

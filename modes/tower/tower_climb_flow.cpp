// One layer of the tower climb: its entry, both sides readied for the fight, the chosen buffs
// applied and the march started 1.5 s later, the end of the walk into the battle array, the end
// of the layer (won, lost or still running) and the special team mode.
#include <any>
#include <utility>

#include "battle/buffs/buff_manager.h"
#include "battle/flow/enemy_manager.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/slot_tips.h"
#include "battle/flow/world_canvas.h"
#include "battle/targeting/fight_statistics.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/enemy.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/unit_fsm.h"
#include "foundation/mono/timer_manager.h"
#include "modes/tower/tower_climb.h"
#include "modes/tower/tower_detail.h"
#include "modes/tower/tower_scripts.h"
#include "script/script_call.h"

namespace {

using GT = GameCtrl::GameType;
using GS = GameCtrl::GameStatus;
using flow_detail::SideUnits;
using flow_detail::Standing;
using tower_detail::Children;
using tower_detail::Fire;
using tower_detail::FireBool;
using tower_detail::FireValues;
using tower_detail::Heroes;

// The march that TryAddBabelFightSkills and StartBabelMove wait for: its two tombstone flags.
struct BabelMoveArgs {
    bool isClearTombstons = true;
    bool isCerateTombstonsByBable = true;
};

// Runs when the timer fires, so it looks the controller up again instead of relying on the one
// that started the timer. The pointer form of any_cast yields null on a wrong type rather than
// throwing, and the march is then dropped.
void BabelMove(const std::any& arg) {
    FightTeam* team = FightTeam::Instance();
    const auto* args = std::any_cast<BabelMoveArgs>(&arg);
    if (!team || !args) return;
    team->StartMove(true, args->isClearTombstons, args->isCerateTombstonsByBable);
    Fire("UpdateAliveSoldiers");
    FireBool("ShowActiveSkills", true);
    Fire("ShowFightPauseBtn");
}

}  // namespace

// Prepares the grid for the layer and hands over to GameCtrl. isBabelUpHero decides whether the
// grid meshes and the canvas text are visible.
void TowerClimb::StartBabelFight(std::int32_t fbId, bool isBabelUpHero, std::function<void()> callback) {
    RW_PATCH(TowerClimb, StartBabelFight, fbId, isBabelUpHero, callback);
    FightTeam& t = m_team;
    t.curBabelGuan = fbId;
    t.SetIsBabelFightRealStart(false);
    t.SetIsBabelUpHero(isBabelUpHero);
    t.InitGridTeam();
    for (const std::shared_ptr<GridTemplate>& grid : t.slotTemplate)
        if (grid) grid->SetMeshActive(isBabelUpHero);
    if (WorldCanvas* canvas = WorldCanvas::Instance()) canvas->IsShowTextView(isBabelUpHero);
    GameCtrl* ctrl = GameCtrl::Instance();
    // Without a game controller the layer is not entered and the callback does not run.
    if (!ctrl) return;
    // The lambda fetches the controller by Instance() because a TowerClimb is valid only during
    // the call that made it. The revive permission is dropped before the caller's callback, so the
    // callback may set it again.
    ctrl->EnterBabelFight(fbId, [callback = std::move(callback)] {
        if (FightTeam* team = FightTeam::Instance()) team->bCanRevive = false;
        if (callback) callback();
    });
}

// Turns the prepared slots into a fighting team. The order matters: hero models move under the
// player spawn first, because the attribute, statistics and log steps below find the own side
// there.
void TowerClimb::StartBabel(const lua::LuaRef& fightTeamData, const lua::LuaRef& godTeamData) {
    RW_PATCH(TowerClimb, StartBabel, fightTeamData, godTeamData);
    FightTeam& t = m_team;
    GameCtrl* ctrl = GameCtrl::Instance();
    t.bCanRevive = false;
    t.ClearTombstonsAll(true);
    SlotTips::Get().IsShowArrayView(false);
    if (WorldCanvas* canvas = WorldCanvas::Instance()) canvas->IsShowTextView(false);
    t.ShowSlotSpeedUpEffect(false);
    IPresentationLinks& camera = BattleLinks::Presentation();
    // Old targets go before the loop below adds each moved hero, so the camera follows only the
    // present team.
    camera.ClearCameraTarget();
    t.SetIsBabelFightRealStart(false);

    engine::Transform* own = t.playerSpawn.Get();
    for (std::size_t i = 0; i < t.slotPos.size() && i < t.slotTemplate.size(); ++i) {
        GridTemplate* grid = t.slotTemplate[i].get();
        if (!grid) continue;
        if (engine::GameObject* holder = grid->gameObject.Get()) holder->SetActive(false);
        engine::Transform* models = grid->modelTran.Get();
        if (!models || !own) continue;
        // The child count is taken once and child 0 is moved each time, since reparenting shifts
        // the rest down. With three models, child 0 is taken three times; a rising index would
        // skip some.
        for (int n = models->ChildCount(); n > 0; --n) {
            engine::Transform* model = models->GetChild(0);
            model->SetParent(own, true);
            if (Hero* hero = FastCasterCacheExtend::FastGetCache<Hero>(model->GetGameObject()))
                camera.AddCameraTarget(*hero);
        }
    }
    // Cached attributes are dropped before the UpdateFightAttrs calls below, as SpawnRevived also
    // does before a hero is built.
    Hero::CleanCachedAttr();
    const std::vector<TowerScripts::TeamEntry> entries = TowerScripts::TeamEntries(fightTeamData);
    for (Hero* hero : Heroes(own)) {
        for (const TowerScripts::TeamEntry& e : entries) {
            if (e.id != hero->ModelId()) continue;
            hero->SetIsFirstCanZhan(e.isFirstCanZhan);
            // Only first-time heroes have their attributes computed here; the others enter the
            // layer with the values they carry.
            if (e.isFirstCanZhan) hero->UpdateFightAttrs();
        }
        t.AddFightStartStatistics(hero);
        // Sent after the attribute update, so the view shows the new HP and maximum.
        FireValues("UpdateHeroHp", hero->ModelId(), hero->Hp(), hero->MaxHp());
    }
    engine::Transform* enemies = ctrl ? ctrl->enemySpawn.Get() : nullptr;
    for (Enemy* enemy : SideUnits<Enemy>(enemies)) {
        // The bonus goes on before the enemy enters the starting statistics.
        SetBabelEnemyFixAttrs(enemy);
        t.AddFightStartStatistics(enemy);
    }
    camera.SwitchView(t.bCameraView);
    // Stops a start sequence left from an earlier call before the new one takes over the handle;
    // otherwise two could run side by side.
    t.StopCoroutine(t.mStartFightEnumerator);
    t.mStartFightEnumerator = t.StartCoroutine(t.StartFightFuBen());
    if (ctrl) ctrl->DelBoxAward();
    BattleLinks::Targeting().FightLogInitTeams(own, enemies);
    // The script function is optional, so its presence is checked before the call.
    if (ScriptCall::Has("FightWindow", "UpdateTeamSkillItemView"))
        ScriptCall::CallLogged("FightWindow", "UpdateTeamSkillItemView");
    BattleLinks::Skills().InitTeamSkillData();
    FightTaskLog::Instance().InitTeam(own, enemies);
    FightStatistics::Instance().RestFightCollection();
}

// Each of the three paths ends in a march: at once without lists, after the slot effects when no
// revive is asked for, or from the revive's callback.
void TowerClimb::TryAddBabelFightSkills(std::int32_t fbId, const lua::LuaRef& buffList,
                                        const lua::LuaRef& allBuffList, bool isContinueChallenge) {
    RW_PATCH(TowerClimb, TryAddBabelFightSkills, fbId, buffList, allBuffList, isContinueChallenge);
    const bool hasLayer = buffList.IsTable();
    const bool hasAll = allBuffList.IsTable();
    if (!hasLayer && !hasAll) {
        Fire("ShowBabelKaiZhanEff");
        StartBabelMove(true, true);
        return;
    }
    SlotSkills skills;
    SlotAttrs attrs;
    LayerAsks asks;
    // Both lists write into the same maps, and the first entry for a slot stays. If the layer list
    // notes an attribute for slot 2, one from the full list does not replace it.
    if (hasLayer) asks = ApplyLayerBuffList(buffList, skills, attrs);
    if (hasAll) ApplyFullBuffList(allBuffList, isContinueChallenge, skills, attrs);
    if (!asks.revive) {
        StartBabelMove(skills, attrs, false);
        return;
    }
    // ReviveBabelHero calls back with null when nobody can be revived, so the march also starts
    // then. The maps are captured by copy because the locals may be gone when the callback runs.
    ReviveBabelHero(allBuffList, [skills, attrs](Hero*) {
        if (auto climb = TowerClimb::Current()) climb->StartBabelMove(skills, attrs, false);
    });
}

// Shows the gains, then passes on to the timed overload. The sound plays when an attribute effect
// was shown or when bAddAttr asks for it.
void TowerClimb::StartBabelMove(const SlotSkills& dictSlotId, const SlotAttrs& dictAttrSlotId,
                                bool bAddAttr) {
    RW_PATCH_OVERLOAD(TowerClimb, StartBabelMove, 0, dictSlotId, dictAttrSlotId, bAddAttr);
    const bool added = PlaySlotEffects(dictSlotId, dictAttrSlotId);
    if (added || bAddAttr) BattleLinks::Audio().PlaySound("battle_attributeUp", 1.0f);
    Fire("ShowBabelKaiZhanEff");
    StartBabelMove(true, true);
}

// Only sets the timer; BabelMove does the work after 1.5 s. The flags travel by value inside the
// std::any and so outlive this call.
void TowerClimb::StartBabelMove(bool isClearTombstons, bool isCerateTombstonsByBable) {
    RW_PATCH_OVERLOAD(TowerClimb, StartBabelMove, 1, isClearTombstons, isCerateTombstonsByBable);
    TimerManager::StartTimer(TimerCallBack1(&BabelMove), kBabelMoveDelay,
                             std::any(BabelMoveArgs{isClearTombstons, isCerateTombstonsByBable}));
}

void TowerClimb::CheckBabelBattleArrayOver() {
    RW_PATCH(TowerClimb, CheckBabelBattleArrayOver);
    FightTeam& t = m_team;
    // Arrivals must equal the units under the player spawn: with five heroes and four arrived
    // nothing happens yet. The count is zeroed below so the next walk starts afresh.
    if (t.arriveBattleArrayNum != Children(t.playerSpawn)) return;
    t.babelBattleStartMove = false;
    t.SetbToBattleArray(false);
    t.arriveBattleArrayNum = 0;
    Fire("BabelBattleArrayOver");
}

// Closes the walk without waiting for arrivals, with the same resets and event as
// CheckBabelBattleArrayOver.
void TowerClimb::BabelBattleMoveToNextLayer() {
    RW_PATCH(TowerClimb, BabelBattleMoveToNextLayer);
    FightTeam& t = m_team;
    FireBool("ShowActiveSkills", false);
    t.babelBattleStartMove = false;
    t.SetbToBattleArray(false);
    t.arriveBattleArrayNum = 0;
    // The layer's buffs come off the heroes and its machines end with it.
    for (Hero* hero : Heroes(t.playerSpawn.Get()))
        if (BuffManager* buffs = hero->MBuffManager()) buffs->RecoverAllBuff();
    BattleLinks::Buffs().DestoryAllMachine();
    Fire("BabelBattleArrayOver");
}

// Returns 0 while the fight goes on or without a game controller, 1 for a win and 2 for a loss.
// Only a decided fight changes the status and opens a view.
std::int32_t TowerClimb::CheckBabelFightOver(bool isCdOver) {
    RW_PATCH(TowerClimb, CheckBabelFightOver, isCdOver);
    FightTeam& t = m_team;
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl) return 0;
    engine::Transform* own = t.playerSpawn.Get();
    engine::Transform* enemies = ctrl->enemySpawn.Get();
    const std::int32_t ownCount = Children(t.playerSpawn);
    const std::int32_t enemyCount = Children(ctrl->enemySpawn);
    EnemyManager* spawner = EnemyManager::Instance();
    // A missing spawner counts as having no more enemies to send.
    const bool bornOver = !spawner || spawner->IsEnemyBornOver();
    std::int32_t result = 0;
    // An empty enemy side is not enough: all waves must be out and an own unit must be left. If
    // both sides are empty, the next branch makes it a loss.
    if (ownCount > 0 && enemyCount == 0 && bornOver) {
        t.ResetBattleTeamByCharacter(true, false);
        for (Hero* hero : Heroes(own)) {
            if (!Standing(hero)) continue;
            hero->PlayWinEffect();
            ChangeToStateValue(hero->myFSM, PlayerFSM::WinState);
        }
        ctrl->bEnvironmentTriggleEable = false;
        ctrl->curGameStatus = GS::EndWin;
        BattleLinks::Audio().PlaySound("battle_win", 1.0f);
        result = 1;
    } else if (ownCount == 0 || (isCdOver && (enemyCount > 0 || !bornOver))) {
        // Reached with no own units, or when time is up and enemies stand or are still to come.
        // Time running out with two enemies alive loses; with none alive and none pending, the
        // branch above has already won.
        ctrl->curGameStatus = GS::EndFail;
        BattleLinks::Audio().PlaySound("battle_fail", 1.0f);
        for (Enemy* enemy : SideUnits<Enemy>(enemies))
            if (Standing(enemy)) ChangeToStateValue(enemy->myFSM, EnemyFSM::WinState);
        result = 2;
    } else {
        return 0;
    }
    for (Hero* hero : Heroes(own))
        if (BuffManager* buffs = hero->MBuffManager()) buffs->FilterUpdateBuffAttr();
    // The revive view takes the place of the result view, after a win or a loss alike. Clearing
    // the flag uses up the offer, so the next decided fight shows the result unless it is set
    // again.
    if (t.bCanRevive) {
        t.bCanRevive = false;
        t.StartCoroutine(t.ShowReviveView());
    } else {
        FightStatistics::Instance().AddHeightFightData();
        t.StartCoroutine(t.ShowResultView());
    }
    ITargetingLinks& log = BattleLinks::Targeting();
    // The round is closed in the log before it is reported.
    log.FightLogFinishRound(own, enemies);
    log.FightLogReport(t.curRound(), true, 1, false);
    return result;
}

void TowerClimb::BabelEnterSpecialTeamMode() {
    RW_PATCH(TowerClimb, BabelEnterSpecialTeamMode);
    m_team.bSpecialTeamMode = true;
    const GameCtrl* ctrl = GameCtrl::Instance();
    // In a Babel game the general slots stay; in other game types, or without a controller, they
    // are removed.
    if (!ctrl || ctrl->gameType() != GT::Babel) m_team.RemoveAllGeneralSlot();
}

void TowerClimb::BabelExitSpecialTeamMode() {
    RW_PATCH(TowerClimb, BabelExitSpecialTeamMode);
    // The saved team comes back before the team data is built from it, and the mode flag falls
    // last, so both calls still run in special mode.
    m_team.RevertToSavedTeamData();
    m_team.InitTeamData();
    m_team.bSpecialTeamMode = false;
}

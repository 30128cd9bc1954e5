// FightTeam's rounds of an arena battle (PVP, SuperPVP: a fixed number of rounds, then the result
// view) and of a peak PVP match (Record: each round settled by the peak PVP executor, which says
// when the match is over). A round's scene is loaded by GameCtrl, its fight started here, its
// result taken from the end-of-battle check.
#include <exception>
#include <utility>

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/flow_shared_detail.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/slot_tips.h"
#include "battle/flow/world_canvas.h"
#include "battle/targeting/fight_log.h"
#include "battle/targeting/fight_statistics.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/enemy.h"
#include "battle/units/hero.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_simulation_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "foundation/mono/timer_manager.h"
#include "platform/core/coroutine.h"
#include "platform/core/transform.h"
#include "script/script_call.h"
#include "util/p.h"

namespace {

using GT = GameCtrl::GameType;
using flow_detail::AnyOf;
using flow_detail::Fire;
using flow_detail::FireInt;
using flow_detail::UnitOn;

// Seconds: an arena round's start animation after its scene, the wait before the next arena
// round's loading screen, that screen's own close, and the reset after it; a peak round's
// settlement after its result, the start after its scene and the wait before the next one.
constexpr float kPvpStartAniDelay = 1.0f;
constexpr float kPvpNextRoundWait = 1.0f;
constexpr float kPvpLoadingAutoClose = 5.5f;
constexpr float kPvpNextRoundReset = 1.5f;
constexpr float kPeakSettleDelay = 2.0f;
constexpr float kPeakStartDelay = 1.0f;
constexpr float kPeakNextRoundWait = 1.0f;

GT CurrentType() {
    const GameCtrl* ctrl = GameCtrl::Instance();
    return ctrl ? ctrl->gameType() : GT::None;
}

// The first steps of a round's scene: no revive, overlays and speed-ups hidden, the camera's
// targets cleared and its position reset, every slot's models moved onto the own side as camera
// targets.
void PvpRoundSceneBegin(FightTeam& team) {
    team.bCanRevive = false;
    SlotTips::Get().IsShowArrayView(false);
    if (WorldCanvas* canvas = WorldCanvas::Instance()) canvas->IsShowTextView(false);
    team.ShowSlotSpeedUpEffect(false);
    BattleLinks::Presentation().ClearCameraTarget();
    BattleLinks::Presentation().InitCameraPos();
    team.MoveToUnitRoot();
}

// The fight view, no box award, the battle weather with its sound.
void PvpRoundFightView() {
    BattleLinks::Presentation().SwitchToFightView();
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->DelBoxAward();
    BattleLinks::Presentation().AddWeatherEffect(true, true);
}

void PvpRoundClearHistory(FightTeam& team) {
    if (team.pvpNowRound != 0) return;
    team.gamelist.clear();
    team.winDic.clear();
    FightStatistics::Instance().ClearHeightFightData();
}

// The next arena round: its loading screen a second after the result, then the reset and load.
engine::Coroutine PvpNextRoundRoutine(engine::Ref<FightTeam> self) {
    auto wait = engine::WaitForSeconds(kPvpNextRoundWait);
    co_await wait;
    FightTeam* team = self.Get();
    if (!team) co_return;
    BattleLinks::UIControls().SceneLoadWindowShowJpgView(nullptr, kPvpLoadingAutoClose, false);
    TimerManager::StartTimer(TimerCallBack(team, &FightTeam::LoadNextPvpRound), kPvpNextRoundReset);
}

// The next peak round: a second after its settlement, the reset and load.
engine::Coroutine PeakNextRoundRoutine(engine::Ref<FightTeam> self) {
    auto wait = engine::WaitForSeconds(kPeakNextRoundWait);
    co_await wait;
    FightTeam* team = self.Get();
    if (!team) co_return;
    team->ResetFightData();
    team->LoadPeakPVP(CurrentType());
}

}  // namespace

void FightTeam::InitPVPFight(GameCtrl::GameType gtype, std::int32_t pvptotal) {
    RW_PATCH(FightTeam, InitPVPFight, gtype, pvptotal);
    pvpNowRound = 0;
    LoadPVP(gtype, pvptotal);
}

void FightTeam::LoadPVP(GameCtrl::GameType gtype, std::int32_t pvptotal) {
    RW_PATCH(FightTeam, LoadPVP, gtype, pvptotal);
    ResetEnemyTombstoneData();
    PvpRoundClearHistory(*this);
    pvpTotalRound = pvptotal;
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl) return;
    engine::Ref<FightTeam> self(this);
    ctrl->EnterPVP(
        [self] {
            FightTeam* team = self.Get();
            if (!team) return;
            PvpRoundSceneBegin(*team);
            PvpRoundFightView();
            if (team->pvpNowRound > 0) {
                BattleLinks::UIControls().SceneLoadWindowCloseView(nullptr);
                TimerManager::StartTimer(TimerCallBack(team, &FightTeam::PvpRoundStartAni),
                                         kPvpStartAniDelay);
            }
            team->gamelist.push_back(TbqStatistic::FightLog::Instance().GetGameId());
        },
        gtype, pvpNowRound + 1);
}

void FightTeam::PvpRoundStartAni() {
    RW_PATCH(FightTeam, PvpRoundStartAni);
    FireInt("ShowRobCityStartFightAni", pvpNowRound + 1);
    isloadPVP = false;
}

void FightTeam::StartPVP(bool clearTomb) {
    RW_PATCH(FightTeam, StartPVP, clearTomb);
    BattleLinks::Audio().Play(flow_detail::kStartSoundId, flow_detail::kStartSoundVolume, nullptr);
    GameCtrl* ctrl = GameCtrl::Instance();
    const GT type = CurrentType();
    FightStatistics& stats = FightStatistics::Instance();
    if (ctrl) ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
    if (type == GT::Record) stats.RestFightCollection();
    Hero::CleanCachedAttr();
    stats.Init();
    if (engine::Transform* own = playerSpawn.Get())
        for (int i = 0; i < own->ChildCount(); ++i)
            if (Hero* hero = UnitOn<Hero>(own->GetChild(i))) {
                hero->UpdateFightAttrs();
                AddFightStartStatistics(hero);
            }
    engine::Transform* enemies = ctrl ? ctrl->enemySpawn.Get() : nullptr;
    if (enemies)
        for (int i = 0; i < enemies->ChildCount(); ++i)
            if (Enemy* enemy = UnitOn<Enemy>(enemies->GetChild(i))) AddFightStartStatistics(enemy);
    flow_detail::InitTeamSkillView();
    Fire("UpdateSliderFullValue");
    Fire("UpdateAliveSoldiers");
    Fire("UpdateSliderFullValue");
    pvpNowRound += 1;
    ReadToLog();
    FightTaskLog::Instance().InitTeam(playerSpawn.Get(), enemies);
    if (BattleLinks::Tower().CheckHasInspireSkill(false)) return;
    StartMove(true, clearTomb, true);
    if (type != GT::Record) stats.RestFightCollection();
}

void FightTeam::addPvpResult(std::int32_t val) {
    RW_PATCH(FightTeam, addPvpResult, val);
    const GT type = CurrentType();
    if (AnyOf(type, {GT::PVP, GT::SuperPVP})) {
        if (winDic.contains(pvpNowRound)) return;  // a second result for the round
        winDic[pvpNowRound] = val;
        FightStatistics::Instance().AddHeightFightData();
        if (pvpNowRound < pvpTotalRound) {
            isloadPVP = true;
            StartCoroutine(EnterNextPvpRound());
        } else {
            StartCoroutine(ShowResultView());
        }
        return;
    }
    if (type != GT::Record) return;
    m_peakRoundResult = val;
    TimerManager::StartTimer(TimerCallBack(this, &FightTeam::SettlePeakPvpRound), kPeakSettleDelay);
}

void FightTeam::SettlePeakPvpRound() {
    RW_PATCH(FightTeam, SettlePeakPvpRound);
    if (BattleLinks::Simulation().PeakPVPEndRound(m_peakRoundResult)) {
        BattleLinks::Simulation().PeakPVPGameEnd();
        return;
    }
    isloadPVP = true;
    FightStatistics::Instance().AddHeightFightData();
    StartCoroutine(EnterNextTopPvpRound());
}

engine::Coroutine FightTeam::EnterNextPvpRound() {
    RW_PATCH(FightTeam, EnterNextPvpRound);
    isloadPVP = true;
    return PvpNextRoundRoutine(engine::Ref<FightTeam>(this));
}

void FightTeam::LoadNextPvpRound() {
    RW_PATCH(FightTeam, LoadNextPvpRound);
    ResetFightData();
    LoadPVP(CurrentType(), pvpTotalRound);
}

void FightTeam::InitPeakPVPFight() {
    RW_PATCH(FightTeam, InitPeakPVPFight);
    LoadPeakPVP(GT::Record);
}

void FightTeam::LoadPeakPVP(GameCtrl::GameType gtype) {
    RW_PATCH(FightTeam, LoadPeakPVP, gtype);
    ResetEnemyTombstoneData();
    PvpRoundClearHistory(*this);
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl) return;
    engine::Ref<FightTeam> self(this);
    ctrl->EnterPeakPVP(
        [self] {
            FightTeam* team = self.Get();
            if (!team) return;
            PvpRoundSceneBegin(*team);
            Fire("UpdateAliveSoldiers");
            PvpRoundFightView();
            BattleLinks::UIControls().ClearCloudOpenView();
            TimerManager::StartTimer(TimerCallBack(team, &FightTeam::PeakPvpStartStep), kPeakStartDelay);
            team->gamelist.push_back(TbqStatistic::FightLog::Instance().GetGameId());
            team->teamData.clear();
        },
        gtype);
}

void FightTeam::PeakPvpStartStep() {
    RW_PATCH(FightTeam, PeakPvpStartStep);
    ZluaMgr& mgr = ZluaMgr::Instance();
    if (const lua::LuaEnv* env = mgr.LuaEnv(); env && !env->IsDisposed()) {
        const lua::LuaRef args[] = {env->Make(mHeroPeakPvpMgr), env->Make(mEnemyPeakPvpMgr)};
        mgr.FirLuaMsg("UpdatePeakPvpGodHeroData", args);
    }
    StartPVP(false);
    isloadPVP = false;
}

engine::Coroutine FightTeam::EnterNextTopPvpRound() {
    RW_PATCH(FightTeam, EnterNextTopPvpRound);
    isloadPVP = true;
    Fire("ResetStopDJS");
    return PeakNextRoundRoutine(engine::Ref<FightTeam>(this));
}

// Entering and leaving the troop flow: the battle scene (or the city's wall-build scene) made
// ready, the grid laid out, the scripts' "TroopFlowMgr" told, the entry callback run once both the
// scene and the enemy frames are ready; the stop, the clean-ups and the teardown.
#include <fmt/format.h>

#include <memory>
#include <utility>
#include <vector>

#include "battle/flow/battle_array_window.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/game_scene_mgr.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/world_canvas.h"
#include "battle/targeting/fight_statistics.h"
#include "battle/units/fake_behaviour.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_boot_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/fight_troop_flow_mgr.h"
#include "modes/troopflow/troop_enemy_manager.h"
#include "modes/troopflow/troop_flow_ctrl.h"
#include "modes/troopflow/troop_flow_gather.h"
#include "modes/troopflow/troop_wall_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh_agent.h"
#include "script/script_call.h"

namespace {

constexpr std::int32_t kTroopEntrySound = 100002;
constexpr float kTroopEntryVolume = 0.65f;

// One entry: what it waits for and whether its callback already ran.
struct TroopEntry {
    std::int32_t reportGuanId = 0;
    std::function<void()> callback;
    // The battle scene needs both flags before the callback runs. The wall-build path never sets
    // sceneReady, so there the timer alone decides.
    bool spritesReady = false;
    bool sceneReady = false;
    bool invoked = false;

    // The caller's callback, once per entry.
    void Invoke() {
        // The flag is set before the call, so a second arrival, or a callback that leads back
        // here, finds the entry already spent. The frame callback and the timer can therefore both
        // call Invoke without checking each other.
        if (invoked) return;
        invoked = true;
        if (callback) callback();
    }
};

// Looks the function up first, so a script table that does not define this handler is passed over
// without a call.
void TroopCallScripts(const char* function) {
    if (ScriptCall::Has("TroopFlowMgr", function)) ScriptCall::CallLogged("TroopFlowMgr", function);
}

}  // namespace

// The scene type is stored on the team before the controller is checked, because
// EnterTroopFlowFight reads it from there, not from an argument, to choose between the two scenes.
void TroopFlowCtrl::LoadTroopFlow(FightTeam& team, std::int32_t sceneType) {
    RW_PATCH_STATIC(TroopFlowCtrl, LoadTroopFlow, team, sceneType);
    team.sceneType = sceneType;
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl) return;
    ctrl->SetGameType(GameCtrl::GameType::TroopFlow, 1);
    // The callback keeps a Ref and checks it again when it runs, since the controller may be gone
    // by then.
    engine::Ref<GameCtrl> self(ctrl);
    BattleLinks::UIControls().SceneLoadWindowShowJpgView(
        [self] {
            // Closing the window is itself the entry callback, so the loading picture stays up
            // until the entry's Invoke.
            if (GameCtrl* c = self.Get())
                EnterTroopFlow(*c, [] { BattleLinks::UIControls().SceneLoadWindowCloseView(nullptr); });
        },
        0.0f, false);
}

// The controller's teardown comes first and destroys the heroes it tracks; the grid's slots are
// pooled after it. The pooling does not depend on a controller being present.
void TroopFlowCtrl::TeamExitTroopFlow(FightTeam& team, bool isCloseCloudView) {
    RW_PATCH_STATIC(TroopFlowCtrl, TeamExitTroopFlow, team, isCloseCloudView);
    if (engine::GameObject* go = team.GetGameObject()) go->SetActive(true);
    if (GameCtrl* ctrl = GameCtrl::Instance()) ExitTroopFlow(*ctrl, isCloseCloudView);
    if (TroopFlowGather* gather = FightTroopFlowMgr::instance()->troopFlowGather())
        gather->RecycleAllHeroSlot();
}

void TroopFlowCtrl::EnterTroopFlow(GameCtrl& ctrl, std::function<void()> _callback) {
    RW_PATCH_STATIC(TroopFlowCtrl, EnterTroopFlow, ctrl, _callback);
    if (FightTeam* team = FightTeam::Instance()) team->curTroopFlowGuan = kTroopStage;
    EnterTroopFlowFight(ctrl, kTroopStage, 1, kReportStage, [cb = std::move(_callback)] {
        if (cb) cb();
    });
}

// Two independent waits share one TroopEntry, which the callbacks keep alive through the
// shared_ptr. If the frames come first, they only set their flag, and the timer 0.4 s after the
// grid runs the callback. If the frames come 1 s after the grid, the timer has already returned
// without effect and the frames' callback runs it instead.
void TroopFlowCtrl::EnterTroopFlowFight(GameCtrl& ctrl, std::int32_t _fbId, std::int32_t _modelLv,
                                        std::int32_t _reportGuanId, std::function<void()> _callback) {
    RW_PATCH_STATIC(TroopFlowCtrl, EnterTroopFlowFight, ctrl, _fbId, _modelLv, _reportGuanId, _callback);
    auto entry = std::make_shared<TroopEntry>();
    entry->reportGuanId = _reportGuanId;
    entry->callback = std::move(_callback);
    ctrl.SetisHavWall(false);
    TroopEnemyManager::GetInstance().GetAnimSprites([entry] {
        entry->spritesReady = true;
        // Frames that land during the 0.4 s wait run the callback at once; the timer's own Invoke
        // then does nothing.
        if (entry->sceneReady) entry->Invoke();
    });
    engine::Ref<GameCtrl> self(&ctrl);
    FightTeam* team = FightTeam::Instance();
    // A missing team counts as scene type 0 and leads to the battle scene.
    if (team && team->sceneType != 0) {
        GameSceneMgr::ChangeToWallBuild(
            [self, entry, _fbId](WallBuildScene*) {
                GameCtrl* c = self.Get();
                if (!c) return;
                OnAdjustCamera(*c);
                FightTroopFlowMgr::instance()->BuildPlayerGrid(_fbId, [self, entry] {
                    TroopCallScripts("OnWorldMapSceneLoaded");
                    // Only the delay is waited for here, and Invoke runs even if the controller
                    // has gone; just the second camera fit needs it.
                    TimerManager::StartTimer(TimerCallBack::FromCallable([self, entry] {
                                                 entry->Invoke();
                                                 if (GameCtrl* g = self.Get()) OnAdjustCamera(*g);
                                             }),
                                             kEntryDelay);
                });
            },
            true);
        // Without this return the battle scene would be loaded on top of the wall-build one.
        return;
    }
    ctrl.LoadingScene(
        kBattleScene,
        [self, entry, _fbId] {
            GameCtrl* c = self.Get();
            if (!c) return;
            BattleLinks::Audio().Play(kTroopEntrySound, kTroopEntryVolume, nullptr);
            BattleLinks::Boot().Close();
            // Both spawn roots are made anew for this scene, and before the clean-ups below,
            // because OnRemoveUnits walks enemySpawn. On this path that root is still empty, so
            // the call just hides the map's own figures.
            c->barrierSpawn =
                engine::Ref<engine::Transform>(engine::GameObject::Create("BarrierSpawn")->GetTransform());
            c->enemySpawn =
                engine::Ref<engine::Transform>(engine::GameObject::Create("EnemySpawn")->GetTransform());
            // Leftovers are cleared before BuildPlayerGrid; running these afterwards would hide or
            // kill what the new layout has just placed in the team's grid.
            OnRemoveSlots(*c);
            OnRemoveHeros(*c);
            OnRemoveUnits(*c);
            OnAdjustCamera(*c);
            FightTroopFlowMgr::instance()->BuildPlayerGrid(_fbId, [self, entry] {
                GameCtrl* g = self.Get();
                if (!g) return;
                TroopCallScripts("OnBattleSceneLoaded");
                BattleLinks::Presentation().AddWeatherEffect(true, true);
                // Set before the timer starts, so that late frames see a finished scene and can
                // run the callback themselves.
                entry->sceneReady = true;
                TimerManager::StartTimer(TimerCallBack::FromCallable([self, entry] {
                                             GameCtrl* t = self.Get();
                                             // With frames still loading the timer gives up for
                                             // good and is not restarted; the frames' callback
                                             // takes over, as sceneReady is already true.
                                             if (!t || !entry->sceneReady || !entry->spritesReady) return;
                                             entry->Invoke();
                                             OnAdjustCamera(*t);
                                             if (FightTeam* ft = FightTeam::Instance())
                                                 ft->ClearTombstonsAll();
                                         }),
                                         kEntryDelay);
                // The report stage, the statistics and the wall controller are set up in the grid
                // callback itself, without waiting for the delay.
                g->reportGuanId = entry->reportGuanId;
                FightStatistics::Instance().RestFightCollection();
                TroopWallController::Instance().InitCtr();
            });
        },
        false);
}

// Changes the status and hides the canvas text, but starts no hero itself.
void TroopFlowCtrl::StartFightTroopFlow(GameCtrl& ctrl) {
    RW_PATCH_STATIC(TroopFlowCtrl, StartFightTroopFlow, ctrl);
    ctrl.curGameStatus = GameCtrl::GameStatus::Fighting;
    if (WorldCanvas* canvas = WorldCanvas::Instance()) canvas->IsShowTextView(false);
}

void TroopFlowCtrl::StopTroopFight(GameCtrl& ctrl, bool remove) {
    RW_PATCH_STATIC(TroopFlowCtrl, StopTroopFight, ctrl, remove);
    ctrl.curGameStatus = GameCtrl::GameStatus::EndFail;
    // BulletOrder returns its own list of ids, so stopping a hero cannot upset this loop even if
    // mHeroBullets changes. Each id is looked up afresh, and one without a live hero is skipped so
    // that the remaining machines still get stopped.
    for (std::int32_t id : BulletOrder(ctrl)) {
        auto it = ctrl.mHeroBullets.find(id);
        Hero* hero = it == ctrl.mHeroBullets.end() ? nullptr : it->second.Get();
        if (!hero) continue;
        hero->PlayAni("reset", nullptr, true);
        if (engine::Animator* animator = hero->Animator()) animator->SetEnabled(false);
        hero->StopFight();
    }
    // Without remove, the stopped machines and the grid's units stay in the scene.
    if (remove) {
        OnRemoveHeros(ctrl);
        OnRemoveUnits(ctrl);
    }
}

void TroopFlowCtrl::OnRemoveSlots(GameCtrl& ctrl) {
    RW_PATCH_STATIC(TroopFlowCtrl, OnRemoveSlots, ctrl);
    if (engine::GameObject* pos = engine::GameObject::Find("Map6/Pos")) pos->SetActive(false);
}

void TroopFlowCtrl::DelayStart(GameCtrl& ctrl) {
    RW_PATCH_STATIC(TroopFlowCtrl, DelayStart, ctrl);
}

void TroopFlowCtrl::onWorldSceneLoad(GameCtrl& ctrl) {
    RW_PATCH_STATIC(TroopFlowCtrl, onWorldSceneLoad, ctrl);
}

// Hides the grid cells and kills the units standing in them. It works on the FightTeam's slots,
// not on the controller's hero lists, which ExitTroopFlow handles.
void TroopFlowCtrl::OnRemoveHeros(GameCtrl& ctrl) {
    RW_PATCH_STATIC(TroopFlowCtrl, OnRemoveHeros, ctrl);
    if (BattleArrayWindow* window = BattleArrayWindow::Instance()) window->IsShowArrayView(false);
    FightTeam* team = FightTeam::Instance();
    if (!team) return;
    // The two lists are read only as far as both reach: with 5 positions and 3 templates, cells 0
    // to 2 are visited.
    for (std::size_t i = 0; i < team->slotPos.size() && i < team->slotTemplate.size(); ++i) {
        GridTemplate* grid = team->slotTemplate[i].get();
        if (!grid) continue;
        if (engine::GameObject* go = grid->gameObject.Get()) go->SetActive(false);
        engine::Transform* root = grid->modelTran.Get();
        if (!root) continue;
        // The children as they stand now: each death may take its model out of the root.
        std::vector<engine::Ref<engine::GameObject>> models;
        for (int k = 0; k < root->ChildCount(); ++k)
            models.emplace_back(root->GetChild(k)->GetGameObject());
        for (const auto& ref : models) {
            Hero* unit = FastCasterCacheExtend::FastGetCache<Hero>(ref.Get());
            if (!unit) continue;
            if (engine::Animator* animator = unit->Animator()) {
                animator->SetSpeed(0.0f);
                engine::GameObject* owner = animator->GetGameObject();
                // Records the same zero speed that was just set on the animator, so the replay
                // data carries the freeze too.
                BattleLinks::Replay().RecordObjectEvent([owner]() -> std::optional<RecordedByteEvent> {
                    return RecordedByteEvent{owner, RecordedEventKind::AnimatorSpeed, 0};
                });
            }
            unit->GotoDie(true, true);
        }
    }
    (void)ctrl;
}

void TroopFlowCtrl::OnRemoveUnits(GameCtrl& ctrl) {
    RW_PATCH_STATIC(TroopFlowCtrl, OnRemoveUnits, ctrl);
    if (engine::GameObject* spider = engine::GameObject::Find("Map6/Spider")) spider->SetActive(false);
    if (engine::GameObject* giant = engine::GameObject::Find("Map6/Giant")) giant->SetActive(false);
    engine::Transform* spawn = ctrl.enemySpawn.Get();
    // The root exists only after a battle scene has loaded; in a wall-build entry there may be
    // none, and hiding the figures is then all that happens.
    if (!spawn) return;
    // Walking forward relies on Destroy leaving the child attached until later. If children left
    // the root at once, the index would step over some: of A, B, C, D only A and C would go.
    for (int i = 0; i < spawn->ChildCount(); ++i)
        engine::Object::Destroy(spawn->GetChild(i)->GetGameObject());
}

// Destroys what the controller tracks and then forgets it. Units in the grid cells are not touched
// here; TeamExitTroopFlow pools their slots after this call.
void TroopFlowCtrl::ExitTroopFlow(GameCtrl& ctrl, bool isCloseCloudView) {
    RW_PATCH_STATIC(TroopFlowCtrl, ExitTroopFlow, ctrl, isCloseCloudView);
    ctrl.curGameStatus = GameCtrl::GameStatus::Menu;
    OnRemoveSlots(ctrl);
    // A hero may have died or been destroyed earlier, so both the reference and its object are
    // checked before the destroy.
    for (const LiveRef<Hero>& h : ctrl.mHeroTroopFlows)
        if (Hero* hero = h.Get(); hero && hero->GameObject()) engine::Object::Destroy(hero->GameObject());
    for (const auto& [id, part] : ctrl.mBullets)
        if (engine::Transform* t = part.Get()) engine::Object::Destroy(t->GetGameObject());
    for (const auto& [id, ref] : ctrl.mHeroBullets) {
        Hero* hero = ref.Get();
        engine::GameObject* go = hero ? hero->GameObject() : nullptr;
        if (!go) continue;
        // The agent is switched off first, so it stops steering now rather than whenever the
        // destroy takes effect.
        if (auto* agent = go->GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
        engine::Object::Destroy(go);
    }
    // The containers are emptied only after the loops above have read them. Leaving entries behind
    // would let BulletOrder and the next stop work with ids from a finished fight.
    ctrl.mBulletTargetPos.clear();
    ctrl.mBullets.clear();
    ctrl.mHeroBullets.clear();
    ctrl.mHeroTroopFlows.clear();
    TroopEnemyManager::GetInstance().Clear();
    // Optional, so a caller that moves on to another loading step can keep the window up.
    if (isCloseCloudView) BattleLinks::UIControls().SceneLoadWindowCloseView(nullptr);
}

// The road from the scripts' start call through the scene and the window to the first fight.
#include "modes/tower/tower_defense_entry.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/world_canvas.h"
#include "battle/skills/team_skill_caster.h"
#include "battle/targeting/fight_log.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_detail.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/scene/scene_manager.h"
#include "script/script_call.h"
#include "util/p.h"

namespace TowerDefenseEntry {

namespace {

// Global replay kinds this road records (their numbers are the replay file's).
constexpr std::int32_t kScene = 0;
constexpr std::int32_t kFightStart = 5;
constexpr std::int32_t kInitOver = 8;
constexpr std::int32_t kUpdateSliderFullValue = 18;

// The values are moved into the closure, which therefore stays valid if the recorder builds the
// event after this function has returned. The values are copied out on each call, so the builder
// can run more than once.
void Record(std::int32_t kind, std::vector<RecordedValue> values) {
    BattleLinks::Replay().RecordValuesEvent([kind, values = std::move(values)] {
        return std::optional<RecordedEvent>(RecordedEvent{nullptr, kind, values});
    });
}

// Seconds between showing the loading picture and entering the scene.
constexpr float kEnterDelay = 1.0f;

// The hooks of these operations are found under FightTeam, whose operations they are.
using Scope = Rw::Patch::Scope<"FightTeam">;

// The steps once the scene is in. The pool is emptied first, before anything new is fetched, and
// the formation's slots are cleared before `action` starts building the mode. Each step that needs
// the formation or the controller tests for it separately, so a missing one skips its own steps
// and `action` still runs.
void SceneLoaded(const std::function<void()>& action) {
    if (PoolManager* pool = PoolManager::Instance.Get()) pool->ClearPool();
    FightTeam* team = FightTeam::Instance();
    if (team) team->bCanRevive = false;
    BattleLinks::UIControls().BattleArrayWindowIsShowArrayView(false);
    if (WorldCanvas* canvas = WorldCanvas::Instance()) canvas->IsShowTextView(false);
    if (team) team->ShowSlotSpeedUpEffect(false);
    ClearSlots();
    if (action) action();
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->DelBoxAward();
    BattleLinks::Presentation().AddWeatherEffect(true, true);
    BattleLinks::UIControls().SceneLoadWindowCloseView(nullptr);
    if (team) team->gamelist.push_back(TbqStatistic::FightLog::Instance().GetGameId());
    // Recorded last, after `action` has returned. For the tower mode `action` only asks for the
    // window, so this record does not mean that the map is built.
    Record(kInitOver, {});
}

}  // namespace

// Fixes the game type that IsPlaying later tests for; everything else is left to
// LoadTownerDefense.
void InitTownerDefense(const std::string& scene, std::function<void()> action) {
    RW_PATCH_STATIC(Scope, InitTownerDefense, scene, action);
    LoadTownerDefense(scene, static_cast<std::int32_t>(GameCtrl::GameType::TowerDefense), std::move(action));
}

// Shows the loading picture, waits for the timer and then enters the scene. `action` runs at the
// end of that chain, so a caller must not expect anything to be loaded when this returns.
void LoadTownerDefense(const std::string& scene, std::int32_t gtype, std::function<void()> action) {
    RW_PATCH_STATIC(Scope, LoadTownerDefense, scene, gtype, action);
    if (FightTeam* team = FightTeam::Instance()) team->ResetEnemyTombstoneData();
    BattleLinks::UIControls().SceneLoadWindowShowJpgView([] {}, 0.0f, false);
    P::Log("LoadTownerDefense Start");
    auto enter = std::make_shared<std::function<void()>>([scene, gtype, action = std::move(action)] {
        // Looked up when the timer fires, not when the load was asked for, because the controller
        // may have gone in that second. Without one the load ends here and `action` is not run.
        GameCtrl* ctrl = GameCtrl::Instance();
        if (!ctrl) return;
        ctrl->EnterTownerDefense(
            scene, [action] { SceneLoaded(action); }, static_cast<GameCtrl::GameType>(gtype));
    });
    TimerManager::StartTimer(TimerCallBack::FromCallable([enter] { (*enter)(); }), kEnterDelay);
}

void ClearSlots() {
    RW_PATCH_STATIC(Scope, ClearSlots);
    FightTeam* team = FightTeam::Instance();
    if (!team) return;
    // Bounded by both lists, since they may differ in length: with 9 positions and 6 templates,
    // slots 0 to 5 are handled.
    for (std::size_t i = 0; i < team->slotPos.size() && i < team->slotTemplate.size(); ++i) {
        GridTemplate* grid = team->slotTemplate[i].get();
        if (!grid) continue;
        if (SlotModel* model = grid->slotModel.Get()) {
            engine::Transform* t = model->GetGameObject()->GetTransform();
            // Counts down so that a child leaving the list cannot shift one not yet visited. Going
            // up with 3 children, removing number 0 would move the others down and the loop would
            // miss one.
            for (int c = t->ChildCount() - 1; c >= 0; --c)
                engine::Destroy(t->GetChild(c)->GetGameObject());
        }
        // Outside the model test, so a slot without a model is hidden as well.
        if (engine::GameObject* go = grid->gameObject.Get()) go->SetActive(false);
    }
}

// Moves the battle into its fighting state: records the start, refreshes the heroes, enters both
// sides in the statistics, tells the views and finally sets the team moving. StartFightRoutine
// calls it after the window is open, because the views told here belong to that window.
void StartTowerDefense(bool clearTomb) {
    RW_PATCH_STATIC(Scope, StartTowerDefense, clearTomb);
    FightTeam* team = FightTeam::Instance();
    GameCtrl* ctrl = GameCtrl::Instance();
    Record(kFightStart, {});
    if (ctrl) ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
    Record(kScene, {engine::SceneManager::GetActiveScene().Name()});
    // The cached attributes go before the loop below, so UpdateFightAttrs cannot work from values
    // cached earlier.
    Hero::CleanCachedAttr();
    if (team)
        for (Hero* hero : tower_detail::Heroes(team->playerSpawn.Get())) {
            // Attributes are brought up to date before the hero is entered in the statistics, so
            // the entry is made from the values it fights with.
            hero->UpdateFightAttrs();
            team->AddFightStartStatistics(hero);
        }
    if (team && ctrl)
        if (engine::Transform* enemies = ctrl->enemySpawn.Get())
            for (int i = 0; i < enemies->ChildCount(); ++i)
                if (Enemy* enemy =
                        FastCasterCacheExtend::FastGetCache<Enemy>(enemies->GetChild(i)->GetGameObject()))
                    team->AddFightStartStatistics(enemy);
    // The window function is optional, so it is looked up first. An error inside it is logged and
    // the fight still starts.
    if (ScriptCall::Has(TowerDefenseManager::kWindowName, "UpdateTeamSkillItemView")) {
        try {
            ScriptCall::Call(TowerDefenseManager::kWindowName, "UpdateTeamSkillItemView");
        } catch (const std::exception& e) {
            P::LogError(std::string("TowerDefenseWindow.UpdateTeamSkillItemView: ") + e.what());
        }
    }
    TeamSkillFactory::InitTeamSkillData();
    tower_detail::Fire("UpdateSliderFullValue");
    Record(kUpdateSliderFullValue, {});
    tower_detail::Fire("UpdateAliveSoldiers");
    Record(RecordedGlobalEventKind::UpdateAliveSoldiers, {});
    tower_detail::Fire("UpdateSliderFullValue");
    // The records and view events above go out without a formation; the round count, the logs and
    // the movement below need one.
    if (!team) return;
    team->pvpNowRound += 1;
    team->ReadToLog();
    if (ctrl) FightTaskLog::Instance().InitTeam(team->playerSpawn.Get(), ctrl->enemySpawn.Get());
    // The team is set moving here only when no inspire skill is reported; otherwise this function
    // leaves it standing.
    if (!BattleLinks::Tower().CheckHasInspireSkill(false)) team->StartMove(true, clearTomb, true);
}

}  // namespace TowerDefenseEntry

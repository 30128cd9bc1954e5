// GameCtrl's game speed (speed levels to engine time scale, pause and resume, the replay record of
// each change) and its display hooks: units, HP panels, the controller's own object, the idle
// battle, the battle camera, the soldiers' upgrade effect and the module-unlock query.
#include <exception>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/slot.h"
#include "battle/flow/slot_tips.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/global_data.h"
#include "battle/units/hero.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_troop_flow_links.h"
#include "battle/units/replay_event_kinds.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "script/script_call.h"
#include "util/p.h"

// Levels 2 to 5 become half steps: 2 gives 1.5, 3 gives 2, 4 gives 2.5 and 5 gives 3. The
// comparisons are exact, so any other value passes through unchanged: 1 stays 1, but 2.5 also
// stays 2.5 and so runs faster than level 3.
float GameCtrl::SpeedToTimeScale(float speed) {
    RW_PATCH_STATIC(GameCtrl, SpeedToTimeScale, speed);
    if (speed == 2.0f) return 1.5f;
    if (speed == 3.0f) return 2.0f;
    if (speed == 4.0f) return 2.5f;
    if (speed == 5.0f) return 3.0f;
    return speed;
}

// Keeps the level and the scale apart: level 4 leaves gameSpeed at 4 and gameTimeScale at 2.5. The
// fight log receives the level, the engine and the replay the scale.
void GameCtrl::SetGameSpeed(float speed, bool isSaveLastSpeed) {
    RW_PATCH(GameCtrl, SetGameSpeed, speed, isSaveLastSpeed);
    // Despite its name this member holds a level, because ResetLastSaveGameSpeed sends it through
    // SetGameSpeed again. Storing the scale would map it twice: level 3 would become 2 and then
    // come back as 1.5.
    if (isSaveLastSpeed) lastGameTimeScale = speed;
    gameSpeed = speed;
    gameTimeScale = SpeedToTimeScale(speed);
    engine::Time::SetTimeScale(gameTimeScale);
    const FightTeam* team = FightTeam::Instance();
    BattleLinks::Targeting().FightLogSetFightConfig(team && team->bAutoRelease(), gameSpeed);
    // The lambda captures this local copy instead of the controller, so the event carries the
    // scale of this change whenever the recorder runs it.
    const float scale = gameTimeScale;
    BattleLinks::Replay().RecordValuesEvent([scale]() -> std::optional<RecordedEvent> {
        return RecordedEvent{nullptr, RecordedGlobalEventKind::TimeScale, {scale}};
    });
}

float GameCtrl::GetGameSpeed() const {
    RW_PATCH(GameCtrl, GetGameSpeed);
    return gameSpeed;
}

// Stops engine time but leaves gameSpeed and gameTimeScale alone, which is what lets
// ResumeGameSpeed restore the scale. Pauses are not counted: one resume ends several of them, and
// a SetGameSpeed call with a level above 0 ends them too.
void GameCtrl::PauseGameSpeed() {
    RW_PATCH(GameCtrl, PauseGameSpeed);
    engine::Time::SetTimeScale(0.0f);
}

void GameCtrl::ResumeGameSpeed() {
    RW_PATCH(GameCtrl, ResumeGameSpeed);
    engine::Time::SetTimeScale(gameTimeScale);
}

// Passing false leaves the saved level untouched, so ResetLastSaveGameSpeed can return to it after
// a spell at normal speed.
void GameCtrl::ResetGameSpeed() {
    RW_PATCH(GameCtrl, ResetGameSpeed);
    SetGameSpeed(1.0f, false);
}

void GameCtrl::ResetLastSaveGameSpeed() {
    RW_PATCH(GameCtrl, ResetLastSaveGameSpeed);
    SetGameSpeed(lastGameTimeScale, false);
}

void GameCtrl::HideFight() {
    RW_PATCH(GameCtrl, HideFight);
    GetGameObject()->SetActive(false);
}

void GameCtrl::ShowFight() {
    RW_PATCH(GameCtrl, ShowFight);
    GetGameObject()->SetActive(true);
}

// Switches the instanced units, the team's slot root and the enemy root together. Each root is
// touched only if it exists and its active state differs from the flag.
void GameCtrl::ShowOrHideSoldier(bool flag) {
    RW_PATCH(GameCtrl, ShowOrHideSoldier, flag);
    if (!flag) lastHideSoldierTime = engine::Time::GetTime();
    BattleLinks::Presentation().ToggleAllInstancVisible(flag);
    if (FightTeam* team = FightTeam::Instance())
        if (engine::Transform* root = team->slotPosRoot.Get();
            root && root->GetGameObject()->ActiveInHierarchy() != flag)
            root->GetGameObject()->SetActive(flag);
    if (engine::Transform* spawn = enemySpawn.Get();
        spawn && spawn->GetGameObject()->ActiveInHierarchy() != flag)
        spawn->GetGameObject()->SetActive(flag);
    // Hiding also closes the tips' array view; showing the soldiers again does not reopen it.
    if (!flag) SlotTips::Get().IsShowArrayView(false);
}

void GameCtrl::SetHpPanelIsShow(bool bShow) {
    RW_PATCH(GameCtrl, SetHpPanelIsShow, bShow);
    if (engine::GameObject* panel = hpPannel.Get()) panel->SetActive(bShow);
}

void GameCtrl::DelAllHpPanel() {
    RW_PATCH(GameCtrl, DelAllHpPanel);
    engine::GameObject* panel = hpPannel.Get();
    if (!panel) return;
    // The panel's container ends up active even if SetHpPanelIsShow had hidden it before.
    panel->SetActive(true);
    engine::Transform* t = panel->GetTransform();
    // Runs from the last child down because DestroyImmediate removes a child at once. Counting up
    // with three children, deleting index 0 would shift the rest, and index 1 would then be the
    // former third, skipping one.
    for (int i = t->ChildCount() - 1; i >= 0; --i)
        engine::Object::DestroyImmediate(t->GetChild(i)->GetGameObject());
}

// Without a "Recycle" child the result is the zero vector, which a caller cannot tell from a real
// position at the origin.
engine::Vector3 GameCtrl::GetRecyclePanelPosition() {
    RW_PATCH(GameCtrl, GetRecyclePanelPosition);
    engine::Transform* recycle = GetTransform()->Find("Recycle");
    return recycle ? recycle->Position() : engine::Vector3{};
}

// Fills the team, spawns the enemies and only then hides both sides, so the new units are covered
// too. A stage id without a row, such as the 0 that CurStageId gives without a team, ends it
// before anything changes.
void GameCtrl::ReadyHangUp() {
    RW_PATCH(GameCtrl, ReadyHangUp);
    const std::int32_t stageId = CurStageId();
    if (!StageRow(stageId)) return;
    if (FightTeam* team = FightTeam::Instance()) team->InitTeamData();
    SpawnStageEnemies(stageId, {});
    ShowOrHideSoldier(false);
}

void GameCtrl::StartHangUp() {
    RW_PATCH(GameCtrl, StartHangUp);
    if (BattleLinks::TroopFlow().HasHangUpManager()) BattleLinks::TroopFlow().StartHangUp();
}

void GameCtrl::SetHuangUpTime(float time) {
    RW_PATCH(GameCtrl, SetHuangUpTime, time);
    BattleLinks::TroopFlow().SetHuangUpTime(time);
}

void GameCtrl::resetCamera() {
    RW_PATCH(GameCtrl, resetCamera);
    if (!BattleLinks::Presentation().HasMainCamera()) return;
    BattleLinks::Presentation().ClearCameraTarget();
    BattleLinks::Presentation().InitCameraPos();
}

void GameCtrl::ShowUpgreadSoliderEff() {
    RW_PATCH(GameCtrl, ShowUpgreadSoliderEff);
    FightTeam* team = FightTeam::Instance();
    engine::Transform* root = team ? team->slotPosRoot.Get() : nullptr;
    if (!root) return;
    for (int i = 0; i < root->ChildCount(); ++i) {
        engine::Transform* pos = root->GetChild(i);
        engine::Transform* model = pos->Find("model");
        engine::Transform* box = pos->Find("showMesh/triggerBox");
        ::Slot* slot = box ? box->GetGameObject()->GetComponent<::Slot>() : nullptr;
        if (!model || !slot || slot->status != static_cast<std::int32_t>(GlobalData::SlotStaus::HasModel))
            continue;
        // GetChild(0) below needs at least one child, and the slot's status alone does not
        // guarantee it.
        if (model->ChildCount() == 0) continue;
        Hero* hero = FastCasterCacheExtend::FastGetCache<Hero>(model->GetChild(0)->GetGameObject());
        if (hero && hero->HasTbHero() && hero->BHero() && !hero->BWuJiang())
            slot->GuanPlayUpgradeSoldierEff();
    }
}

// The answer comes from the script side. If that call throws, the exception is logged and the
// module counts as locked.
bool GameCtrl::getModuleIsOpenByID(std::int32_t moduleID) {
    RW_PATCH(GameCtrl, getModuleIsOpenByID, moduleID);
    try {
        return ScriptCall::Call<bool>("UnLockedData", "IsUnlockedModule", moduleID);
    } catch (const std::exception& e) {
        P::LogException(e);
        return false;
    }
}

/*
 * Drives a level from fighting to its settlement. DoUpdate feeds frame time to searchTick, whose
 * callback OnSearchTick lets the fighters act and then judges the fight; once the state is
 * Footstep, DoUpdate itself runs the closing clock. Both steer by the shared
 * CutVxGameScene::GameState, and both write Over before calling Settle, so later passes find the
 * level finished.
 */
#include "minigames/cutvx_battle_controller.h"

#include <vector>

#include "foundation/patch/patch_hook.h"
#include "minigames/cutvx_camera_controller.h"
#include "minigames/cutvx_castle.h"
#include "minigames/cutvx_game_config.h"
#include "minigames/cutvx_game_scene.h"
#include "minigames/cutvx_level_links.h"
#include "minigames/cutvx_player.h"
#include "minigames/cutvx_player_controller.h"
#include "platform/core/time.h"

namespace {

// The actionable fighters of a camp, taken before any of them acts.
std::vector<std::int32_t> CutVxBattleActionable(CutVx::ColorCampType camp) {
    // Indices are kept instead of pointers because a fighter's action may change the registry; the
    // caller looks each one up again and skips a null. PlayerController is dereferenced unchecked
    // here, so the caller has to test it first.
    std::vector<std::int32_t> out;
    if (auto* domain = CutVxGameScene::PlayerController->GetEntityDomain(camp))
        for (const auto& [index, p] : *domain)
            if (p->IsActionable) out.push_back(index);
    return out;
}

}  // namespace

CutVxBattleController::CutVxBattleController() {
    // The callback holds `this`, so the controller must stay at its address while the tick is
    // live.
    searchTick.SetTick([this] { OnSearchTick(); }, kSearchDelay, kSearchInterval, 0);
}

void CutVxBattleController::OnSearchTick() {
    RW_PATCH(CutVxBattleController, OnSearchTick);
    const CutVxGameState state = CutVxGameScene::GameState;
    if (state == CutVxGameState::Footstep || state == CutVxGameState::Over) return;
    CutVx::CutVxPlayerController* players = CutVxGameScene::PlayerController.get();
    if (!players) return;
    // The enemy list is gathered after the own camp has acted, so it already reflects the results
    // of that turn.
    for (CutVx::ColorCampType camp : {CutVx::ColorCampType::MySelf, CutVx::ColorCampType::Enemy})
        for (std::int32_t index : CutVxBattleActionable(camp))
            if (CutVx::CutVx_Player* p = players->GetPlayerById(index)) p->OnSearchEnemy();
    if (state != CutVxGameState::Game) return;
    // Victory is tested before defeat: if the last fighters of both sides fall before the same
    // tick, the door opens.
    if (players->IsWinAllKill()) {
        CutVxGameScene::GameState = CutVxGameState::Footstep;
        if (CutVxMapEnv* env = CutVxGameScene::MapEnv.Get())
            if (CutVxCastleDoor* door = env->Door.Get()) door->OpenDoor();
        if (CutVx::CutVxCameraController* camera = CutVx::CutVxLevelLinks::Get().CameraController())
            camera->SetOffestCamera(CutVxGameConfig::StepCameraPosition, CutVxGameConfig::StepCameraAngle);
        return;
    }
    const auto* own = players->GetEntityDomain(CutVx::ColorCampType::MySelf);
    if (!own || own->empty()) {
        CutVxGameScene::GameState = CutVxGameState::Over;
        CutVxGameScene::Settle(CutVxGameScene::kLoseSettlement, 0);
    }
}

void CutVxBattleController::DoUpdate() {
    RW_PATCH(CutVxBattleController, DoUpdate);
    const float dt = engine::Time::DeltaTime();
    searchTick.Update(dt);
    if (CutVxGameScene::GameState != CutVxGameState::Footstep) return;
    // CurTime advances in the Footstep state alone, so it measures the castle phase and not the
    // fight.
    CurTime += dt;
    if (CurTime < CutVxGameConfig::SettlementGameTime) return;
    CutVx::CutVxPlayerController* players = CutVxGameScene::PlayerController.get();
    bool chestOpen = false;
    if (CutVxMapEnv* env = CutVxGameScene::MapEnv.Get())
        if (CutVxCastleChest* chest = env->Chest.Get()) chestOpen = chest->IsOpenChest;
    const bool walking = players && players->IsGoSteping();
    if (!chestOpen && walking && CurTime < EndOutTime) return;
    CutVxGameScene::GameState = CutVxGameState::Over;
    CutVxGameScene::Settle(CutVxGameScene::kWinSettlement, players ? players->InCastleNum() : 0);
}

void CutVxBattleController::ResetOutTime() {
    RW_PATCH(CutVxBattleController, ResetOutTime);
    // Uses the same clock as DoUpdate: with a timeout of 5, an arrival at 4 moves the deadline to
    // 9.
    EndOutTime = CurTime + CutVxGameConfig::SettlementOutTime;
}

void CutVxBattleController::Release() {
    RW_PATCH(CutVxBattleController, Release);
    // Assigning a fresh tick drops the callback and the `this` it holds. The flag has to be set
    // afterwards, or the assignment would overwrite it.
    searchTick = ActGameTick{};
    searchTick.IsTickOver = true;
}

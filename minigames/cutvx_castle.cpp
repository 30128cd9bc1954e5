/*
 * Runs the castle end of a level: door, chest, steps and the trigger at the entry.
 * CutVxMapEnv::Init finds the four parts and resets them for a level. When an own fighter enters
 * the trigger, it takes the next place number, CutVxCastleStep turns that into a position, and the
 * fighter gets a path with two callbacks: one run along the way, which lights a reward row or
 * opens the chest, and one for the arrival, which restarts the controller's timeout.
 */
#include "minigames/cutvx_castle.h"

#include "battle/units/battle_links.h"
#include "battle/units/i_audio_links.h"
#include "foundation/patch/patch_hook.h"
#include "minigames/cutvx_battle_controller.h"
#include "minigames/cutvx_camera_controller.h"
#include "minigames/cutvx_collision.h"
#include "minigames/cutvx_game_config.h"
#include "minigames/cutvx_game_scene.h"
#include "minigames/cutvx_level_links.h"
#include "minigames/cutvx_player.h"
#include "minigames/cutvx_soldier_render.h"
#include "minigames/cutvx_step_reward.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/mesh_collider.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/map/map_effect_mgr.h"

namespace {

constexpr std::int32_t kCutVxCastleEffectLayer = 30;

void CutVxCastleAnimate(engine::Animator* anim, const char* from, const char* to) {
    if (!anim) return;
    // A trigger that no transition has consumed stays set, so the opposite one is cleared first;
    // otherwise it could fire later and undo this change.
    anim->ResetTrigger(from);
    anim->SetTrigger(to);
}

}  // namespace

// ---- door

void CutVxCastleDoor::Awake() {
    RW_PATCH(CutVxCastleDoor, Awake);
    // CloseDoor and OpenDoor switch the colliders gathered here; clearing first keeps a second run
    // from listing them twice.
    doorColliders.clear();
    for (engine::MeshCollider* c : GetGameObject()->GetComponentsInChildren<engine::MeshCollider>(true))
        doorColliders.emplace_back(c);
    doorAnim = GetGameObject()->GetComponent<engine::Animator>();
}

void CutVxCastleDoor::CloseDoor() {
    RW_PATCH(CutVxCastleDoor, CloseDoor);
    for (auto& c : doorColliders)
        if (engine::MeshCollider* collider = c.Get()) collider->SetEnabled(true);
    CutVxCastleAnimate(doorAnim.Get(), "open", "close");
}

void CutVxCastleDoor::OpenDoor() {
    RW_PATCH(CutVxCastleDoor, OpenDoor);
    // With its colliders off the door no longer blocks bodies, whatever point the opening
    // animation has reached.
    for (auto& c : doorColliders)
        if (engine::MeshCollider* collider = c.Get()) collider->SetEnabled(false);
    CutVxCastleAnimate(doorAnim.Get(), "close", "open");
    ZluaMgr::Instance().FirLuaMsg("CutVxPassportChapter", {});
    MapEffectMgr::Instance().AddWorldEffect(kOpenEffect, GetTransform()->Position(), nullptr,
                                            kCutVxCastleEffectLayer);
    CutVx::CutVxLevelLinks& level = CutVx::CutVxLevelLinks::Get();
    level.SetGameShake(CutVxGameConfig::OpenDoorShake);
    if (CutVx::CutVxCameraController* camera = level.CameraController())
        camera->SetShake(kShakeRange, kShakeTime);
}

// ---- chest

CutVxCastleChest::~CutVxCastleChest() = default;

void CutVxCastleChest::Init() {
    RW_PATCH(CutVxCastleChest, Init);
    IsOpenChest = false;
    CutVxCastleAnimate(GetGameObject()->GetComponent<engine::Animator>(), "open", "close");
    // Drops the lasting effect of an earlier opening, so a reused chest starts without it.
    Release();
}

void CutVxCastleChest::OpenChest() {
    RW_PATCH(CutVxCastleChest, OpenChest);
    // Walking fighters call this again on later frames; the flag keeps sound, animation and
    // effects to one run until Init clears it.
    if (IsOpenChest) return;
    IsOpenChest = true;
    CutVxCastleAnimate(GetGameObject()->GetComponent<engine::Animator>(), "close", "open");
    const engine::Vector3 at = GetTransform()->Position();
    MapEffectMgr& effects = MapEffectMgr::Instance();
    effects.AddWorldEffect(kOpenEffect, at, nullptr, kCutVxCastleEffectLayer);
    BattleLinks::Audio().Play(CutVxGameConfig::ChestSoundId, CutVxCastleTrigger::kSoundVolume, nullptr);
    // This handle is kept because Release needs it to end the effect; the opening effect above is
    // not tracked.
    mapEffect = effects.AddWorldEffect(kLastingEffect, at, nullptr, kCutVxCastleEffectLayer);
}

void CutVxCastleChest::Release() {
    RW_PATCH(CutVxCastleChest, Release);
    if (mapEffect) MapEffectMgr::Instance().Release(mapEffect);
    mapEffect = nullptr;
}

// ---- steps

void CutVxCastleStep::Init() {
    RW_PATCH(CutVxCastleStep, Init);
    const auto local = [](const std::vector<engine::Ref<engine::Transform>>& from,
                          std::vector<engine::Vector3>& to) {
        to.clear();
        // Empty markers are skipped, so a path can be shorter than its marker list but keeps its
        // order.
        for (const auto& t : from)
            if (engine::Transform* p = t.Get())
                to.push_back(CutVxGameScene::ConvertLocalPosition(p->Position()));
    };
    local(LeftTransPaths, LeftPaths);
    local(RightTransPaths, RightPaths);
}

engine::Vector3 CutVxCastleStep::GetStepPos(std::int32_t index) const {
    RW_PATCH(CutVxCastleStep, GetStepPos, index);
    const auto at = [](const engine::Ref<engine::Transform>& t) {
        const engine::Transform* p = t.Get();
        return p ? CutVxGameScene::ConvertLocalPosition(p->Position()) : engine::Vector3{};
    };
    if (index >= CutVxGameConfig::StepMaxNum) return at(PosStart);
    // Ten places make a row, laid out as 4, 3, 2 and 1 at 0, 1/4, 1/2 and 3/4 of the way from the
    // row's start marker to its end marker. Neighbours stand 0.35 apart in x, centred on that
    // line. Index 17 is row 1, k 7: halfway along, shifted by (7 - 7.5) * -0.35 = +0.175. A
    // missing marker counts as the zero vector.
    const std::size_t r = static_cast<std::size_t>(index / 10);
    const int k = index % 10;
    const engine::Vector3 s = r < PosStartSteps.size() ? at(PosStartSteps[r]) : engine::Vector3{};
    const engine::Vector3 e = r < PosEndSteps.size() ? at(PosEndSteps[r]) : engine::Vector3{};
    float t = 0.75f;
    float lateral = 0.0f;
    if (k <= 3) {
        t = 0.0f;
        lateral = (static_cast<float>(k) - 1.5f) * -0.35f;
    } else if (k <= 6) {
        t = 0.25f;
        lateral = (static_cast<float>(k) - 5.0f) * -0.35f;
    } else if (k <= 8) {
        t = 0.5f;
        lateral = (static_cast<float>(k) - 7.5f) * -0.35f;
    }
    engine::Vector3 p = s + (e - s) * t;
    p.x += lateral;
    return p;
}

const std::vector<engine::Vector3>& CutVxCastleStep::GetPosPaths() {
    RW_PATCH(CutVxCastleStep, GetPosPaths);
    // Each call flips the side, so successive fighters alternate between the two paths. The
    // reference points at a member list that Init rebuilds, so copy it instead of keeping it.
    if (isLeft) {
        isLeft = false;
        return LeftPaths;
    }
    isLeft = true;
    return RightPaths;
}

// ---- entry trigger

void CutVxCastleTrigger::Init() {
    RW_PATCH(CutVxCastleTrigger, Init);
    TriggerIndex = 0;
    CutVxGameScene* scene = CutVxGameScene::Inst.Get();
    if (!scene) return;
    const std::vector<CutVxReward>& rewards = scene->rewards;
    for (std::size_t i = 0; i < Rewards.size(); ++i) {
        CutVxStepReward* display = Rewards[i].Get();
        if (!display) continue;
        // Displays and rewards pair up by position, and surplus displays are hidden. Activation
        // precedes SetItem, because the reverse order would show a display that SetItem had just
        // hidden.
        if (i < rewards.size()) {
            display->GetGameObject()->SetActive(true);
            display->SetItem(rewards[i].id, rewards[i].num);  // a missing item hides it again
        } else {
            display->GetGameObject()->SetActive(false);
        }
    }
}

void CutVxCastleTrigger::OnTriggerEnter(engine::Collider* other) {
    RW_PATCH(CutVxCastleTrigger, OnTriggerEnter, other);
    CutVx::CutVx_UnitBase* unit = nullptr;
    if (!CutVxCollision::TryGetCollision(other, unit) || unit->CampType() != CutVx::ColorCampType::MySelf)
        return;
    auto* fighter = dynamic_cast<CutVx::CutVx_Player*>(unit);
    CutVxMapEnv* env = CutVxGameScene::MapEnv.Get();
    // Tested before anything changes, so a fighter that cannot be sent on keeps its state and uses
    // up no place number.
    if (!fighter || !env || !env->Chest || !env->Step) return;
    fighter->SetProhibitRigidbody();
    fighter->PlayerState = CutVx::CVPlayerState::GoStep;
    const std::int32_t place = TriggerIndex++;
    CutVxCastleStep* step = env->Step.Get();
    const engine::Vector3 end = step->GetStepPos(place);
    std::vector<engine::Vector3> path{CutVxGameScene::ConvertLocalPosition(GetTransform()->Position()), end};
    const std::int32_t who = fighter->index;
    // The callbacks run later, when the fighter may be gone, so they look it up by index instead
    // of holding a pointer.
    const auto find = [who] { return CutVx::CutVxLevelLinks::Get().FindPlayer(who); };
    CutVx::CutVx_Player::Action perFrame;
    if (place < CutVxGameConfig::StepMaxNum) {
        engine::Ref<CutVxCastleTrigger> self(this);
        // The flag is shared through the heap so that copies of the callback agree that the row
        // has been lit for this fighter.
        auto done = std::make_shared<bool>(false);
        perFrame = [self, find, done, place, end] {
            CutVxCastleTrigger* trigger = self.Get();
            CutVx::CutVx_Player* p = find();
            // Waits until the fighter is within kRowReach of its place in z: with a place at 10
            // and a reach of 1, it fires once z exceeds 9.
            if (*done || !trigger || !p || p->Position().z <= end.z - kRowReach) return;
            *done = true;
            const std::size_t row = static_cast<std::size_t>(place / 10);
            CutVxStepReward* display = row < trigger->Rewards.size() ? trigger->Rewards[row].Get() : nullptr;
            if (!display) return;
            // IsPlaySound or a missing sound entry silences the row, but the flicker still runs.
            if (!display->IsPlaySound && row < CutVxGameConfig::StepSounds.size())
                BattleLinks::Audio().Play(CutVxGameConfig::StepSounds[row], kSoundVolume, nullptr);
            display->SetFlicker();
        };
    } else {
        // Once the places are used up, GetStepPos has returned PosStart, and the left or right
        // path is appended to lead on from there.
        const std::vector<engine::Vector3>& past = step->GetPosPaths();
        path.insert(path.end(), past.begin(), past.end());
        engine::Ref<CutVxCastleChest> chestRef = env->Chest;
        perFrame = [chestRef, find] {
            CutVxCastleChest* chest = chestRef.Get();
            CutVx::CutVx_Player* p = find();
            if (!chest || !p) return;
            // No flag is needed here, since OpenChest ignores repeated calls.
            if (p->Position().z >
                CutVxGameScene::ConvertLocalPosition(chest->GetTransform()->Position()).z - kChestReach)
                chest->OpenChest();
        };
    }
    const auto arrive = [find] {
        CutVx::CutVx_Player* p = find();
        if (!p) return;
        if (p->ModelObj) p->ModelObj->PlayAnimation("stay", true, 1.0f);
        p->PlayerState = CutVx::CVPlayerState::InCastle;
        // Pushes the deadline back with each arrival, so fighters still walking get more time
        // before the level settles.
        if (CutVxGameScene::BattleController) CutVxGameScene::BattleController->ResetOutTime();
    };
    fighter->SetMovePath(std::move(path), std::move(perFrame), arrive);
}

// ---- environment

void CutVxMapEnv::Init() {
    RW_PATCH(CutVxMapEnv, Init);
    engine::GameObject* go = GetGameObject();
    Chest = go->GetComponentInChildren<CutVxCastleChest>(true);
    Step = go->GetComponentInChildren<CutVxCastleStep>(true);
    Door = go->GetComponentInChildren<CutVxCastleDoor>(true);
    Trigger = go->GetComponentInChildren<CutVxCastleTrigger>(true);
    // The parts are looked up before this point because OnTriggerEnter reaches Chest and Step
    // through these references. A part that was not found is skipped, and the others are still
    // reset.
    if (CutVxCastleDoor* door = Door.Get()) door->CloseDoor();
    if (CutVxCastleTrigger* trigger = Trigger.Get()) trigger->Init();
    if (CutVxCastleChest* chest = Chest.Get()) chest->Init();
    if (CutVxCastleStep* step = Step.Get()) step->Init();
}

void CutVxMapEnv::Release() {
    RW_PATCH(CutVxMapEnv, Release);
    if (CutVxCastleChest* chest = Chest.Get()) chest->Release();
}

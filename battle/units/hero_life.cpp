// A hero's life in the fight: waking, the start of the fight, the per-frame and physics steps with
// the march back to the battle array, the far-hit path, the damage it deals, and what it answers of
// its row.
#include <cmath>
#include <string>

#include "battle/units/attr_steps.h"
#include "battle/units/battle_modes.h"
#include "battle/units/damage_manager.h"
#include "battle/units/fake_transform.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/unit_hp_panel.h"
#include "config/generated/records/hero.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh_agent.h"

namespace {

// Carries a hero from waking through its frame steps and answers for its damage and its config
// row. OnAwake builds the damage manager and connects OnDamage to it, which the hit handling
// relies on. Update advances buffs, states and skills, while OnUpdate tracks the target and walks
// the hero to its place in the battle array. InitFarHit only prepares the points and length of a
// path. GetTargetHarm and GetHarmVal both end in GetRealHarm and differ in where the target comes
// from.
constexpr float kArrivalDistanceSq = 1.0f;
constexpr std::int32_t kFlyingRoute = 2;
constexpr const char* kDeadAtArrival = "有单位死亡但未移除playerSpawn name:";

}  // namespace

// --- waking and the start of the fight

void Hero::OnAwake() {
    RW_PATCH(Hero, OnAwake);
    FakeCharacter::OnAwake();
    UpdateGrid();
    damageManager = std::make_unique<::DamageManager>(this);
    DieEffectId = 0;
    // The listener holds a plain pointer to this hero, so the handle is kept and UnsubscribeDamage
    // must remove it before the hero goes.
    mDamageListener = damageManager->OnDamage.AddListener(
        engine::Unowned([this](::DamageManager* sender, const DamageEventArgs& e) { OnDamage(sender, e); }));
    // A project without the layer keeps the object's own.
    const int layer = engine::LayerMask::NameToLayer("Soldier");
    if (engine::GameObject* go = GameObject(); go && layer >= 0) go->SetLayer(layer);
    engine::Transform* t = Transform();
    mAnimator = nullptr;
    if (t && t->ChildCount() > 0) {
        engine::Transform* model = t->GetChild(0);
        mAnimator = model->GetGameObject()->GetComponent<engine::Animator>();
        // Animator and scale come from the first child, the model; without a child the animator
        // stays null. Recycle later writes this scale back.
        mInitModelScale = model->LocalScale();
    }
}

void Hero::StartFight(bool isRelease) {
    RW_PATCH(Hero, StartFight, isRelease);
    FakeCharacter::StartFight(isRelease);
    if (!BattleLinks::Flow().IsShowBlood() || IsHangUpMode()) return;
    mHpPanel->ActivateHpPanel();
}

// --- each frame and each physics step

void Hero::Update() {
    RW_PATCH(Hero, Update);
    FakeCharacter::Update();
    // Buffs go first, so the state machine and then the skills work with this frame's buff state.
    if (mBuffManager) BattleLinks::Buffs().UpdateBuffManager(*this);
    UpdateFSM();
    if (skillReleaser) BattleLinks::Skills().UpdateSkillReleaser(*this);
}

void Hero::FixedUpdate() {
    RW_PATCH(Hero, FixedUpdate);
    FakeCharacter::FixedUpdate();
    FixedUpdateFSM();
}

void Hero::OnUpdate() {
    RW_PATCH(Hero, OnUpdate);
    // Runs before the fight check below. When the target is gone the last position stays, so
    // curTargetPostion can outlive the target.
    if (IsCurEntity) {
        if (ICharacter* target = curTargetCharacter.Get(); target && !target->IsNull())
            curTargetPostion = target->Position();
    }
    IBattleFlowLinks& flow = BattleLinks::Flow();
    ITowerLinks& tower = BattleLinks::Tower();
    const bool running = !IsHangUpMode() && Fighting();
    // In Babel mode the tower's start move is enough to go on; in other modes only a running fight
    // outside hang-up is.
    if (flow.gameType() == BattleModes::Babel ? !(running || tower.babelBattleStartMove()) : !running) return;

    CheckClonedAndSummon();
    UpdateHpPanelPos();

    engine::NavMeshAgent* agent = Agent();
    if (agent && agent->Enabled() && !agent->IsStopped()) {
        if (!flow.bToBattleArray()) {
            m_toBattleArriveStart = 0.0f;
        } else {
            // Zero means the march clock has not started, so the first frame of the march stamps
            // it.
            if (m_toBattleArriveStart <= 0.0f) m_toBattleArriveStart = Time();
            // A hero that marches too long is put on its destination. The position is read after
            // this, so the arrival test can pass in the same frame.
            if (Time() - m_toBattleArriveStart > kBattleArrayMarchSeconds) {
                m_toBattleArriveStart = 0.0f;
                SetPosition(agent->Destination());
            }
            engine::Vector3 pos = Position();
            // Height is only ever lowered to the starting height, never raised.
            if (pos.y > mInitPostion.y) {
                pos.y = mInitPostion.y;
                SetPosition(pos);
            }
            const engine::Vector3 goal = agent->Destination();
            const float dx = goal.x - pos.x, dz = goal.z - pos.z;
            // Squared distance on the ground, height left out: offsets 0.6 and 0.7 give 0.85 and
            // count as arrived, 0.8 and 0.8 give 1.28 and do not. A path still being computed
            // never counts.
            if (!agent->PathPending() && dx * dx + dz * dz <= kArrivalDistanceSq) {
                // A dead unit is not added to the arrivals, yet it goes through the same stop
                // steps below.
                if (BDead()) {
                    engine::Debug::LogWarning(kDeadAtArrival +
                                              (Transform() ? Transform()->GetGameObject()->Name() : ""));
                } else {
                    flow.AddArriveBattleArrayNum();
                    if (engine::Transform* t = Transform())
                        t->LookAt(pos + engine::Vector3{0.0f, 0.0f, 1.0f});
                }
                bArrivalArray = true;
                m_toBattleArriveStart = 0.0f;
                agent->SetSpeed((*dictAttrsInitData)[AttrEnum::spe]);
                agent->SetIsStopped(true);
                // A disabled agent fails the test at the top of this block, so one march counts a
                // hero only once.
                agent->SetEnabled(false);
                if (mBuffManager) BattleLinks::Buffs().DestroyEffect(*this, effFastID);
                Idle();
                if (engine::IAnimationInstancing* avatar = AnAvator()) avatar->PlayAnimation("stay");
                // Asked last, when this hero's arrival is already counted and its agent stopped.
                tower.CheckBattleArrayOver();
            }
        }
    }
    if (RouteType() == kFlyingRoute) {
        UpdateChildModel();
        FlyToTargetTop();
    }
    // Outside the agent block, so heroes that have arrived keep checking the timeout too.
    if (flow.bToBattleArray()) tower.CheckBattleArrayTimeout();
}

// --- the far-hit path

void Hero::InitFarHit() {
    RW_PATCH(Hero, InitFarHit);
    bazierPosList.clear();
    // The slot's column in rows of the formation's width.
    const std::int32_t c = AttrSteps::SlotToCell(slotId, BattleLinks::Flow().verticalSlotNum()).column;
    const bool left = c <= 3;
    // The offset restarts in each half: columns 1, 2, 3 give 0, 2, 4, and so do columns 4, 5, 6.
    const float d = static_cast<float>(left ? 2 * c - 2 : 2 * c - 8);
    // Added to d these are world x values, not offsets from the hero: column 1 runs through -18,
    // -13, -6 and column 4 through 12, 7, 2.
    const float o1 = left ? -18.0f : 12.0f, o2 = left ? -13.0f : 7.0f, o3 = left ? -6.0f : 2.0f;
    const engine::Vector3 p = Position();
    const float zf = BattleLinks::Flow().furthestEnemyPos().z;
    bazierPosList.push_back(p);
    // From the start, the points lie 10 ahead of the hero, then 8 short of the furthest enemy's z,
    // then level with it, all at the hero's height.
    bazierPosList.push_back({d + o1, p.y, p.z + 10.0f});
    bazierPosList.push_back({d + o2, p.y, zf - 8.0f});
    bazierPosList.push_back({d + o3, p.y, zf});
    farHitDuration = 0.0f;
    const engine::Vector3 last = bazierPosList.back();
    const float ex = last.x - p.x, ey = last.y - p.y, ez = last.z - p.z;
    // The straight line from first to last point, not the length of the curve.
    farHitDistance = std::sqrt(ex * ex + ey * ey + ez * ez);
}

// --- damage dealt

float Hero::GetRealHarm(float harmFactor, ICharacter* enemyCript, bool& bCrit, bool& doubleCrit) {
    RW_PATCH(Hero, GetRealHarm, harmFactor, enemyCript, bCrit, doubleCrit);
    return BattleLinks::Targeting().GetRealHarm(harmFactor, this, GetCharacterKind(), enemyCript, bCrit,
                                                doubleCrit, 1.0f);
}

float Hero::GetTargetHarm(ICharacter* target, float harmFactor, bool& bCrit, bool& doubleCrit) {
    RW_PATCH(Hero, GetTargetHarm, target, harmFactor, bCrit, doubleCrit);
    // Both flags are cleared as well, so the caller does not read stale crit results next to a
    // harm of 0.
    if (!target) {
        bCrit = false;
        doubleCrit = false;
        return 0.0f;
    }
    return GetRealHarm(harmFactor, target, bCrit, doubleCrit);
}

float Hero::GetHarmVal(float harmFactor, bool& bCrit, bool& doubleCrit) {
    RW_PATCH(Hero, GetHarmVal, harmFactor, bCrit, doubleCrit);
    // Without a current target the answer matches that of GetTargetHarm for null: no harm and no
    // crit.
    if (!IsCurEntity) {
        bCrit = false;
        doubleCrit = false;
        return 0.0f;
    }
    return GetRealHarm(harmFactor, curTargetCharacter.Get(), bCrit, doubleCrit);
}

// --- what it answers of its row

std::int32_t Hero::IsExistTombstone() {
    RW_PATCH(Hero, IsExistTombstone);
    // A hero with a wall set, or without a row, answers 0. The getters below follow the same rule.
    return !wall && tbHero ? tbHero->tombstoneEffect1 : 0;
}

float Hero::AddGodMorale() {
    RW_PATCH(Hero, AddGodMorale);
    // Returned as a float, but GotoDie casts it to a whole number before sending it.
    return !wall && tbHero ? static_cast<float>(tbHero->addGodMorale) : 0.0f;
}

std::int32_t Hero::DieSound() {
    RW_PATCH(Hero, DieSound);
    return !wall && tbHero ? tbHero->dieSound : 0;
}

std::int32_t Hero::GetCharacterKind() {
    RW_PATCH(Hero, GetCharacterKind);
    // GetRealHarm passes this on, so a wall or a hero without a row enters the harm calculation as
    // kind 0.
    return !wall && tbHero ? tbHero->kind : 0;
}

std::int32_t Hero::GetCharacterCareer() {
    RW_PATCH(Hero, GetCharacterCareer);
    return !wall && tbHero ? tbHero->career : 0;
}

std::int32_t Hero::OwnerUnit() {
    RW_PATCH(Hero, OwnerUnit);
    return 1;
}

bool Hero::IsAi() {
    RW_PATCH(Hero, IsAi);
    return false;
}

engine::Animator* Hero::Animator() {
    RW_PATCH(Hero, Animator);
    // Null after Recycle or when the model has no animator, so callers test it, as GotoDie does.
    return mAnimator.Get();
}

void Hero::OnBuffAdd(std::int32_t buffId) {
    RW_PATCH(Hero, OnBuffAdd, buffId);
}

void Hero::OnBuffRemove(std::int32_t buffId) {
    RW_PATCH(Hero, OnBuffRemove, buffId);
}

// OnDamage calls this on a deadly hit, after bDead is set, and damageSender may be null. Apart
// from the patch hook it has no effect.
void Hero::AnylaticDead(ICharacter* damageSender) {
    RW_PATCH(Hero, AnylaticDead, damageSender);
}

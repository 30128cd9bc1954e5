// An enemy's life beside the fight itself: waking, the start of the fight, the per-frame and
// physics steps, the reset after the player's team revived, the far-hit path toward the heroes,
// the animations, the hand-over to its state machine, the boss's attack rise, the hang-up coin,
// recycling into the model pool, clones and teardown.
#include <cmath>
#include <string>

#include "assets/pool_manager.h"
#include "battle/units/battle_modes.h"
#include "battle/units/damage_manager.h"
#include "battle/units/enemy.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/global_data.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_troop_flow_links.h"
#include "battle/units/recorded_model.h"
#include "battle/units/units_detail.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animation_instancing_mgr.h"
#include "platform/anim/animator.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/asset_utility.h"
#include "util/p.h"

namespace {

// State values of the unit machines.
using units_detail::kAttack;
using units_detail::kDied;
using units_detail::kIdle;
using units_detail::kTrack;

// The coin is placed at this fixed y whatever the enemy's own height; SpawnCoin takes only x and z
// from the enemy.
constexpr float kCoinHeight = -0.5f;
constexpr float kRecycleForbidTime = 0.01f;
// The wait for a state without a clip, in seconds of animator time.
constexpr float kUnknownClipWait = 1.0f;

}  // namespace

// --- what an enemy answers of itself

std::int32_t Enemy::IsExistTombstone() {
    RW_PATCH(Enemy, IsExistTombstone);
    // The wall test comes first, so a wall answers 0 even when its monster row sets a tombstone
    // effect.
    if (isWall) return 0;
    if (tbHero) return tbHero->tombstoneEffect2;
    return tbMonster ? tbMonster->tombstoneEffect : 0;
}

// A wall gives 0 whatever its row says. Otherwise the hero row wins over the monster row, and an
// enemy with neither row gives 0.
float Enemy::AddGodMorale() {
    RW_PATCH(Enemy, AddGodMorale);
    if (isWall) return 0.0f;
    if (tbHero) return static_cast<float>(tbHero->addGodMorale);
    return tbMonster ? static_cast<float>(tbMonster->addGodMorale) : 0.0f;
}

// Unlike the tombstone and morale answers, a wall is not silenced here: it takes the sound of its
// monster row, as does an enemy without a hero row. With no row the result is 0.
std::int32_t Enemy::DieSound() {
    RW_PATCH(Enemy, DieSound);
    if (isWall || !tbHero) return tbMonster ? tbMonster->dieSound : 0;
    return tbHero->dieSound;
}

// The hero row wins when both are set. Without a row the result is -1, not the 0 that DieSound and
// ModelId give. GetRealHarm passes this value on to the damage formula.
std::int32_t Enemy::GetCharacterKind() {
    RW_PATCH(Enemy, GetCharacterKind);
    if (tbHero) return tbHero->kind;
    return tbMonster ? tbMonster->kind : -1;
}

std::int32_t Enemy::GetCharaterKind() {
    RW_PATCH(Enemy, GetCharaterKind);
    return GetCharacterKind();
}

std::int32_t Enemy::GetCharacterCareer() {
    RW_PATCH(Enemy, GetCharacterCareer);
    if (tbHero) return tbHero->career;
    return tbMonster ? tbMonster->career : -1;
}

bool Enemy::IsAi() {
    RW_PATCH(Enemy, IsAi);
    return true;
}

std::int32_t Enemy::OwnerUnit() {
    RW_PATCH(Enemy, OwnerUnit);
    return 2;
}

// Null until OnAwake has found an animator on the first child, and null again after Recycle, so
// callers must test it.
engine::Animator* Enemy::Animator() {
    RW_PATCH(Enemy, Animator);
    return mAnimator.Get();
}

// --- waking and the steps of each frame

void Enemy::OnAwake() {
    RW_PATCH(Enemy, OnAwake);
    FakeCharacter::OnAwake();
    UpdateGrid();
    // Made anew at each wake, because Recycle and ClonedTimeEnd both destroy the manager and reset
    // the pointer.
    damageManager = std::make_unique<::DamageManager>(this);
    DieEffectId = 0;
    // The id is kept so that ClonedTimeEnd can remove the listener before it destroys the manager.
    // The lambda holds a bare this, which works because the enemy owns the manager and therefore
    // outlives it.
    damageListener = damageManager->OnDamage.AddListener(
        engine::Unowned([this](::DamageManager*, const DamageEventArgs& e) { OnDamage(e); }));
    SubEnemy.clear();
    engine::GameObject* go = GameObject();
    // Without a game object the damage manager is still in place; only the renderer, layer and
    // animator look-ups are skipped.
    if (!go) return;
    if (auto* own = go->GetComponent<engine::SkinnedMeshRenderer>()) combinSkinned = own;
    const int layer = engine::LayerMask::NameToLayer("Enemy");
    // A negative index means that no layer has this name; the object then stays on the layer it
    // has.
    if (layer >= 0) go->SetLayer(layer);
    engine::Transform* t = go->GetTransform();
    // The animator is looked for on the first child, the model, and not on the enemy's own object.
    // With no child mAnimator keeps its value, so the order of the children matters.
    if (t->ChildCount() > 0) mAnimator = t->GetChild(0)->GetGameObject()->GetComponent<engine::Animator>();
}

// Buffs go before the state machine, so a state decides on buffs already updated in this frame.
// The skill releaser is tested only after the state machine has run, so one that was reset during
// the state's step is skipped rather than used.
void Enemy::Update() {
    RW_PATCH(Enemy, Update);
    FakeCharacter::Update();
    if (mBuffManager) BattleLinks::Buffs().UpdateBuffManager(*this);
    FSMUpdate();
    if (skillReleaser) BattleLinks::Skills().UpdateSkillReleaser(*this);
}

void Enemy::FixedUpdate() {
    RW_PATCH(Enemy, FixedUpdate);
    FakeCharacter::FixedUpdate();
    FSMFixedUpdate();
}

void Enemy::OnUpdate() {
    RW_PATCH(Enemy, OnUpdate);
    // Done before the mode test, so it also runs in hang-up mode and outside the fight. When the
    // target is gone the last position stays in place instead of being cleared.
    if (engine::Transform* t = curTarget.Get(); t && curTargetCharacter) curTargetPostion = t->Position();
    if (IsHangUpMode() || !Fighting()) return;
    CheckClonedAndSummon();
    UpdateHpPanelPos();
    if (RouteType() == 2) {
        UpdateChildModel();
        FlyToTargetTop();
    }
}

void Enemy::StartFight(bool isRelease) {
    RW_PATCH(Enemy, StartFight, isRelease);
    FakeCharacter::StartFight(isRelease);
    // The panel is shown only if one was made. Bosses are left out in every mode but TowerDefense,
    // and the rest need the flow's blood display to be on and the mode not to be hang-up.
    if (!HasHpPanel()) return;
    if (BBoss() && BattleLinks::Flow().gameType() != BattleModes::TowerDefense) return;
    if (BattleLinks::Flow().IsShowBlood() && !IsHangUpMode()) ActivateHpPanel();
}

// --- after the player's team revived

void Enemy::ResetPos() {
    RW_PATCH(Enemy, ResetPos);
    // A wall keeps its place. Other enemies go back to the spot InitData stored in initPos, turned
    // by 180 degrees about the y axis.
    if (!isWall) {
        if (engine::Transform* t = Transform()) {
            t->SetLocalPosition(initPos);
            t->SetLocalEulerAngles(engine::Vector3{0.0f, 180.0f, 0.0f});
        }
    }
    PlayAni("reset", nullptr, true);
    // Hang-up enemies only get their full HP back; the boss attack below is not touched for them.
    if (IsHangUpMode()) {
        SetHp(maxHp);
        return;
    }
    IBattleFlowLinks& flow = BattleLinks::Flow();
    const std::int32_t type = flow.gameType();
    if (!tbMonster || tbMonster->isboss != 1 || (type != BattleModes::PVE && type != BattleModes::Boss))
        return;
    // CheckBossAtkUp returns at once while this flag is set, so without clearing it the boss could
    // not rise again in the new try. The base attack is rewritten below in the same pass, which
    // removes the earlier rise instead of letting the next one multiply on top of it.
    flow.SetbAddBossAtk(false);
    const IBattleFlowLinks::EnemyGrowth growth = flow.Growth();
    if (type == BattleModes::PVE) {
        // The level has to be renewed first, since the attack formula below reads it.
        if (growth.bEndless) level = GetEndlessMonsterLv();
        // Computed from the row and not from the current value. With attBase 100, attPlus 5 and
        // level 10 the result is 150, whatever the attack had risen to.
        dictAttrsData.Set(AttrEnum::attBase,
                          tbMonster->attBase + tbMonster->attPlus * static_cast<float>(level));
    } else {
        dictAttrsData.Set(AttrEnum::attBase, GlobalData::GetAttackByBoss(
                                                 static_cast<float>(growth.bossMonsterLv),
                                                 static_cast<float>(growth.bossAtkLevel), tbMonster->attBase,
                                                 growth.bossAtkAdd, growth.bossAtkAddLow));
    }
}

void Enemy::InitDialogIds(std::vector<std::int32_t> ids) {
    RW_PATCH(Enemy, InitDialogIds, ids);
    mDialogIds = std::move(ids);
}

// --- the far-hit path, mirrored toward the heroes

void Enemy::InitFarHit(engine::Vector3 furthestHeroPos) {
    RW_PATCH(Enemy, InitFarHit, furthestHeroPos);
    bazierPosList.clear();
    const engine::Vector3 p = Position();
    bazierPosList.push_back(p);
    // Columns 1 to 3 take the left side and 4 to 6 the right. Each half starts again at d = 0 and
    // steps by 2, so columns 1, 2, 3 give 0, 2, 4 and so do 4, 5, 6.
    const bool left = column < 4;
    const float d = static_cast<float>(left ? 2 * column - 2 : 2 * column - 8);
    // These offsets bring the path inward from point to point. Column 1 runs through x = -18, -13
    // and -6, column 4 through 12, 7 and 2. The end points of columns 1 to 6 lie at -6, -4, -2, 2,
    // 4 and 6, so no two columns end in the same lane.
    const float o1 = left ? -18.0f : 12.0f;
    const float o2 = left ? -13.0f : 7.0f;
    const float o3 = left ? -6.0f : 2.0f;
    // Together with the start this makes four points, all at the enemy's own height: 10 back along
    // z, then 8 before the furthest hero's z, then level with that hero.
    bazierPosList.push_back(engine::Vector3{d + o1, p.y, p.z - 10.0f});
    bazierPosList.push_back(engine::Vector3{d + o2, p.y, furthestHeroPos.z + 8.0f});
    const engine::Vector3 last{d + o3, p.y, furthestHeroPos.z};
    bazierPosList.push_back(last);
    farHitDuration = 0.0f;
    // This is the straight line from start to end, not the length of the path through the middle
    // points.
    farHitDistance = (last - p).Magnitude();
}

// --- animation

void Enemy::OnSetAnimator(const std::string& aniName) {
    RW_PATCH(Enemy, OnSetAnimator, aniName);
    engine::IAnimationInstancing* avatar = AnAvator();
    // An enemy without an instanced avatar has nothing to play here, so callers need not check for
    // one.
    if (!avatar || aniName.empty()) return;
    if (aniName == "stop") {
        // "stop" is no clip of its own: it falls back to the run or the stay clip by the
        // animator's isRun flag. That is why the run and idle methods must keep the flag in step
        // with what is shown.
        avatar->PlayAnimation(IsRun() ? "run" : "stay");
    } else if (aniName == "reset") {
        avatar->PlayAnimation("stay");
    } else {
        avatar->PlayAnimation(aniName);
    }
}

void Enemy::PlayAni(const std::string& aniName, std::function<void()> callback, bool isPlayMus) {
    RW_PATCH(Enemy, PlayAni, aniName, callback, isPlayMus);
    engine::Animator* animator = mAnimator.Get();
    // An empty name and "0" both mean that there is nothing to play. Without an animator the
    // instanced avatar is not started either.
    if (aniName.empty() || aniName == "0" || !animator) return;
    OnSetAnimator(aniName);
    animator->SetTrigger(aniName);
    IReplayLinks& replay = BattleLinks::Replay();
    // The trigger is also noted for the replay, with the animator's object as the one it belongs
    // to.
    replay.RecordObjectEvent([&]() -> std::optional<RecordedByteEvent> {
        return RecordedByteEvent{animator->GetGameObject(), RecordedEventKind::AnimatorSetTrigger,
                                 replay.RecordKeyValue(aniName)};
    });
}

// Unlike PlayAni this leaves the instanced avatar alone and reports the end of the animation.
// Without an animator no wait is started, so the callback is not called.
void Enemy::SetTrigger(const std::string& aniName, std::function<void()> aniOverCallback) {
    RW_PATCH(Enemy, SetTrigger, aniName, aniOverCallback);
    engine::Animator* animator = mAnimator.Get();
    if (!animator) return;
    animator->SetTrigger(aniName);
    IReplayLinks& replay = BattleLinks::Replay();
    replay.RecordObjectEvent([&]() -> std::optional<RecordedByteEvent> {
        return RecordedByteEvent{animator->GetGameObject(), RecordedEventKind::AnimatorSetTrigger,
                                 replay.RecordKeyValue(aniName)};
    });
    StartCoroutine(WaitAniFinish(aniName, std::move(aniOverCallback)));
}

engine::Coroutine Enemy::WaitAniFinish(std::string aniName, std::function<void()> aniOverCallback) {
    // The coroutine runs over many frames, so it holds a share in the enemy; otherwise its members
    // could be gone at the next resume. The name and the callback are taken by value for the same
    // reason.
    std::shared_ptr<FakeBehaviour> keep = shared_from_this();
    // A state the animator never reaches ends the wait after its clip's length of animator time.
    const float clip = GetAnimatorClipLength(aniName);
    // A clip length of 0 or less would end the wait on the first frame, so the fixed wait stands
    // in for it.
    const float limit = clip > 0.0f ? clip : kUnknownClipWait;
    float waited = 0.0f;
    for (;;) {
        auto frame = engine::NextFrame();
        co_await frame;
        // Read again in each frame because Recycle clears mAnimator. The wait then ends without
        // the callback, so a recycled enemy does not act on an old animation.
        engine::Animator* animator = mAnimator.Get();
        if (!animator) co_return;
        const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        // A normalized time of 1 is one full pass of the clip. The name has to match as well,
        // since the state before the transition may itself be past 1.
        if (state.IsName(aniName) && state.normalizedTime >= 1.0f) break;
        // Scaled by the animator's speed, so a 0.8 second clip at speed 2 times out after 0.4
        // seconds of the unit's time. At speed 0 nothing is added and the wait holds.
        waited += DeltaTime() * animator->Speed();
        if (waited >= limit) {
            engine::Debug::LogWarning("animator state not reached: " + aniName);
            break;
        }
    }
    // Reached after a time-out too, so whoever waits for the callback goes on even if the state
    // never came up.
    if (aniOverCallback) aniOverCallback();
}

bool Enemy::IsRun() {
    RW_PATCH(Enemy, IsRun);
    engine::Animator* animator = mAnimator.Get();
    return animator && animator->GetBool("isRun");
}

void Enemy::SetUnRun() {
    RW_PATCH(Enemy, SetUnRun);
    engine::Animator* animator = mAnimator.Get();
    if (animator) animator->SetBool("isRun", false);
    RecordedModel::RecordAnimator(animator, RecordedEventKind::AnimatorSetBool,
                                  {RecordedKey{"isRun", false}});
}

// Clears isRun and jumps straight to "stay" without a blend. Both steps are recorded apart, the
// flag first and the play second, in the order in which they are applied.
void Enemy::PlayIdleAnimation() {
    RW_PATCH(Enemy, PlayIdleAnimation);
    if (engine::IAnimationInstancing* avatar = AnAvator()) avatar->PlayAnimation("stay");
    engine::Animator* animator = mAnimator.Get();
    IReplayLinks& replay = BattleLinks::Replay();
    engine::GameObject* object = animator ? animator->GetGameObject() : nullptr;
    if (animator) animator->SetBool("isRun", false);
    RecordedModel::RecordAnimator(animator, RecordedEventKind::AnimatorSetBool,
                                  {RecordedKey{"isRun", false}});
    if (animator) animator->Play("stay");
    replay.RecordObjectEvent([&]() -> std::optional<RecordedByteEvent> {
        return RecordedByteEvent{object, RecordedEventKind::AnimatorPlay, replay.RecordKeyValue("stay")};
    });
}

void Enemy::PlayRunAnimation() {
    RW_PATCH(Enemy, PlayRunAnimation);
    if (engine::IAnimationInstancing* avatar = AnAvator()) avatar->PlayAnimation("run");
    engine::Animator* animator = mAnimator.Get();
    if (animator) animator->SetBool("isRun", true);
    RecordedModel::RecordAnimator(animator, RecordedEventKind::AnimatorSetBool, {RecordedKey{"isRun", true}});
    // A blend where the idle goes by a hard Play. The same 0.1 is recorded with the event below,
    // so the two must be changed together.
    if (animator) animator->CrossFade("run", 0.1f);
    RecordedModel::RecordAnimator(animator, RecordedEventKind::AnimatorCrossFade,
                                  {RecordedKey{"run", std::nullopt}, 0.1f});
}

void Enemy::PlayDiedAnimation() {
    RW_PATCH(Enemy, PlayDiedAnimation);
    OnSetAnimator("die");
    engine::Animator* animator = mAnimator.Get();
    IReplayLinks& replay = BattleLinks::Replay();
    // Played directly and not through a trigger, so no transition has to be open for the death to
    // start.
    if (animator) animator->Play("die");
    replay.RecordObjectEvent([&]() -> std::optional<RecordedByteEvent> {
        return RecordedByteEvent{animator ? animator->GetGameObject() : nullptr,
                                 RecordedEventKind::AnimatorPlay, replay.RecordKeyValue("die")};
    });
}

// --- the hand-over to the state machine

void Enemy::Idle() {
    RW_PATCH(Enemy, Idle);
    const std::int32_t state = FSMStateValue();
    // A negative value or an enemy already idle is left alone, so repeated calls do not enter the
    // idle state again.
    if (state < 0 || state == kIdle) return;
    // Without HP the state is kept, so a late call cannot pull a dying enemy back to idle.
    if (Hp() > 0.0f) FSMChangeState(kIdle);
}

void Enemy::Run() {
    RW_PATCH(Enemy, Run);
    const std::int32_t state = FSMStateValue();
    if (state == kTrack) return;
    // Stricter than Idle: a clone whose time has ended is marked dead by ClonedTimeEnd whatever
    // its HP, and must not start tracking again.
    if (Hp() > 0.0f && !BDead()) FSMChangeState(kTrack);
}

// Ignored while an attack state is running, so the attack is not restarted, and after death. HP is
// not tested here, only the state.
void Enemy::RealseSkill() {
    RW_PATCH(Enemy, RealseSkill);
    const std::int32_t state = FSMStateValue();
    if (state == kAttack || state == kDied) return;
    FSMChangeState(kAttack);
}

// --- damage dealt

float Enemy::GetHarmVal(float harmFactor, bool& bCrit, bool& doubleCrit) {
    RW_PATCH(Enemy, GetHarmVal, harmFactor, bCrit, doubleCrit);
    ICharacter* target = curTargetCharacter.Get();
    // Both the target's transform and its character must still be there. If not, the two flags are
    // written as false, so the caller never reads a crit left over from an earlier hit.
    if (curTarget && target) return GetRealHarm(harmFactor, target, bCrit, doubleCrit);
    bCrit = false;
    doubleCrit = false;
    return 0.0f;
}

// The team's damage formula, as for heroes (the caster's base deals nothing).
float Enemy::GetRealHarm(float harmFactor, ICharacter* enemyCript, bool& bCrit, bool& doubleCrit) {
    RW_PATCH(Enemy, GetRealHarm, harmFactor, enemyCript, bCrit, doubleCrit);
    return BattleLinks::Targeting().GetRealHarm(harmFactor, this, GetCharacterKind(), enemyCript, bCrit,
                                                doubleCrit, 1.0f);
}

// The same rule as GetHarmVal for a target given by the caller: null means no harm and no crit.
float Enemy::GetTargetHarm(ICharacter* target, float harmFactor, bool& bCrit, bool& doubleCrit) {
    RW_PATCH(Enemy, GetTargetHarm, target, harmFactor, bCrit, doubleCrit);
    if (!target) {
        bCrit = false;
        doubleCrit = false;
        return 0.0f;
    }
    return GetRealHarm(harmFactor, target, bCrit, doubleCrit);
}

// --- the boss's attack rise

void Enemy::CheckBossAtkUp() {
    RW_PATCH(Enemy, CheckBossAtkUp);
    IBattleFlowLinks& flow = BattleLinks::Flow();
    // The flag is shared through the flow and makes this a single rise until ResetPos clears it.
    if (!BBoss() || flow.bAddBossAtk()) return;
    if (engine::Transform* heroes = flow.playerSpawn()) {
        for (int i = 0; i < heroes->ChildCount(); ++i) {
            engine::GameObject* go = heroes->GetChild(i)->GetGameObject();
            auto* unit = FastCasterCacheExtend::FastGetCache<FakeCharacter>(go);
            // Dead units, generals and children that are no unit do not hold the rise back. The
            // first living unit that is not a general ends the check, so the attack rises only
            // when the generals stand alone or nobody is left.
            if (!unit || unit->BDead() || unit->BWuJiang()) continue;
            return;
        }
    }
    float atk = 0.0f;
    if (!dictAttrsData.TryGetValue(AttrEnum::attBase, atk)) atk = 0.0f;
    // A missing attack counts as 0 and stays 0. An attack of 200 at a rate of 1.5 becomes 300.
    dictAttrsData.Set(AttrEnum::attBase, atk * flow.bossAtkAddRate());
    flow.SetbAddBossAtk(true);
}

// --- the hang-up coin

void Enemy::SpawnCoin() {
    RW_PATCH(Enemy, SpawnCoin);
    // Coins belong to a scene that holds this object; anywhere else the call does nothing.
    if (!engine::GameObject::Find("HangUpManger")) return;
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) return;
    const int n = engine::Random::Range(1, 4);
    const engine::Vector3 at = Position();
    // The callback captures the position by value and not the enemy, which Recycle goes on to
    // destroy right after asking for the coin.
    pool->Pop(AssetUtility::GetModelPrefabAsset("HangUpCoin" + std::to_string(n)),
              engine::Unowned([at](engine::GameObject* coin) {
                  if (!coin) return;
                  if (engine::Transform* parent = BattleLinks::TroopFlow().coinParent())
                      coin->GetTransform()->SetParent(parent);
                  // Set after the parent, so the coin ends at this world position wherever the
                  // parent stands. It is activated last and so does not show up at its old place.
                  coin->GetTransform()->SetPosition(engine::Vector3{at.x, kCoinHeight, at.z});
                  coin->SetActive(true);
              }));
}

// --- recycling into the model pool

void Enemy::Recycle() {
    // Takes the enemy apart in a fixed order: effects and coin while the unit is still whole, then
    // skills, damage, buffs, panel and state machine, then the model's pose, and at last the
    // object itself goes back to the pool.
    RW_PATCH(Enemy, Recycle);
    OnRemoveChacheProJectile(true);
    OnRemoveChacheByPigsys();
    if (mBuffManager) BattleLinks::Buffs().DestroyAllEffect(*this);
    // Has to run before the object is given back, as it reads the enemy's position.
    if (IsHangUpMode() && !BBoss()) SpawnCoin();
    DieEffectId = 0;
    if (skillReleaser) {
        // The releaser is disabled while skillReleaser still points to it; the pointer is dropped
        // only afterwards. The buff manager below follows the same pattern.
        BattleLinks::Skills().SkillReleaseDisable(*this);
        skillReleaser.reset();
    }
    if (damageManager) {
        damageManager->Destroy();
        damageManager.reset();
        damageListener = 0;
    }
    if (mBuffManager) {
        BattleLinks::Buffs().DestroyBuffManager(*this);
        mBuffManager.reset();
    }
    DestroyHpPanel();
    buffPanel.reset();
    DestroyFSM();
    mSkillAnimatorEvent.reset();
    EnableAllSkinnedMeshRenderer();
    if (engine::Transform* model = animationModel.Get()) {
        // The model is handed out again later, so any offset or turn it picked up in the fight is
        // undone here.
        model->SetLocalPosition(initModelLocalPostion);
        model->SetLocalEulerAngles(engine::Vector3{});
    }
    if (engine::IAnimationInstancing* avatar = AnAvator()) avatar->TryRemove();
    OnDestroyFastQuadTree();
    OnDestroyClearCache();
    if (fake_transform) fake_transform->SetGridCharacter(nullptr, nullptr);
    // The object and the time-scale answer are read now, because the behaviour is destroyed before
    // they are used.
    engine::GameObject* go = GameObject();
    const bool ignoreTimeScale = IsIgnoreTimeScale();
    // The behaviour goes first: pushing parks the object, and the pool may hand it out again.
    auto keep = shared_from_this();
    FakeBehaviourManager::Destroy(this);
    if (PoolManager* pool = PoolManager::Instance.Get(); pool && go) {
        pool->PushModelAndForbidUseHash(modelPoolHash, go, kRecycleForbidTime, ignoreTimeScale);
        RecordedModel::RecordPushed(go);
    }
    ZluaMgr& mgr = ZluaMgr::Instance();
    if (const lua::LuaEnv* env = mgr.LuaEnv(); env && !env->IsDisposed()) {
        const lua::LuaRef values[] = {env->Make(0)};
        // A failing script handler is logged and goes no further, so the last step still runs and
        // callers see no exception.
        try {
            mgr.FirLuaMsg("NoticeDead", values);
        } catch (const std::exception& e) {
            P::LogException(e);
        }
    }
    mAnimator = nullptr;
}

// --- clones

void Enemy::CloneSelf(std::function<void(engine::GameObject*, const std::string&)> _callback) {
    RW_PATCH(Enemy, CloneSelf, _callback);
    std::string name = ModelName();
    // Degree 1 uses the bare name; a degree of 3 turns "Name" into "Name3". For soldiers the flow
    // then maps the name with its suffix, so this order matters.
    if (degree > 1) name += std::to_string(degree);
    if (mCharacterType == static_cast<std::int32_t>(GlobalData::SoldierType::Soldier))
        name = BattleLinks::Flow().ModelVariantName(name);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) {
        // The callback is told with a null object, so callers must be ready for null.
        if (_callback) _callback(nullptr, name);
        return;
    }
    pool->GetModelFromPoolSync(name, "Enemy", engine::Unowned([_callback, name](engine::GameObject* go) {
                                   RecordedModel::RecordPooled(go, name);
                                   if (_callback) _callback(go, name);
                               }));
}

void Enemy::ClonedTimeEnd() {
    RW_PATCH(Enemy, ClonedTimeEnd);
    // Marked dead before anything else, so Run already refuses while the rest is taken down.
    bDead = true;
    clonedTime = 0.0f;
    SetAgentEnabled(false);
    if (engine::Transform* t = Transform()) {
        t->SetParent(nullptr);
        // Reported after the move, so the replay sees the new parent.
        BattleLinks::Replay().UpdateParent(GameObject());
    }
    if (damageManager) {
        // Removed first, so destroying the manager cannot reach OnDamage of an enemy that is
        // already dead.
        if (damageListener) damageManager->OnDamage.RemoveListener(damageListener);
        damageListener = 0;
        damageManager->Destroy();
        damageManager.reset();
    }
    OnDie();
}

// --- teardown

void Enemy::OnDestroyFastCaster() {
    RW_PATCH(Enemy, OnDestroyFastCaster);
    FakeCharacter::OnDestroyFastCaster();
    // The grid holds this enemy by its transform; clearing both entries stops it from being found
    // there.
    if (fake_transform) fake_transform->SetGridCharacter(nullptr, nullptr);
}

void Enemy::OnDestroyClearCache() {
    RW_PATCH(Enemy, OnDestroyClearCache);
    FakeCharacter::OnDestroyClearCache();
    m_godWeaponData = lua::LuaRef();
    // Recycle has already dropped the panels when it comes here, so these steps must bear being
    // run twice.
    buffPanel.reset();
    DestroyHpPanel();
    SubEnemy.clear();
}

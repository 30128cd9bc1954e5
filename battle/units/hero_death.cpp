// A hero's death and rebirth, its way back into the model pool, its clones, the effects it plays
// by name and what it lets go of when its object is destroyed.
#include <charconv>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "assets/pool_manager.h"
#include "battle/units/damage_manager.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_transform.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/particle_play.h"
#include "battle/units/recorded_model.h"
#include "battle/units/unit_messages.h"
#include "battle/units/units_detail.h"
#include "config/generated/records/hero.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/asset_utility.h"

namespace {

// Takes a dying hero either back into the fight or into the model pool. While rebirths remain,
// GotoDie plays the born clip and a timer calls RebonrNow; otherwise it reports the death, and
// OnDie leads to Recycle, which takes the unit apart and pushes its object. ClonedTimeEnd joins
// that path at OnDie, without the death reports. CloneSelf and PlayEffect take objects from the
// pool and finish their work in callbacks. Several teardown paths overlap, so the release steps
// they share accept parts that are already gone.
constexpr float kRebornRetryDelay = 0.1f;
using units_detail::kEnemySide;
using units_detail::kHeroSide;
constexpr std::int32_t kSoldierType = 2;

}  // namespace

// Can be called repeatedly, since the handle is zeroed and zero means no listener. It has to run
// before damageManager is reset, because the listener is removed through it.
void Hero::UnsubscribeDamage() {
    if (damageManager && mDamageListener) damageManager->OnDamage.RemoveListener(mDamageListener);
    mDamageListener = 0;
}

// --- death

void Hero::SetDieEffect(const std::string& effectName) {
    RW_PATCH(Hero, SetDieEffect, effectName);
    FakeCharacter::SetDieEffect(effectName);
    std::int32_t id = 0;
    // The whole text must be a number: "12" gives 12, while "12a", an empty text or a number too
    // large for 32 bits gives 0, which BeforeGotoDie reads as no effect.
    const auto [end, ec] = std::from_chars(effectName.data(), effectName.data() + effectName.size(), id);
    DieEffectId = ec == std::errc() && end == effectName.data() + effectName.size() ? id : 0;
}

void Hero::BeforeGotoDie(bool isCheckOver) {
    RW_PATCH(Hero, BeforeGotoDie, isCheckOver);
    // The same test as in GotoDie, so a direct call does nothing for a hero that would still be
    // reborn.
    if (curRebornTimes < maxRebornTimes && !IsHangUpMode() && !isWall) return;
    DeformersBack();
    if (DieEffectId != 0) FakeCharacter::PlayEffect(DieEffectId);
    if (PoolManager* pool = PoolManager::Instance.Get()) pool->AddPreDie(GameObject());
    if (!IsHangUpMode() && isCheckOver) BattleLinks::Flow().CheckFightOverOnDead();
}

void Hero::GotoDie(bool isCheckOver, bool isSkillRevive) {
    RW_PATCH(Hero, GotoDie, isCheckOver, isSkillRevive);
    IBattleFlowLinks& flow = BattleLinks::Flow();
    const bool temporary = bCloned || bSummon || m_IsDeformers;
    // Sent before the rebirth branch, so a hero that comes back gives this energy for each of its
    // deaths.
    if (!IsHangUpMode() && !temporary)
        UnitMessages::Fire("FightUpdateCallGodEnergyByDie", BHero(),
                           static_cast<std::int32_t>(AddGodMorale()));

    // Rebirth: back after the "born" clip.
    if (curRebornTimes < maxRebornTimes && !IsHangUpMode() && !isWall) {
        // The timer manager and the callback are obtained before mReborn is set. If either throws,
        // the hero is not left marked as being reborn.
        TimerManager::GetInstance();
        const TimerCallBack rebornNow(std::static_pointer_cast<Hero>(shared_from_this()), &Hero::RebonrNow);
        float delay = 0.0f;
        try {
            // From here until RebonrNow clears the flag, OnDamage ignores every hit.
            mReborn = true;
            // With maxRebornTimes at 1, the first death finds 0 < 1 and is undone; the second
            // finds 1 < 1 false and is final.
            ++curRebornTimes;
            if (skillReleaser) BattleLinks::Skills().SkillReleaseDisable(*this);
            ResetRebornHp();
            // OnDamage may have left bDead set, so it is worked out again from the HP just
            // restored.
            bDead = Hp() <= 0.0f;
            ShowHpPanel();
            if (mBuffManager) BattleLinks::Buffs().RecoverAllBuff(*this);
            if (engine::Animator* animator = Animator()) {
                animator->Play("born");
                engine::GameObject* target = animator->GetGameObject();
                BattleLinks::Replay().RecordValuesEvent([target]() -> std::optional<RecordedEvent> {
                    return RecordedEvent{target, RecordedEventKind::AnimatorPlay, {RecordedKey{"born", {}}}};
                });
            }
            PlayRebornSound();
            PlayRebornEffect();
            delay = GetAnimationTime("born");
        } catch (...) {
            // The wake-up is still scheduled when a step above fails. Without it mReborn would
            // stay set and the hero would remain unhurtable; the error then goes on to the caller.
            TimerManager::StartTimer(rebornNow, kRebornRetryDelay);
            throw;
        }
        TimerManager::StartTimer(rebornNow, delay);
        return;
    }

    // The final death.
    if (!IsHangUpMode())
        BattleLinks::Targeting().RegisterDiedCharacter(ModelId(), BHero() ? kHeroSide : kEnemySide, bCloned);
    bDead = true;
    if (m_StatisticsLive && flow.HasFightTeam()) {
        if (auto* live = flow.HeroCloneLiveNum()) {
            // Looked up with find, so an unknown model adds no entry, and the count never goes
            // below zero here.
            auto it = live->find(mModelName);
            if (it != live->end() && it->second > 0) --it->second;
        }
    }
    TriggerByCharDie();
    FakeCaster::SetAgentEnabled(false);
    // Only a hero still attached to a parent takes this step, and a clone's death never asks for
    // the fight-over check.
    if (engine::Transform* t = Transform(); t && t->Parent()) BeforeGotoDie(isCheckOver && !bCloned);
    const std::int32_t id = ModelId();
    if (IsGod() && !temporary) {
        UnitMessages::Fire("RefreshGodHeroActive", id, BHero(), BDead(), Hp(), maxHp, Morale());
        // All six recorded: its playback tells the scripts the HP and morale the unit died with.
        UnitMessages::RecordGlobal(RecordedGlobalEventKind::RefreshGodHeroActive,
                                   {id, BHero(), BDead(), Hp(), maxHp, Morale()});
    }
    if (isSkillRevive) TryCreateTombstone();
    if (BWuJiang() && !temporary && !IsGod()) {
        if (isSkillRevive && !flow.IsHeroReviveDisabled(slotId)) {
            // The first place stored for a slot is kept. The position is read now because OnDie
            // below gives the object away.
            if (auto* dead = flow.HeroDeadHeroSoltIdList(); dead && !dead->contains(slotId))
                dead->emplace(slotId, Position());
        }
        UnitMessages::Fire("UpdateHeroDead", id, BDead());
        UnitMessages::RecordGlobal(RecordedGlobalEventKind::UpdateHeroDead, {id, BDead()});
    }
    UnsubscribeDamage();
    // Must come before OnDie, since Recycle destroys the buff manager.
    if (mBuffManager) BattleLinks::Buffs().RecoverAllBuff(*this);
    // Stays last: Recycle takes apart the members that the steps above still use.
    OnDie();
}

void Hero::RebonrNow() {
    RW_PATCH(Hero, RebonrNow);
    mReborn = false;
    intoFighter = true;
    bDead = false;
    Idle();
    // During the march to the battle array the hero resumes its walk and returns before the skills
    // are enabled. Otherwise the releaser that GotoDie disabled is switched on again.
    if (BattleLinks::Flow().bToBattleArray()) {
        MoveTo(lastMovtoPos);
        return;
    }
    if (skillReleaser) BattleLinks::Skills().SkillReleaseEnable(*this, true);
}

void Hero::OnDie() {
    RW_PATCH(Hero, OnDie);
    FakeCharacter::OnDie();
    Recycle();
}

// --- back into the pool

void Hero::Recycle() {
    RW_PATCH(Hero, Recycle);
    // Leaving its host may free the hero: keep it to the end.
    const std::shared_ptr<FakeBehaviour> keep = shared_from_this();
    isdel = true;
    m_isInitData = false;
    engine::Transform* t = Transform();
    // Puts back the scale that OnAwake read from the first child, so the pooled object does not
    // keep a size changed during the fight.
    if (t && t->ChildCount() > 0) t->GetChild(0)->SetLocalScale(mInitModelScale);
    OnRemoveChacheByPigsys();
    OnRemoveChacheProJectile(true);
    if (mBuffManager) BattleLinks::Buffs().DestroyAllEffect(*this);
    if (skillReleaser) {
        // The link is called while skillReleaser is still set, and the pointer is dropped
        // afterwards. The buff manager below follows the same order.
        BattleLinks::Skills().DestroySkillReleaser(*this);
        skillReleaser.reset();
    }
    if (mBuffManager) {
        BattleLinks::Buffs().DestroyBuffManager(*this);
        mBuffManager.reset();
    }
    if (damageManager) {
        // The listener goes first because its removal needs the live manager. After ClonedTimeEnd
        // the manager is already null and this block is skipped.
        UnsubscribeDamage();
        damageManager->Destroy();
        damageManager.reset();
    }
    DestroyFSM();
    DestroyHpPanel();
    buffPanel.reset();
    // The skills find the unit's receiver (none: nothing to release).
    BattleLinks::Skills().ReleaseSkillAnimatorEvent(*this);
    EnableAllSkinnedMeshRenderer();
    // The model's offset and rotation are also restored for the next user of the object.
    if (engine::Transform* model = animationModel.Get()) {
        model->SetLocalPosition(initModelLocalPostion);
        model->SetLocalRotation(engine::Quaternion::Identity());
    }
    if (AnAvator()) BattleLinks::Presentation().TryRemoveInstance(*this);
    DieEffectId = 0;
    OnDestroyFastQuadTree();
    if (fake_transform) fake_transform->SetGridCharacter(nullptr, nullptr);
    // Fetched before the behaviour is destroyed, because the pool still needs the object
    // afterwards.
    engine::GameObject* go = GameObject();
    FakeBehaviourManager::Destroy(this);
    if (PoolManager* pool = PoolManager::Instance.Get()) {
        // Members such as modelPoolHash can still be read after Destroy because keep holds the
        // hero. With no pool the object is neither pushed nor recorded.
        pool->PushModelAndForbidUseHash(modelPoolHash, go, kRecycleForbidSeconds, IsIgnoreTimeScale());
        RecordedModel::RecordPushed(go);
    }
    UnitMessages::Fire("NoticeDead", 0);
    mAnimator = nullptr;
}

// --- clones

void Hero::CloneSelf(std::function<void(engine::GameObject*, const std::string&)> _callback) {
    RW_PATCH(Hero, CloneSelf, _callback);
    std::string name = tbHero ? tbHero->model : std::string();
    // The degree is appended only above 1: model "x" stays "x" at degree 1 and becomes "x3" at
    // degree 3. The soldier variant below is derived from the name with this suffix.
    if (degree > 1) name += std::to_string(degree);
    if (CharacterType() == kSoldierType) name = BattleLinks::Flow().ModelVariantName(name);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) {
        // The callback is told even when there is no pool, so its receiver must accept a null
        // object.
        if (_callback) _callback(nullptr, name);
        return;
    }
    // The lambda owns the name and the callback and holds no pointer to this hero, so it does not
    // depend on the hero still existing.
    pool->GetModelFromPoolSync(
        name, "Hero", engine::Unowned([name, callback = std::move(_callback)](engine::GameObject* go) {
            RecordedModel::RecordPooled(go, name);
            if (callback) callback(go, name);
        }),
        ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

// Ends a clone whose time is up without going through GotoDie: no death is registered, no live
// count drops and no fight-over check runs.
void Hero::ClonedTimeEnd() {
    RW_PATCH(Hero, ClonedTimeEnd);
    bDead = true;
    clonedTime = 0.0f;
    FakeCaster::SetAgentEnabled(false);
    if (engine::Transform* t = Transform()) {
        t->SetParent(nullptr);
        // Follows SetParent because only the object is passed, and it must already have its new
        // parent.
        BattleLinks::Replay().UpdateParent(GameObject());
    }
    if (damageManager) {
        UnsubscribeDamage();
        damageManager->Destroy();
        damageManager.reset();
    }
    OnDie();
}

// --- effects by name

void Hero::PlayEffect(const std::string& name, bool autoRecycle) {
    RW_PATCH(Hero, PlayEffect, name, autoRecycle);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) return;
    const std::string path = AssetUtility::GetEffectPrefabAsset(name);
    // The key is the hash of the asset path, not of the short name; both ways back into the pool
    // below use it.
    const std::int32_t poolKey = PoolManager::KeyHash(path);
    // A weak reference, so a pending load does not keep the hero alive.
    std::weak_ptr<FakeBehaviour> self = weak_from_this();
    pool->Pop(path, engine::Unowned([self, name, poolKey, autoRecycle](engine::GameObject* obj) {
                  // Fetched again instead of captured, as the pool may have gone by the time the
                  // effect arrives.
                  PoolManager* pool = PoolManager::Instance.Get();
                  std::shared_ptr<FakeBehaviour> hero = self.lock();
                  // Two cases are caught: the hero was freed, or it is still referenced but
                  // already destroyed.
                  if (!hero || !FakeBehaviour::Alive(hero.get())) {
                      // The hero went while the effect loaded.
                      if (obj && pool) pool->PushHash(poolKey, obj);
                      return;
                  }
                  if (!obj) return;
                  obj->SetName(name);
                  engine::Transform* t = obj->GetTransform();
                  t->SetParent(hero->Transform());
                  // Placed in world space under the hero at height 0: a hero at (3, 2, 5) gets the
                  // effect at (3, 0, 5).
                  engine::Vector3 at = hero->Position();
                  at.y = 0.0f;
                  t->SetPosition(at);
                  t->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
                  obj->SetActive(true);
                  IReplayLinks& replay = BattleLinks::Replay();
                  replay.RecordActive(obj);
                  replay.UpdateParent(obj);
                  replay.RecordObjectSingleEvent([obj]() -> std::optional<RecordedByteEvent> {
                      return RecordedByteEvent{obj, RecordedEventKind::ParticlePlayAll, 0};
                  });
                  const float lifeTime = PlayAllParticles(*obj);
                  // The object goes back after the time PlayAllParticles returned. With
                  // autoRecycle false, nothing here returns it to the pool.
                  if (autoRecycle && pool) pool->PushDelayHash(poolKey, obj, lifeTime);
              }),
              ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

void Hero::PlayWinEffect() {
    RW_PATCH(Hero, PlayWinEffect);
    if (tbHero) BattleLinks::Presentation().ShowEffect(tbHero->winEffect, this, this);
}

// --- when the object is destroyed

void Hero::OnAddFastCache() {
    RW_PATCH(Hero, OnAddFastCache);
    FakeCharacter::OnAddFastCache();
}

void Hero::OnDestroyFastCaster() {
    RW_PATCH(Hero, OnDestroyFastCaster);
    FakeCharacter::OnDestroyFastCaster();
    if (fake_transform) fake_transform->SetGridCharacter(nullptr, nullptr);
}

void Hero::OnDestroyClearCache() {
    RW_PATCH(Hero, OnDestroyClearCache);
    FakeCharacter::OnDestroyClearCache();
    capsuleCol = nullptr;
    dictSkillAttrsData.clear();
    // Does nothing if Recycle already ran; otherwise it must precede the reset on the next line.
    UnsubscribeDamage();
    damageManager.reset();
    buffPanel.reset();
    DestroyHpPanel();
    wall = nullptr;
    mAnimator = nullptr;
}

void Hero::OnAfterDestroy() {
    RW_PATCH(Hero, OnAfterDestroy);
    FakeCaster::OnAfterDestroy();
    PoolManager* pool = PoolManager::Instance.Get();
    engine::Transform* t = Transform();
    if (!pool || !t) return;
    // Looks for children named Eff_fazhen_03 to Eff_fazhen_05 and gives those found back to the
    // pool. PlayEffect names its objects and builds its key the same way, so they return to the
    // entry they came from.
    for (int i = 3; i <= 5; ++i) {
        const std::string name = "Eff_fazhen_0" + std::to_string(i);
        if (engine::Transform* child = t->Find(name))
            pool->PushHash(PoolManager::KeyHash(AssetUtility::GetEffectPrefabAsset(name)),
                           child->GetGameObject());
    }
}

// The idle battle's boss cycle: a boss asleep at bossPoints that wakes when it is the last enemy,
// and after its fall the squad's walk back to its start places before the fight resumes and the
// boss comes back. Nothing in the game starts it; CreateBoss is its entry.
#include "assets/pool_manager.h"
#include "battle/units/enemy.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "config/data_manager.h"
#include "config/data_manager_links.h"
#include "config/generated/records/monster.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/hang_up_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh_agent.h"

namespace {

// Added to the current time in seconds, this is about three years, so the protection in effect
// lasts until UpdateBoss clears it.
constexpr float kHangUpBossInvincible = 1e8f;
constexpr std::int32_t kHangUpBossIgnoreLevel = 99;
constexpr float kHangUpBossFirstSleep = 3.0f;

// Does nothing without a boss or an animator, so callers need no check of their own.
void HangUpBossSleepFlag(Enemy* boss, bool on) {
    if (engine::Animator* a = boss ? boss->Animator() : nullptr) a->SetBool("sleep", on);
}

}  // namespace

// Starts one round of the cycle: Sleep here, Awake after BossSleep, Fight and Died in UpdateBoss,
// then BossReborn calls this again. Only the first configured id is used. Without a row or a pool
// it returns and leaves the status as it was.
void HangUpManager::CreateBoss() {
    RW_PATCH(HangUpManager, CreateBoss);
    const std::int32_t id = enemyBossId.empty() ? 0 : enemyBossId[0];
    const ::monster* row = DataManager::Instance().GetMonsterById(id);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!row || !pool) return;
    const std::string model = row->model;
    engine::Ref<HangUpManager> self(this);
    pool->GetModelFromPoolSync(
        model, "", engine::Unowned([self, row, model](engine::GameObject* go) {
            HangUpManager* mgr = self.Get();
            if (!mgr || !go) return;
            engine::Transform* t = go->GetTransform();
            // The parent matters beyond placement: UpdateBoss counts its children to tell when the
            // boss is alone and when it has fallen.
            t->SetParent(mgr->enemysParent.Get(), false);
            if (engine::Transform* at = mgr->bossPoints.Get()) t->SetPosition(at->Position());
            t->SetLocalEulerAngles(engine::Vector3{0.0f, 110.0f, 0.0f});
            Enemy* boss = FastCasterCacheExtend::FastGetOrAddCaster<Enemy>(go);
            if (!boss) return;
            go->SetActive(true);
            boss->SetIsHangUpMode(true);
            const std::int32_t hash = PoolManager::KeyHash(PoolManager::GetModelCacheKey(model, ""));
            // The start position is read back from the transform, so this has to follow the
            // placement above.
            boss->InitData(row, model, hash, 0, 1, t->Position(), std::make_shared<HeroSkinCollection>(),
                           nullptr, 1.0f, static_cast<CharacterHpType>(0));
            // The sleeping boss is marked to be ignored and made invincible; UpdateBoss undoes
            // both when it wakes.
            boss->SetNeedIgnore(true);
            boss->SetIgnoreLevel(kHangUpBossIgnoreLevel);
            boss->SetInvincible(engine::Time::GetTime() + kHangUpBossInvincible, 0);
            mgr->bossScript = LiveRef<Enemy>(boss);
            mgr->curBossStatus = BossHangUpStatus::Sleep;
            HangUpBossSleepFlag(boss, true);
            mgr->StartCoroutine(mgr->BossSleep());
        }));
}

// Awake does not rouse the boss yet; it only allows UpdateBoss to do so. With a bossSleepTime of
// 10 the status changes 13 seconds after creation.
engine::Coroutine HangUpManager::BossSleep() {
    co_await engine::WaitForSeconds(kHangUpBossFirstSleep);
    HangUpBossSleepFlag(bossScript.Get(), true);
    co_await engine::WaitForSeconds(bossSleepTime);
    curBossStatus = BossHangUpStatus::Awake;
}

// The wait runs from the boss's fall, independently of the squad's walk back.
engine::Coroutine HangUpManager::BossReborn() {
    co_await engine::WaitForSeconds(bossRebornTime);
    CreateBoss();
}

// Has to be called repeatedly, as it moves the status on by polling the children of enemysParent.
void HangUpManager::UpdateBoss() {
    RW_PATCH(HangUpManager, UpdateBoss);
    engine::Transform* enemies = enemysParent.Get();
    const int count = enemies ? enemies->ChildCount() : 0;
    Enemy* boss = bossScript.Get();
    if (curBossStatus == BossHangUpStatus::Awake) {
        // One child left means the boss itself: with two other enemies the count is 3 and it
        // sleeps on.
        if (!boss || count != 1) return;
        // The protection set in CreateBoss is lifted before the fight starts.
        HangUpBossSleepFlag(boss, false);
        boss->SetNeedIgnore(false);
        boss->bInvincibleTime = 0.0f;
        boss->bInvincible = false;
        boss->StartFight(true);
        curBossStatus = BossHangUpStatus::Fight;
        return;
    }
    // The fall is read from the empty parent, not from the boss's health, so it is noticed only
    // once the boss has left that node.
    if (curBossStatus != BossHangUpStatus::Fight || count > 0) return;
    // Changed first, so the steps below run once per fall.
    curBossStatus = BossHangUpStatus::Died;
    for (const LiveRef<Hero>& ref : HeroList) {
        Hero* h = ref.Get();
        if (!h) continue;
        // Fighting and tracking are ended before the walk is ordered, and a stop distance of 0
        // lets the hero go right up to its place.
        h->StopFight();
        h->SetStopDistance(0.0f);
        h->StopTrackTarget();
        h->MoveToInitPos();
    }
    isGoInitPhase = true;
    StartCoroutine(BossReborn());
    // A walk-back check still running from an earlier round is stopped, so only one of them can
    // end the phase.
    StopCoroutine(mGobackInitPosEndCoroutine);
    mGobackInitPosEndCoroutine = StartCoroutine(GobackInitPosEnd());
}

// Checks the squad once per physics step, counting afresh each time, then ends the phase and
// restarts the fight for the heroes that still exist.
engine::Coroutine HangUpManager::GobackInitPosEnd() {
    for (;;) {
        co_await engine::WaitForFixedUpdate();
        int arrived = 0;
        for (const LiveRef<Hero>& ref : HeroList) {
            Hero* h = ref.Get();
            if (!h) continue;
            engine::NavMeshAgent* agent = h->GameObject()->GetComponent<engine::NavMeshAgent>();
            // A hero without an enabled agent cannot walk and counts as arrived. The distance is
            // trusted only when no path is pending, since it is not yet meaningful before that.
            if (!agent || !agent->Enabled() ||
                (!agent->PathPending() && agent->RemainingDistance() <= 0.1f)) {
                h->StopTrackTarget();
                ++arrived;
            }
        }
        if (arrived > 3) break;
    }
    isGoInitPhase = false;
    for (const LiveRef<Hero>& ref : HeroList)
        if (Hero* h = ref.Get()) h->StartFight(true);
}

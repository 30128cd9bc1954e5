// The end of a battle towards the scripts: the result sequences that fire "SendFightResult"
// (the game speed back at 1, the boss battle's coins flown first), and the item boxes the boss
// drops around itself on the scripts' request.
#include <span>
#include <string_view>

#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/game_ctrl.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/i_presentation_links.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "script/zlua_mgr.h"
#include "util/asset_utility.h"

namespace {

using flow_detail::Fire;

// Without a controller the battle counts as not being a boss battle, so the callers take their
// plain path.
bool IsBoss() {
    const GameCtrl* ctrl = GameCtrl::Instance();
    return ctrl && ctrl->gameType() == GameCtrl::GameType::Boss;
}

std::int32_t CurrentGameType() {
    const GameCtrl* ctrl = GameCtrl::Instance();
    return ctrl ? static_cast<std::int32_t>(ctrl->gameType()) : 0;
}

// Both result sequences call this first, before their waits and before the scripts hear of the
// result.
void SpeedBackToOne() {
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->SetGameSpeed(1.0f, false);
}

// Every coin the boss dropped starts its flight.
void FlyCoins(FightTeam& team) {
    // Coins whose object is gone are passed over. The list itself stays filled, since
    // ResetFightData needs it to give the coins back to the pool.
    for (const engine::Ref<engine::GameObject>& coin : team.dropCoinsList)
        if (engine::GameObject* go = coin.Get()) BattleLinks::Presentation().FlyDropCoin(go);
}

// The flight, click and scale times run one after another, so their sum is the wait that lets the
// coins finish.
constexpr float kCoinsSettle =
    FightTeam::kDropCoinFlyTime + FightTeam::kDropCoinClickTime + FightTeam::kDropCoinScaleTime;

// Takes a Ref and not a pointer, because the formation may go away during the waits. Apart from
// the coins, nothing here needs the formation, so the result is sent even when it is gone.
engine::Coroutine ResultRoutine(engine::Ref<FightTeam> self) {
    SpeedBackToOne();
    Fire("HideFightPauseBtn");
    Fire("ResetStopDJS");
    if (IsBoss()) {
        if (FightTeam* team = self.Get()) FlyCoins(*team);
        auto settle = engine::WaitForSeconds(kCoinsSettle);
        co_await settle;
        // In a boss battle the log is closed after the coins have settled, and the result follows
        // one frame later.
        FightTaskLog::Instance().EndBattle(CurrentGameType());
        auto next = engine::NextFrame();
        co_await next;
    } else {
        // Outside a boss battle the log is closed first and the two seconds pass afterwards, the
        // reverse of the boss path.
        FightTaskLog::Instance().EndBattle(CurrentGameType());
        auto wait = engine::WaitForSeconds(2.0f);
        co_await wait;
    }
    // Comes last on both paths, so the scripts find the task log already closed.
    Fire("SendFightResult");
}

// Unlike ResultRoutine, this one does not wait outside a boss battle, does not fire
// "ResetStopDJS", and marks a boss battle as won in the task log.
engine::Coroutine ResultLaterRoutine(engine::Ref<FightTeam> self) {
    SpeedBackToOne();
    Fire("HideFightPauseBtn");
    // Read once and kept, so the coin wait and the win entry agree even if the controller changes
    // during the wait.
    const bool boss = IsBoss();
    if (boss) {
        if (FightTeam* team = self.Get()) FlyCoins(*team);
        auto settle = engine::WaitForSeconds(kCoinsSettle);
        co_await settle;
    }
    FightTaskLog::Instance().EndBattle(CurrentGameType());
    // The win is entered after EndBattle and before the scripts are told, so they see the final
    // entry.
    if (boss) FightTaskLog::Instance().UpdateBattleResultsWin(TaskLogBattleResults::Win);
    Fire("SendFightResult");
}

}  // namespace

engine::Coroutine FightTeam::ShowResultView() {
    RW_PATCH(FightTeam, ShowResultView);
    // Hands the sequence to the caller and does not start it, where ShowResultViewLater starts its
    // own.
    return ResultRoutine(engine::Ref<FightTeam>(this));
}

void FightTeam::ShowResultViewLater() {
    RW_PATCH(FightTeam, ShowResultViewLater);
    StartCoroutine(ShowResultViewLaterIEnumerator());
}

engine::Coroutine FightTeam::ShowResultViewLaterIEnumerator() {
    RW_PATCH(FightTeam, ShowResultViewLaterIEnumerator);
    return ResultLaterRoutine(engine::Ref<FightTeam>(this));
}

void FightTeam::BossDropItem(const std::string& args) {
    RW_PATCH(FightTeam, BossDropItem, args);
    if (!IsBoss()) return;
    // The set of taken positions is created on first use and kept between calls; that is how later
    // boxes know which positions are occupied.
    if (!bossDropItemIndexs) bossDropItemIndexs = std::make_unique<std::set<std::int32_t>>();
    if (!canUseDropItemIndexs) canUseDropItemIndexs = std::make_unique<std::vector<std::int32_t>>();
    const GameCtrl* ctrl = GameCtrl::Instance();
    engine::Transform* enemies = ctrl ? ctrl->enemySpawn.Get() : nullptr;
    if (!enemies || enemies->ChildCount() == 0) {
        engine::Debug::LogWarning("Boss不存在");
        return;
    }
    // The first child of the enemy root is taken as the boss. It is held by a Ref because it may
    // be gone when the box arrives.
    engine::Ref<engine::Transform> boss(enemies->GetChild(0));
    canUseDropItemIndexs->clear();
    // Searches from the highest index down and stops at the first free one, so the list holds one
    // candidate at most. If the top index is taken, the next box gets the one below it.
    for (std::int32_t i = kDropItemBoxTimes - 1; i >= 0; --i)
        if (!bossDropItemIndexs->contains(i)) {
            canUseDropItemIndexs->push_back(i);
            break;
        }
    if (canUseDropItemIndexs->empty()) {
        engine::Debug::LogWarning("无可用掉落位置索引");
        return;
    }
    const std::int32_t index = canUseDropItemIndexs->front();
    const engine::Vector3 bossPos = boss->Position();
    const engine::Vector3 start = bossPos + bossItemInitPosOffset;
    // The positions divide the circle evenly. If there were 8 of them, index 2 would lie at 360 /
    // 8 * 2 = 90 degrees.
    const float angle = 360.0f / static_cast<float>(kDropItemBoxTimes) * static_cast<float>(index);
    // The boss's forward direction is turned about its own up axis and scaled by the drop range,
    // so all positions lie at the same distance from it.
    const engine::Vector3 target =
        bossPos + engine::Quaternion::AngleAxis(angle, boss->Up()) * (boss->Forward() * kDropRange);
    PoolManager* pool = PoolManager::Instance.Get();
    // Checked before the index is entered below, so a missing pool does not use up a position.
    if (!pool) return;
    // The box is taken from and returned to the item box's own pool (the box goes home there
    // when it vanishes), never the coin's.
    const std::string path = AssetUtility::GetModelPrefabAsset(kBossDropItemBox);
    // Taken before the box is requested: a second request made while this box still loads then
    // picks another position.
    bossDropItemIndexs->insert(index);
    engine::Ref<FightTeam> self(this);
    // Start and target are copied as they were at the time of the request; a boss that moves
    // meanwhile does not shift the drop.
    pool->Pop(path, engine::Unowned([self, boss, index, start, target, args, path](engine::GameObject* go) {
                  // A box that never drops frees its position again.
                  const auto free = [&self, index] {
                      if (FightTeam* team = self.Get(); team && team->bossDropItemIndexs)
                          team->bossDropItemIndexs->erase(index);
                  };
                  if (!go) return free();
                  PoolManager* owner = PoolManager::Instance.Get();
                  // With the boss gone the box goes straight back to its pool and its position
                  // becomes free again.
                  if (!boss.Get()) {
                      if (owner) owner->Push(path, go);
                      return free();
                  }
                  engine::Transform* t = go->GetTransform();
                  if (owner) t->SetParent(owner->temporaryRoot()->GetTransform(), true);
                  t->SetPosition(start);
                  t->SetLocalScale(engine::Vector3{0.5f, 0.5f, 0.5f});
                  // Made visible after parent, position and scale are set, so the box does not
                  // show up at an old place.
                  go->SetActive(true);
                  BattleLinks::Presentation().DropItemBoxAt(go, index, start, target, args);
              }),
              ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

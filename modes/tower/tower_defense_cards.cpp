// Cards on the board: a card placed on a point or put in the place of a merged hero (its model
// fetched from the pool while the board is locked), a hero removed, a card level raised, the
// point tokens added and removed, and the empty points the scripts ask about.
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/recorded_model.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/hero_tower.h"
#include "config/generated/records/skin.h"
#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_detail.h"
#include "platform/base/debug_log.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/p.h"

namespace {

using Manager = TowerDefenseManager;

// Counted in real time by TowerHeroStartRoutine, so a paused or slowed game does not stretch it.
constexpr float kHeroStartDelay = 0.1f;  // real seconds before a new hero is announced

const char* Bool(bool v) {
    return v ? "True" : "False";
}

// The formation's own slot of a hero (its levels), or a slot of the hero with the formation's
// defaults when the formation has none.
FightTeam::SlotData TeamSlot(std::int32_t heroId) {
    // The first matching entry wins, and it is returned as a copy, so nothing done to the result
    // reaches the formation.
    if (const FightTeam* team = FightTeam::Instance())
        for (const FightTeam::SlotData& slot : team->teamData)
            if (slot.soldierId() == heroId) return slot;
    // Reached both when there is no formation and when the formation lacks the hero. The caller
    // therefore gets a slot carrying the right hero id in either case and needs no failure check.
    FightTeam::SlotData data;
    data.SetsoldierId(heroId);
    return data;
}

// The point still stands where it stood when its model was asked for (a new map replaces the
// points; a late model then finds its point gone).
bool StillOnBoard(std::int32_t index, const TowerPoint* point) {
    // The pointer is compared but not followed, because a point from a replaced map may already be
    // destroyed. The range test comes first for the same reason of order: with 12 points on the
    // new map, a late model for index 14 stops here instead of reading past the end of the list.
    return index >= 0 && static_cast<std::size_t>(index) < Manager::towers.size() &&
           Manager::towers[static_cast<std::size_t>(index)].get() == point;
}

// Fetches a card's model with the board locked and makes its hero; `made` runs with the hero. A
// model the pool cannot give frees the point again.
void FetchCard(TowerPoint* point, const std::string& modelName, const ::hero* tbHero,
               FightTeam::SlotData slot, std::string cardId, std::int32_t level, bool tomb,
               std::function<void(TowerHero*)> made) {
    // A missing row is logged but does not stop the fetch. The null row travels on to
    // OnCreateSoldierCallback, which reports hero id 0 for it.
    if (!tbHero) P::LogError("TowerDefenseManager: card " + cardId + " has no hero row");
    // The pool is checked before the lock is taken, so this early return has no token to give
    // back. SetEmpty undoes the claim on the point.
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) {
        P::LogError("TowerDefenseManager: no model pool for card " + cardId);
        Manager::SetEmpty(point);
        return;
    }
    // The index is copied now because the point may be gone when the model arrives. The callback
    // hands this copy and the old pointer to StillOnBoard before it touches the point.
    const std::int32_t index = point->index;
    // The token is held by the callback and keeps the board locked until the model's answer comes.
    // Any new way out of this function between here and the request has to release it.
    std::shared_ptr<Rw::Logic::LockObject> token = Manager::locks.Lock();
    pool->GetModelFromPoolSync(modelName, Manager::kHeroVariant,
                               engine::Unowned([token, point, index, modelName, tbHero,
                                                slot = std::move(slot), cardId = std::move(cardId), level,
                                                tomb, made = std::move(made)](engine::GameObject* model) {
                                   // Released before the checks below, so each of the early
                                   // returns leaves the board unlocked.
                                   Manager::locks.Release(token);
                                   if (!StillOnBoard(index, point)) {
                                       // The model has no point to stand on any more, so it is
                                       // destroyed here. SetEmpty must not be called on this path,
                                       // since the point pointer may be dangling.
                                       if (model) engine::Destroy(model);
                                       return;
                                   }
                                   if (!model) {
                                       Manager::SetEmpty(point);
                                       return;
                                   }
                                   // The hero is built and handed to `made` within this call. That
                                   // is why the inner lambda may hold `made` by reference; if
                                   // OnCreateSoldierCallback ever kept its callback for later, the
                                   // reference would outlive the closure that owns it.
                                   Manager::OnCreateSoldierCallback(model, modelName, tbHero, nullptr, slot,
                                                                    cardId, level, tomb,
                                                                    [&made](std::int32_t, TowerHero* hero) {
                                                                        if (made) made(hero);
                                                                    });
                               }),
                               ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

// Does nothing when there is no coroutine host; the start announcement and the merge check are
// then both skipped.
void StartHeroRoutine() {
    if (RwSingleMono* host = Rw::Mono::CoroutineManager::GetInstance())
        host->StartCoroutine(Manager::TowerHeroStart());
}

// The event goes out first and the merge check follows, so listeners hear of the new hero before a
// merge can take it. Each placed or replaced hero starts a routine of its own, so two cards placed
// together give two events and two checks.
engine::Coroutine TowerHeroStartRoutine() {
    auto wait = engine::WaitForSecondsRealtime(kHeroStartDelay);
    co_await wait;
    tower_detail::Fire("TowerHeroStart");
    Manager::CheckHeroMerge();
}

}  // namespace

// Returned by value as the formation's slot type, so a caller can change the result without
// changing teamData.
FightTeam::SlotData TowerDefenseManager::FormationSlot(const TowerSlotData& slot) {
    return slot;
}

// Looks in the mode's own team first, then in the formation, and last falls back to a slot with
// default levels. A hero in both lists therefore takes its levels from teamData.
FightTeam::SlotData TowerDefenseManager::SlotOf(std::int32_t heroId) {
    for (const TowerSlotData& slot : teamData)
        if (slot.soldierId() == heroId) return FormationSlot(slot);
    return TeamSlot(heroId);
}

// The shared bounds check for indexes that come from the scripts. A negative index, one past the
// end and an empty entry all log the operation's name and give null. With 12 points, index 11 is
// the last accepted and index 12 is refused. The pointer stays owned by `towers` and must not be
// kept across a map build.
TowerPoint* TowerDefenseManager::PointAt(std::int32_t index, const char* operation) {
    if (index >= 0 && static_cast<std::size_t>(index) < towers.size() &&
        towers[static_cast<std::size_t>(index)])
        return towers[static_cast<std::size_t>(index)].get();
    P::LogError(std::string("TowerDefenseManager.") + operation + ": no point at index " +
                std::to_string(index) + " (points " + std::to_string(towers.size()) + ")");
    return nullptr;
}

// Answers for the board as a whole: true as soon as one index is left in tp_empty. It says nothing
// about which point is free.
bool TowerDefenseManager::HasSlot() {
    RW_PATCH_STATIC(TowerDefenseManager, HasSlot);
    return !tp_empty.empty();
}

// Returns the point's index once the request is made, or -1 when the board is full or the index is
// bad. The index is no proof that a hero stands there: if the pool gives no model, the point is
// freed again and the same index is still returned.
std::int32_t TowerDefenseManager::PlaceCard(const std::string& cardId, std::int32_t heroId,
                                            std::int32_t level, std::int32_t index, CardTokens tokens,
                                            bool tomb, std::int32_t bossId) {
    RW_PATCH_STATIC(TowerDefenseManager, PlaceCard, cardId, heroId, level, index, tokens, tomb, bossId);
    if (!HasSlot()) return -1;
    TowerPoint* new_tp = PointAt(index, "PlaceCard");
    if (!new_tp) return -1;
    engine::Debug::Log(std::string("CDAAA PlaceCard=") + Bool(new_tp->HasHero()) + "," +
                       std::to_string(index) + "," + std::to_string(tp_empty.size()));
    if (bossId > 0) new_tp->PlayFire(bossId, true);
    PlaceCardTP(
        cardId, heroId, level, new_tp,
        [](TowerHero* hero) {
            // The token event is sent from the callback because it needs the finished hero.
            // PlaceCardTP runs this after the hero is on its point and its tokens are applied.
            if (hero)
                TowerLingPaiManager::FireTokenEvent(hero->ModelId(), TowerTokenBase::Event::NewHero, hero);
        },
        std::move(tokens), tomb);
    return new_tp->index;
}

void TowerDefenseManager::PlaceCardTP(const std::string& cardId, std::int32_t heroId, std::int32_t level,
                                      TowerPoint* new_tp, std::function<void(TowerHero*)> callback,
                                      CardTokens tokens, bool tomb) {
    RW_PATCH_STATIC(TowerDefenseManager, PlaceCardTP, cardId, heroId, level, new_tp, callback, tokens, tomb);
    if (!new_tp) return;
    // The point is claimed before the model is asked for, so it counts as taken while the fetch is
    // under way. FetchCard's SetEmpty is the counterpart when no model comes.
    SetPlace(new_tp);
    const ::hero* tbHero = DataManager::Instance().GetHeroById(heroId, 0, false);
    std::int32_t skinId = 0;
    const std::string modelName = GetModelName(tomb, tbHero, skinId);
    // The tokens are stored under the point's index before the fetch, so they are in place when
    // the callback reaches UpdateTokens.
    TowerLingPaiManager::SetTokens(new_tp->index, std::move(tokens));
    FetchCard(new_tp, modelName, tbHero, SlotOf(heroId), cardId, level, tomb,
              [new_tp, callback = std::move(callback)](TowerHero* hero) {
                  // The hero has to be on its point before its tokens are refreshed and before
                  // listeners are told. The routine started afterwards waits 0.1 s, so the
                  // caller's callback runs ahead of the merge check.
                  new_tp->PlaceHero(hero, true, true);
                  hero->UpdateTokens(false);
                  tower_detail::Fire("TowerHeroUpAndDownMsg");
                  StartHeroRoutine();
                  if (callback) callback(hero);
              });
}

// Takes the slot from the caller instead of looking it up through SlotOf, so the new hero's levels
// are those passed in. The old hero stays on the point until the new model has arrived and Replace
// is called.
void TowerDefenseManager::ReplaceHero(TowerPoint* tp, const std::string& cardId,
                                      const FightTeam::SlotData& slot, std::int32_t tower_level,
                                      CardTokens tokens, bool tomb, std::int32_t bossId) {
    RW_PATCH_STATIC(TowerDefenseManager, ReplaceHero, tp, cardId, slot, tower_level, tokens, tomb, bossId);
    // Counted, and the running merge stopped, before the null check: a call with no point still
    // ends the merge animation.
    ++replace_count;
    if (coroutine_merge.IsRunning())
        if (RwSingleMono* host = Rw::Mono::CoroutineManager::GetInstance())
            host->StopCoroutine(coroutine_merge);
    // Cleared even when nothing was running, so a later IsRunning does not ask about an old
    // routine.
    coroutine_merge = {};
    if (!tp) return;
    const ::hero* tbHero = DataManager::Instance().GetHeroById(slot.soldierId(), 0, false);
    std::int32_t skinId = 0;
    const std::string modelName = GetModelName(tomb, tbHero, skinId);
    if (bossId > 0) tp->PlayFire(bossId, true);
    TowerLingPaiManager::SetTokens(tp->index, std::move(tokens));
    FetchCard(tp, modelName, tbHero, slot, cardId, tower_level, tomb, [tp, bossId](TowerHero* hero) {
        // The merged hero enters with full energy, set before it takes the point.
        hero->SetMorale(GlobalData::energyMax);
        tp->Replace(hero, bossId == 0);
        hero->UpdateTokens(true);
        tower_detail::Fire("TowerHeroUpAndDownMsg");
        TowerLingPaiManager::FireTokenEvent(hero->ModelId(), TowerTokenBase::Event::MergeAfter, hero);
        StartHeroRoutine();
    });
}

// A bad index is logged by PointAt, while an empty point is passed over silently. The hero pointer
// is fetched before Release because the point is asked to give the hero up there, and Recycle
// still needs it.
void TowerDefenseManager::removeHeroByIndex(std::int32_t index, std::int32_t bossId) {
    RW_PATCH_STATIC(TowerDefenseManager, removeHeroByIndex, index, bossId);
    TowerPoint* point = PointAt(index, "removeHeroByIndex");
    if (!point || !point->HasHero()) return;
    TowerHero* hero = point->Hero();
    point->Release(hero);
    hero->Recycle();
    // Boss effects are played for a positive id; 0 means the removal was not caused by a boss and
    // leaves the point's warning as it is.
    if (bossId > 0) {
        point->PlayWarning(false);
        point->PlayFire(bossId, true);
    }
}

// Stores the new level first and then upgrades each hero on the board made from that row. With
// hero 7 on points 2 and 5, both get Upgrade2, but the token event is sent once, with no hero
// attached, since it concerns the id and not one unit.
void TowerDefenseManager::OnHeroIntensify(std::int32_t heroId, std::int32_t level) {
    RW_PATCH_STATIC(TowerDefenseManager, OnHeroIntensify, heroId, level);
    dic_card_id[heroId] = level;
    for (const auto& point : towers)
        if (TowerHero* hero = point ? point->Hero() : nullptr;
            hero && point->HasHero() && hero->ht && hero->ht->Id == heroId)
            hero->Upgrade2();
    TowerLingPaiManager::FireTokenEvent(heroId, TowerTokenBase::Event::Intensify, nullptr);
}

void TowerDefenseManager::AddBuff(std::int32_t tkId, std::int32_t tkLevel, std::int32_t index,
                                  std::int32_t superposition) {
    RW_PATCH_STATIC(TowerDefenseManager, AddBuff, tkId, tkLevel, index, superposition);
    // Token id 0 stands for no token, so it leaves before the log line and the index check.
    if (tkId == 0) return;
    engine::Debug::Log("Buff--------------- Add=" + std::to_string(tkId) + "," + std::to_string(tkLevel) +
                       "," + std::to_string(index));
    TowerPoint* point = PointAt(index, "AddBuff");
    if (!point) return;
    // The order of the two tests matters. Tokens belong to the point, so AddToken has to run even
    // when nobody stands there; the hero is refreshed only if the token was accepted and a hero is
    // present.
    if (TowerLingPaiManager::AddToken(index, tkId, tkLevel, superposition) && point->HasHero())
        point->Hero()->UpdateTokens(true);
}

void TowerDefenseManager::RemoveBuff(std::int32_t tkId, std::int32_t tkLevel, std::int32_t index) {
    RW_PATCH_STATIC(TowerDefenseManager, RemoveBuff, tkId, tkLevel, index);
    if (tkId == 0) return;
    engine::Debug::Log("Buff--------------- Remove=" + std::to_string(tkId) + "," + std::to_string(tkLevel) +
                       "," + std::to_string(index));
    TowerPoint* point = PointAt(index, "RemoveBuff");
    if (!point) return;
    // As in AddBuff, the token leaves the point first, whether or not a hero stands on it.
    // Swapping the tests would leave tokens behind on empty points.
    if (TowerLingPaiManager::RemoveToken(index, tkId, tkLevel) && point->HasHero())
        point->Hero()->UpdateTokens(true);
}

// Chooses in this order: the tomb model, the god skin's model, then the camp model from the
// formation. skinId is written only for a god skin and otherwise keeps the caller's value, so
// callers set it to 0 first. It is written even when `tomb` makes the skin's model name go unused.
std::string TowerDefenseManager::GetModelName(bool tomb, const ::hero* tbHero, std::int32_t& skinId) {
    RW_PATCH_STATIC(TowerDefenseManager, GetModelName, tomb, tbHero, skinId);
    std::string name;
    if (tbHero) {
        if (const ::skin* god = DataManager::Instance().GetGodModelNameById(tbHero->Id)) {
            skinId = god->Id;
            name = god->model;
        } else {
            try {
                if (FightTeam* team = FightTeam::Instance())
                    name = team->GetHeroCampModel(tbHero->model, tbHero->Id, false);
            } catch (const std::exception& e) {
                P::LogException(e);  // the scripts could not say: the row's own model
                name = tbHero->model;
            }
        }
    }
    return tomb ? std::string(kTombModel) : name;
}

// Turns a pooled model into a ready hero, then hands it to the callback, which puts it on its
// point. The callback does not run when the model is null or no TowerHero can be had from it.
void TowerDefenseManager::OnCreateSoldierCallback(
    engine::GameObject* soldier, const std::string& modelName, const ::hero* tbHero,
    std::shared_ptr<HeroSkinCollection> skins, const FightTeam::SlotData& data, const std::string& card_id,
    std::int32_t tower_level, bool tomb, const std::function<void(std::int32_t, TowerHero*)>& callback) {
    RW_PATCH_STATIC(TowerDefenseManager, OnCreateSoldierCallback, soldier, modelName, tbHero, skins, data,
                    card_id, tower_level, tomb, callback);
    if (!soldier) return;
    // Recorded as loaded from its asset, so that a playback makes the model again.
    RecordedModel::RecordPooled(soldier, modelName);
    engine::Transform* t = soldier->GetTransform();
    // Detached and zeroed because a pooled object can still carry the parent and pose of its last
    // use. With no parent, the local zero is the world origin.
    t->SetParent(nullptr, false);
    t->SetLocalPosition(engine::Vector3{});
    t->SetLocalEulerAngles(engine::Vector3{});
    TowerHero* hero = FastCasterCacheExtend::FastGetOrAddCaster<TowerHero>(soldier);
    if (!hero) return;
    soldier->SetActive(true);
    BattleLinks::Replay().RecordActive(soldier);
    // Clear has to come before SetCard and InitData, otherwise it would act on the values they
    // have just set.
    hero->Clear();
    hero->SetCard(card_id, tower_level);
    // The pool key is built from the same model name and variant that FetchCard asked for, so the
    // hero carries the key its model was fetched under.
    hero->InitData(tbHero, modelName,
                   PoolManager::KeyHash(PoolManager::GetModelCacheKey(modelName, kHeroVariant)),
                   data.soldierLv(), data.soldierDegree, data.soldierQualityLv(), data.soldierStarLv(), 0,
                   data.soldierBreachLv(), engine::Vector3{}, std::move(skins), nullptr, nullptr, 1.0f,
                   CharacterHpType::None);
    hero->SetTomb(tomb);
    if (callback) callback(tbHero ? tbHero->Id : 0, hero);
}

// An ordinary function that returns the routine, so the patch hook acts when it is called and not
// when the coroutine first runs.
engine::Coroutine TowerDefenseManager::TowerHeroStart() {
    RW_PATCH_STATIC(TowerDefenseManager, TowerHeroStart);
    return TowerHeroStartRoutine();
}

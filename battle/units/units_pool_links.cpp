/*
 * Answers the model pool by forwarding each call to the battle at the moment it is made; the class
 * keeps no state of its own. Flow, buffs, targeting and presentation are fetched through
 * BattleLinks anew on each call, while the missing-caster list and the fight timers are cleared
 * through their own static classes. ClearCacheComponents is the one call with a sequence of its
 * own, as it takes an enemy off its object.
 */
#include "battle/units/units_pool_links.h"

#include "battle/units/enemy.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/fight_timer_manager.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_targeting_links.h"

bool UnitsPoolBattleLinks::HasGameCtrl() const {
    return BattleLinks::Flow().HasGameCtrl();
}

// Empty when there is no game controller, so the caller can tell "no battle" from a game type
// whose value is 0. The type is read only after that check.
std::optional<std::int32_t> UnitsPoolBattleLinks::GameType() const {
    const IBattleFlowLinks& flow = BattleLinks::Flow();
    if (!flow.HasGameCtrl()) return std::nullopt;
    return flow.gameType();
}

bool UnitsPoolBattleLinks::IsInWorldMapScene() const {
    return BattleLinks::Flow().IsInWorldMapScene();
}

void UnitsPoolBattleLinks::ClearBuffFactory() {
    BattleLinks::Buffs().ClearBuffFactory();
}

void UnitsPoolBattleLinks::ClearMissingCasters() {
    FastCasterCacheExtend::ClearMissing();
}

void UnitsPoolBattleLinks::EndBattleClearAll() {
    BattleLinks::Targeting().EndBattleClearAll();
}

void UnitsPoolBattleLinks::ClearFightTimers() {
    FightTimerManager::Clear();
}

void UnitsPoolBattleLinks::DestroySlotEffects() {
    BattleLinks::Flow().DestroySlotEffects();
}

void UnitsPoolBattleLinks::ClearEffects() {
    RW_PATCH(UnitsPoolBattleLinks, ClearEffects);
    BattleLinks::Presentation().ClearEffects();
}

void UnitsPoolBattleLinks::ClearHud() {
    BattleLinks::Presentation().ClearHud();
}

// Goes by the caster cache: an object with no cached Enemy, or a second call after the enemy has
// left the cache, returns without touching any component.
void UnitsPoolBattleLinks::ClearCacheComponents(engine::GameObject& go) {
    Enemy* enemy = FastCasterCacheExtend::FastGetCache<Enemy>(&go);
    if (!enemy) return;
    // Recycle must run while the enemy is still on its object; the pointer is not to be used once
    // the components are removed below.
    enemy->Recycle();
    FakeBehaviourManager::RemoveComponents<Enemy>(&go);
}

bool UnitsPoolBattleLinks::TryCombineObject(engine::GameObject& copy,
                                            const std::vector<engine::SkinnedMeshRenderer*>& parts,
                                            bool needCombine) {
    return BattleLinks::Presentation().TryCombineObject(copy, parts, needCombine);
}

void UnitsPoolBattleLinks::LoadTextAsset() {
    BattleLinks::Presentation().LoadTextAsset();
}

void UnitsPoolBattleLinks::GatherAnimationIstancing(engine::IAnimationInstancing& created,
                                                    engine::IAnimationInstancing& origin) {
    BattleLinks::Presentation().GatherAnimationIstancing(created, origin);
}

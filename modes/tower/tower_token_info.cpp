// A point token's effect: shown on the hero once, pooled when the token goes, also when the effect
// arrives after the token went.
#include "modes/tower/tower_token_info.h"

#include <fmt/format.h>

#include <string>

#include "assets/pool_manager.h"
#include "battle/units/i_presentation_links.h"
#include "config/data_manager.h"
#include "config/generated/records/TowerDefenseLingPaiSkill.h"
#include "config/generated/records/effect.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/tower_ling_pai_manager.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/asset_utility.h"

namespace {

// Counts up from 1, so 0 is never handed out. The counter has no lock and relies on tokens being
// made on one thread.
std::uint64_t NextTokenHash() {
    static std::uint64_t next = 0;
    return ++next;
}

std::string NameOf(engine::GameObject* go) {
    return go ? go->Name() : std::string("null");
}

std::string PositionOf(engine::Transform* t) {
    if (!t) return "null";
    const engine::Vector3 p = t->Position();
    return fmt::format("({}, {}, {})", p.x, p.y, p.z);
}

}  // namespace

TokenInfoSP::TokenInfoSP(std::int32_t id, std::int32_t level, std::int32_t count)
    : TokenInfo(id, level), superposition(count), hash(NextTokenHash()) {
    RW_PATCH_CTOR(TokenInfoSP, id, level, count);
}

// Clearing effect_destroyed before the early return lets a new play undo a destroy during a load.
// Play, destroy, play while the effect is loading ends with the flag false, so the one pending
// effect is shown on arrival instead of pooled.
void TokenInfoSP::PlayEffect(engine::Transform* t) {
    RW_PATCH(TokenInfoSP, PlayEffect, t);
    effect_destroyed = false;
    if (token_effect.Get() || effect_loading) return;
    const TowerDefenseLingPaiSkill* skill = TowerLingPaiManager::GetLingPaiSkill(tokenId, tokenLevel);
    // Leaves effect_loading false, so a later call can try again.
    if (!skill || skill->effectid <= 0) return;
    // The arrival keeps the token alive; a token outside a shared list has nowhere to keep it.
    std::shared_ptr<TokenInfoSP> self = weak_from_this().lock();
    if (!self) return;
    engine::Debug::Log(fmt::format("Buff--------------- PlayEffect={},{},{},{}", tokenId,
                                   NameOf(token_effect.Get()), PositionOf(t), hash));
    // Both fields are set before the request because the callback could run inside it: set
    // afterwards, effect_loading would stay true and block further plays.
    effect_loading = true;
    m_effectId = skill->effectid;
    engine::Ref<engine::Transform> at = t;
    BattleLinks::Presentation().ShowEffectNoAutoRecycleAt(
        skill->effectid, t, t, [self, at](engine::GameObject* go) { self->OnEffect(go, at.Get()); });
}

// Ends the load even when no object came, so that PlayEffect can ask again. The flag then decides
// between keeping the object and pooling it.
void TokenInfoSP::OnEffect(engine::GameObject* go, engine::Transform* t) {
    RW_PATCH(TokenInfoSP, OnEffect, go, t);
    effect_loading = false;
    engine::Debug::Log(fmt::format("Buff--------------- PlayEffect Over={},{},{},{},{},{}", tokenId,
                                   NameOf(go), PositionOf(t), hash, effect_loading, effect_destroyed));
    if (!go) return;
    if (!effect_destroyed)
        token_effect = go;
    else
        PoolEffect(go);
}

// The flag is set even when nothing is shown yet; that is how an effect still loading learns that
// it is no longer wanted.
void TokenInfoSP::DestroyEffect() {
    RW_PATCH(TokenInfoSP, DestroyEffect);
    effect_destroyed = true;
    engine::GameObject* go = token_effect.Get();
    engine::Debug::Log(fmt::format("Buff--------------- DestroyEffect={},{},{}", tokenId, NameOf(go), hash));
    if (!go) return;
    // Dropped before pooling, so a second DestroyEffect finds nothing and cannot push the same
    // object twice.
    token_effect = nullptr;
    PoolEffect(go);
}

void TokenInfoSP::PoolEffect(engine::GameObject* go) const {
    RW_PATCH(TokenInfoSP, PoolEffect, go);
    if (!go) return;
    // Looks up the effect id noted when the play began, so the pool key still fits the object if
    // the token's level has changed since.
    const effect* row = DataManager::Instance().GetEffectById(m_effectId);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!row || !pool) {
        // Nowhere to keep it: the object must not stay on the hero.
        engine::Object::Destroy(go);
        return;
    }
    pool->PushHash(PoolManager::KeyHash(AssetUtility::GetEffectPrefabAsset(row->name)), go);
}

/*
 * Helper functions that turn config rows and physics hits into values for projectiles. DrawRange
 * relies on ParseRange, which rejects malformed text, and unusable input ends as 0 or an empty
 * list rather than an exception. No state is kept between calls.
 */
#include "modes/troopflow/troop_bullet_support.h"

#include <fmt/format.h>

#include <string>

#include "battle/units/battle_links.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_character.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/troop_bullet.h"
#include "config/generated/records/wall_power.h"
#include "modes/troopflow/troop_enemy_sprite.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/base/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace TroopBullets {

namespace {

constexpr std::int32_t kTroopBulletWallType = 2;

// stof stops at the first character it can't use, so the consumed length is compared with the
// whole text: "3x" consumes 1 of 2 characters and fails. Empty or out-of-range text throws, which
// also gives false.
bool TroopBulletNumber(const std::string& text, float& out) {
    try {
        std::size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::optional<std::pair<float, float>> ParseRange(const ::troop_bullet& row) {
    const std::string& text = row.range;
    const std::size_t bar = text.find('|');
    float a = 0.0f;
    float b = 0.0f;
    // The missing bar is tested first, so the substr calls run only with a real position. "3|6"
    // splits at index 1 into 3 and 6; "3|6|9" fails on its second bar, and "3|" on its empty
    // second half.
    if (bar == std::string::npos || text.find('|', bar + 1) != std::string::npos ||
        !TroopBulletNumber(text.substr(0, bar), a) || !TroopBulletNumber(text.substr(bar + 1), b)) {
        engine::Debug::LogError(
            fmt::format("troop_bullet {}: range \"{}\" is not two numbers a|b", row.Id, text));
        return std::nullopt;
    }
    return std::make_pair(a, b);
}

float DrawRange(const ::troop_bullet* row) {
    if (!row) return 0.0f;
    const auto range = ParseRange(*row);
    return range ? engine::Random::Range(range->first, range->second) : 0.0f;
}

float MachinePower(ICharacter& machine) {
    const ::hero* tb = machine.TbHero();
    if (!tb) return 0.0f;
    const ::wall_power* row =
        DataManager::Instance().GetCityHpByID(kTroopBulletWallType, tb->Id, machine.Level());
    return row ? static_cast<float>(row->power) : 0.0f;
}

std::vector<TroopEnemySprite*> EnemiesInSphere(engine::Vector3 centre, float radius) {
    std::vector<TroopEnemySprite*> found;
    const int layer = engine::LayerMask::NameToLayer("Enemy");
    // The layer becomes a shift count below, and shifting an int by a negative amount or by more
    // than 31 is undefined. Layer 13, for example, gives the mask 8192.
    if (layer < 0 || layer > 31) return found;
    for (engine::Collider* c : engine::Physics::OverlapSphere(centre, radius, 1 << layer)) {
        if (!c) continue;
        // Nothing here removes duplicates: an enemy reached through two of the returned colliders
        // is listed twice.
        if (auto* enemy = FastCasterCacheExtend::FastGetCache<TroopEnemySprite>(c->GetGameObject()))
            found.push_back(enemy);
    }
    return found;
}

void PlaySound(const char* name) {
    BattleLinks::Audio().PlaySound(name, 1.0f);
}

}  // namespace TroopBullets

/*
 * Keeps one process-wide tally with a side for the player's units and one for the enemy's. Callers
 * add to it through the reference from Of, and the text methods format it as a pair.
 */
#include "battle/buffs/buff_value_counts.h"

#include <cmath>

#include "battle/units/i_character.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"

namespace {

BuffValueCounts& CountsStore() {
    static BuffValueCounts counts;
    return counts;
}

// The sums keep their fractions and are floored just for display: 12.9 and 3.2 give "12|3".
std::string Pair(double own, double enemy) {
    return std::to_string(static_cast<std::int64_t>(std::floor(own))) + "|" +
           std::to_string(static_cast<std::int64_t>(std::floor(enemy)));
}

}  // namespace

// Returns a snapshot by value; changing it does not touch the tally.
BuffValueCounts BuffValueCounts::Get() {
    return CountsStore();
}

// Assigns into the same object, so a reference obtained from Of stays valid and then reads zeros.
void BuffValueCounts::Reset() {
    CountsStore() = {};
}

BuffValueCounts::Side& BuffValueCounts::Of(ICharacter* unit) {
    BuffValueCounts& c = CountsStore();
    engine::GameObject* go = unit ? unit->GameObject() : nullptr;
    return go && go->Layer() == engine::LayerMask::NameToLayer("Enemy") ? c.enemy : c.own;
}

std::string BuffValueCounts::AbsorbedText() {
    return Pair(CountsStore().own.absorbed, CountsStore().enemy.absorbed);
}
std::string BuffValueCounts::DotText() {
    return Pair(CountsStore().own.dot, CountsStore().enemy.dot);
}
std::string BuffValueCounts::HealedText() {
    return Pair(CountsStore().own.healed, CountsStore().enemy.healed);
}
std::string BuffValueCounts::BlockedText() {
    return std::to_string(CountsStore().own.blocked) + "|" + std::to_string(CountsStore().enemy.blocked);
}

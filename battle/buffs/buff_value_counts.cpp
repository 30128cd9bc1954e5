#include "battle/buffs/buff_value_counts.h"

#include <cmath>

#include "battle/units/i_character.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"

namespace {

BuffValueCounts& Slot() {
    static BuffValueCounts counts;
    return counts;
}

std::string Pair(double own, double enemy) {
    return std::to_string(static_cast<std::int64_t>(std::floor(own))) + "|" +
           std::to_string(static_cast<std::int64_t>(std::floor(enemy)));
}

}  // namespace

BuffValueCounts BuffValueCounts::Get() {
    return Slot();
}

void BuffValueCounts::Reset() {
    Slot() = {};
}

BuffValueCounts::Side& BuffValueCounts::Of(ICharacter* unit) {
    BuffValueCounts& c = Slot();
    engine::GameObject* go = unit ? unit->GameObject() : nullptr;
    return go && go->Layer() == engine::LayerMask::NameToLayer("Enemy") ? c.enemy : c.own;
}

std::string BuffValueCounts::AbsorbedText() {
    return Pair(Slot().own.absorbed, Slot().enemy.absorbed);
}
std::string BuffValueCounts::DotText() {
    return Pair(Slot().own.dot, Slot().enemy.dot);
}
std::string BuffValueCounts::HealedText() {
    return Pair(Slot().own.healed, Slot().enemy.healed);
}
std::string BuffValueCounts::BlockedText() {
    return std::to_string(Slot().own.blocked) + "|" + std::to_string(Slot().enemy.blocked);
}

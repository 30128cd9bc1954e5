#pragma once
// The value buffs' effect classes (cleansing, shields, attributes, damage modifiers, over-time,
// stacks, immunities, watches, repeats, staged execution, self-destruct) in the buff class
// registry under their Type names.

namespace ValueBuffs {
void Register();
void Unregister();
}  // namespace ValueBuffs

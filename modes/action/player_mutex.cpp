// The state exclusion table.

#include "modes/action/player_mutex.h"

#include <cstddef>

#include "foundation/patch/patch_hook.h"

// Holds the interruption rules as one map, built on the first call and shared by reference
// afterwards. CanBreak picks the row of the current state and the column of the request: Death
// yields only to Revive, and Revive to none of the five.
const std::map<eEntityState, PlayerMutex::Row>& PlayerMutex::mutexs() {
    static const std::map<eEntityState, Row> table = {
        {eEntityState::Idle, {false, true, true, true, true}},
        {eEntityState::Death, {false, false, false, false, true}},
        {eEntityState::Move, {true, true, true, true, true}},
        {eEntityState::Born, {true, true, true, false, true}},
        {eEntityState::Revive, {false, false, false, false, false}},
    };
    return table;
}

bool PlayerMutex::CanBreak(eEntityState current, eEntityState requested) {
    RW_PATCH_STATIC(PlayerMutex, CanBreak, current, requested);
    const auto it = mutexs().find(current);
    if (it == mutexs().end()) return true;
    const auto col = static_cast<std::size_t>(requested);
    // Checked before indexing, as a request beyond the fifth column has no flag.
    if (col >= it->second.size()) return true;
    return it->second[col];
}

#pragma once
// The fixed table of which main state may interrupt the current one, by current state: a row of
// five flags indexed by the requested state Idle, Death, Move, Born, Revive.

#include <array>
#include <map>

#include "modes/action/act_base_module.h"

class PlayerMutex {
public:
    using Row = std::array<bool, 5>;
    static const std::map<eEntityState, Row>& mutexs();
    // The table's answer: a current state without a row, or a request from Skill on, always breaks.
    static bool CanBreak(eEntityState current, eEntityState requested);
};

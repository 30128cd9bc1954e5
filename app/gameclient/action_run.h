#pragma once
// The demo boss fight of the action mode: `gameclient --mode action --action-server HOST:PORT`
// takes the feed from the demo server's action listener, `battle-sim action --feed FILE` hands a
// feed file to the game server service's receive list; both then play it at the fixed step.

#include <cstdint>
#include <functional>
#include <string>

#include "modes/action/act_feed_run.h"

namespace gameclient {

struct ActionRunOptions {
    std::string content;  // the demo content (action/, Assets/Art/Prefab/ActFight/)
    std::string address;  // HOST:PORT of the action listener; empty with a feed file
    std::string feedFile;
    double limitSeconds = 30.0;
    std::int32_t seed = 1;  // the fight's random numbers (the drops' landing points)
    // Runs once the boss scene is ready and its camera set, before the feed's first frame.
    std::function<void()> setUp;
};

// The run's report (its Line() is "action: ... digest=..."); throws on a bad address, a missing
// file, a feed that did not end within the limit or a script error.
ActFeedReport RunActionFight(const ActionRunOptions& options);

}  // namespace gameclient

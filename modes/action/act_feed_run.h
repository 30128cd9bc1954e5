#pragma once
// The demo boss fight played end to end: the scripts' "ActBattleMgr" (content/action/) takes the
// feed from the demo server's action listener, or from a feed file handed to the game server
// service's receive list (no socket), keeps its records until the end mark, and then the fight
// runs at the player's fixed step, flat out: the boss scene is made from its prefab, the
// templates load, and each record is applied at its frame. A digest covers every frame's entities
// and the scripts' notifications. The server clock of the fight is its own: milliseconds from its
// first frame at the fixed step.

#include <cstdint>
#include <functional>
#include <string>

struct ActFeedRunOptions {
    std::string content;  // content folder: action/ActBattleMgr.lua, action/action.proto, Assets/
    std::string host;     // the feed's listener (when feedFile is empty)
    std::int32_t port = 0;
    std::string feedFile;        // a boss_fight.jsonl handed to the receive list instead
    double limitSeconds = 30.0;  // wall time allowed for the feed to arrive
    std::int32_t seed = 1;       // the shared random numbers, seeded when the fight starts
    // Runs once the boss scene is ready and its camera set, before the first frame is applied.
    std::function<void()> setUp;
};

struct ActFeedReport {
    bool ended = false;  // the feed's end mark came and every frame was played
    std::int32_t made = 0, refreshed = 0, players = 0, hurts = 0, deaths = 0, lock = 0, vibrations = 0;
    std::int64_t moves = 0;                             // path segments begun
    std::int64_t states = 0;                            // states entered
    std::int64_t soldiers = 0;                          // soldier models placed in formations
    float zoom = -1.0f;                                 // the camera's zoom at the end (-1 without a camera)
    std::int64_t actionsMade = 0, actionsReleased = 0;  // skill actions started and ended
    std::int64_t projectiles = 0;                       // projectiles launched
    std::int64_t sprints = 0;                           // rushes begun
    std::int64_t buffsAdded = 0, buffsRemoved = 0;      // buffs the buffer modules added and removed
    std::int64_t texts = 0;                             // floating texts shown
    std::int64_t dropsMade = 0, dropsPicked = 0;        // dropped items made and picked up
    std::int64_t collects = 0;                          // collect notices to the scripts
    double readySeconds = 0.0;  // game time from the scene's start to its ready message
    std::string state;          // the scene's last state by name
    std::uint64_t digest = 0;

    // "action: entities=<made>/<refreshed> players=... moves=<n> states=<n> soldiers=<n> zoom=<v>
    // actions=<made>/<released> projectiles=<n> sprints=<n> buffs=<added>/<removed> texts=<shown>
    // drops=<made>/<picked> collects=<notices> digest=<16 hex>".
    std::string Line() const;
};

// Needs a running engine::Player in fixed-step mode; throws on a missing file or script error.
ActFeedReport RunActFeed(const ActFeedRunOptions& options);

#pragma once
// The cut mini-game played headless to its end: the demo scene built as the scene file has it
// (camera rig, containers, the touch plane on "WorldObj"), the environment loaded, the level
// built and started, and one finger stroke cutting a channel down the middle of the ground, fed
// in at the fixed step. The run's digest covers every fighter's pose, hp and camp each frame; one
// seed and level give the same digest in any process.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gameclient {

struct CutVxRunOptions {
    std::string content;
    std::string level = "demo1";
    std::int32_t seed = 1;
    double fixedDt = 0.02;
    double maxSeconds = 120.0;  // game time; an unsettled level then ends as settlement 0
    // Runs once the level is built and started, before its first frame (what it throws ends the
    // run).
    std::function<void()> setUp;
};

struct CutVxRunResult {
    std::string level;
    std::vector<std::string> transitions;  // "cutvx: None -> Game at 0.00 s"
    std::int32_t settlement = 0;           // 1 won, 2 lost, 0 unsettled
    std::int32_t count = 0;
    std::int64_t frames = 0;
    std::uint64_t digest = 0;
};

// Throws std::runtime_error when the demo cannot be set up (tables, level or environment).
CutVxRunResult RunCutVx(const CutVxRunOptions& options);
// "cutvx: settlement <type> <count> frames=<n> digest=<16 hex digits>"
std::string CutVxSettlementLine(const CutVxRunResult& result);
// {"seed", "level", "settlement", "count", "frames", "digest"}
nlohmann::ordered_json CutVxRunJson(const CutVxRunResult& result, std::int32_t seed);

}  // namespace gameclient

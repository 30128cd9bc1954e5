#pragma once
// The demo idle battle: the rig "HangUpManger" built in code by the driver (never by the default
// run, whose battle must not meet it), the idle battle started over the demo formation, 100 s of
// it, the two-step reward taken and a stop. Its line:
// "hangup: soldiers=<n> heroes=<n> enemies=<spawned> kills=<n> coins=<dropped>/<flown> flights=<n>
// picture=<name> running=<bool>".

#include <cstdint>
#include <cstdio>
#include <string>

namespace gameclient {

// Builds the rig and starts the idle battle; the line goes to `out` when the run ends (nothing when
// null).
void StartHangUpDemo(std::FILE* out = stdout);
// Called once a frame: counts the field; true once the reward is taken and the battle stopped.
bool HangUpDemoFrame();
// The rig stands and the idle battle began.
bool HangUpDemoStarted();

struct HangUpDemoCounts {
    std::int32_t soldiers = 0;
    std::int32_t heroes = 0;
    std::int32_t enemies = 0;
    std::int32_t kills = 0;
    std::int32_t coinsDropped = 0;
    std::int32_t coinsFlown = 0;
    std::int32_t flights = 0;
    std::string picture;
    bool running = false;
};
HangUpDemoCounts HangUpDemoResult();
std::string HangUpDemoLine(const HangUpDemoCounts& c);

}  // namespace gameclient

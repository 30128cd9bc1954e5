#pragma once
// `gameclient --mode peakpvp`: the peak PVP executor against the run's server (--server) until
// `matches` matches have ended. One line a settled round as its upload is answered,
// "peakpvp: <gameId> round <r> winner <uid> <ms> ms upload <answer>", and after a match's last
// round "final <uid> <ms> ms" (a match ended without a settled round: "peakpvp: <gameId> not
// settled").

#include <cstdint>
#include <cstdio>
#include <functional>

namespace engine {
class Player;
}

namespace gameclient {

struct PeakPvpRunOptions {
    std::int32_t matches = 1;
    // Game seconds the run may take for each match before it gives up.
    double secondsPerMatch = 900.0;
};

// 0 once every match ended; 1 when the run gave up (printed to `err`) or `frame` answered false.
int RunPeakPvp(engine::Player& player, const PeakPvpRunOptions& options, const std::function<bool()>& frame,
               std::FILE* out, std::FILE* err);

}  // namespace gameclient

#pragma once
// `gameclient --mode simulator`: the automation-server simulator against the run's server
// (--server) until `tasks` task reports were answered. Its on-screen log is printed as
// "[sim] <line>"; each fight's battle is seeded from the run's seed, the task id and the fight
// number; after each answered report one line,
// "simulator: <taskId> fights <n> attacker wins <w> report <ok|failed> <answer>".

#include <cstdint>
#include <cstdio>
#include <functional>

namespace engine {
class Player;
}

namespace gameclient {

struct SimulatorRunOptions {
    std::int32_t tasks = 1;
    // Each fight's battle is seeded from this, the task id and the fight number.
    std::int32_t seed = 1;
    // Game seconds the run may take for each task before it gives up.
    double secondsPerTask = 900.0;
};

// 0 once every task's report was answered; 1 when the run gave up (printed to `err`) or `frame`
// answered false.
int RunSimulator(engine::Player& player, const SimulatorRunOptions& options,
                 const std::function<bool()>& frame, std::FILE* out, std::FILE* err);

}  // namespace gameclient

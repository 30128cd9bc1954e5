#pragma once
// `battle-sim automation`: the automation-server simulator without UI or scripts' fights: pulls
// tasks from the server, fights each task's battles headless at the fixed step (the demo battle
// of the task's kind, seeded from the seed, the task id and the fight number), reports them, and
// prints one JSON line a task ({"seed", "task", "result", "digest"}), then {"tasks", "battles",
// "battlesPerSecond"}. With no task it waits a second (real time) and pulls again.

#include <cstdint>
#include <string>

namespace battlesim {

struct AutomationOptions {
    std::string server;   // the automation server's base address
    std::string content;  // the content folder
    std::int32_t seed = 1;
    std::int32_t tasks = 0;  // stop after this many tasks; 0: no limit
    double idleExit = 0;     // stop after this many seconds without a task; 0: never
};

// Exit code: 0, or 2 when the server cannot be used (no key, no answer at the start).
int RunAutomation(const AutomationOptions& options);

}  // namespace battlesim

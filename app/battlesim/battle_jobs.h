#pragma once
// Battles spread over worker processes: each worker fights every jobs-th battle in a fresh
// process state of its own and hands back what the battle printed; the caller's process prints it
// in battle order, so that the output is the same as one process fighting them all in turn.

#include <cstdint>
#include <functional>
#include <string>

namespace battlesim {

// What one battle left: its standard output, and a message for standard error when it failed.
struct BattleReport {
    enum class Status : std::int32_t { Finished = 0, Unfinished = 1, Failed = 2 };
    Status status = Status::Finished;
    std::string out;
    std::string error;
};

// Fights battles 0 .. runs - 1. With jobs 1 each battle runs here and prints at once (its stray
// standard output included); with more, `jobs` forked workers (at most `runs`) fight battle
// w, w + jobs, ... each, and the battles' outputs are written here in battle order, each as soon
// as the ones before it are. A failed battle's message goes to standard error in its place and
// ends the run (later battles are not printed). Answers 2 when a battle failed or a worker was
// lost, 1 when one did not finish, else 0. Call before anything of a battle is made.
int RunBattleJobs(std::int32_t runs, std::int32_t jobs,
                  const std::function<BattleReport(std::int32_t)>& battle);

}  // namespace battlesim

#pragma once
// The seed of one fight of an automation task, the same in `battle-sim automation` and the
// client's simulator mode: FNV-1a 64 of the run's seed, the task id and the fight number (from
// 0), kept positive.

#include <cstdint>
#include <string>

namespace gameclient {

std::int32_t TaskFightSeed(std::int32_t seed, const std::string& task, std::int32_t fight);

}  // namespace gameclient

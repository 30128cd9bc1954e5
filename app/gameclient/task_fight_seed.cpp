/*
 * Chains one running 64-bit hash through the seed, the task's characters and the fight number in
 * that fixed order, so the same three inputs give the same seed.
 */
#include "app/gameclient/task_fight_seed.h"

#include <cstddef>

namespace gameclient {
namespace {

std::uint64_t TaskSeedFnv(std::uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

std::int32_t TaskFightSeed(std::int32_t seed, const std::string& task, std::int32_t fight) {
    std::uint64_t h = 14695981039346656037ull;
    h = TaskSeedFnv(h, &seed, sizeof seed);
    h = TaskSeedFnv(h, task.data(), task.size());
    h = TaskSeedFnv(h, &fight, sizeof fight);
    // Keeps the low 31 bits, so zero is possible.
    return static_cast<std::int32_t>(h & 0x7fffffff);
}

}  // namespace gameclient

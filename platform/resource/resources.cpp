/*
 * Keeps two process-wide tallies, each raised by its request and read back by the matching count;
 * nothing resets them.
 */
#include "platform/resource/resources.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<int> g_unloadUnused{0};
std::atomic<int> g_collections{0};

}  // namespace

void Resources::UnloadUnusedAssets() {
    ++g_unloadUnused;
}

int Resources::UnloadUnusedAssetsCount() {
    return g_unloadUnused;
}

void GC::Collect() {
    ++g_collections;
}

int GC::CollectionCount() {
    return g_collections;
}

}  // namespace engine

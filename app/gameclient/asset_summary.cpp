/*
 * Starts three asset loads and drains the main-thread queue until their callbacks have counted a
 * shared counter down to zero, or 60 seconds have passed. It then requests the atlas by name and
 * prints the facade's counters. The result is true only if that last request has been answered
 * too.
 */
#include "app/gameclient/asset_summary.h"

#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <thread>

#include "assets/resource_manager.h"
#include "platform/base/main_thread.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/texture.h"
#include "util/asset_utility.h"

namespace gameclient {
namespace {

constexpr auto kTimeout = std::chrono::seconds(60);

}  // namespace

bool LoadDemoAssets(std::FILE* out) {
    using Clock = std::chrono::steady_clock;
    // The loads' count, shared with their callbacks (which may answer after this call).
    const auto pending = std::make_shared<int>(0);
    // The `auto*` parameter lets one callback serve the texture, the atlas and the template. It
    // ignores the pointer it is given, so a null answer counts as an answer as well.
    auto done = [pending](auto*) { --*pending; };

    *pending += 3;
    ResourceManager::Load<engine::Texture2D>(AssetUtility::GetUIAsset("Demo/icons"), engine::Unowned(done),
                                             eResCachePolicy::ReferenceCache);
    ResourceManager::LoadSpriteAtlas(AssetUtility::GetAtlasAsset("Demo"), engine::Unowned(done));
    ResourceManager::Load<engine::GameObject>(AssetUtility::GetUIPrefabAsset("DemoBadge"),
                                              engine::Unowned(done), eResCachePolicy::SceneCache);
    const auto start = Clock::now();
    while (*pending > 0) {
        // Goes round again at once while there was work to do, so the time limit and the short
        // sleep apply only when the queue was empty.
        if (engine::MainThread::Drain() > 0) continue;
        if (Clock::now() - start > kTimeout) {
            fmt::print(out, "assets: no answer from the resource component after {} s\n", kTimeout.count());
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The engine's late request for the atlas: the policy cache holds it now.
    ++*pending;
    // Nothing drains the queue after this call, so the answer has to arrive during it; otherwise
    // the counter stays at 1 and the function returns false.
    engine::SpriteAtlasManager::RequestAtlas("Demo", done);

    const auto& stats = ResourceManager::GetStats();
    fmt::print(out, "assets: {} requests, {} loads, {} cache hits, {} failed\n", stats.requests, stats.loads,
               stats.hits, stats.failed);
    std::fflush(out);
    return *pending == 0;
}

}  // namespace gameclient

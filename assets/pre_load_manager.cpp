/*
 * Loads the listed templates and instantiates each one that arrives. StartLoad sets a countdown
 * and issues the requests; OnLoaded lowers the countdown for successes and failures alike, moves
 * the bar and sets the ready flag at zero.
 */
#include "assets/pre_load_manager.h"

#include <fmt/format.h>

#include "assets/resource_manager.h"
#include "platform/core/game_object.h"
#include "util/asset_utility.h"
#include "util/p.h"
#include "util/report_links.h"

namespace {

constexpr const char* kTip = "正在加载游戏预设(加载不消耗流量)...";
constexpr float kBarShare = 0.12f;

}  // namespace

PreLoadManager::PreLoadManager() {
    RW_PATCH_CTOR(PreLoadManager);
}

bool PreLoadManager::IsReady() const {
    RW_PATCH(PreLoadManager, IsReady);
    return isReady;
}

void PreLoadManager::SetLoadingBar(std::shared_ptr<ILoadingBar> bar) {
    RW_PATCH(PreLoadManager, SetLoadingBar, bar);
    m_loadingBar = std::move(bar);
}

void PreLoadManager::StartLoad() {
    RW_PATCH(PreLoadManager, StartLoad);
    const int count = static_cast<int>(prefabs.size());
    // With nothing to load no handler would ever run, so the flag is set here.
    if (count < 1) {
        isReady = true;
        return;
    }
    // Set before the first request, because a handler that runs at once already counts down.
    m_needLoad = count;
    ReportLinks::Statistics()->CVDotstatistics("230006", "", "", "show");
    const auto names = prefabs;  // a handler may run at once and the list may change
    for (const auto& name : names) {
        const std::string path = AssetUtility::GetPreLoadPrefab(name);
        ResourceManager::Load(path, engine::Unowned([this, path, count](engine::Object* asset) {
                                  OnLoaded(path, asset, count);
                              }),
                              eResCachePolicy::PermanentCache);
    }
}

void PreLoadManager::OnLoaded(const std::string& path, engine::Object* asset, int count) {
    RW_PATCH(PreLoadManager, OnLoaded, path, asset, count);
    // The cast gives null both for a failed load and for an asset that is not a GameObject, so
    // both are logged.
    if (auto* prototype = dynamic_cast<engine::GameObject*>(asset)) {
        engine::GameObject* instance = engine::Object::Instantiate(prototype);
        instance->SetName(prototype->Name());
        instance->SetActive(true);
    } else {
        // Counted all the same: a missing template must not hold the start-up forever.
        P::LogError(fmt::format("PreLoadManager: preload template '{}' did not load", path));
    }
    --m_needLoad;
    // Each template moves the bar by an equal part: with eight names, 0.12 / 8 = 0.015.
    if (m_loadingBar) m_loadingBar->fSetLoadPro(kBarShare / static_cast<float>(count), kTip, true);
    if (m_needLoad <= 0) isReady = true;
}

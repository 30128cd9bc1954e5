#include "util/game_utility_links.h"

#include <utility>

#include "platform/base/application.h"
#include "util/link_slot.h"

std::int32_t IGameResource::InternalResourceVersion() const {
    return 0;
}

std::string IGameResource::ReadWritePath() const {
    return engine::Application::PersistentDataPath();
}

void IHostBridge::KillApp() {}

void IHostBridge::ShowVibrator(std::int32_t, std::int32_t, std::int32_t) {}

void IAssetUnloader::UnloadUnusedAssets() {}

using detail_link_slot::Install;
using detail_link_slot::Slot;

void GameUtilityLinks::SetResource(std::shared_ptr<IGameResource> resource) {
    Install(std::move(resource));
}

void GameUtilityLinks::SetHostBridge(std::shared_ptr<IHostBridge> bridge) {
    Install(std::move(bridge));
}

void GameUtilityLinks::SetAssetUnloader(std::shared_ptr<IAssetUnloader> unloader) {
    Install(std::move(unloader));
}

std::shared_ptr<IGameResource> GameUtilityLinks::Resource() {
    return Slot<IGameResource>();
}

std::shared_ptr<IHostBridge> GameUtilityLinks::HostBridge() {
    return Slot<IHostBridge>();
}

std::shared_ptr<IAssetUnloader> GameUtilityLinks::AssetUnloader() {
    return Slot<IAssetUnloader>();
}

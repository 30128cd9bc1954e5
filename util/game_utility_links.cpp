#include "util/game_utility_links.h"

#include <utility>

#include "platform/application.h"

std::int32_t IGameResource::InternalResourceVersion() const {
    return 0;
}

std::string IGameResource::ReadWritePath() const {
    return engine::Application::PersistentDataPath();
}

void IHostBridge::KillApp() {}

void IAssetUnloader::UnloadUnusedAssets() {}

namespace {

template <class T>
std::shared_ptr<T>& Slot() {
    static std::shared_ptr<T> slot = std::make_shared<T>();
    return slot;
}

template <class T>
void Install(std::shared_ptr<T> link) {
    Slot<T>() = link ? std::move(link) : std::make_shared<T>();
}

}  // namespace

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

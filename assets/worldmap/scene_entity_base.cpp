/*
 * Keeps the shared loader in a function-local static, so it is first built on use; the setter
 * swaps it and the getter lends a raw pointer without a share of ownership.
 */
#include "assets/worldmap/scene_entity_base.h"

#include <utility>

#include "assets/worldmap/i_asset_loader.h"
#include "platform/base/no_destructor.h"

namespace {

std::shared_ptr<WorldMapSystem::AssetLoad::IAssetLoader>& EntityAssetLoader() {
    static NoDestructor<std::shared_ptr<WorldMapSystem::AssetLoad::IAssetLoader>> loader;
    return loader.get();
}

}  // namespace

WorldMapSystem::AssetLoad::IAssetLoader* SceneEntityBase::CurAssetLoader() {
    return EntityAssetLoader().get();
}

// Replacing the loader drops this holder's share, so a pointer lent earlier lasts only as long as
// another owner keeps it.
void SceneEntityBase::SetCurAssetLoader(std::shared_ptr<WorldMapSystem::AssetLoad::IAssetLoader> loader) {
    EntityAssetLoader() = std::move(loader);
}

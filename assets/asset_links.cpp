/*
 * Adapts two utility seams to the asset layer with small stateless objects. Installing prepares
 * ResourceManager first, so it is initialised before any caller can reach it through the loader
 * seam.
 */
#include "assets/asset_links.h"

#include <memory>

#include "assets/resource_manager.h"
#include "platform/resource/resources.h"
#include "util/game_entry.h"
#include "util/game_utility_links.h"
#include "util/game_utility_ui_links.h"

namespace {

class FacadeResourceLoader final : public IResourceLoader {
public:
    void Load(std::string_view path, std::function<void(engine::Object*)> onLoaded,
              eResCachePolicy policy) override {
        // The seam's callers hand values (a table load's continuation): nothing of theirs to watch.
        ResourceManager::Load(std::string(path), engine::Unowned(std::move(onLoaded)), policy);
    }
};

class ComponentAssetUnloader final : public IAssetUnloader {
public:
    void UnloadUnusedAssets() override {
        // Without a resource component the request goes straight to the engine, so the seam also
        // works before or without that component.
        if (auto* resource = GameEntry::Resource())
            resource->ForceUnloadUnusedAssets(false);
        else
            engine::Resources::UnloadUnusedAssets();
    }
};

}  // namespace

// The seams share ownership of the adapters, which therefore outlive this call.
void InstallAssetLinks() {
    ResourceManager::EnsureInit();
    GameUtilityUILinks::SetResourceLoader(std::make_shared<FacadeResourceLoader>());
    GameUtilityLinks::SetAssetUnloader(std::make_shared<ComponentAssetUnloader>());
}

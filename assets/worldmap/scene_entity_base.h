#pragma once
// The one loader through which every world-map entity loads and returns its model: set when the
// map starts, else null.

#include <memory>

namespace WorldMapSystem::AssetLoad {
class IAssetLoader;
}

class SceneEntityBase {
public:
    SceneEntityBase() = delete;
    static WorldMapSystem::AssetLoad::IAssetLoader* CurAssetLoader();
    static void SetCurAssetLoader(std::shared_ptr<WorldMapSystem::AssetLoad::IAssetLoader> loader);
};

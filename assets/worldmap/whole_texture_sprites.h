#pragma once
// The sprites a world-map loader hands out over whole loaded textures, one per asset path: made at
// the first sprite request of the path and kept as long as the loader's cache of that path (the
// loader forgets them with it). Each shares its texture with the resource component. Main thread.

#include <memory>
#include <string>
#include <unordered_map>

#include "foundation/patch/patch_hook.h"

namespace engine {
class Object;
class Sprite;
}  // namespace engine

namespace WorldMapSystem::AssetLoad {

class WholeTextureSprites {
public:
    // The path's sprite over the whole texture `asset` (rect from (0, 0) at its size, pivot
    // (0.5, 0.5)); `asset` itself when it is a sprite already; null for null, for another kind of
    // asset and for a texture the resource component does not hold (logged).
    engine::Sprite* For(const std::string& path, engine::Object* asset);
    void Forget(const std::string& path);
    void Clear();

    std::size_t Count() const { return m_sprites.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> m_sprites;
};

}  // namespace WorldMapSystem::AssetLoad

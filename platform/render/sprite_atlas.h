#pragma once
// A sprite atlas: the sprites packed on one texture, found by name. Like sprites, atlases are
// shared assets owned by a shared_ptr; one handed over as a plain Object* is shared again with
// shared_from_this().
//
// SpriteAtlasManager is the engine's late atlas request: a sprite that refers to an atlas nobody
// loaded asks the registered handler for it by name. Main thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/sprite.h"

namespace engine {

class SpriteAtlas : public Object, public std::enable_shared_from_this<SpriteAtlas> {
public:
    // Sprites keep their names; a null sprite is a std::invalid_argument.
    SpriteAtlas(std::string name, std::vector<std::shared_ptr<Sprite>> sprites);
    SpriteAtlas(const SpriteAtlas&) = delete;

    int SpriteCount() const { return static_cast<int>(m_sprites.size()); }
    // The first sprite of that name; null when there is none.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    const std::vector<std::shared_ptr<Sprite>>& GetSprites() const { return m_sprites; }

private:
    std::vector<std::shared_ptr<Sprite>> m_sprites;
};

class SpriteAtlasManager {
public:
    using AtlasCallback = std::function<void(SpriteAtlas*)>;
    using RequestHandler = std::function<void(const std::string& tag, AtlasCallback callback)>;

    SpriteAtlasManager() = delete;

    // The one handler of late requests (atlasRequested); an empty one removes it.
    static void SetAtlasRequested(RequestHandler handler);
    // Raised by the engine for an atlas that is not loaded: false, and the callback is dropped,
    // when no handler is registered.
    static bool RequestAtlas(const std::string& tag, AtlasCallback callback);
    // Late requests raised so far.
    static int RequestCount();
};

}  // namespace engine

#pragma once
// The process-wide registry of sprite atlases by path: one GameAtlasLoader per atlas holds the
// atlas once it arrives, the callbacks waiting for it, and the sprites already taken from it, so a
// sprite asked for again is the same object. Atlases are loaded once under PermanentCache, or
// registered directly by whoever already holds one. Every wait ends: after a failed load waiters
// hear null. A throwing callback is logged and the others still run. Main thread.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/render/sprite_atlas.h"

class GameAtlasLoader {
public:
    using AtlasCallback = std::function<void(engine::SpriteAtlas*)>;

    GameAtlasLoader() = default;

    // The cached sprite, else the atlas's own (cached when found); null without an atlas.
    engine::Sprite* GetSprite(const std::string& spriteName);

    bool isLoading = false;  // a load was started and has not answered (also set when registered)
    std::shared_ptr<engine::SpriteAtlas> atlas;
    std::vector<AtlasCallback> loadCallbacks;  // in request order
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> sprites;
};

// One sprite path's load state, filled and read by the UI widget's sprite setter.
class SpriteLoader {
public:
    SpriteLoader() = default;

    bool isLoading = false;
    std::shared_ptr<engine::Sprite> sprite;
    std::vector<std::function<void(engine::Sprite*)>> loadCallbacks;
};

class UIAtlasMgr {
public:
    using SpriteCallback = std::function<void(engine::Sprite*)>;
    using AtlasCallback = GameAtlasLoader::AtlasCallback;

    UIAtlasMgr() = delete;

    // The sprite at once when the atlas is there, else after its load; null when the load fails
    // (the path stays registered, so the next request loads again) or the atlas lacks the name.
    static void GetAtlasSprite(const std::string& atlasName, const std::string& spriteName,
                               const SpriteCallback& callback);
    // Null when the path is not registered or its atlas has not arrived.
    static engine::Sprite* GetSprite(const std::string& atlasName, const std::string& spriteName);
    // The registered loader, whatever its state; null when there is none.
    static GameAtlasLoader* GetAtlas(const std::string& atlasName);
    // The atlas at once or after its load; null after a failed load, which unregisters the path.
    static void GetAtlas(const std::string& atlasName, const AtlasCallback& callback);
    // Registers an atlas got elsewhere; answers a waiting load at once; never replaces an atlas.
    static void SetAtlas(const std::string& atlasName, engine::SpriteAtlas* atlas);
    // Forgets every atlas; loads in flight answer nobody.
    static void Clear();

    static std::unordered_map<std::string, std::shared_ptr<GameAtlasLoader>>& AtlasComs();

private:
    static std::shared_ptr<GameAtlasLoader> Entry(const std::string& atlasName);
    static void StartLoad(const std::string& atlasName, const std::shared_ptr<GameAtlasLoader>& loader,
                          bool unregisterOnFailure);
};

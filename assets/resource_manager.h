#pragma once
// The one entry through which the game layer loads an asset by its path: the policy cache first,
// else the load merger (or the resource component itself); the loaded asset is recorded under the
// caller's policy and handed to the callback. A request answered from the cache calls back before
// Load returns; any other later, on the main thread. A failure is logged and called back with
// null. Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "assets/async_asset.h"
#include "platform/base/deferred.h"
#include "platform/resource/resource_component.h"
#include "util/e_res_cache_policy.h"

namespace engine {
class Sprite;
class SpriteAtlas;
}  // namespace engine

class ResourceManager {
public:
    // Loads answer later: a callback is handed with its owner (engine::Owned) and skipped once the
    // owner is gone.
    using LoadCallback = engine::Deferred<void(engine::Object*)>;
    using AtlasCallback = engine::Deferred<void(engine::SpriteAtlas*)>;

    ResourceManager() = delete;

    // Settings; every one starts true.
    static inline bool IsFirstCache = true;         // ask the policy cache before loading
    static inline bool IsResBeta = true;            // sprite route: atlases through the atlas registry
    static inline bool IsResFromUIAtlasMgr = true;  // sprite route: sprites through the registry's cache
    static inline bool IsWaitLoader = true;         // merge loads of one path (GameTempLoaderMgr)
    static inline bool IsMemoryUnload = true;       // a closing window drops its id from every asset
    static inline bool IsHeroMemoryUnload = true;   // read by the battle side only

    // Untyped: the loader picks the kind from the path.
    static void Load(const std::string& path, const LoadCallback& callback, eResCachePolicy policy);
    static void Load(const std::string& path, engine::AssetKind type, const LoadCallback& callback,
                     eResCachePolicy policy);
    // Hands the asset over as T (null when it is not a T). A null or empty path throws
    // std::invalid_argument "ptah is null or empty !".
    template <class T>
    static void Load(const std::string& path, const engine::Deferred<void(T*)>& callback,
                     eResCachePolicy policy);
    // Completes with the asset as T, or null (failed, not a T); completed on return when the
    // policy cache held it. The same argument error as Load<T>.
    template <class T>
    static std::shared_ptr<AsyncAsset<T>> AsyncLoad(const std::string& path, eResCachePolicy policy);

    // A sprite through its folder's atlas (recorded under PermanentCache), else the sprite path
    // itself; the policy is accepted and not used. Null when neither gives the sprite.
    static void LoadSprite(const std::string& path, const LoadCallback& callback, eResCachePolicy policy);
    // The folder atlas of a sprite path: "Assets/Art/Atlas/Hero/Head/h01.png" ->
    // "Assets/Art/SpriteAtlas/Hero_Head.spriteatlas"; a path without a folder has none ("").
    static std::string SpriteAtlasPath(std::string_view spritePath);
    // The sprite's name in its atlas: the file name up to its first '.'.
    static std::string SpriteNameOf(std::string_view spritePath);

    // A sprite of a folder atlas: through the registry's sprite cache (the atlas registered there
    // when absent) with IsResFromUIAtlasMgr, else, or when that gives nothing, the atlas's own.
    static engine::Sprite* FolderAtlasSprite(const std::string& atlasPath, engine::SpriteAtlas& atlas,
                                             const std::string& spriteName);

    // Loads one atlas and records it under PermanentCache; a failure or an asset that is not an
    // atlas logs "未找到图集:<path>" and does not call back.
    static void LoadSpriteAtlas(const std::string& atlasPath, const AtlasCallback& callback);
    // The engine's late atlas request: LoadSpriteAtlas of AssetUtility::GetAtlasAsset(name).
    static void RequestAtlas(const std::string& atlasName, const AtlasCallback& callback);

    // Null (and, for names, empty) is ignored.
    static void UnLoadAsset(engine::Object* asset);
    static void UnloadAssetResource(std::string_view assetName);
    static void UnloadAllResource();
    static bool CheckAssetReadyByName(std::string_view assetName);
    static std::optional<std::vector<engine::ResourceInfo>> GetResourceInfosByName(
        std::string_view assetName);
    // The compressed lengths of the listed resource files that are not ready; 0 without a list.
    static std::int64_t GetNoReadyResource(std::string_view assetName);

    // Logs a failed load: "资源加载失败  status ：<status>   errorMessage : <message>   assetName:<name>".
    static void LogLoadFailure(const std::string& assetName, engine::LoadResourceStatus status,
                               const std::string& message);

    // What the facade did since start-up (the client's report).
    struct Stats {
        int requests = 0;  // loads asked of the facade
        int loads = 0;     // of those, sent to the loader
        int hits = 0;      // answered from the policy cache
        int failed = 0;    // answered with a failure
    };
    static const Stats& GetStats();

    // The static initialiser: registers RequestAtlas with the engine. Every operation runs it
    // first; start-up runs it so the engine's requests before any load find the handler.
    static void EnsureInit();

private:
    static void Start(const std::string& path, const engine::AssetKind* type, const LoadCallback& callback,
                      eResCachePolicy policy, bool askCache = true);
    static void SpriteRoute(const std::string& path, const LoadCallback& callback, eResCachePolicy policy);
    static void OnSpriteAtlas(const std::string& path, const std::string& atlasPath, engine::Object* asset,
                              const LoadCallback& callback, eResCachePolicy policy);
    static void LoadSpriteDirect(const std::string& path, const LoadCallback& callback,
                                 eResCachePolicy policy);
    static void CheckPath(const std::string& path);
};

template <class T>
void ResourceManager::Load(const std::string& path, const engine::Deferred<void(T*)>& callback,
                           eResCachePolicy policy) {
    CheckPath(path);
    Load(path, engine::AssetKindOf<T>(), engine::Unowned([callback](engine::Object* asset) {
             if (callback) callback(dynamic_cast<T*>(asset));
         }),
         policy);
}

template <class T>
std::shared_ptr<AsyncAsset<T>> ResourceManager::AsyncLoad(const std::string& path, eResCachePolicy policy) {
    CheckPath(path);
    auto result = std::make_shared<AsyncAsset<T>>();
    Load(path, engine::AssetKindOf<T>(),
         engine::Unowned([result](engine::Object* asset) { result->Completed(dynamic_cast<T*>(asset)); }),
         policy);
    return result;
}

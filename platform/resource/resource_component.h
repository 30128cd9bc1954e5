#pragma once
// The application framework's resource component: loads assets by name from the asset root (loose
// files, or entries of the zip packs of the resource list), keeps each loaded asset once with a
// count of its holders, and answers on the main thread in a later frame: the success handler with
// (name, asset, seconds taken, user data) or the failure handler with (name, status, message,
// user data). Every load ends exactly once.
//
// Kinds by extension (an untyped load takes the first): ".png" a Texture2D or a Sprite over the
// whole texture; ".spriteatlas" a SpriteAtlas and ".prefab" a template (a game object hierarchy,
// copied with Instantiate), both JSON of our own (docs/formats/assets.md); anything else a
// TextAsset. A kind the file cannot give is a TypeError.
//
// Files are read on the engine's workers, or on the calling thread in scripted runs (the answer
// still comes at the next drain), so a scripted run reads in the same order every time.

#include <any>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/ref.h"
#include "platform/io/asset_folder.h"
#include "platform/resource/resource_list.h"
#include "platform/resource/version_list.h"

namespace engine {

class GameObject;
class Material;
class Object;
class SpriteAtlas;
class Sprite;
class TextAsset;
class Texture2D;

enum class AssetKind { TextAsset, Texture2D, Sprite, SpriteAtlas, GameObject, Material, AudioClip };

template <class T>
constexpr AssetKind AssetKindOf();

// "TextAsset", "Texture2D", "Sprite", "SpriteAtlas", "GameObject", "Material", "AudioClip".
std::string_view AssetKindName(AssetKind kind);

enum class LoadResourceStatus { Success, NotExist, NotReady, DependencyError, TypeError, AssetError };

// "Success", "NotExist", "NotReady", "DependencyError", "TypeError", "AssetError".
std::string_view LoadResourceStatusName(LoadResourceStatus status);
// The asset folder's reasons: OutsideRoot is NotExist, ReadError is AssetError.
LoadResourceStatus ToLoadResourceStatus(AssetLoadStatus status);

// HasAsset: 0 means the asset does not exist.
enum class HasAssetResult { NotExist = 0, AssetOnDisk = 1, AssetInPack = 2, NotReady = 3 };

using LoadAssetSuccessCallback = std::function<void(const std::string& assetName, Object* asset,
                                                    float duration, const std::any& userData)>;
using LoadAssetFailureCallback =
    std::function<void(const std::string& assetName, LoadResourceStatus status,
                       const std::string& errorMessage, const std::any& userData)>;

struct LoadAssetCallbacks {
    LoadAssetSuccessCallback success;
    LoadAssetFailureCallback failure;
};

class ResourceComponent {
public:
    // The root is the setting "assets.root" when set, else defaultRoot. Throws ResourceListError
    // for a malformed resource list.
    explicit ResourceComponent(const std::filesystem::path& defaultRoot,
                               AssetFolder::ReadOn readOn = AssetFolder::ReadOn::Workers);
    virtual ~ResourceComponent();
    ResourceComponent(const ResourceComponent&) = delete;
    ResourceComponent& operator=(const ResourceComponent&) = delete;

    const std::filesystem::path& Root() const { return m_root; }
    // The resource variant ("zh-cn", ...) assets are chosen by; empty until set.
    const std::string& CurrentVariant() const { return m_variant; }
    void SetCurrentVariant(std::string_view variant) { m_variant = variant; }
    // How resources reach the game: shipped in the package only, updatable before play, or
    // updatable while playing; Package until set.
    enum class ResourceMode { Unspecified, Package, Updatable, UpdatableWhilePlaying };
    ResourceMode GetResourceMode() const { return m_mode; }
    void SetResourceMode(ResourceMode mode) { m_mode = mode; }
    // The read-only resource folder as text, ending with '/', so a relative path can follow it.
    std::string ReadOnlyPath() const;

    // Untyped: the kind the file's extension gives first.
    // Virtual so a test can stand in for the store.
    virtual void LoadAsset(std::string_view assetName, const LoadAssetCallbacks& callbacks,
                           std::any userData = {});
    virtual void LoadAsset(std::string_view assetName, AssetKind kind, const LoadAssetCallbacks& callbacks,
                           std::any userData = {});

    HasAssetResult HasAsset(std::string_view assetName) const;
    // Drops one hold of a loaded asset; the last frees it (a Ref to it then reads null). Null and
    // objects this component did not load are ignored.
    void UnloadAsset(Object* asset);
    // The owning pointer of a loaded asset, for an object that must keep it alive (a sprite over a
    // loaded texture); null for templates, freed assets and objects this component did not load.
    std::shared_ptr<Object> SharedAsset(const Object* asset) const;
    // Frees every loaded asset read from the resource file `name` (a pack of the list, or the
    // loose file of that asset name), whatever its holds.
    void UnloadResource(std::string_view name);
    void UnloadAllResources();
    // Whether every resource file the asset needs is present with its listed length; false for an
    // unknown asset.
    bool CheckAssetReady(std::string_view assetName) const;
    // The SHA-256 the resource list holds for the asset (64 lower-case hex digits), or nothing; for
    // a read-write resource, the one its list holds.
    virtual std::optional<std::string> AssetSha256(std::string_view assetName) const;
    // The hot update's read-write resources: an asset named by an entry of `list` is read as a loose
    // file of `folder` (the update brought it) instead of from the root. An empty list drops them.
    void SetReadWriteResources(const std::filesystem::path& folder, const VersionList& list);
    // The resource files the asset needs (none for a loose file); nullopt for an unknown asset.
    std::optional<std::vector<ResourceInfo>> GetResourceInfos(std::string_view assetName) const;
    // The garbage-collection step: collect, then unload the assets nothing references.
    void ForceUnloadUnusedAssets(bool performGCCollect);

    struct Counts {
        int requests = 0;  // LoadAsset calls
        int reads = 0;     // loads that read files (the others found the asset loaded)
        int failures = 0;  // loads answered with a failure
        int unloads = 0;   // assets freed
    };
    const Counts& GetCounts() const { return m_counts; }
    int LoadedAssetCount() const { return static_cast<int>(m_loaded.size()); }

    struct Product;  // what a read gives the main thread (resource_component.cpp)

private:
    struct Loaded {
        std::string key;
        std::string resource;           // the pack, or the asset name for a loose file
        std::shared_ptr<Object> owned;  // every kind but templates
        Ref<Object> object;             // the asset; templates are scene objects
        const Object* raw = nullptr;    // its key in m_keys, also once a template is gone
        int holds = 0;
    };
    using Clock = std::chrono::steady_clock;

    void Start(std::string name, AssetKind kind, const LoadAssetCallbacks& callbacks, std::any userData);
    void Finish(const std::string& name, AssetKind kind, Clock::time_point started,
                const LoadAssetCallbacks& callbacks, const std::any& userData, Product product);
    void Fail(const std::string& name, LoadResourceStatus status, const std::string& message,
              const LoadAssetCallbacks& callbacks, const std::any& userData);
    void Free(const std::string& key);
    GameObject* TemplateHolder();

    std::filesystem::path m_root;
    AssetFolder::ReadOn m_readOn;
    std::shared_ptr<const ResourceList> m_list;
    std::filesystem::path m_readWriteFolder;
    std::unordered_map<std::string, std::string> m_readWrite;  // asset -> its SHA-256 (hex)
    std::unordered_map<std::string, Loaded> m_loaded;          // by kind and name
    std::unordered_map<const Object*, std::string> m_keys;     // asset -> its key in m_loaded
    Ref<GameObject> m_templateHolder;                          // inactive parent of loaded templates
    std::shared_ptr<bool> m_alive;                             // answers posted after destruction are dropped
    Counts m_counts;
    std::string m_variant;
    ResourceMode m_mode = ResourceMode::Package;
};

template <class T>
constexpr AssetKind AssetKindOf() {
    if constexpr (std::is_same_v<T, Texture2D>)
        return AssetKind::Texture2D;
    else if constexpr (std::is_same_v<T, Sprite>)
        return AssetKind::Sprite;
    else if constexpr (std::is_same_v<T, SpriteAtlas>)
        return AssetKind::SpriteAtlas;
    else if constexpr (std::is_same_v<T, GameObject>)
        return AssetKind::GameObject;
    else if constexpr (std::is_same_v<T, Material>)
        return AssetKind::Material;
    else if constexpr (std::is_same_v<T, AudioClip>)
        return AssetKind::AudioClip;
    else {
        static_assert(std::is_same_v<T, TextAsset>, "not an asset class the resource component loads");
        return AssetKind::TextAsset;
    }
}

}  // namespace engine

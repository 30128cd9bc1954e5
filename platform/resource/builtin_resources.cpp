// Built-in resources: assets under the content root's "Resources/", read through the asset
// decoder at once and kept by kind, root and path. Templates are built below an inactive kept
// holder on the main thread and answered while their object lives.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/ref.h"
#include "platform/io/text_asset.h"
#include "platform/resource/asset_decoder.h"
#include "platform/resource/resources.h"

namespace engine {
namespace {

// LoadShared locks `mutex` around its two uses of `loaded` and releases it while decoding, so a
// slow decode does not hold up another lookup. LoadBuiltInTemplate takes no lock and relies on
// running on the main thread.
struct BuiltInStore {
    std::mutex mutex;
    // Keyed by the kind as a number, the root and the path as asked, without extension: "ui/logo"
    // as a Texture2D and as a Sprite are two entries, and a changed content root is looked up
    // afresh.
    std::map<std::tuple<int, std::string, std::string>, std::shared_ptr<Object>> loaded;
    // Templates by root and path; their objects belong to the scene's kept set.
    std::map<std::pair<std::string, std::string>, Ref<GameObject>> templates;
    Ref<GameObject> holder;
};

BuiltInStore& BuiltIns() {
    static BuiltInStore store;
    return store;
}

// The extensions a kind is looked for with, in order.
std::vector<std::string_view> BuiltInExtensions(AssetKind kind) {
    // LoadShared takes the first extension whose file exists, so the order decides between files
    // of one name: with logo.png and logo.jpg both present, a Texture2D comes from logo.png.
    switch (kind) {
        case AssetKind::Material:
            return {".mat"};
        case AssetKind::Texture2D:
        case AssetKind::Sprite:
            return {".png", ".jpg", ".jpeg"};
        case AssetKind::SpriteAtlas:
            return {".spriteatlas"};
        case AssetKind::AudioClip:
            return {".wav", ".mp3"};
        case AssetKind::TextAsset:
            return {".txt", ".json", ".bytes"};
        case AssetKind::GameObject:
            return {".prefab"};
    }
    return {};
}

// The inactive kept parent of built-in templates: they wake only in their copies.
GameObject* BuiltInHolder(BuiltInStore& store) {
    if (!store.holder) {
        GameObject* holder = GameObject::Create("[BuiltInTemplates]");
        // Done before a template is built below it: under an active parent its components would
        // wake at once.
        holder->SetActive(false);
        Object::DontDestroyOnLoad(holder);
        store.holder = holder;
    }
    return store.holder.Get();
}

// A template under "Resources/": built once (main thread, a running player), the same object
// while it lives.
GameObject* LoadBuiltInTemplate(std::string_view path) {
    const std::filesystem::path root = ContentRoot::Path() / "Resources";
    BuiltInStore& store = BuiltIns();
    const auto key = std::make_pair(root.string(), std::string(path));
    if (auto found = store.templates.find(key); found != store.templates.end() && found->second)
        return found->second.Get();
    const std::string where = "Resources/" + std::string(path);
    const std::string name = std::string(path) + ".prefab";
    const resource_detail::AssetSource source{root, std::make_shared<const ResourceList>()};
    if (source.Where(name) != HasAssetResult::AssetOnDisk) {
        Debug::LogWarning("Resources.Load: no GameObject at " + where);
        return nullptr;
    }
    if (!Player::Current()) {
        Debug::LogError("Resources.Load: " + where + ": no player runs to hold the template");
        return nullptr;
    }
    try {
        const resource_detail::Decoded decoded = resource_detail::Decode(source, name, AssetKind::GameObject);
        if (!decoded.tmpl) return nullptr;
        GameObject* built =
            resource_detail::BuildTemplate(*decoded.tmpl, BuiltInHolder(store)->GetTransform());
        // Assigned, not emplaced: the entry of a template destroyed since is still in the map, and
        // emplace would leave its null Ref in place.
        store.templates[key] = built;
        return built;
    } catch (const std::exception& e) {
        Debug::LogError("Resources.Load: " + where + ": " + e.what());
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<Object> Resources::LoadShared(std::string_view path, AssetKind kind) {
    const std::filesystem::path root = ContentRoot::Path() / "Resources";
    BuiltInStore& store = BuiltIns();
    const auto key = std::make_tuple(static_cast<int>(kind), root.string(), std::string(path));
    {
        std::lock_guard lock(store.mutex);
        if (auto found = store.loaded.find(key); found != store.loaded.end()) return found->second;
    }
    const std::string where = "Resources/" + std::string(path);
    const std::vector<std::string_view> extensions = BuiltInExtensions(kind);
    // Templates are refused here because they are scene objects with no shared owner; Load sends
    // them to LoadBuiltInTemplate.
    if (extensions.empty() || kind == AssetKind::GameObject) {
        Debug::LogError("Resources.Load: " + where + ": a " + std::string(AssetKindName(kind)) +
                        " is not a built-in resource");
        return nullptr;
    }
    const resource_detail::AssetSource source{root, std::make_shared<const ResourceList>()};
    for (const std::string_view extension : extensions) {
        const std::string name = std::string(path) + std::string(extension);
        if (source.Where(name) != HasAssetResult::AssetOnDisk) continue;
        try {
            std::shared_ptr<Object> asset = resource_detail::Decode(source, name, kind).asset;
            // An empty result ends in the warning below and a throw in an error; neither tries the
            // next extension, so a broken logo.png does not fall back to logo.jpg.
            if (!asset) break;
            std::lock_guard lock(store.mutex);
            // Two callers can both miss and decode the same asset. emplace keeps an entry already
            // there, so both return the first one stored and the later copy is dropped.
            return store.loaded.emplace(key, std::move(asset)).first->second;
        } catch (const std::exception& e) {
            Debug::LogError("Resources.Load: " + where + ": " + e.what());
            return nullptr;
        }
    }
    Debug::LogWarning("Resources.Load: no " + std::string(AssetKindName(kind)) + " at " + where);
    return nullptr;
}

Object* Resources::Load(std::string_view path, AssetKind kind) {
    if (kind == AssetKind::GameObject) return LoadBuiltInTemplate(path);
    // The temporary shared pointer dies here, but the store holds another, which keeps the raw
    // pointer valid until UnloadBuiltIn.
    return LoadShared(path, kind).get();
}

// Assets still shared through LoadShared outlive this, but raw pointers from Load do not keep
// theirs alive. With no player running, the holder is forgotten without being destroyed.
void Resources::UnloadBuiltIn() {
    BuiltInStore& store = BuiltIns();
    std::lock_guard lock(store.mutex);
    store.loaded.clear();
    store.templates.clear();
    if (store.holder && Player::Current()) Object::Destroy(store.holder.Get());
    store.holder = nullptr;
}

}  // namespace engine

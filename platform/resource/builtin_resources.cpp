// Built-in resources: assets under the content root's "Resources/", read through the asset
// decoder at once and kept by kind, root and path.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/io/text_asset.h"
#include "platform/resource/asset_decoder.h"
#include "platform/resource/resources.h"

namespace engine {
namespace {

struct BuiltInStore {
    std::mutex mutex;
    std::map<std::tuple<int, std::string, std::string>, std::shared_ptr<Object>> loaded;
};

BuiltInStore& BuiltIns() {
    static BuiltInStore store;
    return store;
}

// The extensions a kind is looked for with, in order.
std::vector<std::string_view> BuiltInExtensions(AssetKind kind) {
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
            break;
    }
    return {};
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
    if (extensions.empty()) {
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
            if (!asset) break;
            std::lock_guard lock(store.mutex);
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
    return LoadShared(path, kind).get();
}

void Resources::UnloadBuiltIn() {
    BuiltInStore& store = BuiltIns();
    std::lock_guard lock(store.mutex);
    store.loaded.clear();
}

}  // namespace engine

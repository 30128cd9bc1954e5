/*
 * Turns load requests into counted, cached assets and answers them through the main thread's
 * queue. Start looks in m_loaded, then either posts an empty Product or has ReadProduct decode the
 * files, on a worker or on the caller; both ways end in Finish, which stores a new asset, adds a
 * hold and calls the handler. m_loaded and m_keys mirror each other, from key to asset and from
 * asset to key, so an entry has to enter and leave both together, as Finish and Free do. Worker
 * code gets copies of what it needs and writes just the shared Product, which leaves the maps and
 * counters to Start, Finish and the unload calls.
 */
#include "platform/resource/resource_component.h"

#include <exception>
#include <utility>

#include "platform/base/debug_log.h"
#include "platform/base/main_thread.h"
#include "platform/base/thread_pool.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/resource/asset_decoder.h"
#include "platform/resource/resources.h"

namespace engine {

using resource_detail::AssetSource;
using resource_detail::LoadFailure;

// The defaults, not failed and nothing decoded, carry a meaning of their own: Start passes such a
// Product when the asset was already loaded, and Finish reads again if it finds the entry gone.
struct ResourceComponent::Product {
    resource_detail::Decoded decoded;
    bool failed = false;
    LoadResourceStatus status = LoadResourceStatus::Success;
    std::string message;
};

namespace {

// The kind is part of the key, so "a.png" loaded as a Texture2D and as a Sprite gives two entries
// with separate holds, "Texture2D:a.png" and "Sprite:a.png".
std::string KeyOf(AssetKind kind, std::string_view name) {
    return std::string(AssetKindName(kind)) + ":" + std::string(name);
}

// Turns exceptions into fields of the Product, since the answer is given later and perhaps on
// another thread. It touches no component state, which lets a worker run it.
ResourceComponent::Product ReadProduct(const AssetSource& source, const std::string& name, AssetKind kind) {
    ResourceComponent::Product product;
    try {
        product.decoded = resource_detail::Decode(source, name, kind);
    } catch (const LoadFailure& e) {
        product.failed = true;
        product.status = e.Status();
        product.message = e.what();
    } catch (const std::exception& e) {  // out of memory, a failing stream
        product.failed = true;
        product.status = LoadResourceStatus::AssetError;
        product.message = "cannot load '" + name + "': " + e.what();
    }
    return product;
}

// A handler that throws is logged; the load has still ended.
template <class F, class... A>
void Notify(const F& handler, A&&... args) {
    if (!handler) return;
    try {
        handler(std::forward<A>(args)...);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

}  // namespace

std::string_view AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::TextAsset:
            return "TextAsset";
        case AssetKind::Texture2D:
            return "Texture2D";
        case AssetKind::Sprite:
            return "Sprite";
        case AssetKind::SpriteAtlas:
            return "SpriteAtlas";
        case AssetKind::GameObject:
            return "GameObject";
        case AssetKind::Material:
            return "Material";
        case AssetKind::AudioClip:
            return "AudioClip";
    }
    // Reached just by a value outside the enum; the named kinds have all returned above.
    return "TextAsset";
}

std::string_view LoadResourceStatusName(LoadResourceStatus status) {
    switch (status) {
        case LoadResourceStatus::Success:
            return "Success";
        case LoadResourceStatus::NotExist:
            return "NotExist";
        case LoadResourceStatus::NotReady:
            return "NotReady";
        case LoadResourceStatus::DependencyError:
            return "DependencyError";
        case LoadResourceStatus::TypeError:
            return "TypeError";
        case LoadResourceStatus::AssetError:
            return "AssetError";
    }
    return "AssetError";
}

LoadResourceStatus ToLoadResourceStatus(AssetLoadStatus status) {
    switch (status) {
        case AssetLoadStatus::Ok:
            return LoadResourceStatus::Success;
        case AssetLoadStatus::NotExist:
        case AssetLoadStatus::OutsideRoot:
            return LoadResourceStatus::NotExist;
        case AssetLoadStatus::ReadError:
            return LoadResourceStatus::AssetError;
    }
    // A status with no case above counts as an asset error.
    return LoadResourceStatus::AssetError;
}

// The list is read from m_root, so m_root must stay declared before m_list in the class: members
// are initialised in declaration order, whatever the order here.
ResourceComponent::ResourceComponent(const std::filesystem::path& defaultRoot, AssetFolder::ReadOn readOn)
    : m_root(AssetFolder::ConfiguredRoot(defaultRoot)),
      m_readOn(readOn),
      m_list(std::make_shared<const ResourceList>(ResourceList::Read(m_root))),
      m_alive(std::make_shared<bool>(true)) {}

// The flag falls first, so answers still queued are dropped instead of calling Finish on a dead
// object. Templates are freed before the holder they sit under.
ResourceComponent::~ResourceComponent() {
    *m_alive = false;
    UnloadAllResources();
    if (m_templateHolder) Object::Destroy(m_templateHolder.Get());
}

void ResourceComponent::LoadAsset(std::string_view assetName, const LoadAssetCallbacks& callbacks,
                                  std::any userData) {
    Start(std::string(assetName), resource_detail::DefaultKind(assetName), callbacks, std::move(userData));
}

void ResourceComponent::LoadAsset(std::string_view assetName, AssetKind kind,
                                  const LoadAssetCallbacks& callbacks, std::any userData) {
    Start(std::string(assetName), kind, callbacks, std::move(userData));
}

void ResourceComponent::Start(std::string name, AssetKind kind, const LoadAssetCallbacks& callbacks,
                              std::any userData) {
    ++m_counts.requests;
    const auto started = Clock::now();
    // The second test skips an entry whose template was destroyed elsewhere: its Ref reads null,
    // so the asset is read again and Finish clears the old entry.
    if (auto it = m_loaded.find(KeyOf(kind, name)); it != m_loaded.end() && it->second.object) {
        // Already loaded: answered from memory at the next drain, like any load.
        MainThread::Post(Owned(m_alive, [this, name, kind, started, callbacks, userData] {
            Finish(name, kind, started, callbacks, userData, Product{});
        }));
        return;
    }
    ++m_counts.reads;
    // A copy of the root and a share of the list, so a worker can go on reading after the
    // component is gone.
    AssetSource source{m_root, m_list};
    // What the hot update brought is read from the read-write folder, as a loose file.
    if (m_readWrite.count(name))
        source = AssetSource{m_readWriteFolder, std::make_shared<const ResourceList>()};
    auto product = std::make_shared<Product>();
    // Two loads of one asset started close together both miss the cache and both read. The first
    // Finish stores its result; the second finds the entry, drops its own Product and adds a hold.
    auto done = Owned(m_alive, [this, name, kind, started, callbacks, userData, product] {
        Finish(name, kind, started, callbacks, userData, std::move(*product));
    });
    // The read happens at once but the answer is still posted, so a handler does not run inside
    // the LoadAsset call that it belongs to.
    if (m_readOn == AssetFolder::ReadOn::Caller) {
        *product = ReadProduct(source, name, kind);
        MainThread::Post(std::move(done));
        return;
    }
    ThreadPool::Shared().Run([source, name, kind, product] { *product = ReadProduct(source, name, kind); },
                             Deferred<void(std::exception_ptr)>(Unowned(
                                 [done = std::move(done), product, name](std::exception_ptr error) mutable {
                                     // An exception that ReadProduct did not turn into a failure
                                     // arrives here. Without this the Product would look empty and
                                     // Finish would start the read again.
                                     if (error) {
                                         product->failed = true;
                                         product->status = LoadResourceStatus::AssetError;
                                         product->message = "cannot load '" + name + "'";
                                     }
                                     done();
                                 })));
}

void ResourceComponent::Finish(const std::string& name, AssetKind kind, Clock::time_point started,
                               const LoadAssetCallbacks& callbacks, const std::any& userData,
                               Product product) {
    const std::string key = KeyOf(kind, name);
    auto it = m_loaded.find(key);
    // An entry with a live object wins over the Product, even a failed one: the asset is there, so
    // the load succeeds.
    if (it == m_loaded.end() || !it->second.object) {
        if (it != m_loaded.end()) Free(key);  // a template destroyed behind our back
        if (product.failed) return Fail(name, product.status, product.message, callbacks, userData);
        Loaded loaded;
        loaded.key = key;
        // Kept for UnloadResource, which finds the assets to free by comparing this name.
        loaded.resource = AssetSource{m_root, m_list}.ResourceOf(name);
        if (product.decoded.tmpl) {
            try {
                // Tested before TemplateHolder, which would create a game object.
                if (!Player::Current())
                    throw LoadFailure(LoadResourceStatus::AssetError, "no player runs to hold the template");
                GameObject* root =
                    resource_detail::BuildTemplate(*product.decoded.tmpl, TemplateHolder()->GetTransform());
                loaded.object = root;
            } catch (const LoadFailure& e) {
                return Fail(name, e.Status(), "'" + name + "': " + e.what(), callbacks, userData);
            }
        } else if (product.decoded.asset) {
            loaded.owned = std::move(product.decoded.asset);
            loaded.object = loaded.owned.get();
        } else {
            // The asset was freed while its second request waited: read it again.
            --m_counts.requests;
            // Start counts the request again, hence the decrement: 5 goes to 4 and back to 5. The
            // time taken is measured anew from here.
            return Start(name, kind, callbacks, userData);
        }
        // The plain address is kept because the Ref reads null once a template is destroyed, and
        // Free still needs it to find the m_keys entry.
        loaded.raw = loaded.object.Get();
        m_keys[loaded.raw] = key;
        it = m_loaded.emplace(key, std::move(loaded)).first;
    }
    // One hold for each successful answer, given back by UnloadAsset: two loads make 2, the first
    // unload leaves 1, the second reaches 0 and frees the asset.
    ++it->second.holds;
    const float seconds = std::chrono::duration<float>(Clock::now() - started).count();
    // The handler comes last because it may unload this very asset, which would leave `it`
    // dangling.
    Notify(callbacks.success, name, it->second.object.Get(), seconds, userData);
}

void ResourceComponent::Fail(const std::string& name, LoadResourceStatus status, const std::string& message,
                             const LoadAssetCallbacks& callbacks, const std::any& userData) {
    ++m_counts.failures;
    Notify(callbacks.failure, name, status, message, userData);
}

GameObject* ResourceComponent::TemplateHolder() {
    if (!m_templateHolder) {
        // Templates sit below an inactive kept object: they wake only in their copies.
        GameObject* holder = GameObject::Create("[AssetTemplates]");
        holder->SetActive(false);
        Object::DontDestroyOnLoad(holder);
        m_templateHolder = holder;
    }
    return m_templateHolder.Get();
}

HasAssetResult ResourceComponent::HasAsset(std::string_view assetName) const {
    return AssetSource{m_root, m_list}.Where(assetName);
}

void ResourceComponent::UnloadAsset(Object* asset) {
    if (!asset) return;
    const auto k = m_keys.find(asset);
    if (k == m_keys.end()) return;
    auto it = m_loaded.find(k->second);
    // The key is passed by reference out of m_keys, and Free erases that entry; Free must not read
    // `key` after doing so.
    if (it != m_loaded.end() && --it->second.holds <= 0) Free(k->second);
}

std::shared_ptr<Object> ResourceComponent::SharedAsset(const Object* asset) const {
    const auto k = m_keys.find(asset);
    if (k == m_keys.end()) return nullptr;
    const auto it = m_loaded.find(k->second);
    return it == m_loaded.end() ? nullptr : it->second.owned;
}

void ResourceComponent::Free(const std::string& key) {
    auto it = m_loaded.find(key);
    if (it == m_loaded.end()) return;
    // Moved out before the erase, so the owner and the Ref last until the end of the function
    // while both maps already lack the asset.
    Loaded loaded = std::move(it->second);
    m_loaded.erase(it);
    // Only its own: the address of a template destroyed elsewhere may belong to a newer asset.
    if (auto k = m_keys.find(loaded.raw); k != m_keys.end() && k->second == key) m_keys.erase(k);
    ++m_counts.unloads;
    // No owner means a template, which has to be destroyed explicitly. If that has already
    // happened the Ref gives null, the cast gives null and nothing is done.
    if (!loaded.owned) {
        if (GameObject* go = dynamic_cast<GameObject*>(loaded.object.Get())) Object::DestroyImmediate(go);
    }
    // `owned` goes here: a Ref to it reads null unless someone shares it still.
}

void ResourceComponent::UnloadResource(std::string_view name) {
    // Keys are gathered first because Free erases from m_loaded, which would invalidate the
    // iterator of a loop over it.
    std::vector<std::string> keys;
    for (const auto& [key, loaded] : m_loaded)
        if (loaded.resource == name) keys.push_back(key);
    for (const auto& key : keys)
        Free(key);
}

void ResourceComponent::UnloadAllResources() {
    std::vector<std::string> keys;
    for (const auto& [key, loaded] : m_loaded)
        keys.push_back(key);
    for (const auto& key : keys)
        Free(key);
}

bool ResourceComponent::CheckAssetReady(std::string_view assetName) const {
    const auto infos = GetResourceInfos(assetName);
    if (!infos) return false;
    // A loose file gives an empty list, so the loop finds nothing against it and the asset counts
    // as ready.
    for (const auto& info : *infos)
        if (!info.ready) return false;
    return true;
}

std::string ResourceComponent::ReadOnlyPath() const {
    std::string path = m_root.generic_string();
    // "data/res" becomes "data/res/", a path already ending in '/' is unchanged, and an empty root
    // gives "/".
    if (path.empty() || path.back() != '/') path.push_back('/');
    return path;
}

// Replaces the earlier set whole. Assets already in m_loaded stay as they are; the new set affects
// loads that read files from now on.
void ResourceComponent::SetReadWriteResources(const std::filesystem::path& folder, const VersionList& list) {
    static constexpr char kHex[] = "0123456789abcdef";
    m_readWriteFolder = folder;
    m_readWrite.clear();
    for (const VersionListEntry& e : list.entries) {
        if (!VersionList::SafeName(e.name)) continue;
        std::string hex;
        for (const std::uint8_t b : e.sha256) {
            // High half first, then low: the byte 0xAF gives 10 and 15, so "af".
            hex += kHex[b >> 4];
            hex += kHex[b & 15];
        }
        // emplace keeps the first entry when a name is listed twice.
        m_readWrite.emplace(e.name, std::move(hex));
    }
}

std::optional<std::string> ResourceComponent::AssetSha256(std::string_view assetName) const {
    // The read-write list is asked first, as in Start, so the digest belongs to the file a new
    // load would read.
    if (const auto it = m_readWrite.find(std::string(assetName)); it != m_readWrite.end()) return it->second;
    if (const std::string* digest = m_list->Sha256Of(assetName)) return *digest;
    return std::nullopt;
}

std::optional<std::vector<ResourceInfo>> ResourceComponent::GetResourceInfos(
    std::string_view assetName) const {
    const auto packs = m_list->PacksNeeded(assetName);
    // No packs can mean a loose file or an unknown asset; HasAsset tells them apart, giving an
    // empty vector for the first and nullopt for the second.
    if (packs.empty()) {
        if (HasAsset(assetName) == HasAssetResult::NotExist) return std::nullopt;
        return std::vector<ResourceInfo>{};
    }
    std::vector<ResourceInfo> infos;
    for (const auto* pack : packs)
        infos.push_back({pack->name, pack->length, ResourceList::IsReady(m_root, *pack)});
    return infos;
}

void ResourceComponent::ForceUnloadUnusedAssets(bool performGCCollect) {
    if (performGCCollect) GC::Collect();
    Resources::UnloadUnusedAssets();
}

}  // namespace engine

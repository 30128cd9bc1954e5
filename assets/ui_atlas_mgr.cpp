/*
 * Keeps one loader per atlas name and answers requests for atlases and their sprites from it. A
 * request finds or creates the loader; if the atlas is there the callback runs inside the call,
 * otherwise it is queued and a load is started unless one is running. When the load ends, the
 * result is stored and the queue is answered in call order, with null after a failure. SetAtlas
 * can supply an atlas from outside, and Clear drops everything. Pending loads hold loaders only
 * weakly, so they cannot keep a cleared one alive.
 */
#include "assets/ui_atlas_mgr.h"

#include <exception>
#include <utility>

#include "assets/resource_manager.h"
#include "foundation/patch/patch_hook.h"
#include "util/p.h"

namespace {

// Turns a raw pointer into a share of the existing ownership. The atlas must already be owned by a
// shared_ptr, or shared_from_this throws; null stays null.
std::shared_ptr<engine::SpriteAtlas> Share(engine::SpriteAtlas* atlas) {
    return atlas ? atlas->shared_from_this() : nullptr;
}

// Takes the list first, so a callback that asks again queues for the next load, not this pass.
void AnswerAll(GameAtlasLoader& loader, engine::SpriteAtlas* atlas) {
    auto callbacks = std::exchange(loader.loadCallbacks, {});
    for (const auto& callback : callbacks) {
        // The try is inside the loop, so one throwing callback is logged and the rest still run.
        try {
            callback(atlas);
        } catch (...) {
            P::LogException(std::current_exception());
        }
    }
}

}  // namespace

// Sprites are kept by name, so repeated calls return the same object, and the raw pointer stays
// valid as long as this map holds it. A name that is not found is not remembered and is looked up
// again next time.
engine::Sprite* GameAtlasLoader::GetSprite(const std::string& spriteName) {
    RW_PATCH(GameAtlasLoader, GetSprite, spriteName);
    if (const auto it = sprites.find(spriteName); it != sprites.end()) return it->second.get();
    if (!atlas) return nullptr;
    auto sprite = atlas->GetSprite(spriteName);
    if (!sprite) return nullptr;
    auto* raw = sprite.get();
    sprites.emplace(spriteName, std::move(sprite));
    return raw;
}

// Created on first use, so it does not depend on the order in which static objects are
// initialised.
std::unordered_map<std::string, std::shared_ptr<GameAtlasLoader>>& UIAtlasMgr::AtlasComs() {
    static std::unordered_map<std::string, std::shared_ptr<GameAtlasLoader>> coms;
    return coms;
}

// Creates the loader if the name is new, unlike the plain lookups, which use find and leave the
// map alone. Returning a shared pointer keeps the loader alive even if a callback clears the
// registry.
std::shared_ptr<GameAtlasLoader> UIAtlasMgr::Entry(const std::string& atlasName) {
    auto& slot = AtlasComs()[atlasName];
    if (!slot) slot = std::make_shared<GameAtlasLoader>();
    return slot;
}

// The failure mode belongs to the request that started the load; one that joins later returns at
// the first check and its own flag has no effect.
void UIAtlasMgr::StartLoad(const std::string& atlasName, const std::shared_ptr<GameAtlasLoader>& loader,
                           bool unregisterOnFailure) {
    if (loader->isLoading) return;
    // Set before the call because a load may answer inside it; set afterwards, it would undo the
    // reset in the callback.
    loader->isLoading = true;
    std::weak_ptr<GameAtlasLoader> weak = loader;
    ResourceManager::Load(atlasName, engine::AssetKind::SpriteAtlas,
                          engine::Unowned([weak, atlasName, unregisterOnFailure](engine::Object* asset) {
                              const auto loader = weak.lock();
                              if (!loader) return;  // cleared meanwhile
                              loader->isLoading = false;
                              auto* atlas = dynamic_cast<engine::SpriteAtlas*>(asset);
                              if (atlas || unregisterOnFailure) loader->atlas = Share(atlas);
                              if (!atlas && unregisterOnFailure) {
                                  const auto it = AtlasComs().find(atlasName);
                                  // Erases only if the name still leads to this loader, since
                                  // after a clear a new one may have taken its place. The locked
                                  // pointer keeps this loader alive for the answers below.
                                  if (it != AtlasComs().end() && it->second == loader) AtlasComs().erase(it);
                              }
                              AnswerAll(*loader, loader->atlas.get());
                          }),
                          eResCachePolicy::PermanentCache);
}

void UIAtlasMgr::GetAtlasSprite(const std::string& atlasName, const std::string& spriteName,
                                const SpriteCallback& callback) {
    RW_PATCH_STATIC(UIAtlasMgr, GetAtlasSprite, atlasName, spriteName, callback);
    const auto loader = Entry(atlasName);
    if (loader->atlas) {
        if (callback) callback(loader->GetSprite(spriteName));
        return;
    }
    std::weak_ptr<GameAtlasLoader> weak = loader;
    // Ignores the atlas passed in and asks the loader instead, so the sprite ends up in the
    // loader's own map.
    loader->loadCallbacks.emplace_back([weak, spriteName, callback](engine::SpriteAtlas*) {
        const auto self = weak.lock();
        if (callback) callback(self ? self->GetSprite(spriteName) : nullptr);
    });
    // Comes after the callback is queued, so a load that answers at once still finds it. With
    // false, a failed load leaves the entry registered.
    StartLoad(atlasName, loader, false);
}

engine::Sprite* UIAtlasMgr::GetSprite(const std::string& atlasName, const std::string& spriteName) {
    RW_PATCH_STATIC(UIAtlasMgr, GetSprite, atlasName, spriteName);
    const auto it = AtlasComs().find(atlasName);
    return it == AtlasComs().end() ? nullptr : it->second->GetSprite(spriteName);
}

// A loader may be returned before its atlas has arrived; null means that the name has no entry.
GameAtlasLoader* UIAtlasMgr::GetAtlas(const std::string& atlasName) {
    RW_PATCH_STATIC_OVERLOAD(UIAtlasMgr, GetAtlas, 0, atlasName);
    const auto it = AtlasComs().find(atlasName);
    return it == AtlasComs().end() ? nullptr : it->second.get();
}

void UIAtlasMgr::GetAtlas(const std::string& atlasName, const AtlasCallback& callback) {
    RW_PATCH_STATIC_OVERLOAD(UIAtlasMgr, GetAtlas, 1, atlasName, callback);
    const auto loader = Entry(atlasName);
    if (loader->atlas) {
        if (callback) callback(loader->atlas.get());
        return;
    }
    loader->loadCallbacks.emplace_back([callback](engine::SpriteAtlas* atlas) {
        if (callback) callback(atlas);
    });
    StartLoad(atlasName, loader, true);
}

void UIAtlasMgr::SetAtlas(const std::string& atlasName, engine::SpriteAtlas* atlas) {
    RW_PATCH_STATIC(UIAtlasMgr, SetAtlas, atlasName, atlas);
    if (!atlas) return;
    auto& slot = AtlasComs()[atlasName];
    if (!slot) {
        slot = std::make_shared<GameAtlasLoader>();
        slot->isLoading = true;
        slot->atlas = Share(atlas);
        return;
    }
    // An existing entry accepts an atlas only while its load is pending and none is stored.
    if (!slot->isLoading || slot->atlas) return;  // the first atlas stays
    slot->atlas = Share(atlas);
    const auto loader = slot;  // the callbacks may touch the map
    AnswerAll(*loader, loader->atlas.get());
}

void UIAtlasMgr::Clear() {
    RW_PATCH_STATIC(UIAtlasMgr, Clear);
    // Empties each loader as well as the map, so anyone still holding a loader finds no callbacks,
    // sprites or atlas in it. Raw sprite pointers handed out earlier are no longer kept alive from
    // here.
    for (auto& [name, loader] : AtlasComs()) {
        loader->loadCallbacks.clear();
        loader->sprites.clear();
        loader->atlas.reset();
    }
    AtlasComs().clear();
}

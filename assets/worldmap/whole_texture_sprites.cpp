/*
 * Finds or makes the sprite that covers a whole texture and keeps it under its asset path. For
 * tries the asset as a sprite, then the kept sprite, and last builds a new one over the owner's
 * share of the texture; Forget and Clear let the kept ones go. A raw pointer to a kept sprite
 * gives its holder no ownership, so it must not be used after the path is forgotten unless
 * something else shares the sprite.
 */
#include "assets/worldmap/whole_texture_sprites.h"

#include <exception>
#include <utility>

#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/resource/resource_component.h"
#include "util/game_entry.h"
#include "util/p.h"

namespace WorldMapSystem::AssetLoad {

engine::Sprite* WholeTextureSprites::For(const std::string& path, engine::Object* asset) {
    RW_PATCH(WholeTextureSprites, For, path, asset);
    // dynamic_cast of null gives null, so a null asset falls through both casts to the null
    // return.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(asset)) return sprite;
    auto* texture = dynamic_cast<engine::Texture2D*>(asset);
    if (!texture) return nullptr;
    // If the path now brings another texture, the kept sprite no longer matches and is replaced
    // below.
    if (auto it = m_sprites.find(path); it != m_sprites.end() && it->second->Texture().get() == texture)
        return it->second.get();
    // The sprite shares the texture, so it must come from its owner, not be wrapped around it.
    engine::ResourceComponent* resource = GameEntry::Resource();
    auto shared =
        resource ? std::dynamic_pointer_cast<engine::Texture2D>(resource->SharedAsset(texture)) : nullptr;
    if (!shared) {
        P::LogError("no sprite over " + path + ": its texture is not held by the resource component");
        return nullptr;
    }
    try {
        const engine::Rect whole{0.0f, 0.0f, static_cast<float>(texture->Width()),
                                 static_cast<float>(texture->Height())};
        auto sprite = engine::Sprite::Create(std::move(shared), whole, engine::Vector2{0.5f, 0.5f});
        sprite->SetName(texture->Name());
        // Taken before the move, which leaves sprite empty.
        engine::Sprite* made = sprite.get();
        m_sprites[path] = std::move(sprite);
        return made;
    } catch (...) {
        P::LogException(std::current_exception());
        return nullptr;
    }
}

void WholeTextureSprites::Forget(const std::string& path) {
    RW_PATCH(WholeTextureSprites, Forget, path);
    m_sprites.erase(path);
}

void WholeTextureSprites::Clear() {
    RW_PATCH(WholeTextureSprites, Clear);
    m_sprites.clear();
}

}  // namespace WorldMapSystem::AssetLoad

/*
 * Finds an atlas's sprites by a linear name search and passes late atlas requests to a single
 * process-wide handler.
 */
#include "platform/render/sprite_atlas.h"

#include <stdexcept>
#include <utility>

namespace engine {
namespace {

struct AtlasRequests {
    SpriteAtlasManager::RequestHandler handler;
    int count = 0;
};

AtlasRequests& Requests() {
    static AtlasRequests requests;
    return requests;
}

}  // namespace

SpriteAtlas::SpriteAtlas(std::string name, std::vector<std::shared_ptr<Sprite>> sprites)
    : m_sprites(std::move(sprites)) {
    SetName(std::move(name));
    // The parameter has been moved from, so the check reads the member; the name is set earlier
    // because the message uses it.
    for (const auto& sprite : m_sprites)
        if (!sprite) throw std::invalid_argument("SpriteAtlas: null sprite in '" + Name() + "'");
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    for (const auto& sprite : m_sprites)
        if (sprite->Name() == name) return sprite;
    return nullptr;
}

void SpriteAtlasManager::SetAtlasRequested(RequestHandler handler) {
    Requests().handler = std::move(handler);
}

bool SpriteAtlasManager::RequestAtlas(const std::string& tag, AtlasCallback callback) {
    auto& requests = Requests();
    // Counted before the handler test, so unanswered requests count as well.
    ++requests.count;
    if (!requests.handler) return false;
    requests.handler(tag, std::move(callback));
    // True means only that a handler received the request, not that the callback has run.
    return true;
}

int SpriteAtlasManager::RequestCount() {
    return Requests().count;
}

}  // namespace engine

/*
 * Sets a sprite on an image straight from the map when the path has a non-null entry; otherwise a
 * coroutine started on the image awaits the load, stores the result in the map and then sets it.
 */
#include "assets/resource_manager_extend.h"

#include <stdexcept>

#include "assets/resource_manager.h"
#include "foundation/patch/patch_hook.h"
#include "util/p.h"

std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>& ResourceManagerExtend::dic() {
    static std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> sprites;
    return sprites;
}

void ResourceManagerExtend::Setsprite(engine::Image* image, const std::string& spritePath) {
    RW_PATCH_STATIC(ResourceManagerExtend, Setsprite, image, spritePath);
    if (!image) return;
    if (spritePath.empty()) {
        P::LogException(std::invalid_argument("ptah is null or empty !"));
        return;
    }
    // A null entry counts as a miss, so a path whose load failed is tried again on the next call.
    if (const auto it = dic().find(spritePath); it != dic().end() && it->second) {
        image->SetSprite(it->second);
        return;
    }
    image->StartCoroutine(LoadAndSet(image, spritePath));
}

// Both arguments are held by value, since the coroutine runs on after Setsprite returns.
engine::Coroutine ResourceManagerExtend::LoadAndSet(engine::Ref<engine::Image> image,
                                                    std::string spritePath) {
    auto loading = ResourceManager::AsyncLoad<engine::Sprite>(spritePath, eResCachePolicy::PermanentCache);
    auto wait = loading->GetAwaiter();
    engine::Sprite* sprite = co_await wait;
    auto shared = sprite ? sprite->shared_from_this() : nullptr;
    dic()[spritePath] = shared;
    if (image) image->SetSprite(std::move(shared));
}

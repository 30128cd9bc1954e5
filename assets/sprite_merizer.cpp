/*
 * Answers a sprite request from the map or by a download, and sweeps the map on both paths. A
 * finished download stores its sprite before the caller's callback runs, so a request made from
 * inside that callback already finds the entry.
 */
#include "assets/sprite_merizer.h"

#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/render/sprite.h"

SpriteMerizer::SpriteMerizer() : m_self(std::make_shared<SpriteMerizer*>(this)) {
    RW_PATCH_CTOR(SpriteMerizer);
}

bool SpriteMerizer::TryGetValue(std::string_view url, SpriteCallback callback) {
    RW_PATCH(SpriteMerizer, TryGetValue, url, callback);
    if (auto it = DicSpriteMerizer.find(url); it != DicSpriteMerizer.end()) {
        std::shared_ptr<engine::Sprite> sprite = it.value().GetSprite();
        // The sprite is held by its own pointer and the iterator is not used again, so the
        // callback may make requests that change the map.
        if (callback) callback(std::move(sprite));
        Clear();
        return true;
    }
    LoadSprite(url, std::move(callback));
    Clear();
    return false;
}

void SpriteMerizer::LoadSprite(std::string_view url, SpriteCallback callback) {
    RW_PATCH(SpriteMerizer, LoadSprite, url, callback);
    DownloadSprite(url, [cache = std::weak_ptr<SpriteMerizer*>(m_self), url = std::string(url),
                         callback = std::move(callback)](std::shared_ptr<engine::Sprite> sprite) {
        // The cache may be destroyed while the download runs; then nothing is stored, but the
        // caller still gets the sprite.
        if (auto self = cache.lock()) (*self)->OnSaveSpriteInfo(url, sprite);
        if (callback) callback(std::move(sprite));
    });
}

void SpriteMerizer::OnSaveSpriteInfo(std::string_view url, std::shared_ptr<engine::Sprite> sp) {
    RW_PATCH(SpriteMerizer, OnSaveSpriteInfo, url, sp);
    MSpriteInfo info;
    info.SetSprite(std::move(sp));
    DicSpriteMerizer.insert_or_assign(std::string(url), std::move(info));
}

void SpriteMerizer::Clear() {
    RW_PATCH(SpriteMerizer, Clear);
    // This pass only collects: erasing here would move the last entry under the running iterator.
    for (auto it = DicSpriteMerizer.begin(); it != DicSpriteMerizer.end(); ++it)
        if (it.value().CanDel()) clearData.push_back(it->first);
    // The order of the entries never shows: the last one fills the gap.
    for (const std::string& url : clearData)
        DicSpriteMerizer.unordered_erase(url);
    clearData.clear();
}

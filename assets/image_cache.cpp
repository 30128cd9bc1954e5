/*
 * Shows an atlas sprite at once when the registry already has it, and otherwise requests it and
 * applies it on arrival if it is still wanted.
 */
#include "assets/image_cache.h"

#include "assets/ui_atlas_mgr.h"
#include "platform/core/ref.h"

void ImageCache::SetAtlasSprite(const std::string& atlasName_, const std::string& spriteName_,
                                bool isNativeSiva) {
    RW_PATCH(ImageCache, SetAtlasSprite, atlasName_, spriteName_, isNativeSiva);
    // Repeating the current names does nothing, even while their sprite is still on its way.
    if (atlasName_ == atlasName && spriteName_ == spriteName) return;
    atlasName = atlasName_;
    spriteName = spriteName_;
    if (engine::Sprite* sprite = UIAtlasMgr::GetSprite(atlasName, spriteName))
        return Apply(sprite, isNativeSiva);
    // The image may be destroyed before the answer, so the callback holds a Ref and checks it
    // instead of using this.
    engine::Ref<ImageCache> self(this);
    const std::string wanted = spriteName;
    UIAtlasMgr::GetAtlasSprite(atlasName, spriteName, [self, wanted, isNativeSiva](engine::Sprite* sprite) {
        ImageCache* image = self.Get();
        // A later request for another sprite wins; a failed load keeps the shown sprite.
        if (!image || !sprite || image->spriteName != wanted) return;
        image->Apply(sprite, isNativeSiva);
    });
}

void ImageCache::Apply(engine::Sprite* sprite, bool isNativeSiva) {
    RW_PATCH(ImageCache, Apply, sprite, isNativeSiva);
    // When the sprite is already shown, the size is left alone too, whatever isNativeSiva says.
    if (Sprite().get() == sprite) return;
    SetSprite(sprite->shared_from_this());
    if (isNativeSiva) SetNativeSize();
}

#pragma once
// A UI image that shows a named sprite of a named atlas, fetched through the atlas registry. The
// latest request wins: a sprite arriving for an earlier name is not shown. When the atlas or the
// sprite cannot be had, the image keeps the sprite it shows.

#include <string>

#include "foundation/patch/patch_hook.h"
#include "platform/ui/graphic.h"

class ImageCache : public engine::Image {
public:
    // isNativeSiva: resize the image to the sprite's native size when a sprite is set.
    void SetAtlasSprite(const std::string& atlasName_, const std::string& spriteName_, bool isNativeSiva);

    std::string atlasName;
    std::string spriteName;

private:
    void Apply(engine::Sprite* sprite, bool isNativeSiva);
};

#pragma once
// Carries an atlas set on its scene object and hands it to the atlas registry when it wakes, so
// sprites of that atlas are served without a load.

#include <memory>
#include <string>

#include "platform/core/mono_behaviour.h"
#include "platform/render/sprite_atlas.h"

class UIAtlasCache : public engine::MonoBehaviour {
public:
    void Awake() override;

    std::string atlasName;
    std::shared_ptr<engine::SpriteAtlas> atlas;
};

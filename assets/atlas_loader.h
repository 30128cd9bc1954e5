#pragma once
// The atlas request point some templates carry; it does nothing on this platform (atlases come
// through the registry and the engine's late request instead).

#include <functional>
#include <string>

#include "platform/render/sprite_atlas.h"
#include "util/abs_com_mono.h"

class AtlasLoader : public AbsComMono {
public:
    void OnEnable() override;
    void OnDisable() override;
    void RequestAtlas(const std::string& path, const std::function<void(engine::SpriteAtlas*)>& callback);
};

/*
 * Each body is just its patch hook: RequestAtlas itself does not run the callback it is given.
 */
#include "assets/atlas_loader.h"

void AtlasLoader::OnEnable() {
    RW_PATCH(AtlasLoader, OnEnable);
}

void AtlasLoader::OnDisable() {
    RW_PATCH(AtlasLoader, OnDisable);
}

void AtlasLoader::RequestAtlas(const std::string& path,
                               const std::function<void(engine::SpriteAtlas*)>& callback) {
    RW_PATCH(AtlasLoader, RequestAtlas, path, callback);
}

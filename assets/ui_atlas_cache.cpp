/*
 * Registers the component's atlas on waking, provided both name and atlas are set.
 */
#include "assets/ui_atlas_cache.h"

#include "assets/ui_atlas_mgr.h"
#include "foundation/patch/patch_hook.h"

void UIAtlasCache::Awake() {
    RW_PATCH(UIAtlasCache, Awake);
    if (!atlasName.empty() && atlas) UIAtlasMgr::SetAtlas(atlasName, atlas.get());
}

/*
 * Hands the screen over to the map camera while the map is up and takes it back afterwards.
 * OnActive and clear are a pair sharing the saved mask and its flag; OnDestroy simply runs clear.
 */
#include "worldmap/core/things/world_map_launch.h"

#include "foundation/patch/patch_hook.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/scene_element_ctrl.h"

void WorldMapLaunch::OnActive() {
    RW_PATCH(WorldMapLaunch, OnActive);
    SceneElementCtrl::Start(MapCamera.Get());
    if (engine::Camera* main = engine::Camera::Main()) {
        // Read before the mask is replaced below, since this copy is the single source for the
        // restore in clear.
        m_oldCullingMask = main->CullingMask();
        m_hasOldCullingMask = true;
        main->SetCullingMask(engine::LayerMask::GetMask({"Nothing"}));
    }
}

void WorldMapLaunch::clear() {
    RW_PATCH(WorldMapLaunch, clear);
    if (engine::Camera* main = engine::Camera::Main(); main && m_hasOldCullingMask)
        main->SetCullingMask(m_oldCullingMask);
    // Dropping the flag makes a repeated clear, such as a direct call followed by OnDestroy, leave
    // the main camera's mask alone.
    m_hasOldCullingMask = false;
    m_oldCullingMask = -1;
    SceneElementCtrl::Instance().OnDestroy();
    SceneElementRegistry::Clear();
    SceneActiveElementRegistry::Clear();
    WorldMapLinks::City().DestroyCityBuildManager();
    ZluaMgr::Instance().FirLuaMsg("WorldMapSceneUnload", {});
}

void WorldMapLaunch::OnDestroy() {
    RW_PATCH(WorldMapLaunch, OnDestroy);
    clear();
}

void WorldMapCtrl::Awake() {
    RW_PATCH(WorldMapCtrl, Awake);
    engine::Object::DontDestroyOnLoad(GetGameObject());
}

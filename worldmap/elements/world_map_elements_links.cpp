#include "worldmap/elements/world_map_elements_links.h"

#include "foundation/patch/patch_hook.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/e_element_cull_type.h"
#include "worldmap/elements/map_world_resize_mgr.h"
#include "worldmap/elements/scene_element_asset.h"
#include "worldmap/elements/scene_element_ctrl.h"

void WorldMapElementsLinks::RemoveFromBlockCulling(Game::SceneCull::ISceneObject* cullObject) {
    RW_PATCH(WorldMapElementsLinks, RemoveFromBlockCulling, cullObject);
    SceneElementCtrl::Remove(cullObject, static_cast<std::int32_t>(eElementCullType::Block));
}

std::shared_ptr<ISceneElementAssetHandle> WorldMapElementsLinks::MakeElementAsset() {
    RW_PATCH(WorldMapElementsLinks, MakeElementAsset);
    return std::make_shared<SceneElementAsset>();
}

void WorldMapElementsLinks::UpdateCullMask(std::int32_t zoomType) {
    RW_PATCH(WorldMapElementsLinks, UpdateCullMask, zoomType);
    SceneElementCtrl::UpdateCullMask(zoomType);
}

void WorldMapElementsLinks::ResizeZoomTypeChange(std::int32_t zoomType) {
    RW_PATCH(WorldMapElementsLinks, ResizeZoomTypeChange, zoomType);
    MapWorldResizeMgr::Instance().CameraZoomChange(zoomType);
}

void WorldMapElementsLinks::ResizeCameraSize(float size) {
    RW_PATCH(WorldMapElementsLinks, ResizeCameraSize, size);
    MapWorldResizeMgr& resize = MapWorldResizeMgr::Instance();
    resize.SetCurrentCameraSize(size);
    resize.resize(size);
}

void WorldMapElementsLinks::AddResizeElement(IWorldMapResize* element) {
    RW_PATCH(WorldMapElementsLinks, AddResizeElement, element);
    MapWorldResizeMgr::Instance().AddElement(element);
}

float WorldMapElementsLinks::GetScaleSizeByCameraY(float cameraY, ZoomScaleType type,
                                                   const std::map<std::int32_t, float>& worldMapAngleOfView) {
    RW_PATCH(WorldMapElementsLinks, GetScaleSizeByCameraY, cameraY, type, worldMapAngleOfView);
    return MapWorldResizeMgr::Instance().GetScaleSizeByCameraY(
        cameraY, type, worldMapAngleOfView.empty() ? nullptr : &worldMapAngleOfView);
}

float WorldMapElementsLinks::CurrentCameraSize() {
    RW_PATCH(WorldMapElementsLinks, CurrentCameraSize);
    return MapWorldResizeMgr::Instance().CurrentCameraSize();
}

void WorldMapElementsLinks::AddToStreaming(Game::SceneCull::ISceneObject* cullObject, std::int32_t cullType) {
    RW_PATCH(WorldMapElementsLinks, AddToStreaming, cullObject, cullType);
    SceneElementCtrl::Add(cullObject, cullType);
}

void WorldMapElementsLinks::RemoveFromStreaming(Game::SceneCull::ISceneObject* cullObject,
                                                std::int32_t cullType) {
    RW_PATCH(WorldMapElementsLinks, RemoveFromStreaming, cullObject, cullType);
    SceneElementCtrl::Remove(cullObject, cullType);
}

void WorldMapElementsLinks::ResetStreamingPos(Game::SceneCull::ISceneObject* cullObject,
                                              std::int32_t cullType) {
    RW_PATCH(WorldMapElementsLinks, ResetStreamingPos, cullObject, cullType);
    SceneElementCtrl::ResetPos(cullObject, cullType);
}

namespace WorldmapElements {

void Startup() {
    WorldMapLinks::SetElements(std::make_shared<WorldMapElementsLinks>());
}

void Reset() {
    WorldMapLinks::SetElements(nullptr);
    SceneElementCtrl::SetMapLinks(nullptr);
}

}  // namespace WorldmapElements

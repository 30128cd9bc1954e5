#pragma once
// What the map core reaches of this library (IWorldMapElementsLinks): element streaming (add,
// remove, re-position, the cull mask of a zoom level, block culling), the attachment handles and
// the resize manager (a new zoom level, a new camera height, the scale for a height). It keeps
// the element base's GPU step (WorldMapRenderLinks).

#include <cstdint>
#include <map>
#include <memory>

#include "worldmap/elements/base/world_map_render_links.h"

class WorldMapElementsLinks : public WorldMapRenderLinks {
public:
    void RemoveFromBlockCulling(Game::SceneCull::ISceneObject* cullObject) override;
    std::shared_ptr<ISceneElementAssetHandle> MakeElementAsset() override;
    void UpdateCullMask(std::int32_t zoomType) override;
    void ResizeZoomTypeChange(std::int32_t zoomType) override;
    void ResizeCameraSize(float size) override;
    void AddResizeElement(IWorldMapResize* element) override;
    float GetScaleSizeByCameraY(float cameraY, ZoomScaleType type,
                                const std::map<std::int32_t, float>& worldMapAngleOfView) override;
    float CurrentCameraSize() override;
    void AddToStreaming(Game::SceneCull::ISceneObject* cullObject, std::int32_t cullType) override;
    void RemoveFromStreaming(Game::SceneCull::ISceneObject* cullObject, std::int32_t cullType) override;
    void ResetStreamingPos(Game::SceneCull::ISceneObject* cullObject, std::int32_t cullType) override;
    bool CreateRoadElement(const Game::DB::map_road& road) override;
    bool CreateRoadElement(const Game::DB::map_road& road, engine::Vector2Int center,
                           engine::Vector2Int size) override;
    bool CreateObstacleElement(const Game::DB::map_obstacle& obstacle) override;
};

namespace WorldmapElements {

// Installs the links (after WorldmapElementBase::Startup, whose GPU step they keep) and registers
// this library's element classes with the element factory.
void Startup();
void RegisterElementClasses();
void Reset();

}  // namespace WorldmapElements

#pragma once
// The map loader's GPU step: after the map data it loads the grid render's template
// ("MapGridPrefab" or "MapGridPrefab_King") and the road render's ("RoadPrefab"), built-in
// resources under "Resources/", through the world map's instance loader, and initialises each
// render when its template arrives (a later frame) with the map camera (the one set here, else
// the main camera). The renders made last
// and the road render's status handle stay reachable for the map and its tests.

#include <memory>

#include "platform/core/ref.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/base/map_grid_render.h"
#include "worldmap/elements/base/road_render.h"

class WorldMapRenderLinks : public IWorldMapElementsLinks {
public:
    // The road render's initial states (all 3), as the loader keeps them; writes go through
    // RoadStatus() once the road render is up.
    std::vector<std::int32_t> InitMapRenders(std::string_view gridPrefab, const Game::DB::gridInfo_tb* grid,
                                             Game::DB::SceneType sceneType,
                                             const std::vector<engine::Vector3>& roadPoints) override;

    // The map camera sits above this library; it is handed in while it exists.
    void SetMapCamera(engine::Camera* camera) { m_camera = engine::Ref<engine::Camera>(camera); }

    MapGridRender* GridRender() const { return m_grid.Get(); }
    RoadRender* Road() const { return m_road.Get(); }
    const RoadRenderStatus& RoadStatus() const { return m_roadStatus; }

private:
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<MapGridRender> m_grid;
    engine::Ref<RoadRender> m_road;
    RoadRenderStatus m_roadStatus;
};

namespace WorldmapElementBase {

// Registers the element base's component classes, template fields and script surface, and
// installs the map loader's GPU step.
void Startup();
void Reset();

}  // namespace WorldmapElementBase

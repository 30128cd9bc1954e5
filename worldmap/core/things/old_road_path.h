#pragma once
// OldRoadPath (kind 57): a road drawn as a row of road-point models. Shown, it takes a road-point
// path from the road controller and holds its scene object as its model; the camera-height band
// chooses how many points show (every n-th, twice as sparse and large on a road of RoadScale 1)
// and the zoom their scale; a slot change of one of its two cities together with a league-area
// change recomputes the road's look. Hidden, the path goes back to the controller.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "worldmap/elements/base/element_data_kinds.h"
#include "worldmap/elements/scene_things_data.h"
#include "worldmap/elements/world_map_resize_element.h"

class MapRoadPointPath;

namespace GameMap::Things {

struct RoadTypeChange {
    bool condition1 = false;
    bool condition2 = false;
};

class OldRoadPath : public WorldMapResizeElement<RoadPathData> {
    using Base = WorldMapResizeElement<RoadPathData>;

public:
    static constexpr const char* WorldMap_LeagueArea_Change = "WorldMap_LeagueArea_Change";
    static constexpr float NeedExpandRoadSize = 1.0f;

    explicit OldRoadPath(std::shared_ptr<const IMapPosTramsform> tramsform);
    ~OldRoadPath() override;

    void OnHide() override;
    void Recive() override;
    void OnEntityLoadedAfer() override;
    bool LoadObject(bool reload) override;
    void Resize(float cameraY, float size) override;
    ZoomScaleType GetZoomScaleType() override;

    void SlotChangeEvent(std::int32_t slotId);
    void OnWorldMapLeagueAreaChange();
    void checkRoadType();

    engine::Ref<MapRoadPointPath> cityRoad;  // the controller's pooled path
    bool isInit = false;
    std::int32_t intervalNum = -1;
    RoadTypeChange roadTypeChange;
    float ExpandRoadSize = 0.0f;
    std::vector<SceneThingsData::RoadInterval> roadInterval;

private:
    void OnRoadPointPath(MapRoadPointPath* path);
    void CompleteWith(engine::GameObject* obj);
    void GiveBackRoad();
    // Path callbacks that outlive the road do nothing.
    std::shared_ptr<OldRoadPath*> m_alive;
};

}  // namespace GameMap::Things

#pragma once
// The road element of a map block (kind RoadPath, building 9301): it shows the road's model and,
// on every resize, hands the road manager the point interval of the camera-height band and the
// point scale for the instanced road renderer. The interval goes out only when this element's
// band value changes; the scale goes out every time.

#include <cstdint>
#include <memory>
#include <vector>

#include "worldmap/elements/base/element_data_kinds.h"
#include "worldmap/elements/scene_things_data.h"
#include "worldmap/elements/world_map_resize_element.h"

namespace GameMap::Things {

class RoadPath : public WorldMapResizeElement<RoadPathData> {
    using Base = WorldMapResizeElement<RoadPathData>;

public:
    // Takes the bands of "map_road_interval" as the factory's things data holds them.
    explicit RoadPath(std::shared_ptr<const IMapPosTramsform> tramsform);

    void OnHide() override;
    void Recive() override;
    bool LoadObject(bool reload) override;
    // Every band with start <= cameraY < end sets the interval; -1 takes the road scale of the
    // resize manager with the data's view-angle table.
    void Resize(float cameraY, float size) override;
    ZoomScaleType GetZoomScaleType() override;

    std::int32_t intervalNum = -1;  // the band value last applied, -1 = none yet
    std::vector<SceneThingsData::RoadInterval> roadInterval;
};

}  // namespace GameMap::Things

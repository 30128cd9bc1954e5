#pragma once
// What the map's resize manager asks of an element it rescales with the camera height: its scale
// class, its per-zoom-level table, and the two notices of a new height and a new zoom level.

#include <cstdint>
#include <map>

#include "platform/math/vector3.h"
#include "worldmap/core/angle_of_view_table.h"

enum class ZoomScaleType : std::int32_t {
    InternalCity = 0,
    Field = 1,
    PathLine = 2,
    BattleArmy = 3,
    Road = 4
};

class IWorldMapResize {
public:
    virtual ~IWorldMapResize() = default;
    virtual void Resize(float cameraY, float size) = 0;
    virtual void CameraZoomChange(std::int32_t zoomType) = 0;
    virtual ZoomScaleType GetZoomScaleType() = 0;
    virtual engine::Vector3 GetCrtScale() = 0;
    virtual std::int32_t WorldMapResId() = 0;
    // Zoom level to scale factor; an empty table means the class's own list.
    virtual std::map<std::int32_t, float> WorldMapAngleOfView() = 0;
    // The same table as the resize manager reads it on every pass: here a copy into `scratch`;
    // an element that keeps its table answers it without copying.
    virtual const AngleOfViewTable& WorldMapScales(AngleOfViewTable& scratch) {
        const std::map<std::int32_t, float> table = WorldMapAngleOfView();
        scratch.Assign(table.begin(), table.end());
        return scratch;
    }
};

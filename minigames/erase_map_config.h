#pragma once
// One level of the mini-game: the grass rectangle, the clip shapes cut out of it before play, the
// obstacle records and the castle position. The stored form keeps each kind in its own list; the
// derived lists Clips and Obstacles are made after reading (OnAfterDeserialize) and spread back
// over the kinds before writing (OnBeforeSerialize). Records are shared between the two forms.

#include <cstdint>
#include <memory>
#include <vector>

#include "minigames/clip_shapes.h"
#include "minigames/obstacle_records.h"

namespace CutVx {

template <class T>
using RecordList = std::vector<std::shared_ptr<T>>;

class EraseMapConfig {
public:
    EraseMapConfig() : GrassTerrain(std::make_shared<Erase::EraseGrassTerrain>()) {}

    const RecordList<Erase::ClipBase>& Clips() const { return _Clips; }
    RecordList<Erase::ClipBase>& Clips() { return _Clips; }
    const RecordList<DObstacleBase>& Obstacles() const { return _Obstacles; }
    RecordList<DObstacleBase>& Obstacles() { return _Obstacles; }

    void OnAfterDeserialize();
    void OnBeforeSerialize();
    // Appends the record to the typed list of its tag; a record whose class does not match its
    // tag goes in as a null entry, a GrassTerrain tag nowhere.
    void AddConfig(const std::shared_ptr<Erase::ClipBase>& clip);
    void AddObstacleConfig(const std::shared_ptr<DObstacleBase>& record);
    // Own heroes plus the formation points of own soldier records.
    std::int32_t MyRoleCount() const;

    std::shared_ptr<Erase::EraseGrassTerrain> GrassTerrain;
    RecordList<Erase::ClipCircle> Circles;
    RecordList<Erase::ClipRectangle> Rectangles;
    RecordList<Erase::ClipSector> Sectors;
    RecordList<Erase::ClipPolygon> Polygons;
    RecordList<Erase::ClipPointPolygon> PointPolygons;
    RecordList<Erase::ClipSidePolygon> SidePolygons;
    RecordList<Erase::ClipTriangle> Triangles;
    RecordList<DHeroObstacle> HeroObstacles;
    RecordList<DSoldierObstacle> SoldierObstacles;
    RecordList<DTrapObstacle> TrapObstacles;
    RecordList<DResistObstacle> ResistObstacles;
    RecordList<DTallyObstacle> TallyObstacles;
    RecordList<DGemObstacle> GemObstacles;
    engine::Vector3 CastlePosition{};

private:
    RecordList<Erase::ClipBase> _Clips;
    RecordList<DObstacleBase> _Obstacles;
};

}  // namespace CutVx

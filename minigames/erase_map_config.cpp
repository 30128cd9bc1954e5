/*
 * Converts a level between its stored form, one list per kind, and the mixed lists, and counts the
 * own roles. OnAfterDeserialize gathers the typed lists into _Clips and _Obstacles and derives
 * CastlePosition; OnBeforeSerialize empties the typed lists and refills them through AddConfig and
 * AddObstacleConfig. The mixed lists decide what is written: a change made only to a typed list is
 * lost at the next OnBeforeSerialize.
 */
#include "minigames/erase_map_config.h"

#include <algorithm>

#include "foundation/patch/patch_hook.h"

namespace CutVx {

namespace {

// Null entries are skipped, so the mixed lists hold none right after reading even when a typed
// list does.
template <class T, class Base>
void MapConfigAppend(RecordList<T>& from, RecordList<Base>& to) {
    for (const auto& record : from)
        if (record) to.push_back(record);
}

// The record as its list's class; a record of another class is a null entry, as stored.
template <class T, class Base>
void MapConfigDistribute(const std::shared_ptr<Base>& record, RecordList<T>& to) {
    to.push_back(std::dynamic_pointer_cast<T>(record));
}

}  // namespace

void EraseMapConfig::OnAfterDeserialize() {
    RW_PATCH(EraseMapConfig, OnAfterDeserialize);
    // Clearing first lets the method run again without doubling the records. The order of the
    // calls fixes the order in _Clips: after a write and a read the clips stand grouped by kind.
    _Clips.clear();
    MapConfigAppend(Circles, _Clips);
    MapConfigAppend(Rectangles, _Clips);
    MapConfigAppend(Sectors, _Clips);
    MapConfigAppend(Polygons, _Clips);
    MapConfigAppend(PointPolygons, _Clips);
    MapConfigAppend(SidePolygons, _Clips);
    MapConfigAppend(Triangles, _Clips);
    _Obstacles.clear();
    MapConfigAppend(HeroObstacles, _Obstacles);
    MapConfigAppend(SoldierObstacles, _Obstacles);
    MapConfigAppend(TrapObstacles, _Obstacles);
    MapConfigAppend(ResistObstacles, _Obstacles);
    MapConfigAppend(TallyObstacles, _Obstacles);
    MapConfigAppend(GemObstacles, _Obstacles);
    // The highest z edge of the rectangles, never below 0: one at z 10 with height 6 gives 13, one
    // at z -5 with height 4 reaches only -3 and leaves 0.
    float zmax = 0.0f;
    for (const auto& clip : _Clips)
        if (const auto* rect = dynamic_cast<const Erase::ClipRectangle*>(clip.get()))
            zmax = std::max(zmax, rect->Position().z + rect->height * 0.5f);
    CastlePosition = engine::Vector3{0.0f, 0.0f, zmax};
}

void EraseMapConfig::OnBeforeSerialize() {
    RW_PATCH(EraseMapConfig, OnBeforeSerialize);
    Circles.clear();
    Rectangles.clear();
    Sectors.clear();
    Polygons.clear();
    PointPolygons.clear();
    SidePolygons.clear();
    Triangles.clear();
    for (const auto& clip : _Clips)
        AddConfig(clip);
    HeroObstacles.clear();
    SoldierObstacles.clear();
    TrapObstacles.clear();
    ResistObstacles.clear();
    TallyObstacles.clear();
    GemObstacles.clear();
    for (const auto& record : _Obstacles)
        AddObstacleConfig(record);
}

void EraseMapConfig::AddConfig(const std::shared_ptr<Erase::ClipBase>& clip) {
    RW_PATCH(EraseMapConfig, AddConfig, clip);
    if (!clip) return;
    // The tag picks the list, not the class. Duplicates are not looked for, so adding a clip twice
    // stores it twice.
    switch (clip->clipType) {
        case EraseClipType::Circle:
            MapConfigDistribute(clip, Circles);
            break;
        case EraseClipType::Rectangle:
            MapConfigDistribute(clip, Rectangles);
            break;
        case EraseClipType::Sector:
            MapConfigDistribute(clip, Sectors);
            break;
        case EraseClipType::Triangle:
            MapConfigDistribute(clip, Triangles);
            break;
        case EraseClipType::Polygon:
            MapConfigDistribute(clip, Polygons);
            break;
        case EraseClipType::SidePolygon:
            MapConfigDistribute(clip, SidePolygons);
            break;
        case EraseClipType::PointPolygon:
            MapConfigDistribute(clip, PointPolygons);
            break;
        case EraseClipType::GrassTerrain:
            break;
    }
}

void EraseMapConfig::AddObstacleConfig(const std::shared_ptr<DObstacleBase>& record) {
    RW_PATCH(EraseMapConfig, AddObstacleConfig, record);
    if (!record) return;
    switch (record->obstacleType) {
        case CutVxObstacleType::Hero:
            MapConfigDistribute(record, HeroObstacles);
            break;
        case CutVxObstacleType::Soldier:
            MapConfigDistribute(record, SoldierObstacles);
            break;
        case CutVxObstacleType::Trap:
            MapConfigDistribute(record, TrapObstacles);
            break;
        case CutVxObstacleType::Resist:
            MapConfigDistribute(record, ResistObstacles);
            break;
        case CutVxObstacleType::Tally:
            MapConfigDistribute(record, TallyObstacles);
            break;
        case CutVxObstacleType::Gem:
            MapConfigDistribute(record, GemObstacles);
            break;
    }
}

// Reads the typed lists, so records added to Obstacles() count only after OnBeforeSerialize has
// spread them. Two own heroes and one own soldier record with five formation points make 7.
std::int32_t EraseMapConfig::MyRoleCount() const {
    RW_PATCH(EraseMapConfig, MyRoleCount);
    std::int32_t count = 0;
    for (const auto& hero : HeroObstacles)
        if (hero && hero->CampType == ColorCampType::MySelf) ++count;
    for (const auto& soldier : SoldierObstacles)
        if (soldier && soldier->CampType == ColorCampType::MySelf)
            count += static_cast<std::int32_t>(soldier->formations.size());
    return count;
}

}  // namespace CutVx

#include "worldmap/core/things/worldmap_things.h"

#include "worldmap/core/things/default_things.h"
#include "worldmap/core/things/map_small_parts.h"
#include "worldmap/core/things/road_path.h"
#include "worldmap/elements/scene_element_factory.h"

namespace WorldmapThings {

void Startup() {
    using namespace GameMap::Things;
    SceneElementFactory::RegisterClass<DefualtThings>("DefualtThings");
    SceneElementFactory::RegisterClass<QuarryBuilding>("QuarryBuilding");
    SceneElementFactory::RegisterClass<GoldOore>("GoldOore");
    SceneElementFactory::RegisterClass<Grass>("Grass");
    SceneElementFactory::RegisterClass<RoadPath>("RoadPath");
    SceneElementFactory::RegisterClass<TowerCity>("TowerCity");
}

void Reset() {
    using GameMap::Things::SceneElementFactory;
    for (const char* name : {"DefualtThings", "QuarryBuilding", "GoldOore", "Grass", "RoadPath", "TowerCity"})
        SceneElementFactory::RegisterClass(name, nullptr);
}

}  // namespace WorldmapThings

// What the scripts reach of the city elements: the main city's villages, skin and hand-over to
// the inner city, a village's level and gathering, and the data the scripts keep on them.
#include <cstdint>
#include <vector>

#include "config/generated/records/cityBuilding.h"
#include "config/generated/records/worldMapRes.h"
#include "script/lua/script_binder.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/elements/base/simple_element_data.h"
#include "worldmap/elements/main_city.h"
#include "worldmap/elements/monster.h"
#include "worldmap/elements/village.h"

// The quoted names are what scripts use, so changing one breaks the scripts that mention it, while
// a C++ member can be renamed if its string stays.
void MainCity::BindScript(ScriptBinder& b) {
    // The data classes get a constructor, so scripts can create them; MainCity below is bound
    // without one.
    b.Class<MainCityData>()
        .Base<NetElementDataBase>()
        .Constructor<>()
        .Field("type_CityBuilding", &MainCityData::type_CityBuilding)
        .Field("mainCityRes", &MainCityData::mainCityRes)
        .Field("sjtime", &MainCityData::sjtime)
        .Field("sctime", &MainCityData::sctime)
        .Field("resourceNum", &MainCityData::resourceNum)
        .Field("queueNum", &MainCityData::queueNum)
        .Field("Pos", &MainCityData::Pos)
        .Field("index", &MainCityData::index);
    b.Class<WorldMapBossData>().Base<NetElementDataBase>().Constructor<>().Field("resId",
                                                                                 &WorldMapBossData::resId);
    // Each method is passed as a plain member pointer. Adding a C++ overload of a bound method
    // makes that pointer ambiguous, and the line then needs a cast to the wanted signature.
    b.Class<MainCity>()
        .Base<WorldMapSystem::SceneEntityBase>()
        .Field("entityBorrowed", &MainCity::entityBorrowed)
        .Property("IsInInnerCityArea", &MainCity::IsInInnerCityArea)
        .Method("CheckInInnerCityArea", &MainCity::CheckInInnerCityArea)
        .Method("EntitySetDone", &MainCity::EntitySetDone)
        .Method("ShowVillageList", &MainCity::ShowVillageList)
        .Method("ChangedVillage", &MainCity::ChangedVillage)
        .Method("HideVillageList", &MainCity::HideVillageList)
        .Method("ChangeInternalCitiesSkin", &MainCity::ChangeInternalCitiesSkin)
        .Method("InitData", &MainCity::InitData)
        .Method("Resize", &MainCity::Resize)
        .Method("Scale", &MainCity::Scale);
}

void Village::BindScript(ScriptBinder& b) {
    // No fields of its own are bound, so scripts see what the NetElementDataBase binding offers.
    b.Class<VillageData>().Base<NetElementDataBase>().Constructor<>();
    // GetIsShow is bound as a static, so scripts call it on the class without a village; the other
    // methods need an instance.
    b.Class<Village>()
        .Base<WorldMapSystem::SceneEntityBase>()
        .Static("GetIsShow", &Village::GetIsShow)
        .Method("ChangeLevel", &Village::ChangeLevel)
        .Method("CityGatherSuccess", &Village::CityGatherSuccess)
        .Method("OpenInnerWindow", &Village::OpenInnerWindow);
    // Bound with its base alone, which lets scripts handle a neutral city as a scene entity.
    b.Class<NeutralCity>().Base<WorldMapSystem::SceneEntityBase>();
}

/*
 * Gives scripts the vocabulary and the controls of the map's environment: named enum values, the
 * season, day-night and weather managers, and the model holder. Everything is registered on the
 * one binder passed in, starting with the element data bindings. Scripts reach a manager through
 * its static Instance, read its state through properties and alter it through its change method.
 * GameAsset has no such entry point, so a script must be handed an object to use it.
 */
#include "worldmap/elements/base/element_base_scripts.h"

#include "script/lua/script_binder.h"
#include "worldmap/elements/base/camp_enum.h"
#include "worldmap/elements/base/environment_enums.h"
#include "worldmap/elements/base/game_asset.h"
#include "worldmap/elements/base/season_mgr.h"
#include "worldmap/elements/base/weather_mgr.h"

void BindElementBaseScripts(ScriptBinder& b) {
    BindElementDataScripts(b);
    // Each pair joins the name a script writes to its enumerator. The lists are kept by hand, so a
    // new enumerator stays unknown to scripts until it is added here.
    b.Enum<SeasonEnum>({{"None", SeasonEnum::None},
                        {"Winter", SeasonEnum::Winter},
                        {"Spring", SeasonEnum::Spring},
                        {"Summer", SeasonEnum::Summer},
                        {"Autumn", SeasonEnum::Autumn}});
    b.Enum<DayNightEnum>(
        {{"Null", DayNightEnum::Null}, {"Day", DayNightEnum::Day}, {"Night", DayNightEnum::Night}});
    b.Enum<WeatherEnum>({{"Null", WeatherEnum::Null},
                         {"Sunny", WeatherEnum::Sunny},
                         {"Rain", WeatherEnum::Rain},
                         {"Thunderstorm", WeatherEnum::Thunderstorm},
                         {"Snow", WeatherEnum::Snow},
                         {"Wind", WeatherEnum::Wind}});
    // The values come from the enum itself, so scripts see Neutral as 0 and My as 3; reordering
    // these pairs changes nothing.
    b.Enum<CampEnum>({{"Neutral", CampEnum::Neutral},
                      {"Friend", CampEnum::Friend},
                      {"Enemy", CampEnum::Enemy},
                      {"My", CampEnum::My}});
    // The environment managers, as the scripts drive them.
    b.Class<SeasonMgr>()
        .StaticProperty("Instance", []() -> SeasonMgr& { return SeasonMgr::Instance(); })
        .Property("CurrentSeason", [](const SeasonMgr& m) { return m.CurrentSeason(); })
        .Property("PrevousSeason", [](const SeasonMgr& m) { return m.PrevousSeason(); })
        .Property("CurrentRatio", [](const SeasonMgr& m) { return m.CurrentRatio(); })
        .Method("SeasonChange", &SeasonMgr::SeasonChange);
    // The properties have getters and no setters, which makes DayNightChange the way for a script
    // to alter the state. The season and weather managers follow the same pattern.
    b.Class<DayNightMgr>()
        .StaticProperty("Instance", []() -> DayNightMgr& { return DayNightMgr::Instance(); })
        .Property("CurrentDayNight", [](const DayNightMgr& m) { return m.CurrentDayNight(); })
        .Property("DayNightOldRatio", [](const DayNightMgr& m) { return m.DayNightOldRatio(); })
        .Method("DayNightChange", &DayNightMgr::DayNightChange);
    // Instance returns a reference, so a script's WeatherChange acts on the same manager that the
    // C++ code uses.
    b.Class<WeatherMgr>()
        .StaticProperty("Instance", []() -> WeatherMgr& { return WeatherMgr::Instance(); })
        .Property("CurrentWeather", [](const WeatherMgr& m) { return m.CurrentWeather(); })
        .Method("WeatherChange", &WeatherMgr::WeatherChange);
    // The model holder: nodes, placement and named objects.
    b.Class<GameAsset>()
        .Property("IsDestroy", [](const GameAsset& a) { return a.IsDestroy; })
        .Method("GetChild", [](GameAsset& a, const std::string& path) { return a.GetChild(path); })
        .Method("GetNodeChild", &GameAsset::GetNodeChild)
        .Method("SetActive", &GameAsset::SetActive)
        .Method("SetPosition", &GameAsset::SetPosition)
        .Method("SetScale", &GameAsset::SetScale)
        .Method("SetObject", &GameAsset::SetObject)
        .Method("ClearSeasonAndDayNight", &GameAsset::ClearSeasonAndDayNight);
}

#pragma once
// The weather: one effect object per weather kind (rows 3500 to 3503 of worldMapRes), loaded
// under the map camera and shown when its kind is the current weather. Main thread; the effects
// arrive from the world map's instance loader in later frames.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/mono/game_world_single.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "worldmap/elements/base/environment_enums.h"

// On each weather effect object: the weather it belongs to.
class WeatherParams : public engine::MonoBehaviour {
public:
    WeatherEnum Weather() const { return m_weather; }
    void SetWeather(WeatherEnum weather) { m_weather = weather; }

private:
    WeatherEnum m_weather = WeatherEnum::Null;
};

// A scene component holding a list of transforms set in the scene; it does no work.
class EnvironmentHelper : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::Transform>> trans;
};

class WeatherMgr : public GameWorldSingle<WeatherMgr> {
public:
    struct WeatherData {
        WeatherEnum weatherType = WeatherEnum::Null;
        std::int32_t resId = 0;  // a worldMapRes row
        std::string path;        // the effect model, filled by Init
    };

    WeatherMgr();

    WeatherEnum CurrentWeather() const { return m_CurWeather; }
    // Once until Reset: loads each row's effect under the camera object.
    void Init(engine::GameObject* cameraObj);
    // Shows exactly the effects of `weather` (on every call); a new weather runs the camera's
    // weather-update callback.
    void WeatherChange(WeatherEnum weather);
    // Effects go back to the loader and the next Init loads them again; the weather stays.
    void Reset() override;
    void OnInit() override;

    const std::vector<WeatherData>& WeatherDatas() const { return m_listWeatherDatas; }
    // The loaded effects still alive (tests).
    std::vector<WeatherParams*> Effects() const;
    bool IsInit() const { return isInit; }

private:
    void InitWeathers(const WeatherData& data, engine::GameObject* cameraObj);
    void Release();

    WeatherEnum m_CurWeather = WeatherEnum::Null;
    std::vector<engine::Ref<WeatherParams>> m_listWeathers;
    std::vector<WeatherData> m_listWeatherDatas;
    bool isInit = false;
    // Loads started before the last Reset hand their effect straight back to the loader.
    std::uint64_t m_generation = 0;
    engine::LifeToken m_life;  // watched by the weathers' loads
};

/*
 * Keeps a table of weather kinds and turns each row into an effect object that can be switched on
 * and off. Init looks up the model path of each row and starts a load; the load's callback sets
 * the effect up and adds it to m_listWeathers, the list that WeatherChange, Release and Effects
 * walk. Reset empties that list and raises m_generation, which callbacks compare with the value
 * they captured at the start of the load.
 */
#include "worldmap/elements/base/weather_mgr.h"

#include "assets/worldmap/module_center.h"
#include "assets/worldmap/prefab_loader.h"
#include "config/data_manager.h"
#include "config/generated/records/worldMapRes.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "worldmap/elements/base/environment_links.h"

WeatherMgr::WeatherMgr() {
    m_listWeathers.reserve(8);
    m_listWeatherDatas = {{WeatherEnum::Rain, 3500, {}},
                          {WeatherEnum::Thunderstorm, 3501, {}},
                          {WeatherEnum::Snow, 3502, {}},
                          {WeatherEnum::Wind, 3503, {}}};
}

void WeatherMgr::OnInit() {
    RW_PATCH(WeatherMgr, OnInit);
    GameWorldSingle::OnInit();
    Register();
}

void WeatherMgr::Init(engine::GameObject* cameraObj) {
    RW_PATCH(WeatherMgr, Init, cameraObj);
    if (isInit) return;
    isInit = true;
    for (WeatherData& data : m_listWeatherDatas) {
        const worldMapRes* res = DataManager::Instance().GetWorldMapResById(data.resId);
        if (!res) continue;  // the lookup logged it
        // The path stays in the table because Release has to name it when it hands the effect
        // back.
        data.path = res->buildModel;
        InitWeathers(data, cameraObj);
    }
}

void WeatherMgr::InitWeathers(const WeatherData& data, engine::GameObject* cameraObj) {
    RW_PATCH(WeatherMgr, InitWeathers, data, cameraObj);
    if (data.path.empty()) return;
    // Held as a Ref because the camera may be gone when the load finishes; the effect is then kept
    // without that parent and a warning is logged.
    const engine::Ref<engine::GameObject> camera(cameraObj);
    const WeatherEnum kind = data.weatherType;
    const std::string path = data.path;
    const std::uint64_t generation = m_generation;
    ModuleCenter::prefabLoader().LoadPrefab(
        path,
        [self = engine::Watched<WeatherMgr>(this, m_life), camera, kind, path,
         generation](engine::Object* obj) {
            auto* go = dynamic_cast<engine::GameObject*>(obj);
            if (!go) return;
            // A newer set of weathers (or none: the manager went) came meanwhile.
            WeatherMgr* manager = self.Get();
            // A load started at generation 0 that arrives after one Reset finds 1 here and gives
            // its object back. The null test comes first, so m_generation is not read through a
            // missing manager.
            if (!manager || generation != manager->m_generation) {
                ModuleCenter::prefabLoader().Recive(path, go, false, {});
                return;
            }
            // Effects arrive hidden, and only a later WeatherChange call shows one.
            go->SetActive(false);
            if (engine::GameObject* cam = camera.Get())
                go->GetTransform()->SetParent(cam->GetTransform(), false);
            else
                engine::Debug::LogWarning("-------------cameraObj-----");
            WeatherParams* params = go->GetComponent<WeatherParams>();
            if (!params) params = go->AddComponent<WeatherParams>();
            params->SetWeather(kind);
            manager->m_listWeathers.emplace_back(params);
        },
        eResCachePolicy::SceneCache);
}

void WeatherMgr::WeatherChange(WeatherEnum weather) {
    RW_PATCH(WeatherMgr, WeatherChange, weather);
    // Runs before the same-weather check, so repeating the current weather also shows an effect
    // that arrived since the last call.
    for (const auto& effect : m_listWeathers)
        if (WeatherParams* p = effect.Get()) p->GetGameObject()->SetActive(p->Weather() == weather);
    if (weather == m_CurWeather) return;
    m_CurWeather = weather;
    EnvironmentLinks::RunUpdateWeather();
}

void WeatherMgr::Release() {
    RW_PATCH(WeatherMgr, Release);
    // Goes by table row because the loader wants the path, which the effect itself does not carry.
    for (const WeatherData& data : m_listWeatherDatas) {
        for (const auto& effect : m_listWeathers) {
            WeatherParams* p = effect.Get();
            if (!p || p->Weather() != data.weatherType) continue;
            ModuleCenter::prefabLoader().Recive(data.path, p->GetGameObject(), false, {});
            break;
        }
    }
    m_listWeathers.clear();
}

void WeatherMgr::Reset() {
    RW_PATCH(WeatherMgr, Reset);
    Release();
    isInit = false;
    ++m_generation;
}

std::vector<WeatherParams*> WeatherMgr::Effects() const {
    std::vector<WeatherParams*> out;
    for (const auto& effect : m_listWeathers)
        if (WeatherParams* p = effect.Get()) out.push_back(p);
    return out;
}

#pragma once
// MainCity: the world-map element of a player's main city. It scales with the camera height only
// (never hidden by height), hands over to its inner city (the city build manager) when the camera
// comes below the third zoom level's height and takes its model back when the inner city is done
// with it, shows the city's villages through the village manager and re-skins the inner city.
// MainCityData adds the resource row of the city's buildings row.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "worldmap/elements/base/net_element_data_base.h"
#include "worldmap/elements/base/simple_element_data.h"
#include "worldmap/elements/city_element_links.h"
#include "worldmap/elements/world_map_resize_element.h"

class cityBuilding;
class worldMapRes;

class MainCityData : public NetElementDataBase {
public:
    void Init() override;
    void SetData(const SimpleElementData* data) override;
    void SceneRecycle() override;

    const cityBuilding* type_CityBuilding = nullptr;  // kept for the scripts
    const worldMapRes* mainCityRes = nullptr;
    std::int32_t sjtime = 0;
    std::int32_t sctime = 0;
    std::int32_t resourceNum = 0;
    std::int32_t queueNum = 0;
    engine::Vector2Int Pos{};
    std::int32_t index = 0;
};

class ScriptBinder;

class MainCity : public WorldMapResizeElement<MainCityData> {
    using Base = WorldMapResizeElement<MainCityData>;

public:
    // CS.MainCity (a SceneEntityBase): its villages, skin and inner-city hand-over; CS.MainCityData
    // and CS.WorldMapBossData.
    static void BindScript(ScriptBinder& b);
    explicit MainCity(std::shared_ptr<const IMapPosTramsform> tramsform);

    const std::string& Path() const override;
    void SetPath(std::string path) override;
    void OnHide() override;
    void OnEntityLoaded(bool isLoaded) override;
    bool OnShow(engine::Transform* parent) override;
    void InitData(bool forceRefresh) override;
    void OnTouchClick() override;
    void Resize(float cameraY, float size) override;

    void EntitySetDone();
    void ShowVillageList(const std::vector<SimpleMapItemObject>& villages);
    void ChangedVillage(const SimpleMapItemObject& village);
    void HideVillageList();
    void ChangeInternalCitiesSkin();
    void Scale(float size, bool isShow);
    bool CheckInInnerCityArea();
    bool IsInInnerCityArea() const { return isInInnerCityArea; }
    void SetIsInInnerCityArea(bool value);

    ICityBuildManager* cityBuildManager() const { return m_cityBuildManager.get(); }
    IVillageManager* villageManager() const { return m_villageManager.get(); }
    bool IsInitialised() const { return m_initialised; }
    float ZoomStartY() const { return zoomStartY; }

    bool entityBorrowed = false;

    // A patched override calls the element chain's own step through these.
    RW_PATCH_BASE_DECLARE(MainCity, Base, OnHide, void());
    RW_PATCH_BASE_DECLARE(MainCity, Base, OnEntityLoaded, void(bool));
    RW_PATCH_BASE_DECLARE(MainCity, Base, OnShow, bool(engine::Transform*));
    RW_PATCH_BASE_DECLARE(MainCity, Base, InitData, void(bool));
    RW_PATCH_BASE_DECLARE(MainCity, Base, OnTouchClick, void());

private:
    float zoomStartY = 0.0f;
    std::shared_ptr<ICityBuildManager> m_cityBuildManager;
    std::unique_ptr<IVillageManager> m_villageManager;
    bool isShowing = false;
    bool isInInnerCityArea = false;
    bool m_initialised = false;
    bool m_fewLevelsLogged = false;
};

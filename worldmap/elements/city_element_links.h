#pragma once
// What the main city and villages reach in the layers above the elements: the city build manager
// of a main city (it takes the view when the camera comes close, may borrow the city's model and
// re-skins the inner-city buildings), the village manager that shows a city's villages, and
// whether a role's city is the player's own. Installed at start-up; until then no manager is
// made and no city is the player's. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "worldmap/elements/base/simple_element_data.h"

class IGameAsset;
namespace engine {
class Transform;
}
class MainCity;

// ICityBuildManager: the inner city of one main city.
class ICityBuildManager {
public:
    virtual ~ICityBuildManager() = default;
    virtual void MainCityShow(MainCity& mainCity) = 0;
    virtual void MainCityHide(MainCity& mainCity) = 0;
    virtual void ChangeInternalCitiesSkin(std::int32_t skinId) = 0;
};

// VillageManager: the villages around one main city.
class IVillageManager {
public:
    virtual ~IVillageManager() = default;
    virtual void ShowVillage(MainCity& mainCity, const std::vector<SimpleMapItemObject>& villages) = 0;
    virtual void ShowVillage(MainCity& mainCity, const SimpleMapItemObject& village) = 0;
    virtual void HideVillage(MainCity& mainCity) = 0;
};

class ICityElementLinks {
public:
    virtual ~ICityElementLinks() = default;
    // CityBuildManagerFactory.Create: none in the base.
    virtual std::shared_ptr<ICityBuildManager> CreateCityBuildManager(MainCity& mainCity);
    // CityBuildManagerFactory.CheckisMyCity; false in the base.
    virtual bool CheckisMyCity(std::int64_t roleId);
    // A new village manager; none in the base.
    virtual std::unique_ptr<IVillageManager> CreateVillageManager();
    // ModelLODCtrl.SetLOD on a model: the detail level of its ModelLOD; nothing in the base.
    virtual void SetModelLOD(IGameAsset* model, std::int32_t lv);
    // The city's HP bar anchor in map battles: the follow object of the trigger control of the
    // main city's current wall (BaseCityBuildManager.crtWall, TriggerCtrl.FollowObj); none without
    // a manager, a wall or its loaded model. Looked up on each call, so a wall gone or rebuilt is
    // never reached through an old pointer. None in the base.
    virtual engine::Transform* CityWallFollowObj(MainCity& mainCity);
};

class CityElementLinks {
public:
    CityElementLinks() = delete;
    // Null puts the stand-in back.
    static void Set(std::shared_ptr<ICityElementLinks> links);
    static ICityElementLinks& Get();
};

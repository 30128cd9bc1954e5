#pragma once
// The city build managers. Every main city shown close up gets one from CityBuildManagerFactory:
// the player's own city shares the long-lived MyCityBuildManager (CityBuildManager::Instance),
// which also drives the placement controller and the own-city building flow; every other city
// gets a BaseCityBuildManager of its own, which fetches that city's list from the scripts'
// "CityMgr" and lays it out when the answer comes. A manager owns its building elements and its
// wall; the city hall borrows the main city's model and gives it back when the layout is cleared.
// Script callbacks hold the manager weakly: once it is gone they reach nothing. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "city/city_info.h"
#include "city/i_city_mgr.h"
#include "platform/base/event.h"
#include "platform/math/vector2_int.h"
#include "platform/math/vector3.h"
#include "worldmap/elements/city_element_links.h"

class buildings;
class CityWall;
class cityBuilding;
class InternalCity;
class InternalCityData;
class MainCity;
class ScriptBinder;
namespace engine {
class Transform;
}
namespace WorldMapSystem {
class SceneEntityBase;
}

class BaseCityBuildManager : public ICityBuildManager,
                             public std::enable_shared_from_this<BaseCityBuildManager> {
public:
    static constexpr std::int32_t City_Office_Idx = 9001;
    static constexpr std::int32_t City_Wall_Idx = 9007;
    static constexpr std::int32_t kWallIdUnset = 2147483647;

    explicit BaseCityBuildManager(MainCity* mainCity);
    ~BaseCityBuildManager() override;
    BaseCityBuildManager(const BaseCityBuildManager&) = delete;
    BaseCityBuildManager& operator=(const BaseCityBuildManager&) = delete;

    void MainCityShow(MainCity& mainCity) override;
    void MainCityHide(MainCity& mainCity) override;
    void ChangeInternalCitiesSkin(std::int32_t skinId) override;
    virtual void ClearInnerCities();
    virtual void FocusOnCity(MainCity* mainCity);
    virtual void Reset();
    virtual void OnInit() {}
    virtual void OnRegisterAfter() {}

    // The wall level's cityBuilding row id, which is also the inner-city area id; 9007 without
    // a list or a wall entry.
    std::int32_t GetWallId(const std::optional<CityInfos>& cityInfos);
    void ChangeCamaraZoomType(std::int32_t type);
    void ClcikCity(InternalCity* city);

    // The scripts' city manager; none while the scripts have not defined "CityMgr".
    static ICityMgr* LuaCityMgr();
    // Tests and the start-up put a manager in (null looks "CityMgr" up again on next use).
    static void SetLuaCityMgr(std::shared_ptr<ICityMgr> mgr);
    // The parent of every city element, the scene object "WorldElementController".
    static engine::Transform* worldElementNode();

    CityWall* crtWall() const { return m_crtWall.get(); }
    MainCity* crtMainCity() const { return m_crtMainCity; }
    InternalCity* crtOffice() const { return m_crtOffice; }
    const std::optional<CityInfos>& crtCityInfos() const { return m_crtCityInfos; }
    engine::Vector3 crtMainCityCenterPos() const { return m_crtMainCityCenterPos; }
    const std::vector<std::unique_ptr<InternalCity>>& internalCitys() const { return m_internalCitys; }
    const std::map<std::int32_t, InternalCity*>& DictInnerCity() const { return m_DictInnerCity; }
    std::int32_t crtWallId() const { return m_crtWallId; }
    bool isShow() const { return m_isShow; }
    bool isOnBuild() const { return m_isOnBuild; }

    engine::Event<InternalCity*> OnClcikCity;

    static std::int32_t GetModelId(std::int32_t skinId, std::int32_t buildingId, std::int32_t level,
                                   std::int32_t defaultResId, std::int32_t resIdx);
    static std::int32_t GetBuildingPriority(std::int32_t buildingId);
    static const cityBuilding* GetCityBuildingInfo(std::int32_t id, std::int32_t level);

    static void BindScript(ScriptBinder& b);

protected:
    virtual void InitLuaCityMgr() {}
    void SetMainCityFields(MainCity* mainCity);
    void ConverCityMainToCityOffice();
    void BuildCityWall();
    void InitOtherCitis();
    void RemoveCityWall();
    InternalCity* BuildInnerCity(const CityInfo& info, WorldMapSystem::SceneEntityBase* entityBorrowedFrom,
                                 std::int32_t wallId);
    // A building's record with the main city's owner, skin and camp.
    std::shared_ptr<InternalCityData> NewData(const cityBuilding* cfg, std::int32_t elementType) const;
    // The element is about to be destroyed: the placement controller lets go of it.
    virtual void ForgetBuilding(InternalCity* city);
    void DestroyBuilding(std::unique_ptr<InternalCity> city);
    std::int64_t RoleId() const;

    MainCity* m_crtMainCity = nullptr;  // the element owns this manager
    engine::Vector3 m_crtMainCityPos{};
    engine::Vector3 m_crtMainCityCenterPos{};
    InternalCity* m_crtOffice = nullptr;
    std::optional<CityInfos> m_crtCityInfos;
    std::vector<std::unique_ptr<InternalCity>> m_internalCitys;
    std::map<std::int32_t, InternalCity*> m_DictInnerCity;
    std::int32_t m_crtWallId = kWallIdUnset;
    std::unique_ptr<CityWall> m_crtWall;
    bool m_isShow = false;
    bool m_isOnBuild = false;

private:
    void OnGetOtherCity();
    std::int64_t m_shownRoleId = 0;
};

class MyCityBuildManager : public BaseCityBuildManager {
public:
    explicit MyCityBuildManager(MainCity* mainCity);
    ~MyCityBuildManager() override;

    void MainCityShow(MainCity& mainCity) override;
    void MainCityHide(MainCity& mainCity) override;
    void ClearInnerCities() override;
    void FocusOnCity(MainCity* mainCity) override;
    void Reset() override;

    void SetMaincity(MainCity* mainCity);
    // The placed building of that index, else the wall when its index matches; else null after
    // logging "no find InternalCity index >>>" with the index.
    WorldMapSystem::SceneEntityBase* operator[](std::int32_t index);
    std::vector<WorldMapSystem::SceneEntityBase*> FindAll(
        const std::function<bool(WorldMapSystem::SceneEntityBase*)>& match) const;
    bool IsMyInternalCity(const WorldMapSystem::SceneEntityBase* entity) const;
    void AddToActiveList(std::int64_t id, BaseCityBuildManager* manager);
    void RemoveFromActiveList(std::int64_t id);
    void CamaraZoomTypeChange(std::int32_t type);
    void GetMyInnerCityInfos();
    bool isInMyCity() const { return m_isInMyCity; }
    const std::map<std::int64_t, BaseCityBuildManager*>& dictActiveManager() const {
        return m_dictActiveManager;
    }

    // --- the own-city building flow
    InternalCity* BuildInnerCity(std::int32_t cityIdx, engine::Vector2Int relatedPos = {0, 0});
    // False (nothing created) without a cityBuilding row.
    bool CreateCity(std::int32_t buildingId, std::int32_t level, engine::Vector2Int pos);
    void OnRequestBuildInnerCity();
    void RequestBuildInnerCity(std::int32_t buildingId, std::int32_t posX, std::int32_t posY,
                               bool costDiamond);
    void OnBuildCitySuccess();
    void OnTempRecycle();
    void MoveDone(InternalCity* city);
    void ReceiveCityResources(std::int32_t index);
    void RefreshCity(const lua::LuaRef& data);
    void RefreshCity(const CityInfo& record);
    InternalCity* tempInterCity() const { return m_tempInterCity.get(); }
    // Dropped by CityBuildManager::Destroy: the scripts' callbacks reach it no more, though a main
    // city may still hold it.
    bool destroyed() const { return m_destroyed; }
    void MarkDestroyed() { m_destroyed = true; }

    static constexpr const char* kNoSpaceHint = "当前没有足够的空间容纳该建筑！";

protected:
    void InitLuaCityMgr() override;
    void ForgetBuilding(InternalCity* city) override;

private:
    void RefreshWall(const CityInfo& record);
    void RefreshPos(InternalCity& building, const CityInfo& record);
    void RefreshModel(InternalCity& building, const cityBuilding* cfg, float delay);
    void SetActionOther(bool on);

    bool m_isInMyCity = false;
    bool m_callbackRegistered = false;
    bool m_destroyed = false;
    std::unique_ptr<InternalCity> m_tempInterCity;
    std::map<std::int64_t, BaseCityBuildManager*> m_dictActiveManager;
};

// The one own-city manager: made on first use, dropped by Destroy (the map's scene clear).
class CityBuildManager {
public:
    CityBuildManager() = delete;
    static MyCityBuildManager& Instance();
    static std::shared_ptr<MyCityBuildManager> Shared();
    static bool Exists();
    static void Destroy();
};

class CityBuildManagerFactory {
public:
    CityBuildManagerFactory() = delete;
    static ICityMgr* LuaCityMgr() { return BaseCityBuildManager::LuaCityMgr(); }
    // None without a script city manager; the own-city manager for the player's city; else a new
    // manager of that city.
    static std::shared_ptr<ICityBuildManager> Create(MainCity& city);
    static bool CheckisMyCity(std::int64_t roleId);
    static bool CheckisMyCityByElement(const WorldMapSystem::SceneEntityBase* element);
    static bool HasFreeWorker();
    static lua::LuaRef GetCanUpgradeIDList();
};

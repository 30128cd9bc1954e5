#pragma once
// What the world-map core reaches in the layers above it: the elements (vision areas, the
// renderers on the graphics processor, the fog's vision test, block culling and attachment
// handles, zoom fan-out), the map battles (the shown scene type, the battle controller, the zoom
// fan-out), the city and the map's game flow (map game controller, city display, roads). Each
// layer installs its implementation at start-up; until then the base classes answer as if that
// neighbour were absent. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/area_data.h"
#include "platform/math/vector2_int.h"
#include "platform/math/vector3.h"
#include "worldmap/core/i_world_map_resize.h"

class AreaVisionData;
class IMapBattleToLuaController;
namespace engine {
class Transform;
}
class ISceneElementAssetHandle;
namespace Game::SceneCull {
class ISceneObject;
}
namespace WorldMapSystem {
class SceneEntityBase;
}
namespace Game::DB {
class gridInfo_tb;
struct map_road;
struct map_obstacle;
}  // namespace Game::DB

// One fog cell of the map controller's set-up: the element of the buildings row at the grid
// position and position, with its fog-vision data.
// What the fog's reader made of a vision-area file: its areas, or none with the reason the file
// was refused (no areas and no reason: no fog here to keep them).
struct AreaVisionRead {
    std::shared_ptr<const AreaVisionData> areas;
    std::optional<std::string> error;
};

struct FogCellSpec {
    std::int32_t buildingId = 0;  // 9201 inside the fog area, 9202 outside
    engine::Vector2Int gridPos{};
    engine::Vector3 pos{};
    std::int32_t x = 0;       // column i (inside cells)
    std::int32_t z = 0;       // row j (inside cells)
    std::int32_t Index = -1;  // i * 1000 + j inside, -1 outside
};

class IWorldMapElementsLinks {
public:
    virtual ~IWorldMapElementsLinks() = default;
    // The fog's reader of a vision-area file; the base keeps none and refuses none.
    virtual AreaVisionRead ReadAreaVision(std::span<const std::uint8_t> bytes);
    // The grid renderer made from `gridPrefab` and the road renderer fed with every road point;
    // answers the road renderer's status array (the base makes nothing and answers none).
    virtual std::vector<std::int32_t> InitMapRenders(std::string_view gridPrefab,
                                                     const Game::DB::gridInfo_tb* grid,
                                                     Game::DB::SceneType sceneType,
                                                     const std::vector<engine::Vector3>& roadPoints);
    // The fog's vision test of a map entity; the base sees every entity.
    virtual bool IsInVision(const WorldMapSystem::SceneEntityBase& entity);
    // Takes a cull object out of its cull cell's block culling; the base has none.
    virtual void RemoveFromBlockCulling(Game::SceneCull::ISceneObject* cullObject);
    // A new attachment handle for an entity's attached model; the base makes none.
    virtual std::shared_ptr<ISceneElementAssetHandle> MakeElementAsset();
    // SceneElementCtrl.UpdateCullMask: the cull cells' mask for a new zoom level; the base has none.
    virtual void UpdateCullMask(std::int32_t zoomType);
    // MapWorldResizeMgr.CameraZoomChange: the resize manager hears a new zoom level.
    virtual void ResizeZoomTypeChange(std::int32_t zoomType);
    // MapWorldResizeMgr.CurrentCameraSize, then resize: the camera's distance from the ground.
    virtual void ResizeCameraSize(float size);
    // FOWLogic.instance exists; the base has no fog.
    virtual bool HasFogLogic();
    // FOWLogic.instance.Init(width, height), then the fog-vision controller's FogList cleared.
    virtual void InitFogLogic(std::int32_t width, std::int32_t height);
    // Makes the cell's element (SceneThingsData.CreateElement), sets its fog-vision data, adds it
    // to FogList and, unless the controller needs no vision, streams it as a world element.
    virtual void CreateFogCell(const FogCellSpec& cell);
    // FogVisionController.InitVision.
    virtual void InitFogVision();
    // A road element of the row (or, with a centre and size, one for the whole map) and an
    // obstacle element, each streamed as a block element; false when nothing was made.
    virtual bool CreateRoadElement(const Game::DB::map_road& road);
    virtual bool CreateRoadElement(const Game::DB::map_road& road, engine::Vector2Int center,
                                   engine::Vector2Int size);
    virtual bool CreateObstacleElement(const Game::DB::map_obstacle& obstacle);
    // MapWorldResizeMgr.AddElement; the element stays its caller's and must outlive the map.
    virtual void AddResizeElement(IWorldMapResize* element);
    // MapWorldResizeMgr.GetScaleSizeByCameraY and CurrentCameraSize; the base answers the
    // table's first (closest) level's value (1 for an empty table) and a height of 0.
    virtual float GetScaleSizeByCameraY(float cameraY, ZoomScaleType type,
                                        const std::map<std::int32_t, float>& worldMapAngleOfView);
    virtual float CurrentCameraSize();
    // SceneElementCtrl.Add, Remove and ResetPos: a cull object into, out of, or moved within
    // element streaming (cullType 0 a cull cell's loader, 1 the world loader); the base streams
    // nothing.
    virtual void AddToStreaming(Game::SceneCull::ISceneObject* cullObject, std::int32_t cullType);
    virtual void RemoveFromStreaming(Game::SceneCull::ISceneObject* cullObject, std::int32_t cullType);
    virtual void ResetStreamingPos(Game::SceneCull::ISceneObject* cullObject, std::int32_t cullType);
};

class IWorldMapBattleLinks {
public:
    virtual ~IWorldMapBattleLinks() = default;
    // MBattleData.BattleSceneType: the scene type of the map now shown.
    virtual Game::DB::SceneType BattleSceneType() const;
    // MBattleData's map id of the shown map.
    virtual std::int32_t MapId() const;
    // The map-battle controller for the scripts; none in the base.
    virtual IMapBattleToLuaController* BattleCtrl();
    // MBattleData.SetZoomType: the map battles hear a new zoom level.
    virtual void SetZoomType(std::int32_t zoomType);
    // BattleFloatingTextMgr.SetZoomType: floating texts on or off for the level.
    virtual void SetFloatingTextZoomType(std::int32_t zoomType);
    // MapBattleController.CheckInBattle: the ground under the screen centre and its top corners.
    virtual void CheckInBattle(engine::Vector3 centre, engine::Vector3 topLeft, engine::Vector3 topRight);
    // WorldMapBattleUI.SetActive, when the battle interface exists.
    virtual void SetBattleUIActive(bool active);
    // SoldierObjectPool's physics-step run.
    virtual void SoldierPoolFixedUpdate();
    // Sets MBattleData.BattleSceneType (the base keeps it for BattleSceneType).
    virtual void SetBattleSceneType(Game::DB::SceneType sceneType);
    // ClassObjPoolRegister.OnRegister: the map battles' class-object pools; the base has none.
    virtual void RegisterClassObjPools();
    // MBattleData.roleId and MBattleData.legionIndex: the player's own; 0 in the base.
    virtual std::int64_t RoleId() const;
    virtual std::int64_t LegionIndex() const;

private:
    Game::DB::SceneType m_sceneType = Game::DB::SceneType::WorldMap;
};

class IWorldMapCityLinks {
public:
    virtual ~IWorldMapCityLinks() = default;
    // InnerCityController.CancelScreenClick: hides the inner city's selection and, with
    // isCancelObj, drops the map's edit object; the base has no inner city.
    virtual void CancelScreenClick(bool isCancelObj);
    // InnerCityController.IsDisableMoveState: the entity may not be touched now; the base has no
    // inner city of the player's, so every entity is disabled.
    virtual bool IsDisableMoveState(const WorldMapSystem::SceneEntityBase& entity);
    // InnerCityController.IsTouchObj: a city object is being touched or moved; none in the base.
    virtual bool IsTouchObj();
    // MyCityBuildManager.CamaraZoomTypeChange: the city build managers hear a new zoom level.
    virtual void CamaraZoomTypeChange(std::int32_t zoomType);
    // ICityMgr.ShowHint of the scripts' city manager; the base shows nothing.
    virtual void ShowHint(const std::string& text);
    // ArchitectureInteractionWindow, the building interaction window the tinted elements open
    // (following target), close and focus the camera on. The base has no window: nothing opens,
    // closing does nothing and there is no position to focus on (false).
    virtual void OpenInteractionWindow(engine::Transform* target, std::int32_t type, std::int32_t index,
                                       std::int32_t y);
    virtual void CloseInteractionWindow();
    virtual bool InteractionWindowPosition(engine::Vector3& position);
    // MyCityBuildManager.Destroy when the world map's scene goes; the base has none to destroy.
    virtual void DestroyCityBuildManager();
};

// The map's game flow above the camera: whether the map is on screen, the entry zoom and the map
// script bridge's city display. The base says the map is showing. (The rig starts the map game
// controller and drains the city road controller itself: they live beside it.)
class IWorldMapGameLinks {
public:
    virtual ~IWorldMapGameLinks() = default;
    // MapGameController.IsShowing.
    virtual bool IsShowing();
    // MapGameController.IsEnterWorldMap = false: the next entry zooms in again.
    virtual void ClearEnterWorldMap();
    // WorldMapBridge.ShowMainCity on the bridge instance.
    virtual void ShowMainCity();
};

class WorldMapLinks {
public:
    WorldMapLinks() = delete;
    // Null puts the stand-in back.
    static void SetElements(std::shared_ptr<IWorldMapElementsLinks> elements);
    static void SetBattle(std::shared_ptr<IWorldMapBattleLinks> battle);
    static void SetCity(std::shared_ptr<IWorldMapCityLinks> city);
    static void SetGame(std::shared_ptr<IWorldMapGameLinks> game);
    // Never null.
    static IWorldMapElementsLinks& Elements();
    static IWorldMapBattleLinks& Battle();
    static IWorldMapCityLinks& City();
    static IWorldMapGameLinks& Game();
};

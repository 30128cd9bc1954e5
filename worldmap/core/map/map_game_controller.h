#pragma once
// Runs the world map once its data is loaded: one map record per scene type, the start (fog
// cells, the first static elements, the scripts' battle manager), a queue of wait events polled
// every 0.1 s that spreads the creation of thousands of fog cells over many frames (nearest the
// player's city first, at most 100 a poll), the static elements of a map block made the first time
// it shows, the camera point and zoom of each scene type across scene changes, and the stop.
//
// The elements, streaming and fog it drives are reached through WorldMapLinks; the map camera
// through IMapCameraPoints (none: camera answers are false and zeros). A world-map singleton,
// reset on scene change. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/area_data.h"
#include "foundation/mono/game_world_single.h"
#include "platform/core/coroutine.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

class MapBase;
class MapBlockConfigMgr;
class MapObstacleConfigMgr;
class MapRoadConfigMgr;
class IMapBattleToLuaController;

namespace engine {
class Transform;
}

// What the map controller and the roads need of the map camera.
class IMapCameraPoints {
public:
    virtual ~IMapCameraPoints() = default;
    virtual engine::Vector3 CameraRootPosition() const = 0;
    virtual float CameraZoom() const = 0;
    virtual std::int32_t CurZoomType() const = 0;
    virtual engine::Vector3 MyCityPosition() const = 0;
    virtual void SetFogBoundary(float w, float h) = 0;
    virtual void SetCameraPointAndZoom(engine::Vector3 point, float zoom) = 0;
    // m_RoadAllPoint and m_RecycleRoad; null when missing.
    virtual engine::Transform* RoadAllPoint() const = 0;
    virtual engine::Transform* RecycleRoad() const = 0;
};

// True when done: the next wait event may run.
using MapGameWaitEvent = std::function<bool()>;

class MapGameEvent : public engine::MonoBehaviour {
public:
    void Update() override;
    MapGameEvent* RegisterUpdate(std::function<void()> action);

    std::function<void()> mUpdate;
};

class MapGameController : public GameWorldSingle<MapGameController> {
public:
    using SceneType = Game::DB::SceneType;
    using Action = std::function<void()>;

    MapGameController();
    ~MapGameController() override;

    // Fields in declaration order.
    static inline bool IsNewFogOfWar = true;
    engine::Ref<MapGameEvent> mEvent;
    bool IsRuning = false;
    float doInterval = 0.0f;
    static constexpr float INTERVAL = 0.1f;
    std::vector<MapGameWaitEvent> _waitEvents;
    static inline std::unordered_map<SceneType, float> ObstacleScale{{SceneType::MiniCampMap, 0.7f}};
    std::int32_t waitIdx = 0;
    bool IsWaitEvent = false;
    bool IsEnterWorldMap = false;
    bool ShieldWorldMap = true;
    std::unordered_map<SceneType, float> WorldCameraZoom;
    std::int32_t WaitRoadIdx = 0;
    std::int32_t insertIdx = 0;
    std::vector<Action> WaitPreCreateObjs;
    // Slots the scripts fill and read; nothing here uses them.
    std::shared_ptr<MapBlockConfigMgr> blockConfigMgr;
    std::shared_ptr<MapObstacleConfigMgr> mapObstacleMgrDict;
    std::shared_ptr<MapRoadConfigMgr> mapRoadMgrDict;
    std::unordered_map<std::int32_t, bool> m_CreateDic;
    // Scene type to the map class made for it, in this order.
    static std::vector<std::pair<SceneType, std::function<std::unique_ptr<MapBase>()>>>& CreateSceneTypes();
    std::unique_ptr<std::unordered_map<SceneType, std::unique_ptr<MapBase>>> mMap;
    bool initRoad = true;

    void OnInit() override;
    void Reset() override;

    bool IsShowing() const { return _IsShowing; }
    void SetIsShowing(bool value) { _IsShowing = value; }
    IMapBattleToLuaController* BattleController();

    void InitData(SceneType sceneType, Action onLoaded);
    void InitMap();
    void Start();
    void Stop();
    void RegisterWaitEvent(MapGameWaitEvent e);
    engine::Coroutine DoStartWaitEvent();
    void MapUpdate();
    void OnWaitEvent();
    bool OnCreateObstacle();
    void CreateBlockElement(std::int32_t key);
    void InitNewFogOfWarMap();
    void InitFogOfWarMap();

    // [start, end) of the current map's road-render status set to type, clamped to the array.
    void SetMapRoadRenderStatus(std::int32_t start, std::int32_t end, std::int32_t type);
    void RoadRresetScale(float scale);
    void RoadRresetInterval(std::int32_t interval);

    // Without a record for the current scene type (or a camera) these do nothing and answer false
    // and zeros.
    void SetCameraLastPointAanZoom();
    bool GetCameraLastPointAanZoom(float& x, float& z);
    void ClearCameraLastPointAndZoom(SceneType type);
    bool GetCameraLastZoomType(std::int32_t& type);

    // The current map record, null when InitData has not made it.
    MapBase* CurrentMap();

    // The map camera's points; null until the camera hands itself in (and after it goes).
    static void SetCameraPoints(std::shared_ptr<IMapCameraPoints> camera);
    static IMapCameraPoints* CameraPoints();

private:
    void InitFog(bool newSetUp);
    void CreateFogCell(std::int32_t i, std::int32_t j, std::int32_t W, std::int32_t H, std::int32_t offW,
                       std::int32_t offH, bool newSetUp);

    bool _IsShowing = false;
};

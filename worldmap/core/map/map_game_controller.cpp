/*
 * Carries one map from load to stop. InitData makes the records, sets the battle scene type and
 * starts the load; CurrentMap then finds the record by that type, so camera and road-status calls
 * have nothing to work on before it. Start builds a host object whose Update calls MapUpdate,
 * fills WaitPreCreateObjs with fog cells and registers OnCreateObstacle as a wait event.
 * OnWaitEvent steps through _waitEvents with waitIdx and stays on an event until it returns true.
 * Stop ends the frame calls and forgets the built blocks, while Reset stores the camera view in
 * the record and empties the event list.
 */
#include "worldmap/core/map/map_game_controller.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "assets/worldmap/module_center.h"
#include "battle/presentation/animation_instancing.h"
#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "config/generated/records/map.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "util/fast_layer_mask.h"
#include "util/p.h"
#include "worldmap/core/db/global_setting.h"
#include "worldmap/core/map/city_path_controller.h"
#include "worldmap/core/map/map_boundary.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map_base.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/core/map_lua_net_bridge.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/base/world_map_render_links.h"

namespace {

// Room reserved up front, not a limit: a longer queue still grows.
constexpr std::size_t kFogQueueCapacity = 20000;
// With one poll per 0.1 s this makes at most about 1000 cells a second.
constexpr std::size_t kActionsPerPoll = 100;
constexpr float kFogCellSize = 128.0f;
// Squared, because GameSqrGround returns a squared distance and no root is taken.
constexpr float kNearCitySqr = 160000.0f;  // 400 units
// CreateFogCell picks between these two by whether the cell's centre lies within the fog's width
// and height.
constexpr std::int32_t kFogInside = 9201;
constexpr std::int32_t kFogOutside = 9202;

// A function-local static, so it is built on first use. It shares ownership of the camera until
// another one, or null, is put in its place.
std::shared_ptr<IMapCameraPoints>& GameCameraSlot() {
    static std::shared_ptr<IMapCameraPoints> slot;
    return slot;
}

// The instancing layer when it exists or can be made (it needs a running player).
AnimationInstancing::AnimationInstancingMgr* GameInstancing() {
    if (auto* existing = AnimationInstancing::AnimationInstancingMgr::Existing()) return existing;
    if (!engine::Player::Current()) return nullptr;
    return AnimationInstancing::AnimationInstancingMgr::Instance();
}

// Height is left out: only x and z count, so the city's y does not change which cells are near.
float GameSqrGround(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

void MapGameEvent::Update() {
    // The action is empty until RegisterUpdate has run, and calling an empty std::function would
    // throw.
    if (mUpdate) mUpdate();
}

// Replaces the earlier action rather than adding to it, so a reused host object does not update
// twice per frame. Returns itself so that Start can store the result in mEvent.
MapGameEvent* MapGameEvent::RegisterUpdate(std::function<void()> action) {
    mUpdate = std::move(action);
    return this;
}

MapGameController::MapGameController() {
    WaitPreCreateObjs.reserve(kFogQueueCapacity);
}

// Defined here because the header only forward-declares MapBase, and destroying the records in
// mMap needs the complete type.
MapGameController::~MapGameController() = default;

// The list is returned by mutable reference and the scripts edit it. InitMap reads it once, so an
// edit after that does not change the records already made.
std::vector<std::pair<Game::DB::SceneType, std::function<std::unique_ptr<MapBase>()>>>&
MapGameController::CreateSceneTypes() {
    using Maker = std::function<std::unique_ptr<MapBase>()>;
    static std::vector<std::pair<SceneType, Maker>> types = [] {
        // Each call makes a new record, so scene types that share a map class still keep separate
        // camera points and road states.
        const Maker world = [] { return std::make_unique<MapWorld>(); };
        const Maker king = [] { return std::make_unique<MapKing>(); };
        return std::vector<std::pair<SceneType, Maker>>{
            {SceneType::WorldMap, world},  {SceneType::KingMap, king},     {SceneType::KingMap2, king},
            {SceneType::CampMap, king},    {SceneType::KingMap3, king},    {SceneType::KingPlayoffMap, king},
            {SceneType::WorldGuide, king}, {SceneType::MiniCampMap, king},
        };
    }();
    return types;
}

void MapGameController::SetCameraPoints(std::shared_ptr<IMapCameraPoints> camera) {
    GameCameraSlot() = std::move(camera);
}

// A borrowed pointer: SetCameraPoints can release the object behind it, so fetch it again for each
// use instead of storing it.
IMapCameraPoints* MapGameController::CameraPoints() {
    return GameCameraSlot().get();
}

void MapGameController::OnInit() {
    RW_PATCH(MapGameController, OnInit);
    GameWorldSingle::OnInit();
    Register();
}

IMapBattleToLuaController* MapGameController::BattleController() {
    RW_PATCH(MapGameController, BattleController);
    return WorldMapLinks::Battle().BattleCtrl();
}

// Null in three cases: InitMap has not run, the battle scene type has no entry, or its entry holds
// no record. Callers must test for it.
MapBase* MapGameController::CurrentMap() {
    if (!mMap) return nullptr;
    auto found = mMap->find(WorldMapLinks::Battle().BattleSceneType());
    return found == mMap->end() ? nullptr : found->second.get();
}

void MapGameController::InitData(SceneType sceneType, Action onLoaded) {
    RW_PATCH(MapGameController, InitData, sceneType, onLoaded);
    // Must come before the lookup below, which dereferences mMap.
    InitMap();
    // Set before the record is looked up, so an unknown type stays set as well, and CurrentMap
    // then answers null.
    WorldMapLinks::Battle().SetBattleSceneType(sceneType);
    auto found = mMap->find(sceneType);
    if (found == mMap->end() || !found->second) {
        P::LogError("MapGameController.InitData: no map class for scene type " +
                    std::to_string(static_cast<std::int32_t>(sceneType)));
        // On this path and the one without a player the load never starts, so onLoaded is not
        // called.
        return;
    }
    engine::Player* player = engine::Player::Current();
    if (!player) {
        P::LogError("MapGameController.InitData: no player runs the load");
        return;
    }
    player->Coroutines().Start(
        nullptr, found->second->InitData(static_cast<std::int32_t>(sceneType), std::move(onLoaded)));
}

void MapGameController::InitMap() {
    RW_PATCH(MapGameController, InitMap);
    // The records are made once and kept: a second InitData finds the same ones, with the camera
    // views stored in them.
    if (mMap) return;
    mMap = std::make_unique<std::unordered_map<SceneType, std::unique_ptr<MapBase>>>(5);
    // An entry with an empty maker gets a null record, which is why the lookups test the pointer
    // as well as the key.
    for (const auto& [type, make] : CreateSceneTypes())
        (*mMap)[type] = make ? make() : nullptr;
}

void MapGameController::Start() {
    RW_PATCH(MapGameController, Start);
    WorldMapLinks::Battle().RegisterClassObjPools();
    engine::GameObject* go = engine::GameObject::Find("MapGameController");
    // An object of that name may still be found after Stop has marked it for destruction. Reusing
    // it would lose the updates with it, so a new one is made.
    if (!go || go->IsMarkedForDestroy()) go = engine::GameObject::Create("MapGameController");
    MapGameEvent* event = go->GetComponent<MapGameEvent>();
    if (!event) event = go->AddComponent<MapGameEvent>();
    mEvent = event->RegisterUpdate([this] { MapUpdate(); });
    IsRuning = true;
    // The counters and the block marks belong to one run. InitFog inserts at insertIdx, so that
    // index must be zero whenever the queue is emptied.
    WaitRoadIdx = 0;
    insertIdx = 0;
    m_CreateDic.clear();
    // A stop left the last map's cells queued: a quick return would make them twice.
    WaitPreCreateObjs.clear();
    if (AnimationInstancing::AnimationInstancingMgr* instancing = GameInstancing()) {
        instancing->ShowAllInstancs(true);
        instancing->OnChangedLayer(FastLayerMask::WorldMap_LayerValue());
    }
    if (IsNewFogOfWar)
        InitNewFogOfWarMap();
    else
        InitFogOfWarMap();
    SceneActiveElementRegistry::OnCheckLocalBlockElement();
    // Registered once the fog cells are queued, since OnCreateObstacle reports done as soon as it
    // finds the queue empty and would not be polled again.
    RegisterWaitEvent([this] { return OnCreateObstacle(); });
    // Polling waits for this coroutine: until it sets IsWaitEvent, OnWaitEvent returns at once.
    mEvent->StartCoroutine(DoStartWaitEvent());
    if (IMapBattleMgr* battle = MapLuaNetBridge::BattleMgr()) battle->StartBattleMgr();
    WorldMapLinks::Elements().AddResizeElement(&CityPathController::Instance());
}

engine::Coroutine MapGameController::DoStartWaitEvent() {
    auto first = engine::WaitForSeconds(0.1f);
    co_await first;
    // Stop may have run during the wait, and the queue must not be opened again after it.
    if (IsRuning) IsWaitEvent = true;
    auto second = engine::WaitForSeconds(0.1f);
    co_await second;
    WorldMapLinks::Elements().InitFogVision();
}

void MapGameController::RegisterWaitEvent(MapGameWaitEvent e) {
    RW_PATCH(MapGameController, RegisterWaitEvent, e);
    // Events run in the order they were registered, one after the other. An empty one is dropped
    // here.
    if (e) _waitEvents.push_back(std::move(e));
}

void MapGameController::MapUpdate() {
    RW_PATCH(MapGameController, MapUpdate);
    if (IsRuning) OnWaitEvent();
}

void MapGameController::OnWaitEvent() {
    RW_PATCH(MapGameController, OnWaitEvent);
    // Finished events stay in the list and waitIdx moves past them, so an index at the end means
    // nothing is left. An event registered later is then picked up.
    if (!IsWaitEvent || waitIdx < 0 || static_cast<std::size_t>(waitIdx) >= _waitEvents.size()) return;
    doInterval += engine::Time::DeltaTime();
    if (doInterval < INTERVAL) return;
    // Time beyond the interval is dropped, not carried over, so a long frame causes one poll and
    // not several.
    doInterval = 0.0f;
    // A copy: the event may register more events.
    const MapGameWaitEvent event = _waitEvents[static_cast<std::size_t>(waitIdx)];
    // An event that returns false keeps its place and is called again at the next poll; later
    // events wait behind it.
    if (!event || event()) ++waitIdx;
}

bool MapGameController::OnCreateObstacle() {
    RW_PATCH(MapGameController, OnCreateObstacle);
    // Done is reported only by a poll that finds nothing. With 250 cells the polls make 100, 100
    // and 50, and the fourth returns true. Actions queued by the last batch therefore still get
    // their turn.
    if (WaitPreCreateObjs.empty()) return true;
    const std::size_t count = std::min(WaitPreCreateObjs.size(), kActionsPerPoll);
    // Taken out first: an action may queue more.
    std::vector<Action> batch(
        std::make_move_iterator(WaitPreCreateObjs.begin()),
        std::make_move_iterator(WaitPreCreateObjs.begin() + static_cast<std::ptrdiff_t>(count)));
    WaitPreCreateObjs.erase(WaitPreCreateObjs.begin(),
                            WaitPreCreateObjs.begin() + static_cast<std::ptrdiff_t>(count));
    for (Action& action : batch) {
        // Caught per action, so one failing cell does not cost the rest of the batch, which has
        // already left the queue.
        try {
            if (action) action();
        } catch (const std::exception& e) {
            P::LogError(std::string("MapGameController: a queued creation failed: ") + e.what());
        }
    }
    return false;
}

void MapGameController::InitNewFogOfWarMap() {
    RW_PATCH(MapGameController, InitNewFogOfWarMap);
    InitFog(true);
}

void MapGameController::InitFogOfWarMap() {
    RW_PATCH(MapGameController, InitFogOfWarMap);
    InitFog(false);
}

void MapGameController::InitFog(bool newSetUp) {
    IWorldMapElementsLinks& elements = WorldMapLinks::Elements();
    // Without fog logic nothing is queued, and the boundary and the camera keep the values they
    // had.
    if (!elements.HasFogLogic()) return;
    const auto sceneType = WorldMapLinks::Battle().BattleSceneType();
    const ::map* row = DataManager::Instance().GetMapInfo(static_cast<std::int32_t>(sceneType));
    if (!row) {
        P::LogError("MapGameController: no map row for scene type " +
                    std::to_string(static_cast<std::int32_t>(sceneType)));
        return;
    }
    const engine::Vector2 size = ModuleCenter::MapSize;
    // A script or a table row sets the size: one past the bounds makes no fog at all.
    const engine::Vector2Int count = ModuleCenter::GridCells(size, {kFogCellSize, kFogCellSize}, true);
    if (count.x == 0) {
        P::LogErrorFormat("MapGameController: no fog for a map of {0} x {1}", size.x, size.y);
        return;
    }
    elements.InitFogLogic(static_cast<std::int32_t>(size.x), static_cast<std::int32_t>(size.y));
    const std::int32_t cols = count.x;
    const std::int32_t rows = count.y;
    const IMapCameraPoints* camera = CameraPoints();
    // Without a camera the city counts as the origin, so cells around (0, 0, 0) go first.
    const engine::Vector3 city = camera ? camera->MyCityPosition() : engine::Vector3{};
    std::int32_t W = row->fogWidth;
    std::int32_t H = row->fogHeight;
    std::int32_t offW = 0;
    std::int32_t offH = 0;
    // The new set-up limits the fog to the map and keeps the difference as an offset for the
    // outside cells. With width 1000 and fogWidth 1200, W is 1000 and offW is -200; with fogWidth
    // 800, W is 800 and offW is 0.
    if (newSetUp) {
        W = std::min(row->width, row->fogWidth);
        H = std::min(row->height, row->fogHeight);
        offW = row->fogWidth == W ? 0 : row->width - row->fogWidth;
        offH = row->fogHeight == H ? 0 : row->height - row->fogHeight;
    }
    // The ranges reach past the grid so that a border of outside cells surrounds it. For 10 x 10
    // cells, i runs from -2 to 10 and j from -3 to 11: 13 x 15 = 195 queued actions.
    for (std::int32_t i = -2; i < cols + 1; ++i) {
        for (std::int32_t j = -3; j < rows + 2; ++j) {
            // The centre of the cell, with rows running towards negative z: i = 2, j = 1 gives x =
            // 320, z = -192. CreateFogCell repeats this formula, and the two must stay equal for
            // the near test to fit the cell that is made.
            const auto x = static_cast<std::int32_t>((static_cast<float>(i) + 0.5f) * kFogCellSize);
            const auto z = -static_cast<std::int32_t>((static_cast<float>(j) + 0.5f) * kFogCellSize);
            const engine::Vector3 c{static_cast<float>(x), 0.0f, static_cast<float>(z)};
            // Everything is captured by value, as the action runs in a later poll when these
            // locals are gone.
            Action create = [this, i, j, W, H, offW, offH, newSetUp] {
                CreateFogCell(i, j, W, H, offW, offH, newSetUp);
            };
            // With the city at the origin, the cell at (320, -192) has 139264 and counts as near;
            // the one at (448, -64) has 204800 and does not.
            if (GameSqrGround(city, c) < kNearCitySqr) {
                // Near cells form a block at the front, in loop order, and insertIdx is its
                // length. This holds only while nothing has been taken from the queue since
                // insertIdx was zeroed.
                WaitPreCreateObjs.insert(WaitPreCreateObjs.begin() + insertIdx, std::move(create));
                ++insertIdx;
            } else {
                WaitPreCreateObjs.push_back(std::move(create));
            }
        }
    }
    if (engine::GameObject* go = engine::GameObject::Find("MapBoundary")) {
        if (auto* boundary = go->GetComponent<MapBoundary>())
            boundary->SetSize(0.0f, 0.0f, static_cast<float>(W), static_cast<float>(H));
    }
    // The local pointer is const and SetFogBoundary is not, hence the second fetch.
    if (camera) CameraPoints()->SetFogBoundary(static_cast<float>(W), static_cast<float>(H));
}

void MapGameController::CreateFogCell(std::int32_t i, std::int32_t j, std::int32_t W, std::int32_t H,
                                      std::int32_t offW, std::int32_t offH, bool newSetUp) {
    const auto x = static_cast<std::int32_t>((static_cast<float>(i) + 0.5f) * kFogCellSize);
    const auto z = -static_cast<std::int32_t>((static_cast<float>(j) + 0.5f) * kFogCellSize);
    FogCellSpec cell;
    cell.gridPos = {x, z};
    cell.pos = {static_cast<float>(x), 0.0f, static_cast<float>(z)};
    // The centre decides, not the edges. With W = 1000, column 7 (x = 960) is inside and column 8
    // (x = 1088) is outside.
    if (i >= 0 && j >= 0 && x < W && std::abs(z) < H) {
        cell.buildingId = kFogInside;
        cell.x = i;
        cell.z = j;
        // Row 4 of column 3 gives 3004. The number is unique as long as there are fewer than 1000
        // rows; outside cells share -1.
        cell.Index = i * 1000 + j;
    } else {
        cell.buildingId = kFogOutside;
        cell.Index = -1;
        if (newSetUp && (std::abs(z) >= H || x >= W)) {
            cell.gridPos = {x + offW, z + offH};
            cell.pos = {cell.pos.x + static_cast<float>(offW), cell.pos.y,
                        cell.pos.z - static_cast<float>(offH)};
        }
    }
    WorldMapLinks::Elements().CreateFogCell(cell);
}

void MapGameController::CreateBlockElement(std::int32_t key) {
    RW_PATCH(MapGameController, CreateBlockElement, key);
    // A block is built once per run. Start and Stop clear the marks, so the next run builds it
    // again.
    if (m_CreateDic.count(key) != 0) return;
    MapConfigMgr& config = MapConfigMgr::Instance();
    const Game::DB::map_block block = config.GetBlock(key);
    // Returns before the mark is set, so a key without a block is looked up again at the next
    // call.
    if (block.IsStructNull()) return;
    m_CreateDic[key] = true;
    IWorldMapElementsLinks& elements = WorldMapLinks::Elements();
    if (!GlobalSetting::IsUseComputeShader) {
        for (const std::int32_t roadId : block.roadIds) {
            const Game::DB::map_road road = config.GetMapRoadByRoadId(roadId);
            if (road.id < 1) {
                P::LogError("找不到路径Id:" + std::to_string(roadId) + "的配置");
                continue;
            }
            elements.CreateRoadElement(road);
        }
    } else if (initRoad) {
        const Game::DB::map_road road = config.GetMapRoadFirst();
        const ::map* row = DataManager::Instance().GetMapInfo(
            static_cast<std::int32_t>(WorldMapLinks::Battle().BattleSceneType()));
        if (road.id >= 1 && row) {
            elements.CreateRoadElement(road, {row->width / 2, -row->height / 2}, {row->width, row->height});
            initRoad = false;
        }
    }
    for (const std::uint16_t obstacleId : block.obstacleIds) {
        const Game::DB::map_obstacle obstacle = config.GetObstacleById(obstacleId);
        // An obstacle without a record or without a building row for its res is skipped silently;
        // the rest of the block is still made.
        if (obstacle.IsStructNull() || !DataManager::Instance().GetBuildingById(obstacle.res)) continue;
        elements.CreateObstacleElement(obstacle);
    }
}

void MapGameController::Stop() {
    RW_PATCH(MapGameController, Stop);
    IsRuning = false;
    IsWaitEvent = false;
    // The per-frame calls end with the host object. The reference may already be empty if the
    // scene took the object away.
    if (MapGameEvent* event = mEvent.Get()) engine::Destroy(event->GetGameObject());
    mEvent = nullptr;
    if (IMapBattleMgr* battle = MapLuaNetBridge::BattleMgr()) battle->ExitBattleMgr();
    // Asks only for an existing layer, so that stopping does not create one.
    if (auto* instancing = AnimationInstancing::AnimationInstancingMgr::Existing())
        instancing->OnChangedLayer(FastLayerMask::Default_LayerValue());
    m_CreateDic.clear();
    // The single whole-map road has to be made again in the next run.
    initRoad = true;
}

void MapGameController::Reset() {
    RW_PATCH(MapGameController, Reset);
    MapBase* map = CurrentMap();
    const IMapCameraPoints* camera = CameraPoints();
    // Without a camera the record keeps the view it stored earlier.
    if (map && camera) {
        map->WorldCameraPoint = camera->CameraRootPosition();
        map->WorldCameraZoom = camera->CameraZoom();
        map->WorldCameraZoomType = camera->CurZoomType();
    }
    // The index and the list must be cleared together: an old index would skip the events of the
    // next run.
    waitIdx = 0;
    _waitEvents.clear();
    _IsShowing = false;
    if (map) map->Clear();
}

void MapGameController::SetMapRoadRenderStatus(std::int32_t start, std::int32_t end, std::int32_t type) {
    RW_PATCH(MapGameController, SetMapRoadRenderStatus, start, end, type);
    MapBase* map = CurrentMap();
    if (!map) return;
    std::vector<std::int32_t>& status = map->roadRenderStatus;
    const auto length = static_cast<std::int32_t>(status.size());
    // Clamping makes wide ranges harmless to the array: for 10 entries, -3 to 15 becomes 0 to 10.
    const std::int32_t from = std::clamp(start, 0, length);
    const std::int32_t to = std::clamp(end, 0, length);
    for (std::int32_t i = from; i < to; ++i)
        status[static_cast<std::size_t>(i)] = type;
    // The render's own states (its handle clamps as well).
    if (const auto* links = dynamic_cast<const WorldMapRenderLinks*>(&WorldMapLinks::Elements())) {
        RoadRenderStatus render = links->RoadStatus();
        render.SetRange(from, to, type);
    }
}

void MapGameController::RoadRresetScale(float scale) {
    RW_PATCH(MapGameController, RoadRresetScale, scale);
    if (!CurrentMap()) return;
    if (const auto* links = dynamic_cast<const WorldMapRenderLinks*>(&WorldMapLinks::Elements()))
        if (RoadRender* road = links->Road()) road->RresetScale(scale);
}

void MapGameController::RoadRresetInterval(std::int32_t interval) {
    RW_PATCH(MapGameController, RoadRresetInterval, interval);
    if (!CurrentMap()) return;
    if (const auto* links = dynamic_cast<const WorldMapRenderLinks*>(&WorldMapLinks::Elements()))
        if (RoadRender* road = links->Road()) road->RresetInterval(interval);
}

void MapGameController::SetCameraLastPointAanZoom() {
    RW_PATCH(MapGameController, SetCameraLastPointAanZoom);
    MapBase* map = CurrentMap();
    IMapCameraPoints* camera = CameraPoints();
    if (!map || !camera) return;
    // A zero point or a zero zoom stands for "no view stored", which is also what
    // ClearCameraLastPointAndZoom writes.
    if (map->WorldCameraPoint == engine::Vector3{} || map->WorldCameraZoom == 0.0f) return;
    camera->SetCameraPointAndZoom(map->WorldCameraPoint, map->WorldCameraZoom);
}

bool MapGameController::GetCameraLastPointAanZoom(float& x, float& z) {
    RW_PATCH(MapGameController, GetCameraLastPointAanZoom, x, z);
    // Zeroed first, so that the caller reads zeros whenever the answer is false.
    x = 0.0f;
    z = 0.0f;
    MapBase* map = CurrentMap();
    if (!map || map->WorldCameraPoint == engine::Vector3{} || map->WorldCameraZoom == 0.0f) return false;
    x = map->WorldCameraPoint.x;
    z = map->WorldCameraPoint.z;
    return true;
}

// Works on the given scene type, which need not be the current one, and does not create a missing
// record.
void MapGameController::ClearCameraLastPointAndZoom(SceneType type) {
    RW_PATCH(MapGameController, ClearCameraLastPointAndZoom, type);
    if (!mMap) return;
    auto found = mMap->find(type);
    if (found == mMap->end() || !found->second) return;
    found->second->WorldCameraPoint = {};
    found->second->WorldCameraZoom = 0.0f;
    found->second->WorldCameraZoomType = 0;
}

bool MapGameController::GetCameraLastZoomType(std::int32_t& type) {
    RW_PATCH(MapGameController, GetCameraLastZoomType, type);
    MapBase* map = CurrentMap();
    type = map ? map->WorldCameraZoomType : 0;
    // Type 0 doubles as "none stored", so a stored 0 also answers false.
    return type != 0;
}

/*
 * Sets up a small map world in the fixture's constructor: templates and table rows first, then the
 * links and Lua scripts, and last the binary database, which a coroutine loads on the test player.
 * The link classes write calls into public vectors instead of acting on them, and their public
 * fields set what they answer. PathFor then loads a path through the road manager, while Cells and
 * Parked read the state of its points. As the managers are singletons, the destructor clears the
 * map data, the map and building rows and the time scale for the next test.
 */
#pragma once
// The map fixture in 0.1 s frames with a small map database (slots 1 to 4, slot 3 of subtype 13;
// roads 40002 of 10 points, 40003 of 4 and 80004 of 120; block 7 with a missing road and three
// obstacles), the road and line templates, a camera and links that write down what the map
// controller asks, and scripts whose "MapCsharpBridgeMgr" answers GetPathConnect from the table
// `connect` ("1_2" = true) and whose "MapBattleMgr" notes its starts and exits.

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/generated/records/buildings.h"
#include "config/generated/records/map.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "worldmap/core/db/global_setting.h"
#include "worldmap/core/map/map_roads.h"
#include "worldmap/core/map/tests/map_fixture.h"
#include "worldmap/core/map_base.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/core/tests/core_fixture.h"
#include "worldmap/elements/base/element_data_kinds.h"

namespace roads_test {

inline constexpr const char* kRoadModel = "Assets/Art/Prefab/WorldMap/Road.prefab";
inline constexpr std::int32_t kRoadRes = 300;

// The elements link of the controller's tests: fog, elements and resizes written down.
class RoadLinks : public map_test::TestElementsLinks {
public:
    bool HasFogLogic() override { return fog; }
    void InitFogLogic(std::int32_t w, std::int32_t h) override { fogInit.push_back({w, h}); }
    void CreateFogCell(const FogCellSpec& cell) override { cells.push_back(cell); }
    void InitFogVision() override { ++visionInits; }
    // The two overloads write to different lists, so a test can tell whether a road was asked for
    // by its row alone or with a centre and size.
    bool CreateRoadElement(const Game::DB::map_road& road) override {
        roads.push_back(road.id);
        return true;
    }
    bool CreateRoadElement(const Game::DB::map_road& road, engine::Vector2Int center,
                           engine::Vector2Int size) override {
        wholeRoads.push_back({road.id, center.x, center.y, size.x, size.y});
        return true;
    }
    bool CreateObstacleElement(const Game::DB::map_obstacle& obstacle) override {
        obstacles.push_back(obstacle.id);
        return true;
    }
    void AddResizeElement(IWorldMapResize* element) override { resized.push_back(element); }
    // The zoom type and the table's size are stored as floats to fit one row, {cameraY, type,
    // size}. The answer is the fixed `scale`, whatever the input.
    float GetScaleSizeByCameraY(float cameraY, ZoomScaleType type,
                                const std::map<std::int32_t, float>& table) override {
        scaleAsks.push_back({cameraY, static_cast<float>(type), static_cast<float>(table.size())});
        return scale;
    }
    float CurrentCameraSize() override { return cameraSize; }

    bool fog = false;
    float scale = 1.0f;
    float cameraSize = 40.0f;
    std::vector<std::vector<std::int32_t>> fogInit;
    std::vector<FogCellSpec> cells;
    int visionInits = 0;
    std::vector<std::int32_t> roads;
    std::vector<std::vector<std::int32_t>> wholeRoads;
    std::vector<std::int32_t> obstacles;
    // Plain pointers that are not owned here; they are good only while their elements live.
    std::vector<IWorldMapResize*> resized;
    std::vector<std::vector<float>> scaleAsks;
};

class RoadBattleLinks : public IWorldMapBattleLinks {
public:
    void RegisterClassObjPools() override { ++poolRegistrations; }
    std::int64_t RoleId() const override { return roleId; }
    std::int64_t LegionIndex() const override { return legionIndex; }
    int poolRegistrations = 0;
    std::int64_t roleId = 5;
    std::int64_t legionIndex = 0;
};

class TestCamera : public IMapCameraPoints {
public:
    engine::Vector3 CameraRootPosition() const override { return root; }
    float CameraZoom() const override { return zoom; }
    std::int32_t CurZoomType() const override { return zoomType; }
    engine::Vector3 MyCityPosition() const override { return city; }
    // Keeps only the last boundary, whereas `moved` gathers every camera move in order.
    void SetFogBoundary(float w, float h) override { fogBoundary = {w, h}; }
    // The move is noted but not carried out: root and zoom keep their values until a test sets
    // them.
    void SetCameraPointAndZoom(engine::Vector3 point, float z) override {
        moved.push_back({point.x, point.y, point.z, z});
    }
    engine::Transform* RoadAllPoint() const override { return allPoints.Get(); }
    engine::Transform* RecycleRoad() const override { return recycled.Get(); }

    engine::Vector3 root{};
    float zoom = 0.0f;
    std::int32_t zoomType = 0;
    engine::Vector3 city{};
    std::vector<float> fogBoundary;
    std::vector<std::vector<float>> moved;
    // These two are real scene objects, made together with the camera, so that road points can be
    // parented to them.
    engine::Ref<engine::Transform> allPoints{engine::GameObject::Create("RoadAllPoint")->GetTransform()};
    engine::Ref<engine::Transform> recycled{engine::GameObject::Create("RecycleRoad")->GetTransform()};
};

// GetPathConnect looks up the exact key "a_b", so "1_2" says nothing about "2_1", and the
// comparison with true turns a missing key into false. Battle() returns the notes since its last
// call, joined by spaces, and empties them: after a start and an exit it gives "start exit", then
// "".
inline const char* const kRoadScripts = R"(
connect = {["1_2"] = true}
battle = {}
MapCsharpBridgeMgr = {}
function MapCsharpBridgeMgr:GetPathConnect(a, b) return connect[a .. "_" .. b] == true end
MapBattleMgr = {}
function MapBattleMgr:StartBattleMgr() battle[#battle + 1] = "start" end
function MapBattleMgr:ExitBattleMgr() battle[#battle + 1] = "exit" end
function Battle() local s = table.concat(battle, " ") battle = {} return s end
)";

// Point i is {3i, 45, -(id % 100) - 2i}, with the heading in the middle. Paths find their points
// by position, so the positions in a road must differ. The id keeps roads apart too: point 1 is
// {3, 45, -4} for 40002 and {3, 45, -5} for 40003.
inline Game::DB::map_road RoadRow(std::int32_t id, std::size_t points) {
    Game::DB::map_road r;
    r.id = id;
    for (std::size_t i = 0; i < points; ++i)
        r.PathPosition.push_back({static_cast<float>(i) * 3.0f, 45.0f,
                                  -static_cast<float>(id % 100) - 2.0f * static_cast<float>(i)});
    return r;
}

inline Game::DB::map_slot SlotRow(std::int32_t id, std::uint8_t type, std::uint8_t subtype, float cx,
                                  float cy, std::vector<std::int32_t> related) {
    Game::DB::map_slot s;
    s.id = id;
    s.type = type;
    s.subtype = subtype;
    s.cx = cx;
    s.cy = cy;
    s.relatedSlotId = std::move(related);
    return s;
}

// Raw obstacle records: id, res, type, cx, cy, angle, little-endian.
inline std::vector<std::uint8_t> ObstacleBytes(
    const std::vector<std::pair<std::int32_t, std::uint16_t>>& rows) {
    std::vector<std::uint8_t> bytes;
    for (const auto& [id, res] : rows) {
        // Copies a value's bytes as they lie in memory, so the result is little-endian only on a
        // little-endian machine.
        const auto put = [&bytes](const void* p, std::size_t n) {
            const auto* b = static_cast<const std::uint8_t*>(p);
            bytes.insert(bytes.end(), b, b + n);
        };
        const std::uint8_t type = 5;
        const float cx = 10.0f;
        const float cy = 20.0f;
        const std::uint16_t angle = 0;
        // Written field by field because a record is packed: 4 + 2 + 1 + 4 + 4 + 2 = 17 bytes,
        // where a struct would have padding. No count goes before the records.
        put(&id, 4);
        put(&res, 2);
        put(&type, 1);
        put(&cx, 4);
        put(&cy, 4);
        put(&angle, 2);
    }
    return bytes;
}

inline std::vector<std::uint8_t> RoadsDatabase() {
    using namespace Game::DB;
    map_data data;
    // Relations are listed from both sides: 1 with 2, 1 with 3, and 2 with 4. Tests rely on 3 and
    // 4 having no relation.
    const auto slots = coretest::CountedBytes(std::vector<map_slot>{
        SlotRow(1, 1, 1, 100.0f, 120.0f, {2, 3}), SlotRow(2, 2, 6, 220.0f, 300.0f, {1, 4}),
        SlotRow(3, 1, 13, 400.0f, 500.0f, {1}), SlotRow(4, 2, 1, 130.0f, 160.0f, {2})});
    data.slots = std::make_unique<map_slot_tb>(slots, 0, slots.size());
    // Obstacle 1 uses 5001, which has a row in the fixture's buildings table; 5999 has none, so
    // obstacle 2 points at a missing building.
    const auto obstacles = ObstacleBytes({{1, 5001}, {2, 5999}});
    data.obstacles = std::make_unique<map_obstacle_tb>(obstacles, 0, obstacles.size());
    // The order matters: the road points are numbered through the rows one after another, so a new
    // road in front would shift the ranges that tests expect.
    const auto roads = coretest::CountedBytes(
        std::vector<map_road>{RoadRow(40002, 10), RoadRow(40003, 4), RoadRow(80004, 120)});
    data.roads = std::make_unique<map_road_tb>(roads, 0, roads.size());
    map_block seven;
    seven.id = 7;
    // 12345 has no road row. It stands between two real roads, so a test can see whether the one
    // after it is still handled.
    seven.roadIds = {40002, 12345, 40003};
    // Obstacle 3 has no record at all, which is a different gap from obstacle 2 with its missing
    // building.
    seven.obstacleIds = {1, 2, 3};
    map_block eight;
    eight.id = 8;
    eight.roadIds = {80004};
    const auto blocks = coretest::CountedBytes(std::vector<map_block>{seven, eight});
    data.blocks = std::make_unique<map_block_tb>(blocks, 0, blocks.size());
    return data.WriteData();
}

class RoadsFixture : public map_test::MapFixture {
protected:
    RoadsFixture() {
        engine::Time::SetTimeScale(0.1f);
        // m_pointGroup names the child that carries the renderer and the atlas component. The 2 by
        // 2 tiling gives the cells 1 to 4 that the tests read.
        dir.Write(kRoadModel,
                  R"({"name": "Road", "components": [{"type": "MapRoadPointPath", "m_pointGroup": "Point"}],
            "children": [{"name": "Point", "components": ["MeshRenderer", {"type": "ModelUV_ST", "Tiling": [2, 2]}]}]})");
        dir.Write("Assets/Art/Prefab/WorldMap/FollowPath/CityPathLine.prefab",
                  R"({"name": "Line", "components": ["MeshRenderer",
                      {"type": "CityPath", "color": [[1, 1, 1, 1], [0, 1, 0, 1], [1, 0, 0, 1]]}]})");
        dir.Write("Assets/Art/Prefab/WorldMap/FollowPath/MyCityPathLine.prefab",
                  R"({"name": "MyLine", "components": ["MeshRenderer",
                      {"type": "CityPath", "color": [[0, 0, 1, 1], [0, 1, 0, 1], [1, 0, 0, 1]]}]})");
        auto res = std::make_shared<DataIndex::RowList<::worldMapRes>>();
        auto row = std::make_unique<::worldMapRes>();
        row->Id = kRoadRes;
        row->buildModel = kRoadModel;
        res->push_back(std::move(row));
        auto tree = std::make_unique<::worldMapRes>();
        // A second resource whose model is a tree, for loads that find a model but no road path on
        // it.
        tree->Id = map_test::kTreeRes;
        tree->buildModel = map_test::kTree;
        res->push_back(std::move(tree));
        DataManager::Instance().worldMapResData = res;
        auto buildingRows = std::make_shared<DataIndex::RowList<::buildings>>();
        for (std::int32_t id : {5001, 9201, 9202}) {
            auto b = std::make_unique<::buildings>();
            b->Id = id;
            buildingRows->push_back(std::move(b));
        }
        DataManager::Instance().buildingsData = buildingRows;
        SetMapRow(2080, 3120, 2080, 3120);
        roadLinks = std::make_shared<RoadLinks>();
        WorldMapLinks::SetElements(roadLinks);
        battle = std::make_shared<RoadBattleLinks>();
        WorldMapLinks::SetBattle(battle);
        ZluaMgr::Instance().LuaEnv()->DoString(kRoadScripts, "road scripts");
        // Drops a bridge that an earlier test may have left, once the script tables it calls are
        // defined.
        MapLuaNetBridge::ResetInstance();
        // Comes last, when the rows, links and scripts are in place. A fatal failure in it returns
        // only from LoadDatabase, but gtest then does not run the test body.
        LoadDatabase();
    }
    ~RoadsFixture() override {
        // The roads are reset before the tables and the map data below are taken away.
        ResetMapRoads();
        GlobalSetting::IsUseComputeShader = false;
        DataManager::Instance().buildingsData = nullptr;
        DataManager::Instance().maps = nullptr;
        MapConfigMgr::Instance().map_Data = nullptr;
        // Tests may set a scale of their own, so the normal one is put back here and not left to
        // them.
        engine::Time::SetTimeScale(1.0f);
    }

    // One map row in one list for the whole test program: DataManager's map index keeps the rows
    // of the list it was filled from while a new list has as many rows, so the row changes in place.
    void SetMapRow(std::int32_t width, std::int32_t height, std::int32_t fogWidth, std::int32_t fogHeight) {
        static const std::shared_ptr<DataIndex::RowList<::map>> list = [] {
            auto made = std::make_shared<DataIndex::RowList<::map>>();
            auto row = std::make_unique<::map>();
            row->Id = 1;
            row->mapId = 1;
            made->push_back(std::move(row));
            return made;
        }();
        ::map& row = *(*list)[0];
        // Only the sizes change; the ids stay 1, so the index entry for the row remains right.
        row.width = width;
        row.height = height;
        row.fogWidth = fogWidth;
        row.fogHeight = fogHeight;
        // Needed on each call, since the destructor sets the pointer to null while the static list
        // lives on.
        DataManager::Instance().maps = list;
    }

    // The bytes are taken by value so that they live in the coroutine's frame; a reference to the
    // caller's temporary would dangle after the first suspension.
    static engine::Coroutine LoadRoadBytes(std::vector<std::uint8_t> bytes, bool* done) {
        co_await MapConfigMgr::Instance().InitBaseData(std::move(bytes));
        *done = true;
    }
    void LoadDatabase() {
        bool done = false;
        player.Coroutines().Start(nullptr, LoadRoadBytes(RoadsDatabase(), &done));
        // The load goes on only while frames run; thirty are the limit before it counts as failed.
        for (int i = 0; i < 30 && !done; ++i)
            player.RunFrame();
        ASSERT_TRUE(done);
    }

    void Lua(const std::string& chunk) { ZluaMgr::Instance().LuaEnv()->DoString(chunk, "test"); }
    std::string BattleNotes() {
        return ZluaMgr::Instance().LuaEnv()->DoString("return Battle()", "battle")[0].As<std::string>();
    }

    // A road-point path for the road row, through the road manager's load.
    MapRoadPointPath* PathFor(const Game::DB::map_road& road) {
        RoadPathData data;
        data.SetConfig(road);
        data.SetWorldMapResId(kRoadRes);
        MapRoadPointPath* got = nullptr;
        MapCityRoadController::Instance().InitRoadPointPath(data, [&got](MapRoadPointPath* p) { got = p; });
        // The callback may come some frames later. After ten frames without it the result is null,
        // which tests use as the sign of a failed load.
        for (int i = 0; i < 10 && !got; ++i)
            player.RunFrame();
        // Shown, as the road element shows its model.
        if (got) got->GetGameObject()->SetActive(true);
        return got;
    }

    // The atlas cells of the path's points in list order (0 for a point not made).
    static std::vector<std::int32_t> Cells(const MapRoadPointPath& path) {
        std::vector<std::int32_t> cells;
        // Goes by the list and not by the made points, so the result has one entry for each
        // position even while some wait. Cells count from 1, which leaves 0 free for a missing
        // point.
        for (const engine::Vector3& p : path.m_roadPointList) {
            auto found = path.roadPoint.find(p);
            const ModelUV_ST* muv = found == path.roadPoint.end() ? nullptr : found->second.roadObj.MUV.Get();
            cells.push_back(muv ? muv->Index : 0);
        }
        return cells;
    }

    static bool Parked(const MapRoadPointPath& path, std::size_t index) {
        // The point must already be made, because the found entry is used directly: drain the
        // queue first, as ShownPath does.
        auto found = path.roadPoint.find(path.m_roadPointList[index]);
        const engine::Transform* tf = found->second.roadObj.TF.Get();
        return tf && tf->Position() == MapRoadPointPath::recycleV3;
    }

    // Held here as well as by WorldMapLinks, so that tests can read the notes and set the answers.
    std::shared_ptr<RoadLinks> roadLinks;
    std::shared_ptr<RoadBattleLinks> battle;
};

}  // namespace roads_test
